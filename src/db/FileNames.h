#pragma once
// What the file holds under each name, as SQLite resolves names: the one reading of the
// file's names that the connection's refusal (the authorizer), the month tables' check, the
// making and removal of a month and the set-up tool ask (Database::fileNames). Each name is
// taken as SQLite took it when it loaded the schema, never by matching the text of the file's
// list: the kinds of its tables and views from SQLite's own list of them (PRAGMA table_list,
// the statement itself), the root pages from main.sqlite_master read as SQLite reads them (an
// integer, or a text or a blob of the page's digits). A file whose list gives two objects one
// root page, or names an object otherwise than its definition does (SQLite resolves a name by
// the definition's text), is told as damaged before any page of a table is read. A file
// holding a table or a view under a name SQLite gives its own lists (pragma_table_list,
// json_each ...) is refused naming it.
//
// The other readings of SQLite's own lists (a table's columns, its indexes and their columns)
// go through the PRAGMA statements themselves (pragmaRows), never through their table-valued
// forms, which a file's table or view of the same name would answer.
#include "db/Value.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

struct sqlite3;

namespace db {

class Database;

// What holds the name `name` in the file's schema, as SQLite matches names: an ordinary
// table ("table"), a view ("view"), an index ("index"), a virtual table ("virtual") or a
// virtual table's own table ("shadow", `owner` the virtual table as the file spells it), with
// the name as the file spells it.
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

class FileNames {
public:
    // Reads the names of the schemas main and temp of the connection `c` (of the file `file`).
    // Throws DataError: a damaged file, told as SQLite tells one; a name of SQLite's own lists.
    static FileNames read(sqlite3* c, const QString& file);

    // What holds `name` in `schema` ("main" or "temp"); with no schema given, as a statement
    // finds the name: temp first, then main. Nothing where no table, view or index holds it.
    std::optional<HeldName> held(const QString& name, const QString& schema = {}) const;
    // Whether a trigger of either schema is named `name`.
    bool isTrigger(const QString& name) const;
    // The virtual tables of either schema made by the module `module`, as spelled.
    QStringList virtualTablesOf(const QString& module) const;
    // Whether main holds a virtual table of no module the connection knows (every one).
    bool hasVirtualTables() const { return !virtuals_.isEmpty(); }
    // main's tables (ordinary, virtual and a virtual table's own), as the file lists them,
    // SQLite's own left out.
    const QStringList& tables() const { return tables_; }
    // main's ordinary tables as SQLite loaded them (its own list of them left out): the name
    // as the file spells it, the root page as SQLite reads it, the definition and whether the
    // table is STRICT (SQLite's own list says so).
    struct Table {
        QString name;
        long long rootpage = 0;
        QString sql;
        bool strict = false;
    };
    const std::vector<Table>& ordinaryTables() const { return ordinary_; }
    // The definition (its CREATE statement) of what holds `name` in main: a table, a view, an
    // index or a trigger; empty where nothing does or it has none (an index SQLite made).
    QString definition(const QString& name) const;

    long long schemaVersion = -1; // main's, when read
    long long definitions = -1;   // the connection's count of definition statements, when read
    long long forgotten = -1;     // the connection's count of the names' forgettings, when read
    unsigned dataVersion = 0;     // the file's data version when last known to be current

private:
    struct Object {
        HeldName held;
        QString module; // a virtual table's, in lower case
    };
    QHash<QString, Object> main_, temp_; // by nameKey: tables, views, indexes
    QSet<QString> triggers_;             // by nameKey
    QHash<QString, QString> virtuals_;   // by nameKey (either schema): the module
    QStringList tables_;
    std::vector<Table> ordinary_;
    QHash<QString, QString> definitions_; // main's, by nameKey
};

// The module's suffixes of its own tables ("_content" ...), for the modules SQLite gives
// tables of their own (fts3, fts4, fts5, rtree); none for any other.
const QStringList& shadowSuffixes(const QString& module);

// Rows of "PRAGMA schema.pragma(argument)" on `db`, each column read by its name.
class PragmaRows {
public:
    PragmaRows(Database& db, const char* pragma, const QString& argument,
               const QString& schema = QStringLiteral("main"));
    std::size_t size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }
    const Value& at(std::size_t row, const char* column) const;

private:
    QStringList names_;
    std::vector<std::vector<Value>> rows_;
};

// What holds `name` in the file (main), by db's reading of the file's names.
std::optional<HeldName> heldInFile(Database& db, const QString& name);

} // namespace db
