#include "support/TestDb.h"

#include "app/FullSchema.h"

namespace testdb {

std::unique_ptr<db::Database> full()
{
    core::registerProgramTables();
    return with(core::fullSchema());
}

std::unique_ptr<db::Database> fullFile(const QString& path)
{
    auto db = core::openOrCreateProgramFile(path);
    db::ensureSchema(*db, core::fullSchema());
    return db;
}

std::unique_ptr<db::Database> with(const std::vector<db::TableDef>& tables)
{
    auto db = db::Database::openMemory();
    db::ensureSchema(*db, tables);
    return db;
}

} // namespace testdb
