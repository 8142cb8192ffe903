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
#include <utility>

namespace db {

namespace {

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
    if (!isNumberKind(c.kind))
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

std::vector<TextInNumber> textsInNumbers(Database& db, const std::vector<std::pair<QString, QStringList>>& columns,
                                         bool every)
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
    std::vector<TextInNumber> out;
    if (parts.isEmpty())
        return out;
    for (const auto& row :
         db.query(parts.join(QStringLiteral(" UNION ALL ")) + (every ? QString() : QStringLiteral(" LIMIT 1")))) {
        const auto& [table, column] = asked.at(std::size_t(row[0].toInt()));
        out.push_back({table, column, row[1].toText(), row[2].toText() == QLatin1String("blob")});
    }
    return out;
}

std::vector<TextInNumber> textsInTable(Database& db, const QString& table, const QStringList& columns,
                                       long long mostRows)
{
    // one pass over the table: the first row holding a text or a blob in any of the columns;
    // none where its last row id (one seek) is beyond `mostRows` or it has no row ids
    if (mostRows >= 0
        && sqlite3_table_column_metadata(detail::handleOf(db), "main", table.toUtf8().constData(), "rowid", nullptr,
                                         nullptr, nullptr, nullptr, nullptr)
               != SQLITE_OK)
        return {};
    QStringList values, where;
    for (const QString& column : columns) {
        const QString c = detail::quoteIdent(column);
        values << QStringLiteral("quote(%1), typeof(%1)").arg(c);
        where << c + QStringLiteral(" >= ''");
    }
    std::vector<TextInNumber> out;
    if (columns.isEmpty())
        return out;
    const QString t = detail::quoteIdent(table);
    // the last row id asked on its own (one seek): a condition of the pass would be asked of
    // every row
    if (mostRows >= 0 && db.scalar(QStringLiteral("SELECT max(rowid) FROM main.%1").arg(t)).toInt() > mostRows)
        return out;
    const auto rows = db.query(QStringLiteral("SELECT %1 FROM main.%2 WHERE %3 LIMIT 1")
                                   .arg(values.join(QStringLiteral(", ")), t, where.join(QStringLiteral(" OR "))));
    if (rows.empty())
        return out;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const QString type = rows.front()[std::size_t(2 * i + 1)].toText();
        if (type == QLatin1String("text") || type == QLatin1String("blob"))
            out.push_back(
                {table, columns[i], rows.front()[std::size_t(2 * i)].toText(), type == QLatin1String("blob")});
    }
    return out;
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

QStringList columnsWithoutNumberKind(Database& db, const QString& table, const QStringList& columns, bool strictTable)
{
    QStringList out;
    for (const QString& c : columns)
        if (const auto type = declaredType(db, table, c); type && !numberAffinity(*type, strictTable))
            out << c;
    return out;
}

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

QString refusalOf(const NumberKeyFinding& found, const QString& file)
{
    if (found.what != NumberKeyFinding::What::NoNumberKind)
        return numberKeysRefusal({found.table, found.column, found.value, found.what == NumberKeyFinding::What::Blob},
                                 file);
    const QString declared =
        found.declared.trimmed().isEmpty()
            ? QStringLiteral("bez zadeklarowanego typu")
            : QStringLiteral("zadeklarowane jako %1%2")
                  .arg(found.declared.trimmed(), found.strict ? QStringLiteral(" w tabeli STRICT") : QString());
    return QStringLiteral("W pliku bazy danych tabela %1 ma pole %2 bez rodzaju liczby (%3), więc liczbę, którą inny "
                          "program zapisze w nim jako tekst, baza zostawi tekstem, a program jej nie znajdzie; "
                          "program nie otwiera tej bazy: przy programie zamkniętym na każdym stanowisku uruchom "
                          "narzędzie morwik-db-setup \"%4\", które nada temu polu rodzaj liczby.")
        .arg(found.table, found.column, declared, file);
}

NumberKeys::NumberKeys(const std::vector<TableDef>& program, DoorMode mode) : mode_(mode)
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

void NumberKeys::refuse(Database& db, const NumberKeyFinding& found)
{
    refused_ = refusalOf(found, db.path());
    throw DataError(*refused_, {}, common::FailureCause::Other, db.path()).withKind(DataError::Kind::DoorRefused);
}

namespace {

// The most rows (by the last row id) of a table the door passes over for a blob at the opening
// and at a month's first meeting, refusing or listing alike: the small tables (the
// dictionaries, a firm's few workplaces), so the start stays within its figure; a larger
// table's blob where no index leads the column is the set-up tool's own walk of the values to
// find.
constexpr long long ScannedRows = 2000;

} // namespace

void NumberKeys::probe(Database& db, const std::vector<std::pair<QString, QStringList>>& tables)
{
    // the declarations, as SQLite loaded them (no statement); then one statement of a seek of
    // each column an index of the program's leads, and a scan of each table for the columns
    // no index leads. A column of no number kind is refused whatever it holds, by the text or
    // blob it holds where it holds one (the stronger word to the clerk)
    std::vector<std::pair<QString, QStringList>> seeks, scans;
    std::vector<NumberKeyFinding> noKind;
    for (const auto& [table, columns] : tables) {
        const QString key = detail::nameKey(table);
        found_.remove(key);
        const auto leading = leading_.constFind(key);
        const QStringList lead = leading != leading_.cend() ? *leading : leadingColumnsOfMonthTable(table);
        const bool strict = inFile_.value(key).strict;
        QStringList seek, scan;
        for (const QString& c : columns) {
            const auto type = declaredType(db, table, c);
            if (!type)
                continue;
            if (!numberAffinity(*type, strict))
                noKind.push_back({table, c, NumberKeyFinding::What::NoNumberKind, {}, *type, strict});
            (named(lead, c) ? seek : scan) << c;
        }
        if (!seek.isEmpty())
            seeks.emplace_back(table, seek);
        if (!scan.isEmpty())
            scans.emplace_back(table, scan);
    }
    const auto note = [&](const TextInNumber& t) {
        NumberKeyFinding f{t.table, t.column, t.blob ? NumberKeyFinding::What::Blob : NumberKeyFinding::What::Text,
                           t.value, {},       false};
        if (mode_ == DoorMode::Refuse)
            refuse(db, f);
        found_[detail::nameKey(t.table)].push_back(std::move(f));
    };
    for (const TextInNumber& t : textsInNumbers(db, seeks, mode_ == DoorMode::List))
        note(t);
    for (const auto& [table, columns] : scans)
        for (const TextInNumber& t : textsInTable(db, table, columns, ScannedRows))
            note(t);
    for (NumberKeyFinding& f : noKind) {
        if (mode_ == DoorMode::Refuse)
            refuse(db, f);
        found_[detail::nameKey(f.table)].push_back(std::move(f));
    }
}

void NumberKeys::checkChanged(Database& db, const FileNames& names)
{
    checking_ = true;
    const auto done = qScopeGuard([this] { checking_ = false; });
    refused_.reset();
    inFile_.clear();
    order_.clear();
    // the tables as SQLite loaded them, by the names' reader
    for (const FileNames::Table& t : names.ordinaryTables()) {
        const QString key = detail::nameKey(t.name);
        inFile_.insert(key, {t.name, t.rootpage, t.sql, t.strict});
        order_ << key;
        if (mode_ == DoorMode::List && monthColumnsOf(t.name))
            months_.insert(key); // the set-up tool meets every month
    }
    // the tables gone, or of another definition, probed again when met
    for (auto it = probed_.begin(); it != probed_.end();) {
        const auto now = inFile_.constFind(it.key());
        if (now == inFile_.cend() || now->rootpage != it->rootpage || now->sql != it->sql) {
            found_.remove(it.key());
            it = probed_.erase(it);
        } else
            ++it;
    }
    for (auto it = found_.begin(); it != found_.end();)
        it = inFile_.contains(it.key()) ? std::next(it) : found_.erase(it);
    std::vector<std::pair<QString, QStringList>> tables;
    for (const QString& key : std::as_const(order_)) {
        if (probed_.contains(key))
            continue;
        const Seen& t = inFile_[key];
        if (const QStringList* columns = probedOf(t.name))
            tables.emplace_back(t.name, *columns);
        else if (months_.contains(key))
            tables.emplace_back(t.name, numberKeysOfMonthTable(t.name));
    }
    probe(db, tables);
    for (const auto& t : tables)
        probed_.insert(detail::nameKey(t.first), inFile_.value(detail::nameKey(t.first)));
}

void NumberKeys::namesRead(Database& db, const FileNames& names, bool read)
{
    if (checking_)
        return;
    if (mode_ == DoorMode::List) {
        listDue_ = listDue_ || read;
        return;
    }
    if (read) {
        checkChanged(db, names);
        return;
    }
    if (refused_)
        throw DataError(*refused_, {}, common::FailureCause::Other, db.path()).withKind(DataError::Kind::DoorRefused);
}

void NumberKeys::monthTableMet(Database& db, const QString& table)
{
    const QString k = detail::nameKey(table);
    if (mode_ == DoorMode::List || (months_.contains(k) && probed_.contains(k)))
        return; // a listing door meets every month when it lists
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
    found_.clear();
    if (mode_ == DoorMode::List) {
        listDue_ = true;
        return;
    }
    checkChanged(db, db.fileNames());
}

std::vector<NumberKeyFinding> NumberKeys::found(Database& db)
{
    const FileNames& names = db.fileNames(); // the tables changed since probed again
    if (std::exchange(listDue_, false))
        checkChanged(db, names);
    std::vector<NumberKeyFinding> out;
    for (const QString& key : order_)
        if (const auto it = found_.constFind(key); it != found_.cend())
            out.insert(out.end(), it->begin(), it->end());
    return out;
}

void armNumberKeys(Database& db, const std::vector<TableDef>& program, DoorMode mode)
{
    db.fileNames(); // the names read before the door is armed: its check is this one
    db.guard_.door = std::make_shared<NumberKeys>(program, mode);
    db.guard_.door->checkAll(db);
}

NumberKeys* doorOf(Database& db) { return db.guard_.door.get(); }

std::vector<NumberKeyFinding> numberKeysFound(Database& db)
{
    NumberKeys* door = doorOf(db);
    if (!door)
        return {};
    return door->found(db);
}

} // namespace db
