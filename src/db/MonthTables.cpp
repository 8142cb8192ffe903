#include "db/MonthTables.h"

#include "common/LataDat.h"
#include "db/DataError.h"
#include "db/Database.h"
#include "db/Storage.h"
#include "db/TempTable.h"

#include <QRegularExpression>

namespace db {

QString monthTableName(MonthTable prefix, int year, int month)
{
    if (year < common::PierwszyRok || year > 9999 || month < 1 || month > 12)
        throw DataError(QStringLiteral("Niepoprawny miesiąc tabeli: rok %1, miesiąc %2").arg(year).arg(month));
    QString p;
    switch (prefix) {
    case MonthTable::PLA:
        p = QStringLiteral("PLA");
        break;
    case MonthTable::PLB:
        p = QStringLiteral("PLB");
        break;
    case MonthTable::PLS:
        p = QStringLiteral("PLS");
        break;
    case MonthTable::PLD:
        p = QStringLiteral("PLD");
        break;
    case MonthTable::NADG:
        p = QStringLiteral("NADG");
        break;
    case MonthTable::NADGN:
        p = QStringLiteral("NADGN");
        break;
    }
    return p + QString::number(year) + QString::number(month).rightJustified(2, QLatin1Char('0'));
}

namespace {

QString keyIndexSql(const QString& table)
{
    return QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (PRC_ID, LISTA)")
        .arg(detail::quoteIdent(table + QStringLiteral("_KLUCZ")), detail::quoteIdent(table));
}

} // namespace

QString monthKeyIndexSql(MonthTable prefix, int year, int month)
{
    if (prefix == MonthTable::NADG || prefix == MonthTable::NADGN)
        throw DataError(QStringLiteral("Tabela nadgodzin nie ma indeksu listy płac"));
    return keyIndexSql(monthTableName(prefix, year, month));
}

std::vector<IndexWanted> monthKeyIndexes(Database& db)
{
    // its letters in either case as SQLite matches names (ASCII only)
    static const QRegularExpression payroll(QStringLiteral("^[Pp][Ll][AaBbSsDd][0-9]{6}$"));
    const QStringList columns{QStringLiteral("PRC_ID"), QStringLiteral("LISTA")};
    std::vector<IndexWanted> wanted;
    for (const QString& table : db.tables())
        if (payroll.match(table).hasMatch())
            wanted.push_back({table + QStringLiteral("_KLUCZ"),
                              {table, columns, QStringList(columns.size(), QStringLiteral("BINARY")), false}});
    return wanted;
}

bool checkMonthTable(Database& db, const QString& table, bool mayLack)
{
    const std::optional<HeldName> held = heldInFile(db, table);
    if (!held) {
        if (mayLack)
            return false;
        throw DataError::tableMissing(table, {}, db.path());
    }
    if (held->kind != QLatin1String("table"))
        throw DataError::notATable(table, held->kindWords(), {}, db.path());
    return true;
}

void checkMonthTables(Database& db, int year, int month)
{
    for (MonthTable t : {MonthTable::PLA, MonthTable::PLB, MonthTable::PLS, MonthTable::PLD})
        checkMonthTable(db, monthTableName(t, year, month));
}

int ensureMonthKeyIndexes(Database& db) { return int(ensureIndexes(db, monthKeyIndexes(db)).added.size()); }

} // namespace db
