#pragma once
// PIT-40, the annual tax calculation of one employee made by the payer, kept as one working
// record: the first row of this desk's own table PIT40 (RekordFormularza.h). Each opening of
// the form, and each "Przelicz", gathers the employee's period (PobierzDane of Pit11.h, with
// the minus components of setting 550 as contributions to organisations), rebuilds the record from
// the settings, the employee and the totals and computes the tax (BazaPIT40); the window
// then takes its boxes into the record (WpiszDoBazy) and writes it back by its row id.
//
// The tax: the base `dochodl2` is the income after the deductions in whole złoty, rounded
// half up as tax law rounds; it is the formula variable DOCH. The bracket's formula
// (settings 551-553 by the thresholds 40 and 41, a threshold itself in the lower bracket)
// gives `poddoch`, rounded half to even to grosze and never below 0; the tax due `podnal`
// is `poddoch` less the deductible health contribution, half up to 10 groszy and never below
// 0 (PodatekNalezny); the differences against the advances are never negative. A formula the
// evaluator cannot compute leaves the tax uncomputed: the four tax fields are 0 and the
// calculation says so (WynikPIT40::obliczony).
#include "common/Currency.h"
#include "tax/Pit11.h"
#include "tax/RekordFormularza.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>

namespace config {
struct Stale;
class Wzory;
} // namespace config
namespace db {
class Recordset;
}

