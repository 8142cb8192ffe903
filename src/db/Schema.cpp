#include "db/Schema.h"

#include "db/DataError.h"
#include "db/Database.h"
#include "db/SqlTokens.h"
#include "db/Storage.h"
#include "db/Transaction.h"

#include <QRegularExpression>
#include <algorithm>
#include <QSqlError>
#include <QSqlQuery>

namespace db {

namespace {

QString ident(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return plain.match(name).hasMatch() ? name : detail::quoteIdent(name);
}

} // namespace

bool isOneStatement(const QString& sql)
{
    std::vector<detail::SqlToken> t;
    try {
        t = detail::tokenize(sql);
    } catch (const DataError&) {
        return false; // an unclosed quote
    }
    const auto semicolon = [](const detail::SqlToken& k) { return k.isPunct(QLatin1Char(';')); };
    const auto end = std::find_if(t.begin(), t.end(), semicolon);
    return end != t.begin() && std::all_of(end, t.end(), semicolon);
}

QString createTableSql(const TableDef& t)
{
    QStringList parts;
    QStringList keys;
    const auto keyCount = std::count_if(t.columns.begin(), t.columns.end(), [](const auto& c) { return c.primaryKey; });
    for (const ColumnDef& c : t.columns) {
        // A lone INTEGER key is declared INT so that it never becomes SQLite's row id.
        const bool lonelyKey = c.primaryKey && keyCount == 1 && c.kind == Kind::Integer;
        QString part =
            ident(c.name) + QLatin1Char(' ') + (lonelyKey ? QStringLiteral("INT") : declaration(c.kind, c.size));
        if (c.notNull)
            part += QStringLiteral(" NOT NULL");
        parts.append(part);
        if (c.primaryKey)
            keys.append(ident(c.name));
    }
    if (!keys.isEmpty())
        parts.append(QStringLiteral("PRIMARY KEY (%1)").arg(keys.join(QStringLiteral(", "))));
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(ident(t.name), parts.join(QStringLiteral(", ")));
}

QStringList ensureSchema(Database& db, const std::vector<TableDef>& tables)
{
    QStringList created;
    Transaction tx(db);
    for (const TableDef& t : tables) {
        if (db.tableExists(t.name))
            continue;
        db.exec(createTableSql(t));
        if (!t.rows.empty()) {
            QStringList cols, marks;
            for (const ColumnDef& c : t.columns) {
                cols.append(ident(c.name));
                marks.append(QStringLiteral("?"));
            }
            const QString sql =
                QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(ident(t.name), cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
            QSqlQuery q(db.connection());
            if (!q.prepare(sql))
                throw DataError::fromSql(q.lastError(), sql, detail::fileOf(detail::handleOf(db)));
            for (const auto& row : t.rows) {
                if (row.size() != t.columns.size())
                    throw DataError(QStringLiteral("Wiersz początkowy tabeli %1 ma %2 wartości zamiast %3")
                                        .arg(t.name)
                                        .arg(row.size())
                                        .arg(t.columns.size()),
                                    sql);
                for (size_t i = 0; i < row.size(); ++i)
                    q.bindValue(int(i), detail::forQtBinding(convertToKind(row[i], t.columns[i].kind)));
                if (!q.exec())
                    throw DataError::fromSql(q.lastError(), sql, detail::fileOf(detail::handleOf(db)));
            }
        }
        for (const QString& index : t.indexes)
            db.exec(index);
        created.append(t.name);
    }
    tx.commit();
    return created;
}

} // namespace db
