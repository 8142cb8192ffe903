#include "db/Schema.h"

#include "db/DataError.h"
#include "db/Database.h"
#include "db/MonthDefinition.h"
#include "db/Storage.h"
#include "db/Transaction.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <mutex>
#include <unordered_map>
#include <QSqlError>
#include <QSqlQuery>

namespace db {

namespace {

QString ident(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return plain.match(name).hasMatch() ? name : detail::quoteIdent(name);
}

// The key's terms, each column with its collation written out: a column another program
// declared with a collation of its own (SZ_PL's NR COLLATE NOCASE) never lends it to the key,
// so the index made is the key by its definition (keyIndexOf) at every later reading.
QStringList keyTerms(const TableDef& t)
{
    const KeyDefinition k = keyDefinition(t);
    QStringList terms;
    for (qsizetype i = 0; i < k.columns.size(); ++i)
        terms << ident(k.columns[i]) + QStringLiteral(" COLLATE ") + k.collations[i];
    return terms;
}

QString keyIndexSql(const TableDef& t)
{
    return QStringLiteral("CREATE UNIQUE INDEX %1 ON %2 (%3)")
        .arg(detail::quoteIdent(keyIndexName(t.name)), ident(t.name), keyTerms(t).join(QStringLiteral(", ")));
}

// The key values held by more than one row as the key compares them, at most `first` of
// them, and how many more.
std::vector<std::vector<Value>> duplicateKeys(Database& db, const TableDef& t, int first, int& more)
{
    const QStringList key = keyTerms(t);
    QStringList held;
    for (const QString& term : key)
        held << term + QStringLiteral(" IS NOT NULL"); // a key holding a NULL is no duplicate
    const QString terms = key.join(QStringLiteral(", "));
    auto rows = db.query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 GROUP BY %1 HAVING count(*) > 1 ORDER BY %1")
                             .arg(terms, ident(t.name), held.join(QStringLiteral(" AND "))));
    more = std::max(0, int(rows.size()) - first);
    if (more > 0)
        rows.resize(size_t(first));
    return rows;
}

} // namespace

QString keyIndexName(const QString& table) { return table + QStringLiteral("_KLUCZ"); }

KeyDefinition keyDefinition(const TableDef& t)
{
    KeyDefinition k{t.name, {}, {}, true};
    for (const QString& term : t.key) {
        // "Name" or "Name COLLATE NOCASE"
        const QStringList words = term.simplified().split(QLatin1Char(' '));
        k.columns << words.front();
        const bool collated = words.size() == 3 && words[1].compare(QLatin1String("COLLATE"), Qt::CaseInsensitive) == 0;
        k.collations << (collated ? words[2].toUpper() : QStringLiteral("BINARY"));
    }
    return k;
}

namespace {

using Definitions = std::vector<TableDef> (*)();

// The tables known by their definitions: the program's (ProgramTables) and any declared
// beside them (declareTables): each key, and each table's columns by their names as SQLite
// matches them.
struct DeclaredTables {
    std::mutex lock;
    std::unordered_map<QString, KeyDefinition> keys;                // by detail::nameKey
    std::unordered_map<QString, QHash<QString, ColumnDef>> columns; // by detail::nameKey
    Definitions program = nullptr;                                  // ProgramTables' source
    bool programRead = false;
};

DeclaredTables& known()
{
    static DeclaredTables tables;
    return tables;
}

// Caller holds d.lock.
void declareLocked(DeclaredTables& d, const std::vector<TableDef>& tables, bool columns)
{
    for (const TableDef& t : tables) {
        if (!t.key.isEmpty())
            d.keys.insert_or_assign(detail::nameKey(t.name), keyDefinition(t));
        if (!columns)
            continue;
        QHash<QString, ColumnDef>& byName = d.columns[detail::nameKey(t.name)];
        byName.clear();
        for (const ColumnDef& c : t.columns)
            byName.insert(detail::nameKey(c.name), c);
    }
}

// The known tables with the program's read in, locked for the caller: the program's
// definitions come first, so a table declared beside them afterwards is never overwritten by them.
std::unique_lock<std::mutex> declared(DeclaredTables*& d)
{
    d = &known();
    std::unique_lock<std::mutex> held(d->lock);
    if (d->program && !d->programRead) {
        // built under the lock, so no connection of another thread reads a table before
        // they are known; building them asks nothing about a table's definition
        d->programRead = true;
        declareLocked(*d, d->program(), true);
    }
    return held;
}

} // namespace

ProgramTables::ProgramTables(std::vector<TableDef> (*definitions)())
{
    DeclaredTables& d = known();
    const std::lock_guard<std::mutex> held(d.lock);
    d.program = definitions;
    d.programRead = false;
}

void declareKeys(const std::vector<TableDef>& tables)
{
    DeclaredTables* d = nullptr;
    const auto held = declared(d);
    declareLocked(*d, tables, false);
}

void declareTables(const std::vector<TableDef>& tables)
{
    DeclaredTables* d = nullptr;
    const auto held = declared(d);
    declareLocked(*d, tables, true);
}

std::optional<KeyDefinition> declaredKey(const QString& table)
{
    DeclaredTables* d = nullptr;
    const auto held = declared(d);
    const auto it = d->keys.find(detail::nameKey(table));
    if (it == d->keys.end())
        return std::nullopt;
    return it->second;
}

