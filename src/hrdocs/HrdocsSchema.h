#pragma once
// Tables of the employment documents: the family members of the employees, RODZINA (key
// PRC_ID + ROD_ID; ROD_ID counts from 1 within one employee), and the employment contracts,
// UMOP (key prc_id + um_id; um_id counts from 1 within one employee). The employee deletion
// removes an employee's RODZINA rows and leaves his contracts; the family window and the
// insurance-document export keep and read RODZINA, the contract register and its printout
// UMOP; the employee card's day counts KARTAPRAC, which the program only reads. The
// attendance list's and the leave card's work tables (LSTOBEC, LSTOBEC2, KARTAURL) are
// defined with the other work tables (core/TabeleRobocze.h).
#include "db/Schema.h"

#include <vector>

namespace hrdocs {

std::vector<db::TableDef> schemaTables();

} // namespace hrdocs
