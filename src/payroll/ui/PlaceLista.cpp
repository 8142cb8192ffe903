#include "payroll/ui/PlaceLista.h"

#include "core/AppContext.h"
#include "core/Niedostepne.h"

namespace payroll {

void PokazPlaceLista(core::AppContext& ctx, const OtwarcieListy&) { core::NiedostepneJeszcze(ctx.dlg()); }

} // namespace payroll
