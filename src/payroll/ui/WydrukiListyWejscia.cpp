// The payroll printouts of the "&Drukuj" menu, each run inside the dialog layer's error
// boundary.
#include "payroll/ui/WydrukiListyWejscia.h"

#include "core/AppContext.h"
#include "payroll/print/WydrukiPlac.h"
#include "ui/ErrorBoundary.h"

namespace payroll {

void DrukujListePlacZListy(core::AppContext& ctx, const DrukListy& d, int wersja)
{
    ui::guarded(ctx.dlg(), [&] {
        if (wersja == 2)
            DrukujListePlac2(ctx, d.rok, d.mies, d.symbol);
        else if (wersja == 3)
            DrukujListePlac3(ctx, d.rok, d.mies, d.symbol);
        else
            DrukujListePlac(ctx, d.rok, d.mies, d.symbol);
    });
}

void DrukujPokwitowaniaZListy(core::AppContext& ctx, const DrukListy& d, bool tylkoWybrany)
{
    ui::guarded(ctx.dlg(), [&] {
        if (tylkoWybrany)
            DrukujPokwitowania(ctx, d.rok, d.mies, d.symbol, d.prcId, d.wybranyWPliku);
        else
            DrukujPokwitowania(ctx, d.rok, d.mies, d.symbol, 0);
    });
}

void DrukujZbiorowkeZListy(core::AppContext& ctx, const DrukListy& d)
{
    ui::guarded(ctx.dlg(), [&] { DrukujZbiorowke(ctx, d.rok, d.mies, d.mies, d.symbol, d.dzial); });
}

} // namespace payroll
