#include "employees/ui/WejsciaPrac.h"

#include "absences/ui/frmKartaEw.h"
#include "core/AppContext.h"
#include "hrdocs/ui/DrukiKadrowe.h"
#include "hrdocs/ui/frmRodzina.h"
#include "employees/UstawPracownika.h"
#include "hrdocs/ui/frmUmoP.h"
#include "ui/ErrorBoundary.h"

namespace employees {

// The printouts run inside the error boundary: a database failure is reported and the
// employee window stays as it was.
void DrukujListePracownikow(core::AppContext& ctx)
{
    ui::guarded(ctx.dlg(), [&] { hrdocs::DrukujListePracownikow(ctx); });
}
void DrukujListeObecnosci(core::AppContext& ctx)
{
    ui::guarded(ctx.dlg(), [&] { hrdocs::DrukujListeObecnosci(ctx); });
}
void DrukujSwiadectwoPracy(core::AppContext& ctx, int prcId, const std::function<bool()>& wPliku)
{
    ui::guarded(ctx.dlg(), [&] { hrdocs::DrukujSwiadectwoPracy(ctx, prcId, wPliku); });
}
void DrukujKwestionariusz(core::AppContext& ctx)
{
    ui::guarded(ctx.dlg(), [&] { hrdocs::DrukujKwestionariusz(ctx); });
}
void DrukujKarteUrlopowa(core::AppContext& ctx, int prcId, const std::function<bool()>& wPliku)
{
    ui::guarded(ctx.dlg(), [&] { hrdocs::DrukujKarteUrlopowa(ctx, prcId, wPliku); });
}
void DrukujKartePracownika(core::AppContext& ctx, int prcId, const std::function<bool()>& wPliku)
{
    ui::guarded(ctx.dlg(), [&] { hrdocs::DrukujKartePracownika(ctx, prcId, wPliku); });
}
void PokazRodzine(core::AppContext& ctx, int prcId) { hrdocs::PokazRodzine(ctx, prcId, ctx.zegar.today()); }
void PokazUmowyOPrace(core::AppContext& ctx) { hrdocs::PokazUmowyOPrace(ctx); }
void PokazKarteEw(core::AppContext& ctx, int KartaPrc, int KartaRok, bool KartaZDniWolnych)
{
    if (!ui::guarded(ctx.dlg(), [&] {
            if (ctx.rs.rsPRACDP.isOpen())
                UstawPracownika(ctx.rs, KartaPrc);
        }))
        return;
    absences::PokazKarteEw(ctx, KartaPrc, KartaRok, KartaZDniWolnych);
}

} // namespace employees
