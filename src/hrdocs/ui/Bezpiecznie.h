#pragma once
// The error boundary of the two windows' handlers: a database failure of a handler's work is
// shown in a message and the window stays open; nothing of the failed send is kept (each
// write is one transaction).
#include "db/DataError.h"
#include "ui/Dialogs.h"

namespace hrdocs {

template <class F>
void bezpiecznie(ui::Dialogs& dialogs, F&& krok)
{
    try {
        krok();
    } catch (const db::DataError& e) {
        dialogs.critical(QStringLiteral("Zmiany nie zostały zapisane.\n%1").arg(e.message()));
    }
}

} // namespace hrdocs
