// The program's start as the user meets it: a fresh process per start (morwik_start_probe,
// beside this binary), from its launch to the moment the login window is shown, and on
// through the login to the main window shown, on a database file of 10 000 employees,
// beside the same start on a database file of 10 employees (the reference: what a start
// costs whatever the size of the firm). Both files are generated once before the runs, and
// started once unmeasured (the first start of a new database makes its first administrator,
// a password hash). The two sizes take turns, each run of one followed by a run of the
// other (in alternating order), so that both meet the same load of a shared machine.
// Reported, as medians of the runs: the processor time of the start process to the login
// window at 10 000 employees (user and system, measured by the process itself:
// figure_cpu_ms) beside its floor (floor_cpu_ms): a fresh process (morwik_start_floor,
// SQLite alone) that reads through SQLite's C API what the start reads from the file before
// the login window, every row and column of the start tables, the settings and the
// accounts, into plain structs, in the same turns; the ratio of the medians (ratio_cpu)
// against the goal of 1,5, with the lower and upper quartiles of the ratios of the runs
// (ratio_cpu_q1, ratio_cpu_q3). Beside them: the 10-employee start's processor time
// (reference_cpu_ms; no longer held to a ratio, since how fast the small start is moves with
// the machine), the wall times, the resident memory at the login window (rss_mb beside
// reference_rss_mb) and after the login with the main window shown (after_login_rss_mb
// beside reference_after_login_rss_mb; after_login_rss_over_mb against the goal of 50 MB),
// the peaks, the floor's resident memory (capi_rss_mb) and its time at 10 employees
// (capi_reference_cpu_ms).
// Under callgrind (MORWIK_COUNT, Counting.h) only the measured processes of the large file
// count: the probe from its main() to the login window, the floor from its main() to its
// last read.
// Run: QT_QPA_PLATFORM=offscreen build/bench/morwik_start_bench
#include "GeneratedDb.h"
#include "Measure.h"
#include "ProcessFigures.h"
#include "employees/EmployeeSchema.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <optional>
#include <stdexcept>

namespace {

constexpr double GoalCpuRatio = 1.5;
constexpr double GoalRssOverMb = 50;

// An application folder holding Welmar.mdb with the full schema and `n` employees.
struct Folder {
    explicit Folder(int n)
    {
        auto d = core::openOrCreateProgramFile(QDir(dir.path()).filePath(QStringLiteral("Welmar.mdb")));
        db::ensureSchema(*d, core::fullSchema());
        bench::insertEmployees(*d, 1, n);
    }
    QTemporaryDir dir;
};

// What one start cost its process at the login window, and with the main window shown
// after the login (main*; not for the plain copy).
struct Start {
    double cpuMs = 0;
    double wallMs = 0;
    double rssMb = 0;
    double peakMb = 0;
    double mainCpuMs = 0;
    double mainRssMb = 0;
    double mainPeakMb = 0;
};

// The processes a start is measured with: the program's start, the floor that reads alone,
// the floor that also starts Qt and shows the start's two windows.
enum class Process { Probe, Floor, FloorWindows };

// Starts the probe (or a floor) on `folder` and reads its line; nothing when it did not
// report.
std::optional<Start> runProcess(const QString& folder, Process process, bool counted)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!counted)
        env.remove(QStringLiteral("MORWIK_COUNT"));
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("MORWIK_SPAWNED_AT"), QString::number(bench::monotonicNs()));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const QString program = process == Process::Probe   ? QStringLiteral("morwik_start_probe")
                            : process == Process::Floor ? QStringLiteral("morwik_start_floor")
                                                        : QStringLiteral("morwik_start_floor_windows");
    p.start(QDir(QCoreApplication::applicationDirPath()).filePath(program), {folder});
    if (!p.waitForFinished(300000) || p.exitCode() != 0)
        return std::nullopt;
    Start s;
    const std::pair<const char*, double Start::*> fields[] = {
        {"cpu_ms", &Start::cpuMs},
        {"wall_ms", &Start::wallMs},
        {"rss_kb", &Start::rssMb},
        {"peak_kb", &Start::peakMb},
        {"main_cpu_ms", &Start::mainCpuMs},
        {"main_rss_kb", &Start::mainRssMb},
        {"main_peak_kb", &Start::mainPeakMb},
    };
    const int expected = process == Process::Probe ? 7 : 4;
    int found = 0;
    for (const QByteArray& item : p.readAllStandardOutput().simplified().split(' ')) {
        const qsizetype eq = item.indexOf('=');
        const QByteArray key = item.left(eq);
        const double v = item.mid(eq + 1).toDouble();
        for (const auto& [name, field] : fields)
            if (key == name) {
                s.*field = key.endsWith("_kb") ? v / 1024 : v;
                ++found;
            }
    }
    if (found < expected)
        return std::nullopt;
    return s;
}

