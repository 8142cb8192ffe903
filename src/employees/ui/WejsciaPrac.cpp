#include "employees/ui/WejsciaPrac.h"

#include "core/AppContext.h"
#include "core/Niedostepne.h"
#include "hrdocs/ui/frmRodzina.h"
#include "hrdocs/ui/frmUmoP.h"

namespace employees {

void DrukujListePracownikow(core::AppContext& ctx) { core::NiedostepneJeszcze(ctx.dlg()); }
void DrukujListeObecnosci(core::AppContext& ctx) { core::NiedostepneJeszcze(ctx.dlg()); }
void DrukujSwiadectwoPracy(core::AppContext& ctx, int) { core::NiedostepneJeszcze(ctx.dlg()); }
void DrukujKwestionariusz(core::AppContext& ctx) { core::NiedostepneJeszcze(ctx.dlg()); }
void DrukujKarteUrlopowa(core::AppContext& ctx, int) { core::NiedostepneJeszcze(ctx.dlg()); }
void DrukujKartePracownika(core::AppContext& ctx, int) { core::NiedostepneJeszcze(ctx.dlg()); }
void PokazRodzine(core::AppContext& ctx, int prcId) { hrdocs::PokazRodzine(ctx, prcId, ctx.zegar.today()); }
void PokazUmowyOPrace(core::AppContext& ctx) { hrdocs::PokazUmowyOPrace(ctx); }
void PokazKarteEw(core::AppContext& ctx, int, int, bool) { core::NiedostepneJeszcze(ctx.dlg()); }

} // namespace employees
