#pragma once
// The program's full schema: every subsystem's tables, in one list. A new subsystem
// adds its schemaTables() call in FullSchema.cpp.
#include "db/Schema.h"

#include <vector>

namespace core {

std::vector<db::TableDef> fullSchema();

} // namespace core
