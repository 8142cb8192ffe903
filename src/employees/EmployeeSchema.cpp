#include "employees/EmployeeSchema.h"

namespace employees {
namespace {

#include "employees/EmployeeColumns.inc"

db::TableDef tableFrom(const QString& name, std::span<const EmployeeColumn> cols)
{
    db::TableDef t;
    t.name = name;
    for (const auto& c : cols) {
        db::ColumnDef d;
        d.name = QString::fromUtf16(c.name);
        d.kind = c.kind;
        d.size = c.size;
        d.notNull = (c.newValue.source == NewValue::Source::Key);
        t.columns.push_back(d);
    }
    // One row per employee in each table.
    t.indexes << QStringLiteral("CREATE UNIQUE INDEX IX_%1_PRC_ID ON %1 (PRC_ID)").arg(name);
    // what the employee list reads of every employee (ListaPracownikow.cpp), read from these
    // alone and not from the whole rows when another desk has changed the file
    if (name == u"PRACDP")
        t.readIndexes.push_back({QStringLiteral("IX_PRACDP_LISTA"), {QStringLiteral("PRC_ID"), QStringLiteral("Naz")}});
    else if (name == u"PRACPR")
        t.readIndexes.push_back({QStringLiteral("IX_PRACPR_LISTA"),
                                 {QStringLiteral("PRC_ID"), QStringLiteral("Zwoln"), QStringLiteral("umowa_zlec"),
                                  QStringLiteral("umowa_o_dz"), QStringLiteral("honorarium")}});
    return t;
}

} // namespace

std::span<const EmployeeColumn> employeeColumns(QStringView table)
{
    if (table == u"PRACDP")
        return kPRACDP;
    if (table == u"PRACPR")
        return kPRACPR;
    if (table == u"PRACSK")
        return kPRACSK;
    if (table == u"PRACINF")
        return kPRACINF;
    if (table == u"PRACZUS")
        return kPRACZUS;
    return {};
}

std::vector<db::TableDef> schemaTables()
{
    std::vector<db::TableDef> out;
    for (const QString& t : EmployeeTables)
        out.push_back(tableFrom(t, employeeColumns(t)));
    return out;
}

} // namespace employees
