#pragma once
// How the entries of the reference-data windows show one: built over the context and run
// modally through the dialog layer, inside the error boundary: a failure while it is built
// or run is reported and the entry returns.
#include "core/AppContext.h"
#include "ui/ErrorBoundary.h"

namespace refdata {

template <class Okno>
void PokazOkno(core::AppContext& ctx)
{
    ui::guarded(ctx.dlg(), [&] {
        Okno okno(ctx);
        ctx.dlg().exec(okno);
    });
}

} // namespace refdata
