#include "db/Schema.h"

#include "db/DataError.h"
#include "db/Database.h"
#include "db/FileNames.h"
#include "db/MonthDefinition.h"
#include "db/SqlTokens.h"
#include "db/Storage.h"
#include "db/TempTable.h"
#include "db/Transaction.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <mutex>
#include <unordered_map>

namespace db {

namespace {

QString ident(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return plain.match(name).hasMatch() ? name : detail::quoteIdent(name);
}

// An index's terms, each column with its collation written out: a column another program
// declared with a collation of its own (SZ_PL's NR COLLATE NOCASE) never lends it to the index,
// so the index made is the one defined (keyIndexOf) at every later reading.
QStringList termsOf(const KeyDefinition& k)
{
    QStringList terms;
    for (qsizetype i = 0; i < k.columns.size(); ++i)
        terms << ident(k.columns[i]) + QStringLiteral(" COLLATE ") + k.collations[i];
    return terms;
}

QString indexSql(const QString& name, const KeyDefinition& k)
{
    return QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
        .arg(k.unique ? QStringLiteral("UNIQUE ") : QString(), detail::quoteIdent(name), ident(k.table),
             termsOf(k).join(QStringLiteral(", ")));
}

// The values of the index's columns held by more than one row as the index compares them, at
// most `first` of them, and how many more.
std::vector<std::vector<Value>> duplicateKeys(Database& db, const KeyDefinition& k, int first, int& more)
{
    const QStringList key = termsOf(k);
    QStringList held;
    for (const QString& term : key)
        held << term + QStringLiteral(" IS NOT NULL"); // a key holding a NULL is no duplicate
    const QString terms = key.join(QStringLiteral(", "));
    auto rows = db.query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 GROUP BY %1 HAVING count(*) > 1 ORDER BY %1")
                             .arg(terms, ident(k.table), held.join(QStringLiteral(" AND "))));
    more = std::max(0, int(rows.size()) - first);
    if (more > 0)
        rows.resize(size_t(first));
    return rows;
}

// Whether the file gives `name` to an ordinary table (not a view, an index, a virtual table
// or a virtual table's own table).
bool ordinaryTable(Database& db, const QString& name)
{
    const std::optional<HeldName> held = heldInFile(db, name);
    return held && held->kind == QLatin1String("table");
}

// The key terms of a CREATE INDEX statement as it writes them, white space folded: the text
// between the first parenthesis outside a quoted name and its partner, cut at its commas
// outside parentheses and quotes. Empty where the statement has no such list.
QStringList indexTerms(const QString& sql)
{
    QStringList terms;
    QString term;
    int depth = 0;
    QChar quote;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            quote = c;
        } else if (c == QLatin1Char('[')) {
            quote = QLatin1Char(']');
        } else if (c == QLatin1Char('(')) {
            if (++depth == 1)
                continue;
        } else if (c == QLatin1Char(')')) {
            if (--depth == 0) {
                terms << term.simplified();
                return terms;
            }
        } else if (c == QLatin1Char(',') && depth == 1) {
            terms << term.simplified();
            term.clear();
            continue;
        }
        if (depth > 0)
            term += c;
    }
    return {};
}

// The table an index's definition names ("CREATE UNIQUE INDEX IF NOT EXISTS x ON t (a)"), read
// as SQLite reads it; empty where the text is none.
QString indexTableOf(const QString& sql)
{
    std::vector<detail::SqlToken> t;
    try {
        t = detail::tokenize(sql, 16);
    } catch (const DataError&) {
        return {};
    }
    for (std::size_t i = 0; i + 1 < t.size(); ++i)
        if (t[i].isWord(u"ON") && t[i + 1].type != detail::SqlToken::Type::Punct)
            return t[i + 1].ident();
    return {};
}

