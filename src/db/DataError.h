#pragma once
// The one error of the data layer: a failed statement or a program error in the use of
// a recordset (reading with no current row, an unknown field name, opening an open
// recordset, restoring a dead bookmark). It carries the statement when there is one and
// the cause read from SQLite's result code (a locked or read-only database, a full disk,
// an I/O error, a damaged file), so the dialog layer's error boundary (ui/ErrorBoundary.h)
// reports it in the clerk's words without knowing this layer.
#include "common/Failure.h"

#include <QString>

class QSqlError;

namespace db {

class DataError : public common::Failure {
public:
    explicit DataError(const QString& message, const QString& statement = {},
                       common::FailureCause cause = common::FailureCause::Other)
        : common::Failure(cause, message), statement_(statement)
    {
    }
    // A failed SQLite call: SQLite's text as the message, the cause from its result code.
    static DataError fromSql(const QSqlError& error, const QString& statement = {});

    const QString& message() const { return detail(); }
    const QString& statement() const { return statement_; }

private:
    QString statement_;
};

// The cause of a SQLite result code (primary or extended): SQLITE_BUSY/LOCKED -> Locked,
// READONLY -> ReadOnly, FULL -> DiskFull, IOERR -> DiskIo, CORRUPT/NOTADB -> Corrupt.
common::FailureCause causeOfSqliteCode(int code);

} // namespace db
