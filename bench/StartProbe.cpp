// One start of the program as the user starts it, in a process of its own: the start-up
// sequence (core::Main: the start-up picture, the database file found and opened, the
// report connection, the start recordsets and the pay components, the settings) up to the
// moment the login window is shown; there the process notes what the start has cost it so
// far, logs in as the generated database's administrator ("Admin", the password of
// MORWIK_ADMIN_PASSWORD, none by default: the first start of a database made him so), and
// opens and shows the main window as the program does after the login; its events handled,
// the process notes the figures again and ends. It writes one line:
//   cpu_ms=<processor time> wall_ms=<wall time> rss_kb=<resident> peak_kb=<peak resident>
//   main_cpu_ms=... main_wall_ms=... main_rss_kb=... main_peak_kb=...
// the first four at the login window, the main_ ones with the main window shown after the
// login. The processor time is the process's own (user and system, every thread); the wall
// time counts from MORWIK_SPAWNED_AT (the system's monotonic clock in nanoseconds when the
// process was started, set by whoever starts it) or, without it, from the start of main.
// With --plain the process reads the same start tables (the five employee tables and
// SZ_PL) through SQLite's C API into plain structs instead, the memory and time a plain
// copy of those rows costs (the first four figures only).
// Run by build/bench/morwik_start_bench; by hand:
//   QT_QPA_PLATFORM=offscreen build/bench/morwik_start_probe <folder of Welmar.mdb> [--plain]
#include "Figures.h"
#include "GeneratedDb.h"
#include "app/Start.h"
#include "app/frmMain.h"
#include "core/AppContext.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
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

struct Figures {
    double cpuMs = 0;
    double wallMs = 0;
    long long rssKb = 0;
    long long peakKb = 0;
};

Figures figuresNow()
{
    Figures f;
    f.cpuMs = cpuMs();
    f.wallMs = double(monotonicNs() - spawnedAt) * 1e-6;
    QFile file(QStringLiteral("/proc/self/status"));
    const QByteArray status = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    f.rssKb = statusKb(status, "VmRSS:");
    f.peakKb = statusKb(status, "VmHWM:");
    return f;
}

QByteArray line(const char* prefix, const Figures& f)
{
    return QByteArray(prefix) + "cpu_ms=" + QByteArray::number(f.cpuMs, 'f', 1) + ' ' + prefix
           + "wall_ms=" + QByteArray::number(f.wallMs, 'f', 1) + ' ' + prefix + "rss_kb=" + QByteArray::number(f.rssKb)
           + ' ' + prefix + "peak_kb=" + QByteArray::number(f.peakKb);
}

// Notes the figures when the login window is shown, then logs in as the administrator.
class LoginReports : public bench::NoDialogs {
public:
    int exec(QDialog& w) override
    {
        if (w.objectName() != QLatin1String("frmLogowanie") || shown)
            return QDialog::Rejected;
        shown = true;
        atLogin = figuresNow();
        w.findChild<QLineEdit*>(QStringLiteral("txtUser"))->setText(QStringLiteral("Admin"));
        w.findChild<QLineEdit*>(QStringLiteral("txtPass"))->setText(qEnvironmentVariable("MORWIK_ADMIN_PASSWORD"));
        w.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        return w.result();
    }
    bool shown = false;
    Figures atLogin;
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
        std::printf("%s\n", line("", figuresNow()).constData());
        return 0;
    }
    LoginReports dialogs;
    core::AppContext ctx;
    ctx.dialogs = &dialogs;
    const core::WynikStartu start = core::Main(ctx, folder, QString());
    if (!dialogs.shown) {
        std::fprintf(stderr, "the login window was not shown\n");
        return 1;
    }
    if (start != core::WynikStartu::Uruchomiony) {
        std::fprintf(stderr, "the login was refused (the password of MORWIK_ADMIN_PASSWORD?)\n");
        return 1;
    }
    // as the program goes on after the login: the main window opened and shown
    Figures inMain;
    {
        core::frmMain okno(ctx);
        okno.show();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        inMain = figuresNow();
    }
    std::printf("%s %s\n", line("", dialogs.atLogin).constData(), line("main_", inMain).constData());
    return 0;
}
