// The program's start at the size of a large employer: from the start-up sequence
// (core::Main: the start-up picture, the database file found and opened, the report
// connection, the start recordsets and the pay components, the settings) to the moment
// the login window is shown, on a database file of 10 000 employees. Beside it, the
// floor: the same start tables read from the same file through SQLite's C API. The bound
// is absolute (600 ms on an idle machine); the ratio shows what the start adds to the
// reading when the machine is busy. Run: QT_QPA_PLATFORM=offscreen build/bench/morwik_start_bench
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

namespace {

constexpr int Employees = 10000;

// Stops the clock when the login window is shown and cancels it, which ends the start.
class LoginStopsTheClock : public bench::NoDialogs {
public:
    int exec(QDialog& w) override
    {
        if (w.objectName() == QLatin1String("frmLogowanie") && !shown)
            shown = bench::Clock::now();
        return QDialog::Rejected;
    }
    std::optional<bench::Clock::time_point> shown;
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

// One start; the time to the login window, or nothing when it was not shown.
std::optional<double> startToLogin(const Folder& f)
{
    LoginStopsTheClock dialogs;
    core::AppContext ctx;
    ctx.dialogs = &dialogs;
    const auto t0 = bench::Clock::now();
    core::Main(ctx, f.dir.path(), QString());
    if (!dialogs.shown)
        return std::nullopt;
    return std::chrono::duration<double>(*dialogs.shown - t0).count();
}

void BM_StartToTheLoginWindowAt10000(benchmark::State& state)
{
    Folder f;
    // the first start of a new database makes its first administrator (a password hash):
    // a one-off, not a start's cost
    startToLogin(f);
    double figure = 0, floor = 0;
    for (auto _ : state) {
        const auto t = startToLogin(f);
        if (!t) {
            state.SkipWithError("the login window was not shown");
            return;
        }
        floor += bench::secondsOf([&] {
            auto d = db::Database::openExisting(f.path);
            for (const QString& t : employees::EmployeeTables)
                benchmark::DoNotOptimize(bench::readPlain(*d, t));
            benchmark::DoNotOptimize(bench::readPlain(*d, QStringLiteral("SZ_PL")));
        });
        figure += *t;
        state.SetIterationTime(*t);
    }
    bench::figureAndFloor(state, figure, floor);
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
