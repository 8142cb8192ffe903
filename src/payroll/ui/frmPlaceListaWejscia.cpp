// The entry points of the payroll-list window that the calculation and the printouts fill:
// adding and removing employees, the two recalculations and the "&Drukuj" menu. Until
// each is built it shows the not-available message.
#include "core/AppContext.h"
#include "core/Niedostepne.h"
#include "payroll/ui/frmPlaceLista.h"

namespace payroll {

void frmPlaceLista::DodajPracownikow() { core::NiedostepneJeszcze(ctx.dlg()); }

void frmPlaceLista::Nowy_prac(int, bool) { core::NiedostepneJeszcze(ctx.dlg()); }

void frmPlaceLista::Usun_prac() { core::NiedostepneJeszcze(ctx.dlg()); }

bool frmPlaceLista::Przelicz1(bool)
{
    core::NiedostepneJeszcze(ctx.dlg());
    return false;
}

bool frmPlaceLista::Przelicz2(bool)
{
    core::NiedostepneJeszcze(ctx.dlg());
    return false;
}

void frmPlaceLista::MenuDrukuj() { core::NiedostepneJeszcze(ctx.dlg()); }

} // namespace payroll
