#include "app/StartRecordsets.h"

#include "employees/EmployeeSchema.h"
#include "employees/ZapisPracownika.h"

namespace core {

namespace {

// The start reads each page of its tables once, from the first row to the last: SQLite's
// cache of pages would only fill up with pages no one reads again, a fresh page of memory
// each. While the tables are read the cache is kept to a few pages; then it is let grow
// again as the run reads.
class MalaPamiecStron {
public:
    explicit MalaPamiecStron(db::Database& db) : db_(db), bylo_(db.scalar(QStringLiteral("PRAGMA cache_size")))
    {
        db_.exec(QStringLiteral("PRAGMA cache_size = 16"));
    }
    ~MalaPamiecStron()
    {
        try {
            db_.exec(QStringLiteral("PRAGMA cache_size = %1").arg(bylo_.toInt()));
        } catch (const std::exception&) { // the connection keeps the small cache: slower, never wrong
        }
    }
    MalaPamiecStron(const MalaPamiecStron&) = delete;
    MalaPamiecStron& operator=(const MalaPamiecStron&) = delete;

private:
    db::Database& db_;
    db::Value bylo_;
};

} // namespace

void OtworzStartoweRecordsety(AppContext& ctx)
{
    db::Database& db = ctx.db();
    db::SharedRecordsets& rs = ctx.rs;
    const MalaPamiecStron pamiec(db);
    // asked before the reading: a commit of another desk during it is a change seen later
    const db::OdczytPliku odczyt = employees::WersjaPliku(db);
    const std::pair<db::Recordset*, QString> start[] = {
        {&rs.rsPRACDP, QStringLiteral("PRACDP")},   {&rs.rsPRACSK, QStringLiteral("PRACSK")},
        {&rs.rsPRACINF, QStringLiteral("PRACINF")}, {&rs.rsPRACPR, QStringLiteral("PRACPR")},
        {&rs.rsPRACZUS, QStringLiteral("PRACZUS")},
    };
    for (const auto& [r, table] : start) {
        r->openTable(db, table);
        r->setSort(QStringLiteral("PRC_ID"));
    }
    rs.odczytPracownikow = odczyt;
    rs.rsSZ_PL.openTable(db, QStringLiteral("SZ_PL"));
    rs.rsSZ_PL.setSort(QStringLiteral("NR"));
    payroll::WczytajSkladnikiPlac(rs.rsSZ_PL, ctx.skladniki);
}

} // namespace core
