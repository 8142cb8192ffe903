#pragma once
// The bill of a civil-law contract as the register windows show it: a column of boxes
// holding texts (gross amount, rates in percent, the amounts computed from them, net and the
// part paid by transfer). The calculation works on those texts only; it reads and writes no
// record. A window reads its boxes into a Rachunek (or RachunekHon), calls the rule of the
// box being left and writes the texts back.
//
// Amounts are exact money. A box is read by the numeric test (decimal comma, exponent
// accepted, no grouping) and its typed value rounded once, half to even, to two decimals;
// a text that is no number reads 0. Every product "amount × rate / 100" is computed exactly
// from the two-decimal values and rounded once to two decimals: contributions, health
// insurance and costs half to even (1,00 at 12,50 % -> 0,12), the tax advance half up as the
// tax law rounds (651,50 at 19 % -> 123,79). Differences (the base, the tax base, the net)
// are exact. A negative tax advance is kept as it is.
//
// Contracts of mandate and for specific work share one chain of four steps:
//   1. contributions: each of the eight contribution amounts from the gross and its rate;
//   2. health insurance and costs from B = gross - pension - disability - sickness (contractor);
//   3. tax advance: round(T × rate / 100) - health insurance, T = B - costs;
//   4. net = gross - contractor's contributions - tax - health insurance; transfer "0,00".
// Fees have three steps of their own: costs, tax = round((gross - costs) × rate / 100),
// net = gross - tax, transfer "0,00". Starting at step k runs every step from k to the end.
#include "common/Currency.h"

#include <QString>
#include <QStringView>
#include <array>
#include <vector>

namespace contracts {

// The boxes of the "Kwoty" page of both contract windows, top to bottom (rate box before its
// amount box).
enum Pole : int {
    Brutto,
    WskFEPRD,
    FEPRD,
    WskFEPRC,
    FEPRC,
    WskFRPRD,
    FRPRD,
    WskFRPRC,
    FRPRC,
    WskFC,
    FC,
    WskFW,
    FW,
    WskFP,
    FP,
    WskFGSP,
    FGSP,
    WskUbZdr,
    UbZdr,
    WskKuz,
    Kuz,
    WskPod,
    Pod,
    Netto,
    Przel,
    LiczbaPol
};
using Rachunek = std::array<QString, LiczbaPol>;

// The boxes of a fee bill.
enum PoleHon : int { HBrutto, HWskKuz, HKuz, HWskPod, HPod, HNetto, HPrzel, LiczbaPolHon };
using RachunekHon = std::array<QString, LiczbaPolHon>;

// A box and the field of the contract table that stores it.
struct OpisPola {
    const char* kontrolka; // "txtBrutto"
    const char* pole;      // "Brutto"
};
const std::array<OpisPola, LiczbaPol>& PolaRachunku();
const std::array<OpisPola, LiczbaPolHon>& PolaRachunkuHon();

// The number a box shows: its typed value rounded once, half to even, to two decimals; 0
// for a text that is no number.
//   "12,345" -> 12,34   "1e2" -> 100   "abc" -> 0   "1 000" -> 0
Currency Liczba(QStringView tekst);

// The number rule of a box being left: a number is rewritten with two decimals, anything
// else (the empty text included) becomes "0,00".
//   "12,5" -> "12,50"   " 7 " -> "7,00"   "abc" -> "0,00"   "" -> "0,00"   "1 000" -> "0,00"
QString RegulaLiczby(QStringView tekst);

// The sent flag of the Multicash box: upper-cased, then anything but "T" or "N" becomes "N".
//   "t" -> "T"   "n" -> "N"   "x" -> "N"   "" -> "N"
QString RegulaFlagi(QStringView tekst);

// kwota × stawka / 100, exact, rounded once to two decimals in `tryb`.
Currency Procent(Currency kwota, Currency stawka, Currency::Rounding tryb);

// Runs the chain of a contract bill from step `krok` (1..4) to step 4.
void Przelicz(Rachunek& r, int krok);
// What leaving box `p` does: its number rule, then the step it starts (or, for the
// transfer amount, the transfer check: an amount above the net becomes "0,00").
void PoWyjsciu(Rachunek& r, Pole p);

// The fee calculation from step `krok` (1..3) to step 3.
void PrzeliczHon(RachunekHon& r, int krok);
void PoWyjsciuHon(RachunekHon& r, PoleHon p);

// The boxes leaving box `p` computes from others, as PoWyjsciu does: the amounts of the steps
// from the one it starts, the net and the transfer; the transfer itself after its check;
// none for a box that starts nothing.
//   Brutto -> every amount, Netto, Przel   WskPod -> Pod, Netto, Przel   Przel -> Przel
std::vector<Pole> WyliczanePo(Pole p);
std::vector<PoleHon> WyliczanePoHon(PoleHon p);

} // namespace contracts
