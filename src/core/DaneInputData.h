#pragma once
// The values of the day, month and year dialog frmInputData (core/dialogs/PokazInputData.h).
// The run keeps one set of them in its context (`AppContext::inputData`) and every caller
// shows the dialog with that set, so a caller that gives no proposal of its own starts from
// the day, month and year last entered in any of them, as long as the program runs.
#include <QString>

namespace core {

struct DaneInputData {
    int DataTryb = 7;           // in: field mask; a value outside 1..15 is replaced by 7 here
    QString DataTytul;          // in: the window caption (keeps its value between uses)
    int DataDzien = 0;          // in: proposal, out: the day (meaningful when its box is shown)
    int DataMies = 0;           // in: proposal, out: the month
    int DataRok = 0;            // in: proposal, out: the year
    bool DataAnulowano = false; // out: true only after "&Anuluj"
};

} // namespace core
