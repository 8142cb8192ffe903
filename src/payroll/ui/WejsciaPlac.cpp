#include "payroll/ui/WejsciaPlac.h"

#include "core/AppContext.h"
#include "payroll/ui/frmNadg.h"
#include "payroll/ui/frmPlace.h"
#include "payroll/ui/frmSkladnikiPlac.h"
#include "ui/ErrorBoundary.h"

namespace payroll {
namespace {

template <class Okno>
void pokaz(core::AppContext& ctx)
{
    ui::guarded(ctx.dlg(), [&] {
        Okno okno(ctx);
        ctx.dlg().exec(okno);
    });
}

} // namespace

void PokazPlace(core::AppContext& ctx) { pokaz<frmPlace>(ctx); }

void PokazSkladnikiPlac(core::AppContext& ctx) { pokaz<frmSkladnikiPlac>(ctx); }

void PokazNadgodziny(core::AppContext& ctx) { pokaz<frmNadg>(ctx); }

} // namespace payroll
