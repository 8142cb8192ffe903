// The month's totals the payroll list window writes as it closes (ZapiszSumy: the month's
// PLA rows each joined with its PLB row as the window finds it, summed in one statement
// inside the transaction that stores them into the month's PLACE row, then the register of
// months read again to show them), at 1 000 and 10 000 employees on one list of March,
// beside the floor: the same aggregate through SQLite's C API and the one write of the
// totals row, in one transaction. The floor writes into a copy of the file of its own, opened
// as the program opens it, so that each starts from a connection that has read nothing of
// the month. Processor times; the goal is 2.
#include "GeneratedDb.h"
#include "Measure.h"
#include "core/month/DostepPlac.h"
#include "db/SharedRecordsets.h"
#include "payroll/ListaPlac.h"
#include "payroll/MiesiacPlac.h"

namespace {

// March 2002 of `n` employees, every row on list A, open as the payroll list window has it
// (the header rows located, the four tables open), and the floor's copy of the same file.
struct Marzec {
    explicit Marzec(int n)
    {
        d = bench::cachedDatabase(QStringLiteral("totals-%1").arg(n), [n] {
            return bench::employeesDatabase(n, [n](db::Database& d) {
                db::SharedRecordsets naglowki;
                payroll::UtworzMiesiac(d, naglowki.rsPLACE, naglowki.rsPLACEN, naglowki.rsPLACEK, 2002, 3);
                bench::fillMonth(d, 2002, 3, n);
            });
        });
        floorDb = bench::floorCopy(d);
        if (core::OtworzMiesiacPlac(*d, rs, 2002, 3) != core::PlaceStatus::Znaleziono)
            throw std::runtime_error("the month could not be opened");
    }
    std::unique_ptr<db::Database> d;
    std::unique_ptr<db::Database> floorDb;
    db::SharedRecordsets rs;
};

// The floor: the month's count and totals in one aggregate of the same join, and the one
// write of the month's PLACE row (unless locked), in one transaction; gives the totals.
std::array<std::int64_t, 18> sumsAndWrite(db::Database& d)
{
    static const char* const sources[16] = {
        "a.BRUTTO", "a.PODATEK", "a.NETTO", "a.SKL_FP",     "a.SKL_FGSP", "a.KUP",   "a.PPD",   "b.FEPRD",
        "b.FRPRD",  "b.FEPRC",   "b.FRPRC", "a.DO_WYPLATY", "b.FCPRC",    "b.FWPRD", "b.UBZDR", nullptr};
    std::string select = "SELECT COUNT(*)";
    for (const char* s : sources)
        select += s ? std::string(", SUM(") + s + ")"
                    : std::string(", SUM(COALESCE(a.DODATKI, 0) - COALESCE(a.POTRACENIA, 0))");
    select += ", SUM(b.rowid IS NULL) FROM PLA200203 AS a LEFT JOIN PLB200203 AS b ON b.rowid = (SELECT p.rowid FROM "
              "PLB200203 AS p WHERE p.PRC_ID = a.PRC_ID AND p.LISTA = a.LISTA COLLATE BINARY ORDER BY p.rowid LIMIT 1)";
    std::string update = "UPDATE PLACE SET il_wyplat = ?";
    for (const char* f : payroll::PolaSumMiesiaca)
        update += std::string(", ") + f + " = ?";
    update += " WHERE rowid = (SELECT rowid FROM PLACE WHERE Rok = '2002' AND Mies = '03' ORDER BY rowid LIMIT 1) AND "
              "COALESCE(UPPER(akc), '') <> 'T'";
    std::array<std::int64_t, 18> sums{};
    d.runControl(QStringLiteral("BEGIN"));
    sqlite3_stmt* st = bench::prepareOn(d, select.c_str());
    if (sqlite3_step(st) == SQLITE_ROW)
        for (int i = 0; i < 18; ++i)
            sums[size_t(i)] = sqlite3_column_int64(st, i);
    sqlite3_finalize(st);
    st = bench::prepareOn(d, update.c_str());
    for (int i = 0; i < 17; ++i)
        sqlite3_bind_int64(st, i + 1, sums[size_t(i)]);
    sqlite3_step(st);
    sqlite3_finalize(st);
    d.runControl(QStringLiteral("COMMIT"));
    return sums;
}

void BM_MonthTotalsAgainstCApi(benchmark::State& state)
{
    const int n = int(state.range(0));
    Marzec m(n);
    bench::Times figure, floor;
    for (auto _ : state) {
        std::optional<payroll::SumyMiesiaca> s;
        const bench::Times f =
            bench::timesOf([&] { s = payroll::ZapiszSumy(*m.d, m.rs.rsPLACE, 2002, 3); }, bench::Step::Figure);
        std::array<std::int64_t, 18> sums{};
        floor += bench::timesOf([&] { sums = sumsAndWrite(*m.floorDb); }, bench::Step::Floor);
        // both stored the same totals of every row
        if (!s || s->il_wyplat != n || sums[0] != n || s->kwoty[0].raw() != sums[1] || s->brakiPLB != 0) {
            state.SkipWithError("the totals were not stored");
            return;
        }
        figure += f;
        state.SetIterationTime(f.wall);
    }
    bench::figureFloorAndGoal(state, figure, floor, 2);
}
BENCHMARK(BM_MonthTotalsAgainstCApi)
    ->Arg(1000)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::iterations(3));

} // namespace
