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

bool GrupaNumerow::czlonek(const db::RowCursor& r, int i, int& numer) const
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
            return false;
        n = std::int64_t(x);
        break;
    }
    default:
        return false;
    }
    if (n < numery_.front() || n > numery_.back() || !std::binary_search(numery_.begin(), numery_.end(), int(n)))
        return false;
    numer = int(n);
    return true;
}

QString WZakresie(const QString& kolumna) { return QStringLiteral("%1 >= ?1 AND %1 <= ?2").arg(kolumna); }

NumeryWTabelach::NumeryWTabelach(std::vector<QString> tabele, QString warunek)
    : tabele_(std::move(tabele)), warunek_(std::move(warunek))
{
    for (std::size_t t = 0; t < tabele_.size(); ++t) {
        if (!zapytanie_.isEmpty())
            zapytanie_ += QStringLiteral(" UNION ALL ");
        // +PRC_ID: the value as stored, not read as the column's declared kind
        zapytanie_ += QStringLiteral("SELECT %1, +PRC_ID FROM %2 WHERE %3 AND (%4)")
                          .arg(QString::number(t), tabele_[t], WZakresie(QStringLiteral("PRC_ID")), warunek_);
    }
}

std::vector<std::unordered_set<int>> NumeryWTabelach::czytaj(db::Database& db, const GrupaNumerow& grupa,
                                                             const db::Value& wartosc) const
{
    std::vector<std::unordered_set<int>> sa(tabele_.size());
    if (grupa.pusta() || tabele_.empty())
        return sa;
    db.eachRowTyped(zapytanie_, {grupa.od(), grupa.do_(), wartosc}, [&](const db::RowCursor& r) {
        if (int numer = 0; grupa.czlonek(r, 1, numer))
            sa[std::size_t(r.whole(0))].insert(numer);
    });
    return sa;
}

} // namespace payroll