// What holds an index's name `name` in the file that is not that index: another index (as
// SQLite reads it: its table, terms, uniqueness and whether it is partial), a table or a view.
KeyNameTaken nameTaken(Database& db, const HeldName& held, const KeyDefinition& k)
{
    KeyNameTaken t{k.table, held.name, held.name, held.kind, held.kindWords(), {}, {}, false, false, k};
    if (held.kind != QLatin1String("index"))
        return t;
    // the index's definition as SQLite loaded it (the names' reader), its table by its own words
    const QString definition = db.fileNames().definition(held.name);
    t.indexTable = indexTableOf(definition);
    const PragmaRows indexes(db, "index_list", t.indexTable);
    for (std::size_t i = 0; i < indexes.size(); ++i)
        if (indexes.at(i, "name").toText() == held.name) {
            t.unique = indexes.at(i, "unique").toInt() != 0;
            t.partial = indexes.at(i, "partial").toInt() != 0;
        }
    const PragmaRows terms(db, "index_xinfo", held.name);
    for (std::size_t i = 0; i < terms.size(); ++i)
        if (terms.at(i, "key").toInt() != 0) {
            t.columns << terms.at(i, "name").toText(); // an expression has no name: empty
            t.collations << terms.at(i, "coll").toText();
        }
    t.terms = indexTerms(definition);
    if (t.terms.size() != t.columns.size())
        t.terms.clear();
    return t;
}

// Whether an index is to be added: there when an index of its table is it by its definition,
// whatever its name; left when its name is held by what is not it (another index, a table, a
// view), or when the table lacks a column of it (names compared as SQLite compares them).
// Asked of an ordinary table only.
enum class IndexState { There, ToAdd, Left };

IndexState indexState(Database& db, const QString& name, const KeyDefinition& k, std::vector<KeyNameTaken>& taken,
                      std::vector<ReadIndexLeft>& left)
{
    if (!keyIndexOf(db, k).isEmpty())
        return IndexState::There;
    if (const std::optional<HeldName> held = heldInFile(db, name)) {
        taken.push_back(nameTaken(db, *held, k));
        return IndexState::Left;
    }
    QStringList missing;
    const PragmaRows columns(db, "table_info", k.table);
    for (const QString& c : k.columns) {
        bool found = false;
        for (std::size_t i = 0; i < columns.size() && !found; ++i)
            found = detail::sameName(columns.at(i, "name").toText(), c);
        if (!found)
            missing.append(c);
    }
    if (!missing.isEmpty()) {
        left.push_back({k.table, name, missing});
        return IndexState::Left;
    }
    return IndexState::ToAdd;
}

