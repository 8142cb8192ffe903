#pragma once
// Esc and Enter in a window. Esc closes a window only where the window gives Esc a meaning
// or is a dialog with a cancel button ("&Anuluj"), and then does what the window says
// (presses the cancel button, leaves through the window's own closing rule); a register or
// form left by "&Powrót" stays open. Enter presses no button but the focused one (no window
// names a default button). Left to itself a Qt dialog closes on Esc, dropping what was typed
// and skipping the window's closing rule, and makes the first button of its tab order the
// default, so Enter in any box would press it. Every window installs this once, in its
// constructor; what a box does with Esc or Enter itself (moving on, confirming) it keeps,
// since the key then never reaches the window. The tests' table of keys has a row for every
// dialog class of the sources, found by reading them: a window without this rule, or without
// its row, fails there.
#include <functional>

class QDialog;

namespace ui {

// Installs the window's rule: Esc runs `esc` (none: Esc does nothing); Enter presses the
// focused button, as a click does, and no other. Every button of the window stops being a
// default button, now and when the window is shown. The window gets its closing rule too
// (ui/ZamykanieOkien.h, UstawZamykanie). The length limits of the window's
// one-line boxes (ui/DlugoscPola.h) are installed now and when the window is shown.
void UstawKlawisze(QDialog& okno, std::function<void()> esc = {});

} // namespace ui
