#include "tax/Podatnik.h"

#include "db/Database.h"

#include <stdexcept>

namespace tax {

namespace {

// Whether `pole` is a field's name: a letter or "_", then letters, digits and "_" (ASCII).
bool nazwaPola(const QString& pole)
{
    if (pole.isEmpty() || (pole.front() >= u'0' && pole.front() <= u'9'))
        return false;
    for (const QChar c : pole) {
        const char16_t u = c.unicode();
        if (!((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_'))
            return false;
    }
    return true;
}

} // namespace

std::optional<Podatnik> CzytajPodatnika(db::Database& db, int prcId, const QStringList& polaPRACDP)
{
    // the statement's text made once for the fields asked last (a form asks the same ones of
    // each of its people)
    thread_local QStringList pola;
    thread_local QString sql;
    if (sql.isEmpty() || pola != polaPRACDP) {
        QString tekst = QStringLiteral("SELECT ");
        for (const QString& pole : polaPRACDP) {
            if (!nazwaPola(pole))
                throw std::logic_error("taxpayer: not a field name");
            tekst += QLatin1String("d.") + pole + QLatin1String(", ");
        }
        // his row of PRACDP and PRACPR joined by the number, and his rows of the other three
        tekst += QLatin1String("p.us_id FROM PRACDP d JOIN PRACPR p ON p.PRC_ID = d.PRC_ID WHERE d.PRC_ID = ?1 "
                               "AND EXISTS (SELECT 1 FROM PRACSK WHERE PRC_ID = ?1) "
                               "AND EXISTS (SELECT 1 FROM PRACINF WHERE PRC_ID = ?1) "
                               "AND EXISTS (SELECT 1 FROM PRACZUS WHERE PRC_ID = ?1) LIMIT 1");
        sql = std::move(tekst);
        pola = polaPRACDP;
    }
    const auto w = db.query(sql, {prcId});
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
