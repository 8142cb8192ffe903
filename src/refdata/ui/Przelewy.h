#pragma once
// Printing transfer orders: the payroll list and the contract registers choose the payer's
// account with WybierzKonto (WyborKonta.h) and then call PrzelewDlaPracownika or
// PrzelewDlaUrzedu with the chosen number. Each asks for the title ("Szczegóły
// płatności:", the caller's default proposed; cancelling leaves the title empty), fills
// PRZELEW and prints both layouts of the form (refdata/ui/UkladyPrzelewu.h): with setting
// 650 one "Czy na pewno drukować ?" and page 1 of each on the printer, otherwise a preview
// of each in turn. An order that cannot be prepared prints nothing and says why
// (refdata/Przelew.h). A database failure is reported and nothing is printed.
//
// The record an order pays for was chosen before the account and the title were asked: a
// caller's `wPliku` (the contract, the row of the payroll list) is asked once the title is
// given, and again, with the employee (core::PracownikWPliku) or the tax office, then the
// payer's account, once the print is confirmed, just before it is laid out. One another desk
// removed meanwhile is told there (an office or an account in the words of the order's own
// refusal) and nothing is printed.
#include "refdata/Przelew.h"

#include <functional>

namespace core {
struct AppContext;
}

namespace refdata {

// Fills PRZELEW with `d` and prints or previews dtrPrzelew, then dtrPrzelew2, while
// `wPliku` holds once the print is confirmed (core::GdyWPliku).
void DrukujPrzelew(core::AppContext& ctx, const DanePrzelewu& d, const std::function<bool()>& wPliku = {});

// Salary or contract payment of `kwota` to employee `prcId` from the payer's account
// `nrKonta` (KONTA.Nr); `lk` check digits, `tytul` the title proposed; `wPliku` the record
// paid for, where the caller has one.
void PrzelewDlaPracownika(core::AppContext& ctx, int prcId, int nrKonta, const QString& lk, Currency kwota,
                          const QString& tytul, const std::function<bool()>& wPliku = {});

// Income tax of `kwota` to tax office `usId`; the office is checked before the title is
// asked.
void PrzelewDlaUrzedu(core::AppContext& ctx, int usId, int nrKonta, const QString& lk, Currency kwota,
                      const QString& tytul);

} // namespace refdata
