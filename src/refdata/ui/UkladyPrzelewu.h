#pragma once
// The two layouts of the bank's four-copy transfer form over the one row of PRZELEW:
// dtrPrzelew ("Przelew 1,2 z 4", copies 1 and 2) and dtrPrzelew2 ("Przelew 3,4 z 4",
// copies 3 and 4). Each page holds two copies one above the other, each drawn with its own
// boxes and rules (no picture of a bank's form): payee and its continuation, check digits
// and payee account, the account's last digits with the boxes W and P, "PLN" and the
// amount ("0.00"), payer account, payer and its continuation, title and its continuation,
// the fee box and the signature box. The signature text of copy 4 drops "na ostatnim
// blankiecie".
#include "report/Report.h"

namespace refdata {

const report::Report& dtrPrzelew();
const report::Report& dtrPrzelew2();

} // namespace refdata
