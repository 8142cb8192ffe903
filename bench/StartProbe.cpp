// One start of the program as the user starts it, in a process of its own: the start-up
// sequence (core::Main: the start-up picture, the database file found and opened, the
// report connection, the start recordsets and the pay components, the settings) up to the
// moment the login window is shown; the window is then cancelled, which ends the start.
// At that moment the process writes one line with what the start has cost it so far:
//   cpu_ms=<processor time> wall_ms=<wall time> rss_kb=<resident> peak_kb=<peak resident>
// The wall time counts from MORWIK_SPAWNED_AT (the system's monotonic clock in
// nanoseconds when the process was started, set by whoever starts it) or, without it,
// from the start of main. With --plain the process reads the same start tables (the five
// employee tables and SZ_PL) through SQLite's C API into plain structs instead, the
// memory and time a plain copy of those rows costs.
// Run by build/bench/morwik_start_bench; by hand:
//   QT_QPA_PLATFORM=offscreen build/bench/morwik_start_probe <folder of Welmar.mdb> [--plain]
#include "Figures.h"
#include "GeneratedDb.h"
#include "app/Start.h"
#include "core/AppContext.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <ctime>

namespace {

long long monotonicNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

// A "Name:   123 kB" line of /proc/self/status, in kB.
long long statusKb(const QByteArray& status, const char* name)
{
    for (const QByteArray& line : status.split('\n'))
        if (line.startsWith(name))
            return line.mid(qsizetype(qstrlen(name))).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

long long spawnedAt = 0;

void reportFigures()
{
    const double cpu = cpuMs();
    const double wall = double(monotonicNs() - spawnedAt) * 1e-6;
    QFile f(QStringLiteral("/proc/self/status"));
    const QByteArray status = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    std::printf("cpu_ms=%.1f wall_ms=%.1f rss_kb=%lld peak_kb=%lld\n", cpu, wall, statusKb(status, "VmRSS:"),
                statusKb(status, "VmHWM:"));
    std::fflush(stdout);
}

// Reports when the login window is shown and cancels it.
class LoginReports : public bench::NoDialogs {
public:
    int exec(QDialog& w) override
    {
        if (w.objectName() == QLatin1String("frmLogowanie") && !shown) {
            shown = true;
            reportFigures();
        }
        return QDialog::Rejected;
    }
    bool shown = false;
};

} // namespace

int main(int argc, char** argv)
{
    spawnedAt = qEnvironmentVariableIsSet("MORWIK_SPAWNED_AT") ? qEnvironmentVariable("MORWIK_SPAWNED_AT").toLongLong()
                                                               : monotonicNs();
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: morwik_start_probe <folder> [--plain]\n");
        return 2;
    }
    const QString folder = args[1];
    if (args.contains(QStringLiteral("--plain"))) {
        auto d = db::Database::openExisting(QDir(folder).filePath(QStringLiteral("Welmar.mdb")));
        std::vector<std::vector<bench::PlainRow>> kept;
        for (const QString& table : employees::EmployeeTables)
            kept.push_back(bench::readPlain(*d, table));
        kept.push_back(bench::readPlain(*d, QStringLiteral("SZ_PL")));
        reportFigures();
        return 0;
    }
    LoginReports dialogs;
    core::AppContext ctx;
    ctx.dialogs = &dialogs;
    core::Main(ctx, folder, QString());
    if (!dialogs.shown) {
        std::fprintf(stderr, "the login window was not shown\n");
        return 1;
    }
    return 0;
}