// Adds an index alone in its own transaction: a unique one the table's rows break (a value
// held twice) is rolled back and named in `notMade` with those values, `key` as the reader
// knows the index; false then.
bool addAlone(Database& db, const QString& name, const KeyDefinition& k, const QStringList& key, const QString& named,
              std::vector<KeyNotMade>& notMade)
{
    constexpr int Named = 10;
    Transaction tx(db);
    try {
        db.exec(indexSql(name, k));
        tx.commit();
        return true;
    } catch (const DataError&) {
        tx.rollback();
        if (!k.unique)
            throw;
        KeyNotMade no{k.table, key, {}, 0, named};
        no.duplicates = duplicateKeys(db, k, Named, no.more);
        if (no.duplicates.empty())
            throw;
        notMade.push_back(std::move(no));
        return false;
    }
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
    const PragmaRows indexes(db, "index_list", key.table);
    for (std::size_t i = 0; i < indexes.size(); ++i) {
        if ((indexes.at(i, "unique").toInt() != 0) != key.unique || indexes.at(i, "partial").toInt() != 0)
            continue;
        const QString index = indexes.at(i, "name").toText();
        const PragmaRows terms(db, "index_xinfo", index);
        bool same = true;
        qsizetype c = 0;
        for (std::size_t x = 0; x < terms.size(); ++x) {
            if (terms.at(x, "key").toInt() == 0)
                continue;
            same = same && c < key.columns.size() && !terms.at(x, "name").isNull()
                   && detail::sameName(terms.at(x, "name").toText(), key.columns[c])
                   && detail::sameName(terms.at(x, "coll").toText(), key.collations[c]);
            ++c;
        }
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

// A read index's definition: its columns compared as stored (BINARY), not unique.
KeyDefinition readIndexDefinition(const TableDef& t, const TableDef::ReadIndex& index)
{
    return {t.name, index.columns, QStringList(index.columns.size(), QStringLiteral("BINARY")), false};
}

// Gives an existing table the read indexes it lacks (indexState): one whose name another
// index holds, or whose columns the table lacks, is named and left.
void addReadIndexes(Database& db, const TableDef& t, SchemaMade& made)
{
    for (const TableDef::ReadIndex& index : t.readIndexes) {
        const KeyDefinition k = readIndexDefinition(t, index);
        if (indexState(db, index.name, k, made.readIndexesTaken, made.readIndexesLeft) != IndexState::ToAdd)
            continue;
        db.exec(indexSql(index.name, k));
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
        if (const std::optional<HeldName> held = heldInFile(db, t.name)) {
            if (held->kind == QLatin1String("table"))
                addReadIndexes(db, t, made);
            else
                made.tablesHeld.push_back({t.name, held->name, held->kindWords(), held->owner});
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
            // on the one statement path, as every other statement: prepared with the file's names
            for (const auto& row : t.rows) {
                if (row.size() != t.columns.size())
                    throw DataError(QStringLiteral("Wiersz początkowy tabeli %1 ma %2 wartości zamiast %3")
                                        .arg(t.name)
                                        .arg(row.size())
                                        .arg(t.columns.size()),
                                    sql);
                std::vector<Value> values;
                values.reserve(row.size());
                for (size_t i = 0; i < row.size(); ++i)
                    values.push_back(convertToKind(row[i], t.columns[i].kind));
                db.exec(sql, values);
            }
        }
        for (const QString& index : t.indexes)
            db.exec(index);
        for (const TableDef::ReadIndex& index : t.readIndexes)
            db.exec(indexSql(index.name, readIndexDefinition(t, index)));
        if (!t.key.isEmpty())
            db.exec(indexSql(keyIndexName(t.name), keyDefinition(t)));
        created.append(t.name);
    }
    tx.commit();
    return made;
}

KeysMade ensureKeys(Database& db, const std::vector<TableDef>& tables)
{
    declareKeys(tables);
    KeysMade made;
    for (const TableDef& t : tables) {
        if (t.key.isEmpty() || !ordinaryTable(db, t.name))
            continue;
        const KeyDefinition k = keyDefinition(t);
        const QString name = keyIndexName(t.name);
        // alone: a duplicate makes the CREATE fail whole, and the other tables still get theirs
        if (indexState(db, name, k, made.nameTaken, made.left) == IndexState::ToAdd
            && addAlone(db, name, k, t.key, {}, made.notMade))
            made.added.append(t.name);
    }
    return made;
}

std::vector<IndexWanted> indexesOf(const TableDef& t)
{
    std::vector<IndexWanted> wanted;
    if (t.indexes.isEmpty())
        return wanted;
    const auto own = Database::openMemory();
    own->exec(createTableSql(t));
    for (const QString& index : t.indexes)
        own->exec(index);
    // the program's own indexes in the order they were made
    const PragmaRows indexes(*own, "index_list", t.name);
    for (std::size_t i = indexes.size(); i-- > 0;) {
        if (indexes.at(i, "origin").toText() != QLatin1String("c"))
            continue;
        const QString name = indexes.at(i, "name").toText();
        wanted.push_back({name, {t.name, {}, {}, indexes.at(i, "unique").toInt() != 0}});
        const PragmaRows terms(*own, "index_xinfo", name);
        for (std::size_t x = 0; x < terms.size(); ++x)
            if (terms.at(x, "key").toInt() != 0) {
                wanted.back().definition.columns << terms.at(x, "name").toText();
                wanted.back().definition.collations << terms.at(x, "coll").toText().toUpper();
            }
    }
    return wanted;
}

IndexesMade ensureIndexes(Database& db, const std::vector<IndexWanted>& wanted)
{
    IndexesMade made;
    for (const IndexWanted& w : wanted) {
        const std::optional<HeldName> held = heldInFile(db, w.definition.table);
        if (!held)
            continue;
        if (held->kind != QLatin1String("table")) {
            if (std::none_of(made.tablesHeld.begin(), made.tablesHeld.end(),
                             [&](const TableNameHeld& h) { return detail::sameName(h.table, w.definition.table); }))
                made.tablesHeld.push_back({w.definition.table, held->name, held->kindWords(), held->owner});
            continue;
        }
        if (indexState(db, w.name, w.definition, made.nameTaken, made.left) == IndexState::ToAdd
            && addAlone(db, w.name, w.definition, w.definition.columns, w.name, made.notMade))
            made.added.append(w.name);
    }
    return made;
}

} // namespace db
