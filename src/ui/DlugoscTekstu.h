#pragma once
// The length limit of a multi-line box (a one-line box has its own maxLength): what is typed
// or pasted beyond `maks` characters is cut off at once, the caret at the end, so the box
// never holds more than its field takes. The cut raises no second change signal.
class QPlainTextEdit;

namespace ui {

void OgraniczDlugosc(QPlainTextEdit& pole, int maks);

} // namespace ui
