#pragma once
// The rules of the program-constants window's boxes, as plain functions of texts: what a
// box becomes when the user leaves it, how OK reads it into a setting, and how the overtime
// grid maps onto the overtime settings. The window only reads its boxes, calls these and
// writes the result back; none of the leave rules shows a message or refuses the entry,
// except the formula check, which reports through the dialog layer.
//
// Two readings of a typed text (common/NumberReading.h): the leading-number reading
// (conv::valMoney: "5abc" reads 5, "1,5" reads 1, "abc" reads 0) and the numeric test
// (conv::isNumeric: the whole text is one number with a decimal comma).
#include "common/Currency.h"
#include "config/Stale.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>

namespace ui {
class Dialogs;
}

namespace config {

class Wzory;

// --- Leaving a box -------------------------------------------------------------------

// Amount or rate box: a numeric text rounded half to even to two decimals, in the "0.00"
// form; anything else "0,00". A number beyond the amount range stays as typed (OK refuses it).
//   "19" -> "19,00"   "0,125" -> "0,12"   "0,375" -> "0,38"   "abc" -> "0,00"   "-100" -> "-100,00"
QString PoprawKwote(const QString& tekst);

// Count box: a numeric text becomes its leading number in the general form, anything else
// `zastepstwo` ("0", or "3" for the months of the daily leave average).
//   "6" -> "6"   "2,5" -> "2"   "12 x" -> zastepstwo   "" -> zastepstwo   "-3" -> "-3"
QString PoprawLiczbe(const QString& tekst, const QString& zastepstwo);

// Denomination box: the leading number rounded half to even, followed by `jednostka`
// (" zł" or " gr"); 0, and a number outside the 16-bit range, give the empty text.
//   "200" -> "200 zł"   "200 zł" -> "200 zł"   "2,5" -> "2 zł"   "-5" -> "-5 zł"   "0", "abc" -> ""
QString PoprawNominal(const QString& tekst, const QString& jednostka);

// Decimal-digits box: a numeric text whose leading number is 0 to 2 stays as typed, when OK
// also reads it as 0 to 2 (CalkowitaZPola); anything else "2", so that what the box keeps
// OK saves.   "1" -> "1"   "1,5" -> "1,5" (saved 2)   "2,9" (OK would read 3), "3", "-1",
// "abc", "" -> "2"
QString PoprawMiejscaPoPrzecinku(const QString& tekst);

// Benefit component box (CzySkladnik): a numeric text whose leading number is 0 to 30
// stays as typed; anything else "0".   " 12 " -> " 12 "   "31", "-1", "abc", "" -> "0"
QString CzySkladnik(const QString& tekst);

// One of the fourteen component-number slots (base pay, bonus, 13th salary, leave pay, the
// three piece-rate and seven overtime groups). v = leading number: a whole number from 0 to
// 30 is kept, written back ("07" -> "7", "5abc" -> "5"), unless another slot reads the same
// non-zero number; a fraction ("2.5"), a number out of range or a taken number gives back
// `zapisany`, the setting's stored value. Any number of slots may hold 0. `inne` are the
// texts the other thirteen slots show now.
QString PoprawNumerSkladnika(const QString& tekst, const QStringList& inne, std::int16_t zapisany);

// Element k of a component list (sick pay, the averages, the recomputed components), each
// list on its own: the leading number 0..30 written back, else 0; then its whole part; 0
// when another element of the list reads the same number.
//   {"5", .., "5"} leaving element 0 -> "0"   "07" -> "7"   "7.6" -> "7"   "31", "abc" -> "0"
QString PoprawElementListy(const QStringList& lista, int k);

// One of the four further leave-pay components: a whole number 0..30 written back, else
// `zapisany` (the stored element). No test for repeats.   "" -> "0"   "31", "2.5" -> zapisany
QString PoprawSkladnikUrlopu(const QString& tekst, std::int16_t zapisany);

// Formula box: evaluates the text with option 1 (the evaluator names each unknown variable),
// reports bits 2 and 16 with ErrorWzor, and gives the text upper-cased. Never refuses it.
QString SprawdzWzor(const QString& tekst, Wzory& wzory, ui::Dialogs& dialogs);
// "BŁĄD SKŁADNI" for bit 2, then "BŁĄD ZMIENNEJ" for bit 16; the other bits say nothing.
void ErrorWzor(std::int16_t wynik, ui::Dialogs& dialogs);

// --- OK: a box's text as its setting ------------------------------------------------

// Whole number by the locale's conversion (decimal comma), rounded half to even; nullopt
// when the text is no number or the result lies outside min..max (and the 16-bit range).
//   "2,5" -> 2   "3,5" -> 4   "40000" -> nullopt   "" -> nullopt
std::optional<std::int16_t> CalkowitaZPola(const QString& tekst, int min, int max);
// Whole number from the leading-number reading, rounded half to even; nullopt outside
// min..max.   "12abc" -> 12   "abc" -> 0
std::optional<std::int16_t> CalkowitaOdPoczatku(const QString& tekst, int min, int max);
// Amount by the locale's conversion, the exact value rounded once, half to even, to two
// decimals (as the box's leave rule shows it); nullopt when not a number or out of range.
//   "0,12501" -> 0,13   "0,125" -> 0,12   "1e3" -> 1000,00
std::optional<Currency> KwotaZPola(const QString& tekst);

// --- The overtime grid ---------------------------------------------------------------

// The nine formula boxes: rows working days, Saturdays, Sundays; columns 0-2.
struct SiatkaNadgodzin {
    std::array<QString, 3> rob;
    std::array<QString, 3> sob;
    std::array<QString, 3> nie;
};
// Per day: row r, column k from settings 254, 255, 256 element k. Per group: the seven group
// formulas of 257, three in the first row, three in the second and one (column 0) in the
// third; columns 1 and 2 of the third row are taken from `siatka` as they are.
SiatkaNadgodzin FormulyDoSiatki(const Stale& s, bool naDzien, SiatkaNadgodzin siatka = {});
// The reverse, at OK: per day into 254-256 (257 untouched), per group into 257 (254-256 untouched).
void FormulyZSiatki(Stale& s, bool naDzien, const SiatkaNadgodzin& siatka);

} // namespace config
