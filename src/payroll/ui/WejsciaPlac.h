#pragma once
// Entries of the payroll windows the main window opens: the register of payroll months
// ("Lista płac"), the pay-component editor ("Składniki płac") and the overtime lists
// ("Nadgodziny"). Each shows its window
// modally and returns when it has closed; a window that cannot read its tables reports the
// failure and does not open.
namespace core {
struct AppContext;
}

namespace payroll {

void PokazPlace(core::AppContext& ctx);         // frmPlace
void PokazSkladnikiPlac(core::AppContext& ctx); // frmSkladnikiPlac
void PokazNadgodziny(core::AppContext& ctx);    // frmNadg, the overtime lists

} // namespace payroll
