#pragma once
// Entries of the calendar windows for the main window's menu: each shows its window
// modally and returns when it has closed.
namespace core {
struct AppContext;
}

namespace refdata {

void PokazDniWolne(core::AppContext& ctx);   // frmDniWolne, the general calendar
void PokazDniWolnePr(core::AppContext& ctx); // frmDniWolnePr, the employees' calendars
void PokazTrDoPr(core::AppContext& ctx);     // frmTrDoPr, the transfer to employees

} // namespace refdata
