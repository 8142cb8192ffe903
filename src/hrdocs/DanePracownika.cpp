/*
 * Reads the asked-for columns of one employee with a single query and keeps them in a hash. Both
 * storing and lookup go through klucz, so a field can be asked for with or without its table and
 * in any letter case.
 */
#include "hrdocs/DanePracownika.h"

#include "common/Format.h"
#include "db/Database.h"

namespace hrdocs {

namespace {

// "PRACDP.Naz" gives "NAZ"; a name without a dot is only upper-cased.
QString klucz(const QString& nazwa) { return nazwa.section(QLatin1Char('.'), -1).toUpper(); }

} // namespace

DanePracownika::DanePracownika(db::Database& db, int prcId, const QStringList& pola)
{
    // his row of PRACDP and of PRACPR, joined by the number
    const auto wiersze = db.query(QStringLiteral("SELECT %1 FROM PRACDP LEFT JOIN PRACPR ON PRACPR.PRC_ID = "
                                                 "PRACDP.PRC_ID WHERE PRACDP.PRC_ID = ?")
                                      .arg(pola.join(QStringLiteral(", "))),
                                  {prcId});
    // Column i of the first row belongs to pola[i]; two columns with the same name in different
    // tables share a key, and the later one wins.
    for (qsizetype i = 0; i < pola.size(); ++i)
        pola_.insert(klucz(pola[i]), wiersze.empty() ? db::Value() : wiersze.front()[std::size_t(i)]);
}

const db::Value& DanePracownika::pole(const QString& nazwa) const
{
    // Names never asked for return this one static null value, so the reference stays valid.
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
