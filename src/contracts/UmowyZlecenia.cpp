#include "contracts/UmowyZlecenia.h"

#include "db/Database.h"
#include "db/StoredDay.h"

#include <QStringList>

namespace contracts {

SumyUmowZlecenia SumujUmowyZlecenia(db::Database& db, int prcId, const QDate& od, const QDate& do_)
{
    SumyUmowZlecenia s;
    // his contracts paid in the period, the payout days as read, on the ranges of the index of his
    // payout dates that can hold them
    QStringList czesci;
    std::vector<db::Value> wartosci;
    for (const db::TextRange& zakres : db::textRangesOfDays(QStringLiteral("data_wyp"), od, do_)) {
        czesci << QStringLiteral("SELECT UZLID, Brutto, koszt_uz, Podatek, Feprc, Frprc, FcPrc, Ubzdr FROM UZL WHERE "
                                 "prc_id = ? AND ")
                      + zakres.sql + QStringLiteral(" AND ") + db::storedDay(QStringLiteral("data_wyp"))
                      + QStringLiteral(" BETWEEN ? AND ?");
        wartosci.emplace_back(prcId);
        wartosci.insert(wartosci.end(), zakres.values.begin(), zakres.values.end());
        wartosci.insert(wartosci.end(), {od, do_});
    }
    const auto wiersze =
        db.query(czesci.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY UZLID"), wartosci);
    for (const auto& w : wiersze) {
        Currency* sumy[] = {&s.brutto, &s.kosztUz, &s.podatek, &s.feprc, &s.frprc, &s.fcprc, &s.ubzdr};
        for (std::size_t i = 0; i < std::size(sumy); ++i)
            if (!w[i + 1].isNull())
                *sumy[i] += w[i + 1].toMoney();
    }
    return s;
}

} // namespace contracts
