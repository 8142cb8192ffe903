#include "tax/Podatnik.h"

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
    const auto w = db.query(QStringLiteral("SELECT %1p.us_id FROM PRACDP d JOIN PRACPR p ON p.PRC_ID = d.PRC_ID "
                                           "WHERE d.PRC_ID = ? "
                                           "AND EXISTS (SELECT 1 FROM PRACSK WHERE PRC_ID = ?) "
                                           "AND EXISTS (SELECT 1 FROM PRACINF WHERE PRC_ID = ?) "
                                           "AND EXISTS (SELECT 1 FROM PRACZUS WHERE PRC_ID = ?) LIMIT 1")
                                .arg(kolumny),
                            {prcId, prcId, prcId, prcId});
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
    const db::Value v = db.scalar(QStringLiteral("SELECT Nazwa FROM US WHERE US_ID = ? LIMIT 1"), {usId.toInt()});
    return v.isNull() ? QString() : v.toText();
}

} // namespace tax
