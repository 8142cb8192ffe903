#include "app/FullSchema.h"

#include "absences/AbsencesSchema.h"
#include "app/UzytkownicySchema.h"
#include "config/ConfigSchema.h"
#include "contracts/ContractsSchema.h"
#include "core/CoreSchema.h"
#include "core/TabeleRobocze.h"
#include "employees/EmployeeSchema.h"
#include "hrdocs/HrdocsSchema.h"
#include "payroll/PayrollSchema.h"
#include "payroll/nadg/Nadgodziny.h"
#include "refdata/RefdataSchema.h"
#include "tax/TaxSchema.h"
#include "zus/dra/DraSchema.h"

namespace core {

std::vector<db::TableDef> fullSchema()
{
    std::vector<db::TableDef> all;
    auto add = [&all](std::vector<db::TableDef> part) {
        for (auto& t : part)
            all.push_back(std::move(t));
    };
    add(employees::schemaTables());
    add(payroll::schemaTables());
    add(payroll::schematNadgodzin());
    add(hrdocs::schemaTables());
    add(core::SchematTabelRoboczych());
    add(absences::schemaTables());
    add(contracts::schemaTables());
    add(refdata::schemaTables());
    add(tax::schemaTables());
    add(zus::schemaTables());
    add(config::schemaTables());
    add(core::schemaTables());
    add(core::schemaUzytkownikow());
    return all;
}

void registerProgramTables()
{
    // made at the first call; the data layer builds the list at its first question about a table
    static const db::ProgramTables registered(&fullSchema);
}

namespace {

std::unique_ptr<db::Database> withDoor(std::unique_ptr<db::Database> db, db::DoorMode door)
{
    db::armNumberKeys(*db, fullSchema(), door);
    return db;
}

} // namespace

std::unique_ptr<db::Database> openProgramFile(const QString& path, db::DoorMode door)
{
    registerProgramTables();
    return withDoor(db::Database::openExisting(path), door);
}

std::unique_ptr<db::Database> openOrCreateProgramFile(const QString& path, db::DoorMode door)
{
    registerProgramTables();
    return withDoor(db::Database::openOrCreate(path), door);
}

} // namespace core
