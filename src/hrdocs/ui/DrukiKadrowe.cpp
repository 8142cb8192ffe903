#include "hrdocs/ui/DrukiKadrowe.h"

#include "core/AppContext.h"
#include "core/NowyRekord.h"
#include "core/ReportData.h"
#include "core/UslugiDruku.h"
#include "core/dialogs/PokazInputData.h"
#include "hrdocs/KartaUrlopowa.h"
#include "hrdocs/ListaObecnosci.h"
#include "hrdocs/SwiadectwoPracy.h"
#include "hrdocs/ui/UkladyKadrowe.h"

namespace hrdocs {

namespace {

const QString BrakOsob = QStringLiteral("Brak osób na liście");

using Etykiety = std::vector<std::pair<QString, QString>>;

// The start-up of a layout whose labels are filled by name.
std::function<std::optional<report::ReportRun>()> zEtykietami(const report::Report& uklad, Etykiety etykiety)
{
    return [&uklad, etykiety = std::move(etykiety)] {
        report::ReportRun run(uklad);
        for (const auto& [nazwa, tekst] : etykiety)
            run.setCaption(nazwa, tekst);
        return std::optional(run);
    };
}

bool saPracownicy(db::Database& db) { return db.scalar(QStringLiteral("SELECT COUNT(*) FROM PRACDP")).toInt() > 0; }

// A Yes/No question without an icon (the page questions of the two-page documents).
bool pytanieBezIkony(ui::Dialogs& dlg, const QString& tekst)
{
    return dlg.message(tekst, ui::Icon::None, ui::Buttons::YesNo) == ui::Answer::Yes;
}

// The year of a card (frmInputData, year only); nullopt when cancelled.
std::optional<int> rokKarty(core::AppContext& ctx, const QString& tytul)
{
    core::DaneInputData& rok = ctx.inputData; // proposing the year last entered
    rok.DataTryb = 4;
    rok.DataTytul = tytul;
    core::PokazInputData(ctx.dlg(), rok, ctx.zegar.today());
    if (rok.DataAnulowano)
        return std::nullopt;
    return rok.DataRok;
}

// Both cards: the year, the calendar question, the rebuilt months, then the layout over
// its command with the leave card's heading.
void drukujKarte(core::AppContext& ctx, int prcId, const std::function<bool()>& wPliku, const QString& tytulRoku,
                 const QString& polecenie, const report::Report& uklad, const QString& tytul)
{
    const std::optional<int> rok = rokKarty(ctx, tytulRoku);
    if (!rok)
        return;
    const int kalendarz =
        ctx.dlg().ask(QStringLiteral("Czy dane wyliczać na podstawie dni wolnych pracownika?")) ? prcId : 0;
    {
        ui::WaitCursor czekaj(ctx.dlg());
        OdbudujKarteUrlopowa(ctx.db(), *rok, kalendarz);
    }
    core::UslugiDruku druk(ctx);
    core::printCommands(ctx.de(), ctx.stale, druk.uslugi, report::PrintGroup::Others,
                        {{.command = polecenie,
                          .startUp = core::GdyWPliku(
                              wPliku, zEtykietami(uklad, NaglowekKarty(ctx.db(), ctx.stale, prcId, tytul, *rok))),
                          .directRange = report::PageRange::firstPage()}});
}

} // namespace

void DrukujListePracownikow(core::AppContext& ctx)
{
    if (!saPracownicy(ctx.db())) {
        ctx.dlg().warn(BrakOsob);
        return;
    }
    const auto& firma = ctx.stale.DaneFirmy; // settings 300..310
    const QStringList naglowek{firma[0], firma[1], firma[4], firma[3]};
    core::UslugiDruku druk(ctx);
    core::printCommands(ctx.de(), ctx.stale, druk.uslugi, report::PrintGroup::Others,
                        {{.command = QStringLiteral("ListaPrac"), .startUp = [&] {
                              report::ReportRun run(dtrListaPrac());
                              // the employer lines: items 8 to 11 of the page header
                              for (int i = 0; i < 4; ++i)
                                  run.setCaption(1, 8 + i, naglowek[i]);
                              return std::optional(run);
                          }}});
}

void DrukujListeObecnosci(core::AppContext& ctx)
{
    core::DaneInputData& miesiac = ctx.inputData; // proposing the month last entered
    miesiac.DataTryb = 6;
    miesiac.DataTytul = QStringLiteral("Lista na miesiąc:");
    core::PokazInputData(ctx.dlg(), miesiac, ctx.zegar.today());
    if (miesiac.DataAnulowano)
        return;
    const bool ogolny =
        ctx.stale.OsobHarPrac && !ctx.dlg().ask(QStringLiteral("Czy listę ułożyć z dni wolnych pracowników ?"));
    bool wypelniona;
    {
        ui::WaitCursor czekaj(ctx.dlg());
        wypelniona = WypelnijListeObecnosci(ctx.db(), miesiac.DataMies, miesiac.DataRok, ogolny);
    }
    if (!wypelniona) {
        ctx.dlg().warn(BrakOsob);
        return;
    }
    const QString naglowek = NaglowekListyObecnosci(miesiac.DataMies, miesiac.DataRok);
    core::UslugiDruku druk(ctx);
    core::printCommands(ctx.de(), ctx.stale, druk.uslugi, report::PrintGroup::Others,
                        {{.command = QStringLiteral("LstObecnosci"), .startUp = [&] {
                              // the month: item 16 of the group header
                              return std::optional(report::ReportRun(dtrLstObecnosci()).setCaption(1, 16, naglowek));
                          }}});
}

void DrukujSwiadectwoPracy(core::AppContext& ctx, int prcId, const std::function<bool()>& wPliku)
{
    // his row by its key
    const auto jego = core::WarunekKlucza({{QStringLiteral("PRC_ID"), prcId}});
    const core::CommandText tekst{QStringLiteral("SELECT IMIE_1, NAZ, IMIE_OJ, IMIE_MAT FROM PRACDP") + jego.sql,
                                  jego.wartosci};
    core::UslugiDruku druk(ctx);
    bool jest = true; // the employee found gone at a page's printing: no page more
    const auto wPlikuStrony = [&] { return jest = !wPliku || wPliku(); };
    auto strona = [&](const report::Report& uklad, Etykiety etykiety, const QString& pytanie) {
        core::printCommands(ctx.de(), ctx.stale, druk.uslugi, report::PrintGroup::Others,
                            {{.command = QStringLiteral("SwiadectwoPracy"),
                              .text = tekst,
                              .startUp = core::GdyWPliku(wPlikuStrony, zEtykietami(uklad, std::move(etykiety))),
                              .directRange = report::PageRange::firstPage()}},
                            pytanie);
    };
    strona(dtrSwPracy(), EtykietySwiadectwa(ctx.db(), ctx.stale, prcId),
           QStringLiteral("Drukować pierwszą stronę świadectwa pracy ?"));
    // page 2 is asked in both modes; printing directly, that question is its confirmation
    if (jest && pytanieBezIkony(ctx.dlg(), QStringLiteral("Drukować drugą stronę świadectwa pracy?")))
        strona(dtrSwPracy2(), EtykietySwiadectwa2(), QString());
}

void DrukujKwestionariusz(core::AppContext& ctx)
{
    core::UslugiDruku druk(ctx);
    const bool bezPodgladu = core::withoutPreview(ctx.stale, report::PrintGroup::Others);
    // The form prints once, with no data behind it.
    auto strona = [&](const report::Report& uklad) {
        report::printOut(druk.uslugi, report::PrintGroup::Others, bezPodgladu,
                         {{.startUp = [&uklad] { return std::optional(report::ReportRun(uklad)); },
                           .rows = [] { return report::DataSet(); },
                           .directRange = report::PageRange::firstPage()}},
                         QString());
    };
    if (!bezPodgladu
        || pytanieBezIkony(ctx.dlg(), QStringLiteral("Czy drukować pierwszą stronę kwestionariusza osobowego?")))
        strona(dtrKwestOsobowy());
    if (pytanieBezIkony(ctx.dlg(), QStringLiteral("Czy drukować drugą stronę kwestionariusza osobowego?")))
        strona(dtrKwestOsobowy2());
}

void DrukujKarteUrlopowa(core::AppContext& ctx, int prcId, const std::function<bool()>& wPliku)
{
    drukujKarte(ctx, prcId, wPliku, QStringLiteral("Karta urlopowa na rok:"), QStringLiteral("KartaUrl"), dtrKartaUrl(),
                QStringLiteral("KARTA URLOPOWA za rok "));
}

void DrukujKartePracownika(core::AppContext& ctx, int prcId, const std::function<bool()>& wPliku)
{
    drukujKarte(ctx, prcId, wPliku, QStringLiteral("Karta pracownicza na rok:"), QStringLiteral("KartaPrac"),
                dtrKartaPrac(), QStringLiteral("Karta urlopowa za rok "));
}

} // namespace hrdocs
