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
#include <QString>
#include <optional>

namespace db {

class Database;
struct TableDef;

// What holds the name `name` in the file's schema (main), as SQLite matches names: an ordinary
// table ("table"), a view ("view"), an index ("index"), a virtual table ("virtual") or a
// virtual table's own table ("shadow", `owner` the virtual table as the file spells it where
// the file holds it: the name before the last "_", as SQLite tells a shadow table), with the
// name as the file spells it; nothing when nothing does.
struct HeldName {
    QString name;
    QString kind;
    // A virtual table's own table: the virtual table it belongs to, as the file spells it
    // (whose renaming or removal takes its own tables with it); empty for the other kinds.
    QString owner;
    // The kind in the clerk's words: "tabela", "widok", "indeks", "tabela wirtualna",
    // "tabela pomocnicza tabeli wirtualnej X".
    QString kindWords() const;
};
// The virtual table whose own table `name` would be, by SQLite's rule (the name before its
// last "_"); empty where the name has no "_". A table so named beside a virtual table of that
// name is taken for the virtual table's own table whether or not its module is known to the
// connection (the program's connection knows none): SQLite itself tells one only for a
// module it knows.
QString shadowOwnerOf(const QString& name);
std::optional<HeldName> heldInFile(Database& db, const QString& name);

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
