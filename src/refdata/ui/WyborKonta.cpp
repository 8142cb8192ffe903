#include "refdata/ui/WyborKonta.h"

#include "core/AppContext.h"
#include "db/DataError.h"
#include "ui/ErrorBoundary.h"
#include "refdata/ui/frmWybKonta.h"

namespace refdata {

int WybierzKonto(core::AppContext& ctx)
{
    int wybrane = -1;
    ui::guarded(ctx.dlg(), [&] {
        const std::vector<PozycjaWyboru> linie = LinieWyboruKont(ctx.db());
        frmWybKonta okno(linie, nullptr, &ctx);
        if (linie.empty())
            ctx.dlg().warn(QStringLiteral("Brak zdefiniowanych kont bankowych"));
        ctx.dlg().exec(okno);
        wybrane = okno.WybraneKonto();
    });
    return wybrane;
}

} // namespace refdata
