#include "db/NumberKeys.h"

#include "db/DataError.h"
#include "db/Database.h"
#include "db/FileNames.h"
#include "db/MonthDefinition.h"
#include "db/SqlTokens.h"
#include "db/Storage.h"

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

// The columns an index's statement names ("CREATE UNIQUE INDEX x ON t (a, b COLLATE NOCASE)").
QStringList indexColumns(const QString& sql)
{
    QStringList out;
    std::vector<detail::SqlToken> t;
    try {
        t = detail::tokenize(sql);
    } catch (const DataError&) {
        return out;
    }
    int i = 0;
    while (i < int(t.size()) && !t[i].isPunct(QLatin1Char('(')))
        ++i;
    bool first = true;
    for (++i; i < int(t.size()) && !t[i].isPunct(QLatin1Char(')')); ++i) {
        if (t[i].isPunct(QLatin1Char(','))) {
            first = true;
            continue;
        }
        if (first && t[i].type != detail::SqlToken::Type::Punct)
            out << t[i].ident();
        first = false;
    }
    return out;
}

bool named(const QStringList& names, const QString& column)
{
    return std::any_of(names.begin(), names.end(), [&](const QString& n) { return detail::sameName(n, column); });
}

} // namespace

bool keyedAsNumber(const TableDef& t, const ColumnDef& c)
{
    if (!numberKind(c.kind))
        return false;
    if (c.primaryKey || c.notNull || c.name.endsWith(QLatin1String("id"), Qt::CaseInsensitive))
        return true;
    QStringList terms;
    for (const QString& k : t.key)
        terms << k.section(QLatin1Char(' '), 0, 0);
    for (const QString& index : t.indexes)
        terms << indexColumns(index);
    for (const TableDef::ReadIndex& index : t.readIndexes)
        terms << index.columns;
    return named(terms, c.name);
}

QStringList numberKeysOf(const TableDef& t)
{
    QStringList out;
    for (const ColumnDef& c : t.columns)
        if (keyedAsNumber(t, c))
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
    // texts and blobs sort after every number: one seek of the column's index
    const QString c = detail::quoteIdent(column);
    const auto rows = db.query(QStringLiteral("SELECT quote(%1), typeof(%1) FROM main.%2 WHERE %1 >= '' LIMIT 1")
                                   .arg(c, detail::quoteIdent(table)));
    if (rows.empty())
        return std::nullopt;
    return TextInNumber{table, column, rows.front()[0].toText(), rows.front()[1].toText() == QLatin1String("blob")};
}

QStringList columnsInFile(Database& db, const QString& table, const QStringList& columns)
{
    QStringList out;
    const PragmaRows info(db, "table_info", table);
    for (std::size_t i = 0; i < info.size(); ++i) {
        const QString name = info.at(i, "name").toText();
        if (named(columns, name))
            out << name;
    }
    return out;
}

bool numberAffinity(const QString& declared)
{
    // SQLite's rules of a declared type's affinity: INTEGER, REAL and NUMERIC store every
    // spelling of a number as the number; TEXT and none (BLOB, no type word) keep the text.
    // ANY is taken as none: a STRICT table keeps whatever it is given there.
    const QString t = declared.toUpper();
    if (t.contains(u"INT"))
        return true;
    return !(t.isEmpty() || t.contains(u"CHAR") || t.contains(u"CLOB") || t.contains(u"TEXT") || t.contains(u"BLOB")
             || t.trimmed() == u"ANY");
}

QStringList columnsToProbe(Database& db, const QString& table, const QStringList& columns, const QStringList& leading)
{
    QStringList out;
    const PragmaRows info(db, "table_info", table);
    for (std::size_t i = 0; i < info.size(); ++i) {
        const QString name = info.at(i, "name").toText();
        if (named(columns, name) && (named(leading, name) || !numberAffinity(info.at(i, "type").toText())))
            out << name;
    }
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
    return QStringLiteral("W pliku bazy danych tabela %1 trzyma w polu %2 wartość %3 zapisaną jako %4, a nie jako "
                          "liczbę, więc program nie otwiera tej bazy: przy programie zamkniętym na każdym "
                          "stanowisku uruchom morwik-db-setup \"%5\", które zapisze takie wartości jako liczby.")
        .arg(found.table, found.column, found.value,
             found.blob ? QStringLiteral("ciąg bajtów") : QStringLiteral("tekst"), file);
}

bool isNumberKeysRefusal(const QString& message)
{
    return message.startsWith(QLatin1String("W pliku bazy danych tabela"))
           && message.contains(QLatin1String("morwik-db-setup"));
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

void NumberKeys::probe(Database& db, const QString& table, const QStringList& columns)
{
    const auto leading = leading_.constFind(detail::nameKey(table));
    const QStringList lead = leading != leading_.cend() ? *leading : leadingColumnsOfMonthTable(table);
    for (const QString& column : columnsToProbe(db, table, columns, lead))
        if (const auto found = textInNumber(db, table, column)) {
            refused_ = numberKeysRefusal(*found, db.path());
            refusedTable_ = detail::nameKey(table);
            throw DataError(*refused_, {}, common::FailureCause::Other, db.path());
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
    for (auto it = inFile_.cbegin(); it != inFile_.cend(); ++it) {
        if (probed_.contains(it.key()))
            continue;
        const QStringList* columns = probedOf(it->name);
        QStringList month;
        if (!columns && months_.contains(it.key())) {
            month = numberKeysOfMonthTable(it->name);
            columns = &month;
        }
        if (!columns)
            continue;
        probe(db, it->name, *columns);
        probed_.insert(it.key(), *it);
    }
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
        throw DataError(*refused_, {}, common::FailureCause::Other, db.path());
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
    probe(db, table, columns);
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
