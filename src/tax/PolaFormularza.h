#pragma once
// The boxes of the tax-form windows. Every amount and count box of the four forms reads
// its typed text by one rule (CzytajKwote): the numeric test with the decimal comma, which
// also takes a decimal point, so that the "0.00" the leave rule writes reads as zero; the
// value keeps four decimals. Amounts are shown with two decimals and the decimal comma
// ("1234,50"), never grouped.
#include "common/Currency.h"

#include <QString>
#include <optional>

namespace tax {

// The typed amount, four decimals (half to even beyond them); nullopt when the text is not
// a number by the rule above.
//   "12" -> 12   "1,5" -> 1,5   "0.00" -> 0   "2.25" -> 2,25   "0,12345" -> 0,1234
//   "abc" -> nullopt   "" -> nullopt   "1.2,3" -> nullopt
std::optional<Currency> CzytajKwote(const QString& tekst);
// The amount a box stores: the reading above, 0 for a text that is not a number.
Currency KwotaPola(const QString& tekst);
// An amount shown in a box: two decimals, decimal comma.   12 -> "12,00"   0 -> "0,00"
QString PokazKwote(Currency kwota);

// The leave rules of the boxes: a text that is not a number becomes "0.00" (amounts) or
// "0" (counts); a number stays as typed.
QString KwotaPoWyjsciu(const QString& tekst);
QString LiczbaPoWyjsciu(const QString& tekst);
// A count box's value: the reading above rounded to a whole number (half to even); 0 for a
// text that is not a number or out of the 32-bit range.
int LiczbaPola(const QString& tekst);

} // namespace tax
