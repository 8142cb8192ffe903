#include "app/Sekwencje.h"

#include "core/AppContext.h"
#include "core/dialogs/WyborPracownika.h"

namespace core {

namespace {

// The day, month and year dialog with mask `tryb`; false when it was cancelled.
bool data(AppContext& ctx, int tryb)
{
    ctx.inputData.DataTryb = tryb;
    PokazInputData(ctx.dlg(), ctx.inputData, ctx.zegar.today());
    return !ctx.inputData.DataAnulowano;
}

// The end common to both summaries: the list symbols (only when several lists a month are
// in use), the department, and the summary of year DataRok, months `odMies`..`doMies`.
void drukujZbiorowke(AppContext& ctx, DaneSekwencji& d, const Drukowanie& drukuj, int odMies, int doMies)
{
    if (ctx.stale.AktOpWieluList)
        PokazSymboleList(ctx.dlg(), d.symboleList);
    else
        d.symboleList.SymboleList.clear();
    PokazDzial(ctx.dlg(), d.dzial);
    drukuj(ctx, ctx.inputData.DataRok, odMies, doMies, d.symboleList.SymboleList, d.dzial.WybranyDzial);
}

// The picker with one choice in mode `tryb`; -1 when nobody was chosen.
int wybierzPracownika(AppContext& ctx, DaneSekwencji& d, int tryb)
{
    d.wybPr.WyborWielu = false;
    d.wybPr.TrybWyboruPr = tryb;
    PokazWybPr(ctx, d.wybPr);
    return d.wybPr.WybranyPrc;
}

// One month of an analysis period (mask 14, proposed month `mies` of the current year).
bool miesiacOkresu(AppContext& ctx, const QString& tytul, int mies, const QDate& dzis, int& rok, int& miesiac)
{
    ctx.inputData.DataRok = dzis.year();
    ctx.inputData.DataMies = mies;
    ctx.inputData.DataTytul = tytul;
    if (!data(ctx, 14))
        return false;
    rok = ctx.inputData.DataRok;
    miesiac = ctx.inputData.DataMies;
    return true;
}

// Where a PIT analysis keeps its employee and period.
struct AnalizaPIT {
    int& prc;
    int& odRok;
    int& odMies;
    int& doRok;
    int& doMies;
};

// PIT-11 and PIT-40: the employee, the period's two months into the globals, the form when
// the first month is not after the last.
void sekwencjaPIT(AppContext& ctx, DaneSekwencji& d, const Okno& formularz, const QDate& dzis, AnalizaPIT a)
{
    const int prc = wybierzPracownika(ctx, d, 1);
    if (prc == -1)
        return;
    a.prc = prc;
    if (!miesiacOkresu(ctx, QStringLiteral("Analiza danych od"), 1, dzis, a.odRok, a.odMies))
        return;
    if (!miesiacOkresu(ctx, QStringLiteral("Analiza danych do"), 12, dzis, a.doRok, a.doMies))
        return;
    if (a.odRok * 12 + a.odMies > a.doRok * 12 + a.doMies)
        ctx.dlg().warn(QStringLiteral("Zakres dat jest nieprawidłowy."));
    else if (PracownikWPliku(ctx.dlg(), ctx.db(), a.prc))
        formularz(ctx);
}

} // namespace

void ZbiorowkaZaMiesiac(AppContext& ctx, DaneSekwencji& d, const Drukowanie& drukuj)
{
    if (data(ctx, 6))
        drukujZbiorowke(ctx, d, drukuj, ctx.inputData.DataMies, ctx.inputData.DataMies);
}

void ZbiorowkaZaRok(AppContext& ctx, DaneSekwencji& d, const Drukowanie& drukuj)
{
    if (!data(ctx, 4))
        return;
    PokazZakresMies(ctx.dlg(), d.zakresMies);
    if (!d.zakresMies.ZakresAnulowano)
        drukujZbiorowke(ctx, d, drukuj, d.zakresMies.ZakresOd, d.zakresMies.ZakresDo);
}

void SekwencjaPIT8B(AppContext& ctx, DaneSekwencji& d, const Okno& analiza, const Okno& formularz)
{
    const int prc = wybierzPracownika(ctx, d, 6);
    if (prc == -1)
        return;
    ctx.AnalizaPIT8BPrc = prc;
    analiza(ctx);
    if (ctx.AnalizaPIT8BAnulowano || !PracownikWPliku(ctx.dlg(), ctx.db(), prc))
        return;
    formularz(ctx);
}

void SekwencjaPIT11(AppContext& ctx, DaneSekwencji& d, const Okno& formularz, const QDate& dzis)
{
    sekwencjaPIT(ctx, d, formularz, dzis,
                 {ctx.AnalizaPIT11Prc, ctx.AnalizaPIT11OdRok, ctx.AnalizaPIT11OdMies, ctx.AnalizaPIT11DoRok,
                  ctx.AnalizaPIT11DoMies});
}

void SekwencjaPIT40(AppContext& ctx, DaneSekwencji& d, const Okno& formularz, const QDate& dzis)
{
    sekwencjaPIT(ctx, d, formularz, dzis,
                 {ctx.AnalizaPIT40Prc, ctx.AnalizaPIT40OdRok, ctx.AnalizaPIT40OdMies, ctx.AnalizaPIT40DoRok,
                  ctx.AnalizaPIT40DoMies});
}

} // namespace core
