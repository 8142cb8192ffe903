#pragma once
// The print services of the run: what the print sequence of every printout needs from the
// run's context (the dialog layer, the printer, today's date, the folder of the form
// pictures).
//
//     core::printCommands(ctx.de(), ctx.stale, core::UslugiDruku(ctx).uslugi, group, layouts);
#include "report/PrintSequence.h"

namespace core {

struct AppContext;

// Holds the services for one printout; `uslugi` refers to the context's dialogs and printer.
struct UslugiDruku {
    explicit UslugiDruku(AppContext& ctx);
    report::PrintServices uslugi;
};

} // namespace core
