#include "payroll/calc/GrupaNumerow.h"

#include "db/Database.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace payroll {

GrupaNumerow::GrupaNumerow(std::span<const int> numery) : numery_(numery.begin(), numery.end())
{
    std::sort(numery_.begin(), numery_.end());
    numery_.erase(std::unique(numery_.begin(), numery_.end()), numery_.end());
}

GrupaNumerow::Klucz GrupaNumerow::rozpoznaj(const db::RowCursor& r, int i, int& numer) const
{
    std::int64_t n = 0;
    switch (r.type(i)) {
    case db::ValueType::Int:
        n = r.whole(i);
        break;
    case db::ValueType::Double: {
        // equal to a whole number only when it is one (SQLite compares the two exactly)
        const double x = r.real(i);
        if (!(x >= double(std::numeric_limits<int>::min()) && x <= double(std::numeric_limits<int>::max()))
            || std::trunc(x) != x)
            return Klucz::Poza;
        n = std::int64_t(x);
        break;
    }
    case db::ValueType::Null:
        return Klucz::Poza;
    default:
        return Klucz::Tekst;
    }
    if (n < numery_.front() || n > numery_.back() || !std::binary_search(numery_.begin(), numery_.end(), int(n)))
        return Klucz::Poza;
    numer = int(n);
    return Klucz::Czlonek;
}

QString WZakresie(const QString& kolumna) { return QStringLiteral("%1 >= ?1 AND %1 <= ?2").arg(kolumna); }

QString Tekstowe(const QString& kolumna) { return QStringLiteral("%1 >= ''").arg(kolumna); }

NumeryWTabelach::NumeryWTabelach(std::vector<QString> tabele, QString warunek)
    : tabele_(std::move(tabele)), warunek_(std::move(warunek))
{
    for (std::size_t t = 0; t < tabele_.size(); ++t)
        for (const QString& wiersze : {WZakresie(QStringLiteral("PRC_ID")), Tekstowe(QStringLiteral("PRC_ID"))}) {
            if (!zapytanie_.isEmpty())
                zapytanie_ += QStringLiteral(" UNION ALL ");
            // +PRC_ID: the value as stored, not read as the column's declared kind
            zapytanie_ += QStringLiteral("SELECT %1, +PRC_ID FROM %2 WHERE %3 AND (%4)")
                              .arg(QString::number(t), tabele_[t], wiersze, warunek_);
        }
}

std::vector<std::unordered_set<int>> NumeryWTabelach::czytaj(db::Database& db, const GrupaNumerow& grupa,
                                                             const db::Value& wartosc) const
{
    std::vector<std::unordered_set<int>> sa(tabele_.size());
    if (grupa.pusta() || tabele_.empty())
        return sa;
    std::vector<char> tekst(tabele_.size(), 0);
    db.eachRowTyped(zapytanie_, {grupa.od(), grupa.do_(), wartosc}, [&](const db::RowCursor& r) {
        const auto t = std::size_t(r.whole(0));
        int numer = 0;
        switch (grupa.rozpoznaj(r, 1, numer)) {
        case GrupaNumerow::Klucz::Czlonek:
            sa[t].insert(numer);
            break;
        case GrupaNumerow::Klucz::Tekst:
            tekst[t] = 1;
            break;
        case GrupaNumerow::Klucz::Poza:
            break;
        }
    });
    for (std::size_t t = 0; t < tabele_.size(); ++t) {
        if (!tekst[t])
            continue;
        sa[t].clear();
        // the numbers one by one, each bound (a bound number has no affinity of its own, nor
        // has `+value`), a few hundred to a statement
        const std::vector<int>& numery = grupa.numery();
        constexpr std::size_t Naraz = 500;
        for (std::size_t od = 0; od < numery.size(); od += Naraz) {
            const std::size_t ile = std::min(Naraz, numery.size() - od);
            QStringList wiersze;
            std::vector<db::Value> wartosci{db::Value(), db::Value(), wartosc};
            for (std::size_t i = 0; i < ile; ++i) {
                wiersze << QStringLiteral("(?%1)").arg(i + 4);
                wartosci.emplace_back(numery[od + i]);
            }
            db.eachRowTyped(QStringLiteral("WITH g(value) AS (VALUES %3) SELECT g.value FROM g WHERE EXISTS (SELECT 1 "
                                           "FROM %1 AS o WHERE o.PRC_ID IS +g.value AND (%2))")
                                .arg(tabele_[t], warunek_, wiersze.join(QLatin1Char(','))),
                            wartosci, [&](const db::RowCursor& r) { sa[t].insert(int(r.whole(0))); });
        }
    }
    return sa;
}

} // namespace payroll
