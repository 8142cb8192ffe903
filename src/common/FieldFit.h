#pragma once
// Whether a value fits a field of a file whole, and the message when it does not. The files
// a bank or an office imports (the KEDU file, the Multicash transfer file) take an amount
// only through KwotaWPolu and a value refused for its field is named by the one message
// NieMiesciSie, so a value is never written cut; a character the file's code page cannot
// hold is named by the one message ZnakPozaKodem.
#include "common/Currency.h"
#include "common/Encoding.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

namespace conv {

// Whole grosze of the amount, rounded down (the largest whole number not above amount x
// 100, so fractions of a grosz are dropped). 12,3456 -> 1234; -1,501 -> -151.
std::int64_t wholeGrosze(Currency a);

// The amount's whole grosze as a field of `w` characters ("0"s in front, in front of the
// sign too) when they fit whole: they take at most `w` characters, the minus sign
// included, and the amount is 0 or more unless `ujemna`; nullopt otherwise (nothing is
// cut). 12,34 / 4 -> "1234"; 123,45 / 4 -> nullopt; -1 / 4 -> nullopt, with `ujemna` "-100";
// -1,5 / 6 with `ujemna` -> "00-150".
std::optional<QString> KwotaWPolu(Currency a, int w, bool ujemna = false);
// The same field appended to `bajty` (plain ASCII digits, the same in every code page the
// files use); false and nothing appended when the amount does not fit.
bool DopiszKwoteWPolu(QByteArray& bajty, Currency a, int w, bool ujemna = false);
// The decimal digits of `v` (with a leading "-" when negative), "0"s in front up to `w`
// characters (a field is at most 64), appended to `bajty`: 7 / 3 -> "007"; -150 / 6 ->
// "00-150".
void DopiszZZerami(QByteArray& bajty, std::int64_t v, int w);
// The same two fields written at `pole`, which has room for 64 bytes, for a file built in
// a buffer of its own: each gives the field's length (ZapiszKwoteWPolu -1, and nothing
// written, when the amount does not fit).
int ZapiszKwoteWPolu(char* pole, Currency a, int w, bool ujemna = false);
int ZapiszZZerami(char* pole, std::int64_t v, int w);

// The message of a value that does not fit its field: "Wartość " + the value + " nie mieści
// się w polu: " + where the field is + ".".
QString NieMiesciSie(const QString& wartosc, const QString& miejsce);

// The character of `tekst` at `poz` (a surrogate pair taken whole) as a message names it: a
// character that cannot be seen (a format or control character, a space other than the plain
// blank, a line or paragraph separator, a combining mark, a lone surrogate, a private-use or
// unassigned code) by its code, "U+FEFF"; any other in quotes, "\"€\"".
QString NazwaZnaku(QStringView tekst, qsizetype poz);
// The message of a character the code page cannot hold: "Znaku " + NazwaZnaku + " nie można
// zapisać w kodzie ISO 8859-2 (" + where it stands + ")."
QString ZnakPozaKodem(QStringView tekst, qsizetype poz, CodePage strona, const QString& miejsce);

} // namespace conv
