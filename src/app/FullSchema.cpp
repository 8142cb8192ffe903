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

} // namespace core

// Every connection of a process that links the schema reads the program's tables as they are
// defined here. The symbol is kept in every link of the library (its interface's linker option
// in src/app/CMakeLists.txt), so the registration is never dropped with an object file nothing
// else refers to.
extern "C" {
extern const db::ProgramTables morwik_program_tables;
const db::ProgramTables morwik_program_tables(&core::fullSchema);
}
