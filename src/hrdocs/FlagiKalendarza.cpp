/*
 * Reads the KALENDARZ rows that match a caller-given condition in one query, selecting the key
 * column and then Dz1..Dz31, and turns each row into a 31-day flag array keyed by the key's value.
 */
#include "hrdocs/FlagiKalendarza.h"

#include "db/Database.h"

#include <QStringList>

namespace hrdocs {

std::map<int, FlagiMiesiaca> FlagiKalendarza(db::Database& db, const QString& klucz, const QString& warunek,
                                             const std::vector<db::Value>& parametry)
{
    QStringList dni;
    for (int d = 1; d <= 31; ++d)
        dni << QStringLiteral("Dz%1").arg(d);
    std::map<int, FlagiMiesiaca> wynik;
    const auto wiersze = db.query(
        QStringLiteral("SELECT %1, %2 FROM KALENDARZ WHERE %3").arg(klucz, dni.join(QStringLiteral(", ")), warunek),
        parametry);
    for (const auto& w : wiersze) {
        FlagiMiesiaca f{};
        for (std::size_t d = 0; d < 31; ++d)
            f[d] = w[d + 1].isNull() ? -1 : int(w[d + 1].toInt());
        // emplace keeps the first row when two rows share a key value.
        wynik.emplace(int(w[0].toInt()), f);
    }
    return wynik;
}

} // namespace hrdocs