std::optional<ColumnDef> definedColumn(const QString& table, const QString& column)
{
    if (const std::vector<ColumnDef>* month = monthColumnsOf(table)) {
        for (const ColumnDef& c : *month)
            if (detail::sameName(c.name, column))
                return c;
        return std::nullopt;
    }
    DeclaredTables* d = nullptr;
    const auto held = declared(d);
    const auto t = d->columns.find(detail::nameKey(table));
    if (t == d->columns.end())
        return std::nullopt;
    const auto c = t->second.constFind(detail::nameKey(column));
    if (c == t->second.cend())
        return std::nullopt;
    return *c;
}

bool definedTable(const QString& table)
{
    if (monthColumnsOf(table))
        return true;
    DeclaredTables* d = nullptr;
    const auto held = declared(d);
    return d->columns.contains(detail::nameKey(table));
}

QString keyIndexOf(Database& db, const KeyDefinition& key)
{
    // each whole index's key columns in their order (an expression has no name)
    const auto rows = db.query(QStringLiteral("SELECT i.name, i.\"unique\", i.partial, x.name, x.coll "
                                              "FROM pragma_index_list(?) AS i, pragma_index_xinfo(i.name) AS x "
                                              "WHERE x.key ORDER BY i.name, x.seqno"),
                               {key.table});
    for (size_t i = 0; i < rows.size();) {
        const QString index = rows[i][0].toText();
        bool same = (rows[i][1].toInt() != 0) == key.unique && rows[i][2].toInt() == 0;
        qsizetype c = 0;
        for (; i < rows.size() && rows[i][0].toText() == index; ++i, ++c)
            same = same && c < key.columns.size() && !rows[i][3].isNull()
                   && detail::sameName(rows[i][3].toText(), key.columns[c])
                   && detail::sameName(rows[i][4].toText(), key.collations[c]);
        if (same && c == key.columns.size())
            return index;
    }
    return {};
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

namespace {

QString readIndexSql(const TableDef& t, const TableDef::ReadIndex& index)
{
    QStringList columns;
    for (const QString& c : index.columns)
        columns.append(ident(c));
    return QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
        .arg(ident(index.name), ident(t.name), columns.join(QStringLiteral(", ")));
}

// Gives an existing table the read indexes it lacks: one whose name the file holds is left
// as it is, one whose columns the table lacks (names compared as SQLite compares them) is
// named and left.
void addReadIndexes(Database& db, const TableDef& t, SchemaMade& made)
{
    for (const TableDef::ReadIndex& index : t.readIndexes) {
        if (db.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = ? "
                                     "COLLATE NOCASE"),
                      {index.name})
                .toInt()
            > 0)
            continue;
        QStringList missing;
        for (const QString& c : index.columns)
            if (db.scalar(QStringLiteral("SELECT count(*) FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE"),
                          {t.name, c})
                    .toInt()
                == 0)
                missing.append(c);
        if (!missing.isEmpty()) {
            made.readIndexesLeft.push_back({t.name, index.name, missing});
            continue;
        }
        db.exec(readIndexSql(t, index));
        made.readIndexes.append(index.name);
    }
}

} // namespace

QStringList ensureSchema(Database& db, const std::vector<TableDef>& tables) { return makeSchema(db, tables).tables; }

SchemaMade makeSchema(Database& db, const std::vector<TableDef>& tables)
{
    declareKeys(tables);
    SchemaMade made;
    QStringList& created = made.tables;
    Transaction tx(db);
    for (const TableDef& t : tables) {
        if (db.tableExists(t.name)) {
            addReadIndexes(db, t, made);
            continue;
        }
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
        for (const TableDef::ReadIndex& index : t.readIndexes)
            db.exec(readIndexSql(t, index));
        if (!t.key.isEmpty())
            db.exec(keyIndexSql(t));
        created.append(t.name);
    }
    tx.commit();
    return made;
}

KeysMade ensureKeys(Database& db, const std::vector<TableDef>& tables)
{
    constexpr int Named = 10;
    declareKeys(tables);
    KeysMade made;
    for (const TableDef& t : tables) {
        if (t.key.isEmpty() || !db.tableExists(t.name))
            continue;
        if (!keyIndexOf(db, keyDefinition(t)).isEmpty())
            continue;
        // the key's name held by an index that is not the key: named, and left
        const auto taken = db.query(QStringLiteral("SELECT name, tbl_name FROM sqlite_master WHERE type = 'index' "
                                                   "AND name = ? COLLATE NOCASE"),
                                    {keyIndexName(t.name)});
        if (!taken.empty()) {
            made.nameTaken.push_back({t.name, taken.front()[0].toText(), taken.front()[1].toText()});
            continue;
        }
        // alone: a duplicate makes the CREATE fail whole, and the other tables still get theirs
        Transaction tx(db);
        try {
            db.exec(keyIndexSql(t));
            tx.commit();
            made.added.append(t.name);
        } catch (const DataError&) {
            tx.rollback();
            KeyNotMade no{t.name, t.key, {}, 0};
            no.duplicates = duplicateKeys(db, t, Named, no.more);
            if (no.duplicates.empty())
                throw;
            made.notMade.push_back(std::move(no));
        }
    }
    return made;
}

} // namespace db
