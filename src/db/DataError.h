#pragma once
// The one error of the data layer: a failed statement or a program error in the use of
// a recordset (reading with no current row, an unknown field name, opening an open
// recordset, restoring a dead bookmark). It carries the statement when there is one, the
// cause read from SQLite's result code (a locked or read-only database, a full disk, an
// I/O error, a damaged file) and the database file it concerns, so the dialog layer's
// error boundary (ui/ErrorBoundary.h) reports it in the clerk's words without knowing
// this layer.
#include "common/Failure.h"

#include <QString>

class QSqlError;

namespace db {

class DataError : public common::Failure {
public:
    explicit DataError(const QString& message, const QString& statement = {},
                       common::FailureCause cause = common::FailureCause::Other, const QString& file = {})
        : common::Failure(cause, message, file), statement_(statement)
    {
    }
    // A failed SQLite call on the database `file`: SQLite's text as the message, the cause
    // from its result code. A missing table (SQLite's "no such table: X") is told in
    // Polish: the message "brak tabeli X", the cause MissingTable and the name in
    // missingTable().
    static DataError fromSql(const QSqlError& error, const QString& statement = {}, const QString& file = {});
    static DataError fromSqlite(int code, const QString& text, const QString& statement = {}, const QString& file = {});
    // The refusal of a write that would overlook what another copy of the program stored
    // since this one read it: the cause Conflict, the message a recordset's refused save gives.
    static DataError conflict(const QString& file = {});

    const QString& message() const { return detail(); }
    const QString& statement() const { return statement_; }
    // The table found missing, when the cause is MissingTable.
    const QString& missingTable() const { return table_; }
    // The same error carrying another statement (a definition statement as the caller gave it).
    DataError withStatement(const QString& statement) const
    {
        DataError e = *this;
        e.statement_ = statement;
        return e;
    }

private:
    QString statement_;
    QString table_;
};

// The cause of a SQLite result code (primary or extended): SQLITE_BUSY/LOCKED -> Locked,
// READONLY -> ReadOnly, FULL -> DiskFull, IOERR -> DiskIo, CORRUPT/NOTADB -> Corrupt.
common::FailureCause causeOfSqliteCode(int code);

} // namespace db
