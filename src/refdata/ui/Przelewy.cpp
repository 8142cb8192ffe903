#include "refdata/ui/Przelewy.h"

#include "core/AppContext.h"
#include "core/ReportData.h"
#include "core/UslugiDruku.h"
#include "core/dialogs/WyborPracownika.h"
#include "db/DataError.h"
#include "refdata/ui/UkladyPrzelewu.h"
#include "ui/ErrorBoundary.h"

#include <utility>

namespace refdata {

namespace {

// The database work of one order; a failure is reported and nothing is printed.
template <class F>
void zGranica(core::AppContext& ctx, F&& praca)
{
    ui::guarded(ctx.dlg(), std::forward<F>(praca));
}

QString zapytajTytul(core::AppContext& ctx, const QString& domyslny)
{
    return ctx.dlg()
        .inputBox(QStringLiteral("Szczegóły płatności:"), QStringLiteral("Przelew"), domyslny)
        .value_or(QString());
}

// Whether `brak` (a check's refusal) is empty; where not, it is told.
bool bezOdmowy(core::AppContext& ctx, const QString& brak)
{
    if (!brak.isEmpty())
        ctx.dlg().warn(brak);
    return brak.isEmpty();
}

// The order prepared, printed while what it pays is still in the file once its print is
// confirmed: the payee by `odbiorca` (telling the clerk where gone), then the payer's account
// `nrKonta`, chosen before the title was asked, refused as the order's preparation refuses it.
// An order that could not be prepared says why.
void drukujPrzygotowany(core::AppContext& ctx, const PrzygotowanyPrzelew& p, int nrKonta,
                        const std::function<bool()>& odbiorca)
{
    if (!p.dane) {
        ctx.dlg().warn(p.komunikat);
        return;
    }
    DrukujPrzelew(ctx, *p.dane, [&] { return odbiorca() && bezOdmowy(ctx, SprawdzKonto(ctx.db(), nrKonta)); });
}

} // namespace

void DrukujPrzelew(core::AppContext& ctx, const DanePrzelewu& d, const std::function<bool()>& wPliku)
{
    zGranica(ctx, [&] {
        ZapiszPrzelew(ctx.db(), PolaPrzelewu(d));
        core::UslugiDruku druk(ctx);
        // each layout asked before it is laid out: the first one's preview is a window too
        const auto uklad = [&](const report::Report& r) {
            return core::CommandPrintout{
                .command = QStringLiteral("PRZELEW"),
                .text = std::nullopt,
                .startUp = core::GdyWPliku(wPliku, [&r] { return std::optional(report::ReportRun(r)); })};
        };
        core::printCommands(ctx.de(), ctx.stale, druk.uslugi, report::PrintGroup::Transfers,
                            {uklad(dtrPrzelew()), uklad(dtrPrzelew2())});
    });
}

void PrzelewDlaPracownika(core::AppContext& ctx, int prcId, int nrKonta, const QString& lk, Currency kwota,
                          const QString& tytul, const std::function<bool()>& wPliku)
{
    const QString t = zapytajTytul(ctx, tytul);
    zGranica(ctx, [&] {
        if (wPliku && !wPliku())
            return;
        drukujPrzygotowany(ctx, PrzelewPracownika(ctx.db(), ctx.stale, prcId, nrKonta, lk, kwota, t), nrKonta,
                           [&] { return (!wPliku || wPliku()) && core::PracownikWPliku(ctx.dlg(), ctx.db(), prcId); });
    });
}

void PrzelewDlaUrzedu(core::AppContext& ctx, int usId, int nrKonta, const QString& lk, Currency kwota,
                      const QString& tytul)
{
    zGranica(ctx, [&] {
        if (!bezOdmowy(ctx, SprawdzUrzad(ctx.db(), usId)))
            return;
        const QString t = zapytajTytul(ctx, tytul);
        drukujPrzygotowany(ctx, PrzelewUrzedu(ctx.db(), ctx.stale, usId, nrKonta, lk, kwota, t), nrKonta,
                           [&] { return bezOdmowy(ctx, SprawdzUrzad(ctx.db(), usId)); });
    });
}

} // namespace refdata
