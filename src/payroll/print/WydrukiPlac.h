#pragma once
// The payroll printouts of a month: the detailed payroll list, the pay receipts, payroll
// list layouts 2 and 3, and the collective summary of a month or a range of months. The
// payroll-list window and the main window call them with the month and the list symbol
// (" " for all lists; only when several lists a month are in use, setting 69, does a symbol
// limit the rows).
//
// Each follows the print sequence of setting 652: a preview, or "Czy na pewno drukować ?"
// and all pages printed. The wait cursor shows from the start until the layout's start-up
// (or a No). The printouts read through their own queries and recordsets: the shared
// recordsets of the run, the payroll-list window's month among them, are neither moved nor
// closed. Database failures are thrown; the callers run these inside the dialog layer's
// error boundary.
#include <QString>
#include <functional>

namespace core {
struct AppContext;
}

namespace payroll {

// Asks the department, writes the lines of the selected rows into DRUKLP and prints
// dtrListaPlac, after the question whether each employee goes on a page of his own.
void DrukujListePlac(core::AppContext& ctx, int rok, int mies, const QString& lista);
// The receipts of the month's rows (`prcId` 0) or of one employee's rows; no department.
// `wPliku`, where given, asks the file for the employee's row once the print's questions are
// answered, just before it is laid out: false (the row another desk removed meanwhile, told
// by it) prints nothing.
void DrukujPokwitowania(core::AppContext& ctx, int rok, int mies, const QString& lista, int prcId,
                        const std::function<bool()>& wPliku = {});
// Asks the department and prints payroll list layout 2 or 3.
void DrukujListePlac2(core::AppContext& ctx, int rok, int mies, const QString& lista);
void DrukujListePlac3(core::AppContext& ctx, int rok, int mies, const QString& lista);
// The collective summary of months `odMies`..`doMies` of `rok`, of the lists in `symbole`
// ("" or " " for all) and of department `dzial` ("" for all): the sheet written into TEMP
// and printed, or the message that nothing was found.
void DrukujZbiorowke(core::AppContext& ctx, int rok, int odMies, int doMies, const QString& symbole,
                     const QString& dzial);

} // namespace payroll
