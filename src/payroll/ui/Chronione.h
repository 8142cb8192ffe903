#pragma once
// Internal to the payroll windows: how the window of one payroll month reports the failures
// of its handlers. Its handlers' database work runs inside the dialog layer's error boundary
// with the window's own reporter, `OknoMiesiaca::chronione`: a failure on a missing table of
// that month means another copy of the program has deleted the month, so instead of the
// failure "Miesiąc został usunięty przez inny program." is shown once and the window is
// closed (its `poUsunieciu`); the failures of the rest of that handler are not reported
// again, since the window is going. A write refused because the file holds the month as
// locked (another desk locked it since the window read it) is reported as the boundary does,
// then the window is told (`poZablokowaniu`) and shows the month as a locked month is shown.
// Any other failure, and every failure of the other payroll windows (which use
// `ui::guarded`), is reported as the boundary does.
#include "ui/Dialogs.h"
#include "ui/ErrorBoundary.h"

#include <exception>
#include <functional>
#include <utility>

namespace payroll::detail {

// "Miesiąc został usunięty przez inny program." (critical, "Błąd !"): what a clerk reads of a
// payroll month another desk removed, in the register as in the month's own window.
void PowiedzMiesiacUsuniety(ui::Dialogs& dialogs);

class OknoMiesiaca {
public:
    OknoMiesiaca(ui::Dialogs& dialogs, int rok, int mies, std::function<void()> poUsunieciu);
    OknoMiesiaca(const OknoMiesiaca&) = delete;
    OknoMiesiaca& operator=(const OknoMiesiaca&) = delete;

    // True once the month was found deleted.
    bool usuniety() const { return usuniety_; }
    // The month found deleted otherwise than by a failure (the file holds no register row of
    // it): told and the window closed as for a failure, once.
    void usunieto();
    // What the window does once a write was refused over the month's lock in the file.
    void poZablokowaniu(std::function<void()> praca) { poZablokowaniu_ = std::move(praca); }
    // Reports `failure` of one of the window's handlers, as described above.
    void zglos(const std::exception_ptr& failure);
    // Runs `praca`; false when it failed (reported by `zglos`).
    template <class F>
    bool chronione(F&& praca)
    {
        return ui::guardedBy([this](const std::exception_ptr& e) { zglos(e); }, std::forward<F>(praca));
    }

private:
    // Whether `failure` tells that this month's tables are gone; when it does (the first
    // time), the message is shown and the window closed.
    bool przejmij(const std::exception_ptr& failure);

    ui::Dialogs& dialogs_;
    int rok_;
    int mies_;
    std::function<void()> poUsunieciu_;
    std::function<void()> poZablokowaniu_;
    bool usuniety_ = false;
};

} // namespace payroll::detail
