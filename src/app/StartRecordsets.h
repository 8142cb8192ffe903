#pragma once
// The recordsets opened at start and kept open for the whole run.
#include "core/AppContext.h"

namespace core {

// Opens the six start recordsets (the five employee tables sorted "PRC_ID", SZ_PL sorted
// "NR") and loads the pay components. Throws db::DataError on a missing table or row.
void OtworzStartoweRecordsety(AppContext& ctx);

} // namespace core
