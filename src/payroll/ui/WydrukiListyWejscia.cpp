// The payroll printouts of the "&Drukuj" menu; filled by the payroll printouts.
#include "payroll/ui/WydrukiListyWejscia.h"

#include "core/AppContext.h"
#include "core/Niedostepne.h"

namespace payroll {

void DrukujListePlacZListy(core::AppContext& ctx, const DrukListy&, int) { core::NiedostepneJeszcze(ctx.dlg()); }

void DrukujPokwitowaniaZListy(core::AppContext& ctx, const DrukListy&, bool) { core::NiedostepneJeszcze(ctx.dlg()); }

void DrukujZbiorowkeZListy(core::AppContext& ctx, const DrukListy&) { core::NiedostepneJeszcze(ctx.dlg()); }

} // namespace payroll
