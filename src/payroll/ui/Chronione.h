#pragma once
// Internal to the payroll windows: a handler's database work inside the dialog layer's error
// boundary (ui::guarded): a failure is reported and the handler goes no further; what the
// work changed is rolled back by its own transaction.
#include "ui/Dialogs.h"
#include "ui/ErrorBoundary.h"

#include <utility>

namespace payroll::detail {

// Runs `praca`; false when it failed (its message shown).
template <class F>
bool chronione(ui::Dialogs& dialogs, F&& praca)
{
    return ui::guarded(dialogs, std::forward<F>(praca));
}

} // namespace payroll::detail
