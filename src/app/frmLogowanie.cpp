#include "app/frmLogowanie.h"

#include "app/Okna.h"
#include "ui/KlawiszeOkna.h"

namespace core {

frmLogowanie::frmLogowanie(const QString& uzytkownik, QWidget* parent) : QDialog(parent)
{
    ui.setupUi(this);
    UstawRamkeDialogu(*this);
    // Esc in either box cancels the login, as "&Anuluj" does.
    ui::UstawKlawisze(*this, [this] { reject(); });
    ui.txtUser->setText(uzytkownik);
    ZaznaczPrzyWejsciu({ui.txtUser, ui.txtPass});
    connect(ui.txtUser, &QLineEdit::returnPressed, ui.txtPass, [this] { ui.txtPass->setFocus(); });
    connect(ui.txtPass, &QLineEdit::returnPressed, this, &QDialog::accept);
    connect(ui.cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui.cmdAnuluj, &QPushButton::clicked, this, &QDialog::reject);
}

} // namespace core
