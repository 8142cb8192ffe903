/*
 * Opens the tax-form windows. Each entry reads its selection from AppContext fields and gathers
 * data inside ui::guarded under a wait cursor. If that step fails, the entry returns without
 * opening a window. PIT-11 and PIT-40 report each missing payroll row as a critical message before
 * their modal window runs. PokazPIT8BAnaliza writes the chosen criteria and a cancelled flag back
 * into ctx, and PokazPIT8B later reads those criteria.
 */
#include "tax/ui/WejsciaPodatkow.h"

#include "config/Wzory.h"
#include "core/AppContext.h"
#include "core/month/DostepPlac.h"
#include "tax/ui/frmListaPIT4.h"
#include "tax/Podatnik.h"
#include "tax/ui/frmPIT11.h"
#include "tax/ui/frmPIT40.h"
#include "tax/ui/frmPIT8B.h"
#include "tax/ui/frmPIT8BAnaliza.h"
#include "ui/ErrorBoundary.h"
#include "ui/Dialogs.h"

namespace tax {

void PokazListaPIT4(core::AppContext& ctx)
{
    frmListaPIT4 okno(ctx);
    ctx.dlg().exec(okno);
}

void PokazPIT11(core::AppContext& ctx)
{
    const OkresPIT11 okres{ctx.AnalizaPIT11Prc, ctx.AnalizaPIT11OdRok, ctx.AnalizaPIT11OdMies, ctx.AnalizaPIT11DoRok,
                           ctx.AnalizaPIT11DoMies};
    std::optional<RekordPIT11> rekord;
    std::vector<payroll::BrakWiersza> braki;
    // guarded returns false when the lambda fails. Otherwise rekord has been assigned, so the
    // dereference below only runs with a value.
    const bool gotowe = ui::guarded(ctx.dlg(), [&] {
        const ui::WaitCursor czekaj(ctx.dlg());
        const DanePIT11 dane = PobierzDane(ctx.db(), okres);
        braki = dane.place.braki;
        rekord = BazaPIT11(ctx.db(), ctx.stale, okres.prcId, dane, ctx.zegar.today());
    });
    if (!gotowe)
        return;
    // The window is built before the missing-row messages are shown, and it runs only after all of
    // them.
    frmPIT11 okno(ctx, std::move(*rekord));
    for (const payroll::BrakWiersza& b : braki)
        ctx.dlg().critical(core::KomunikatBraku({okres.prcId, b.lista, b.tabela}));
    ctx.dlg().exec(okno);
}

void PokazPIT40(core::AppContext& ctx)
{
    const OkresPIT40 okres{ctx.AnalizaPIT40Prc, ctx.AnalizaPIT40OdRok, ctx.AnalizaPIT40OdMies, ctx.AnalizaPIT40DoRok,
                           ctx.AnalizaPIT40DoMies};
    // The run's evaluator: DOCH keeps the last base computed after the window closes.
    config::Wzory& wzory = ctx.wzory.wzory();
    // Declared outside the lambda so that what it computes outlives it and can be moved into the
    // window.
    DanePIT40 dane;
    WynikPIT40 wynik;
    const bool gotowe = ui::guarded(ctx.dlg(), [&] {
        const ui::WaitCursor czekaj(ctx.dlg());
        dane = PobierzDane(ctx.db(), okres, ctx.stale.OdliczeniaPIT40);
        wynik = BazaPIT40(ctx.db(), ctx.stale, wzory, okres, dane, ctx.zegar.today());
    });
    if (!gotowe)
        return;
    // braki is copied before dane is moved into the window, because a moved-from vector's contents
    // are unspecified.
    const std::vector<payroll::BrakWiersza> braki = dane.place.braki;
    frmPIT40 okno(ctx, wzory, okres, std::move(dane), std::move(wynik));
    for (const payroll::BrakWiersza& b : braki)
        ctx.dlg().critical(core::KomunikatBraku({okres.prcId, b.lista, b.tabela}));
    ctx.dlg().exec(okno);
}

namespace {

void UstawKryteria(core::AppContext& ctx, const KryteriaPIT8B& k)
{
    ctx.AnalizaPIT8BUmowyOd = k.umowyOd;
    ctx.AnalizaPIT8BUmowyDo = k.umowyDo;
    ctx.AnalizaPIT8BRealizacjaOd = k.realizacjaOd;
    ctx.AnalizaPIT8BRealizacjaDo = k.realizacjaDo;
    ctx.AnalizaPIT8BNaleznosciOd = k.naleznosciOd;
    ctx.AnalizaPIT8BNaleznosciDo = k.naleznosciDo;
    ctx.AnalizaPIT8BBruttoOd = k.bruttoOd;
    ctx.AnalizaPIT8BBruttoDo = k.bruttoDo;
}

} // namespace

void PokazPIT8BAnaliza(core::AppContext& ctx)
{
    // Marks the analysis as cancelled and resets the criteria to KryteriaPIT8B{} first, so every
    // early return leaves that cancelled state.
    ctx.AnalizaPIT8BAnulowano = true;
    UstawKryteria(ctx, {});
    std::optional<Podatnik> osoba;
    if (!ui::guarded(ctx.dlg(),
                     [&] {
                         osoba = CzytajPodatnika(ctx.db(), ctx.AnalizaPIT8BPrc,
                                                 {QStringLiteral("Imie_1"), QStringLiteral("Naz")});
                     })
        || !osoba)
        return;
    // A null name column is shown as an empty string.
    auto tekst = [](const db::Value& v) { return v.isNull() ? QString() : v.toText(); };
    frmPIT8BAnaliza okno(PracownikAnalizy(tekst(osoba->pola[0]), tekst(osoba->pola[1])));
    ctx.dlg().exec(okno);
    // When Wynik holds nothing, the cancelled state and default criteria set at the start remain.
    if (const auto k = okno.Wynik()) {
        UstawKryteria(ctx, *k);
        ctx.AnalizaPIT8BAnulowano = false;
    }
}

void PokazPIT8B(core::AppContext& ctx)
{
    const KryteriaPIT8B k{ctx.AnalizaPIT8BUmowyOd,      ctx.AnalizaPIT8BUmowyDo,      ctx.AnalizaPIT8BRealizacjaOd,
                          ctx.AnalizaPIT8BRealizacjaDo, ctx.AnalizaPIT8BNaleznosciOd, ctx.AnalizaPIT8BNaleznosciDo,
                          ctx.AnalizaPIT8BBruttoOd,     ctx.AnalizaPIT8BBruttoDo};
    SumyPIT8B sumy;
    if (!ui::guarded(ctx.dlg(), [&] {
            const ui::WaitCursor czekaj(ctx.dlg());
            sumy = PobierzUmowy(ctx.db(), ctx.AnalizaPIT8BPrc, k);
        }))
        return;
    // Zero contracts only shows a notice; the record is still built and the form opens.
    if (sumy.LiczbaUmow == 0)
        ctx.dlg().info(QStringLiteral(
            "Nie znaleziono umów zleceń i umów o dzieło o zadanych kryteriach dla wybranego pracownika. Sprawdź czy "
            "pracownik ma zarejestrowane umowy oraz czy podano właściwe parametry wyboru w oknie Przygotowanie "
            "PIT-8B."));
    // A database failure here returns without opening the form, after the notice above may already
    // have been shown.
    std::optional<RekordPIT8B> rekord;
    if (!ui::guarded(ctx.dlg(),
                     [&] { rekord = BazaPIT8B(ctx.db(), ctx.stale, ctx.AnalizaPIT8BPrc, sumy, ctx.zegar.today()); }))
        return;
    frmPIT8B okno(ctx, std::move(*rekord));
    ctx.dlg().exec(okno);
}

} // namespace tax
