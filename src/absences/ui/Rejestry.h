#pragma once
// Entries of the absence registers for the main window's menu and toolbar: each shows its
// window modally and returns when it has closed.
namespace core {
struct AppContext;
}

namespace absences {

void PokazRejUrl(core::AppContext& ctx);   // frmRejUrl, the leave register
void PokazRejZwoln(core::AppContext& ctx); // frmRejZwoln, the sick-leave register

} // namespace absences
