/*
 * Forwarding entries: each function hands ctx to the function of the same name in the part that
 * owns the window or procedure. This keeps those parts' headers out of Wejscia.h, which includes
 * only QString.
 */
#include "app/Wejscia.h"

#include "absences/ui/Rejestry.h"
#include "config/ui/StaleProgramu.h"
#include "contracts/ui/frmHON.h"
#include "contracts/ui/frmUOD.h"
#include "contracts/ui/frmUZL.h"
#include "core/AppContext.h"
#include "core/Niedostepne.h"
#include "core/structure/AktualizacjaBazy.h"
#include "employees/ui/WejsciaPrac.h"
#include "payroll/print/WydrukiPlac.h"
#include "payroll/ui/WejsciaPlac.h"
#include "refdata/ui/Kalendarze.h"
#include "refdata/ui/Slowniki.h"
#include "tax/ui/WejsciaPodatkow.h"
#include "zus/ui/WejsciaZUS.h"
#include "zus/ui/frmWydrukiZUS.h"

namespace core {

// The employee, payroll and contract windows, each forwarded with nothing added.
void PokazUmowyOPrace(AppContext& ctx) { employees::PokazUmowyOPrace(ctx); }
void PokazPlace(AppContext& ctx) { payroll::PokazPlace(ctx); }
void PokazNadgodziny(AppContext& ctx) { payroll::PokazNadgodziny(ctx); }
void PokazSkladnikiPlac(AppContext& ctx) { payroll::PokazSkladnikiPlac(ctx); }
void PokazUZL(AppContext& ctx) { contracts::PokazUZL(ctx); }
void PokazUOD(AppContext& ctx) { contracts::PokazUOD(ctx); }
void PokazHON(AppContext& ctx) { contracts::PokazHON(ctx); }
// The reference-data and absence windows of refdata and absences.
void PokazDniWolne(AppContext& ctx) { refdata::PokazDniWolne(ctx); }
void PokazDniWolnePr(AppContext& ctx) { refdata::PokazDniWolnePr(ctx); }
void PokazTrDoPr(AppContext& ctx) { refdata::PokazTrDoPr(ctx); }
void PokazRejUrl(AppContext& ctx) { absences::PokazRejUrl(ctx); }
void PokazRejZwoln(AppContext& ctx) { absences::PokazRejZwoln(ctx); }
void PokazUS(AppContext& ctx) { refdata::PokazUS(ctx); }
void PokazMPRACY(AppContext& ctx) { refdata::PokazMPRACY(ctx); }
void PokazKonta(AppContext& ctx) { refdata::PokazKonta(ctx); }
// The ZUS and tax declaration windows.
void PokazListaDRA(AppContext& ctx) { zus::PokazListaDRA(ctx); }
void PokazWydrukiZUS(AppContext& ctx) { zus::PokazWydrukiZUS(ctx); }
void PokazListaPIT4(AppContext& ctx) { tax::PokazListaPIT4(ctx); }
void PokazStaleProgramu(AppContext& ctx)
{
    // The constants window gets a callback that opens the tax offices window through PokazUS, so
    // it reaches that window through this same entry.
    config::PokazStaleProgramu(ctx, [&ctx] { PokazUS(ctx); });
}

void DrukujZbiorowke(AppContext& ctx, int rok, int odMies, int doMies, const QString& listy, const QString& dzial)
{
    payroll::DrukujZbiorowke(ctx, rok, odMies, doMies, listy, dzial);
}

// These windows take their employee and period from fields of ctx, not from arguments.
void PokazPIT8BAnaliza(AppContext& ctx) { tax::PokazPIT8BAnaliza(ctx); }
void PokazPIT8B(AppContext& ctx) { tax::PokazPIT8B(ctx); }
void PokazPIT11(AppContext& ctx) { tax::PokazPIT11(ctx); }
void PokazPIT40(AppContext& ctx) { tax::PokazPIT40(ctx); }

// Both structure entries forward to the structure tools, with the notice flag passed on unchanged.
void AktualizujBaze(AppContext& ctx, bool zawiadomienie) { UruchomAktualizacjeBazy(ctx, zawiadomienie); }
void PobierzStruktureBazy(AppContext& ctx) { UruchomPobieranieStruktury(ctx); }

} // namespace core
