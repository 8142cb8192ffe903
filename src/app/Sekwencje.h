#pragma once
// The main window's sequences of small dialogs before a summary or a tax form: the
// monthly and the yearly collective summary, and the PIT-8B, PIT-11 and PIT-40 forms.
// Each stops, without a message, as soon as a dialog is cancelled or the picker returns
// nobody; a person another desk removed after he was chosen is told (core/WierszListy.h) and
// no form opens. The dialogs' values are kept between uses in DaneSekwencji (the main window
// holds one) and, for the day, month and year dialog, in the run's `ctx.inputData`, so a
// dialog that is given no proposal starts from its previous answer.
// The printout and the form windows are parameters so that a test can see what they get;
// the program passes the entries of Wejscia.h.
#include "core/dialogs/PokazDzial.h"
#include "core/dialogs/PokazInputData.h"
#include "core/dialogs/PokazSymboleList.h"
#include "core/dialogs/PokazWybPr.h"
#include "core/dialogs/PokazZakresMies.h"

#include <QDate>
#include <functional>

namespace core {

struct AppContext;

struct DaneSekwencji {
    DaneZakresMies zakresMies;
    DaneSymboleList symboleList;
    DaneDzial dzial;
    DaneWybPr wybPr;
};

using Drukowanie =
    std::function<void(AppContext&, int rok, int odMies, int doMies, const QString& listy, const QString& dzial)>;
using Okno = std::function<void(AppContext&)>;

// Month and year (frmInputData, mask 6, caption and proposals as last time), the list
// symbols when setting 69 is on ("" otherwise), the department; then the summary of that
// one month.
void ZbiorowkaZaMiesiac(AppContext& ctx, DaneSekwencji& d, const Drukowanie& drukuj);
// Year (mask 4), month range (frmZakresMies), list symbols and department as above; then
// the summary of those months.
void ZbiorowkaZaRok(AppContext& ctx, DaneSekwencji& d, const Drukowanie& drukuj);

// Picker (mode 6, one person) into ctx.AnalizaPIT8BPrc; the selection window; the form
// unless the selection was cancelled.
void SekwencjaPIT8B(AppContext& ctx, DaneSekwencji& d, const Okno& analiza, const Okno& formularz);
// Picker (mode 1, one person); first month and year ("Analiza danych od", proposed January
// of the current year) and last ("Analiza danych do", December), mask 14; the period into
// ctx.AnalizaPIT11*; the form when the first month is not after the last, otherwise
// "Zakres dat jest nieprawidłowy.".
void SekwencjaPIT11(AppContext& ctx, DaneSekwencji& d, const Okno& formularz, const QDate& dzis);
// As PIT-11, into ctx.AnalizaPIT40*.
void SekwencjaPIT40(AppContext& ctx, DaneSekwencji& d, const Okno& formularz, const QDate& dzis);

} // namespace core
