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
#include <optional>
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
    // Indexes that only make a read cheaper: made with the table, and added to a table of an
    // older file that lacks them where the file's table has their columns. A file without them
    // reads the same rows, only slower.
    struct ReadIndex {
        QString name;
        QStringList columns;
    };
    std::vector<ReadIndex> readIndexes;
    // The table's key: a unique index named after the table ("SZ_PL_KLUCZ") over these terms,
    // each a column's name as the index compares it (plain SQL: "Nazwa COLLATE NOCASE"). The
    // checked writes take it as the table's key before any other (detail::tableKey).
    QStringList key;
};

// "<table>_KLUCZ", the name of the index that holds a table's key.
QString keyIndexName(const QString& table);

// A table's key as the program defines it (TableDef::key): its columns in their order, the
// collation each is compared by (upper case: "BINARY" where the term names none) and that
// it is unique. An index is the key only where it is exactly this (PRAGMA index_list and
// index_xinfo: the same columns in the same order, the same collations, unique, not partial:
// over every row; a column's direction aside, as SQLite reads an index either way), whatever
// its name; an index of the key's name that is not is no key. The program's indexes are all
// of this kind: none is partial, none over an expression.
struct KeyDefinition {
    QString table;
    QStringList columns;
    QStringList collations;
    bool unique = true;
};
KeyDefinition keyDefinition(const TableDef& t);
// The program's definitions of its tables, known to every connection of the process, as the
// month tables' are (monthColumnsOf), once they are registered: the program registers where
// they come from with one object (`static const db::ProgramTables registered(&fullSchema);`)
// as it opens its file (core::openProgramFile), and the data layer reads them once, at the
// first question about a table's definition (declaredKey, definedColumn, tableKey), whatever
// way the connection was opened. A process that registers none knows none.
class ProgramTables {
public:
    explicit ProgramTables(std::vector<TableDef> (*definitions)());
};
// Makes the keys of `tables` (those that declare one) known as their tables' keys, beside the
// program's, for the checked writes of every connection of the process (detail::tableKey).
// ensureSchema and ensureKeys declare those they are given.
void declareKeys(const std::vector<TableDef>& tables);
// Makes the definitions of `tables` known beside the program's, for every connection of the
// process: their keys (declareKeys) and their columns, each read as the kind defined for it
// whatever type the file declares (definedColumn). For tables the program does not define
// (a tool's, a test's own); the program's need no call.
void declareTables(const std::vector<TableDef>& tables);
// The program's key of a table, when it declares one.
std::optional<KeyDefinition> declaredKey(const QString& table);
// The program's definition of a table's column (names matched as SQLite matches them,
// detail::sameName): a declared table's, or a payroll month table's (monthColumns, by the table's name "PLS200203").
// None for a column or a table the program does not define.
std::optional<ColumnDef> definedColumn(const QString& table, const QString& column);
// Whether the program defines a table of that name (a declared table, a month table).
bool definedTable(const QString& table);
// The name of an index of the key's table that is the key by its definition (KeyDefinition:
// columns, collations, uniqueness, every row); empty if none.
QString keyIndexOf(Database& db, const KeyDefinition& key);

