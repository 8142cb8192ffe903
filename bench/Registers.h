#pragma once
// The leave and sick-leave registers of a generated file: every employee's periods of the
// years before and up to 2002, as the registers' figures read them over one year of history
// and over three.
#include "GeneratedDb.h"

namespace bench {

// Every one of employees 1 to `n` given, for each of the `lata` years up to 2002, four leaves
// (February, May, August and a day's leave in November) and two sick leaves (March and
// October), their days moved by the employee's number so that they differ, the dates stored as
// the program stores them.
inline void periodsOfYears(db::Database& d, int n, int lata)
{
    struct Okres {
        int mies, od, do_, rodzaj;
    };
    const Okres urlopy[] = {{2, 4, 8, 0}, {5, 6, 17, 0}, {8, 1, 14, 0}, {11, 12, 12, 2}};
    const Okres zwolnienia[] = {{3, 10, 14, 0}, {10, 2, 6, 0}};
    db::Transaction t(d);
    for (int rok = 2003 - lata; rok <= 2002; ++rok)
        for (int id = 1; id <= n; ++id) {
            const int s = id % 3;
            for (const Okres& o : urlopy)
                d.exec(QStringLiteral("INSERT INTO URL (prc_id, Naz, Imie, Data, data_do, Rodzaj, il_dni, Kwota) "
                                      "VALUES (?, 'Nowak', 'Jan', ?, ?, ?, ?, ?)"),
                       {id, QDate(rok, o.mies, o.od + s), QDate(rok, o.mies, o.do_ + s), o.rodzaj,
                        double(o.do_ - o.od + 1), Currency::fromUnits(100 + s)});
            for (const Okres& o : zwolnienia)
                d.exec(QStringLiteral("INSERT INTO ZW (prc_id, Naz, Imie, Data, data_do, st_proc, Kwota) "
                                      "VALUES (?, 'Nowak', 'Jan', ?, ?, ?, ?)"),
                       {id, QDate(rok, o.mies, o.od + s), QDate(rok, o.mies, o.do_ + s), Currency::fromUnits(80),
                        Currency::fromUnits(50 + s)});
        }
    t.commit();
}

} // namespace bench
