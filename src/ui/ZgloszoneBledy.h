#pragma once
// The failures the error boundary (ui::reportFailure) has shown since the program started,
// with the sentences of records another desk removed or changed, and the text of the last: what a window asks when it closes after a refused store depends
// on what the clerk was just told (ui/ZapisPrzyWyjsciu.h, ui/ZamykanieOkien.h).
#include <QString>

namespace ui {

struct ReportedFailures {
    unsigned long long count = 0;
    QString lastText;
};
const ReportedFailures& reportedFailures();

// Counts `tekst`, just shown to the clerk through the dialogs, as a failure reported: a
// sentence telling him his action met a record another desk removed or changed
// (core::PowiedzOInnymUzytkowniku). Like a store refused, it ends the key or click that left
// his box (ui/ZamykanieOkien.h), and a leaving button goes on to the closing question.
void zglosOdmowe(const QString& tekst);

} // namespace ui
