#include "db/NumberKeys.h"

#include "db/DataError.h"
#include "db/Database.h"
#include "db/FileNames.h"
#include "db/MonthDefinition.h"
#include "db/Storage.h"
#include "db/StoredValue.h"

#include <sqlite3.h>

#include <QScopeGuard>
#include <algorithm>
#include <cmath>

namespace db {

namespace {

bool numberKind(Kind k)
{
    return k == Kind::Byte || k == Kind::Short || k == Kind::Integer || k == Kind::Single || k == Kind::Double
           || k == Kind::Currency;
}

// The columns an index's statement names ("CREATE UNIQUE INDEX x ON t (a, b COLLATE NOCASE)"):
// the program's own statements, of plain names.
QStringList indexColumns(const QString& sql)
{
    QStringList out;
    const qsizetype open = sql.indexOf(QLatin1Char('('));
    const qsizetype close = sql.indexOf(QLatin1Char(')'), open + 1);
    if (open < 0 || close < 0)
        return out;
    for (const QString& term : sql.mid(open + 1, close - open - 1).split(QLatin1Char(',')))
        out << term.trimmed().section(QLatin1Char(' '), 0, 0).remove(QLatin1Char('"'));
    return out;
}

// The columns the definition's key and indexes name.
QStringList termsOf(const TableDef& t)
{
    QStringList terms;
    for (const QString& k : t.key)
        terms << k.section(QLatin1Char(' '), 0, 0);
    for (const QString& index : t.indexes)
        terms << indexColumns(index);
    for (const TableDef::ReadIndex& index : t.readIndexes)
        terms << index.columns;
    return terms;
}

bool keyedAs(const ColumnDef& c, const QStringList& terms);

bool named(const QStringList& names, const QString& column)
{
    return std::any_of(names.begin(), names.end(), [&](const QString& n) { return detail::sameName(n, column); });
}

bool keyedAs(const ColumnDef& c, const QStringList& terms)
{
    if (!numberKind(c.kind))
        return false;
    return c.primaryKey || c.notNull || c.name.endsWith(QLatin1String("id"), Qt::CaseInsensitive)
           || named(terms, c.name);
}

} // namespace

bool keyedAsNumber(const TableDef& t, const ColumnDef& c) { return keyedAs(c, termsOf(t)); }

QStringList numberKeysOf(const TableDef& t)
{
    QStringList out;
    const QStringList terms = termsOf(t);
    for (const ColumnDef& c : t.columns)
        if (keyedAs(c, terms))
            out << c.name;
    return out;
}

QStringList numberKeysOfMonthTable(const QString& table)
{
    const std::vector<ColumnDef>* columns = monthColumnsOf(table);
    if (!columns)
        return {};
    TableDef t;
    t.name = table;
    t.columns = *columns;
    // the payroll tables' index (monthKeyIndexSql)
    t.readIndexes.push_back({{}, {QStringLiteral("PRC_ID"), QStringLiteral("LISTA")}});
    return numberKeysOf(t);
}

std::vector<QStringList> uniqueKeysOf(const TableDef& t)
{
    std::vector<QStringList> out;
    if (!t.key.isEmpty()) {
        QStringList key;
        for (const QString& k : t.key)
            key << k.section(QLatin1Char(' '), 0, 0);
        out.push_back(key);
    }
    for (const QString& index : t.indexes)
        if (index.simplified().startsWith(QLatin1String("CREATE UNIQUE"), Qt::CaseInsensitive))
            out.push_back(indexColumns(index));
    for (const ColumnDef& c : t.columns)
        if (c.primaryKey
            && std::count_if(t.columns.begin(), t.columns.end(), [](const ColumnDef& d) { return d.primaryKey; }) == 1)
            out.push_back({c.name});
    return out;
}

bool wholeByReading(const Value& raw)
{
    if (raw.isInt())
        return true;
    if (raw.isDouble())
        return std::isfinite(raw.toDouble()) && std::floor(raw.toDouble()) == raw.toDouble();
    if (!raw.isText())
        return false;
    const QString t = raw.toText().trimmed();
    bool ok = false;
    t.toLongLong(&ok, 10);
    if (ok)
        return true;
    const auto d = detail::parseDouble(t);
    return d && std::floor(*d) == *d && std::abs(*d) < 9.2e18;
}

std::optional<TextInNumber> textInNumber(Database& db, const QString& table, const QString& column)
{
    return textInNumbers(db, {{table, {column}}});
}

std::optional<TextInNumber> textInNumbers(Database& db, const std::vector<std::pair<QString, QStringList>>& columns)
{
    // texts and blobs sort after every number: one seek of each column's index, all in one
    // statement
    QStringList parts;
    std::vector<std::pair<QString, QString>> asked;
    for (const auto& [table, names] : columns)
        for (const QString& column : names) {
            const QString c = detail::quoteIdent(column);
            parts << QStringLiteral("SELECT %1 AS n, quote(v) AS q, typeof(v) AS t FROM (SELECT %2 AS v FROM main.%3 "
                                    "WHERE %2 >= '' LIMIT 1)")
                         .arg(asked.size())
                         .arg(c, detail::quoteIdent(table));
            asked.emplace_back(table, column);
        }
    if (parts.isEmpty())
        return std::nullopt;
    const auto rows = db.query(parts.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" LIMIT 1"));
    if (rows.empty())
        return std::nullopt;
    const auto& [table, column] = asked.at(std::size_t(rows.front()[0].toInt()));
    return TextInNumber{table, column, rows.front()[1].toText(), rows.front()[2].toText() == QLatin1String("blob")};
}

