#pragma once
// The PIT-8B window "PIT - 8B": the working record of one person's PIT-8B (tax/Pit8B.h),
// rebuilt before the window opens, on two pages laid out like the form: "Dane do PIT-8B"
// (year, PIT-R, tax office, signer and date, remuneration for timely payment,
// contributions) and "Uzyskane dochody" (the eight revenue rows with their "Razem" line).
//
// Leaving an amount box of the revenue rows after a change stores all eight rows (a text
// that is not a number leaves its field as it was), derives each income and the advances
// collected, writes the record by its row id and shows it again. Leaving a first-page
// control after a change first applies its rule (the year: the current year for a text
// that is no year; the amounts: two decimals, "0,00" for a text that is no number), then
// writes the first page; the remuneration for timely payment also stores the rows again, so
// the advances collected follow it. The income and "Razem" boxes only show values.
// A failed write is reported and the boxes keep what was typed. Closing saves nothing of
// its own; edits whose write failed are written again, and when that fails too the clerk is
// asked whether to close without storing.
#include "tax/Pit8B.h"
#include "ui_StronaPIT8BDane.h"
#include "ui_frmPIT8B.h"

#include "ui/PolaOkna.h"

#include <QDialog>
#include <array>
#include <functional>

class QLineEdit;

namespace core {
struct AppContext;
}

namespace tax {

class frmPIT8B : public QDialog {
    Q_OBJECT
public:
    frmPIT8B(core::AppContext& ctx, RekordPIT8B rekord, QWidget* parent = nullptr);
    Ui::frmPIT8B ui;
    Ui::StronaPIT8BDane strona0;
    // The revenue rows: element k-1 row k, element 8 (txtKoszt 4) the "Razem" line; the
    // costs of rows 1, 3, 5, 7 at 0-3.
    std::array<QLineEdit*, 9> txtPrzychod{}, txtDochod{}, txtZaliczka{};
    std::array<QLineEdit*, 5> txtKoszt{};

    // The record as last stored.
    const RekordPIT8B& Rekord() const { return rekord_; }
    // The advances of the eight rows as last recomputed.
    Currency RazemZaliczka() const { return razemZaliczka_; }

    void done(int r) override;

protected:
    // The window has no default or cancel button: Enter and Esc do nothing (Esc would
    // otherwise close it and drop the edit of the box in front).

private:
    void ZbudujTabele();
    // Declares which box shows which column under which label.
    void DeklarujPola();
    void Czysc();
    void Wyswietl();
    // Stores `r` (which then holds PobZal as stored); a refusal over another desk's change
    // names the form and shows the record anew as the file holds it, keeping the clerk's
    // typed values in the boxes he changed.
    void ZapiszRekord(RekordRoboczy& r);
    bool WpiszDoBazy();
    bool WpiszDoBazy2();
    // Stores `nowy` and keeps it as the window's record; false when that failed (reported).
    bool Zapisz(RekordPIT8B nowy);
    // The boxes as a save takes them: the income table, the first page.
    TekstyDochodowPIT8B Dochody() const;
    StronaDanychPIT8B Dane() const;
    void PrzyWyjsciuZNaglowka(const std::function<void()>& regula, bool zDochodami);
    // What was typed and not stored yet stored as leaving its box would; false when a store
    // failed (reported) and the edits stay.
    bool ZapiszZmiany();
    void Command3_Click();

    core::AppContext& ctx_;
    RekordPIT8B rekord_;
    Currency razemZaliczka_;
    bool zmiana_ = false;
    bool zmianaKwot_ = false;
    bool niezapisane_ = false; // a store failed; its edits may still be pending
    bool wyswietlanie_ = false;
    ui::PolaOkna pola_; // which box shows which column under which label, as last shown from the file
    // The leave action of the first-page control changed last, for the print button.
    std::function<void()> wyjscieNaglowka_;
};

} // namespace tax
