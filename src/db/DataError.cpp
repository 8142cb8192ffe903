#include "db/DataError.h"

#include <QSqlError>

namespace db {

common::FailureCause causeOfSqliteCode(int code)
{
    using common::FailureCause;
    switch (code & 0xff) { // the primary code of an extended one
    case 5:  // SQLITE_BUSY
    case 6:  // SQLITE_LOCKED
        return FailureCause::Locked;
    case 8: // SQLITE_READONLY
        return FailureCause::ReadOnly;
    case 10: // SQLITE_IOERR
        return FailureCause::DiskIo;
    case 11: // SQLITE_CORRUPT
    case 26: // SQLITE_NOTADB
        return FailureCause::Corrupt;
    case 13: // SQLITE_FULL
        return FailureCause::DiskFull;
    default:
        return FailureCause::Other;
    }
}

DataError DataError::fromSql(const QSqlError& error, const QString& statement)
{
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return DataError(text, statement, ok ? causeOfSqliteCode(code) : common::FailureCause::Other);
}

} // namespace db
