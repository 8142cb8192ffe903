#pragma once
// Entries of the tax-form windows for the main window's menu and toolbar: each shows its
// window modally and returns when it has closed.
namespace core {
struct AppContext;
}

namespace tax {

void PokazListaPIT4(core::AppContext& ctx); // frmListaPIT4, the PIT-4 declarations
// frmPIT11 for ctx.AnalizaPIT11Prc over ctx.AnalizaPIT11OdRok/OdMies..DoRok/DoMies: the
// totals gathered and the working record rebuilt (a database failure is reported and the
// window does not open), each payroll row left out reported ("CRITICAL ERROR !!! Brak
// rekordu PLS"), then the window.
void PokazPIT11(core::AppContext& ctx);
// frmPIT40 for ctx.AnalizaPIT40Prc over ctx.AnalizaPIT40OdRok/OdMies..DoRok/DoMies: the
// totals gathered and the working record computed with the run's formula set (a database
// failure is reported and the window does not open), each payroll row left out reported,
// then the window.
void PokazPIT40(core::AppContext& ctx);
// frmPIT8BAnaliza for ctx.AnalizaPIT8BPrc: the selection into ctx.AnalizaPIT8BUmowyOd ..
// AnalizaPIT8BBruttoDo and ctx.AnalizaPIT8BAnulowano. Cancelled (dates none, amounts 0,
// no window) when the person is not in all five employee tables or the dialog is not
// accepted.
void PokazPIT8BAnaliza(core::AppContext& ctx);
// frmPIT8B for ctx.AnalizaPIT8BPrc with that selection: his contracts summed (none found
// is told, then the form opens with zero amounts) and the working record rebuilt (a
// database failure is reported and the window does not open), then the window.
void PokazPIT8B(core::AppContext& ctx);

} // namespace tax
