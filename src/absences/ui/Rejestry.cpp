#include "absences/ui/Rejestry.h"

#include "absences/ui/frmRejUrl.h"
#include "absences/ui/frmRejZwoln.h"
#include "core/AppContext.h"
#include "ui/Dialogs.h"

namespace absences {

void PokazRejUrl(core::AppContext& ctx)
{
    frmRejUrl okno(ctx);
    ctx.dlg().exec(okno);
}

void PokazRejZwoln(core::AppContext& ctx)
{
    frmRejZwoln okno(ctx);
    ctx.dlg().exec(okno);
}

} // namespace absences
