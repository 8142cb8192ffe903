#include "db/MonthTables.h"

#include "common/LataDat.h"
#include "db/DataError.h"
#include "db/Database.h"
#include "db/NumberKeys.h"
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

namespace {

constexpr MonthTable PayrollTables[] = {MonthTable::PLA, MonthTable::PLB, MonthTable::PLS, MonthTable::PLD};

// The check's decision on what holds the name `table` in the file `file`.
bool decide(const QString& table, const std::optional<HeldName>& held, bool mayLack, const QString& file)
{
    if (!held) {
        if (mayLack)
            return false;
        throw DataError::tableMissing(table, {}, file);
    }
    if (held->kind != QLatin1String("table"))
        throw DataError::notATable(table, held->kindWords(), {}, file);
    return true;
}

} // namespace

bool checkMonthTable(Database& db, const QString& table, bool mayLack)
{
    if (!decide(table, heldInFile(db, table), mayLack, db.path()))
        return false;
    if (NumberKeys* door = doorOf(db))
        door->monthTableMet(db, table); // the door of the file's numbers (NumberKeys.h)
    return true;
}

bool checkProgramTable(Database& db, const QString& table, bool mayLack)
{
    return decide(table, heldInFile(db, table), mayLack, db.path());
}

QString monthTableInTheWay(Database& db, const QString& table)
{
    const QString notMade = QStringLiteral(". Miesiąc nie został utworzony: ");
    try {
        if (!checkMonthTable(db, table, true))
            return {};
    } catch (const DataError& e) {
        // the name given to a view, an index or a table of another kind, which a new table
        // cannot take
        if (e.notATable().isEmpty())
            throw;
        QString text = e.message();
        text[0] = text[0].toUpper();
        return text + notMade
               + QStringLiteral("zmień nazwę tego obiektu (albo usuń go, gdy nie jest potrzebny) i utwórz miesiąc "
                                "jeszcze raz.");
    }
    return QStringLiteral("W bazie danych pozostała tabela ") + table + notMade
           + QStringLiteral("zmień nazwę tej tabeli (albo usuń ją, gdy nie jest potrzebna) i utwórz miesiąc jeszcze "
                            "raz.");
}

void checkMonthTables(Database& db, int year, int month) { MonthTablesInFile(db).check(year, month); }

MonthTablesInFile::MonthTablesInFile(Database& db) : db_(&db), file_(db.path()), names_(db.fileNames()) {}

void MonthTablesInFile::check(int year, int month) const
{
    for (MonthTable t : PayrollTables) {
        const QString table = monthTableName(t, year, month);
        decide(table, names_.held(table, QStringLiteral("main")), false, file_);
        if (NumberKeys* door = doorOf(*db_))
            door->monthTableMet(*db_, table); // the door of the file's numbers (NumberKeys.h)
    }
}

int ensureMonthKeyIndexes(Database& db) { return int(ensureIndexes(db, monthKeyIndexes(db)).added.size()); }

} // namespace db
