#pragma once
// The entries of the social-insurance windows the main window opens.
namespace core {
struct AppContext;
}

namespace zus {

// "Lista dokumentów ZUS DRA": the register of the DRA declarations.
void PokazListaDRA(core::AppContext& ctx);

} // namespace zus
