#include "contracts/ui/frmHON.h"

#include "contracts/ui/PokazRejestr.h"
#include "core/AppContext.h"

namespace contracts {

frmHON::frmHON(core::AppContext& ctx, report::PrintServices& druk, QWidget* parent)
    : OknoUmow(ctx, druk, Rodzaj::Honorarium, parent)
{
    ui.setupUi(this);
    zbuduj({ui.lvwLista, ui.txtInfo, ui.labImNaz, ui.cmdHelp, ui.cmdDrukuj, ui.cmdUsun, ui.cmdNowy, ui.cmdPowrot, 120,
            QStringLiteral("WYKONAWCA")});
    tekst(ui.txtNrHon, "hon_nr", ui.labNrHon->text());
    tekst(ui.txtPrzedmiot, "przedm", 100, true, ui.labPrzedmiot->text());
    data(ui.dtpWypl, "data_wyp", ui.labWypl->text());
    // a rate by its row's caption and the "%:" after its box
    kwotyHonorarium({ui.txtBrutto, ui.txtWskKuz, ui.txtKuz, ui.txtWskPod, ui.txtPod, ui.txtNetto, ui.txtPrzel},
                    {ui.labBrutto->text(), ui.labKuz->text() + QLatin1Char(' ') + ui.labtxtWskKuz->text(),
                     ui.labKuz->text(), ui.labPod->text() + QLatin1Char(' ') + ui.labtxtWskPod->text(),
                     ui.labPod->text(), ui.labNetto->text(), ui.labPrzel->text()});
    kolejnosc({ui.tabUzl, ui.txtNrHon, ui.txtPrzedmiot, ui.txtBrutto, ui.txtWskKuz, ui.txtKuz, ui.txtWskPod, ui.txtPod,
               ui.txtNetto, ui.txtPrzel, ui.dtpWypl});
    otworz();
}

void PokazHON(core::AppContext& ctx) { PokazRejestr<frmHON>(ctx); }

void PokazHON(core::AppContext& ctx, report::PrintServices& druk) { PokazRejestr<frmHON>(ctx, druk); }

} // namespace contracts
