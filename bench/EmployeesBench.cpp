// The data layer at the size of a large employer: 10 000 employees in a generated database
// file opened as the program opens it (GeneratedDb.h). Each figure of the data layer is
// measured beside its floor in the same process, in turn: the least work for the same
// output (the same rows and columns read through SQLite's C API into plain structs, the same
// rows found among plain structs), or the same work at 100 employees where the figure is
// that the work does not grow with the table. Processor times and the goal are counters
// (Measure.h), for bench/figures.sh. Run: build/bench/morwik_bench
#include "Figures.h"
#include "GeneratedDb.h"
#include "Measure.h"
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
#include <algorithm>
#include <chrono>
#include <string_view>
#include <unordered_map>

namespace {

constexpr int Employees = 10000;

db::Database& database()
{
    static std::unique_ptr<db::Database> db =
        bench::cachedDatabase(QStringLiteral("employees-10000"), [] { return bench::employeesDatabase(Employees); });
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

// --- figures of the data layer against their floors, measured in turn in the same process;
// processor times (Measure.h), the goal a counter beside them

void BM_StartRecordsetsAgainstCApi(benchmark::State& state)
{
    database();
    // the same rows, every column (the recordsets hold them all), in the same order; once
    // untimed first, so the floor copies into memory that is ready
    std::vector<bench::FlatTable> plain(std::size(employees::EmployeeTables) + 1);
    const auto readAll = [&plain] {
        std::size_t i = 0;
        for (const QString& t : employees::EmployeeTables)
            bench::readFlat(database(), t, plain[i++]).sortedBy({"PRC_ID"});
        bench::readFlat(database(), QStringLiteral("SZ_PL"), plain[i]).sortedBy({"NR"});
        benchmark::DoNotOptimize(plain);
    };
    readAll();
    bench::Times figure, floor;
    for (auto _ : state) {
        const bench::Times f = bench::timesOf(
            [] {
                db::SharedRecordsets rs;
                openAll(rs);
                payroll::Skladniki sk;
                payroll::WczytajSkladnikiPlac(rs.rsSZ_PL, sk);
            },
            bench::Step::Figure);
        floor += bench::timesOf(readAll, bench::Step::Floor);
        figure += f;
        state.SetIterationTime(f.wall);
    }
    bench::figureFloorAndGoal(state, figure, floor, 3);
}
BENCHMARK(BM_StartRecordsetsAgainstCApi)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::iterations(10));

// The floor of the positioning: the five tables' rows held in plain structs, their order by
// PRC_ID beside them (read untimed, as the recordsets are opened untimed), each employee's
// row of each table found by a binary search on PRC_ID.
struct PlainEmployees {
    explicit PlainEmployees(db::Database& d)
    {
        for (const QString& t : employees::EmployeeTables) {
            tables.push_back(bench::readFlat(d, t).sortedBy({"PRC_ID"}));
            key.push_back(tables.back().column("PRC_ID"));
        }
    }
    // The row of employee `id` in table `t` (its place as read), or -1.
    std::int64_t find(std::size_t t, std::int64_t id) const
    {
        const bench::FlatTable& table = tables[t];
        const std::size_t k = key[t];
        const auto it = std::lower_bound(table.order.begin(), table.order.end(), id,
                                         [&](std::uint32_t r, std::int64_t v) { return table.at(r, k).value < v; });
        return it != table.order.end() && table.at(*it, k).value == id ? std::int64_t(*it) : -1;
    }
    std::vector<bench::FlatTable> tables;
    std::vector<std::size_t> key;
};

// The timed passes of the positioning, as functions of their own, so that an instruction
// count can be limited to each (callgrind --toggle-collect='*figurePass*').
[[gnu::noinline]] void figurePass(db::SharedRecordsets& rs)
{
    for (int id = 1; id <= Employees; ++id)
        benchmark::DoNotOptimize(employees::UstawPracownika(rs, id));
}
[[gnu::noinline]] void floorPass(const PlainEmployees& plain)
{
    for (int id = 1; id <= Employees; ++id)
        for (std::size_t t = 0; t < plain.tables.size(); ++t)
            benchmark::DoNotOptimize(plain.find(t, id));
}
void BM_PositionEveryEmployeeAgainstPlainRows(benchmark::State& state)
{
    db::SharedRecordsets rs;
    openAll(rs);
    const PlainEmployees plain(database());
    // The recordsets' views and their indexes of PRC_ID are built at the first positioning:
    // untimed, as the floor's order by PRC_ID is made untimed.
    benchmark::DoNotOptimize(employees::UstawPracownika(rs, 1));
    bench::Times figure, floor;
    for (auto _ : state) {
        const bench::Times f = bench::timesOf([&] { figurePass(rs); }, bench::Step::Figure);
        floor += bench::timesOf([&] { floorPass(plain); }, bench::Step::Floor);
        figure += f;
        state.SetIterationTime(f.wall);
    }
    bench::figureFloorAndGoal(state, figure, floor, 2);
}
BENCHMARK(BM_PositionEveryEmployeeAgainstPlainRows)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::iterations(5));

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
    // A registration as the employee window makes it: the number proposed from the window's
    // list and the file, taken as proposed, and the five rows added; the number registered.
    int registerProposed(const QStringList& list)
    {
        const employees::Rejestracja r{d, rs, dialogs, stale, skladniki};
        return employees::NowyPracownik(
                   r, list,
                   [](int nr) {
                       return employees::DaneNowego{nr, QStringLiteral("Nowak"), QStringLiteral("Jan")};
                   })
            .value_or(0);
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

// One registration or deletion at 10 000 employees (the figure) against the same at 100
// (the floor): the work must not grow with the table. Each round registers a new employee
// and deletes him again at both sizes; `deletion` chooses which of the two is measured.
void atTenThousandAgainstAHundred(benchmark::State& state, bool deletion)
{
    auto small = bench::employeesDatabase(100);
    OpenEmployees s(*small);
    OpenEmployees l(database());
    constexpr int PerIteration = 50;
    bench::Times figure, floor;
    for (auto _ : state) {
        bench::Times f;
        for (int k = 0; k < PerIteration; ++k) {
            using bench::Step;
            const bench::Times reg100 =
                bench::timesOf([&] { s.registerOne(101); }, deletion ? Step::Other : Step::Floor);
            const bench::Times del100 = bench::timesOf([&] { s.deleteOne(101); }, deletion ? Step::Floor : Step::Other);
            const bench::Times reg10000 =
                bench::timesOf([&] { l.registerOne(Employees + 1); }, deletion ? Step::Other : Step::Figure);
            const bench::Times del10000 =
                bench::timesOf([&] { l.deleteOne(Employees + 1); }, deletion ? Step::Figure : Step::Other);
            floor += deletion ? del100 : reg100;
            f += deletion ? del10000 : reg10000;
        }
        figure += f;
        state.SetIterationTime(f.wall);
    }
    // one registration or deletion each
    const auto one = [](bench::Times t) { return bench::Times{t.wall / PerIteration, t.cpu / PerIteration}; };
    bench::figureFloorAndGoal(state, one(figure), one(floor), 1.5);
}

void BM_RegistrationAt10000AgainstAt100(benchmark::State& state) { atTenThousandAgainstAHundred(state, false); }
BENCHMARK(BM_RegistrationAt10000AgainstAt100)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::iterations(5));