namespace tax {

using OkresPIT40 = OkresPIT11;
using DanePIT40 = DanePIT11;
using RekordPIT40 = RekordRoboczy;

// Longest tax formula the settings keep.
inline constexpr int DlugoscWzoruPodatku = 60;

// The tax base: dochodl1 − odl2 − zwrotodl2 in whole złoty, half up.
//   20000,50 -> 20001   20001,50 -> 20002   12344,50 -> 12345   -0,50 -> -1
Currency PodstawaOpodatkowania(Currency dochodl1, Currency odl2, Currency zwrotodl2);

// The tax due: poddoch − sklubzdrodl to 10 groszy half up, never below 0.
//   1234,55 -> 1234,6   1234,65 -> 1234,7   -200 -> 0
Currency PodatekNalezny(Currency poddoch, Currency sklubzdrodl);
// The fields the window computes the tax due `podnal` from when the clerk leaves the box of
// either (PodatekNalezny): the tax and the deductible health contribution.
inline const QStringList WejsciaPodatkuNaleznego = {QStringLiteral("poddoch"), QStringLiteral("sklubzdrodl")};

// The tax by the scale of base `doch`: the bracket's formula evaluated with DOCH = doch
// (left in wzory.ZmiennaDOCH), with the evaluator's own messages (options 1 and 2).
struct PodatekWgSkali {
    int grupa = 1;          // 1-3
    std::int16_t bity = 0;  // the evaluator's result bits
    bool obliczony = false; // none of bits 1, 2, 4, 8, 16
    Currency poddoch;       // half to even to grosze, never below 0; 0 when not computed
};
PodatekWgSkali PodatekWgSkaliPIT40(Currency doch, const config::Stale& stale, config::Wzory& wzory);

// The difference between the tax due and the advances: to pay and overpaid, neither below 0.
struct Roznice {
    Currency doZaplaty, nadplata;
};
Roznice RozniceZaliczek(Currency podnal, Currency zaliczki);

struct WynikPIT40 {
    RekordPIT40 rekord;     // as stored
    bool obliczony = false; // the tax was computed (PodatekWgSkali::obliczony)
};

// Rebuilds the working record in one transaction (adding it to an empty table) and gives it
// back as stored. Year: the period's first year. Payer from settings 500-504 and 510-519,
// the signer 525-526, PIT-R from 532; the employee read by key (empty texts and a Null
// birth date when one of the five employee tables lacks him), his office's name from US by
// PRACPR.us_id ("" for 0, Null or no such office); cost option a; row 1 from the payroll
// totals, row 6 from the contracts of mandate, every other row 0; the deductions, the tax
// and the differences as above; the settlement dated today, no refund date.
WynikPIT40 BazaPIT40(db::Database& db, const config::Stale& stale, config::Wzory& wzory, const OkresPIT40& okres,
                     const DanePIT40& dane, const QDate& dzis);

// The employees' social contributions of the period (odl1): payroll and contracts.
Currency SkladkiSpoleczne(const DanePIT40& dane);

// A deduction-number box: a numeric text read as its leading number ("." as the decimal
// sign), 0 to 15 rounded half to even; anything else 0.
//   "3" -> 3   "15" -> 15   "2,6" -> 2   "16" -> 0   "-2" -> 0   "x" -> 0   "" -> 0
std::int16_t NumerPotracenia(const QString& tekst);

// A tax-formula box: nullopt when the formula (blanks around it left aside) is longer than
// the settings keep.
std::optional<QString> WzorPodatku(const QString& tekst);

// The boxes of the window as typed.
struct PolaPIT40 {
    QString rok, us, imie, naz;
    int opcjaKosztu = -1; // the cost option chosen (0-4), -1 none: the marks stay as they are
    bool pitr = false;
    std::optional<QDate> dataRozliczenia, dataZwrotu;
    std::array<QString, 9> przychod; // rows 1, 1a, 2-8
    std::array<QString, 5> koszt;    // rows 1, 1a, 6, 7, 8
    std::array<QString, 8> zaliczka; // rows 1-8
    QString g2_72, g2_73, h75, h76, h77, h78, j83, j84;
};

// The boxes taken into the record: the texts as typed, the year when it is a number (else
// as it was), each amount by the amount boxes' rule (0 when not a number, four decimals);
// the incomes, odl1 (`skladki`, the period's social contributions) and the totals
// (WpiszSumy) recomputed; the tax boxes taken as they stand.
void WpiszDoBazy(RekordFormularza& r, const PolaPIT40& p, Currency skladki);

// The totals of the record's lines, which no box shows: dochodl1 (the incomes doch1-doch8
// less odl1), the base dochodl2 and the differences roznica1-2 (the tax due podnal against
// the advances zal1-zal8).
void WpiszSumy(RekordFormularza& r);

// Settings 550-553 from the settings page: the deduction numbers and the three formulas
// (a formula longer than the settings keep stays as it is in use), written into KON in one
// transaction and, once it is committed, into `stale`.
struct UstawieniaPIT40 {
    std::array<QString, 4> numery;
    std::array<QString, 3> wzory;
};
void ZapiszUstawieniaPIT40(db::Recordset& rsKON, config::Stale& stale, const UstawieniaPIT40& u);

// The store of the window: the record's boxes by its row id and settings 550-553, in one
// transaction; `stale` changes only once it is committed (the settings are the file's,
// shared by the desks and checked as any store). The totals (WpiszSumy) are computed from
// the row as stored once the boxes are written (ZapiszRoboczy with PolaWyliczane). So is each
// field of `wyliczane` (only `podnal`: the save follows the clerk's leaving the tax or the
// health deduction), by its rule from the stored inputs, before the totals that take it,
// never from its box. The record then holds them as stored.
void ZapiszPIT40(db::Database& db, db::Recordset& rsKON, config::Stale& stale, RekordPIT40& rekord,
                 const UstawieniaPIT40& u, const QStringList& wyliczane = {});

// The "Razem" line as the window shows it: the amounts as shown (two decimals) of the
// revenue boxes (rows 1, 1a, 2-8), the cost boxes (1, 1a, 6-8), the incomes and advances.
struct RazemPIT40 {
    Currency przychod, koszt, dochod, zaliczka;
};
RazemPIT40 ObliczSumy(const RekordFormularza& r);

// Field names of the income table, indexed as the window's boxes.
extern const std::array<const char*, 9> PolaPrzychodu; // prz1, prz1a, prz2..prz8
extern const std::array<const char*, 5> PolaKosztu;    // kuz1, kuz1a, kuz6, kuz7, kuz8
extern const std::array<const char*, 8> PolaDochodu;   // doch1..doch8
extern const std::array<const char*, 8> PolaZaliczki;  // zal1..zal8

} // namespace tax
