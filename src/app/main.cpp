// The program's entry point: the start-up sequence (command line, start-up picture,
// database, settings, login), then the main window until it closes.
#include "app/Start.h"
#include "app/Uruchomienie.h"
#include "app/frmMain.h"
#include "core/AppContext.h"
#include "ui/ErrorBoundary.h"
#include "ui/GuardedApplication.h"
#include "ui/QtDialogs.h"
#include "ui/ZamykanieOkien.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QScopeGuard>
#include <QScreen>
#include <QTranslator>

namespace {

int run(ui::GuardedApplication& app, ui::QtDialogs& dialogs)
{
    core::AppContext ctx;
    ctx.dialogs = &dialogs;
    const QStringList argumenty = app.arguments().mid(1);
    const core::WynikStartu start =
        core::Main(ctx, QCoreApplication::applicationDirPath(), core::WierszPolecen(argumenty));
    if (start != core::WynikStartu::Uruchomiony)
        return core::KodWyjscia(start);

    core::frmMain okno(ctx);
    dialogs.setMainWindow(&okno);
    const auto bezOkna = qScopeGuard([&] { dialogs.setMainWindow(nullptr); });
    if (const QScreen* ekran = okno.screen())
        okno.move(ekran->availableGeometry().center() - okno.rect().center());
    okno.show();
    return app.exec();
}

} // namespace

// A failure that escapes the start-up or an event handler is reported as the windows
// report theirs, and the program ends with status 1.
int main(int argc, char** argv)
{
    ui::GuardedApplication app(argc, argv);
    ui::UstawZamykanieOkien(app);
    QApplication::setApplicationName(ui::AppTitle);
    QTranslator qtbase;
    if (qtbase.load(QLocale(QLocale::Polish), QStringLiteral("qtbase"), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtbase);
    QFont czcionka(QStringLiteral("DejaVu Sans"));
    czcionka.setPointSizeF(8.25);
    QApplication::setFont(czcionka);

    ui::QtDialogs dialogs;
    app.setDialogs(&dialogs);
    try {
        return run(app, dialogs);
    } catch (...) {
        ui::reportFailure(dialogs, std::current_exception());
        return 1;
    }
}
