#pragma once
// The run's clock: the one source of today's date and the time of day for printouts,
// declarations, transfer files and the structure report. The run's context holds one
// (core::AppContext::zegar); a test sets the day it wants, and the time then stands
// still at that moment.
#include <QDate>
#include <QDateTime>
#include <optional>

namespace common {

class Clock {
public:
    // The machine's local date and time, unless a moment was set.
    QDateTime now() const { return fixed_ ? *fixed_ : QDateTime::currentDateTime(); }
    QDate today() const { return now().date(); }

    // Fixes the clock at `moment` (tests); setToday fixes it at noon of `day`.
    void setNow(const QDateTime& moment) { fixed_ = moment; }
    void setToday(const QDate& day) { fixed_ = QDateTime(day, QTime(12, 0)); }
    // Back to the machine's clock.
    void useSystemTime() { fixed_.reset(); }

private:
    std::optional<QDateTime> fixed_;
};

} // namespace common
