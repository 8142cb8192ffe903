#include "refdata/ui/Slowniki.h"

#include "refdata/ui/PokazOkno.h"
#include "refdata/ui/frmKonta.h"
#include "refdata/ui/frmMPRACY.h"
#include "refdata/ui/frmUS.h"

namespace refdata {

void PokazUS(core::AppContext& ctx) { PokazOkno<frmUS>(ctx); }

void PokazMPRACY(core::AppContext& ctx) { PokazOkno<frmMPRACY>(ctx); }

void PokazKonta(core::AppContext& ctx) { PokazOkno<frmKonta>(ctx); }

} // namespace refdata
