// The data layer at the size of a large employer: 10 000 employees in a generated
// in-memory database. Each figure of the data layer is measured beside its floor (the same
// rows read, or the same lookups made, through SQLite's C API) in the same run, with the
// ratio as a counter. Run: build/bench/morwik_bench
#include "Figures.h"
#include "GeneratedDb.h"
#include "app/FullSchema.h"
#include "db/Database.h"
#include "db/SharedRecordsets.h"
#include "db/Transaction.h"
#include "employees/EmployeeSchema.h"
#include "employees/UstawPracownika.h"
#include "payroll/Skladniki.h"

#include "common/Format.h"
#include "config/Stale.h"
#include "core/ReportData.h"
#include "core/month/DostepPlac.h"
#include "db/MonthTables.h"
#include "employees/NowyPracownik.h"
#include "employees/UsunPracownika.h"
#include "payroll/MiesiacPlac.h"
#include "report/DataSet.h"
#include "ui/Dialogs.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

constexpr int Employees = 10000;

db::Database& database()
{
    static std::unique_ptr<db::Database> db = bench::employeesDatabase(Employees);
    return *db;
}

void openAll(db::SharedRecordsets& rs)
{
    db::Database& db = database();
    const std::pair<db::Recordset*, QString> start[] = {{&rs.rsPRACDP, QStringLiteral("PRACDP")},
                                                        {&rs.rsPRACSK, QStringLiteral("PRACSK")},
                                                        {&rs.rsPRACINF, QStringLiteral("PRACINF")},
                                                        {&rs.rsPRACPR, QStringLiteral("PRACPR")},
                                                        {&rs.rsPRACZUS, QStringLiteral("PRACZUS")}};
    for (const auto& [r, table] : start) {
        r->openTable(db, table);
        r->setSort(QStringLiteral("PRC_ID"));
    }
    rs.rsSZ_PL.openTable(db, QStringLiteral("SZ_PL"));
    rs.rsSZ_PL.setSort(QStringLiteral("NR"));
}

void BM_OpenStartRecordsets(benchmark::State& state)
{
    database();
    for (auto _ : state) {
        db::SharedRecordsets rs;
        openAll(rs);
        payroll::Skladniki sk;
        payroll::WczytajSkladnikiPlac(rs.rsSZ_PL, sk);
        benchmark::DoNotOptimize(rs.rsPRACDP.recordCount());
    }
}
BENCHMARK(BM_OpenStartRecordsets)->Unit(benchmark::kMillisecond);

void BM_UstawPracownikaEveryEmployee(benchmark::State& state)
{
    db::SharedRecordsets rs;
    openAll(rs);
    for (auto _ : state) {
        for (int id = 1; id <= Employees; ++id) {
            auto st = employees::UstawPracownika(rs, id);
            benchmark::DoNotOptimize(st);
        }
    }
    state.SetItemsProcessed(state.iterations() * Employees);
}
BENCHMARK(BM_UstawPracownikaEveryEmployee)->Unit(benchmark::kMillisecond);

