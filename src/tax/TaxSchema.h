#pragma once
// The tables of the tax forms, for the program's full schema list.
#include "db/Schema.h"

#include <vector>

namespace tax {

// PIT4, the register of PIT-4 declarations: 21 header fields (Rok .. kraj) at ordinals
// 0-20, the rows of the form at 21-84 (rows 1-8: nr_p_k, przy_k, kup_k, pob_zal_k,
// ubzdr_pobk, ubzdr_odlk; rows 10-17: nr_p_k, pob_zal_k), then the rest of the payer's
// address (woj .. poczta). Unique on (Rok, Mies, id_dekl).
std::vector<db::TableDef> schemaTables();

} // namespace tax
