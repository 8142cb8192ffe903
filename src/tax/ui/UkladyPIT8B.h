#pragma once
// The two pages of PIT-8B over data command PIT8B (the working record with the totals
// SPRZY, SKUZ, SDOCH, SZAL): dtrPIT8B ("Wydruk PIT-8B (strona 1)": the payer's NIP, the
// year, the tax office, the payer and the taxpayer; 30 boxes) and dtrPIT8B_2 ("Wydruk PIT-8B
// (strona 2)": the eight revenue rows with their totals, the remuneration for timely
// payment, the advances collected, the contributions, PIT-R and the signature; 42 boxes).
// Pictures "PIT8B_1" (area 10330 × 14440 twips) and "PIT8B_2" (10370 × 14980). Amounts
// print "# ##0.00", dates "dd-mm-yyyy", the year, marks and texts as stored.
#include "report/Report.h"

namespace core {
struct AppContext;
}

namespace tax {

const report::Report& dtrPIT8B();
const report::Report& dtrPIT8B_2();

// Prints the stored working record, page by page after "Czy drukować pierwszą stronę
// PIT-8B ?" and "Czy drukować drugą stronę PIT-8B ?" (DrukStr1, DrukStr2).
void DrukujPIT8B(core::AppContext& ctx);

} // namespace tax
