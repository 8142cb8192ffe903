#pragma once
// Printing through the report connection: the rows of a data command handed to a layout,
// and the print sequence every printing function of the program follows.
//
// A printing function builds the text of its command for the request (month tables from
// db::monthTableName, every value bound), fills the work tables its layout reads, and calls
// printCommands. That closes the command's recordset and sets its text, then runs the one
// print sequence of report/PrintSequence.h with the print-without-preview setting of the
// printout's group (650 transfer orders, 651 tax forms, 652 every other printout): a
// preview, or "Czy na pewno drukować ?" and a direct print. The rows are read when the
// layout is laid out, after the confirmation; a command that cannot be opened (a month table
// that does not exist) is reported in a message and the printout abandoned.
//
//   core::printCommands(de, stale, services, report::PrintGroup::Others,
//       {{.command = QStringLiteral("ListaPlac3"),
//         .text = core::CommandText{sql, {dzial}},
//         .startUp = [&] { return std::optional(report::ReportRun(layout).setCaption(1, 2, tytul)); }}});
#include "core/DataEnvironment.h"
#include "report/DataSet.h"
#include "report/PrintSequence.h"

#include <functional>
#include <optional>

namespace config {
struct Stale;
}

namespace core {

// Every row of an open recordset, from its first, with its fields as columns; the cursor
// is left on the first row.
report::RowSet rowsOf(db::Recordset& rs);

// The rows of a command: closes its recordset when open, opens it with its current text
// and reads it whole. Columns keep the select-list order with the kinds the command
// declares (a CURRENCY column as exact money). A shaped command gives its parent rows, each
// with the child rows whose relation fields equal its own. The command is closed again
// once its rows are copied (the data set is their only copy while the layout is laid
// out). Throws DataError when the command cannot be opened (a table command whose table
// does not exist included).
report::DataSet readDataSet(DataCommand& command);

struct CommandText {
    QString sql;
    std::vector<db::Value> params; // one per "?" of the text
};

// One layout of a printout and the data command it is bound to.
struct CommandPrintout {
    QString command;                 // the command's name ("ListaPlac2"), letter case ignored
    std::optional<CommandText> text; // the text built for the request; nullopt keeps the current one
    // Makes the run of the layout (captions, page breaks, its own questions); nullopt
    // abandons the printout.
    std::function<std::optional<report::ReportRun>()> startUp;
    std::optional<report::PageRange> directRange; // nullopt: the group's default
};

// The start-up `start` of a layout printing a record chosen before the printout's questions,
// run only while `wPliku` holds: asked of the file once every question is answered (the
// confirmation of a print without preview included), just before the rows are read. A record
// another desk removed meanwhile (`wPliku` tells the clerk) prints nothing. An empty `wPliku`
// asks nothing.
std::function<std::optional<report::ReportRun>()> GdyWPliku(std::function<bool()> wPliku,
                                                            std::function<std::optional<report::ReportRun>()> start);

// The print-without-preview setting of a print group: 650, 651 or 652.
bool withoutPreview(const config::Stale& stale, report::PrintGroup group);

// The print sequence over one or more layouts (the two transfer orders are two layouts with
// one confirmation). A text refused by its command (DataError) is a program error and is
// thrown before anything is asked.
report::PrintResult printCommands(DataEnvironment& de, const config::Stale& stale, report::PrintServices& services,
                                  report::PrintGroup group, const std::vector<CommandPrintout>& layouts,
                                  const QString& confirmation = report::ConfirmPrint);

} // namespace core
