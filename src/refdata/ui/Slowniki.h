#pragma once
// Entries of the dictionary windows, for the main window's menu and toolbar, the
// employee file window's "Nowy" buttons, the program constants and the contract windows.
// Each shows its window modally and returns when it has closed; what the user changed is
// in the table then, so the caller refills its own list.
namespace core {
struct AppContext;
}

namespace refdata {

void PokazUS(core::AppContext& ctx);     // frmUS, "Urzędy Skarbowe"
void PokazMPRACY(core::AppContext& ctx); // frmMPRACY, "Adresy Działalności"
void PokazKonta(core::AppContext& ctx);  // frmKonta, "Konta bankowe użytkownika"

} // namespace refdata
