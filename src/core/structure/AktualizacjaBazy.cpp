#include "core/structure/AktualizacjaBazy.h"

#include "core/AppContext.h"
#include "core/structure/StrukturaBazy.h"
#include "core/structure/frmAktuaLog.h"
#include "core/structure/frmInform.h"
#include "ui/ErrorBoundary.h"

#include <QCoreApplication>
#include <QFile>

namespace core {

namespace {

// The wait notice shown (not modal) and painted, the work, the notice closed. A failure
// (the database, a file not written) is reported and the program goes on.
template <class Praca>
void podZawiadomieniem(AppContext& ctx, QWidget* parent, Praca praca)
{
    ui::guarded(ctx.dlg(), [&] {
        frmInform inform(parent);
        inform.show();
        inform.repaint();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        praca();
    });
}

} // namespace

void UruchomAktualizacjeBazy(AppContext& ctx, bool zawiadomienie, QWidget* parent)
{
    const auto aktualizuj = [&] {
        AktualizujBaze(ctx.db(), ctx.dlg(), ctx.appDir, ctx.zegar.now(),
                       [&](const QString& sciezka) { return PokazRaportAktualizacji(ctx.dlg(), sciezka, parent); });
    };
    if (zawiadomienie)
        podZawiadomieniem(ctx, parent, aktualizuj);
    else
        ui::guarded(ctx.dlg(), aktualizuj);
}

void UruchomPobieranieStruktury(AppContext& ctx, QWidget* parent)
{
    podZawiadomieniem(ctx, parent, [&] { PobierzStruktureBazy(ctx.db(), ctx.dlg(), ctx.appDir); });
}

bool PokazRaportAktualizacji(ui::Dialogs& dialogs, const QString& sciezka, QWidget* parent)
{
    QFile plik(sciezka);
    if (!plik.open(QIODevice::ReadOnly))
        return false;
    frmAktuaLog okno(QString::fromUtf8(plik.readAll()), parent);
    dialogs.exec(okno);
    return true;
}

} // namespace core
