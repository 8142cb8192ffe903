#pragma once
// A connection's own (TEMP) table made like a table of the file, by SQLite's own reading of
// the file's definition: the columns PRAGMA table_xinfo gives (their names, declared types,
// NOT NULL, defaults and primary key) with each column's collation
// (sqlite3_table_column_metadata), and the table's keys as PRAGMA index_list and
// index_xinfo give them (the primary key, and each unique index that is not partial, over
// columns alone: their collations and orders). The definition is written anew from those
// parts, every name quoted, and the table made is read back: it is made only where its
// reading is the file's. The file's CREATE TABLE text is never run nor cut up, so whatever
// another program wrote around its name (a comment glued to it, a second statement) cannot
// reach the statement. Checks, references and other indexes are not copied.
#include "db/FileNames.h"

#include <QString>

namespace db {

class Database;
struct TableDef;

// Makes the TEMP table `name` of `db` like the table `table` of `from`'s file (schema main;
// `from` may be `db` itself). False, making nothing, where SQLite's reading of it cannot be
// made again on `db` as it is (a generated column, a collation `db` does not know, a
// default that SQLite takes as no constant where written anew). Throws DataError.
bool createTempLike(Database& db, Database& from, const QString& table, const QString& name);

// Makes the TEMP table `name` of `db` by the program's own definition `t`: its columns and
// the unique indexes of `t.indexes`, as SQLite reads them on a private database of their own.
// Throws DataError.
void createTempByDefinition(Database& db, const TableDef& t, const QString& name);

} // namespace db