namespace {

// The declared type of the column of the file's table (main), as SQLite's schema holds it;
// nothing where the table has no such column.
std::optional<QString> declaredType(Database& db, const QString& table, const QString& column)
{
    const char* type = nullptr;
    if (sqlite3_table_column_metadata(detail::handleOf(db), "main", table.toUtf8().constData(),
                                      column.toUtf8().constData(), &type, nullptr, nullptr, nullptr, nullptr)
        != SQLITE_OK)
        return std::nullopt;
    return QString::fromUtf8(type ? type : "");
}

} // namespace

QStringList columnsInFile(Database& db, const QString& table, const QStringList& columns)
{
    QStringList out;
    for (const QString& c : columns)
        if (declaredType(db, table, c))
            out << c;
    return out;
}

bool numberAffinity(const QString& declared, bool strictTable)
{
    const detail::Affinity a = detail::affinityOf(declared, strictTable);
    return a == detail::Affinity::Integer || a == detail::Affinity::Real || a == detail::Affinity::Numeric;
}

QStringList columnsToProbe(Database& db, const QString& table, const QStringList& columns, const QStringList& leading)
{
    QStringList out;
    for (const QString& c : columns)
        if (const auto type = declaredType(db, table, c); type && (named(leading, c) || !numberAffinity(*type)))
            out << c;
    return out;
}

QStringList leadingColumnsOf(const TableDef& t)
{
    QStringList out;
    if (!t.key.isEmpty())
        out << t.key.front().section(QLatin1Char(' '), 0, 0);
    for (const QString& index : t.indexes)
        if (const QStringList c = indexColumns(index); !c.isEmpty())
            out << c.front();
    for (const TableDef::ReadIndex& index : t.readIndexes)
        if (!index.columns.isEmpty())
            out << index.columns.front();
    for (const ColumnDef& c : t.columns)
        if (c.primaryKey)
            out << c.name;
    return out;
}

QStringList leadingColumnsOfMonthTable(const QString& table)
{
    return monthColumnsOf(table) ? QStringList{QStringLiteral("PRC_ID")} : QStringList{};
}

QString numberKeysRefusal(const TextInNumber& found, const QString& file)
{
    return QStringLiteral(
               "W pliku bazy danych tabela %1 trzyma w polu %2 wartość %3 zapisaną jako %4, a nie jako "
               "liczbę, więc program nie otwiera tej bazy: przy programie zamkniętym na każdym "
               "stanowisku uruchom narzędzie morwik-db-setup \"%5\", które zapisze takie wartości jako liczby.")
        .arg(found.table, found.column, found.value,
             found.blob ? QStringLiteral("ciąg bajtów") : QStringLiteral("tekst"), file);
}

