#include "payroll/ui/DrukujListy.h"

#include "core/AppContext.h"
#include "core/dialogs/PokazSymboleList.h"
#include "db/MonthDefinition.h"
#include "db/MonthTables.h"
#include "payroll/PlatnosciListy.h"
#include "refdata/ui/MultiCashEksport.h"
#include "refdata/ui/Przelewy.h"
#include "refdata/ui/WyborKonta.h"
#include "ui/ErrorBoundary.h"

#include <array>

namespace payroll {

namespace {

struct Pozycja {
    const char* tytul;
    std::optional<DrukujListy> co;
};

const std::array<Pozycja, 14> Menu = {{
    {"Lista płac", DrukujListy::ListaPlac},
    {"Lista płac - wersja 2", DrukujListy::ListaPlac2},
    {"Lista płac - wersja 3", DrukujListy::ListaPlac3},
    {"-", std::nullopt},
    {"Pokwitowania", DrukujListy::Pokwitowania},
    {"Pokwitowanie dla wybranego", DrukujListy::PokwJedno},
    {"-", std::nullopt},
    {"Wydruk zbiorówki", DrukujListy::Zbiorowka},
    {"-", std::nullopt},
    {"Wydruk przelewu dla pracownika", DrukujListy::PrzelewDlaPrac},
    {"Wydruk wszystkich przelewów", DrukujListy::PrzelewyWszystkie},
    {"Wydruk przelewu dla podatku", DrukujListy::PrzelewDlaPodatku},
    {"-", std::nullopt},
    {"Przelewy do MultiCash", DrukujListy::MCS},
}};

constexpr int PozycjaMCS = 13;

} // namespace

QStringList PozycjeDrukujListy()
{
    QStringList t;
    for (const Pozycja& p : Menu)
        t << QString::fromUtf8(p.tytul);
    return t;
}

QList<int> WylaczonePozycjeDrukuj(bool mcsAkt)
{
    if (mcsAkt)
        return {};
    return {PozycjaMCS};
}

std::optional<DrukujListy> WybranaPozycjaDrukuj(int indeks, bool mcsAkt)
{
    if (indeks < 0 || indeks >= int(Menu.size()) || WylaczonePozycjeDrukuj(mcsAkt).contains(indeks))
        return std::nullopt;
    return Menu[std::size_t(indeks)].co;
}

QString SymbolWydrukuListy(ui::Dialogs& dialogs, bool wieleList, const QString& symbolListy)
{
    if (!wieleList)
        return symbolListy;
    core::DaneSymboleList s;
    s.SymboleList = symbolListy;
    core::PokazSymboleList(dialogs, s);
    return s.SymboleList.isEmpty() ? QStringLiteral(" ") : s.SymboleList.left(1);
}

void PrzelewDlaPrac(core::AppContext& ctx, const ListaPlatnosci& l)
{
    if (!l.wybrany)
        return;
    std::optional<Currency> kwota;
    if (!ui::guarded(ctx.dlg(),
                     [&] { kwota = KwotaPrzelewu(ctx.db(), l.rok, l.mies, l.wybrany->second, l.wybrany->first); }))
        return;
    if (!kwota || *kwota <= Currency()) {
        ctx.dlg().warn(QStringLiteral("Nie można wydrukować przelewu, ponieważ nie ustalono kwoty do przelewu."));
        return;
    }
    const int konto = refdata::WybierzKonto(ctx);
    if (konto < 1)
        return;
    // his row asked of the file again once the title is given and once the print is confirmed
    refdata::PrzelewDlaPracownika(ctx, l.wybrany->second, konto, QString(), *kwota, QString(),
                                  [&l] { return !l.naLiscie || l.naLiscie(*l.wybrany); });
}

void PrzelewyWszystkie(core::AppContext& ctx, const ListaPlatnosci& l)
{
    const int konto = refdata::WybierzKonto(ctx);
    if (konto < 1)
        return;
    std::vector<WierszPlatnosci> wiersze;
    if (!ui::guarded(ctx.dlg(), [&] { wiersze = PrzelewyListy(ctx.db(), l.rok, l.mies, l.symbolListy); }))
        return;
    for (const WierszPlatnosci& w : wiersze)
        refdata::PrzelewDlaPracownika(ctx, w.prcId, konto, QString(), w.kwota, QString(), [&l, &w] {
            return !l.naLiscie || l.naLiscie({w.lista, w.prcId});
        });
}

void PrzelewDlaPodatku(core::AppContext& ctx, const ListaPlatnosci& l)
{
    const int konto = refdata::WybierzKonto(ctx);
    if (konto < 1)
        return;
    Currency suma;
    if (!ui::guarded(ctx.dlg(), [&] { suma = PodatekListy(ctx.db(), l.rok, l.mies, l.symbolListy); }))
        return;
    if (suma > Currency())
        refdata::PrzelewDlaUrzedu(ctx, ctx.stale.UsPlatnika, konto, QString(), suma, QString());
    else
        ctx.dlg().warn(QStringLiteral("Brak kwoty z podatku."));
}

int PrzelewyMCSListy(core::AppContext& ctx, const ListaPlatnosci& l)
{
    refdata::EksportMCS e;
    e.wybierz = [&](const refdata::ParametryMCS& p) {
        std::vector<refdata::PozycjaMCS> poz;
        for (const WierszPlatnosci& w : WierszeMCS(ctx.db(), l.rok, l.mies, l.symbolListy, p.NrPaczkiMCS))
            poz.push_back({w.prcId, w.kwota, w.lista});
        return poz;
    };
    e.oznaczWyslane = [&](const std::vector<refdata::PozycjaMCS>& zapisane) {
        std::vector<WierszPlatnosci> klucze;
        for (const refdata::PozycjaMCS& p : zapisane)
            klucze.push_back({p.prcId, p.lista, p.kwota});
        const QString plb = db::monthTableName(db::MonthTable::PLB, l.rok, l.mies);
        db::Recordset& okna = ctx.rs.rsPLB;
        if (okna.isOpen() && okna.isWritable() && okna.table().compare(plb, Qt::CaseInsensitive) == 0) {
            OznaczWyslaneMCS(okna, klucze);
        } else {
            db::Recordset wlasny;
            wlasny.openTableColumns(ctx.db(), plb, db::monthColumnNames(db::MonthTable::PLB));
            wlasny.setSort(QStringLiteral("PRC_ID, LISTA"));
            OznaczWyslaneMCS(wlasny, klucze);
        }
    };
    return refdata::PrzelewyMCS(ctx, e);
}

} // namespace payroll
