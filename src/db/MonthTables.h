#pragma once
// Names of the per-month tables ("PLA200203"): prefix + four-digit year + two-digit month.
// The only place such a name is made; it takes validated integers only.
#include "db/Schema.h"
#include "db/TempTable.h"

#include <QHash>
#include <QString>
#include <vector>

namespace db {

class Database;

enum class MonthTable { PLA, PLB, PLS, PLD, NADG, NADGN };

// Throws DataError for a year outside 1900-9999 or a month outside 1-12.
QString monthTableName(MonthTable prefix, int year, int month);

// The one check of a month's tables (a payroll month's PLA, PLB, PLS, PLD yyyymm, an overtime
// list's NADGN and NADG yyyymm) before any statement names one, for every path that reads,
// removes or makes a month or a list: the file must hold the
// name as an ordinary table. Throws DataError naming the table otherwise: nothing of that
// name as DataError::tableMissing ("brak tabeli PLA200204", the cause MissingTable), a view,
// an index, a virtual table or a virtual table's shadow table as DataError::notATable ("w
// pliku bazy danych nazwę tabeli PLA200204 nosi widok, a nie tabela"). Decided by what
// SQLite resolves the name (db::heldInFile, the file's names as Database::fileNames reads them), so no module of a virtual table runs and no
// month is ever read as empty because its table is not there. With `mayLack` nothing of the
// name is no refusal (the removal of a month, the making of one): the result then tells
// whether the file holds the ordinary table.
bool checkMonthTable(Database& db, const QString& table, bool mayLack = false);
// The same check of any other of the program's tables (a dictionary, the settings, the users,
// the register of months) wherever one is read: a list is never read as empty, nor a table
// command left closed, for want of its table or because a view or a virtual table bears its
// name.
bool checkProgramTable(Database& db, const QString& table, bool mayLack = false);
// What keeps a new month's table from being made under the name `table` (a payroll month's,
// an overtime list's), by checkMonthTable: "" where the file holds nothing of the name; else
// the sentence the register shows, naming what holds it, with the way on: a table left over
// "W bazie danych pozostała tabela PLA200204. Miesiąc nie został utworzony: zmień nazwę tej
// tabeli (albo usuń ją, gdy nie jest potrzebna) i utwórz miesiąc jeszcze raz.", a view, an
// index or a table of another kind in checkMonthTable's words ("W pliku bazy danych nazwę
// tabeli PLA200204 nosi widok, a nie tabela. Miesiąc nie został utworzony: zmień nazwę tego
// obiektu ...").
QString monthTableInTheWay(Database& db, const QString& table);
// checkMonthTable of the month's four tables in the order PLA, PLB, PLS, PLD, the file's
// names read once (MonthTablesInFile).
void checkMonthTables(Database& db, int year, int month);
// The same check for a walk over many months (the period reader): the month's names looked
// up in the connection's reading of the file's names (Database::fileNames, read again only
// where the schema changed), as it was when the walk began.
class MonthTablesInFile {
public:
    explicit MonthTablesInFile(Database& db);
    void check(int year, int month) const;

private:
    Database* db_;
    QString file_;
    FileNames names_;
};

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
