#pragma once
// The day, month and year dialog frmInputData: asks for any combination of day, month and
// year, chosen by a field mask. Callers: payroll months and calendar months (mask 6), a
// year (4), the from and to months of the PIT analyses (14), full dates (0, which becomes 7).
//
//     core::DaneInputData& d = ctx.inputData; // the run's values, shared by every caller
//     d.DataTryb = 6; d.DataTytul = "Nowy miesiąc"; d.DataMies = 0; d.DataRok = 0;
//     core::PokazInputData(ctx.dlg(), d, ctx.zegar.today());
//     if (!d.DataAnulowano) ... d.DataMies ... d.DataRok
//
// A caller sets the proposals only where it has its own (0 shows today's value, today being
// the run's clock's day the caller passes as `dzis`); otherwise
// the dialog opens with the values last entered during the run.
//
// Mask bits: 1 day box, 2 month box, 4 year box, 8 proposals outside their range replaced
// by today's values (without it only a 0 is replaced). With all three boxes shown a date
// that does not exist (or a year below 100) is refused with "Podana data jest
// nieprawidłowa !" when confirmed. Closing the window by its title bar confirms.
#include "core/DaneInputData.h"

#include <QDate>

namespace ui {
class Dialogs;
}

namespace core {

// Shows frmInputData modally through the dialog layer and fills `dane` when it closes.
void PokazInputData(ui::Dialogs& dialogs, DaneInputData& dane, QDate dzis);

// The month and year of a new month (mask 6, no caption of its own), proposing `mies` and
// `rok` (0: today's); false when cancelled. The answer is in dane.DataMies, dane.DataRok.
bool PokazMiesiac(ui::Dialogs& dialogs, DaneInputData& dane, QDate dzis, int mies = 0, int rok = 0);

} // namespace core
