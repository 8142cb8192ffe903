#include "support/TestDb.h"

#include "app/FullSchema.h"

namespace testdb {

std::unique_ptr<db::Database> full() { return with(core::fullSchema()); }

std::unique_ptr<db::Database> fullFile(const QString& path)
{
    auto db = db::Database::openOrCreate(path);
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
