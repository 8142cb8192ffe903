#pragma once
// The schema is data: each subsystem declares its tables (columns with their kinds, in
// the order the program relies on) and their starting rows in its own folder, and the
// program's full list is the concatenation of them. ensureSchema() creates a new database
// from the list or adds the missing tables (with their starting rows) to an existing one;
// it never changes or drops anything that exists.
#include "db/Kind.h"
#include "db/Value.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace db {

class Database;

struct ColumnDef {
    QString name;
    Kind kind = Kind::Text;
    int size = 0; // TEXT(n) / CHAR(n)
    bool notNull = false;
    bool primaryKey = false;
};

struct TableDef {
    QString name;
    std::vector<ColumnDef> columns;
    std::vector<std::vector<Value>> rows; // starting rows, values in column order
    QStringList indexes;                  // extra CREATE INDEX statements (plain SQL)
};

// Whether `sql` is exactly one statement (blanks, comments and empty statements ";" after
// it aside), as the text of a table or an index in a file's schema is unless another
// program wrote it there.
bool isOneStatement(const QString& sql);
// "CREATE TABLE name (col DECL, ...)" for a definition.
QString createTableSql(const TableDef& t);
// Creates every missing table of `tables` with its starting rows, in one transaction.
// Returns the names of the tables created.
QStringList ensureSchema(Database& db, const std::vector<TableDef>& tables);

} // namespace db
