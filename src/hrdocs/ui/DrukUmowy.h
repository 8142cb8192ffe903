#pragma once
// The printout of an employment contract, "UMOWA O PRACĘ": the layout dtrUMOP over the data
// command UMOP of the report connection, limited to one contract. It prints the fields
// stored with the contract (the derived clauses included) and the lines of its work
// location; the only thing computed at print time is the town-and-date line `Label19`,
// setting 662 + ", dnia " + the day of printing (dd-mm-yyyy). It follows the print sequence
// of the other printouts (setting 652: a preview, or "Czy na pewno drukować ?" and page 1
// printed directly), printed while `wPliku` (the contract asked of the file, where given)
// holds once the question is answered (core::GdyWPliku).
#include "report/PrintSequence.h"
#include "report/Report.h"

#include <functional>

namespace config {
struct Stale;
}
namespace core {
class DataEnvironment;
}

namespace hrdocs {

// The layout: one detail band "UMOP_Detail" between empty report and page headers and
// footers.
const report::Report& dtrUMOP();

// Prints contract (prcId, umId) through command UMOP, its text set for that contract with
// both numbers bound.
report::PrintResult DrukujUmowe(core::DataEnvironment& de, const config::Stale& stale, report::PrintServices& services,
                                int prcId, int umId, const std::function<bool()>& wPliku = {});

} // namespace hrdocs
