#include "app/StartRecordsets.h"

#include "employees/EmployeeSchema.h"

namespace core {

void OtworzStartoweRecordsety(AppContext& ctx)
{
    db::Database& db = ctx.db();
    db::SharedRecordsets& rs = ctx.rs;
    const std::pair<db::Recordset*, QString> start[] = {
        {&rs.rsPRACDP, QStringLiteral("PRACDP")},   {&rs.rsPRACSK, QStringLiteral("PRACSK")},
        {&rs.rsPRACINF, QStringLiteral("PRACINF")}, {&rs.rsPRACPR, QStringLiteral("PRACPR")},
        {&rs.rsPRACZUS, QStringLiteral("PRACZUS")},
    };
    for (const auto& [r, table] : start) {
        r->openTable(db, table);
        r->setSort(QStringLiteral("PRC_ID"));
    }
    rs.rsSZ_PL.openTable(db, QStringLiteral("SZ_PL"));
    rs.rsSZ_PL.setSort(QStringLiteral("NR"));
    payroll::WczytajSkladnikiPlac(rs.rsSZ_PL, ctx.skladniki);
}

} // namespace core
