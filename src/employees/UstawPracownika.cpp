#include "employees/UstawPracownika.h"

#include <array>
#include <optional>

namespace employees {

UstawStatus UstawPracownika(db::SharedRecordsets& rs, int numer)
{
    if (rs.rsPRACDP.recordCount() <= 0)
        return UstawStatus::NoEmployees;

    const std::array<db::Recordset*, 5> all = {&rs.rsPRACDP, &rs.rsPRACPR, &rs.rsPRACZUS, &rs.rsPRACSK, &rs.rsPRACINF};
    for (db::Recordset* r : all) {
        if (r->recordCount() <= 0)
            return UstawStatus::NotFound;
    }

    std::array<std::optional<db::Bookmark>, 5> before;
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i]->onRow())
            before[i] = all[i]->bookmark();
    }

    bool found = true;
    static const db::Field prcId(QStringLiteral("PRC_ID"));
    const db::Cond key = db::eq(prcId, numer);
    for (db::Recordset* r : all)
        found = r->findFirst(key) && found;
    if (found)
        return UstawStatus::Found;

    for (size_t i = 0; i < all.size(); ++i) {
        if (before[i])
            all[i]->setBookmark(*before[i]);
    }
    return UstawStatus::NotFound;
}

} // namespace employees
