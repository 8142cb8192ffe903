#include "refdata/ui/Slowniki.h"

#include "core/AppContext.h"
#include "db/DataError.h"
#include "refdata/ui/frmMPRACY.h"
#include "refdata/ui/frmUS.h"

namespace refdata {
namespace {

template <class Okno>
void pokaz(core::AppContext& ctx)
{
    try {
        Okno okno(ctx);
        ctx.dlg().exec(okno);
    } catch (const db::DataError& e) {
        ctx.dlg().critical(e.message());
    }
}

} // namespace

void PokazUS(core::AppContext& ctx) { pokaz<frmUS>(ctx); }

void PokazMPRACY(core::AppContext& ctx) { pokaz<frmMPRACY>(ctx); }

} // namespace refdata
