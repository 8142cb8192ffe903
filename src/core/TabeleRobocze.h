#pragma once
// The printouts' work tables (DRUKLP, TEMP, KAREW, KAREW2, LSTOBEC, LSTOBEC2, KARTAURL,
// PRZELEW), defined here for the whole program, belong to the desk that prints: on each
// connection a TEMP table of the same name shadows the file's table (SQLite finds an
// unqualified name in the temp schema first), so every fill and read of a printout reaches
// this connection's own rows and never another desk's, while the file's tables stay as they
// are for the set-up tool, which checks and completes them on its own connection.
//
// A shadow is made from the file's own definition as SQLite reads it (db::createTempLike:
// its columns with their declared kinds, defaults and collations, and its keys, written anew
// with every name quoted, never the file's text run or cut up), so its columns have the same
// declared kinds and keys; where that reading cannot be made again on the connection (a
// generated column, a collation it lacks), from the program's own definition instead. A
// work table's name that the file gives to a view, an index or a virtual table is refused
// (DataError, one sentence naming it) before any shadow is made: a fill would write through
// it. A name matches as SQLite matches names (ASCII letters in either case).
// The tables a printout empties before filling start empty; KARTAURL (whose month rows are
// kept, only their day codes rewritten) and PRZELEW (whose one row is overwritten) start as
// a copy of the file's rows, column by column name. A table the file lacks gets no shadow
// (a printout over it fails as it would without). KARTAPRAC, the employee card's day
// counts, is no work table: the program only reads it, and the cards read the file's table
// by its columns' names.
//
// The yearly forms' working records (PIT11, PIT40, PIT8B) belong to the desk the same way:
// each is the desk's own table of the file's name, made the first time the form needs it
// (PrzygotujRekordFormularza) as a copy of the file's rows, so the form's filling, its edits,
// its totals and its printout reach this desk's record only and the data commands' texts
// stay as they are. The file's three tables stay as the set-up tool makes them; no form
// writes them. Each is made on its own: a name of the three that the file gives to what is
// no table stops only that form (the work tables' sentence), never another printout. A
// connection opened again (db::Database, after a write refused as read-only) takes over these
// tables as they are, so a window open on a form goes on reaching this desk's own record.
#include "db/Schema.h"

#include <QStringList>
#include <vector>

namespace db {
class Database;
}

namespace core {

// The work tables' names.
const QStringList& TabeleRobocze();

// The program's own definitions of the work tables, for the file's schema.
std::vector<db::TableDef> SchematTabelRoboczych();

// Makes the shadows this connection lacks (cheap when it has them all). Every function that
// fills or reads a work table calls it first, and every printout before its rows are read.
// Throws DataError.
void PrzygotujTabeleRobocze(db::Database& db);

// The forms' working records' names.
const QStringList& RekordyFormularzy();

// Makes this connection's own working record of the form whose table the program defines as
// `definicja` (one of RekordyFormularzy()), where it lacks it: like the file's table (else by
// `definicja`), holding the file's rows. Nothing where the file lacks the table. Every
// function that reads or writes a form's working record calls it first. Throws DataError.
void PrzygotujRekordFormularza(db::Database& db, const db::TableDef& definicja);

// Drops this connection's shadows and its forms' working records, so that what follows
// reaches the file's own tables by their names: the structure's dump and update (which read
// and alter the file's definitions) call it first; the next printout or form makes its
// table again from the definitions and rows as they are then.
void UsunTabeleRobocze(db::Database& db);

} // namespace core
