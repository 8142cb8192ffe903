#pragma once
// The two pages of the PIT-4 declaration over data command PIT4 (the declaration's fields
// with the totals SUMA1, SUMA2, SUMA3): dtrPIT4 ("PIT-4 (strona 1)": heading, tax office,
// payer and address, rows 1-8 and their total) and dtrPIT4_2 ("PIT-4 (strona 2)": rows
// 10-17 with the totals, the explanation of the difference, the signing person and date).
// Pictures "PIT4_1" (area 10370 × 14930 twips) and "PIT4_2" (10360 × 14630).
#include "report/Report.h"
#include "tax/Pit4.h"

#include <functional>

namespace core {
struct AppContext;
}

namespace tax {

const report::Report& dtrPIT4();
const report::Report& dtrPIT4_2();

// Prints the stored declaration of the key, page by page after "Czy drukować pierwszą
// stronę PIT-4 ?" and "Czy drukować drugą stronę PIT-4 ?" (DrukStr1, DrukStr2), each page
// while `wPliku` (the declaration asked of the file) holds once its questions are answered.
void DrukujPIT4(core::AppContext& ctx, const KluczPIT4& k, const std::function<bool()>& wPliku = {});

} // namespace tax
