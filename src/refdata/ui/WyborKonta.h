#pragma once
// Choosing the payer's account that pays a transfer: the printed transfer orders of the
// payroll list and of the contract registers, and the Multicash dialog, call this first.
namespace core {
struct AppContext;
}

namespace refdata {

// Shows the picker frmWybKonta modally over the accounts of KONTA and returns the chosen
// account's `Nr`, or -1 when it was cancelled. Without accounts it says "Brak
// zdefiniowanych kont bankowych" first and can then only be cancelled. Callers test for a
// number above 0 before they look the account up (ZnajdzKonto, refdata/Konta.h).
int WybierzKonto(core::AppContext& ctx);

} // namespace refdata