void BM_DeletionAt10000AgainstAt100(benchmark::State& state) { atTenThousandAgainstAHundred(state, true); }
BENCHMARK(BM_DeletionAt10000AgainstAt100)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::iterations(5));

// The numbers of the employee window's list of `n` employees, as it shows them.
QStringList listOf(int n)
{
    QStringList numbers;
    for (int i = 1; i <= n; ++i)
        numbers << conv::formatInt(i, 3);
    return numbers;
}

// One registration with its number proposed from the window's list and the file, at 10 000
// employees (the figure), against the same at 100 with the proposal from the list of 10 000
// alone beside it (the floor): the registration grows with the list's own walk and nothing
// else, the file asked by its key only. Each round registers a new employee and deletes him
// again (untimed) at both sizes.
void BM_RegistrationWithItsProposalAt10000AgainstAt100AndTheList(benchmark::State& state)
{
    auto small = bench::employeesDatabase(100);
    OpenEmployees s(*small);
    OpenEmployees l(database());
    const QStringList list100 = listOf(100);
    const QStringList list10000 = listOf(Employees);
    constexpr int PerIteration = 50;
    bench::Times figure, floor;
    int registered = 0;
    for (auto _ : state) {
        bench::Times f;
        for (int k = 0; k < PerIteration; ++k) {
            using bench::Step;
            floor += bench::timesOf([&] { registered += s.registerProposed(list100); }, Step::Floor);
            floor += bench::timesOf(
                [&] { benchmark::DoNotOptimize(registered += employees::WolnyNrPracownika(list10000)); }, Step::Floor);
            s.deleteOne(101);
            f += bench::timesOf([&] { registered += l.registerProposed(list10000); }, Step::Figure);
            l.deleteOne(Employees + 1);
        }
        figure += f;
        state.SetIterationTime(f.wall);
    }
    if (registered == 0)
        state.SkipWithError("nobody registered");
    const auto one = [](bench::Times t) { return bench::Times{t.wall / PerIteration, t.cpu / PerIteration}; };
    bench::figureFloorAndGoal(state, one(figure), one(floor), 1.5);
}
BENCHMARK(BM_RegistrationWithItsProposalAt10000AgainstAt100AndTheList)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::iterations(5));

