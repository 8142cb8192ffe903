#pragma once
// The personnel printouts of the employee window's menu "Drukuj": the employee list, the
// attendance list of a month, the work certificate, the personnel questionnaire, the leave
// card and the employee card. Each asks its own questions, fills what its layout reads and
// follows the print sequence of setting 652: a preview, or "Czy na pewno drukować ?" and a
// direct print (all pages of the two lists, page 1 of the cards). The two-page documents
// ask one question per page instead: page 1 is previewed without a question or, printing
// directly, asked for; the page-2 question comes in both modes.
//
// An employee's data come from the number handed in, read by key; the shared employee
// recordsets are neither read nor moved. Database failures are thrown (the caller runs
// these inside the dialog layer's error boundary).
namespace core {
struct AppContext;
}

namespace hrdocs {

// Every employee of PRACDP in number order; "Brak osób na liście" when there is none.
void DrukujListePracownikow(core::AppContext& ctx);
// Asks the month ("Lista na miesiąc:") and, with setting 201 on, whether to use the
// employees' own calendars; builds LSTOBEC/LSTOBEC2 and prints four employees to a page.
void DrukujListeObecnosci(core::AppContext& ctx);
// The two pages of employee `prcId`'s work certificate.
void DrukujSwiadectwoPracy(core::AppContext& ctx, int prcId);
// The two blank pages of the personnel questionnaire.
void DrukujKwestionariusz(core::AppContext& ctx);
// Asks the year and the calendar (the employee's own or the general one), rebuilds the
// twelve months of KARTAURL for employee `prcId` and prints his leave card, or his employee
// card (the same months with the day counts of KARTAPRAC).
void DrukujKarteUrlopowa(core::AppContext& ctx, int prcId);
void DrukujKartePracownika(core::AppContext& ctx, int prcId);

} // namespace hrdocs
