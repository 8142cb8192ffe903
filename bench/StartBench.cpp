// The program's start at the size of a large employer: from the start-up sequence
// (core::Main: the start-up picture, the database file found and opened, the report
// connection, the start recordsets and the pay components, the settings) to the moment
// the login window is shown, on a database file of 10 000 employees. Beside it, the
// floor: the same start tables read from the same file through SQLite's C API. The bound
// is absolute (600 ms on an idle machine); the ratio shows what the start adds to the
// reading, and the processor times (figure_cpu_ms, floor_cpu_ms) what the wall time would
// be without the waits of a busy machine. Run: QT_QPA_PLATFORM=offscreen build/bench/morwik_start_bench
#include "Figures.h"
#include "GeneratedDb.h"
#include "app/Start.h"
#include "core/AppContext.h"
#include "employees/EmployeeSchema.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <ctime>
#include <functional>

namespace {

constexpr int Employees = 10000;

// Stops the clock when the login window is shown and cancels it, which ends the start.
class LoginStopsTheClock : public bench::NoDialogs {
public:
    int exec(QDialog& w) override
    {
        if (w.objectName() == QLatin1String("frmLogowanie") && !shown) {
            shown = bench::Clock::now();
            if (onShown)
                onShown();
        }
        return QDialog::Rejected;
    }
    std::optional<bench::Clock::time_point> shown;
    std::function<void()> onShown;
};

// An application folder holding Welmar.mdb with the full schema and the employees.
struct Folder {
    Folder()
    {
        path = QDir(dir.path()).filePath(QStringLiteral("Welmar.mdb"));
        auto d = db::Database::openOrCreate(path);
        db::ensureSchema(*d, core::fullSchema());
        bench::insertEmployees(*d, 1, Employees);
    }
    QTemporaryDir dir;
    QString path;
};

// The processor time of the whole process so far, in seconds: on a busy machine the wall
// time also holds the waits for a processor, which an idle machine does not have.
double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

struct Times {
    double wall = 0;
    double cpu = 0;
};

// One start; the time to the login window, or nothing when it was not shown.
std::optional<Times> startToLogin(const Folder& f)
{
    LoginStopsTheClock dialogs;
    core::AppContext ctx;
    ctx.dialogs = &dialogs;
    const double c0 = cpuSeconds();
    const auto t0 = bench::Clock::now();
    double c1 = 0;
    dialogs.onShown = [&] { c1 = cpuSeconds(); };
    core::Main(ctx, f.dir.path(), QString());
    if (!dialogs.shown)
        return std::nullopt;
    return Times{std::chrono::duration<double>(*dialogs.shown - t0).count(), c1 - c0};
}

void BM_StartToTheLoginWindowAt10000(benchmark::State& state)
{
    Folder f;
    // the first start of a new database makes its first administrator (a password hash):
    // a one-off, not a start's cost
    startToLogin(f);
    double figure = 0, floor = 0, figureCpu = 0, floorCpu = 0;
    for (auto _ : state) {
        const auto t = startToLogin(f);
        if (!t) {
            state.SkipWithError("the login window was not shown");
            return;
        }
        std::unique_ptr<db::Database> d;
        const double c0 = cpuSeconds();
        floor += bench::secondsOf([&] {
            d = db::Database::openExisting(f.path);
            for (const QString& table : employees::EmployeeTables)
                benchmark::DoNotOptimize(bench::readPlain(*d, table));
            benchmark::DoNotOptimize(bench::readPlain(*d, QStringLiteral("SZ_PL")));
        });
        floorCpu += cpuSeconds() - c0;
        d.reset(); // closed outside the measure, as the start's connection is
        figure += t->wall;
        figureCpu += t->cpu;
        state.SetIterationTime(t->wall);
    }
    bench::figureAndFloor(state, figure, floor);
    state.counters["figure_cpu_ms"] = benchmark::Counter(figureCpu * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["floor_cpu_ms"] = benchmark::Counter(floorCpu * 1e3, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StartToTheLoginWindowAt10000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
