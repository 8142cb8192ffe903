#include "refdata/ui/WyborKonta.h"

#include "core/AppContext.h"
#include "db/DataError.h"
#include "refdata/ui/frmWybKonta.h"

namespace refdata {

int WybierzKonto(core::AppContext& ctx)
{
    try {
        const std::vector<PozycjaWyboru> linie = LinieWyboruKont(ctx.db());
        frmWybKonta okno(linie);
        if (linie.empty())
            ctx.dlg().warn(QStringLiteral("Brak zdefiniowanych kont bankowych"));
        ctx.dlg().exec(okno);
        return okno.WybraneKonto();
    } catch (const db::DataError& e) {
        ctx.dlg().critical(e.message());
        return -1;
    }
}

} // namespace refdata
