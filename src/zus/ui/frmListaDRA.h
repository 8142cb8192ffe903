#pragma once
// The register of the DRA declarations "Lista dokumentów ZUS DRA": every declaration of
// table ZUS by its label ("20020301"), the chosen one on six pages and the note below them.
// Edits are saved without a question when another declaration is chosen, before "&Nowy"
// and with "&Powrót"; the close box discards them; "&Usuń" deletes after a question,
// without saving. A save first checks the key (year 1900-9999, month 1-12, number 0-99, a
// key no other row holds); a refused or failed save shows why and the window stays on the
// shown declaration with what was typed ("&Powrót" then asks whether to close without
// saving).
//
// The window takes the shared recordset rsZUS (opened when the window is built, closed when
// it closes). Its boxes are declared once (pola_: each box of PolaDRA and the two flags, a
// box of the insurances' tables under its column's title and its line's caption,
// "Ubezp. rentowe (Ubezpieczonych)"), and from that declaration it writes the shown
// declaration by its key: a box the clerk changed checked (the file must still hold what was
// read there), a box left as shown only where the file still holds what was read, so it
// never refuses a save nor overwrites another desk's value. A save refused because another
// desk changed a field the clerk changed too names the declaration and those fields by their
// labels with the file's values, and shows the declaration as the file holds it with the
// clerk's typing kept in the boxes he changed; saving again stores them. A label that leads to no row
// shows "!"; until another declaration is shown nothing is saved or deleted. A declaration is
// asked of the file before it is shown: one another desk removed since the list was read shows
// "!" too, and the list is read again (core/WierszListy.h).
#include "ui/PolaOkna.h"
#include "ui_frmListaDRA.h"
#include "zus/dra/NowyDRA.h"
#include "zus/dra/RejestrDRA.h"

#include <QDialog>
#include <array>
#include <map>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace core {
struct AppContext;
struct OpisRekordu;
} // namespace core
namespace ui {
class ZdarzeniaPol;
}

namespace zus {

class frmListaDRA : public QDialog {
    Q_OBJECT
public:
    // Opens rsZUS and shows the last declaration; throws db::DataError when the table
    // cannot be read.
    explicit frmListaDRA(core::AppContext& ctx, QWidget* parent = nullptr);
    ~frmListaDRA() override;

    // The new-declaration dialog's month, year and number (0 all three after a cancel).
    int DRAInMies = 0;
    int DRAInRok = 0;
    int DRAInNr = 0;

    void done(int r) override;

private:
    void Czysc();
    void Wczytaj();
    void Zaznacz(const QString& etykieta);
    void Wypisz(const QString& etykieta);
    // Saves the shown declaration when it was changed; false when the save was refused or
    // failed (its message shown), so the caller goes no further.
    bool Wpisz();
    // The same save outside the error boundary: a failure throws; false when the key was
    // refused (its message shown).
    bool ZapiszPokazana();
    void Odblokuj(bool wlacz);
    // Deletes the shown declaration; false when the deletion failed or was refused (reported):
    // after a refusal over another desk's change the declaration is shown as the file holds it.
    bool Usun();
    // rsZUS read again from the file, anything a refused save left pending dropped.
    void CzytajPonownie();
    // After a refusal: the declaration `k` shown as the file holds it, the clerk's typing kept.
    void PokazPoOdmowie(const KluczDRA& k);
    void Nowy();

    void lstLista_Click();
    void cmdUsun_Click();
    void cmdNowy_Click();
    void cmdPowrot_Click();
    void cmdHelp_Click();

    // The list item of the shown declaration selected again, without showing anything.
    void PrzywrocZaznaczenie();
    void UstawUsun();
    bool SaPozycje() const;
    WidokDRA Pola() const;
    // How a refusal names declaration `k`: "deklaracji DRA 20020301", its fields by their
    // boxes' labels.
    core::OpisRekordu Opis(const KluczDRA& k) const;

    core::AppContext& ctx;
    Ui::frmListaDRA ui;
    std::array<QWidget*, 6> strony_{};
    std::array<QLabel*, 6> dzial_{};
    std::map<QString, QLineEdit*> linie_; // the 39 line boxes by name (txtInfo apart)
    QCheckBox* chkStatusZPCH = nullptr;
    QCheckBox* chkCzyWKEDU = nullptr;
    QWidget* picTermin = nullptr;
    ui::ZdarzeniaPol* zdarzenia_ = nullptr;
    bool Zmiana = false;
    std::optional<KluczDRA> pokazany_; // the declaration shown, none after "!" or when empty
    ui::PolaOkna pola_;                // which box shows which column under which label, as last shown
};

} // namespace zus
