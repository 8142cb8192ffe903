#pragma once
// How the entries of the reference-data windows show one: built over the context and run
// modally through the dialog layer; a database failure while it is built or run is
// reported and the entry returns.
#include "core/AppContext.h"
#include "db/DataError.h"

namespace refdata {

template <class Okno>
void PokazOkno(core::AppContext& ctx)
{
    try {
        Okno okno(ctx);
        ctx.dlg().exec(okno);
    } catch (const db::DataError& e) {
        ctx.dlg().critical(e.message());
    }
}

} // namespace refdata
