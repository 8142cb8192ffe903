#pragma once
// Printing transfer orders: the payroll list and the contract registers choose the payer's
// account with WybierzKonto (WyborKonta.h) and then call PrzelewDlaPracownika or
// PrzelewDlaUrzedu with the chosen number. Each asks for the title ("Szczegóły
// płatności:", the caller's default proposed; cancelling leaves the title empty), fills
// PRZELEW and prints both layouts of the form (refdata/ui/UkladyPrzelewu.h): with setting
// 650 one "Czy na pewno drukować ?" and page 1 of each on the printer, otherwise a preview
// of each in turn. An order that cannot be prepared prints nothing and says why
// (refdata/Przelew.h). A database failure is reported and nothing is printed.
#include "refdata/Przelew.h"

namespace core {
struct AppContext;
}

namespace refdata {

// Fills PRZELEW with `d` and prints or previews dtrPrzelew, then dtrPrzelew2.
void DrukujPrzelew(core::AppContext& ctx, const DanePrzelewu& d);

// Salary or contract payment of `kwota` to employee `prcId` from the payer's account
// `nrKonta` (KONTA.Nr); `lk` check digits, `tytul` the title proposed.
void PrzelewDlaPracownika(core::AppContext& ctx, int prcId, int nrKonta, const QString& lk, Currency kwota,
                          const QString& tytul);

// Income tax of `kwota` to tax office `usId`; the office is checked before the title is
// asked.
void PrzelewDlaUrzedu(core::AppContext& ctx, int usId, int nrKonta, const QString& lk, Currency kwota,
                      const QString& tytul);

} // namespace refdata
