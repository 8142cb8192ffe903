#pragma once
// The name a box goes by in a refusal's box: the label the window puts before it
// (PokazaneWartosci::etykieta), or else its accessible name, or else a check box's or an
// option's own text, or else the title of the frame it stands in; without its colon
// and accelerator; a frame (of options) by its title. "" when it has none.
#include <QString>

class QWidget;

namespace ui {

QString EtykietaPola(const QWidget* pole);

// A label's text as a refusal names its field: "&Miasto:" -> "Miasto" (in morwik_ui_core).
QString EtykietaPola(QString napis);

} // namespace ui
