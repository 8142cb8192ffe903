#include "payroll/PlatnosciListy.h"

#include "db/Database.h"
#include "db/MonthTables.h"
#include "db/Recordset.h"

namespace payroll {

namespace {

QString pla(int rok, int mies) { return db::monthTableName(db::MonthTable::PLA, rok, mies); }

// The rows of PLA (with PLB's package and flag when `zPLB`) in order of employee and list;
// `kolumna` is the amount read.
template <class F>
void wierszePLA(db::Database& db, int rok, int mies, const QString& kolumna, bool zPLB, F&& kazdy)
{
    // the month's tables as the file holds them, before a statement names one
    db::checkMonthTables(db, rok, mies);
    const QString sql =
        zPLB ? QStringLiteral("SELECT a.PRC_ID, a.LISTA, a.%1, b.PACZKA, b.WYS_MCS FROM %2 a "
                              "JOIN %3 b ON b.PRC_ID = a.PRC_ID AND b.LISTA = a.LISTA "
                              "ORDER BY a.PRC_ID, a.LISTA")
                   .arg(kolumna, pla(rok, mies), db::monthTableName(db::MonthTable::PLB, rok, mies))
             : QStringLiteral("SELECT PRC_ID, LISTA, %1 FROM %2 ORDER BY PRC_ID, LISTA").arg(kolumna, pla(rok, mies));
    db::Recordset r;
    r.openQuery(db, sql);
    for (; !r.eof(); r.moveNext())
        kazdy(r);
}

WierszPlatnosci wiersz(const db::Recordset& r)
{
    return {int(r.value(0).toInt()), r.value(1).toText(), r.value(2).isNull() ? Currency() : r.value(2).toMoney()};
}

} // namespace

bool WierszOtwartejListy(const QString& symbolListy, const QString& lista)
{
    if (symbolListy.isEmpty() || symbolListy == QLatin1String(" "))
        return true;
    return !lista.isEmpty() && symbolListy.contains(lista);
}

std::optional<Currency> KwotaPrzelewu(db::Database& db, int rok, int mies, int prcId, const QString& lista)
{
    db::Recordset r;
    r.openQuery(db, QStringLiteral("SELECT PRZELEWEM FROM %1 WHERE PRC_ID = ? AND LISTA = ?").arg(pla(rok, mies)),
                {prcId, lista});
    if (r.eof())
        return std::nullopt;
    return r.value(0).isNull() ? Currency() : r.value(0).toMoney();
}

std::vector<WierszPlatnosci> PrzelewyListy(db::Database& db, int rok, int mies, const QString& symbolListy)
{
    std::vector<WierszPlatnosci> w;
    wierszePLA(db, rok, mies, QStringLiteral("PRZELEWEM"), false, [&](const db::Recordset& r) {
        WierszPlatnosci p = wiersz(r);
        if (WierszOtwartejListy(symbolListy, p.lista) && p.kwota > Currency())
            w.push_back(p);
    });
    return w;
}

Currency PodatekListy(db::Database& db, int rok, int mies, const QString& symbolListy)
{
    Currency suma;
    wierszePLA(db, rok, mies, QStringLiteral("PODATEK"), false, [&](const db::Recordset& r) {
        const WierszPlatnosci p = wiersz(r);
        if (WierszOtwartejListy(symbolListy, p.lista))
            suma = suma + p.kwota;
    });
    return suma;
}

std::vector<WierszPlatnosci> WierszeMCS(db::Database& db, int rok, int mies, const QString& symbolListy, int paczka)
{
    std::vector<WierszPlatnosci> w;
    wierszePLA(db, rok, mies, QStringLiteral("PRZELEWEM"), true, [&](const db::Recordset& r) {
        WierszPlatnosci p = wiersz(r);
        const bool wyslany = r.value(4).toText().compare(QLatin1String("T"), Qt::CaseInsensitive) == 0;
        if (WierszOtwartejListy(symbolListy, p.lista) && !r.value(3).isNull() && r.value(3).toInt() == paczka
            && !wyslany && p.kwota > Currency())
            w.push_back(p);
    });
    return w;
}

void OznaczWyslaneMCS(db::Recordset& plb, const std::vector<WierszPlatnosci>& wiersze)
{
    const std::optional<db::Bookmark> bylo = plb.onRow() ? std::optional(plb.bookmark()) : std::nullopt;
    for (const WierszPlatnosci& w : wiersze) {
        // The symbol is compared exactly: "a" and "A" are two lists.
        for (bool jest = plb.findFirst(db::eq(QStringLiteral("PRC_ID"), w.prcId));
             jest && plb.onRow() && plb.integer(QStringLiteral("PRC_ID")) == w.prcId; plb.moveNext())
            if (plb.text(QStringLiteral("LISTA")) == w.lista) {
                plb.setValue(QStringLiteral("WYS_MCS"), QStringLiteral("T"));
                break;
            }
    }
    plb.updateBatch();
    if (bylo)
        plb.setBookmark(*bylo);
}

} // namespace payroll
