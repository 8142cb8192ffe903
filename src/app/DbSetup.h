#pragma once
// The set-up tool (morwik-db-setup) as one call, for its program and for the benchmark that
// measures it in a process of its own.
#include <QStringList>

class QTextStream;

namespace db {
class Database;
}

namespace core {

// One run of the tool on its arguments (the program's name first), its lines on `out` and
// `err`; gives the exit status. `checkStructure` false leaves out the check of the file's
// structure, which the benchmark measures apart (setupStructureDamaged), and `readValues`
// false the read of every table's values (core::odczytWartosci); the tool always does both.
int runDbSetup(const QStringList& args, QTextStream& out, QTextStream& err, bool checkStructure = true,
               bool readValues = true);

// Whether the file's structure is damaged, as the tool checks it before it completes or
// switches a file: SQLite's check of its pages (PRAGMA quick_check), two objects of one root
// page, and a table's or a view's name in the schema that is not the name its statement
// defines, as SQLite names it.
bool setupStructureDamaged(db::Database& db);

} // namespace core
