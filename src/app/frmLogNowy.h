#pragma once
// The new account dialog "Nowy użytkownik": name, password and its repetition.
// "&Utworz" (or Enter in the repetition) closes it (Accepted) only when the name is not
// empty and the two passwords agree (both trimmed first); "&Anuluj" and Esc cancel. The
// close box cancels until "&Utworz" has been tried, and afterwards runs the checks again.
#include "app/DialogZeSprawdzeniem.h"
#include "ui_frmLogNowy.h"

namespace ui {
class Dialogs;
}

namespace core {

class frmLogNowy : public DialogZeSprawdzeniem {
    Q_OBJECT
public:
    explicit frmLogNowy(ui::Dialogs& dialogs, QWidget* parent = nullptr);

    // The name and the password as they are stored: trimmed.
    QString nazwa() const;
    QString haslo() const;

    Ui::frmLogNowy ui;

protected:
    bool sprawdz() override;

private:
    ui::Dialogs& dialogs_;
};

} // namespace core
