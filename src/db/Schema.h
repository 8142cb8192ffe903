#pragma once
// The schema is data: each subsystem declares its tables (columns with their kinds, in
// the order the program relies on) and their starting rows in its own folder, and the
// program's full list is the concatenation of them. ensureSchema() creates a new database
// from the list or adds the missing tables (with their starting rows and keys) to an existing
// one; ensureKeys() adds to an existing table the key it lacks. Neither changes nor drops
// anything that exists.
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
    // The table's key: a unique index named after the table ("SZ_PL_KLUCZ") over these terms,
    // each a column's name as the index compares it (plain SQL: "Nazwa COLLATE NOCASE"). The
    // checked writes take it as the table's key before any other (detail::tableKey).
    QStringList key;
};

// "<table>_KLUCZ", the name of the index that holds a table's key.
QString keyIndexName(const QString& table);

// Whether `sql` is exactly one statement (blanks, comments and empty statements ";" after
// it aside), as the text of a table or an index in a file's schema is unless another
// program wrote it there. SQLite itself decides, reading the text on an empty database of
// its own: where its statement ends (`sqlite3_complete`), whether its words make one, and
// whether what follows is nothing (a "/" or a vertical tab there is a fault, as it is when
// the text is run). A statement SQLite reads whole but cannot make without the file's
// tables (an index of a table) counts as one.
bool isOneStatement(const QString& sql);
// "CREATE TABLE name (col DECL, ...)" for a definition.
QString createTableSql(const TableDef& t);
// Creates every missing table of `tables` with its starting rows, in one transaction.
// Returns the names of the tables created.
QStringList ensureSchema(Database& db, const std::vector<TableDef>& tables);

// A key that could not be made: the key values more than one row of the table holds (the
// first few, in their order; `more` counts the rest).
struct KeyNotMade {
    QString table;
    QStringList key; // TableDef::key
    std::vector<std::vector<Value>> duplicates;
    int more = 0;
};
struct KeysMade {
    QStringList added; // the tables given their key
    std::vector<KeyNotMade> notMade;
};
// Gives every existing table of `tables` that declares a key and has no index of its key's
// name that key, each in a transaction of its own: a table holding one key in two rows keeps
// no index and is left as it is (named in notMade), the others go on. A table is never
// rebuilt; a failure other than a duplicate key throws DataError, the keys made before it
// kept.
KeysMade ensureKeys(Database& db, const std::vector<TableDef>& tables);

} // namespace db
