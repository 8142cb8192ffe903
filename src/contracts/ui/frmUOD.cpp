#include "contracts/ui/frmUOD.h"

#include "contracts/ui/DrukUmow.h"
#include "contracts/ui/StronaKwot.h"
#include "core/AppContext.h"
#include "core/UslugiDruku.h"
#include "ui/ErrorBoundary.h"

namespace contracts {

frmUOD::frmUOD(core::AppContext& ctx, report::PrintServices& druk, QWidget* parent)
    : OknoUmow(ctx, druk, Rodzaj::Dzielo, parent)
{
    ui.setupUi(this);
    zbuduj({ui.lvwLista, ui.txtInfo, ui.labImNaz, ui.cmdHelp, ui.cmdDrukuj, ui.cmdUsun, ui.cmdNowy, ui.cmdPowrot, 110,
            QStringLiteral("WYKONAWCA")});
    tekst(ui.txtNrUm, "uod_nr");
    data(ui.dtpOd, "data_od");
    data(ui.dtpDo, "data_do");
    tekst(ui.txtPrzedmiot, "przedm", 100, true);
    tekst(ui.txtPowierzono, "powierzono", 50, true);
    tekst(ui.txtOsoba1, "os1");
    tekst(ui.txtOsoba2, "os2");
    data(ui.dtpWypl, "data_wyp");
    kwotyUmowy(ZbudujStroneKwot(*ui.picTab_1));
    otworz();
    ui.tabUzl->setCurrentIndex(0);
}

QStringList frmUOD::menuDrukuj() const
{
    return {QStringLiteral("Wydruk umowy o dzieło"), QStringLiteral("Wydruk rachunku"),
            QStringLiteral("Wydruk przelewu dla pracownika"), QStringLiteral("Wydruk przelewów od ... do ..."),
            QStringLiteral("Wydruk przelewów dla podatku")};
}

void frmUOD::wybranoDrukuj(int pozycja)
{
    const int id = Pokazany().value_or(0);
    switch (pozycja) {
    case 0:
        ui::guarded(ctx_.dlg(), [&] { DrukujUOD(ctx_.de(), ctx_.stale, druk_, id); });
        break;
    case 1:
        ui::guarded(ctx_.dlg(), [&] { DrukujRachunekUOD(ctx_.de(), ctx_.stale, druk_, id); });
        break;
    case 2:
        mnuDrukuj_pprac_Click();
        break;
    case 3:
        mnuDrukuj_oddo_Click();
        break;
    case 4:
        mnuDrukuj_ppod_Click();
        break;
    default:
        break;
    }
}

void PokazUOD(core::AppContext& ctx)
{
    core::UslugiDruku druk(ctx);
    PokazUOD(ctx, druk.uslugi);
}

void PokazUOD(core::AppContext& ctx, report::PrintServices& druk)
{
    frmUOD okno(ctx, druk);
    ctx.dlg().exec(okno);
}

} // namespace contracts