NumberKeys::NumberKeys(const std::vector<TableDef>& program)
{
    for (const TableDef& t : program)
        if (QStringList keys = numberKeysOf(t); !keys.isEmpty()) {
            program_.insert(detail::nameKey(t.name), std::move(keys));
            leading_.insert(detail::nameKey(t.name), leadingColumnsOf(t));
        }
}

const QStringList* NumberKeys::probedOf(const QString& table) const
{
    const auto it = program_.constFind(detail::nameKey(table));
    return it == program_.cend() ? nullptr : &*it;
}

bool NumberKeys::wantsNames(const QString& table, bool current) const
{
    if (checking_)
        return false;
    if (refused_)
        return true;
    if (current)
        return false;
    const QString k = detail::nameKey(table);
    return program_.contains(k) || months_.contains(k);
}

void NumberKeys::probe(Database& db, const std::vector<std::pair<QString, QStringList>>& tables)
{
    std::vector<std::pair<QString, QStringList>> asked;
    for (const auto& [table, columns] : tables) {
        const auto leading = leading_.constFind(detail::nameKey(table));
        const QStringList lead = leading != leading_.cend() ? *leading : leadingColumnsOfMonthTable(table);
        if (QStringList probed = columnsToProbe(db, table, columns, lead); !probed.isEmpty())
            asked.emplace_back(table, std::move(probed));
    }
    if (const auto found = textInNumbers(db, asked)) {
        refused_ = numberKeysRefusal(*found, db.path());
        throw DataError(*refused_, {}, common::FailureCause::Other, db.path()).withKind(DataError::Kind::DoorRefused);
    }
}

void NumberKeys::checkChanged(Database& db)
{
    checking_ = true;
    const auto done = qScopeGuard([this] { checking_ = false; });
    refused_.reset();
    inFile_.clear();
    for (const auto& row :
         db.query(QStringLiteral("SELECT name, rootpage, sql FROM main.sqlite_master WHERE type = 'table'")))
        inFile_.insert(detail::nameKey(row[0].toText()), {row[0].toText(), row[1].toInt(), row[2].toText()});
    // the tables gone, or of another definition, probed again when met
    for (auto it = probed_.begin(); it != probed_.end();) {
        const auto now = inFile_.constFind(it.key());
        if (now == inFile_.cend() || now->rootpage != it->rootpage || now->sql != it->sql)
            it = probed_.erase(it);
        else
            ++it;
    }
    std::vector<std::pair<QString, QStringList>> tables;
    for (auto it = inFile_.cbegin(); it != inFile_.cend(); ++it) {
        if (probed_.contains(it.key()))
            continue;
        if (const QStringList* columns = probedOf(it->name))
            tables.emplace_back(it->name, *columns);
        else if (months_.contains(it.key()))
            tables.emplace_back(it->name, numberKeysOfMonthTable(it->name));
    }
    probe(db, tables);
    for (const auto& t : tables)
        probed_.insert(detail::nameKey(t.first), inFile_.value(detail::nameKey(t.first)));
}

void NumberKeys::namesRead(Database& db, bool read)
{
    if (checking_)
        return;
    if (read) {
        checkChanged(db);
        return;
    }
    if (refused_)
        throw DataError(*refused_, {}, common::FailureCause::Other, db.path()).withKind(DataError::Kind::DoorRefused);
}

void NumberKeys::monthTableMet(Database& db, const QString& table)
{
    const QString k = detail::nameKey(table);
    if (months_.contains(k) && probed_.contains(k))
        return;
    months_.insert(k);
    const QStringList columns = numberKeysOfMonthTable(table);
    if (columns.isEmpty())
        return;
    checking_ = true;
    const auto done = qScopeGuard([this] { checking_ = false; });
    probe(db, {{table, columns}});
    probed_.insert(k, inFile_.value(k));
}

void NumberKeys::checkAll(Database& db)
{
    probed_.clear();
    checkChanged(db);
}

void armNumberKeys(Database& db, const std::vector<TableDef>& program)
{
    db.fileNames(); // the names read before the door is armed: its check is this one
    db.numberKeys = std::make_shared<NumberKeys>(program);
    db.numberKeys->checkAll(db);
}

} // namespace db
