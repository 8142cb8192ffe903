#pragma once
// The date-range dialog frmData ("Data"): asks for a period from one day to another, for
// the absence registers and the transfer printouts of the contract registers.
//
//     core::DaneData okres;               // keep it where the next use should find it
//     core::PokazData(ctx.dlg(), okres, ctx.zegar.today());
//     if (okres.DataOK) ... okres.DataOd ... okres.DataDo
//
// Both pickers start at DataOd and DataDo when the caller has put valid dates there
// (the contract registers propose the current month), otherwise at `dzis` (the run's today). A start
// after the end is refused when confirmed; equal dates are accepted.
#include <QDate>

namespace ui {
class Dialogs;
}

namespace core {

struct DaneData {
    QDate DataOd;        // in: proposal (invalid: today); out: start of the range when confirmed
    QDate DataDo;        // in: proposal (invalid: today); out: end of the range when confirmed
    bool DataOK = false; // out: true when confirmed; on cancel DataOd/DataDo keep their values
};

// Shows frmData modally through the dialog layer and fills `dane` when it closes, however
// it was closed (the title bar cancels).
void PokazData(ui::Dialogs& dialogs, DaneData& dane, QDate dzis);

} // namespace core
