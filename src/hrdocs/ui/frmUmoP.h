#pragma once
// The employment-contract register "Lista umów o pracę": the contracts of every employee,
// listed by employee number, contract number and date of conclusion, the selected one shown
// on two pages for editing. "&Nowy" makes a contract for an employee chosen in the picker,
// "&Usuń" deletes the shown one after a question, "&Drukuj" prints it, "Nowy" beside the
// work location opens the business-address dictionary.
//
// The shown contract is saved silently, when it was edited, before another contract is
// shown, before a new one is made, before it is printed, before the work-location
// dictionary opens and whenever the window closes; a delete drops its edits. The leave
// rules of the working-time and base-pay boxes run before each of these saves.
//
// The window holds every UMOP row in the shared recordset rsUmowyOPrace while it is open and
// writes the shown contract by its key (prc_id, um_id). A contract chosen on the list, or
// printed, is asked of the file first, a printed one again once the print is confirmed: one
// another desk removed since the list was read, or meanwhile, is told and the list is read
// again (core/WierszListy.h). Database failures of a handler are
// reported and the window stays open; a failed save keeps the contract shown with its edits
// and stops what was to follow, and closing then asks whether to close without saving.
//
// Two desks: at every showing the window notes what its boxes show, so a save writes a box
// the clerk left alone only where the file still holds what was read (hrdocs/UmowaOPrace.h)
// and is never refused for it. A save refused because another desk changed a field the
// clerk changed too is told in one box naming the contract, the employee and that field by
// its label with the file's value (core/OdmowaZapisu.h); the contracts are then read again
// and the contract shown with the file's values, keeping what the clerk typed in the boxes
// he changed, so that saving again stores them.
#include "hrdocs/UmowaOPrace.h"
#include "ui/PolaOkna.h"
#include "ui_frmUmoP.h"

#include <QDate>
#include <QDialog>
#include <optional>
#include <utility>
#include <vector>

namespace ui {
class ZdarzeniaPol;
}
namespace core {
struct AppContext;
}
namespace report {
struct PrintServices;
}

namespace hrdocs {

class frmUmoP : public QDialog {
    Q_OBJECT
public:
    // `druk` gives the printer and today's date (the date of a new contract and of the
    // printout's town-and-date line).
    frmUmoP(core::AppContext& ctx, report::PrintServices& druk, QWidget* parent = nullptr);
    ~frmUmoP() override;

    bool Zmiana = false; // a contract field was edited since the shown contract was shown, saved or cleared

    // The key (prc_id, um_id) of the shown contract; none in the empty state.
    using Klucz = std::pair<int, int>;
    std::optional<Klucz> Pokazana() const { return pokazana_; }

    void done(int r) override;

private:
    void Wyczysc();
    void Uaktywnij(bool b);
    // The contracts as the register holds them, the last one (or `zostaw`) shown.
    void Wczytaj(const std::optional<Klucz>& zostaw = std::nullopt);
    void Wypisz(int prcId, int umId);
    // Whether the file holds contract `k` (one keyed read); where another desk removed it
    // since the list was read, the clerk is told so and the register is read again, the
    // contract shown before still shown.
    bool WPliku(const Klucz& k);
    // The shown contract saved; false when the save failed (reported): the edits stay,
    // still marked as changed.
    bool Wpisz();
    void Miejsca();
    void ZasadyPol();
    bool ZapiszZmiany();
    DaneUmowy Dane() const;
    // After a refused send: the contracts read again; the contract read again and shown, the
    // clerk's typing kept.
    void CzytajPonownie();
    void PokazPoOdmowie(const std::pair<int, int>& k);
    // Contract `k` of the fields `d` as a refusal names it.
    QString OpisUmowy(const Klucz& k, const DaneUmowy& d) const;

    void lvwLista_ItemClick(QTreeWidgetItem*, QTreeWidgetItem* poprzedni);
    void cmdNowy_Click();
    void cmdUsun_Click();
    void cmdDrukuj_Click();
    void cmdPowrot_Click();
    void cmpPomoc_Click();
    void Command1_Click();

    Ui::frmUmoP ui;
    core::AppContext& ctx_;
    report::PrintServices& druk_;
    ui::ZdarzeniaPol* zdarzenia_;
    std::vector<int> numeryMiejsc_; // the work location of each combo entry, 0 for the empty one
    std::optional<Klucz> pokazana_;
    ui::PolaOkna pola_;     // the contract's boxes, their columns and labels, as last shown
    QString opisPokazanej_; // the shown contract as a refusal names it
    bool zamknieta_ = false;
};

// Shows the register modally; it lists the contracts of every employee. The first form
// prints on the machine's default printer and takes today from the system clock.
void PokazUmowyOPrace(core::AppContext& ctx);
void PokazUmowyOPrace(core::AppContext& ctx, report::PrintServices& druk);

} // namespace hrdocs
