#pragma once
// The printouts of the contract registers: the contract of mandate (dtrUZL over command UZL),
// its bill (dtrUZLRach, UZLRACH), the contract for specific work (dtrUOD, UOD), its bill
// (dtrUODRach, UODRACH) and the fee bill with its payment receipt (dtrHONRach, HON). Each
// command reads the one contract, its id bound, joined with the person's PRACDP row and, for
// the bills, with its tax office in US; a missing person or office prints blank lines.
//
// The heads are filled at every printing: the payer lines from settings 300, 301, 304 and
// 303, the town line from setting 662 followed by ", dnia" and the contract's date (the fee
// bill: ", dnia " and the day of printing, dd-mm-yyyy). Every printout follows the print
// sequence of print group 652: a preview, or "Czy na pewno drukować ?" and page 1 printed,
// while `wPliku` (the contract asked of the file, where given) holds once the question is
// answered (core::GdyWPliku).
#include "report/PrintSequence.h"
#include "report/Report.h"

#include <functional>

namespace config {
struct Stale;
}
namespace core {
class DataEnvironment;
}

namespace contracts {

const report::Report& dtrUZL();
const report::Report& dtrUZLRach();
const report::Report& dtrUOD();
const report::Report& dtrUODRach();
const report::Report& dtrHONRach();

report::PrintResult DrukujUZL(core::DataEnvironment& de, const config::Stale& stale, report::PrintServices& druk,
                              int id, const std::function<bool()>& wPliku = {});
report::PrintResult DrukujRachunekUZL(core::DataEnvironment& de, const config::Stale& stale,
                                      report::PrintServices& druk, int id, const std::function<bool()>& wPliku = {});
report::PrintResult DrukujUOD(core::DataEnvironment& de, const config::Stale& stale, report::PrintServices& druk,
                              int id, const std::function<bool()>& wPliku = {});
report::PrintResult DrukujRachunekUOD(core::DataEnvironment& de, const config::Stale& stale,
                                      report::PrintServices& druk, int id, const std::function<bool()>& wPliku = {});
report::PrintResult DrukujRachunekHON(core::DataEnvironment& de, const config::Stale& stale,
                                      report::PrintServices& druk, int id, const std::function<bool()>& wPliku = {});

} // namespace contracts
