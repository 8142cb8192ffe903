// The program's start as the user meets it: a fresh process per start (morwik_start_probe,
// beside this binary), from its launch to the moment the login window is shown, on a
// database file of 10 000 employees, beside the same start on a database file of 10
// employees (the reference: what a start costs whatever the size of the firm) run in the
// same loop. Both files are generated once before the runs, and started once unmeasured
// (the first start of a new database makes its first administrator, a password hash).
// Reported, as medians of the runs: the processor time (figure_cpu_ms beside
// reference_cpu_ms, their ratio against the goal of 2,5), the wall time, and the resident
// memory at the login window (rss_mb beside reference_rss_mb; rss_over_mb against the goal
// of 50 MB) with the peak; beside them a fresh process that copies the same start tables
// through SQLite's C API into plain structs (capi_cpu_ms, capi_rss_mb).
// Run: QT_QPA_PLATFORM=offscreen build/bench/morwik_start_bench
#include "GeneratedDb.h"
#include "employees/EmployeeSchema.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>
#include <optional>
#include <stdexcept>

namespace {

constexpr double GoalCpuRatio = 2.5;
constexpr double GoalRssOverMb = 50;

// An application folder holding Welmar.mdb with the full schema and `n` employees.
struct Folder {
    explicit Folder(int n)
    {
        auto d = db::Database::openOrCreate(QDir(dir.path()).filePath(QStringLiteral("Welmar.mdb")));
        db::ensureSchema(*d, core::fullSchema());
        bench::insertEmployees(*d, 1, n);
    }
    QTemporaryDir dir;
};

// What one start cost its process at the login window.
struct Start {
    double cpuMs = 0;
    double wallMs = 0;
    double rssMb = 0;
    double peakMb = 0;
};

long long monotonicNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

// Starts the probe on `folder` and reads its line; nothing when it did not report.
std::optional<Start> runProbe(const QString& folder, bool plain = false)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("MORWIK_SPAWNED_AT"), QString::number(monotonicNs()));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList args{folder};
    if (plain)
        args << QStringLiteral("--plain");
    p.start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("morwik_start_probe")), args);
    if (!p.waitForFinished(300000) || p.exitCode() != 0)
        return std::nullopt;
    Start s;
    int found = 0;
    for (const QByteArray& item : p.readAllStandardOutput().simplified().split(' ')) {
        const qsizetype eq = item.indexOf('=');
        const QByteArray key = item.left(eq);
        const double v = item.mid(eq + 1).toDouble();
        if (key == "cpu_ms")
            s.cpuMs = v, ++found;
        else if (key == "wall_ms")
            s.wallMs = v, ++found;
        else if (key == "rss_kb")
            s.rssMb = v / 1024, ++found;
        else if (key == "peak_kb")
            s.peakMb = v / 1024, ++found;
    }
    if (found != 4)
        return std::nullopt;
    return s;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

struct Series {
    std::vector<double> cpu, wall, rss, peak;
    void add(const Start& s)
    {
        cpu.push_back(s.cpuMs);
        wall.push_back(s.wallMs);
        rss.push_back(s.rssMb);
        peak.push_back(s.peakMb);
    }
};

void BM_StartToTheLoginWindowAt10000(benchmark::State& state)
{
    Folder large(10000);
    Folder small(10);
    for (const Folder* f : {&large, &small})
        if (!runProbe(f->dir.path())) {
            state.SkipWithError("the login window was not shown (is morwik_start_probe built?)");
            return;
        }
    Series figure, reference, capi;
    for (auto _ : state) {
        const auto a = runProbe(large.dir.path());
        const auto b = runProbe(small.dir.path());
        const auto c = runProbe(large.dir.path(), true);
        if (!a || !b || !c) {
            state.SkipWithError("a start did not report");
            return;
        }
        figure.add(*a);
        reference.add(*b);
        capi.add(*c);
        state.SetIterationTime(a->wallMs * 1e-3);
    }
    const double cpu = median(figure.cpu), refCpu = median(reference.cpu);
    const double rss = median(figure.rss), refRss = median(reference.rss);
    auto& k = state.counters;
    k["figure_cpu_ms"] = cpu;
    k["reference_cpu_ms"] = refCpu;
    k["ratio_cpu"] = refCpu > 0 ? cpu / refCpu : 0;
    k["goal_ratio_cpu"] = GoalCpuRatio;
    k["figure_wall_ms"] = median(figure.wall);
    k["reference_wall_ms"] = median(reference.wall);
    k["rss_mb"] = rss;
    k["reference_rss_mb"] = refRss;
    k["rss_over_mb"] = rss - refRss;
    k["goal_rss_over_mb"] = GoalRssOverMb;
    k["peak_mb"] = median(figure.peak);
    k["reference_peak_mb"] = median(reference.peak);
    k["capi_cpu_ms"] = median(capi.cpu);
    k["capi_rss_mb"] = median(capi.rss);
}
BENCHMARK(BM_StartToTheLoginWindowAt10000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
