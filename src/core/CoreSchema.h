#pragma once
// Tables of the application core: `KALENDARZ`, the days-off calendars, one row per
// calendar and month. Key columns `Rok`, `Mies`, `PrcId` (0 the general calendar,
// otherwise the employee whose own calendar it is); then the day codes of days 1-31 Dz1-Dz31
// (0 working day, 1 day off, -1 no such day), the day descriptions Opis1-Opis31 and the
// one-letter day symbols Sym1-Sym31, every column reached by its name. The calendar windows
// keep one row per calendar and month themselves; the table declares no key, since rows
// are written by row identity.
#include "db/Schema.h"

#include <vector>

namespace core {

// The columns of day d (1-31): its code, its description, its symbol.
QString KalendarzKodDnia(int d);
QString KalendarzOpisDnia(int d);
QString KalendarzSymbolDnia(int d);

std::vector<db::TableDef> schemaTables();

} // namespace core
