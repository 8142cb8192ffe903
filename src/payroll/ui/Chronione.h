#pragma once
// Internal to the payroll windows: a handler's database work inside the dialog layer's error
// boundary (ui::guarded): a failure is reported and the handler goes no further; what the
// work changed is rolled back by its own transaction.
//
// A window of one payroll month keeps an `OknoMiesiaca` while it is open. A failure on a
// missing table of that month means another copy of the program has deleted the month:
// instead of the failure, "Miesiąc został usunięty przez inny program." is shown once and
// the window is closed (its `poUsunieciu`); the failures of the rest of that handler are
// not reported again, since the window is going.
#include "ui/Dialogs.h"
#include "ui/ErrorBoundary.h"

#include <exception>
#include <functional>
#include <utility>

namespace payroll::detail {

class OknoMiesiaca {
public:
    OknoMiesiaca(int rok, int mies, std::function<void()> poUsunieciu);
    ~OknoMiesiaca();
    OknoMiesiaca(const OknoMiesiaca&) = delete;
    OknoMiesiaca& operator=(const OknoMiesiaca&) = delete;

    // True once the month was found deleted.
    bool usuniety() const { return usuniety_; }
    // Whether `failure` tells that this month's tables are gone; when it does (the first
    // time), the message is shown and the window closed. False for any other failure.
    bool przejmij(ui::Dialogs& dialogs, const std::exception_ptr& failure);

private:
    int rok_;
    int mies_;
    std::function<void()> poUsunieciu_;
    bool usuniety_ = false;
};

// Reports `failure`: as the innermost open month window takes it, else as the boundary does.
void zglos(ui::Dialogs& dialogs, const std::exception_ptr& failure);

// Runs `praca`; false when it failed (its message shown).
template <class F>
bool chronione(ui::Dialogs& dialogs, F&& praca)
{
    return ui::guardedBy([&dialogs](const std::exception_ptr& e) { zglos(dialogs, e); }, std::forward<F>(praca));
}

} // namespace payroll::detail
