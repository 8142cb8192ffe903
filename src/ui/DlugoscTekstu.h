#pragma once
// The length limit of a multi-line box (a one-line box has its own maxLength): the clerk's
// typing, pasting or dropping adds no more than fits. A full box takes no more letters; a
// paste takes as many of its first letters as fit, at the caret; what is typed or pasted over
// a selection counts the selection as removed; a line break is one character. The caret
// stays after what was taken. The program's own text (setPlainText, clear: a stored value
// shown) is never cut, so a stored text longer than the limit is shown and kept whole; the
// clerk's change may then make it shorter, never longer. The refusal raises no second change
// signal.
class QPlainTextEdit;

namespace ui {

void OgraniczDlugosc(QPlainTextEdit& pole, int maks);

} // namespace ui
