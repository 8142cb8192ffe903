#include "contracts/ui/frmUOD.h"

#include "contracts/ui/PokazRejestr.h"
#include "core/AppContext.h"
#include "core/OdmowaZapisu.h"
#include "ui/EtykietaPola.h"

namespace contracts {

frmUOD::frmUOD(core::AppContext& ctx, report::PrintServices& druk, QWidget* parent)
    : OknoUmow(ctx, druk, Rodzaj::Dzielo, parent)
{
    ui.setupUi(this);
    zbuduj({ui.lvwLista, ui.txtInfo, ui.labImNaz, ui.cmdHelp, ui.cmdDrukuj, ui.cmdUsun, ui.cmdNowy, ui.cmdPowrot, 110,
            QStringLiteral("WYKONAWCA")});
    tekst(ui.txtNrUm, "uod_nr", ui.labNrUm->text());
    data(ui.dtpOd, "data_od", ui::EtykietaPola(ui.labCzas->text()) + QStringLiteral(" od"));
    data(ui.dtpDo, "data_do", ui::EtykietaPola(ui.labCzas->text()) + QStringLiteral(" do"));
    tekst(ui.txtPrzedmiot, "przedm", 100, true, ui.labPrzedmiot->text());
    tekst(ui.txtPowierzono, "powierzono", 50, true, ui.labPowierzono->text());
    tekst(ui.txtOsoba1, "os1", ui.labOsoba1->text());
    tekst(ui.txtOsoba2, "os2", ui.labOsoba2->text());
    data(ui.dtpWypl, "data_wyp", ui.labWypl->text());
    kolejnosc(stronaKwot(*ui.picTab_1, {ui.tabUzl, ui.txtNrUm, ui.dtpOd, ui.dtpDo, ui.txtPrzedmiot, ui.txtPowierzono,
                                        ui.txtOsoba1, ui.txtOsoba2, ui.dtpWypl}));
    otworz();
    ui.tabUzl->setCurrentIndex(0);
}

void PokazUOD(core::AppContext& ctx) { PokazRejestr<frmUOD>(ctx); }

void PokazUOD(core::AppContext& ctx, report::PrintServices& druk) { PokazRejestr<frmUOD>(ctx, druk); }

} // namespace contracts
