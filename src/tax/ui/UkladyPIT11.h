#pragma once
// The two pages of PIT-11 over data command PIT11 (the working record with the totals SPRZY,
// SKUP, SDOCHOD, SPOB_ZAL): dtrPIT11 ("PIT-11 (strona 1)": the payer, the period, the tax
// office, the taxpayer, the cost variant; 34 boxes) and dtrPIT11_2 ("PIT-11 (strona 2)":
// the income table with its totals, the contributions, PIT-R and the signature; 47 boxes).
// Pictures "PIT11_1" (area 10350 × 14685 twips) and "PIT11_2" (10350 × 14856). Row 1's
// income and advance print on the line of row 1a; the costs of rows 2 and 10 have no box
// but count in SKUP.
#include "report/Report.h"

namespace core {
struct AppContext;
}

namespace tax {

const report::Report& dtrPIT11();
const report::Report& dtrPIT11_2();

// Prints the stored working record, page by page after "Czy drukować pierwszą stronę
// PIT-11 ?" and "Czy drukować drugą stronę PIT-11 ?" (DrukStr1, DrukStr2).
void DrukujPIT11(core::AppContext& ctx);

} // namespace tax
