#pragma once
// Field formatters of the social-insurance document file (KEDU): each turns a value into the
// fixed-width text of one field, always of its full width, so a field without a value is
// written as blanks. The Multicash transfer lines use two of them (the amount in grosze and
// the payment date). The formatters check nothing: a value that does not fit its field is
// cut (texts at the right, amounts by their leading digits). Both files take an amount only
// through KwotaWPolu, the one check that an amount fits its field whole, and say so with
// the one message NieMiesciSie.
#include "common/Currency.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <cstdint>
#include <optional>

namespace zus {

// Day, month, year: 5 March 2001 -> "05032001"; an invalid (null) date -> 8 blanks.
QString DataKEDU(const QDate& d);
// Year, month, day: 5 March 2001 -> "20010305"; an invalid (null) date -> 8 blanks.
QString DataRRRRMMDD(const QDate& d);
// Both dates as DataKEDU gives them; 16 blanks when either is null.
QString OkresKEDU(const QDate& od, const QDate& doDnia);
// The first ten decimal digits of the text, in order: "123-456-78-90" -> "1234567890".
QString TylkoCyfry(const QString& s);
// The first `w` characters, padded on the right with blanks to `w`; never trimmed or
// upper-cased.
QString PoleKEDU(const QString& s, int w);
// "X" when the first character, upper-cased, is "T"; one blank otherwise (also for "").
QString ZnakX(const QString& s);
// The two-digit education code of an education index counted from 0 ("11", "12", "20",
// "31", -, "50", -, "32", "40"); two blanks for an index without a code.
QString KodWyksztalcenia(int n);
// Whole grosze of the amount, rounded down (the largest whole number not above amount x 100,
// so fractions of a grosz are dropped), as plain digits with a leading "-" when negative;
// longer than `w`: its last `w` characters; shorter: "0"s in front up to `w` (in front of
// the sign too). 12,3456 / 8 -> "00001234"; -1,5 / 6 -> "00-150".
QString KwotaKEDU(Currency a, int w);
// KwotaKEDU(a, w) when the amount fits the field whole: its whole grosze take at most `w`
// characters, the minus sign included, and it is 0 or more unless `ujemna`; nullopt
// otherwise (nothing is cut). 12,34 / 4 -> "1234"; 123,45 / 4 -> nullopt; -1 / 4 -> nullopt,
// with `ujemna` "-100".
std::optional<QString> KwotaWPolu(Currency a, int w, bool ujemna = false);
// The same text appended to `bajty` (plain ASCII digits, the same in ISO-8859-2); false and
// nothing appended when the amount does not fit.
bool DopiszKwoteWPolu(QByteArray& bajty, Currency a, int w, bool ujemna = false);
// The decimal digits of `v` (with a leading "-" when negative), "0"s in front up to `w`
// characters, appended to `bajty`: 7 / 3 -> "007".
void DopiszZZerami(QByteArray& bajty, std::int64_t v, int w);
// The message of a value that does not fit its field: "Wartość " + the value + " nie mieści
// się w polu: " + where the field is + ".".
QString NieMiesciSie(const QString& wartosc, const QString& miejsce);

} // namespace zus
