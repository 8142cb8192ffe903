#pragma once
// Polish text rules of the payroll, the same on every machine: upper and lower case of Polish
// letters, comparisons, and the Polish alphabetical order used for every sorted list
// (a ą b c ć d e ę f g h i j k l ł m n ń o ó p q r s ś t u v w x y z ź ż), case-insensitive.
// The machine's locale and QCollator are not used, so the order is the same everywhere.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace conv {

// Upper/lower case including Polish letters:  "zażółć" -> "ZAŻÓŁĆ",  "ŁÓDŹ" -> "łódź"
QString plUpper(QStringView text);
QString plLower(QStringView text);

// Case-insensitive equality:  ("Łódź", "ŁÓDŹ") -> true,  ("Lodz", "Łódź") -> false
bool plEqualsNoCase(QStringView a, QStringView b);
// Case-sensitive exact comparison (code-unit equality): ("Abc", "abc") -> false
bool plEqualsExact(QStringView a, QStringView b);

// Polish alphabetical order, case-insensitive, ties broken on the original text so the order
// is total and stable. Negative, zero or positive.
//   ("a", "ą") < 0   ("Lucyna", "Łukasz") < 0   ("Łukasz", "Marek") < 0   ("ABC", "abc") != 0
//   ("Ź", "Ż") < 0   ("z", "ź") < 0   ("Ab", "ab") < 0 (upper case first on a tie)
int plCompare(QStringView a, QStringView b);
// Case-insensitive order only (0 when the texts differ only in case).
int plCompareNoCase(QStringView a, QStringView b);

// A key whose byte order is plCompare's order (for sorting by others, or storing in a column):
// plCompare(a, b) < 0  <=>  plSortKey(a) < plSortKey(b).
QByteArray plSortKey(QStringView text);

// Sorts in the Polish order (stable).
void plSort(QStringList& list);

// A count with its noun in the form Polish grammar gives it: `one` for exactly 1, `few` when
// the count ends in 2, 3 or 4 but not in 12, 13 or 14, `many` otherwise:
//   (1) "1 plik"   (2, 22, 104) "22 pliki"   (0, 5-21, 25, 112) "12 plików"
QString plCount(qint64 count, QStringView one, QStringView few, QStringView many);

} // namespace conv
