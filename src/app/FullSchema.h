#pragma once
// The program's full schema: every subsystem's tables, in one list. A new subsystem
// adds its schemaTables() call in FullSchema.cpp. The list is the data layer's program
// definitions (db::ProgramTables) in every program that links it.
#include "db/Schema.h"

#include <vector>

namespace core {

std::vector<db::TableDef> fullSchema();

} // namespace core
