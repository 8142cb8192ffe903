#include "tax/ui/WejsciaPodatkow.h"

#include "core/AppContext.h"
#include "tax/ui/frmListaPIT4.h"
#include "ui/Dialogs.h"

namespace tax {

void PokazListaPIT4(core::AppContext& ctx)
{
    frmListaPIT4 okno(ctx);
    ctx.dlg().exec(okno);
}

} // namespace tax
