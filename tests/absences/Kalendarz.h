#pragma once
// A month of the days-off calendar for the absence tests: Saturdays and Sundays off, the
// other days working, days past the month's end -1; `zmiany` sets chosen days' codes.
#include "db/Database.h"

#include <QDate>
#include <map>

namespace testabs {

inline void miesiac(db::Database& db, int wlasciciel, int rok, int mies, const std::map<int, int>& zmiany = {})
{
    QString kolumny = QStringLiteral("Rok, Mies, PrcId");
    QString znaki = QStringLiteral("?, ?, ?");
    std::vector<db::Value> v{rok, mies, wlasciciel};
    for (int d = 1; d <= 31; ++d) {
        const QDate data(rok, mies, 1);
        int kod = d > data.daysInMonth() ? -1 : (QDate(rok, mies, d).dayOfWeek() >= 6 ? 1 : 0);
        if (auto z = zmiany.find(d); z != zmiany.end())
            kod = z->second;
        kolumny += QStringLiteral(", Dz%1").arg(d);
        znaki += QStringLiteral(", ?");
        v.push_back(kod);
    }
    db.exec(QStringLiteral("INSERT INTO KALENDARZ (%1) VALUES (%2)").arg(kolumny, znaki), v);
}

} // namespace testabs
