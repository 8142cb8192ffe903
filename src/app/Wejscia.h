#pragma once
// Entries of the windows and procedures the main window opens that belong to other parts
// of the program: one function per window. Each shows its window modally over `ctx` and
// returns when it has closed. A function whose window is not in this version yet shows
// "Funkcja nie jest jeszcze dostępna." instead; the part that builds the window replaces
// its body.
#include <QString>

namespace core {

struct AppContext;

void PokazUmowyOPrace(AppContext& ctx);   // frmUmoP, the employment contracts
void PokazPlace(AppContext& ctx);         // frmPlace, the register of payroll months
void PokazNadgodziny(AppContext& ctx);    // frmNadg, the overtime lists
void PokazSkladnikiPlac(AppContext& ctx); // frmSkladnikiPlac, the pay components
void PokazUZL(AppContext& ctx);           // frmUZL, the contracts of mandate
void PokazUOD(AppContext& ctx);           // frmUOD, the contracts for specific work
void PokazHON(AppContext& ctx);           // frmHON, the fees
void PokazDniWolne(AppContext& ctx);      // frmDniWolne, the general days-off calendar
void PokazDniWolnePr(AppContext& ctx);    // frmDniWolnePr, the employees' days-off calendars
void PokazTrDoPr(AppContext& ctx);        // frmTrDoPr, transfer of days off to employees
void PokazRejUrl(AppContext& ctx);        // frmRejUrl, the leave register
void PokazRejZwoln(AppContext& ctx);      // frmRejZwoln, the sick-leave register
void PokazUS(AppContext& ctx);            // frmUS, the tax offices
void PokazMPRACY(AppContext& ctx);        // frmMPRACY, the business addresses
void PokazKonta(AppContext& ctx);         // frmKonta, the payer's bank accounts
void PokazListaDRA(AppContext& ctx);      // frmListaDRA, the DRA declarations
void PokazWydrukiZUS(AppContext& ctx);    // frmWydrukiZUS, the KEDU file and ZUS documents
void PokazListaPIT4(AppContext& ctx);     // frmListaPIT4, the PIT-4 declarations
void PokazStaleProgramu(AppContext& ctx); // frmStaleProgramu, the program constants

// The collective payroll summary of year `rok`, months `odMies`..`doMies`, of the payroll
// lists whose symbols `listy` holds ("" all lists) and of the department `dzial` ("" all
// departments), printed.
void DrukujZbiorowke(AppContext& ctx, int rok, int odMies, int doMies, const QString& listy, const QString& dzial);

// frmPIT8BAnaliza over employee ctx.AnalizaPIT8BPrc; sets ctx.AnalizaPIT8BAnulowano.
void PokazPIT8BAnaliza(AppContext& ctx);
// frmPIT8B of employee ctx.AnalizaPIT8BPrc.
void PokazPIT8B(AppContext& ctx);
// frmPIT11 of employee ctx.AnalizaPIT11Prc over ctx.AnalizaPIT11OdRok/OdMies..DoRok/DoMies.
void PokazPIT11(AppContext& ctx);
// frmPIT40 of employee ctx.AnalizaPIT40Prc over ctx.AnalizaPIT40OdRok/OdMies..DoRok/DoMies.
void PokazPIT40(AppContext& ctx);

// The database structure update (AktualizujBaze), from the menu with its wait notice
// (`zawiadomienie`) and at start without it; and the structure dump (PobierzStruktureBazy).
void AktualizujBaze(AppContext& ctx, bool zawiadomienie);
void PobierzStruktureBazy(AppContext& ctx);

} // namespace core
