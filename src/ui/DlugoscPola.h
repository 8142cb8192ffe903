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
//   step, the caret stays; a paste (key, menu) takes as many of its first letters as fit,
//   never half of a letter held as two UTF-16 units, as one undo step like any paste; a drop
//   that does not fit is refused whole;
// - undo and redo give back exactly what the box held, whatever its length;
// - the program's own text (setText, clear) is shown whole; an edit that shortens a value
//   still over the limit is stored as edited.
// A validator the box already has keeps deciding what it decides (the limiter wraps it).
#include <QString>

class QLineEdit;
class QWidget;

namespace ui {

// Gives `pole` the limit `maks` and installs the limiter now.
void OgraniczPole(QLineEdit& pole, int maks);
// Installs the limiter on every box under `okno` that carries a limit and has none yet, and
// wraps again a validator the window set after it. Every window runs it when it is built and
// when it is shown (ui::UstawKlawisze), so a box a form limits is limited in every window;
// from the first call on, a limited box built later, or given input before its window was
// shown, gets its limiter with the first key, paste or menu that reaches it.
void OgraniczPola(QWidget& okno);
// The box's limit (0: none).
int DlugoscPola(const QLineEdit& pole);
// What of `wstawiany` fits into a box with `maks` over `tekst`, where `zaznaczone` letters of
// it are replaced: its first letters, never half of a surrogate pair.
QString CoSieZmiesci(const QString& tekst, qsizetype zaznaczone, const QString& wstawiany, int maks);

} // namespace ui
