#pragma once
// Entries of the tax-form windows for the main window's menu and toolbar: each shows its
// window modally and returns when it has closed.
namespace core {
struct AppContext;
}

namespace tax {

void PokazListaPIT4(core::AppContext& ctx); // frmListaPIT4, the PIT-4 declarations

} // namespace tax
