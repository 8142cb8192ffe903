#pragma once
// The layout of the yearly attendance card (dtrKartaEw) over the shaped command KARTAEW:
// one group per card (KAREW) with its twelve month lines (KAREW2). Landscape A4, twips.
#include "report/Report.h"

namespace absences {

const report::Report& dtrKartaEw();

} // namespace absences
