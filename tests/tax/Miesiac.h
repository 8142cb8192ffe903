#pragma once
// A payroll month for the tax-form tests: its header rows in PLACE, PLACEN and PLACEK and,
// unless asked not to, its four month tables, empty.
#include "db/Database.h"
#include "payroll/MiesiacPlac.h"

namespace testtax {

inline void miesiac(db::Database& db, int rok, int mies, bool zTabelami = true)
{
    for (const char* t : {"PLACE", "PLACEN", "PLACEK"})
        db.exec(QStringLiteral("INSERT INTO %1 (Rok, Mies) VALUES (?, ?)").arg(QString::fromLatin1(t)),
                {QString::number(rok), QStringLiteral("%1").arg(mies, 2, 10, QLatin1Char('0'))});
    if (zTabelami)
        for (db::MonthTable t : payroll::TabeleMiesiaca)
            db.Polecenie(payroll::definicjaTabeliMiesiaca(t, rok, mies));
}

} // namespace testtax
