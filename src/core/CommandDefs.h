#pragma once
// The data commands of the report connection: every printout and the three tables the
// program reaches only this way (settings `KON`, days-off calendars `KALENDARZ`, users
// `UZYTKOWNICY`). Each command has its place 1..27 in the command collection (the number
// the printing code uses), a name, a kind (a query, a whole table, or a shaped query with
// child rows), a lock mode (read-only or batch-optimistic, i.e. writable with batch
// updates), its base text, and for shaped commands the child command with its relation.
// The base text of a query names sample months and record numbers; the printing code
// replaces it before a printout. A command whose printout is not written yet has an empty
// text: opening it is refused until that printout gives its text here.
//
// Column names: a computed column of a command text carries the alias the layouts bind,
// "Expr" + (1000 + its zero-based position in the select list), e.g. "NAZ || ' ' || IMIE_1
// AS Expr1002", or a name of its own (the sums of the tax forms); a computed column without
// an alias is refused. Table columns keep their declared kinds (a CURRENCY column reads as
// money); each computed column's kind is declared here in `computed`, so a sum of amounts
// stays exact money and never reads as a plain number of ten-thousandths.
//
// Every command runs on the program's one database connection (db::Database), inside the
// same transactions as everything else; there is no second connection.
#include "db/Recordset.h"

#include <QString>
#include <vector>

namespace core {

enum class CommandKind {
    Query,  // runs its text as a query
    Table,  // opens the named table whole
    Shaped, // parent query with related child rows
};

enum class LockMode {
    ReadOnly,
    // Writable: add, delete, field assignment and batch update. A query command of this
    // mode reads one table: "SELECT * FROM table [WHERE ...] [ORDER BY ...]".
    BatchOptimistic,
};

// A parent field to child field pair of a shaped command.
struct Relation {
    QString parentField;
    QString childField;
};

struct ChildCommandDef {
    QString name;   // "Command1", "LstObecnosci2", "KARTAEW2"
    QString source; // the child's query text
    std::vector<Relation> relations;
};

struct CommandDef {
    int index = 0; // place in the command collection, 1..27
    QString name;
    CommandKind kind = CommandKind::Query;
    LockMode lock = LockMode::ReadOnly;
    QString baseText;                      // the table's name for a table command, the query text otherwise
    std::vector<ChildCommandDef> children; // shaped commands: exactly one
    // The kinds of the computed columns of the base text, of the texts the printing code
    // builds in its place and of the child text, by alias ("Expr1002" Text, "SUMA1"
    // Currency). Kinds: Text, Integer, Currency, Date (Double only where a rate is meant).
    std::vector<db::FieldInfo> computed;
};

// Every command of the report connection, ascending by index. A command's recordset is
// named "rs" followed by its name ("rsKON").
const std::vector<CommandDef>& commandDefs();

} // namespace core
