#pragma once
// PIT-11, the yearly information on one employee's income, kept as one working record: the
// first row (smallest row id) of this desk's own table PIT11 (RekordFormularza.h), added
// when the table is empty; any other row is never touched. Each opening of the form gathers the employee's period (PobierzDane),
// rebuilds the record from the settings, the employee and the totals (BazaPIT11) and
// stores it; the window then edits it in memory and writes it back by its row id.
//
// Gathering: the payroll months of the period (payroll/calc/OkresPlac.h) and the contracts of
// mandate paid from the first day of the first month to the last day of the last month
// (contracts/UmowyZlecenia.h).
//
// The income rows: row 1 (pay) and its second line 1a, rows 2-7 without costs (income =
// revenue), rows 8-10 with costs (income = revenue - costs); nothing rounded, incomes may
// be negative.
#include "common/Currency.h"
#include "contracts/UmowyZlecenia.h"
#include "payroll/calc/OkresPlac.h"
#include "tax/RekordFormularza.h"

#include <QDate>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace config {
struct Stale;
}

namespace tax {

// The employee and the months of the form, as the main window hands them over.
struct OkresPIT11 {
    int prcId = -1;
    int odRok = 0, odMies = 0, doRok = 0, doMies = 0;
};

struct DanePIT11 {
    payroll::SumyOkresuPlac place;     // the payroll months (with the rows left out)
    contracts::SumyUmowZlecenia umowy; // the contracts of mandate paid in the period
};

// The first day of the first month and the last day of the last month.
std::pair<QDate, QDate> DniOkresu(const OkresPIT11& okres);

// The totals of the period; `odliczenia` names the minus components summed as
// contributions to organisations (PIT-40's setting 550; none for PIT-11).
DanePIT11 PobierzDane(db::Database& db, const OkresPIT11& okres, const std::array<std::int16_t, 4>& odliczenia = {});

// The working record as stored, with its row id.
using RekordPIT11 = RekordRoboczy;

// Rebuilds the working record in one transaction (adding it to an empty table) and gives
// it back as stored. Payer from settings 500-504 and 510-519, the period 527-528 (Null
// without a date), the signer 525-526, PIT-R from 532; the employee read by key, present
// only when all five employee tables hold his row, else empty texts and Null birth date;
// his office's name from US by PRACPR.us_id ("" for 0, Null or no such office); cost
// variant 1; rows 1 and 8 from the totals, rows 2-7, 9, 10 and line 1a zero; the
// contributions of payroll and contracts; filled today.
RekordPIT11 BazaPIT11(db::Database& db, const config::Stale& stale, int prcId, const DanePIT11& dane,
                      const QDate& dzis);

// The working record; nullopt when the table is empty.
std::optional<RekordPIT11> CzytajPIT11(db::Database& db);
// Writes every field of the record into its row, in one statement.
void ZapiszPIT11(db::Database& db, const RekordPIT11& rekord);

// The field names of income row k (1-10).
QString PolePrzychodu(int k);
QString PoleKosztu(int k);
QString PoleDochodu(int k);
QString PoleZaliczki(int k);

// The typed texts of the income table, indexed as the window's boxes: revenue 0 row 1,
// 1 line 1a, k row k (2-10); costs 0 row 1, 1 line 1a, k-6 row k (8-10); advance 0 row
// 1, k-1 row k (2-10).
struct TekstyDochodow {
    std::array<QString, 11> przychod;
    std::array<QString, 5> koszt;
    std::array<QString, 10> zaliczka;
};

// The income table saved into the record: each typed amount read by the amount boxes'
// rule, a text that is not a number leaving its field as it was; the incomes computed
// from the record after the writes.
void WpiszDochody(RekordFormularza& r, const TekstyDochodow& t);

// The first page: the dates (nullopt: Null), the office and signer as typed, the chosen
// cost variant (0-2, -1 none: "x" for it, "" for the others), PIT-R, and the three
// contributions each only when its text is a number.
struct StronaDanychPIT11 {
    std::optional<QDate> od, do_, dataWyp;
    QString us, imie, nazw;
    int koszt = -1;
    bool pitr = false;
    QString sklUb, sklPobrane, sklOdliczone;
};
void WpiszDane(RekordFormularza& r, const StronaDanychPIT11& s);

// The "Razem" line: revenue of rows 1-10 and line 1a; costs of rows 1, 1a, 8, 9, 10;
// income and advances of rows 1-10.
struct RazemPIT11 {
    Currency przychod, koszt, dochod, zaliczka;
};
RazemPIT11 Oblicz3(const RekordFormularza& r);

// An amount of the record (0 for Null).
Currency Kwota(const RekordFormularza& r, const QString& pole);

} // namespace tax
