#include "payroll/calc/GrupaNumerow.h"

#include "db/Database.h"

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

QString GrupaNumerow::json() const
{
    QString s;
    s.reserve(qsizetype(numery_.size()) * 7 + 2);
    s += QLatin1Char('[');
    for (std::size_t i = 0; i < numery_.size(); ++i) {
        if (i)
            s += QLatin1Char(',');
        s += QString::number(numery_[i]);
    }
    s += QLatin1Char(']');
    return s;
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
        db.eachRowTyped(QStringLiteral("SELECT g.value FROM json_each(?1) AS g WHERE EXISTS (SELECT 1 FROM %1 AS o "
                                       "WHERE o.PRC_ID IS +g.value AND (%2))")
                            .arg(tabele_[t], warunek_),
                        {grupa.json(), db::Value(), wartosc},
                        [&](const db::RowCursor& r) { sa[t].insert(int(r.whole(0))); });
    }
    return sa;
}

} // namespace payroll
