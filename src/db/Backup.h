#pragma once
// Copies of the database file for the archive. The copy is taken with SQLite's online
// backup, which reads the source inside one read transaction: a copy taken while another
// program writes is a consistent database, and what the write-ahead log holds is copied
// too. The copy is then checked with PRAGMA integrity_check.
#include <QString>

namespace db {

// Copies the database at `source` into `target`, a new or empty file. Throws
// DataError when the source cannot be read or the target cannot be written; a locked
// source is waited for up to the connection's busy timeout.
void backupDatabase(const QString& source, const QString& target);

// True when `path` opens as a database and PRAGMA integrity_check answers "ok".
bool integrityOk(const QString& path);

} // namespace db
