#pragma once
// The register of payroll months "Lista płac": every month with a payroll, oldest first,
// with the totals and the description of the selected month. It creates a month with its
// storage and its copy of the component definitions, deletes an open month, locks and
// unlocks a month, and opens the payroll-list window on the selected month. The latest
// month is selected when the window opens and after each of these.
//
// The window opens the shared header recordsets rsPLACE, rsPLACEN and rsPLACEK when it is
// built and closes them when it closes; in between they stand on the selected month's rows.
// Whenever a month is shown, and again when the payroll-list window opened from here closes,
// they are read again, so the totals and the description are the month's stored row.
// The description is stored by the month's key when another month is selected, before a
// month is created, locked or opened, and when the window closes; a failed store keeps the
// month selected with the description typed (closing then asks whether to close without
// storing). A store refused because another desk changed the description too names the
// month and the description the file holds, and shows the month as the file holds it with
// the clerk's description kept; storing again stores it. A description left as shown is
// never refused and never overwrites another desk's. A locked month's description cannot be edited. Keys: Insert creates a month, Delete deletes the selected
// one (not while typing the description), Esc closes.
// Entering a month's list asks the file for the month first (one keyed read of its PLACE
// row): a month another desk deleted since the register was read is not opened, the clerk
// reads "Miesiąc został usunięty przez inny program." and the register is read again (so
// too when the list window finds it deleted while open); one locked or unlocked there since
// opens as the file holds it, its lock state in the register read again. Locking or
// unlocking asks the same once its questions are answered: a month deleted meanwhile is told
// so, nothing is written and the register is read again; one another desk already locked
// (unlocked) is written nothing either, its row shown again as the file holds it, and the
// clerk reads "Miesiąc 03.2002 został już zablokowany (odblokowany) przez innego
// użytkownika."
#include "core/dialogs/PokazInputData.h"
#include "payroll/RejestrPlac.h"
#include "ui/PolaOkna.h"
#include "ui_frmPlace.h"

#include <QDialog>
#include <optional>

namespace core {
struct AppContext;
struct OpisRekordu;
} // namespace core

namespace payroll {

class frmPlace : public QDialog {
    Q_OBJECT
public:
    // Opens the header recordsets and lists the months; throws db::DataError when they
    // cannot be read.
    explicit frmPlace(core::AppContext& ctx, QWidget* parent = nullptr);
    ~frmPlace() override;

    // The list last opened from here: its symbol (" " for all lists) and whether the month
    // was locked.
    QString SListy;
    bool AkcListy = false;

    void done(int r) override;

protected:
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;

private:
    // Fills the list from rsPLACE and chooses month `na` where the list holds it, otherwise
    // the latest month.
    void Wczytaj_liste(std::optional<KluczMiesiaca> na = std::nullopt);
    void Wypisz_dane();
    // Shows month `k` as stored now and notes what it shows.
    void Pokaz(const KluczMiesiaca& k);
    // How a refusal names month `k`: "listy płac za 03.2002", its fields by their labels.
    core::OpisRekordu Opis(const KluczMiesiaca& k) const;
    void Czysc();
    void Nowy_miesiac();
    void Usun_miesiac();
    void BlokadaMies();
    void OtworzListe();
    // The register read again from the file and listed anew, the latest month selected (as
    // after a deletion).
    void CzytajRejestrPonownie();
    // Month `k` asked of the file (one keyed read of its PLACE row, db::monthInFile) once what
    // it was chosen for is asked and before it is done: whether the file holds it as locked,
    // none where another desk deleted it since the register was read, or meanwhile (the clerk
    // reads "Miesiąc został usunięty przez inny program." and the register is read again) or
    // where it could not be read (reported).
    std::optional<bool> MiesiacWPliku(const KluczMiesiaca& k);
    // The description stored when changed; false when the store failed (reported): it stays
    // in its box, still marked as changed.
    bool ZapiszZmianyOpisu();
    void UstawOpis(const QString& tekst);
    std::optional<KluczMiesiaca> Wybrany() const;
    bool SaMiesiace() const;

    void lvwLista_ItemClick(QTreeWidgetItem* poprzedni);
    void cmdNowy_Click();
    void cmdUsun_Click();
    void Command1_Click();
    void Command2_Click();
    void cmdHelp_Click();

    core::AppContext& ctx;
    Ui::frmPlace ui;
    bool zmianaOpisu_ = false;              // txtInfopis edited since it was shown or saved
    std::optional<KluczMiesiaca> pokazany_; // the month shown (its rows current), none when empty
    ui::PolaOkna pola_;                     // its boxes, their columns and labels, as shown
};

} // namespace payroll