// "CREATE TABLE name (col DECL, ...)" for a definition.
QString createTableSql(const TableDef& t);
// An index that only makes a read cheaper that an existing table could not be given: the
// columns of its definition the file's table lacks.
struct ReadIndexLeft {
    QString table;
    QString index;
    QStringList missing;
};
// A key's (or an index's) name the file gives to what is not that key: an index of other
// columns, collations or uniqueness, partial, or of another table; or a table or a view (SQLite
// gives tables, views and indexes one set of names). The table is left without the key.
struct KeyNameTaken {
    QString table;      // the table whose key (or index) it is named after
    QString index;      // the holder's name as the file spells it
    QString indexTable; // the table it indexes (a table's or a view's own name)
    QString kind;       // what SQLite holds under the name (HeldName::kind): "index", "table", "view"
    QString kindWords;  // the holder's kind in the clerk's words (HeldName::kindWords)
    // The holding index as SQLite reads it: its key terms' columns in their order (empty for an
    // expression), their collations, whether it is unique and whether it covers only some rows.
    QStringList columns;
    QStringList collations;
    bool unique = false;
    bool partial = false;
    KeyDefinition wanted; // the key or index that was to be added
    // Each key term as the file's CREATE INDEX writes it, for an expression's text ("abs(ROD_ID)");
    // empty where that statement's terms could not be told apart.
    QStringList terms;
};
struct SchemaMade {
    QStringList tables;      // the tables created, with their indexes and keys
    QStringList readIndexes; // read indexes added to tables that existed
    std::vector<ReadIndexLeft> readIndexesLeft;
    std::vector<KeyNameTaken> readIndexesTaken; // a read index's name held by an index that is not it
    // A missing table whose name the file gives to what is no table (a view, an index, ...):
    // the table's name and what holds it, as the file spells it (HeldName::name, kind).
    struct NameHeld {
        QString table;
        QString heldBy;
        QString kindWords;
        QString owner; // HeldName::owner: the virtual table whose own table holds the name
    };
    std::vector<NameHeld> tablesHeld;
};
// NameHeld for what an index or a key is wanted on.
using TableNameHeld = SchemaMade::NameHeld;
// Creates every missing table of `tables` with its starting rows, its indexes and its key, and
// gives the existing ones the read indexes they lack whose columns they hold (one an index of
// the table is by its definition, whatever its name, is there; one whose name another index
// holds is named in readIndexesTaken and left), in one transaction. A read index is never what
// stops it: one whose columns the file's table lacks is named in readIndexesLeft; nor is a
// table whose name the file gives to what is no ordinary table (a view, an index, a virtual
// table or a virtual table's own table): named in tablesHeld and left, nothing of it read.
SchemaMade makeSchema(Database& db, const std::vector<TableDef>& tables);
// makeSchema's tables created.
QStringList ensureSchema(Database& db, const std::vector<TableDef>& tables);

// A key (or a unique index) that could not be made: the key values more than one row of the
// table holds (the first few, in their order; `more` counts the rest).
struct KeyNotMade {
    QString table;
    QStringList key; // TableDef::key, or the unique index's columns
    std::vector<std::vector<Value>> duplicates;
    int more = 0;
    QString index; // the unique index's name; empty for a table's key
};
struct KeysMade {
    QStringList added; // the tables given their key
    std::vector<KeyNotMade> notMade;
    std::vector<KeyNameTaken> nameTaken;
    std::vector<ReadIndexLeft> left; // tables without a column of their key (`index`: the key's name)
};
// Gives every ordinary table of `tables` that declares a key and has no index that is that
// key by its definition (keyIndexOf) that key, each in a transaction of its own: a table
// holding one key in two rows keeps no index and is left as it is (named in notMade), one
// whose key's name another index holds is left as it is too (named in nameTaken, the index
// kept), so is one without a column of its key (named in left), the others go on. A table is
// never rebuilt; a failure other than a duplicate key throws DataError, the keys made before
// it kept.
KeysMade ensureKeys(Database& db, const std::vector<TableDef>& tables);

// An index a new file has besides the tables' keys: its name and its definition (columns in
// their order, collations, unique), which an index of the file has to match to count as it.
struct IndexWanted {
    QString name;
    KeyDefinition definition;
};
// The indexes of `t.indexes`, as SQLite reads their statements on a private database of their
// own (each column's collation and the uniqueness written out).
std::vector<IndexWanted> indexesOf(const TableDef& t);
struct IndexesMade {
    QStringList added; // the indexes' names
    std::vector<KeyNotMade> notMade;
    std::vector<KeyNameTaken> nameTaken; // `table`: the index's own
    std::vector<ReadIndexLeft> left;
    // the tables wanted whose name the file gives to no ordinary table (a virtual table, ...)
    std::vector<TableNameHeld> tablesHeld;
};
// Gives the file each index of `wanted` that no index of its table is by its definition
// (keyIndexOf), whatever its name, each in a transaction of its own, as ensureKeys gives the
// keys: a unique one whose table holds a value twice, one whose name another index (or a
// table or a view) holds and one whose columns the table lacks are named and left, the table
// as it is. An index of a table the file does not have is passed over; one of a table whose
// name the file gives to what is no ordinary table is passed over and the table named in
// tablesHeld. Throws DataError on any other failure, the indexes made before it kept.
IndexesMade ensureIndexes(Database& db, const std::vector<IndexWanted>& wanted);

} // namespace db
