#pragma once
// The one information message of a function whose window is not in this version yet.
#include "ui/Dialogs.h"

namespace core {

inline const QString NiedostepnaTekst = QStringLiteral("Funkcja nie jest jeszcze dostępna.");

inline void NiedostepneJeszcze(ui::Dialogs& dialogs) { dialogs.message(NiedostepnaTekst, ui::Icon::Information); }

} // namespace core
