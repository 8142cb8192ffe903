#pragma once
// The layouts of the personnel printouts: the employee list (dtrListaPrac), the attendance
// list (dtrLstObecnosci), the two pages of the work certificate (dtrSwPracy, dtrSwPracy2)
// and of the personnel questionnaire (dtrKwestOsobowy, dtrKwestOsobowy2), the leave card
// (dtrKartaUrl) and the employee card (dtrKartaPrac). Positions in twips; the attendance
// list is drawn in centimetres and converted once. The captions the printouts set at run
// time are labels: the employer lines of the list (page header items 8 to 11), the month of
// the attendance list (item 16 of its group header), the certificate's and the cards'
// labels by name (hrdocs/SwiadectwoPracy.h, hrdocs/KartaUrlopowa.h).
#include "report/Report.h"

namespace hrdocs {

const report::Report& dtrListaPrac();
const report::Report& dtrLstObecnosci();
const report::Report& dtrSwPracy();
const report::Report& dtrSwPracy2();
const report::Report& dtrKwestOsobowy();
const report::Report& dtrKwestOsobowy2();
const report::Report& dtrKartaUrl();
const report::Report& dtrKartaPrac();

} // namespace hrdocs
