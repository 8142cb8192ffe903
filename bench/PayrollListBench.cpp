// A payroll list at the size of a large employer: a batch run putting 10 000 employees on
// one list of March (their four rows, the days of the month, "Przepisz" and the
// recalculation with the income of January and February), beside the floor: the same
// personnel rows read and the same four rows per employee written through SQLite's C API
// in one transaction. Ratios of processor times; the peak of resident memory above the
// run's start is a counter (peak_mb).
// Then the recalculation of every row of the month in the process that has just run the
// batch, at 1 000, 3 000 and 10 000 employees, beside the same recalculation on the month
// opened afresh (as a fresh process has it): the batch must leave nothing behind that
// makes the next work on the month grow faster than the month.
// Run: build/bench/morwik_bench --benchmark_filter='Batch|AfterBatch'
#include "GeneratedDb.h"
#include "Figures.h"
#include "Measure.h"
#include "config/Katalog.h"
#include "config/Stale.h"
#include "core/month/DostepPlac.h"
#include "db/MonthTables.h"
#include "db/SharedRecordsets.h"
#include "payroll/MiesiacPlac.h"
#include "employees/EmployeeSchema.h"
#include "payroll/calc/DodaniePracownika.h"
#include "payroll/calc/Przeliczenie.h"
#include "ui/Dialogs.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <numeric>

