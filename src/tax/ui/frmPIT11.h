#pragma once
// The PIT-11 window "Wydruk PIT-11" (help topic 240): the working record of one employee's
// PIT-11 (tax/Pit11.h), rebuilt before the window opens, on two pages laid out like the
// form: "Dane do PIT-11" (period, tax office, cost variant, signer, PIT-R, contributions)
// and "Uzyskane dochody" (the income table with its "Razem" line).
//
// Leaving an amount box of the income table after a change saves the whole table into the
// record and writes the record by its row id (first-page edits with it), then shows the
// record again; a text that is not a number leaves its field as it was. Leaving a first-page
// control after a change takes the page into the record in memory only: it reaches the
// table with the next income save or the print button, and closing the window drops it.
// The income and "Razem" boxes only show values. A failed write is reported and the boxes
// keep what was typed; closing then stores them again, and asks whether to close without
// storing when that fails too.
#include "tax/Pit11.h"
#include "ui_StronaPIT11Dane.h"
#include "ui_frmPIT11.h"

#include "ui/PolaOkna.h"

#include <QDialog>
#include <array>
#include <vector>

class QLineEdit;
class QRadioButton;

namespace core {
struct AppContext;
}

namespace tax {

// The income table's lines, their labels from row 1 and its line 1a to "Razem", and the
// cost box of each line (-1: none), as ZbudujTabeleDochodow takes them.
extern const std::vector<const char*> LinieDochodowPIT11;
int KosztLiniiPIT11(int linia);

class frmPIT11 : public QDialog {
    Q_OBJECT
public:
    frmPIT11(core::AppContext& ctx, RekordPIT11 rekord, QWidget* parent = nullptr);
    Ui::frmPIT11 ui;
    Ui::StronaPIT11Dane strona0;
    // The income table, indexed as the record's rows (TekstyDochodow); index 11 of
    // txtPrzychod, 5 of txtKoszt, 10 of txtDochod and txtZaliczka is the "Razem" line.
    std::array<QLineEdit*, 12> txtPrzychod{};
    std::array<QLineEdit*, 6> txtKoszt{};
    std::array<QLineEdit*, 11> txtDochod{}, txtZaliczka{};
    std::array<QRadioButton*, 3> optKoszt{};

    // The record as the window holds it (first-page edits included).
    const RekordPIT11& Rekord() const { return rekord_; }

    void done(int r) override;

private:
    void ZbudujTabele();
    // Declares which box shows which column under which label.
    void DeklarujPola();
    void Czysc();
    void Wyswietl();
    // Stores `r`; a refusal over another desk's change names the form and shows the record
    // anew as the file holds it, keeping the clerk's typed values in the boxes he changed.
    void ZapiszRekord(const RekordRoboczy& r);
    // The income table stored with the record; false when the store failed (reported).
    bool WpiszDoBazy();
    void WpiszDoBazy2();
    // The boxes as a save takes them: the income table, the first page.
    TekstyDochodow Dochody() const;
    StronaDanychPIT11 Dane() const;
    void Command3_Click();
    void UstawZmiane();

    core::AppContext& ctx_;
    RekordPIT11 rekord_;
    bool zmiana_ = false;
    bool zmianaKwot_ = false;
    bool niezapisane_ = false; // the last store of the income table failed
    bool wyswietlanie_ = false;
    ui::PolaOkna pola_; // which box shows which column under which label, as last shown from the file
};

} // namespace tax
