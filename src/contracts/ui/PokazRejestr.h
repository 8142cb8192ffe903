#pragma once
// How a contract register is shown: modally, printing through the services given or, without
// them, on the machine's default printer with today's date of the run.
#include "core/AppContext.h"
#include "core/UslugiDruku.h"

namespace contracts {

template <class Okno>
void PokazRejestr(core::AppContext& ctx, report::PrintServices& druk)
{
    Okno okno(ctx, druk);
    ctx.dlg().exec(okno);
}

template <class Okno>
void PokazRejestr(core::AppContext& ctx)
{
    core::UslugiDruku druk(ctx);
    PokazRejestr<Okno>(ctx, druk.uslugi);
}

} // namespace contracts
