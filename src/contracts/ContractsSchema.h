#pragma once
// Tables of the civil-law contracts: contracts of mandate UZL (key UZLID), contracts for
// specific work UOD (key UODID) and fees HON (key HONID), one row per contract with its
// contractor (prc_id, the person's PRC_ID), its dates and its bill. The payout date
// data_wyp (Null until entered) selects a contract for every reader outside the registers:
// the income of the year in the payroll calculation, the declarations and the tax forms.
// Amounts and rates in percent are exact money (CURRENCY).
#include "db/Schema.h"

#include <vector>

namespace contracts {

std::vector<db::TableDef> schemaTables();

} // namespace contracts
