#include "app/frmLogNowy.h"

#include "app/Hasla.h"
#include "app/Okna.h"
#include "ui/Dialogs.h"
#include "ui/KlawiszeOkna.h"

namespace core {

frmLogNowy::frmLogNowy(ui::Dialogs& dialogs, QWidget* parent) : DialogZeSprawdzeniem(parent), dialogs_(dialogs)
{
    ui.setupUi(this);
    UstawRamkeDialogu(*this);
    ui::UstawKlawisze(*this, [this] { reject(); }); // Esc cancels, as "&Anuluj" does
    ZaznaczPrzyWejsciu({ui.txtNazwa, ui.txtHaslo, ui.txtPowt});
    connect(ui.txtNazwa, &QLineEdit::returnPressed, ui.txtHaslo, [this] { ui.txtHaslo->setFocus(); });
    connect(ui.txtHaslo, &QLineEdit::returnPressed, ui.txtPowt, [this] { ui.txtPowt->setFocus(); });
    connect(ui.txtPowt, &QLineEdit::returnPressed, this, &frmLogNowy::potwierdz);
    connect(ui.cmdUtworz, &QPushButton::clicked, this, &frmLogNowy::potwierdz);
    connect(ui.cmdAnuluj, &QPushButton::clicked, this, &frmLogNowy::reject);
}

QString frmLogNowy::nazwa() const { return Przytnij(ui.txtNazwa->text()); }

QString frmLogNowy::haslo() const { return Przytnij(ui.txtHaslo->text()); }

bool frmLogNowy::sprawdz()
{
    if (nazwa().isEmpty()) {
        dialogs_.warn(QStringLiteral("Nazwa użytkownika jest pusta. Musisz podać nazwę użytkownika"));
        return false;
    }
    if (haslo() != Przytnij(ui.txtPowt->text())) {
        dialogs_.warn(QStringLiteral("Nowe hasło oraz hasło powtórzone są różne. Wpisz hasło jeszcze raz."));
        return false;
    }
    return true;
}

} // namespace core
