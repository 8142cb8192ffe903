#pragma once
// The lenient readings of typed numbers the payroll uses, each with its own function, behaving
// as on a Polish system whatever the machine's locale:
//  - the leading-number reading (`val`, `valMoney`): reads a number from the start of any text;
//    text that does not start with a number reads 0. Its decimal sign is always ".".
//  - the numeric test (`isNumeric`, `parseNumeric`): the whole text must be one number in the
//    regional form (decimal comma).
//  - whole-number conversion (`cInt16`, `cInt32`): half to even, an error (nullopt) out of range.
#include "common/Currency.h"

#include <QStringView>
#include <cstdint>
#include <optional>

namespace conv {

// Leading-number reading as exact decimal, rounded half to even at the 4th decimal.
// Blanks (space, tab, LF) are skipped anywhere; a CR is not (as the platform's reading, it
// ends the number: "1\r2" -> 1); an optional sign, digits, optional "." and digits, then an
// optional exponent "E" (or "e") with an optional sign and digits; the reading stops at the
// first other character, and an "E" without digits is not read. "," is not a decimal sign
// here. No "&H" forms. Out of the Currency range gives the largest value of that sign.
//   "12.5"      -> 12,5       "  1 2 3abc" -> 123       "-3.33333"  -> -3,3333
//   "1,5"       -> 1          "abc"        -> 0         ""          -> 0
//   ".5"        -> 0,5        "- 7"        -> -7        "0.00005"   -> 0 (half to even)
//   "0.00015"   -> 0,0002     "+2"         -> 2         "1.2.3"     -> 1,2
//   "1e3"       -> 1000       "2.5E-1"     -> 0,25      "7e"        -> 7
Currency valMoney(QStringView text);
// The same reading as a double (the decimal form converted once, correctly rounded).
//   "12.5" -> 12.5   "1,5" -> 1.0   "abc" -> 0.0   "  -0.1x" -> -0.1   "1e3" -> 1000.0
double val(QStringView text);

// Numeric test with the Polish regional settings: the whole text is one number, blanks
// around allowed (space, tab, CR, LF), an optional sign right before or right after the
// number, a decimal comma, digits on at least one side of it, then an optional exponent
// "E" (or "e") with an optional sign and at least one digit. No grouping.
//   "1,5" -> true   "1.5" -> false   "" -> false   "abc" -> false   " -12 " -> true
//   ",5"  -> true   "5,"  -> true    "," -> false  "1,2,3" -> false "12-" -> true
//   "1e3" -> true   "1,5E-2" -> true "1e" -> false "e3" -> false
bool isNumeric(QStringView text);
// The numeric test together with its value: the exact decimal value rounded once, half to
// even, to `decimals` places (0..4); nullopt when the test fails or the value is out of the
// Currency range.
//   "1,5" -> 1,5   "3,33333333333333" -> 3,3333   "0,125" -> 0,1250   "1.5" -> nullopt
//   "1e3" -> 1000  to two decimals: "0,12501" -> 0,13   "0,125" -> 0,12
std::optional<Currency> parseNumeric(QStringView text, int decimals = 4);

// Whole-number conversion as the platform's CInt (16-bit) and CLng (32-bit): half to even,
// nullopt when the result is out of range (an overflow error on the platform).
//   2,5 -> 2   3,5 -> 4   -2,5 -> -2   -3,5 -> -4   32767,4 -> 32767   32767,5 -> nullopt
std::optional<std::int16_t> cInt16(Currency value);
std::optional<std::int32_t> cInt32(Currency value);
// For doubles: the same rounding on the double's exact value; NaN and infinities give nullopt.
//   2.5 -> 2   3.5 -> 4   -32768.5 -> -32768   40000.0 -> nullopt (16-bit)
std::optional<std::int16_t> cInt16(double value);
std::optional<std::int32_t> cInt32(double value);

} // namespace conv
