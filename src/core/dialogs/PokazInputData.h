#pragma once
// The day, month and year dialog frmInputData: asks for any combination of day, month and
// year, chosen by a field mask. Callers: payroll months and calendar months (mask 6), a
// year (4), the from and to months of the PIT analyses (14), full dates (0, which becomes 7).
//
//     core::DaneInputData d;        // the caller's own, kept between uses
//     d.DataTryb = 6; d.DataTytul = "Nowy miesiąc"; d.DataMies = 0; d.DataRok = 0;
//     core::PokazInputData(ctx.dlg(), d);
//     if (!d.DataAnulowano) ... d.DataMies ... d.DataRok
//
// Mask bits: 1 day box, 2 month box, 4 year box, 8 proposals outside their range replaced
// by today's values (without it only a 0 is replaced). With all three boxes shown a date
// that does not exist (or a year below 100) is refused with "Podana data jest
// nieprawidłowa !" when confirmed. Closing the window by its title bar confirms.
#include <QString>

namespace ui {
class Dialogs;
}

namespace core {

struct DaneInputData {
    int DataTryb = 7;           // in: field mask; a value outside 1..15 is replaced by 7 here
    QString DataTytul;          // in: the window caption (keeps its value between uses)
    int DataDzien = 0;          // in: proposal, out: the day (meaningful when its box is shown)
    int DataMies = 0;           // in: proposal, out: the month
    int DataRok = 0;            // in: proposal, out: the year
    bool DataAnulowano = false; // out: true only after "&Anuluj"
};

// Shows frmInputData modally through the dialog layer and fills `dane` when it closes.
void PokazInputData(ui::Dialogs& dialogs, DaneInputData& dane);

} // namespace core
