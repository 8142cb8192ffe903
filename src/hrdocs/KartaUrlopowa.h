#pragma once
// The leave card of one employee for one year ("Karta urlopowa") and the employee card
// ("Karta pracownicza") that prints the same month rows with the day counts of KARTAPRAC.
//
// The month rows live in the work table KARTAURL (NR 1..12, the month's name in NAZWA, the
// code of day d in column "dd"). The codes come from one days-off calendar of KALENDARZ,
// chosen by its number (0 the general one): from a month row, flag 0 gives "", flag -1
// "-", any other flag the weekday code of the date ("N" Sunday, "S" Saturday, "W" the other
// days); a month without a row takes the weekday pattern ("N", "S", "" for Monday to
// Friday, "-" after the month's last day). The card marks no absence.
#include "hrdocs/FlagiKalendarza.h"

#include <QString>
#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace config {
struct Stale;
}
namespace db {
class Database;
}

namespace hrdocs {

using KodyMiesiaca = std::array<QString, 31>; // element d-1 is the code of day d

// The codes of month `mies` of `rok` from its calendar row, or the weekday pattern.
KodyMiesiaca KodyKarty(int rok, int mies, const std::optional<FlagiMiesiaca>& flagi);

// Rewrites the twelve month rows of KARTAURL from calendar `kalendarz` for `rok`, reading
// the calendar's months of the year once; a missing month row is added with its month's
// name, and rows whose NR is not 1..12 are deleted. One transaction.
void OdbudujKarteUrlopowa(db::Database& db, int rok, int kalendarz);

// The marital-status text of `stan_cyw`: 1 "wolny(a)", 2 "żonaty/mężatka", 3
// "wdowiec/wdowa", 4 "rozwiedziony(a)", any other "inny".
QString StanCywilny(int kod);
// The card's education text of `wyksz` (1..9 the education list; any other "Inne").
QString Wyksztalcenie(int kod);

// The captions of the card's heading by label name, the employee read by his number:
// the employer lines, the town, the title `tytul` + `rok`, his personal and employment
// data and the leave counters ("0" for every used-leave line).
std::vector<std::pair<QString, QString>> NaglowekKarty(db::Database& db, const config::Stale& stale, int prcId,
                                                       const QString& tytul, int rok);

} // namespace hrdocs
