#pragma once
// Internal to the payroll windows: the boundary of a handler's database work. A
// db::DataError thrown inside is shown as a critical message and the handler goes no
// further; what the work changed is rolled back by its own transaction.
#include "db/DataError.h"
#include "ui/Dialogs.h"

namespace payroll::detail {

// Runs `praca`; false when it failed (its message shown).
template <class F>
bool chronione(ui::Dialogs& dialogs, F&& praca)
{
    try {
        praca();
        return true;
    } catch (const db::DataError& e) {
        dialogs.critical(e.message());
        return false;
    }
}

} // namespace payroll::detail
