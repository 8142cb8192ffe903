#pragma once
// The PIT-40 window "PIT-40": the working record of one employee's annual tax calculation
// (tax/Pit40.h), computed before the window opens, on four pages laid out like the form:
// "Dane do PIT-40 (1)" (year, tax office, signer, settlement date, cost option, PIT-R),
// "Dane do PIT-40 (2)" (the income table with its "Razem" line), "Dane do PIT-40 (3)" (the
// deductions G2, the tax H, the overpayment J) and "Ustawienia do PIT-40" (the deduction
// numbers of setting 550, the bracket formulas 551-553 and "Przelicz").
//
// Leaving a changed amount box (or the refund date) takes every box into the record, writes
// it with settings 550-553 in one transaction and shows it again; leaving the tax or the
// deductible health box after a change stores the tax due (the last H box, declared computed
// from the two) computed from the file's row in the store's transaction, another desk's
// change of either counted; until such a store succeeds every store computes it so. The tax
// due typed into its own box and left is stored as typed. The year, office and
// signer boxes, the options, the numbers and the formulas reach the record at the next
// store. "Przelicz" stores the numbers and formulas and computes the form again from the
// payroll, over every edit; numbers or formulas the file refuses end it there, every box
// keeping what was typed, and a refusal over another desk's change of a setting is told as
// the settings window tells it (the settings, each field by its label, its value now). "&Drukuj" stores the boxes and prints the pages; while the tax
// is not computed (a formula the evaluator refused) it prints nothing and says why. Every
// handler runs inside the error boundary; a failed store keeps the typed boxes, and closing
// then asks whether to close without storing.
#include "tax/Pit40.h"
#include "ui_StronaPIT40Dane.h"
#include "ui_StronaPIT40Podatek.h"
#include "ui_StronaPIT40Ustawienia.h"
#include "ui_frmPIT40.h"

#include "ui/PolaOkna.h"

#include <QDialog>
#include <array>

class QLineEdit;
class QRadioButton;

namespace config {
class Wzory;
}
namespace core {
struct AppContext;
struct OpisRekordu;
} // namespace core

namespace tax {

class frmPIT40 : public QDialog {
    Q_OBJECT
public:
    // `wzory`: the run's formula set, whose DOCH the calculation sets.
    frmPIT40(core::AppContext& ctx, config::Wzory& wzory, const OkresPIT40& okres, DanePIT40 dane, WynikPIT40 wynik,
             QWidget* parent = nullptr);
    Ui::frmPIT40 ui;
    Ui::StronaPIT40Dane strona0;
    Ui::StronaPIT40Podatek strona2;
    Ui::StronaPIT40Ustawienia strona3;
    // The income table as the record's rows (PolaPrzychodu, ...); the last element of each
    // is the "Razem" line.
    std::array<QLineEdit*, 10> txtPrzychod{};
    std::array<QLineEdit*, 6> txtKoszt{};
    std::array<QLineEdit*, 9> txtDochod{}, txtZaliczka{};
    std::array<QRadioButton*, 5> optKoszt{};
    std::array<QLineEdit*, 4> txtNrPotr{};
    std::array<QLineEdit*, 3> txtWzoryGrp{};

    const RekordPIT40& Rekord() const { return rekord_; }
    bool PodatekObliczony() const { return obliczony_; }

    void done(int r) override;

private:
    void ZbudujTabele();
    // Declares which box shows which column under which label.
    void DeklarujPola();
    // The tax page's amount boxes and their columns.
    std::vector<std::pair<QLineEdit*, QString>> KwotyPodatku() const;
    void Wyswietl();
    // Stores `r` (which then holds the totals as stored); a refusal over another desk's
    // change names the form and shows the record anew as the file holds it, keeping the
    // clerk's typed values in the boxes he changed.
    void ZapiszRekord(RekordRoboczy& r);
    bool WpiszDoBazy();
    // The boxes as a save takes them.
    PolaPIT40 Pola() const;
    void PrzyWyjsciu();
    // Leaving the tax or the health deduction box: the store computes the tax due.
    void WyjscieZPodatku(QWidget* pole);
    // Notes the fields computed from the box `pole` (its declaration) for the next store.
    void NotujWyliczane(const QWidget* pole);
    void SprawdzWzor(int i);
    void cmdPrzelicz_Click();
    void cmdDrukuj_Click();
    UstawieniaPIT40 Ustawienia() const;
    // The settings this window stores (550-553), named in a refusal as the settings window
    // names them: each by the label before its box on the page "Ustawienia do PIT-40".
    core::OpisRekordu OpisUstawien() const;

    core::AppContext& ctx_;
    config::Wzory& wzory_;
    OkresPIT40 okres_;
    DanePIT40 dane_;
    RekordPIT40 rekord_;
    bool obliczony_ = false;
    bool zmiana_ = false;
    bool wyswietlanie_ = false;
    QStringList wyliczane_; // the fields the next store computes from the file (a left input)
    ui::PolaOkna pola_;     // which box shows which column under which label, as last shown from the file
};

} // namespace tax
