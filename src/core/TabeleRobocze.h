#pragma once
// The printouts' work tables (DRUKLP, TEMP, KAREW, KAREW2, LSTOBEC, LSTOBEC2, KARTAURL,
// PRZELEW), defined here for the whole program, belong to the desk that prints: on each
// connection a TEMP table of the same name shadows the file's table (SQLite finds an
// unqualified name in the temp schema first), so every fill and read of a printout reaches
// this connection's own rows and never another desk's, while the file's tables stay as they
// are for the set-up tool, which checks and completes them on its own connection.
//
// A shadow is made from the file's own definition (its CREATE TABLE text and its indexes,
// read from the file's schema and made temp, identifiers quoted), so its columns have the
// same declared kinds and keys; where one of those texts is not exactly one statement
// (another program wrote the file's schema), from the program's own definition instead.
// The tables a printout empties before filling start empty; KARTAURL (whose month rows are
// kept, only their day codes rewritten) and PRZELEW (whose one row is overwritten) start as
// a copy of the file's rows, column by column name. A table the file lacks gets no shadow
// (a printout over it fails as it would without). KARTAPRAC, the employee card's day
// counts, is no work table: the program only reads it, and the cards read the file's table
// by its columns' names.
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

// Drops this connection's shadows, so that what follows reaches the file's own tables by
// their names: the structure's dump and update (which read and alter the file's
// definitions) call it first; the next printout makes the shadows again from the
// definitions as they are then.
void UsunTabeleRobocze(db::Database& db);

} // namespace core
