/*
 * Reads one table's named columns through Database::query, and turns a missing-column error from
 * that query into one that names this table.
 */
#include "db/ColumnsRead.h"

#include "db/DataError.h"
#include "db/Database.h"

namespace db {

QString selectColumns(const QString& table, const QStringList& columns, const QString& where)
{
    // `where` is appended as given, so it must begin with its own space, e.g. " WHERE NR = ?".
    return QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + table + where;
}

std::vector<std::vector<Value>> queryColumns(Database& db, const QString& table, const QStringList& columns,
                                             const QString& where, const std::vector<Value>& params)
{
    const QString sql = selectColumns(table, columns, where);
    try {
        return db.query(sql, params);
    } catch (const DataError& e) {
        // SQLite names the missing column only; the statement reads this one table
        if (e.cause() != common::FailureCause::MissingColumn || e.missingColumn().contains(QLatin1Char('.')))
            throw;
        // An unqualified name such as "NR" becomes "brak pola NR w tabeli T". A name with a dot is
        // rethrown unchanged.
        throw DataError::missingColumnIn(table, e.missingColumn(), e.statement(), e.file());
    }
}

} // namespace db
