#pragma once
// The day flags of days-off calendar months as the personnel printouts read them from
// KALENDARZ: element d-1 is day d; 0 a working day, -1 (also for a field without value) a
// day the month lacks, any other value a day off.
#include "db/Value.h"

#include <QString>
#include <array>
#include <map>
#include <vector>

namespace db {
class Database;
}

namespace hrdocs {

using FlagiMiesiaca = std::array<int, 31>;

// The rows of KALENDARZ that meet `warunek` (bound `parametry`), keyed by the value of
// column `klucz` ("PrcId" for the calendars of one month, "Mies" for the months of one
// calendar and year).
std::map<int, FlagiMiesiaca> FlagiKalendarza(db::Database& db, const QString& klucz, const QString& warunek,
                                             const std::vector<db::Value>& parametry);

} // namespace hrdocs
