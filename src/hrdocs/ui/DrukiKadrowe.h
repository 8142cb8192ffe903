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
// recordsets are neither read nor moved. Each page of an employee's document is printed only
// while `wPliku` holds, asked once the page's questions are answered (core::GdyWPliku): an
// employee another desk removed meanwhile is told there and nothing more is printed or asked
// (none given: not asked).
// Database failures are thrown (the caller runs these inside the dialog layer's error
// boundary).
#include <functional>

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
void DrukujSwiadectwoPracy(core::AppContext& ctx, int prcId, const std::function<bool()>& wPliku = {});
// The two blank pages of the personnel questionnaire.
void DrukujKwestionariusz(core::AppContext& ctx);
// Asks the year and the calendar (the employee's own or the general one), rebuilds the
// twelve months of KARTAURL for employee `prcId` and prints his leave card, or his employee
// card (the same months with the day counts of KARTAPRAC).
void DrukujKarteUrlopowa(core::AppContext& ctx, int prcId, const std::function<bool()>& wPliku = {});
void DrukujKartePracownika(core::AppContext& ctx, int prcId, const std::function<bool()>& wPliku = {});

} // namespace hrdocs
