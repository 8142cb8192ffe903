#pragma once
// The two windows' handlers run their work inside the dialog layer's error boundary
// (ui::guarded): a failure is reported and the window stays open; nothing of the failed
// send is kept (each write is one transaction).
#include "ui/Dialogs.h"
#include "ui/ErrorBoundary.h"

#include <utility>

namespace hrdocs {

template <class F>
void bezpiecznie(ui::Dialogs& dialogs, F&& krok)
{
    ui::guarded(dialogs, std::forward<F>(krok));
}

} // namespace hrdocs
