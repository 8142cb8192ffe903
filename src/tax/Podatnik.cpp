#include "tax/Podatnik.h"

#include "core/NowyRekord.h"
#include "db/Database.h"

#include <QRegularExpression>
#include <stdexcept>

namespace tax {

std::optional<Podatnik> CzytajPodatnika(db::Database& db, int prcId, const QStringList& polaPRACDP)
{
    static const QRegularExpression nazwa(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    QString kolumny;
    for (const QString& pole : polaPRACDP) {
        if (!nazwa.match(pole).hasMatch())
            throw std::logic_error("taxpayer: not a field name");
        kolumny += QStringLiteral("d.%1, ").arg(pole);
    }
    // his row of each of the four tables by its key, as the presence checks find him
    const auto jego = [&](const char* tabela, const QString& nazwa = {}) {
        return core::WarunekKlucza(db, QString::fromLatin1(tabela), {{QStringLiteral("PRC_ID"), prcId}}, nazwa);
    };
    const auto pr = jego("PRACPR", QStringLiteral("p.")), dp = jego("PRACDP", QStringLiteral("d.")),
               sk = jego("PRACSK"), inf = jego("PRACINF"), zus = jego("PRACZUS");
    std::vector<db::Value> wartosci;
    for (const auto* w : {&pr, &dp, &sk, &inf, &zus})
        wartosci.insert(wartosci.end(), w->wartosci.begin(), w->wartosci.end());
    const auto w = db.query(QStringLiteral("SELECT %1p.us_id FROM PRACDP d JOIN PRACPR p ON %2%3 "
                                           "AND EXISTS (SELECT 1 FROM PRACSK%4) "
                                           "AND EXISTS (SELECT 1 FROM PRACINF%5) "
                                           "AND EXISTS (SELECT 1 FROM PRACZUS%6) LIMIT 1")
                                .arg(kolumny, pr.warunek, dp.sql, sk.sql, inf.sql, zus.sql),
                            wartosci);
    if (w.empty())
        return std::nullopt;
    Podatnik p;
    const auto n = std::ptrdiff_t(polaPRACDP.size());
    p.pola.assign(w[0].begin(), w[0].begin() + n);
    p.usId = w[0][std::size_t(n)];
    return p;
}

QString NazwaUrzedu(db::Database& db, const db::Value& usId)
{
    if (usId.isNull() || usId.toInt() == 0)
        return {};
    const auto urzad = core::WarunekKlucza(db, QStringLiteral("US"), {{QStringLiteral("US_ID"), usId.toInt()}});
    const db::Value v =
        db.scalar(QStringLiteral("SELECT Nazwa FROM US") + urzad.sql + QStringLiteral(" LIMIT 1"), urzad.wartosci);
    return v.isNull() ? QString() : v.toText();
}

} // namespace tax
