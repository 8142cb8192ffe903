#include "zus/ui/WejsciaZUS.h"

#include "core/AppContext.h"
#include "ui/ErrorBoundary.h"
#include "zus/ui/frmListaDRA.h"

namespace zus {

void PokazListaDRA(core::AppContext& ctx)
{
    ui::guarded(ctx.dlg(), [&] {
        frmListaDRA okno(ctx);
        ctx.dlg().exec(okno);
    });
}

} // namespace zus