// 10 000 registrations into an empty file, one after another: the last 1 000 (the figure)
// against the first 1 000 (the floor).
void BM_TenThousandRegistrationsInARow(benchmark::State& state)
{
    bench::Times first, last;
    for (auto _ : state) {
        state.PauseTiming();
        auto d = bench::employeesDatabase(0);
        state.ResumeTiming();
        OpenEmployees e(*d);
        for (int nr = 1; nr <= Employees; ++nr) {
            const bench::Step step = nr <= 1000              ? bench::Step::Floor
                                     : nr > Employees - 1000 ? bench::Step::Figure
                                                             : bench::Step::Other;
            const bench::Times t = bench::timesOf([&] { e.registerOne(nr); }, step);
            if (nr <= 1000)
                first += t;
            else if (nr > Employees - 1000)
                last += t;
        }
    }
    bench::figureFloorAndGoal(state, last, first, 1.5);
}
BENCHMARK(BM_TenThousandRegistrationsInARow)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(1));

// The shaped command's floor keys a parent by its number and the bytes of its list, and finds
// it by a child's number and the list's bytes as SQLite hands them over (no text made per row).
struct ParentKey {
    std::int64_t prc = 0;
    std::string lista;
};
struct ParentKeyView {
    std::int64_t prc = 0;
    std::string_view lista;
};
struct ParentKeyHash {
    using is_transparent = void;
    std::size_t operator()(const ParentKeyView& k) const
    {
        return std::hash<std::int64_t>()(k.prc) * 31 + std::hash<std::string_view>()(k.lista);
    }
    std::size_t operator()(const ParentKey& k) const { return (*this)(ParentKeyView{k.prc, k.lista}); }
};
struct ParentKeyEqual {
    using is_transparent = void;
    static ParentKeyView view(const ParentKey& k) { return {k.prc, k.lista}; }
    static ParentKeyView view(const ParentKeyView& k) { return k; }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const
    {
        return view(a).prc == view(b).prc && view(a).lista == view(b).lista;
    }
};

