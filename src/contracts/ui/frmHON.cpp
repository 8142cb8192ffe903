#include "contracts/ui/frmHON.h"

#include "contracts/ui/DrukUmow.h"
#include "core/AppContext.h"
#include "core/UslugiDruku.h"
#include "ui/ErrorBoundary.h"

namespace contracts {

frmHON::frmHON(core::AppContext& ctx, report::PrintServices& druk, QWidget* parent)
    : OknoUmow(ctx, druk, Rodzaj::Honorarium, parent)
{
    ui.setupUi(this);
    zbuduj({ui.lvwLista, ui.txtInfo, ui.labImNaz, ui.cmdHelp, ui.cmdDrukuj, ui.cmdUsun, ui.cmdNowy, ui.cmdPowrot, 120,
            QStringLiteral("WYKONAWCA")});
    tekst(ui.txtNrHon, "hon_nr");
    tekst(ui.txtPrzedmiot, "przedm", 100, true);
    data(ui.dtpWypl, "data_wyp");
    kwotyHonorarium({ui.txtBrutto, ui.txtWskKuz, ui.txtKuz, ui.txtWskPod, ui.txtPod, ui.txtNetto, ui.txtPrzel});
    otworz();
}

QStringList frmHON::menuDrukuj() const
{
    return {QStringLiteral("Wydruk rachunku"), QStringLiteral("Wydruk przelewu dla pracownika"),
            QStringLiteral("Wydruk przelewów od... do..."), QStringLiteral("Wydruk przelewów dla podatku")};
}

void frmHON::wybranoDrukuj(int pozycja)
{
    const int id = Pokazany().value_or(0);
    switch (pozycja) {
    case 0:
        ui::guarded(ctx_.dlg(), [&] { DrukujRachunekHON(ctx_.de(), ctx_.stale, druk_, id); });
        break;
    case 1:
        mnuDrukuj_pprac_Click();
        break;
    case 2:
        mnuDrukuj_oddo_Click();
        break;
    case 3:
        mnuDrukuj_ppod_Click();
        break;
    default:
        break;
    }
}

void PokazHON(core::AppContext& ctx)
{
    core::UslugiDruku druk(ctx);
    PokazHON(ctx, druk.uslugi);
}

void PokazHON(core::AppContext& ctx, report::PrintServices& druk)
{
    frmHON okno(ctx, druk);
    ctx.dlg().exec(okno);
}

} // namespace contracts
