// One start of the program as the user starts it, in a process of its own: the start-up
// sequence (core::Main: the start-up picture, the database file found and opened, the
// report connection, the start recordsets and the pay components, the settings) up to the
// moment the login window is shown and painted; there the process notes what the start has
// cost it so far, logs in as the generated database's administrator ("Admin", the password
// of MORWIK_ADMIN_PASSWORD, none by default: the first start of a database made him so),
// and opens and shows the main window as the program does after the login; its events
// handled, the process notes the figures again and ends. It writes one line:
//   cpu_ms=<processor time> wall_ms=<wall time> rss_kb=<resident> peak_kb=<peak resident>
//   main_cpu_ms=... main_wall_ms=... main_rss_kb=... main_peak_kb=...
// the first four at the login window, the main_ ones with the main window shown after the
// login. The processor time is the process's own (user and system, every thread); the wall
// time counts from MORWIK_SPAWNED_AT (the system's monotonic clock in nanoseconds when the
// process was started, set by whoever starts it) or, without it, from the start of main.
// (The floors beside it: the same reading through SQLite's C API alone, morwik_start_floor;
// the same with Qt started and the start-up picture and the login window shown,
// morwik_start_floor_windows.)
// Run by build/bench/morwik_start_bench; by hand:
//   QT_QPA_PLATFORM=offscreen build/bench/morwik_start_probe <folder of Welmar.mdb>
#include "Figures.h"
#include "ProcessFigures.h"
#include "app/Start.h"
#include "app/frmMain.h"
#include "core/AppContext.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <cstdio>

namespace {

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
    f.cpuMs = bench::cpuMs();
    f.wallMs = double(bench::monotonicNs() - spawnedAt) * 1e-6;
    f.rssKb = bench::statusKb("VmRSS:");
    f.peakKb = bench::statusKb("VmHWM:");
    return f;
}

QByteArray line(const char* prefix, const Figures& f)
{
    return QByteArray(prefix) + "cpu_ms=" + QByteArray::number(f.cpuMs, 'f', 1) + ' ' + prefix
           + "wall_ms=" + QByteArray::number(f.wallMs, 'f', 1) + ' ' + prefix + "rss_kb=" + QByteArray::number(f.rssKb)
           + ' ' + prefix + "peak_kb=" + QByteArray::number(f.peakKb);
}

// Shows the login window, notes the figures once it is painted, then logs in as the
// administrator.
class LoginReports : public bench::NoDialogs {
public:
    int exec(QDialog& w) override
    {
        if (w.objectName() != QLatin1String("frmLogowanie") || shown)
            return QDialog::Rejected;
        shown = true;
        // shown and painted, as the program's dialog layer shows it before it waits
        w.show();
        QCoreApplication::processEvents();
        atLogin = figuresNow();
        bench::toggleCount(bench::Step::Figure); // the instructions counted end at the login window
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
    spawnedAt = bench::spawnedAtNs();
    bench::toggleCount(bench::Step::Figure);
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: morwik_start_probe <folder>\n");
        return 2;
    }
    const QString folder = args[1];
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
