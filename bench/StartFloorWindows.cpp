// The floor of the start as the user sees it: the least work that gives what the start shows
// and reads before the login window, in a fresh process that holds Qt's widgets and SQLite
// and nothing of the program: the application started, the start-up picture built from its
// .ui through uic (frameless, its size, its picture file, the version) and shown and painted,
// the start's reads through SQLite's C API (StartReads.h, as morwik_start_floor reads them),
// then the login window built from its .ui, given the dialog's frame, shown and painted. No
// recordset, no settings decoded, no formula, no account checked: only what is seen and read.
// It writes one line, as morwik_start_probe does at the login window:
//   cpu_ms=<processor time> wall_ms=<wall time> rss_kb=<resident> peak_kb=<peak resident>
// Run by build/bench/morwik_start_bench; by hand:
//   QT_QPA_PLATFORM=offscreen build/bench/morwik_start_floor_windows <folder of Welmar.mdb>
#include "ProcessFigures.h"
#include "StartReads.h"
#include "config/modKonfig.h"
#include "ui_frmLogowanie.h"
#include "ui_frmSplash.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QPixmap>
#include <cstdio>

int main(int argc, char** argv)
{
    const long long spawnedAt = bench::spawnedAtNs();
    bench::toggleCount(bench::Step::Floor);
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: morwik_start_floor_windows <folder>\n");
        return 2;
    }
    QDialog picture;
    Ui::frmSplash pictureForm;
    pictureForm.setupUi(&picture);
    picture.setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    picture.setFixedSize(550, 367);
    pictureForm.picObraz->setPixmap(
        QPixmap(QDir(QString::fromLocal8Bit(argv[1])).filePath(QStringLiteral("obrazy/splash.png"))));
    pictureForm.labWersja->setText(
        QStringLiteral("wersja %1.%2").arg(config::WersjaGlowna).arg(config::WersjaPodrzedna));
    picture.show();
    QCoreApplication::processEvents();

    sqlite3* db = nullptr;
    std::vector<bench::start::Table> kept;
    if (!bench::start::readWhatTheStartReads(argv[1], db, kept))
        return 1;

    QDialog login;
    Ui::frmLogowanie loginForm;
    loginForm.setupUi(&login);
    login.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    login.show();
    QCoreApplication::processEvents();

    bench::reportFloorStart(spawnedAt);
    sqlite3_close(db);
    return 0;
}