void BM_ShapedCommandAgainstCApi(benchmark::State& state)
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
    // The figure: a shaped command read as a printout reads it (core::readDataSet), parents and
    // children related by (PRC_ID, LISTA).
    const core::CommandDef def{.index = 1,
                               .name = QStringLiteral("Rodzice"),
                               .kind = core::CommandKind::Shaped,
                               .baseText = QStringLiteral("SELECT * FROM RODZIC"),
                               .children = {{QStringLiteral("Dzieci"),
                                             QStringLiteral("SELECT * FROM DZIECKO"),
                                             {{QStringLiteral("PRC_ID"), QStringLiteral("PRC_ID")},
                                              {QStringLiteral("LISTA"), QStringLiteral("LISTA")}}}}};
    core::DataCommand command(*d, def);
    // The floor's output: each parent with its children, related by (PRC_ID, LISTA).
    struct Child {
        std::int64_t poz = 0, kwota = 0;
    };
    struct Parent {
        std::int64_t prc = 0;
        std::string lista, naz;
        std::vector<Child> children;
    };
    const auto plain = [&] {
        std::vector<Parent> parents;
        std::unordered_map<ParentKey, std::size_t, ParentKeyHash, ParentKeyEqual> byKey;
        const auto bytes = [](sqlite3_stmt* st, int i) {
            return std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                    std::size_t(sqlite3_column_bytes(st, i)));
        };
        bench::Prepared p(*d, QStringLiteral("SELECT PRC_ID, LISTA, NAZ FROM RODZIC"));
        while (sqlite3_step(p) == SQLITE_ROW) {
            Parent& x = parents.emplace_back();
            x.prc = sqlite3_column_int64(p, 0);
            x.lista = bytes(p, 1);
            x.naz = bytes(p, 2);
            byKey.emplace(ParentKey{x.prc, x.lista}, parents.size() - 1);
        }
        bench::Prepared c(*d, QStringLiteral("SELECT PRC_ID, LISTA, POZ, KWOTA FROM DZIECKO"));
        while (sqlite3_step(c) == SQLITE_ROW) {
            const auto it = byKey.find(ParentKeyView{sqlite3_column_int64(c, 0), bytes(c, 1)});
            if (it != byKey.end())
                parents[it->second].children.push_back({sqlite3_column_int64(c, 2), sqlite3_column_int64(c, 3)});
        }
        return parents;
    };
    bench::Times figure, floor;
    for (auto _ : state) {
        const bench::Times f =
            bench::timesOf([&] { benchmark::DoNotOptimize(core::readDataSet(command)); }, bench::Step::Figure);
        floor += bench::timesOf([&] { benchmark::DoNotOptimize(plain()); }, bench::Step::Floor);
        figure += f;
        state.SetIterationTime(f.wall);
    }
    bench::figureFloorAndGoal(state, figure, floor, 2);
}
BENCHMARK(BM_ShapedCommandAgainstCApi)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::iterations(5));

void BM_OpenMonthAgainstCApi(benchmark::State& state)
{
    const auto d = bench::generatedDatabase([](db::Database& d) {
        db::SharedRecordsets made;
        payroll::UtworzMiesiac(d, made.rsPLACE, made.rsPLACEN, made.rsPLACEK, 2002, 3);
        bench::fillMonth(d, 2002, 3, Employees);
    });
    db::SharedRecordsets rs;
    // the month's row of each register, by key, and the four tables whole in the
    // recordsets' order; once untimed first, so the floor copies into memory that is ready
    std::vector<bench::FlatTable> plain(std::size(payroll::TabeleMiesiaca));
    const auto readAll = [&] {
        for (const char* t : {"PLACE", "PLACEN", "PLACEK"}) {
            bench::Prepared st(
                *d, QStringLiteral("SELECT rowid, * FROM %1 WHERE ROK = '2002' AND MIES = '03'").arg(QLatin1String(t)));
            while (sqlite3_step(st) == SQLITE_ROW)
                benchmark::DoNotOptimize(sqlite3_column_int64(st, 0));
        }
        std::size_t i = 0;
        for (const db::MonthTable m : payroll::TabeleMiesiaca)
            bench::readFlat(*d, db::monthTableName(m, 2002, 3), plain[i++]).sortedBy({"PRC_ID", "LISTA"});
        benchmark::DoNotOptimize(plain);
    };
    readAll();
    bench::Times figure, floor;
    for (auto _ : state) {
        const bench::Times f = bench::timesOf(
            [&] {
                if (core::OtworzMiesiacPlac(*d, rs, 2002, 3) != core::PlaceStatus::Znaleziono)
                    state.SkipWithError("month not opened");
            },
            bench::Step::Figure);
        floor += bench::timesOf(readAll, bench::Step::Floor);
        figure += f;
        state.SetIterationTime(f.wall);
    }
    bench::figureFloorAndGoal(state, figure, floor, 3);
}
BENCHMARK(BM_OpenMonthAgainstCApi)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(10));

// The lowest free number among 5 000 and 50 000 numbers in use: linear, so the time per
// number (counter s_per_number, seconds) stays the same.
void BM_LowestFreeNumber(benchmark::State& state)
{
    const int n = int(state.range(0));
    const QStringList numbers = listOf(n);
    for (auto _ : state)
        benchmark::DoNotOptimize(employees::WolnyNrPracownika(numbers));
    state.counters["s_per_number"] =
        benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LowestFreeNumber)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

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