std::optional<Start> runProbe(const QString& folder, bool floor = false, bool counted = false)
{
    return runProcess(folder, floor ? Process::Floor : Process::Probe, counted);
}

// The q-quantile of the values (0,5: the median), between neighbours as needed.
double quantile(std::vector<double> v, double q)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const double at = q * double(v.size() - 1);
    const size_t lo = size_t(at);
    const size_t hi = std::min(lo + 1, v.size() - 1);
    return v[lo] + (v[hi] - v[lo]) * (at - double(lo));
}

double median(const std::vector<double>& v) { return quantile(v, 0.5); }

struct Series {
    std::vector<double> cpu, wall, rss, peak, mainCpu, mainRss, mainPeak;
    void add(const Start& s)
    {
        cpu.push_back(s.cpuMs);
        wall.push_back(s.wallMs);
        rss.push_back(s.rssMb);
        peak.push_back(s.peakMb);
        mainCpu.push_back(s.mainCpuMs);
        mainRss.push_back(s.mainRssMb);
        mainPeak.push_back(s.mainPeakMb);
    }
};

// The figure's and the floor's processor times (medians of the runs), the ratio of the
// medians against the goal with the quartiles of the runs' ratios, and the figure's wall time.
void ratioCounters(benchmark::State& state, const Series& figure, const Series& floor,
                   const std::vector<double>& ratios)
{
    const double cpu = median(figure.cpu), floorCpu = median(floor.cpu);
    auto& k = state.counters;
    k["figure_cpu_ms"] = cpu;
    k["floor_cpu_ms"] = floorCpu;
    k["ratio_cpu"] = floorCpu > 0 ? cpu / floorCpu : 0;
    k["ratio_cpu_q1"] = quantile(ratios, 0.25);
    k["ratio_cpu_q3"] = quantile(ratios, 0.75);
    k["goal"] = GoalCpuRatio;
    k["figure_wall_ms"] = median(figure.wall);
}