namespace {

constexpr int Employees = 10000;

// Every question of the run is answered Yes (days counted, counts copied); the run asks
// each batch question once, so the count of questions stays small.
class YesDialogs : public ui::Dialogs {
public:
    ui::Answer message(const QString&, ui::Icon, ui::Buttons, const QString&) override
    {
        ++asked;
        return ui::Answer::Yes;
    }
    std::optional<QString> inputBox(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<QString> openFileName(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<QString> saveFileName(const QString&, const QString&, const QString&, bool) override { return {}; }
    std::optional<QString> existingDirectory(const QString&, const QString&) override { return {}; }
    int popupMenu(const QStringList&, QWidget*, const QList<int>&) override { return -1; }
    void beginWait() override {}
    void endWait() override {}
    int exec(QDialog&) override { return 0; }
    int asked = 0;
};

// The month tables' rows written the plain way: one prepared insert per table with every
// column bound, in one transaction.
void writePlain(db::Database& d, int rok, int mies, int employees = Employees)
{
    sqlite3* c = bench::handle(d);
    sqlite3_exec(c, "BEGIN", nullptr, nullptr, nullptr);
    for (const db::MonthTable m : payroll::TabeleMiesiaca) {
        const auto cols = payroll::kolumnyMiesiaca(m);
        QStringList names, marks;
        for (const auto& k : cols) {
            names << k.name;
            marks << QStringLiteral("?");
        }
        const QByteArray sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(db::monthTableName(m, rok, mies), names.join(u','), marks.join(u','))
                                   .toUtf8();
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(c, sql.constData(), -1, &st, nullptr);
        for (int id = 1; id <= employees; ++id) {
            for (int i = 0; i < int(cols.size()); ++i) {
                const QString& n = cols[std::size_t(i)].name;
                if (n.compare(QStringLiteral("PRC_ID"), Qt::CaseInsensitive) == 0)
                    sqlite3_bind_int(st, i + 1, id);
                else if (n.compare(QStringLiteral("LISTA"), Qt::CaseInsensitive) == 0)
                    sqlite3_bind_text(st, i + 1, "A", 1, SQLITE_STATIC);
                else if (n == u"NAZ" || n == u"IMIE")
                    sqlite3_bind_text(st, i + 1, "Nowak", 5, SQLITE_STATIC);
                else
                    sqlite3_bind_int64(st, i + 1, id * 100);
            }
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
    }
    sqlite3_exec(c, "COMMIT", nullptr, nullptr, nullptr);
}

void emptyMonth(db::Database& d, int rok, int mies)
{
    for (const db::MonthTable m : payroll::TabeleMiesiaca)
        d.exec(QStringLiteral("DELETE FROM %1").arg(db::monthTableName(m, rok, mies)));
}

// The year of the batch: n employees, the months January to April of 2002, components 1
// to 5 in use.
struct Rok {
    explicit Rok(int n) : n(n), d(bench::employeesDatabase(n)), numery(std::size_t(n))
    {
        for (int m : {1, 2, 3, 4})
            payroll::UtworzMiesiac(*d, rs.rsPLACE, rs.rsPLACEN, rs.rsPLACEK, 2002, m);
        config::UstawDomyslne(stale, QString());
        stale.NrSklPlacaZas = 1;
        stale.NrSklPremiaProc = 2;
        for (int k = 1; k <= 5; ++k)
            def.AktSp[k] = def.BrSp[k] = def.ZusSp[k] = def.UbzdrSp[k] = true;
        def.AktSm[1] = true;
        std::iota(numery.begin(), numery.end(), 1);
    }
    // March emptied and every employee put on its list A by the batch run.
    std::size_t batch(YesDialogs& dialogs)
    {
        for (db::Recordset* r : {&rs.rsPLA, &rs.rsPLB, &rs.rsPLS, &rs.rsPLD})
            r->close();
        emptyMonth(*d, 2002, 3);
        core::OtworzMiesiacPlac(*d, rs, 2002, 3);
        const payroll::ListaDodawania lista{2002, 3, QStringLiteral("A"), false, def, kopia};
        std::optional<bool> odpZasilki;
        absences::OdpowiedziDni odpDni;
        payroll::StanWyliczen stan;
        return payroll::DodajWsadowo(*d, rs, dialogs, stale, lista, odpZasilki, odpDni, stan, numery).size();
    }
    // "Przelicz" of every row of March, in one transaction; every pass changes the results
    // (the relief and a contribution rate), so that every row is written.
    void recalculate(bench::NoDialogs& dialogs)
    {
        ++passes;
        stale.KwotaZmniejszajaca = Currency::fromUnits(400 + passes);
        stale.StawkaFEPrd = Currency::fromCents(20 + passes);
        const payroll::ListaWyliczen lista = payroll::OtworzListeWyliczen(*d, 2002, 3, false, def, kopia);
        db::Transaction t(*d);
        payroll::StanWyliczen stan;
        for (int id = 1; id <= n; ++id)
            payroll::Przelicz1(*d, rs, dialogs, stale, lista, stan, id, QStringLiteral("A"), true);
        t.commit();
    }
    int n;
    std::unique_ptr<db::Database> d;
    db::SharedRecordsets rs;
    config::Stale stale;
    payroll::Skladniki def;
    payroll::SkladnikiMiesiaca kopia;
    std::vector<int> numery;
    int passes = 0;
};

void BM_BatchOf10000AgainstCApi(benchmark::State& state)
{
    Rok rok(Employees);
    bench::Times figure, floor;
    int asked = 0;
    double peak = 0;
    std::size_t added = 0;
    for (auto _ : state) {
        YesDialogs dialogs;
        const double start = bench::residentMb();
        bench::resetPeak();
        const bench::Times f = bench::timesOf([&] { added = rok.batch(dialogs); });
        peak = std::max(peak, bench::peakMb() - start);
        asked = dialogs.asked;
        emptyMonth(*rok.d, 2002, 4);
        floor += bench::timesOf([&] {
            for (const QString& t : employees::EmployeeTables)
                bench::readPlain(*rok.d, t);
            writePlain(*rok.d, 2002, 4);
        });
        figure += f;
        state.SetIterationTime(f.wall);
    }
    bench::figureFloorAndGoal(state, figure, floor, 4);
    state.counters["added"] = double(added);
    state.counters["questions"] = asked;
    state.counters["peak_mb"] = peak;
}
BENCHMARK(BM_BatchOf10000AgainstCApi)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_RecalculationAfterBatchAgainstAFreshMonth(benchmark::State& state)
{
    Rok rok(int(state.range(0)));
    bench::NoDialogs none;
    bench::Times figure, floor;
    for (auto _ : state) {
        YesDialogs dialogs;
        rok.batch(dialogs);
        const bench::Times f = bench::timesOf([&] { rok.recalculate(none); });
        // the month opened afresh: the recordsets read from the database, as at a start
        core::ZamknijPlace(rok.rs);
        core::OtworzMiesiacPlac(*rok.d, rok.rs, 2002, 3);
        floor += bench::timesOf([&] { rok.recalculate(none); });
        figure += f;
        state.SetIterationTime(f.wall);
    }
    bench::figureFloorAndGoal(state, figure, floor, 1.5);
}
BENCHMARK(BM_RecalculationAfterBatchAgainstAFreshMonth)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
