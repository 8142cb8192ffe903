#pragma once
// The set-up tool's conversion of a file's numbers: every table the program reads (the
// month's and the overtime lists' tables too) whose key columns (the columns the program
// keys, joins or orders by as numbers, db/NumberKeys.h) hold a text or a blob or declare no
// number kind, or whose dates are written otherwise than the program writes them, rebuilt
// once by the structure's own conversion (db::Database::alterColumns): each number column
// of no number type given the program's kind, each number and date read as the program reads
// it and stored as the program stores it, rows, row ids, indexes, keys, triggers, views and
// the columns the program does not define kept. What each table holds is read once (its key
// and date columns, in SQL), and only a table found so is read whole. All tables in one
// transaction, or none.
#include "db/Schema.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace db {
class Database;
}

namespace core {

struct LiczbyKluczy {
    // What keeps the file from being converted, a line each, by table, column and row: a key
    // that is no whole number by the program's reading ('abc', '7.5'), keys that would become
    // equal (7 beside '07'), a date with a time of day other than midnight. Nothing converted.
    QStringList wykaz;
    // What was converted, in one Polish sentence: how many stored values changed and, by table,
    // why it was converted; empty where nothing was.
    QString zdanie;
    // A table the conversion cannot convert (the next run would fail the same way), named with
    // the cause and what to do; nothing converted.
    QString nieprzeliczona;
};

// Converts the file's tables as above, after the tool's structure check. `czytajWartosci`
// false leaves out the read of every table's values, which the benchmark measures apart
// (odczytWartosci); the tool always reads them. Throws DataError, nothing converted.
LiczbyKluczy przeliczLiczbyKluczy(db::Database& db, const std::vector<db::TableDef>& schema,
                                  bool czytajWartosci = true);
// The statements of that read, one a table, as the conversion runs them.
QStringList odczytWartosci(db::Database& db, const std::vector<db::TableDef>& schema);

} // namespace core