void BM_WalkEveryField(benchmark::State& state)
{
    db::SharedRecordsets rs;
    openAll(rs);
    db::Recordset* all[] = {&rs.rsPRACDP, &rs.rsPRACSK, &rs.rsPRACINF, &rs.rsPRACPR, &rs.rsPRACZUS};
    for (auto _ : state) {
        long long n = 0;
        for (db::Recordset* r : all) {
            for (r->moveFirst(); !r->eof(); r->moveNext()) {
                for (int f = 0; f < r->fieldCount(); ++f) {
                    benchmark::DoNotOptimize(r->value(f));
                    ++n;
                }
            }
        }
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_WalkEveryField)->Unit(benchmark::kMillisecond);

// --- figures of the data layer against their floors, measured in the same run

void BM_StartRecordsetsAgainstCApi(benchmark::State& state)
{
    database();
    double figure = 0, floor = 0;
    for (auto _ : state) {
        const double f = bench::secondsOf([] {
            db::SharedRecordsets rs;
            openAll(rs);
            payroll::Skladniki sk;
            payroll::WczytajSkladnikiPlac(rs.rsSZ_PL, sk);
        });
        floor += bench::secondsOf([] {
            for (const QString& t : employees::EmployeeTables)
                benchmark::DoNotOptimize(bench::readPlain(database(), t));
            benchmark::DoNotOptimize(bench::readPlain(database(), QStringLiteral("SZ_PL")));
        });
        figure += f;
        state.SetIterationTime(f);
    }
    bench::figureAndFloor(state, figure, floor);
}
BENCHMARK(BM_StartRecordsetsAgainstCApi)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_PositionEveryEmployeeAgainstIndexedLookup(benchmark::State& state)
{
    db::Database& d = database();
    db::SharedRecordsets rs;
    openAll(rs);
    std::vector<sqlite3_stmt*> lookups;
    for (const QString& t : employees::EmployeeTables) {
        d.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS bench_%1 ON %1 (PRC_ID)").arg(t));
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(bench::handle(d), QStringLiteral("SELECT rowid FROM %1 WHERE PRC_ID = ?").arg(t).toUtf8(),
                           -1, &st, nullptr);
        lookups.push_back(st);
    }
    double figure = 0, floor = 0;
    for (auto _ : state) {
        const double f = bench::secondsOf([&] {
            for (int id = 1; id <= Employees; ++id)
                benchmark::DoNotOptimize(employees::UstawPracownika(rs, id));
        });
        floor += bench::secondsOf([&] {
            for (int id = 1; id <= Employees; ++id)
                for (sqlite3_stmt* st : lookups) {
                    sqlite3_bind_int(st, 1, id);
                    sqlite3_step(st);
                    benchmark::DoNotOptimize(sqlite3_column_int64(st, 0));
                    sqlite3_reset(st);
                }
        });
        figure += f;
        state.SetIterationTime(f);
    }
    for (sqlite3_stmt* st : lookups)
        sqlite3_finalize(st);
    bench::figureAndFloor(state, figure, floor);
}
BENCHMARK(BM_PositionEveryEmployeeAgainstIndexedLookup)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The five employee recordsets of a database, open and sorted as at the start.
struct OpenEmployees {
    explicit OpenEmployees(db::Database& db) : d(db)
    {
        for (const auto& [r, table] :
             std::initializer_list<std::pair<db::Recordset*, const char*>>{{&rs.rsPRACDP, "PRACDP"},
                                                                           {&rs.rsPRACSK, "PRACSK"},
                                                                           {&rs.rsPRACINF, "PRACINF"},
                                                                           {&rs.rsPRACPR, "PRACPR"},
                                                                           {&rs.rsPRACZUS, "PRACZUS"}}) {
            r->openTable(d, QString::fromLatin1(table));
            r->setSort(QStringLiteral("PRC_ID"));
        }
        // as in the employee window, which registers and deletes: it stood on an employee
        // first, so the keyed lookups' index of each recordset is built once per opening,
        // not inside the first measured deletion
        employees::UstawPracownika(rs, 1);
    }
    void registerOne(int nr)
    {
        const employees::Rejestracja r{d, rs, dialogs, stale, skladniki};
        employees::ZapiszNowegoPracownika(r, {nr, QStringLiteral("Nowak"), QStringLiteral("Jan")});
    }
    void deleteOne(int nr)
    {
        rs.rsRODZINA.openTable(d, QStringLiteral("RODZINA"), QStringLiteral("PRC_ID = ?"), {nr});
        employees::UsunDanePracownika(d, rs, nr);
        rs.rsRODZINA.close();
    }
    db::Database& d;
    db::SharedRecordsets rs;
    bench::NoDialogs dialogs;
    config::Stale stale;
    payroll::Skladniki skladniki;
};

void BM_RegistrationAndDeletionAt100And10000(benchmark::State& state)
{
    auto small = bench::employeesDatabase(100);
    OpenEmployees s(*small);
    OpenEmployees l(database());
    double reg100 = 0, reg10000 = 0, del100 = 0, del10000 = 0;
    constexpr int PerIteration = 50;
    for (auto _ : state) {
        for (int k = 0; k < PerIteration; ++k) {
            reg100 += bench::secondsOf([&] { s.registerOne(101); });
            del100 += bench::secondsOf([&] { s.deleteOne(101); });
            reg10000 += bench::secondsOf([&] { l.registerOne(Employees + 1); });
            del10000 += bench::secondsOf([&] { l.deleteOne(Employees + 1); });
        }
    }
    const double n = double(state.iterations()) * PerIteration;
    state.counters["reg100_us"] = reg100 / n * 1e6;
    state.counters["reg10000_us"] = reg10000 / n * 1e6;
    state.counters["del100_us"] = del100 / n * 1e6;
    state.counters["del10000_us"] = del10000 / n * 1e6;
    state.counters["reg_ratio"] = reg10000 / reg100;
    state.counters["del_ratio"] = del10000 / del100;
}
BENCHMARK(BM_RegistrationAndDeletionAt100And10000)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_TenThousandRegistrationsInARow(benchmark::State& state)
{
    double first = 0, last = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto d = bench::employeesDatabase(0);
        state.ResumeTiming();
        OpenEmployees e(*d);
        for (int nr = 1; nr <= Employees; ++nr) {
            const double t = bench::secondsOf([&] { e.registerOne(nr); });
            if (nr <= 1000)
                first += t;
            else if (nr > Employees - 1000)
                last += t;
        }
    }
    const double n = double(state.iterations()) * 1000;
    state.counters["first1000_us"] = first / n * 1e6;
    state.counters["last1000_us"] = last / n * 1e6;
    state.counters["ratio"] = last / first;
}
BENCHMARK(BM_TenThousandRegistrationsInARow)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ShapedCommandAgainstFlatRead(benchmark::State& state)
{
    const auto d = bench::fileDatabase([](db::Database& d) {
        d.exec(QStringLiteral("CREATE TABLE RODZIC (PRC_ID SHORT, LISTA TEXT(1), NAZ TEXT(30))"));
        d.exec(QStringLiteral("CREATE TABLE DZIECKO (PRC_ID SHORT, LISTA TEXT(1), POZ SHORT, KWOTA CURRENCY)"));
        db::Transaction t(d);
        for (int p = 1; p <= Employees; ++p) {
            d.exec(QStringLiteral("INSERT INTO RODZIC VALUES (?, 'A', ?)"), {p, QStringLiteral("Nowak %1").arg(p)});
            for (int c = 1; c <= 6; ++c)
                d.exec(QStringLiteral("INSERT INTO DZIECKO VALUES (?, 'A', ?, ?)"), {p, c, p * 100 + c});
        }
        t.commit();
    });
    const std::vector<std::pair<QString, QString>> relation{{QStringLiteral("PRC_ID"), QStringLiteral("PRC_ID")},
                                                            {QStringLiteral("LISTA"), QStringLiteral("LISTA")}};
    const auto read = [&](bool shaped) {
        db::Recordset parents, children;
        parents.openQuery(*d, QStringLiteral("SELECT * FROM RODZIC"));
        children.openQuery(*d, QStringLiteral("SELECT * FROM DZIECKO"));
        auto p = core::rowsOf(parents);
        auto c = core::rowsOf(children);
        if (shaped)
            benchmark::DoNotOptimize(report::DataSet::shaped(std::move(p), std::move(c), relation));
        else
            benchmark::DoNotOptimize(c.rowCount() + p.rowCount());
    };
    double figure = 0, floor = 0;
    for (auto _ : state) {
        const double f = bench::secondsOf([&] { read(true); });
        floor += bench::secondsOf([&] { read(false); });
        figure += f;
        state.SetIterationTime(f);
    }
    bench::figureAndFloor(state, figure, floor);
}
BENCHMARK(BM_ShapedCommandAgainstFlatRead)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_OpenMonthAgainstCApi(benchmark::State& state)
{
    const auto d = bench::generatedDatabase([](db::Database& d) {
        db::SharedRecordsets made;
        payroll::UtworzMiesiac(d, made.rsPLACE, made.rsPLACEN, made.rsPLACEK, 2002, 3);
        bench::fillMonth(d, 2002, 3, Employees);
    });
    db::SharedRecordsets rs;
    double figure = 0, floor = 0;
    for (auto _ : state) {
        const double f = bench::secondsOf([&] {
            if (core::OtworzMiesiacPlac(*d, rs, 2002, 3) != core::PlaceStatus::Znaleziono)
                state.SkipWithError("month not opened");
        });
        floor += bench::secondsOf([&] {
            for (const db::MonthTable m : payroll::TabeleMiesiaca)
                benchmark::DoNotOptimize(bench::readPlain(*d, db::monthTableName(m, 2002, 3)));
        });
        figure += f;
        state.SetIterationTime(f);
    }
    bench::figureAndFloor(state, figure, floor);
}
BENCHMARK(BM_OpenMonthAgainstCApi)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_LowestFreeNumberOf50000(benchmark::State& state)
{
    QStringList numbers;
    for (int i = 1; i <= 50000; ++i)
        numbers << conv::formatInt(i, 3);
    for (auto _ : state)
        benchmark::DoNotOptimize(employees::WolnyNrPracownika(numbers));
}
BENCHMARK(BM_LowestFreeNumberOf50000)->Unit(benchmark::kMillisecond);

} // namespace

namespace bench {
// PayrollListBench.cpp: the recalculation of a finished month in a fresh process.
int recalculateMonth(const QStringList& args);
} // namespace bench

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // morwik_bench --recalculate-month FILE EMPLOYEES PASS: started by the benchmark of the
    // recalculation after a batch as its floor.
    if (argc > 1 && QByteArray(argv[1]) == "--recalculate-month")
        return bench::recalculateMonth(app.arguments().mid(2));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
