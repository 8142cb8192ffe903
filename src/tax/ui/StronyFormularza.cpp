#include "tax/ui/StronyFormularza.h"

#include "core/AppContext.h"
#include "core/UslugiDruku.h"
#include "tax/RekordFormularza.h"
#include "ui/Dialogs.h"
#include "ui/ErrorBoundary.h"

namespace tax {

report::Report UkladStrony(const OpisStrony& opis)
{
    report::Report r(opis.nazwa, opis.tytul);
    const int w = opis.obszar.width();
    const int h = opis.obszar.height();
    r.width = w;
    r.margins = QMargins((report::A4Twips.width() - w) / 2, (report::A4Twips.height() - h) / 2, 0, 0);
    report::Section& s = r.addSection(report::SectionKind::Detail, QStringLiteral("%1_Detail").arg(opis.nazwa), h);
    s.add(report::Item::image(QStringLiteral("Image1"), {0, 0, w, h}, opis.obraz, true));
    for (const PoleStrony& p : opis.pola)
        s.add(report::Item::field(QStringLiteral("txt") + p.pole, {p.x, p.y, p.szer, p.wys}, p.pole, p.maska)
                  .withFont({QStringLiteral("Arial"), p.rozmiar, true})
                  .aligned(p.wyrownanie));
    r.validate();
    return r;
}

void DrukujStrony(core::AppContext& ctx, const QString& polecenie, const std::optional<core::CommandText>& tekst,
                  const std::vector<StronaWydruku>& strony, const std::function<bool()>& wPliku)
{
    bool jest = true; // the record found gone at a page's printing: no page more
    for (const StronaWydruku& strona : strony) {
        if (!ctx.dlg().ask(strona.pytanie))
            continue;
        const bool dalej = ui::guarded(ctx.dlg(), [&] {
            core::UslugiDruku druk(ctx);
            const report::Report& uklad = *strona.uklad;
            core::printCommands(
                ctx.de(), ctx.stale, druk.uslugi, report::PrintGroup::TaxForms,
                {{.command = polecenie,
                  .text = tekst,
                  .startUp = core::GdyWPliku([&] { return jest = !wPliku || wPliku(); },
                                             [&uklad] { return std::optional(report::ReportRun(uklad)); }),
                  .directRange = std::nullopt}});
            ctx.de().command(polecenie).close();
        });
        if (!dalej || !jest)
            return;
    }
}

void DrukujRoboczy(core::AppContext& ctx, const QString& polecenie, const std::vector<StronaWydruku>& strony)
{
    if (ui::guarded(ctx.dlg(), [&] { PrzygotujRoboczy(ctx.db(), polecenie); }))
        DrukujStrony(ctx, polecenie, std::nullopt, strony);
}

} // namespace tax
