#pragma once
// Tables of the payroll lists: the pay-component definitions SZ_PL (one row per component
// 1-45; 1-30 plus, 31-45 minus) and the header tables of the payroll months PLACE, PLACEN
// and PLACEK (one row each per month). The four tables of each month are made at run time
// (payroll/MiesiacPlac.h). The print work tables DRUKLP (the lines of the detailed payroll
// list and the receipts) and TEMP (the collective summary's sheet), refilled by every
// printout that reads them, are defined with the other work tables (core/TabeleRobocze.h).
#include "db/Schema.h"

#include <vector>

namespace payroll {

std::vector<db::TableDef> schemaTables();

} // namespace payroll
