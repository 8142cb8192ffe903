#include "refdata/ui/MultiCashEksport.h"

#include "core/AppContext.h"
#include "db/DataError.h"
#include "ui/ErrorBoundary.h"
#include "db/Transaction.h"
#include "refdata/ui/frmMCS.h"

#include <QFileInfo>

namespace refdata {

ParametryMCS PokazMCS(core::AppContext& ctx)
{
    frmMCS okno(ctx, ctx.zegar.today());
    ctx.dlg().exec(okno);
    return okno.Wynik();
}

int PrzelewyMCS(core::AppContext& ctx, const EksportMCS& eksport)
{
    const ParametryMCS p = PokazMCS(ctx);
    if (p.NrPaczkiMCS < 0)
        return 0;
    const QString nazwa = NazwaPlikuMCS(p.DataWystMCS, p.NrPaczkiMCS);
    const QString sciezka = SciezkaPlikuMCS(p.KatalogMCS, nazwa);
    if (QFileInfo::exists(sciezka)
        && !ctx.dlg().ask(QStringLiteral("Plik ") + sciezka
                          + QStringLiteral(" już istnieje. Czy zastąpić podany plik ?")))
        return 0;

    int zapisano = 0;
    std::vector<PlikMCS::Pominiety> pominiete;
    ui::guarded(ctx.dlg(), [&] {
        PlikMCS plik(ctx.db(), p, ctx.stale);
        std::vector<PozycjaMCS> zapisane;
        for (const PozycjaMCS& poz : eksport.wybierz(p))
            if (plik.PrzelewMCSDlaPracownika(poz.prcId, poz.kwota) == PlikMCS::Wynik::Zapisano)
                zapisane.push_back(poz);
        pominiete = plik.Pominiete();
        if (zapisane.empty()) {
            ctx.dlg().warn(QStringLiteral("Brak danych spełniających podane kryteria"));
        } else if (const std::optional<QString> blad = plik.Zapisz(sciezka)) {
            ctx.dlg().warn(*blad);
        } else {
            db::Transaction tx(ctx.db());
            if (eksport.oznaczWyslane)
                eksport.oznaczWyslane(zapisane);
            tx.commit();
            zapisano = int(zapisane.size());
            ctx.dlg().info(QStringLiteral("Plik ") + nazwa + QStringLiteral(" został utworzony."));
        }
    });
    if (const QString t = KomunikatPominietych(pominiete); !t.isEmpty())
        ctx.dlg().warn(t);
    return zapisano;
}

} // namespace refdata
