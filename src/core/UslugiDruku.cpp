#include "core/UslugiDruku.h"

#include "core/AppContext.h"
#include "report/SystemPrinter.h"

namespace core {

namespace {

report::PrinterAccess& drukarka(AppContext& ctx)
{
    if (!ctx.drukarka)
        ctx.drukarka = std::make_shared<report::SystemPrinter>();
    return *ctx.drukarka;
}

} // namespace

UslugiDruku::UslugiDruku(AppContext& ctx) : uslugi{ctx.dlg(), drukarka(ctx), ctx.zegar.today(), ctx.FolderFormularzy()}
{
}

} // namespace core
