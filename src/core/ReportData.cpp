#include "core/ReportData.h"

#include "config/Stale.h"
#include "core/TabeleRobocze.h"
#include "db/DataError.h"

namespace core {

report::RowSet rowsOf(db::Recordset& rs)
{
    std::vector<report::Column> columns;
    for (int i = 0; i < rs.fieldCount(); ++i)
        columns.push_back({rs.fieldInfo(i).name, report::columnKindOf(rs.fieldInfo(i).kind)});
    report::RowSet rows(std::move(columns));
    // the rows counted by a walk first, which in read order builds no view (recordCount would)
    int count = 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        ++count;
    rows.reserve(count);
    // One row's values, refilled for each row as the recordset keeps them (a text over its
    // store): the row set copies each different text once, not every text of every row.
    std::vector<db::Value> values;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        rs.readRow(values);
        rows.addRow(values);
    }
    values.clear();
    rs.moveFirst();
    return rows;
}

report::DataSet readDataSet(DataCommand& command)
{
    command.close();
    if (!command.open())
        throw db::DataError(QStringLiteral("Polecenie %1: brak tabeli %2").arg(command.name(), command.commandText()));
    // The data set is the printout's own copy of the rows, so each recordset is closed as
    // soon as it is copied: a payroll list of ten thousand employees does not hold its
    // sixty thousand lines twice while it is laid out.
    report::RowSet parents = rowsOf(command.rs());
    command.rs().close();
    if (command.def().kind != CommandKind::Shaped)
        return report::DataSet(std::move(parents));

    std::vector<std::pair<QString, QString>> relation;
    for (const Relation& r : command.def().children.front().relations)
        relation.emplace_back(r.parentField, r.childField);
    report::RowSet children = rowsOf(command.childRs());
    command.close();
    return report::DataSet::shaped(std::move(parents), std::move(children), relation);
}

bool withoutPreview(const config::Stale& stale, report::PrintGroup group)
{
    switch (group) {
    case report::PrintGroup::Transfers:
        return stale.DrukPrzelBezPodgladu;
    case report::PrintGroup::TaxForms:
        return stale.DrukPITBezPodgladu;
    case report::PrintGroup::Others:
        break;
    }
    return stale.DrukResztaBezPodgladu;
}

report::PrintResult printCommands(DataEnvironment& de, const config::Stale& stale, report::PrintServices& services,
                                  report::PrintGroup group, const std::vector<CommandPrintout>& layouts,
                                  const QString& confirmation)
{
    // the rows read are this desk's own work tables, never another desk's
    PrzygotujTabeleRobocze(de.database());
    std::vector<report::Printout> printouts;
    for (const CommandPrintout& layout : layouts) {
        DataCommand& command = de.command(layout.command);
        command.close();
        if (layout.text)
            command.setCommandText(layout.text->sql, layout.text->params);
        printouts.push_back({layout.startUp, [&command] { return readDataSet(command); }, layout.directRange});
    }
    return report::printOut(services, group, withoutPreview(stale, group), printouts, confirmation);
}

} // namespace core
