#include "tax/Pit40.h"

#include "common/NumberReading.h"
#include "config/Stale.h"
#include "config/Wzory.h"
#include "config/modKonfig.h"
#include "db/Database.h"
#include "db/Recordset.h"
#include "db/Transaction.h"
#include "db/WriteAsShown.h"
#include "tax/Podatnik.h"
#include "tax/PolaFormularza.h"

#include <stdexcept>

namespace tax {

const std::array<const char*, 9> PolaPrzychodu = {"prz1", "prz1a", "prz2", "prz3", "prz4",
                                                  "prz5", "prz6",  "prz7", "prz8"};
const std::array<const char*, 5> PolaKosztu = {"kuz1", "kuz1a", "kuz6", "kuz7", "kuz8"};
const std::array<const char*, 8> PolaDochodu = {"doch1", "doch2", "doch3", "doch4", "doch5", "doch6", "doch7", "doch8"};
const std::array<const char*, 8> PolaZaliczki = {"zal1", "zal2", "zal3", "zal4", "zal5", "zal6", "zal7", "zal8"};

namespace {

const QString TabelaPIT40 = QStringLiteral("PIT40");
using Zaokraglenie = Currency::Rounding;

QString n(const char* pole) { return QString::fromLatin1(pole); }

Currency kwota(const RekordFormularza& r, const char* pole) { return Kwota(r, n(pole)); }

// The taxpayer's fields, PIT40 field against PRACDP field; the birth date apart.
const std::pair<const char*, const char*> PolaPodatnika[] = {
    {"pnip", "Nip"},       {"pnaz", "Naz"},     {"pimie", "Imie_1"},  {"pkraj", "kraj"},      {"pwoj", "woj"},
    {"ppow", "powiat"},    {"pgmina", "gm_dz"}, {"pulica", "ulica"},  {"pnrdomu", "nr_domu"}, {"pnrlok", "nr_miesz"},
    {"pmiejsc", "miasto"}, {"pkodpocz", "Kod"}, {"ppoczta", "poczta"}};

QStringList polaPRACDP40()
{
    QStringList p;
    for (const auto& [pole, zrodlo] : PolaPodatnika)
        p << n(zrodlo);
    return p << QStringLiteral("data_ur");
}

// The income of row k's fields: revenue less costs (rows 2-5 have none).
Currency dochodWiersza(const RekordFormularza& r, int k)
{
    const Currency prz = Kwota(r, QStringLiteral("prz%1").arg(k));
    return k >= 2 && k <= 5 ? prz : prz - Kwota(r, QStringLiteral("kuz%1").arg(k));
}

Currency sumaZaliczek(const RekordFormularza& r)
{
    Currency s;
    for (const char* pole : PolaZaliczki)
        s += kwota(r, pole);
    return s;
}

void wpiszRoznice(RekordFormularza& r, Currency podnal, Currency zaliczki)
{
    const Roznice d = RozniceZaliczek(podnal, zaliczki);
    r.ustaw(n("roznica1"), d.doZaplaty);
    r.ustaw(n("roznica2"), d.nadplata);
}

RekordFormularza nowyRekord(const config::Stale& stale, config::Wzory& wzory, const OkresPIT40& okres,
                            const std::optional<Podatnik>& prac, const QString& us, const DanePIT40& dane,
                            const QDate& dzis, bool& obliczony)
{
    RekordFormularza r;
    auto u = [&r](const char* pole, db::Value v) { r.ustaw(n(pole), std::move(v)); };
    u("Nip", stale.DanePlatnikaPIT[2].tekst());
    u("Rok", okres.odRok);
    u("us", us);
    const bool osobaFizyczna = stale.DanePlatnikaPIT[3].flaga();
    u("platnf", osobaFizyczna ? " " : "x");
    u("platf", osobaFizyczna ? "x" : " ");
    u("Nazwa", stale.DanePlatnikaPIT[0].tekst());
    u("nazskr", stale.DanePlatnikaPIT[1].tekst());
    u("regon", stale.DanePlatnikaPIT[4].tekst());
    // settings 510-519: country, voivodeship, district, commune, town, street, house, flat,
    // postcode, post office
    const char* adres[] = {"kraj", "woj", "pow", "gmina", "miejsc", "ulica", "nrdomu", "nrlok", "kodpocz", "poczta"};
    for (std::size_t i = 0; i < std::size(adres); ++i)
        u(adres[i], stale.AdresPlatnikaPIT[i]);
    for (std::size_t i = 0; i < std::size(PolaPodatnika); ++i) {
        const db::Value* v = prac ? &prac->pola[i] : nullptr;
        u(PolaPodatnika[i].first, v && !v->isNull() ? v->toText() : QString());
    }
    u("pdataur", prac ? prac->pola.back() : db::Value(db::null));
    u("ident", " ");
    u("aktu", " ");
    u("kuza", "x");
    for (const char* pole : {"kuzb", "kuzc", "kuzd", "kuze"})
        u(pole, " ");

    const payroll::SumyOkresuPlac& p = dane.place;
    const contracts::SumyUmowZlecenia& z = dane.umowy;
    for (const char* pole : PolaPrzychodu)
        u(pole, Currency());
    for (const char* pole : PolaKosztu)
        u(pole, Currency());
    for (std::size_t i = 0; i < PolaDochodu.size(); ++i) {
        u(PolaDochodu[i], Currency());
        u(PolaZaliczki[i], Currency());
    }
    u("prz1", p.przychod);
    u("kuz1", p.koszty);
    u("doch1", p.przychod - p.koszty);
    u("zal1", p.zaliczka);
    u("prz6", z.brutto);
    u("kuz6", z.kosztUz);
    u("doch6", z.brutto - z.kosztUz);
    u("zal6", z.podatek);

    const Currency odl1 = SkladkiSpoleczne(dane);
    u("odl1", odl1);
    u("dochodl1", p.przychod + z.brutto - p.koszty - z.kosztUz - odl1);
    u("odl2", p.skladkiOrganizacji);
    u("zwrotodl2", Currency());
    const Currency dochodl2 = PodstawaOpodatkowania(kwota(r, "dochodl1"), kwota(r, "odl2"), kwota(r, "zwrotodl2"));
    u("dochodl2", dochodl2);

    const PodatekWgSkali podatek = PodatekWgSkaliPIT40(dochodl2, stale, wzory);
    obliczony = podatek.obliczony;
    u("poddoch", podatek.poddoch);
    u("sklubzdr", p.ubzdr + z.ubzdr);
    u("sklubzdrodl", p.ubzdrNal + z.ubzdr);
    const Currency podnal = obliczony ? PodatekNalezny(podatek.poddoch, kwota(r, "sklubzdrodl")) : Currency();
    u("podnal", podnal);
    if (obliczony)
        wpiszRoznice(r, podnal, p.zaliczka + z.podatek);
    else
        wpiszRoznice(r, Currency(), Currency());

    for (const char* pole : {"pobzamarz", "dopobzakw", "kwotanazal", "kwotagot"})
        u(pole, Currency());
    u("datazwrotu", db::null);
    u("pitrtak", stale.PITCzyPITr ? "x" : " ");
    u("pitrnie", stale.PITCzyPITr ? " " : "x");
    u("oswimie", stale.PITImie);
    u("oswnaz", stale.PITNazw);
    u("oswdatarozl", dzis);
    u("oswdata2", dzis);
    return r;
}

} // namespace

Currency PodstawaOpodatkowania(Currency dochodl1, Currency odl2, Currency zwrotodl2)
{
    return (dochodl1 - odl2 - zwrotodl2).roundTo(0, Zaokraglenie::HalfUp);
}

Currency PodatekNalezny(Currency poddoch, Currency sklubzdrodl)
{
    return std::max(Currency(), (poddoch - sklubzdrodl).roundTo(1, Zaokraglenie::HalfUp));
}

PodatekWgSkali PodatekWgSkaliPIT40(Currency doch, const config::Stale& stale, config::Wzory& wzory)
{
    PodatekWgSkali p;
    p.grupa = doch <= stale.GranicaG12 ? 1 : doch <= stale.GranicaG23 ? 2 : 3;
    const QString& wzor = p.grupa == 1 ? stale.WzorPodatkuG1 : p.grupa == 2 ? stale.WzorPodatkuG2 : stale.WzorPodatkuG3;
    wzory.ZmiennaDOCH = doch;
    std::int16_t opcje = config::OpcjaNieznanaZmienna | config::OpcjaBledyNaKoniec;
    const Currency v = wzory.ObliczWzor(wzor, opcje);
    p.bity = opcje;
    p.obliczony = (opcje & (config::BityBledu | config::BitNieznanaZmienna)) == 0;
    if (p.obliczony)
        p.poddoch = std::max(Currency(), v.roundTo(2));
    return p;
}

Roznice RozniceZaliczek(Currency podnal, Currency zaliczki)
{
    return {std::max(Currency(), podnal - zaliczki), std::max(Currency(), zaliczki - podnal)};
}

Currency SkladkiSpoleczne(const DanePIT40& dane)
{
    return dane.place.skladki() + dane.umowy.feprc + dane.umowy.frprc + dane.umowy.fcprc;
}

WynikPIT40 BazaPIT40(db::Database& db, const config::Stale& stale, config::Wzory& wzory, const OkresPIT40& okres,
                     const DanePIT40& dane, const QDate& dzis)
{
    db::Transaction t(db);
    const std::optional<Podatnik> prac = CzytajPodatnika(db, okres.prcId, polaPRACDP40());
    const QString us = prac ? NazwaUrzedu(db, prac->usId) : QString();
    WynikPIT40 w;
    const RekordFormularza r = nowyRekord(stale, wzory, okres, prac, us, dane, dzis, w.obliczony);
    w.rekord = ZapiszNowyRoboczy(db, TabelaPIT40, r);
    t.commit();
    return w;
}

std::int16_t NumerPotracenia(const QString& tekst)
{
    if (!conv::isNumeric(tekst))
        return 0;
    const Currency v = conv::valMoney(tekst);
    if (v < Currency() || v > Currency::fromUnits(15))
        return 0;
    return conv::cInt16(v).value_or(0);
}

std::optional<QString> WzorPodatku(const QString& tekst)
{
    if (tekst.trimmed().size() > DlugoscWzoruPodatku)
        return std::nullopt;
    return tekst;
}

void WpiszDoBazy(RekordFormularza& r, const PolaPIT40& p, Currency skladki)
{
    r.ustaw(n("us"), p.us);
    if (const auto rok = CzytajKwote(p.rok))
        if (const auto v = conv::cInt16(*rok))
            r.ustaw(n("Rok"), int(*v));
    r.ustaw(n("oswimie"), p.imie);
    r.ustaw(n("oswnaz"), p.naz);
    if (p.opcjaKosztu >= 0 && p.opcjaKosztu <= 4) {
        const char* marki[] = {"kuza", "kuzb", "kuzc", "kuzd", "kuze"};
        for (int i = 0; i < 5; ++i)
            r.ustaw(n(marki[i]), i == p.opcjaKosztu ? "X" : " ");
    }
    r.ustaw(n("pitrtak"), p.pitr ? "X" : " ");
    r.ustaw(n("pitrnie"), p.pitr ? " " : "X");
    r.ustaw(n("oswdatarozl"), p.dataRozliczenia ? db::Value(*p.dataRozliczenia) : db::Value(db::null));

    for (std::size_t i = 0; i < PolaPrzychodu.size(); ++i)
        r.ustaw(n(PolaPrzychodu[i]), KwotaPola(p.przychod[i]));
    for (std::size_t i = 0; i < PolaKosztu.size(); ++i)
        r.ustaw(n(PolaKosztu[i]), KwotaPola(p.koszt[i]));
    for (int k = 1; k <= 8; ++k)
        r.ustaw(n(PolaDochodu[std::size_t(k - 1)]), dochodWiersza(r, k));
    for (std::size_t i = 0; i < PolaZaliczki.size(); ++i)
        r.ustaw(n(PolaZaliczki[i]), KwotaPola(p.zaliczka[i]));

    r.ustaw(n("odl1"), skladki);
    r.ustaw(n("odl2"), KwotaPola(p.g2_72));
    r.ustaw(n("zwrotodl2"), KwotaPola(p.g2_73));
    r.ustaw(n("poddoch"), KwotaPola(p.h75));
    r.ustaw(n("sklubzdr"), KwotaPola(p.h76));
    r.ustaw(n("sklubzdrodl"), KwotaPola(p.h77));
    r.ustaw(n("podnal"), KwotaPola(p.h78));
    r.ustaw(n("kwotanazal"), KwotaPola(p.j83));
    r.ustaw(n("kwotagot"), KwotaPola(p.j84));
    r.ustaw(n("datazwrotu"), p.dataZwrotu ? db::Value(*p.dataZwrotu) : db::Value(db::null));
    WpiszSumy(r);
}

void WpiszSumy(RekordFormularza& r)
{
    Currency dochody;
    for (const char* pole : PolaDochodu)
        dochody += kwota(r, pole);
    r.ustaw(n("dochodl1"), dochody - kwota(r, "odl1"));
    r.ustaw(n("dochodl2"), PodstawaOpodatkowania(kwota(r, "dochodl1"), kwota(r, "odl2"), kwota(r, "zwrotodl2")));
    wpiszRoznice(r, kwota(r, "podnal"), sumaZaliczek(r));
}

void ZapiszUstawieniaPIT40(db::Recordset& rsKON, config::Stale& stale, const UstawieniaPIT40& u)
{
    std::array<std::int16_t, 4> numery{};
    for (std::size_t i = 0; i < u.numery.size(); ++i)
        numery[i] = NumerPotracenia(u.numery[i]);
    const std::array<QString, 3> byly = {stale.WzorPodatkuG1, stale.WzorPodatkuG2, stale.WzorPodatkuG3};
    std::array<QString, 3> wzory = byly;
    for (std::size_t i = 0; i < u.wzory.size(); ++i)
        if (const auto w = WzorPodatku(u.wzory[i]))
            wzory[i] = *w;
    // a setting left as this desk holds it is no change of the clerk's: written only where the
    // file still holds what was read, never a cause of a refusal
    db::Transaction t(*rsKON.database());
    config::ZapiszStala(rsKON, 550, config::Wartosc(config::TablicaNaTekst(numery)),
                        db::writeAsShown(numery == stale.OdliczeniaPIT40));
    for (std::size_t i = 0; i < wzory.size(); ++i)
        config::ZapiszStala(rsKON, 551 + int(i), config::Wartosc(wzory[i]), db::writeAsShown(wzory[i] == byly[i]));
    t.commit();
    stale.OdliczeniaPIT40 = numery;
    stale.WzorPodatkuG1 = wzory[0];
    stale.WzorPodatkuG2 = wzory[1];
    stale.WzorPodatkuG3 = wzory[2];
}

void ZapiszPIT40(db::Database& db, db::Recordset& rsKON, config::Stale& stale, RekordPIT40& rekord,
                 const UstawieniaPIT40& u, const QStringList& wyliczane)
{
    const QString podnal = n("podnal");
    for (const QString& pole : wyliczane)
        if (pole.compare(podnal, Qt::CaseInsensitive) != 0)
            throw std::logic_error("PIT-40: no rule computes this field");
    const bool podatek = !wyliczane.isEmpty();
    PolaWyliczane sumy{{n("dochodl1"), n("dochodl2"), n("roznica1"), n("roznica2")}, [podatek](RekordRoboczy& r) {
                           if (podatek)
                               r.pola.ustaw(n("podnal"),
                                            PodatekNalezny(kwota(r.pola, "poddoch"), kwota(r.pola, "sklubzdrodl")));
                           WpiszSumy(r.pola);
                       }};
    if (podatek)
        sumy.pola.insert(sumy.pola.begin(), podnal);
    db::Transaction t(db);
    ZapiszRoboczy(db, TabelaPIT40, rekord, sumy);
    config::Stale nowe = stale;
    ZapiszUstawieniaPIT40(rsKON, nowe, u);
    t.commit();
    stale = std::move(nowe);
}

RazemPIT40 ObliczSumy(const RekordFormularza& r)
{
    // the amounts as the boxes show them
    auto pokazana = [&r](const char* pole) { return kwota(r, pole).roundTo(2, Zaokraglenie::HalfUp); };
    RazemPIT40 s;
    for (const char* pole : PolaPrzychodu)
        s.przychod += pokazana(pole);
    for (const char* pole : PolaKosztu)
        s.koszt += pokazana(pole);
    for (const char* pole : PolaDochodu)
        s.dochod += pokazana(pole);
    for (const char* pole : PolaZaliczki)
        s.zaliczka += pokazana(pole);
    return s;
}

} // namespace tax
