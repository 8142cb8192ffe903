#pragma once
// The length limit of a one-line box. Qt's own maxLength is never used: QLineEdit::setText
// cuts a text at it, so a stored value longer than its box would be shown cut and stored back
// cut at the next change of its record. A box keeps Qt's default maxLength; its limit is the
// property "dlugosc" (a form sets it as a dynamic property, code through OgraniczPole), and
// the limiter below keeps it for what the clerk types, pastes or drops:
// - a key, a paste or a drop never makes the text longer than the limit, or than the text
//   already is where a stored value is longer; what is typed or pasted over a selection counts
//   the selection as removed;
// - a key that does not fit is refused before it reaches the text: no change signal, no undo
//   step, the caret stays; a paste (key, menu, middle button) and an input method's commit
//   take as many of their first letters as fit, never half of a letter held as two UTF-16
//   units, a paste as one undo step like any paste; a drop that does not fit is refused
//   whole (the rule of ui/RegulaDlugosci.h, as in a box of several lines);
// - undo and redo give back exactly what the box held, whatever its length; where Qt's redo
//   left the caret past the end of the text, what is typed next goes at the end, with no
//   blank before it;
// - the program's own text (setText, clear) is shown whole; an edit that shortens a value
//   still over the limit is stored as edited.
// A validator the box has keeps deciding what it decides.
#include <QString>

class QLineEdit;
class QWidget;

namespace ui {

// Gives `pole` the limit `maks` and installs the limiter now.
void OgraniczPole(QLineEdit& pole, int maks);
// Installs the limiter on every box under `okno` that carries a limit and has none yet. Every
// window runs it when it is built and when it is shown (ui::UstawKlawisze), so a box a form
// limits is limited in every window;
// from the first call on, a limited box built later, or given input before its window was
// shown, gets its limiter with the first key, paste or menu that reaches it.
void OgraniczPola(QWidget& okno);
// The box's limit (0: none).
int DlugoscPola(const QLineEdit& pole);

} // namespace ui
