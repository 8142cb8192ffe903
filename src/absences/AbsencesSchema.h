#pragma once
// Tables of the absence registers: the leave register URL and the sick-leave register ZW,
// one row per period of one employee (first day Data, last day data_do, both included).
// A period is identified by (prc_id, Data, data_do); within one register the periods of
// one employee never share a day. The rows of an employee removed from the employee file
// stay in both registers. The work tables KAREW and KAREW2 hold the yearly attendance card
// last built (absences/KartaEw.h); they are defined with the other work tables
// (core/TabeleRobocze.h).
#include "db/Schema.h"

#include <vector>

namespace absences {

std::vector<db::TableDef> schemaTables();

} // namespace absences
