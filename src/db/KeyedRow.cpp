#include "db/KeyedRow.h"

#include "db/DataError.h"
#include "db/Database.h"
#include "db/Storage.h"

#include <QStringList>
#include <algorithm>

namespace db {

namespace {

// The hash of one column as the file holds it now, as RowBaseline keeps it.
QString hashNow(const QString& column)
{
    return QStringLiteral("%1(0, %2)").arg(QLatin1String(detail::RowHashFunction), detail::quoteIdent(column));
}

std::int64_t hashOf(const Value& v) { return std::int64_t(detail::foldHash(0, detail::boundHash(v))); }

template <class Columns>
auto columnNamed(Columns& columns, const QString& name)
{
    const QString n = name.toLower();
    return std::find_if(columns.begin(), columns.end(), [&](const auto& c) { return c.name == n; });
}

} // namespace

void RowBaseline::shown(const std::vector<std::pair<QString, Value>>& values)
{
    for (const auto& [column, value] : values)
        if (auto it = columnNamed(columns_, column); it != columns_.end())
            it->shown = hashOf(value);
}

RowBaseline readBaseline(Database& db, const QString& table, const QString& where, const std::vector<Value>& params)
{
    RowBaseline b;
    const QString from = QStringLiteral(" FROM ") + detail::quoteIdent(table) + where;
    const QStringList names = db.columnNames(QStringLiteral("SELECT *") + from);
    QStringList hashes;
    for (const QString& n : names)
        hashes << hashNow(n);
    const auto rows = db.query(
        QStringLiteral("SELECT ") + hashes.join(QStringLiteral(", ")) + from + QStringLiteral(" LIMIT 1"), params);
    if (rows.empty())
        return b;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const std::int64_t h = rows[0][size_t(i)].toInt();
        b.columns_.push_back({names[i].toLower(), h, h});
    }
    return b;
}

void updateChecked(Database& db, const QString& table, RowBaseline& baseline,
                   const std::vector<std::pair<QString, Value>>& values, const QString& where,
                   const std::vector<Value>& params)
{
    QStringList sets, checks, now;
    std::vector<Value> bound, checked;
    std::vector<std::pair<RowBaseline::Column*, std::int64_t>> sent;
    for (const auto& [column, value] : values) {
        auto it = columnNamed(baseline.columns_, column);
        const std::int64_t h = hashOf(value);
        if (it != baseline.columns_.end() && it->shown == h)
            continue; // as read: not sent, so another copy's change of it stays
        sets << detail::quoteIdent(column) + QStringLiteral(" = ?");
        bound.push_back(value);
        if (it != baseline.columns_.end()) {
            checks << hashNow(column) + QStringLiteral(" = ?");
            checked.emplace_back(it->stored);
            now << hashNow(column);
            sent.emplace_back(&*it, h);
        }
    }
    const QString from = detail::quoteIdent(table);
    std::vector<Value> all = bound;
    all.insert(all.end(), params.begin(), params.end());
    all.insert(all.end(), checked.begin(), checked.end());
    const QString check = checks.isEmpty() ? QString() : QStringLiteral(" AND ") + checks.join(QStringLiteral(" AND "));
    if (sets.isEmpty()) {
        if (db.scalar(QStringLiteral("SELECT 1 FROM ") + from + where + check + QStringLiteral(" LIMIT 1"), all)
                .isNull())
            throw DataError::conflict(db.path());
        return;
    }
    // the hashes of what was stored come back with the statement itself
    const auto rows = db.query(QStringLiteral("UPDATE ") + from + QStringLiteral(" SET ")
                                   + sets.join(QStringLiteral(", ")) + where + check + QStringLiteral(" RETURNING ")
                                   + (now.isEmpty() ? QStringLiteral("1") : now.join(QStringLiteral(", "))),
                               all);
    if (rows.empty())
        throw DataError::conflict(db.path());
    for (size_t i = 0; i < sent.size(); ++i) {
        sent[i].first->stored = rows[0][i].toInt();
        sent[i].first->shown = sent[i].second;
    }
}

void deleteChecked(Database& db, const QString& table, const RowBaseline& baseline, const QString& where,
                   const std::vector<Value>& params)
{
    QString sql = QStringLiteral("DELETE FROM ") + detail::quoteIdent(table) + where;
    std::vector<Value> all = params;
    for (const auto& c : baseline.columns_) {
        sql += QStringLiteral(" AND ") + hashNow(c.name) + QStringLiteral(" = ?");
        all.emplace_back(c.stored);
    }
    if (db.query(sql + QStringLiteral(" RETURNING 1"), all).empty())
        throw DataError::conflict(db.path());
}

} // namespace db