void BM_StartToTheLoginWindowAt10000(benchmark::State& state)
{
    Folder large(10000);
    Folder small(10);
    for (const Folder* f : {&large, &small})
        if (!runProbe(f->dir.path()) || !runProbe(f->dir.path(), true)) {
            state.SkipWithError("a start did not reach the main window, or the floor did not read the start "
                                "tables (are morwik_start_probe and morwik_start_floor built?)");
            return;
        }
    Series figure, reference, capi, capiReference;
    std::vector<double> ratios; // of each start at 10 000 to the floor's run at 10 000 taken with it
    int run = 0;
    for (auto _ : state) {
        // the sizes take turns, in alternating order, so that neither always follows the other
        const bool largeFirst = run++ % 2 == 0;
        const auto x = runProbe((largeFirst ? large : small).dir.path(), false, largeFirst);
        const auto y = runProbe((largeFirst ? small : large).dir.path(), false, !largeFirst);
        const auto cx = runProbe((largeFirst ? large : small).dir.path(), true, largeFirst);
        const auto cy = runProbe((largeFirst ? small : large).dir.path(), true, !largeFirst);
        if (!x || !y || !cx || !cy) {
            state.SkipWithError("a start did not report");
            return;
        }
        const Start& a = largeFirst ? *x : *y;
        const Start& b = largeFirst ? *y : *x;
        figure.add(a);
        reference.add(b);
        capi.add(largeFirst ? *cx : *cy);
        capiReference.add(largeFirst ? *cy : *cx);
        const Start& floor = largeFirst ? *cx : *cy;
        if (floor.cpuMs > 0)
            ratios.push_back(a.cpuMs / floor.cpuMs);
        state.SetIterationTime(a.wallMs * 1e-3);
    }
    const double refCpu = median(reference.cpu);
    const double rss = median(figure.rss), refRss = median(reference.rss);
    const double mainRss = median(figure.mainRss), refMainRss = median(reference.mainRss);
    auto& k = state.counters;
    ratioCounters(state, figure, capi, ratios);
    k["reference_cpu_ms"] = refCpu;
    k["reference_wall_ms"] = median(reference.wall);
    k["rss_mb"] = rss;
    k["reference_rss_mb"] = refRss;
    k["rss_over_mb"] = rss - refRss;
    k["login_peak_mb"] = median(figure.peak);
    k["reference_peak_mb"] = median(reference.peak);
    k["after_login_cpu_ms"] = median(figure.mainCpu);
    k["reference_after_login_cpu_ms"] = median(reference.mainCpu);
    k["after_login_rss_mb"] = mainRss;
    k["reference_after_login_rss_mb"] = refMainRss;
    k["after_login_rss_over_mb"] = mainRss - refMainRss;
    k["goal_rss_over_mb"] = GoalRssOverMb;
    k["after_login_peak_mb"] = median(figure.mainPeak);
    k["reference_after_login_peak_mb"] = median(reference.mainPeak);
    k["capi_rss_mb"] = median(capi.rss);
    k["capi_reference_cpu_ms"] = median(capiReference.cpu);
}
BENCHMARK(BM_StartToTheLoginWindowAt10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::iterations(15));

// The same start beside the floor that does what the user sees: Qt started, the start-up
// picture shown, the same reads, the login window shown (morwik_start_floor_windows), at
// 10 000 employees, the two in turns (in alternating order). Reported as above: the medians
// of the processor times (figure_cpu_ms, floor_cpu_ms), the ratio of the medians (ratio_cpu)
// against the goal of 1,5 with the quartiles of the runs' ratios, the wall times and the
// floor's resident memory at its login window (floor_rss_mb beside rss_mb).
void BM_StartAgainstQtWithItsTwoWindows(benchmark::State& state)
{
    Folder large(10000);
    if (!runProbe(large.dir.path()) || !runProcess(large.dir.path(), Process::FloorWindows, false)) {
        state.SkipWithError("a start did not reach the main window, or the floor did not show the login window "
                            "(are morwik_start_probe and morwik_start_floor_windows built?)");
        return;
    }
    Series figure, floor;
    std::vector<double> ratios;
    int run = 0;
    for (auto _ : state) {
        const bool probeFirst = run++ % 2 == 0;
        std::optional<Start> a, b;
        for (const bool probe : {probeFirst, !probeFirst})
            (probe ? a : b) = runProcess(large.dir.path(), probe ? Process::Probe : Process::FloorWindows, true);
        if (!a || !b) {
            state.SkipWithError("a start did not report");
            return;
        }
        figure.add(*a);
        floor.add(*b);
        if (b->cpuMs > 0)
            ratios.push_back(a->cpuMs / b->cpuMs);
        state.SetIterationTime(a->wallMs * 1e-3);
    }
    ratioCounters(state, figure, floor, ratios);
    state.counters["floor_wall_ms"] = median(floor.wall);
    state.counters["rss_mb"] = median(figure.rss);
    state.counters["floor_rss_mb"] = median(floor.rss);
}
BENCHMARK(BM_StartAgainstQtWithItsTwoWindows)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::iterations(15));

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
