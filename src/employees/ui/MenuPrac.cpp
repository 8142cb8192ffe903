#include "employees/ui/MenuPrac.h"

#include "core/AppContext.h"
#include "core/dialogs/PokazInputData.h"
#include "core/dialogs/PokazWybPr.h"
#include "employees/ListaPracownikow.h"
#include "employees/ui/Strony.h"
#include "employees/ui/WejsciaPrac.h"
#include "employees/ui/frmPrac.h"

namespace employees {
namespace {

const QString TytulRoku = QStringLiteral("Karta pracownika na rok:");
const QString PytanieDniWolne = QStringLiteral("Czy utworzyć kartę na podstawie dni wolnych pracownika ?");

// The picker's mode that lists everybody not dismissed; the year-only mask of the
// day-month-year dialog.
constexpr int WszyscyPracujacy = 1;
constexpr int TylkoRok = 4;

} // namespace

const QStringList& PozycjeDrukuj()
{
    static const QStringList pozycje{
        QStringLiteral("Lista Pracowników"), QStringLiteral("Lista obecności"),
        QStringLiteral("Świadectwo pracy"),  QStringLiteral("Kwestionariusz osobowy"),
        QStringLiteral("Karta urlopowa"),    QStringLiteral("Karta pracownicza"),
    };
    return pozycje;
}

const QStringList& PozycjeInne()
{
    static const QStringList pozycje{
        QStringLiteral("Rejest członków rodziny"),
        QStringLiteral("Lista umów o pracę"),
        QStringLiteral("Roczna karta obecności pracownika"),
    };
    return pozycje;
}

CeleMenu CeleProgramu(core::AppContext& ctx, const std::function<bool(int prcId)>& wPliku)
{
    const auto osoby = [wPliku](int nr) { return [wPliku, nr] { return wPliku(nr); }; };
    return {
        [&ctx] { DrukujListePracownikow(ctx); },
        [&ctx] { DrukujListeObecnosci(ctx); },
        [&ctx, osoby](int nr) { DrukujSwiadectwoPracy(ctx, nr, osoby(nr)); },
        [&ctx] { DrukujKwestionariusz(ctx); },
        [&ctx, osoby](int nr) { DrukujKarteUrlopowa(ctx, nr, osoby(nr)); },
        [&ctx, osoby](int nr) { DrukujKartePracownika(ctx, nr, osoby(nr)); },
        [&ctx](int nr) { PokazRodzine(ctx, nr); },
        [&ctx] { PokazUmowyOPrace(ctx); },
        [&ctx, wPliku](const DaneKartyEw& k) {
            if (wPliku(k.KartaPrc))
                PokazKarteEw(ctx, k.KartaPrc, k.KartaRok, k.KartaZDniWolnych);
        },
    };
}

void WybierzDrukuj(ui::Dialogs& dialogs, QWidget* parent, int wybrany, const CeleMenu& cele)
{
    switch (static_cast<Drukuj>(dialogs.popupMenu(PozycjeDrukuj(), parent))) {
    case Drukuj::ListaPrac:
        cele.DrukujListePracownikow();
        break;
    case Drukuj::ListaObecnosci:
        cele.DrukujListeObecnosci();
        break;
    case Drukuj::SwPracy:
        cele.DrukujSwiadectwoPracy(wybrany);
        break;
    case Drukuj::KwestOsob:
        cele.DrukujKwestionariusz();
        break;
    case Drukuj::KartaUrl:
        cele.DrukujKarteUrlopowa(wybrany);
        break;
    case Drukuj::KartaPrac:
        cele.DrukujKartePracownika(wybrany);
        break;
    default:
        break;
    }
}

void WybierzInne(core::AppContext& ctx, QWidget* parent, int pokazany, const CeleMenu& cele)
{
    switch (static_cast<Inne>(ctx.dlg().popupMenu(PozycjeInne(), parent))) {
    case Inne::Rodz:
        cele.PokazRodzine(pokazany);
        break;
    case Inne::Umop:
        cele.PokazUmowyOPrace();
        break;
    case Inne::mnuKartaEw: {
        // Only the card reads these values, and it is given them.
        DaneKartyEw karta;
        RocznaKartaObecnosci(ctx, karta, cele.PokazKarteEw);
        break;
    }
    default:
        break;
    }
}

void RocznaKartaObecnosci(core::AppContext& ctx, DaneKartyEw& karta,
                          const std::function<void(const DaneKartyEw&)>& pokazKarte)
{
    core::DaneWybPr wybor;
    wybor.TrybWyboruPr = WszyscyPracujacy;
    core::PokazWybPr(ctx, wybor);
    if (wybor.WybranyPrc <= 0)
        return;

    core::DaneInputData& rok = ctx.inputData; // proposing the year last entered
    rok.DataTryb = TylkoRok;
    rok.DataTytul = TytulRoku;
    core::PokazInputData(ctx.dlg(), rok, ctx.zegar.today());
    if (rok.DataAnulowano)
        return;

    karta.KartaRok = rok.DataRok;
    karta.KartaPrc = wybor.WybranyPrc;
    karta.KartaZDniWolnych = ctx.dlg().ask(PytanieDniWolne);
    pokazKarte(karta);
}

// The window's buttons (Strony.h).

namespace {

// The program's items, those of one employee run only while the file holds him, asked when
// the item is chosen and again once its questions are answered: one another desk removed
// since the list was read, or meanwhile, is told and the window's list is read again.
CeleMenu CeleOkna(StronaKontekst& k)
{
    CeleMenu cele = CeleProgramu(k.ctx, [&k](int nr) { return k.okno.PracownikWPliku(nr); });
    for (std::function<void(int)>* cel :
         {&cele.DrukujSwiadectwoPracy, &cele.DrukujKarteUrlopowa, &cele.DrukujKartePracownika, &cele.PokazRodzine})
        *cel = [&k, c = *cel](int nr) {
            if (k.okno.PracownikWPliku(nr))
                c(nr);
        };
    return cele;
}

} // namespace

void MenuDrukuj(StronaKontekst& k)
{
    const QTreeWidgetItem* wybrany = k.ui.lvwLista->currentItem();
    const std::optional<int> nr = wybrany ? NumerPozycji(wybrany->text(0)) : std::nullopt;
    if (!nr)
        return;
    WybierzDrukuj(k.ctx.dlg(), &k.okno, *nr, CeleOkna(k));
}

void MenuInne(StronaKontekst& k)
{
    const std::optional<int> pokazany = k.okno.PokazanyPracownik();
    if (!pokazany)
        return;
    WybierzInne(k.ctx, &k.okno, *pokazany, CeleOkna(k));
}

} // namespace employees
