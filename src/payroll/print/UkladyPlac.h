#pragma once
// The layouts of the payroll printouts, built once: the detailed payroll list dtrListaPlac
// and the pay receipts dtrPokwitowania over the shaped command ListaPlac (payroll rows with
// their DRUKLP lines), the payroll list layouts 2 and 3 (dtrListaPlac2, dtrListaPlac3) over
// their flat commands, and the collective summary dtrZbiorMies over the sheet in TEMP.
// The printouts set their captions by section and item number:
//   dtrListaPlac    section 1 items 1-4 (employer lines), 6 (month); section 3 item 7;
//                   the page break after section 5 (ListaPlac_Footer)
//   dtrPokwitowania section 3 item 7; the page break after section 5
//   dtrListaPlac2   section 2 items 1-4, 6 (month), 7 (department)
//   dtrListaPlac3   section 2 items 1-4, 5 (month), 7 (department)
//   dtrZbiorMies    section 1 items 1-4, 5 (period), 6 (lists), 8 (department)
#include "report/Report.h"

namespace payroll {

const report::Report& dtrListaPlac();
const report::Report& dtrPokwitowania();
const report::Report& dtrListaPlac2();
const report::Report& dtrListaPlac3();
const report::Report& dtrZbiorMies();

} // namespace payroll
