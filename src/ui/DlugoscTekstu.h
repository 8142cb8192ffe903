#pragma once
// The length limit of a multi-line box (a one-line box has ui/DlugoscPola.h): the clerk's
// typing, input method, pasting (keys, context menu, middle button) or dropping adds no more
// than fits. What does not fit is refused before it reaches the text, so a refused key is no
// edit at all: no undo step, no change signal, nothing cut afterwards; undo and redo then act
// on the clerk's edits as in a box without the limit. A full box takes no more letters; a paste
// or an input method's commit takes as many of its first letters as fit, at the caret, as
// plain text; a drop that does not fit is refused whole (the rule of ui/RegulaDlugosci.h, as in
// a one-line box); what is typed or pasted over a selection counts the selection as removed; a
// line break is one character ("\r\n" pasted too). A letter held as two UTF-16 units is taken
// whole or refused whole. The caret stays after what was taken. The program's own text (setPlainText, clear: a stored
// value shown) is never cut, so a stored text longer than the limit is shown and kept whole;
// the clerk's change may then make it shorter, never longer.
class QPlainTextEdit;

namespace ui {

void OgraniczDlugosc(QPlainTextEdit& pole, int maks);

} // namespace ui
