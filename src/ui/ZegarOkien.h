#pragma once
// The run's clock as the shared controls see it: a control that proposes today's date (a
// date picker ticked without a date of its own) asks dzisiaj(), which reads the clock the
// run's context registered, and the machine's date only where no run has one (a control
// made alone in a test).
#include "common/Clock.h"

#include <QDate>

namespace ui {

QDate dzisiaj();

// Registers `zegar` for the controls while it lives; the registration made last counts,
// and its end puts back none (or leaves a later one in place).
class ZegarOkien {
public:
    explicit ZegarOkien(const common::Clock& zegar);
    ~ZegarOkien();
    ZegarOkien(const ZegarOkien&) = delete;
    ZegarOkien& operator=(const ZegarOkien&) = delete;

private:
    const common::Clock* zegar_;
};

} // namespace ui
