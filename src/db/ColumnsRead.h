#pragma once
// Rows of one table read by the names of their columns: the reader names the program's own
// columns, so a value's position is the reader's whatever order another program rebuilt the
// table in, a column the program does not name is never read, and one it names that the file
// lacks is refused naming the column and the table, never read as empty.
#include "db/Value.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace db {

class Database;

// "SELECT c1, c2, ... FROM table" + `where` (" WHERE ...", with "?" placeholders), the
// columns in the order of `columns`.
QString selectColumns(const QString& table, const QStringList& columns, const QString& where = {});
// Its rows, each value at its column's place in `columns`. A column the file's table lacks:
// DataError of the cause MissingColumn, "brak pola X w tabeli T".
std::vector<std::vector<Value>> queryColumns(Database& db, const QString& table, const QStringList& columns,
                                             const QString& where = {}, const std::vector<Value>& params = {});

} // namespace db
