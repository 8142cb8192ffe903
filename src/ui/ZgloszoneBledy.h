#pragma once
// The failures the error boundary (ui::reportFailure) has shown since the program started,
// and the text of the last: what a window asks when it closes after a refused store depends
// on what the clerk was just told (ui/ZapisPrzyWyjsciu.h, ui/ZamykanieOkien.h).
#include <QString>

namespace ui {

struct ReportedFailures {
    unsigned long long count = 0;
    QString lastText;
};
const ReportedFailures& reportedFailures();

} // namespace ui
