#pragma once
// The registration dialog "Rejestracja nowego pracownika": number (starting with the
// proposal), surname and first name of a new employee. Enter moves from the number to the
// surname and to the first name, and confirms from there; Esc does nothing; "&Anuluj" and
// the close box cancel. A confirmation with an empty surname is refused with a message and
// the dialog stays open.
#include "employees/NowyPracownik.h"
#include "ui_frmNowyPrc.h"

#include <QDialog>

namespace ui {
class Dialogs;
}

namespace employees {

class frmNowyPrc : public QDialog {
    Q_OBJECT
public:
    frmNowyPrc(ui::Dialogs& dialogs, int propozycja, QWidget* parent = nullptr);

    // After closing: the accepted number, surname and first name as typed; when cancelled
    // the number 0 and empty names.
    DaneNowego Wynik() const;

    void done(int r) override;

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    void cmdOK_Click();
    void txtNr_LostFocus();

    Ui::frmNowyPrc ui;
    ui::Dialogs& dialogs_;
    int propozycja_;
    bool anulowano_ = true;
};

} // namespace employees
