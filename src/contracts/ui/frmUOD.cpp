#include "contracts/ui/frmUOD.h"

#include "contracts/ui/PokazRejestr.h"
#include "core/AppContext.h"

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
    kolejnosc(stronaKwot(*ui.picTab_1, {ui.tabUzl, ui.txtNrUm, ui.dtpOd, ui.dtpDo, ui.txtPrzedmiot, ui.txtPowierzono,
                                        ui.txtOsoba1, ui.txtOsoba2, ui.dtpWypl}));
    otworz();
    ui.tabUzl->setCurrentIndex(0);
}

void PokazUOD(core::AppContext& ctx) { PokazRejestr<frmUOD>(ctx); }

void PokazUOD(core::AppContext& ctx, report::PrintServices& druk) { PokazRejestr<frmUOD>(ctx, druk); }

} // namespace contracts
