#pragma once
// A payroll month as every layer above knows it: the columns of its four tables PLA, PLB,
// PLS and PLD in the program's order (the one definition: the month's creation writes it, the
// month recordsets are opened with it, so a position of theirs is the definition's whatever
// order another program rebuilt a table in), and its lock as the file holds it (PLACE's akc
// "T", in either case), which every write to the month reads inside its own transaction.
#include "db/MonthTables.h"
#include "db/Schema.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace db {

class Database;

// The groups of a month's overtime (NADGN's SP_C1..7 and SP_K1..7, NADG's C1..7 and K1..7).
inline constexpr int OvertimeGroups = 7;

// The columns of a month table, in the order every reader relies on (PLS: SP_n at n+1,
// SM_n at n+31; PLD: SOD_n at 2n, SDO_n at 2n+1). PRC_ID is the only NOT NULL column;
// PLD's LISTA is CHAR(1), the other tables' TEXT(1). The overtime tables: NADGN's PRC_ID,
// SP_C1..7 (hours, DOUBLE), SP_K1..7 (amounts), SGP, TEMP and UWAGI (MEMO); NADG's PRC_ID,
// DATA, DZIEN (CHAR(15)), C1..7, K1..7, SGP, TEMP and UWAGI.
const std::vector<ColumnDef>& monthColumns(MonthTable table);
// Their names, in the same order.
const QStringList& monthColumnNames(MonthTable table);
// The columns of the month table of a name, letter case ignored: "PLS200203" (PLA, PLB, PLS
// or PLD and six digits), "NADGN200203" or "NADG200203"; null for any other name.
const std::vector<ColumnDef>* monthColumnsOf(const QString& table);

// The month's register row as the file holds it now, by one keyed read of PLACE: whether it
// is locked (akc "T" in either case); nothing when the file holds no row of the month (removed
// at another desk since it was read).
std::optional<bool> monthInFile(Database& db, int year, int month);
// Whether the file holds the month as locked (no register row: not locked).
bool monthLocked(Database& db, int year, int month);
// "Miesiąc 04.2002 jest ZABLOKOWANY. Zmiany nie zostały zapisane."
QString monthLockedMessage(int year, int month);
// For a write to the month, inside its transaction: throws DataError of the cause
// MonthLocked, with monthLockedMessage, when the file holds the month as locked.
void refuseLockedMonth(Database& db, int year, int month);
// The same for the month of a month table's name ("PLA200204"); another name is of no
// month (not locked).
bool monthLocked(Database& db, const QString& monthTable);
void refuseLockedMonth(Database& db, const QString& monthTable);

} // namespace db
