#include "tax/ui/WejsciaPodatkow.h"

#include "config/Wzory.h"
#include "core/AppContext.h"
#include "core/month/DostepPlac.h"
#include "tax/ui/frmListaPIT4.h"
#include "tax/ui/frmPIT11.h"
#include "tax/ui/frmPIT40.h"
#include "ui/ErrorBoundary.h"
#include "ui/Dialogs.h"

namespace tax {

void PokazListaPIT4(core::AppContext& ctx)
{
    frmListaPIT4 okno(ctx);
    ctx.dlg().exec(okno);
}

void PokazPIT11(core::AppContext& ctx)
{
    const OkresPIT11 okres{ctx.AnalizaPIT11Prc, ctx.AnalizaPIT11OdRok, ctx.AnalizaPIT11OdMies, ctx.AnalizaPIT11DoRok,
                           ctx.AnalizaPIT11DoMies};
    std::optional<RekordPIT11> rekord;
    std::vector<payroll::BrakWiersza> braki;
    const bool gotowe = ui::guarded(ctx.dlg(), [&] {
        const ui::WaitCursor czekaj(ctx.dlg());
        const DanePIT11 dane = PobierzDane(ctx.db(), okres);
        braki = dane.place.braki;
        rekord = BazaPIT11(ctx.db(), ctx.stale, okres.prcId, dane, ctx.zegar.today());
    });
    if (!gotowe)
        return;
    frmPIT11 okno(ctx, std::move(*rekord));
    for (const payroll::BrakWiersza& b : braki)
        ctx.dlg().critical(core::KomunikatBraku({okres.prcId, b.lista, b.tabela}));
    ctx.dlg().exec(okno);
}

void PokazPIT40(core::AppContext& ctx)
{
    const OkresPIT40 okres{ctx.AnalizaPIT40Prc, ctx.AnalizaPIT40OdRok, ctx.AnalizaPIT40OdMies, ctx.AnalizaPIT40DoRok,
                           ctx.AnalizaPIT40DoMies};
    config::Wzory wzory(config::ZrodlaWspolne(ctx.rs), ctx.dialogs);
    DanePIT40 dane;
    WynikPIT40 wynik;
    const bool gotowe = ui::guarded(ctx.dlg(), [&] {
        const ui::WaitCursor czekaj(ctx.dlg());
        dane = PobierzDane(ctx.db(), okres, ctx.stale.OdliczeniaPIT40);
        wynik = BazaPIT40(ctx.db(), ctx.stale, wzory, okres, dane, ctx.zegar.today());
    });
    if (!gotowe)
        return;
    const std::vector<payroll::BrakWiersza> braki = dane.place.braki;
    frmPIT40 okno(ctx, wzory, okres, std::move(dane), std::move(wynik));
    for (const payroll::BrakWiersza& b : braki)
        ctx.dlg().critical(core::KomunikatBraku({okres.prcId, b.lista, b.tabela}));
    ctx.dlg().exec(okno);
}

} // namespace tax
