#include "db/MonthTables.h"

#include "db/DataError.h"

namespace db {

QString monthTableName(MonthTable prefix, int year, int month)
{
    if (year < 1900 || year > 9999 || month < 1 || month > 12)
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

} // namespace db
