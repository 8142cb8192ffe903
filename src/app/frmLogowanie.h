#pragma once
// The login window "Logowanie": the user name and the password, asked once per run at
// start. Enter in the name moves to the password, Enter in the password or "&OK"
// confirms (Accepted); "&Anuluj", Esc and the close box cancel (Rejected). The caller
// reads both texts right after it closes and keeps no password.
#include "ui_frmLogowanie.h"

#include <QDialog>

namespace core {

class frmLogowanie : public QDialog {
    Q_OBJECT
public:
    // `uzytkownik`: the text the name box starts with.
    explicit frmLogowanie(const QString& uzytkownik, QWidget* parent = nullptr);

    QString uzytkownik() const { return ui.txtUser->text(); }
    QString haslo() const { return ui.txtPass->text(); }

    Ui::frmLogowanie ui;
};

} // namespace core
