#include "contracts/UmowyZlecenia.h"

#include "db/Database.h"
#include "db/StoredDay.h"

namespace contracts {

SumyUmowZlecenia SumujUmowyZlecenia(db::Database& db, int prcId, const QDate& od, const QDate& do_)
{
    SumyUmowZlecenia s;
    const auto wiersze = db.query(
        QStringLiteral("SELECT Brutto, koszt_uz, Podatek, Feprc, Frprc, FcPrc, Ubzdr FROM UZL WHERE prc_id = ? AND ")
            + db::storedDay(QStringLiteral("data_wyp")) + QStringLiteral(" BETWEEN ? AND ? ORDER BY UZLID"),
        {prcId, od, do_});
    for (const auto& w : wiersze) {
        Currency* sumy[] = {&s.brutto, &s.kosztUz, &s.podatek, &s.feprc, &s.frprc, &s.fcprc, &s.ubzdr};
        for (std::size_t i = 0; i < std::size(sumy); ++i)
            if (!w[i].isNull())
                *sumy[i] += w[i].toMoney();
    }
    return s;
}

} // namespace contracts
