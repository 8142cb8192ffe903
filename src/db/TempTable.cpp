#include "db/TempTable.h"

#include "db/DataError.h"
#include "db/Database.h"
#include "db/Schema.h"
#include "db/Storage.h"

#include <QStringList>
#include <algorithm>
#include <tuple>
#include <sqlite3.h>
#include <vector>

namespace db {

namespace {

struct ReadColumn {
    QString name;
    QString type;
    Value defaultValue; // its expression as SQLite keeps it, Null for none
    bool notNull = false;
    QString collation; // detail::nameKey
    bool operator==(const ReadColumn&) const = default;
};

struct KeyTerm {
    QString column;
    QString collation; // detail::nameKey
    bool descending = false;
    bool operator==(const KeyTerm&) const = default;
    bool operator<(const KeyTerm& o) const
    {
        return std::tie(column, collation, descending) < std::tie(o.column, o.collation, o.descending);
    }
};

// A table as SQLite reads its definition, in the parts a definition written anew can give
// back: its columns, its primary key (by an index of its own, or the row id's alias) and
// the unique indexes over columns alone, not partial (in an order of their own, their names
// aside). `whole` is false where the table has what cannot be written anew from these parts.
struct TableReading {
    std::vector<ReadColumn> columns;
    std::vector<KeyTerm> primaryKey;
    bool primaryIndexed = false;
    std::vector<std::vector<KeyTerm>> keys;
    bool whole = true;
    bool operator==(const TableReading&) const = default;
};

TableReading readDefinition(Database& db, const QString& schema, const QString& table)
{
    TableReading r;
    sqlite3* handle = detail::handleOf(db);
    const QByteArray schemaUtf8 = schema.toUtf8(), tableUtf8 = table.toUtf8();
    std::vector<std::pair<int, QString>> alias; // the primary key's columns by their place in it
    const PragmaRows columns(db, "table_xinfo", table, schema);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (columns.at(i, "hidden").toInt() != 0)
            r.whole = false; // a generated column, or a virtual table's
        ReadColumn col{columns.at(i, "name").toText(),
                       columns.at(i, "type").toText(),
                       columns.at(i, "dflt_value"),
                       columns.at(i, "notnull").toInt() != 0,
                       {}};
        const char* collation = nullptr;
        if (sqlite3_table_column_metadata(handle, schemaUtf8.constData(), tableUtf8.constData(),
                                          col.name.toUtf8().constData(), nullptr, &collation, nullptr, nullptr, nullptr)
                != SQLITE_OK
            || !collation)
            r.whole = false;
        else
            col.collation = detail::nameKey(QString::fromUtf8(collation));
        if (const int pk = int(columns.at(i, "pk").toInt()); pk > 0)
            alias.emplace_back(pk, col.name);
        r.columns.push_back(std::move(col));
    }
    const PragmaRows indexes(db, "index_list", table, schema);
    for (std::size_t k = 0; k < indexes.size(); ++k) {
        if (indexes.at(k, "unique").toInt() == 0 || indexes.at(k, "partial").toInt() != 0)
            continue;
        const bool primary = indexes.at(k, "origin").toText() == QLatin1String("pk");
        const PragmaRows terms(db, "index_xinfo", indexes.at(k, "name").toText(), schema);
        std::vector<KeyTerm> key;
        bool columnsAlone = true;
        for (std::size_t t = 0; t < terms.size(); ++t) {
            if (terms.at(t, "key").toInt() == 0)
                continue;
            if (terms.at(t, "name").isNull())
                columnsAlone = false; // an expression
            else
                key.push_back({terms.at(t, "name").toText(), detail::nameKey(terms.at(t, "coll").toText()),
                               terms.at(t, "desc").toInt() != 0});
        }
        if (primary) {
            r.primaryKey = std::move(key);
            r.primaryIndexed = true;
            r.whole = r.whole && columnsAlone;
        } else if (columnsAlone) {
            r.keys.push_back(std::move(key));
        }
    }
    if (!r.primaryIndexed) {
        std::sort(alias.begin(), alias.end());
        for (const auto& [place, column] : alias)
            r.primaryKey.push_back({column, {}, false});
    }
    std::sort(r.keys.begin(), r.keys.end());
    return r;
}

QString termsText(const std::vector<KeyTerm>& key, bool withOrder)
{
    QStringList t;
    for (const KeyTerm& term : key)
        t << (withOrder
                  ? detail::quoteIdent(term.column) + QStringLiteral(" COLLATE ") + detail::quoteIdent(term.collation)
                        + (term.descending ? QStringLiteral(" DESC") : QString())
                  : detail::quoteIdent(term.column));
    return t.join(QStringLiteral(", "));
}

// The statements that make the TEMP table `name` of reading `r`: the table, then its keys.
QStringList tempDefinition(const TableReading& r, const QString& name)
{
    QStringList parts;
    for (const ReadColumn& c : r.columns) {
        QString part = detail::quoteIdent(c.name);
        // the type as one quoted word, which SQLite reads back as the very text it gave (a
        // type such as 'TEXT(20)) --' never ends the definition)
        if (!c.type.isEmpty())
            part += QStringLiteral(" '") + QString(c.type).replace(QLatin1Char('\''), QStringLiteral("''"))
                    + QLatin1Char('\'');
        if (c.notNull)
            part += QStringLiteral(" NOT NULL");
        if (!c.defaultValue.isNull())
            part += QStringLiteral(" DEFAULT (") + c.defaultValue.toText() + QLatin1Char(')');
        part += QStringLiteral(" COLLATE ") + detail::quoteIdent(c.collation);
        parts << part;
    }
    if (!r.primaryKey.empty())
        parts << QStringLiteral("PRIMARY KEY (%1)").arg(termsText(r.primaryKey, r.primaryIndexed));
    QStringList statements{
        QStringLiteral("CREATE TABLE temp.%1 (%2)").arg(detail::quoteIdent(name), parts.join(QStringLiteral(", ")))};
    for (size_t k = 0; k < r.keys.size(); ++k)
        statements << QStringLiteral("CREATE UNIQUE INDEX temp.%1 ON %2 (%3)")
                          .arg(detail::quoteIdent(QStringLiteral("%1_klucz%2").arg(name).arg(k + 1)),
                               detail::quoteIdent(name), termsText(r.keys[k], true));
    return statements;
}

// A failure of the file or its connection rather than of the definition written.
bool fileFailure(common::FailureCause cause)
{
    using common::FailureCause;
    return cause == FailureCause::Locked || cause == FailureCause::ReadOnly || cause == FailureCause::DiskFull
           || cause == FailureCause::DiskIo || cause == FailureCause::Corrupt || cause == FailureCause::OneComputer;
}

} // namespace

bool createTempLike(Database& db, Database& from, const QString& table, const QString& name)
{
    const TableReading read = readDefinition(from, QStringLiteral("main"), table);
    if (read.columns.empty() || !read.whole)
        return false;
    const QString drop = QStringLiteral("DROP TABLE IF EXISTS temp.") + detail::quoteIdent(name);
    try {
        for (const QString& statement : tempDefinition(read, name))
            db.exec(statement);
    } catch (const DataError& e) {
        // the parts as SQLite refuses them written anew (a collation this connection lacks,
        // a default that is no constant as written, a key over a column the table written
        // lacks): nothing is made; only the file's own failures go on
        if (fileFailure(e.cause()))
            throw;
        db.exec(drop);
        return false;
    }
    if (readDefinition(db, QStringLiteral("temp"), name) == read)
        return true;
    db.exec(drop);
    return false;
}

void createTempByDefinition(Database& db, const TableDef& t, const QString& name)
{
    const auto own = Database::openMemory();
    own->exec(createTableSql(t));
    for (const QString& index : t.indexes)
        own->exec(index);
    if (!createTempLike(db, *own, t.name, name))
        throw DataError(QStringLiteral("Nie można utworzyć tabeli %1 według definicji programu").arg(name));
}

} // namespace db
