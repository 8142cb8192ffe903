#include "hrdocs/DanePracownika.h"

#include "common/Format.h"
#include "core/NowyRekord.h"
#include "db/Database.h"

namespace hrdocs {

namespace {

QString klucz(const QString& nazwa) { return nazwa.section(QLatin1Char('.'), -1).toUpper(); }

} // namespace

DanePracownika::DanePracownika(db::Database& db, int prcId, const QStringList& pola)
{
    // each table's row of his by its key
    const auto dp = core::WarunekKlucza({{QStringLiteral("PRC_ID"), prcId}}, QStringLiteral("PRACDP."));
    const auto pr = core::WarunekKlucza({{QStringLiteral("PRC_ID"), prcId}}, QStringLiteral("PRACPR."));
    std::vector<db::Value> wartosci = pr.wartosci;
    wartosci.insert(wartosci.end(), dp.wartosci.begin(), dp.wartosci.end());
    const auto wiersze = db.query(QStringLiteral("SELECT %1 FROM PRACDP LEFT JOIN PRACPR ON %2%3")
                                      .arg(pola.join(QStringLiteral(", ")), pr.warunek, dp.sql),
                                  wartosci);
    for (qsizetype i = 0; i < pola.size(); ++i)
        pola_.insert(klucz(pola[i]), wiersze.empty() ? db::Value() : wiersze.front()[std::size_t(i)]);
}

const db::Value& DanePracownika::pole(const QString& nazwa) const
{
    static const db::Value brak;
    const auto it = pola_.constFind(klucz(nazwa));
    return it == pola_.constEnd() ? brak : *it;
}

QString DanePracownika::dataDluga(const QString& nazwa) const { return conv::formatLongDate(pole(nazwa).toDate()); }

QString DanePracownika::polacz(const QStringList& nazwy, const QString& lacznik) const
{
    QStringList teksty;
    for (const QString& n : nazwy)
        teksty << tekst(n);
    return teksty.join(lacznik);
}

} // namespace hrdocs
