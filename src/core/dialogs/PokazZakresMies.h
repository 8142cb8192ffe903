#pragma once
// The month-range dialog frmZakresMies ("Zakres miesięcy"): the yearly summary asks for
// its first and last month with it.
//
//     core::DaneZakresMies z;            // ZakresOd/ZakresDo outside 1..12 become 1 and 12
//     core::PokazZakresMies(ctx.dlg(), z);
//     if (!z.ZakresAnulowano) ... z.ZakresOd .. z.ZakresDo
//
// A range with the last month before the first is refused with "Podany zakres miesięcy
// jest nieprawidłowy !" when confirmed. Closing the window by its title bar cancels.
namespace ui {
class Dialogs;
}

namespace core {

struct DaneZakresMies {
    int ZakresOd = 1;             // in and out: first month 1..12
    int ZakresDo = 12;            // in and out: last month 1..12
    bool ZakresAnulowano = false; // out: true when cancelled (the months keep their corrected proposals)
};

// Shows frmZakresMies modally through the dialog layer and fills `dane` when it closes.
void PokazZakresMies(ui::Dialogs& dialogs, DaneZakresMies& dane);

} // namespace core
