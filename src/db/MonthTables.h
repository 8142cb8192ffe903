#pragma once
// Names of the per-month tables ("PLA200203"): prefix + four-digit year + two-digit month.
// The only place such a name is made; it takes validated integers only.
#include "db/Schema.h"

#include <QString>
#include <vector>

namespace db {

class Database;

enum class MonthTable { PLA, PLB, PLS, PLD, NADG, NADGN };

// Throws DataError for a year outside 1900-9999 or a month outside 1-12.
QString monthTableName(MonthTable prefix, int year, int month);

// The payroll tables PLA, PLB, PLS and PLD of a month are read by employee and list: each
// has an index on (PRC_ID, LISTA), named after the table ("PLA200203_KLUCZ"). The statement
// that creates it, for the month's creation.
QString monthKeyIndexSql(MonthTable prefix, int year, int month);
// That index of every payroll month table of the database, for ensureIndexes (the set-up,
// for months created before it existed).
std::vector<IndexWanted> monthKeyIndexes(Database& db);
// Adds the index to every payroll month table of the database that lacks it and holds its
// columns (ensureIndexes). Returns the number of indexes created.
int ensureMonthKeyIndexes(Database& db);

} // namespace db
