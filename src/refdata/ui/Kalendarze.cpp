#include "refdata/ui/Kalendarze.h"

#include "refdata/ui/PokazOkno.h"
#include "refdata/ui/frmDniWolne.h"
#include "refdata/ui/frmDniWolnePr.h"
#include "refdata/ui/frmTrDoPr.h"

namespace refdata {

void PokazDniWolne(core::AppContext& ctx) { PokazOkno<frmDniWolne>(ctx); }

void PokazDniWolnePr(core::AppContext& ctx) { PokazOkno<frmDniWolnePr>(ctx); }

void PokazTrDoPr(core::AppContext& ctx) { PokazOkno<frmTrDoPr>(ctx); }

} // namespace refdata
