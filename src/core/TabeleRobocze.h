#pragma once
// The printouts' work tables (DRUKLP, TEMP, KAREW, KAREW2, LSTOBEC, LSTOBEC2, KARTAURL,
// PRZELEW, KARTAPRAC) belong to the desk that prints: on each connection a TEMP table of
// the same name shadows the file's table (SQLite finds an unqualified name in the temp
// schema first), so every fill and read of a printout reaches this connection's own rows
// and never another desk's, while the file's tables stay as they are for the set-up tool,
// which checks and completes them on its own connection.
//
// A shadow is made from the file's own definition (its CREATE TABLE text and its indexes,
// read from the file's schema and made temp, identifiers quoted), so its columns have the
// same declared kinds and keys. The tables a printout empties before filling start empty;
// KARTAURL (whose month rows are kept, only their day codes rewritten) and PRZELEW (whose
// one row is overwritten) start as a copy of the file's rows; KARTAPRAC, which the program
// only reads, is a copy of the file's rows taken again at every preparation. A table the
// file lacks gets no shadow (a printout over it fails as it would without).
#include <QStringList>

namespace db {
class Database;
}

namespace core {

// The work tables' names.
const QStringList& TabeleRobocze();

// Makes the shadows this connection lacks (cheap when it has them all) and takes the copy
// of KARTAPRAC again. Every function that fills or reads a work table calls it first, and
// every printout before its rows are read. Throws DataError.
void PrzygotujTabeleRobocze(db::Database& db);

// Drops this connection's shadows, so that what follows reaches the file's own tables by
// their names: the structure's dump and update (which read and alter the file's
// definitions) call it first; the next printout makes the shadows again from the
// definitions as they are then.
void UsunTabeleRobocze(db::Database& db);

} // namespace core
