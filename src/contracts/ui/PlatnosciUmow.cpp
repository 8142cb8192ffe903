#include "contracts/ui/PlatnosciUmow.h"

#include "contracts/Platnosci.h"
#include "core/AppContext.h"
#include "core/dialogs/PokazData.h"
#include "db/Transaction.h"
#include "refdata/Multicash.h"
#include "refdata/ui/MultiCashEksport.h"
#include "refdata/ui/Przelewy.h"
#include "refdata/ui/WyborKonta.h"
#include "ui/ErrorBoundary.h"

#include <QFileInfo>

namespace contracts {

namespace {

const QString BrakKwoty = QStringLiteral("Nie można wydrukować przelewu, ponieważ nie ustalono kwoty do przelewu.");
const QString TytulPodatku = QStringLiteral("Przelew dla podatku");
const QString BezUrzedu = QStringLiteral("Podatek z umów bez urzędu skarbowego nie został przelany:");
const QString BrakDanychMCS = QStringLiteral("Brak danych spełniających podane kryteria");
const QString PominieteMCS = QStringLiteral("Pominięte umowy (brak pracownika lub numeru konta):");

// The range asked in frmData (both dates start at today); nullopt when cancelled, or when
// the contracts of the range could not be read (reported).
std::optional<std::vector<UmowaPlatna>> umowyOkresu(core::AppContext& ctx, const OpisRejestru& o, WgDaty wg)
{
    core::DaneData okres;
    okres.DataOd = okres.DataDo = ctx.zegar.today();
    core::PokazData(ctx.dlg(), okres, ctx.zegar.today());
    if (!okres.DataOK)
        return std::nullopt;
    std::vector<UmowaPlatna> umowy;
    if (!ui::guarded(ctx.dlg(), [&] { umowy = UmowyWZakresie(ctx.db(), o, wg, okres.DataOd, okres.DataDo); }))
        return std::nullopt;
    if (umowy.empty()) {
        ctx.dlg().warn(TekstyPlatnosciRejestru(o.rodzaj).brakWZakresie);
        return std::nullopt;
    }
    return umowy;
}

} // namespace

void PrzelewUmowy(core::AppContext& ctx, const OpisRejestru& o, int id, const std::function<bool()>& wPliku)
{
    std::optional<UmowaPlatna> u;
    if (!ui::guarded(ctx.dlg(), [&] { u = UmowaDoPrzelewu(ctx.db(), o, id); }))
        return;
    if (!u || u->przelewem <= Currency()) {
        ctx.dlg().warn(BrakKwoty);
        return;
    }
    const int konto = refdata::WybierzKonto(ctx);
    if (konto < 1)
        return;
    refdata::PrzelewDlaPracownika(ctx, u->prcId, konto, QString(), u->przelewem,
                                  TekstyPlatnosciRejestru(o.rodzaj).tytulUmowy, wPliku);
}

void PrzelewyZakresu(core::AppContext& ctx, const OpisRejestru& o, const std::function<bool(int id)>& wPliku)
{
    const auto umowy = umowyOkresu(ctx, o, WgDaty::Zawarcia);
    if (!umowy)
        return;
    const int konto = refdata::WybierzKonto(ctx);
    if (konto < 1)
        return;
    const QString tytul = TekstyPlatnosciRejestru(o.rodzaj).tytulZakresu;
    for (const UmowaPlatna& u : *umowy)
        refdata::PrzelewDlaPracownika(ctx, u.prcId, konto, QString(), u.przelewem, tytul,
                                      [&wPliku, id = u.id] { return wPliku(id); });
}

void PrzelewyPodatku(core::AppContext& ctx, const OpisRejestru& o)
{
    const auto umowy = umowyOkresu(ctx, o, WgDaty::Wyplaty);
    if (!umowy)
        return;
    const int konto = refdata::WybierzKonto(ctx);
    if (konto < 1)
        return;
    const PodzialPodatku podzial = PodatkiUrzedow(*umowy);
    for (const PodatekUrzedu& k : podzial.urzedy)
        refdata::PrzelewDlaUrzedu(ctx, k.usId, konto, QString(), k.suma, TytulPodatku);
    if (podzial.urzedy.empty())
        ctx.dlg().warn(TekstyPlatnosciRejestru(o.rodzaj).brakPodatku);
    if (!podzial.bezUrzedu.empty())
        ctx.dlg().warn(ListaUmowKomunikat(BezUrzedu, podzial.bezUrzedu));
}

int PrzelewyMCSUmow(core::AppContext& ctx, db::Recordset& rs)
{
    const refdata::ParametryMCS p = refdata::PokazMCS(ctx);
    if (p.NrPaczkiMCS < 0)
        return 0;
    std::vector<UmowaPlatna> umowy;
    if (!ui::guarded(ctx.dlg(), [&] { umowy = UmowyDoMCS(ctx.db(), p.NrPaczkiMCS, p.DataPlatnMCS); }))
        return 0;
    if (umowy.empty()) {
        ctx.dlg().warn(BrakDanychMCS);
        return 0;
    }
    const QString nazwa = refdata::NazwaPlikuMCS(p.DataWystMCS, p.NrPaczkiMCS);
    const QString sciezka = refdata::SciezkaPlikuMCS(p.KatalogMCS, nazwa);
    if (QFileInfo::exists(sciezka)
        && !ctx.dlg().ask(QStringLiteral("Plik ") + sciezka
                          + QStringLiteral(" już istnieje. Czy zastąpić podany plik ?")))
        return 0;

    int zaplacono = 0;
    std::vector<UmowaPlatna> pominiete;
    ui::guarded(ctx.dlg(), [&] {
        refdata::PlikMCS plik(ctx.db(), p, ctx.stale);
        std::vector<int> zapisane;
        for (const UmowaPlatna& u : umowy)
            if (plik.PrzelewMCSDlaPracownika(u.prcId, u.przelewem) == refdata::PlikMCS::Wynik::Zapisano)
                zapisane.push_back(u.id);
            else
                pominiete.push_back(u);
        if (zapisane.empty()) {
            ctx.dlg().warn(BrakDanychMCS);
        } else if (const std::optional<QString> blad = plik.Zapisz(sciezka)) {
            ctx.dlg().warn(*blad);
        } else {
            db::Transaction tx(ctx.db());
            OznaczWyslane(rs, zapisane);
            tx.commit();
            zaplacono = int(zapisane.size());
            ctx.dlg().info(QStringLiteral("Plik ") + nazwa + QStringLiteral(" został utworzony."));
        }
    });
    if (!pominiete.empty())
        ctx.dlg().warn(ListaUmowKomunikat(PominieteMCS, pominiete));
    return zaplacono;
}

} // namespace contracts
