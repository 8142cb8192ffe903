#include "payroll/print/WydrukiPlac.h"

#include "common/Format.h"
#include "common/PolishText.h"
#include "core/AppContext.h"
#include "core/ReportData.h"
#include "core/UslugiDruku.h"
#include "core/dialogs/PokazDzial.h"
#include "payroll/print/LinieListyPlac.h"
#include "payroll/print/UkladyPlac.h"
#include "payroll/print/WyborWierszy.h"
#include "payroll/print/Zbiorowka.h"

#include <optional>

namespace payroll {

namespace {

// "lipiec 2000r."
QString miesiacListy(int rok, int mies)
{
    return conv::plLower(conv::monthName(mies)) + QLatin1Char(' ') + QString::number(rok) + QStringLiteral("r.");
}

// "Płaca za miesiąc lipiec"
QString placaZaMiesiac(int mies) { return QStringLiteral("Płaca za miesiąc ") + conv::plLower(conv::monthName(mies)); }

// The employer lines (settings 300, 301, 304, 303) as items 1-4 of a section.
void liniePlatnika(report::ReportRun& run, const core::AppContext& ctx, int sekcja)
{
    const auto& firma = ctx.stale.DaneFirmy;
    const QString linie[] = {firma[0], firma[1], firma[4], firma[3]};
    for (int i = 0; i < 4; ++i)
        run.setCaption(sekcja, i + 1, linie[i]);
}

QString dzialZOkna(core::AppContext& ctx)
{
    core::DaneDzial d;
    core::PokazDzial(ctx.dlg(), d);
    return d.WszystkieDzialy ? QString() : d.WybranyDzial;
}

core::CommandText polecenie(const TekstZapytania& t) { return {t.sql, t.params}; }

// The lines of the rows into DRUKLP, "ERROR" for each row lacking its PLA or PLB row, then
// the layout over ListaPlac, once the page question is answered while `wPliku` holds;
// `naglowek` sets the layout's own captions.
void drukujZLinii(core::AppContext& ctx, std::optional<ui::WaitCursor>& czekaj, int rok, int mies,
                  const WyborWierszy& wybor, bool tylkoKadry, const report::Report& uklad,
                  const std::function<void(report::ReportRun&)>& naglowek, const std::function<bool()>& wPliku = {})
{
    const WynikLinii linie = WypelnijDRUKLP(ctx.db(), rok, mies, wybor, tylkoKadry);
    for (std::size_t i = 0; i < linie.bezWierszy.size(); ++i)
        ctx.dlg().critical(QStringLiteral("ERROR"));
    core::UslugiDruku druk(ctx);
    core::printCommands(ctx.de(), ctx.stale, druk.uslugi, report::PrintGroup::Others,
                        {{.command = QStringLiteral("ListaPlac"),
                          .text = polecenie(TekstListaPlac(ctx.db(), rok, mies, wybor)),
                          .startUp = [&] {
                              czekaj.reset();
                              const bool osobno =
                                  ctx.dlg().ask(QStringLiteral("Czy drukować każdego pracownika na osobnej stronie ?"));
                              return core::GdyWPliku(wPliku, [&] {
                                  report::ReportRun run(uklad);
                                  run.setBreakAfter(5, osobno);
                                  naglowek(run);
                                  return std::optional(run);
                              })();
                          }}});
}

// Layouts 2 and 3: the department, then the layout over its command with the employer
// lines, the month (item `pozycjaMiesiaca` of the page header) and the department.
void drukujListe(core::AppContext& ctx, int rok, int mies, const QString& lista, const QString& nazwaPolecenia,
                 TekstZapytania (*tekst)(db::Database&, int, int, const WyborWierszy&), const report::Report& uklad,
                 int pozycjaMiesiaca)
{
    const QString dzial = dzialZOkna(ctx);
    std::optional<ui::WaitCursor> czekaj(std::in_place, ctx.dlg());
    const WyborWierszy wybor{ListaDoWyboru(ctx.stale.AktOpWieluList, lista), dzial, 0};
    core::UslugiDruku druk(ctx);
    core::printCommands(
        ctx.de(), ctx.stale, druk.uslugi, report::PrintGroup::Others,
        {{.command = nazwaPolecenia, .text = polecenie(tekst(ctx.db(), rok, mies, wybor)), .startUp = [&] {
              report::ReportRun run(uklad);
              liniePlatnika(run, ctx, 2);
              run.setCaption(2, pozycjaMiesiaca, miesiacListy(rok, mies));
              run.setCaption(2, 7, dzial.isEmpty() ? QString() : QStringLiteral("Diał: \"") + dzial + QLatin1Char('"'));
              czekaj.reset();
              return std::optional(run);
          }}});
}

} // namespace

void DrukujListePlac(core::AppContext& ctx, int rok, int mies, const QString& lista)
{
    const QString dzial = dzialZOkna(ctx);
    std::optional<ui::WaitCursor> czekaj(std::in_place, ctx.dlg());
    const WyborWierszy wybor{ListaDoWyboru(ctx.stale.AktOpWieluList, lista), dzial, 0};
    drukujZLinii(ctx, czekaj, rok, mies, wybor, true, dtrListaPlac(), [&](report::ReportRun& run) {
        liniePlatnika(run, ctx, 1);
        run.setCaption(1, 6, miesiacListy(rok, mies));
        run.setCaption(3, 7, placaZaMiesiac(mies));
    });
}

void DrukujPokwitowania(core::AppContext& ctx, int rok, int mies, const QString& lista, int prcId,
                        const std::function<bool()>& wPliku)
{
    std::optional<ui::WaitCursor> czekaj(std::in_place, ctx.dlg());
    const WyborWierszy wybor{ListaDoWyboru(ctx.stale.AktOpWieluList, lista), QString(), prcId};
    drukujZLinii(
        ctx, czekaj, rok, mies, wybor, false, dtrPokwitowania(),
        [&](report::ReportRun& run) { run.setCaption(3, 7, placaZaMiesiac(mies)); }, wPliku);
}

void DrukujListePlac2(core::AppContext& ctx, int rok, int mies, const QString& lista)
{
    drukujListe(ctx, rok, mies, lista, QStringLiteral("ListaPlac2"), TekstListaPlac2, dtrListaPlac2(), 6);
}

void DrukujListePlac3(core::AppContext& ctx, int rok, int mies, const QString& lista)
{
    drukujListe(ctx, rok, mies, lista, QStringLiteral("ListaPlac3"), TekstListaPlac3, dtrListaPlac3(), 5);
}

void DrukujZbiorowke(core::AppContext& ctx, int rok, int odMies, int doMies, const QString& symbole,
                     const QString& dzial)
{
    const ZadanieZbiorowki z{rok, odMies, doMies, symbole.isEmpty() ? QStringLiteral(" ") : symbole, dzial};
    const WynikZbiorowki wynik = ZbierzZbiorowke(ctx.db(), ctx.skladniki, z);
    for (const core::BrakRekordu& b : wynik.braki)
        ctx.dlg().critical(core::KomunikatBraku(b));
    ZapiszArkusz(ctx.db(), wynik.arkusz);
    if (wynik.wierszy == 0) {
        ctx.dlg().warn(KomunikatPustejZbiorowki(wynik.ostatni));
        return;
    }
    core::UslugiDruku druk(ctx);
    core::printCommands(ctx.de(), ctx.stale, druk.uslugi, report::PrintGroup::Others,
                        {{.command = QStringLiteral("ZbiorowkaMies"), .startUp = [&] {
                              report::ReportRun run(dtrZbiorMies());
                              liniePlatnika(run, ctx, 1);
                              run.setCaption(1, 5, TytulZbiorowki(rok, odMies, doMies));
                              run.setCaption(1, 6, SymboleZbiorowki(z.symbole));
                              run.setCaption(1, 8, DzialZbiorowki(dzial));
                              return std::optional(run);
                          }}});
}

} // namespace payroll
