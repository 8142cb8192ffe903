/*
 * Runs the password-change window. The three boxes feed ZmienHaslo for the logged-in account
 * inside a transaction, and SprHaslo turns its result into a message and a true or false for
 * DialogZeSprawdzeniem, whose sprawdz decides whether the window closes. Cancelling by button or
 * Esc goes through reject, which always warns first.
 */
#include "app/frmHaslo.h"

#include "app/Okna.h"
#include "app/Uzytkownicy.h"
#include "core/AppContext.h"
#include "core/OdmowaZapisu.h"
#include "db/Transaction.h"
#include "ui/ErrorBoundary.h"
#include "ui/KlawiszeOkna.h"

namespace core {

frmHaslo::frmHaslo(AppContext& ctx, QWidget* parent) : DialogZeSprawdzeniem(parent), ctx_(ctx)
{
    ui.setupUi(this);
    UstawRamkeDialogu(*this);
    ui::UstawKlawisze(*this, [this] { reject(); }); // Esc cancels, as "&Anuluj" does
    // Enter moves from the old box to the new one and then to the confirmation, where it runs the
    // check just as OK does.
    connect(ui.txtHaslo1, &QLineEdit::returnPressed, ui.txtHaslo2, [this] { ui.txtHaslo2->setFocus(); });
    connect(ui.txtHaslo2, &QLineEdit::returnPressed, ui.txtHaslo3, [this] { ui.txtHaslo3->setFocus(); });
    connect(ui.txtHaslo3, &QLineEdit::returnPressed, this, &frmHaslo::potwierdz);
    connect(ui.cmdOK, &QPushButton::clicked, this, &frmHaslo::potwierdz);
    // Registers the new password's box under the column haslo, so a refused write names that box
    // by its label.
    pola_.pole(ui.txtHaslo2, QStringLiteral("haslo"));
    connect(ui.cmdAnuluj, &QPushButton::clicked, this, &frmHaslo::reject);
}

bool frmHaslo::SprHaslo()
{
    ui::Dialogs& d = ctx_.dlg();
    WynikZmianyHasla wynik{};
    // When guarded reports a failure the window stays open with false, and wynik is never read.
    if (!ui::guarded(d, [&] {
            // a refusal names the account; the password the file holds is never shown
            NazwijOdmowe(
                OpisRekordu::zEtykiet(QStringLiteral("użytkownika ") + ctx_.BiezacyUzytkownik, pola_.etykiety()), [&] {
                    try {
                        // A write that fails leaves the accounts' recordset as it was.
                        db::Transaction tx(ctx_.db());
                        wynik = ZmienHaslo(ctx_.de(), ctx_.limityHasla, ctx_.BiezacyUzytkownik, ui.txtHaslo1->text(),
                                           ui.txtHaslo2->text(), ui.txtHaslo3->text());
                        tx.commit();
                    } catch (const db::DataError& e) {
                        // The conflict is reworded so the rights read as names and the password on
                        // file reads as "(zmienione)".
                        throw OdmowaKonta(e);
                    }
                });
        }))
        return false;
    switch (wynik) {
    case WynikZmianyHasla::BrakUzytkownika:
        d.critical(QStringLiteral("Nie można odnaleźć danych o użytkowniku! Hasło nie zostanie zmienione"));
        return false;
    case WynikZmianyHasla::StareNieprawidlowe:
        d.warn(QStringLiteral("Stare hasło jest nieprawidłowe! Nie można zmienić hasła."));
        return false;
    case WynikZmianyHasla::RozneNowe:
        d.warn(QStringLiteral("Nowe hasło i hasło potwierdzone są różne! Nie można zmienić hasła."));
        return false;
    case WynikZmianyHasla::Zmienione:
        break;
    }
    d.info(QStringLiteral("Hasło zostało zmienione."));
    return true;
}

void frmHaslo::reject()
{
    ctx_.dlg().warn(QStringLiteral("Hasło nie zostało zmienione"), QStringLiteral("Hasło"));
    DialogZeSprawdzeniem::reject();
}

} // namespace core
