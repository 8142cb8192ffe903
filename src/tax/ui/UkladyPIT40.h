#pragma once
// The three pages of PIT-40 over data command PIT40 (the working record with the totals SPRZ,
// SKUZ, SDOCH, SZAL; a Null term makes its total Null, printed empty): dtrPIT40 ("PIT-40
// (strona 1)": the payer's tax number and the year, the tax office, the payer, the
// taxpayer, the attached forms; 33 boxes), dtrPIT40_2 ("PIT-40 (strona 2)": the cost
// option, the income table with its totals, the deductions and the tax; 48 boxes) and
// dtrPIT40_3 ("PIT-40 (strona 3)": the differences, the overpayment, the refund date and
// the declaration; 11 boxes). Pictures "PIT40_1" (area 10245 × 14370 twips), "PIT40_2"
// (10215 × 14442) and "PIT40_3" (10182 × 13263).
#include "report/Report.h"

namespace core {
struct AppContext;
}

namespace tax {

const report::Report& dtrPIT40();
const report::Report& dtrPIT40_2();
const report::Report& dtrPIT40_3();

// Prints the stored working record, page by page after "Czy drukować pierwszą stronę
// PIT-40 ?", "Czy drukować drugą stronę PIT-40 ?" and "Czy drukować trzecią stronę
// PIT-40 ?" (DrukStr1, DrukStr2, DrukStr3).
void DrukujPIT40(core::AppContext& ctx);

} // namespace tax
