#pragma once
// The set-up tool's conversion of a file's numbers: every table the program's door would
// refuse (a column the program keys, joins or orders by as a number holding a text or a
// blob, db/NumberKeys.h), the month's and the overtime lists' tables too, rebuilt once by the
// structure's own conversion (db::Database::alterColumns): each number column of no number
// type given the program's kind, each number and date read as the program reads it and
// stored as the program stores it, rows, row ids, indexes, keys, triggers and the columns the
// program does not define kept. All tables in one transaction, or none.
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
    // What was converted, in one Polish sentence; empty where nothing was.
    QString zdanie;
};

// Converts the file's tables as above, after the tool's structure check. Throws DataError,
// nothing converted.
LiczbyKluczy przeliczLiczbyKluczy(db::Database& db, const std::vector<db::TableDef>& schema);

} // namespace core
