#pragma once
// A fresh database per test (in memory, or a file), created from the schema lists.
#include "db/Database.h"
#include "db/Schema.h"

#include <memory>
#include <vector>

namespace testdb {

// Every table of the program (the full schema list) with its starting rows; the program's
// definitions registered, as the program's opening of its file registers them
// (core::openProgramFile).
std::unique_ptr<db::Database> full();
// Every table of the program in a database file at `path`, opened as the program opens it (for
// tests with a second connection: another copy of the program holding a lock or dropping a
// table).
std::unique_ptr<db::Database> fullFile(const QString& path);
// Only the given tables.
std::unique_ptr<db::Database> with(const std::vector<db::TableDef>& tables);

} // namespace testdb
