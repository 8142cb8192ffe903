#pragma once
// The table of the DRA declarations, ZUS: one row per monthly settlement declaration, keyed
// by ROKMIES ("200203": year and month) and ID_DEKL ("01": the number within the month),
// unique together. The header and the amounts the register window shows come first, then
// the fields only a new declaration fills (the benefit component numbers of the settings).
#include "db/Schema.h"

#include <QString>
#include <array>
#include <vector>

namespace zus {

// The 28 amounts of a declaration, in the table's column order.
extern const std::array<QString, 28> KwotyDRA;
// The ten benefit component numbers (swiad_reh, zas_chor, ... zas_wych), in column order.
extern const std::array<QString, 10> ZasilkiDRA;

std::vector<db::TableDef> schemaTables();

} // namespace zus
