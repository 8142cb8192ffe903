#include "tax/Pit11.h"

#include "config/Stale.h"
#include "db/Database.h"
#include "db/Transaction.h"
#include "tax/Podatnik.h"
#include "tax/PolaFormularza.h"

namespace tax {

namespace {

const QString Tabela = QStringLiteral("PIT11");

// The employee's fields copied onto the form, PIT11 field against PRACDP field.
const std::pair<const char*, const char*> PolaPracownika[] = {
    {"numer_id", "Nip"},   {"Nazwisko", "Naz"},    {"imie1", "Imie_1"},    {"p_kraj", "kraj"},
    {"p_woj", "woj"},      {"p_gmina", "gm_dz"},   {"p_powiat", "powiat"}, {"p_ul", "ulica"},
    {"p_nr_d", "nr_domu"}, {"p_nr_l", "nr_miesz"}, {"p_miejsc", "miasto"}, {"p_kod", "Kod"},
    {"p_poczta", "poczta"}};

// The PRACDP fields read: the texts of PolaPracownika, then the birth date.
QStringList polaPRACDP()
{
    QStringList p;
    for (const auto& [pole, zrodlo] : PolaPracownika)
        p << QString::fromLatin1(zrodlo);
    return p << QStringLiteral("data_ur");
}

RekordFormularza nowyRekord(const config::Stale& stale, const std::optional<Podatnik>& prac, const QString& us,
                            const DanePIT11& dane, const QDate& dzis)
{
    RekordFormularza r;
    auto u = [&r](const char* pole, db::Value v) { r.ustaw(QString::fromLatin1(pole), std::move(v)); };
    u("Nip", stale.DanePlatnikaPIT[2].tekst());
    u("od_d", WartoscDaty(stale.PITOkresOd));
    u("do_d", WartoscDaty(stale.PITOkresDo));
    u("us", us);
    const bool osobaFizyczna = stale.DanePlatnikaPIT[3].flaga();
    u("rodzaj_pla1", osobaFizyczna ? " " : "x");
    u("rodzaj_pla2", osobaFizyczna ? "x" : " ");
    u("Nazwa", stale.DanePlatnikaPIT[0].tekst());
    u("skrot", stale.DanePlatnikaPIT[1].tekst());
    u("reg_pes", stale.DanePlatnikaPIT[4].tekst());
    // settings 510-519: country, voivodeship, district, commune, town, street, house, flat,
    // postcode, post office
    const char* adres[] = {"kraj",  "woj",    "powiat", "gmina",    "miejsc",
                           "ulica", "nr_dom", "nr_lok", "kod_pocz", "poczta"};
    for (std::size_t i = 0; i < std::size(adres); ++i)
        u(adres[i], stale.AdresPlatnikaPIT[i]);
    for (std::size_t i = 0; i < std::size(PolaPracownika); ++i) {
        const db::Value* v = prac ? &prac->pola[i] : nullptr;
        u(PolaPracownika[i].first, v && !v->isNull() ? v->toText() : QString());
        if (i == 2) // the birth date stands after the first name
            u("data_ur", prac ? prac->pola.back() : db::Value(db::null));
    }
    u("kuz1", "x");
    u("kuz2", " ");
    u("kuz3", " ");
    for (int k = 1; k <= 10; ++k)
        for (const QString& pole : {PolePrzychodu(k), PoleKosztu(k), PoleDochodu(k), PoleZaliczki(k)})
            r.ustaw(pole, Currency());
    const payroll::SumyOkresuPlac& p = dane.place;
    const contracts::SumyUmowZlecenia& z = dane.umowy;
    u("przy_1", p.przychod);
    u("kup_1", p.koszty);
    u("dochod_1", p.przychod - p.koszty);
    u("pob_zal_1", p.zaliczka);
    u("przy_8", z.brutto);
    u("kup_8", z.kosztUz);
    u("dochod_8", z.brutto - z.kosztUz);
    u("pob_zal_8", z.podatek);
    u("przy_1a", Currency());
    u("kup_1a", Currency());
    u("Skladki", p.skladki() + z.feprc + z.frprc + z.fcprc);
    u("skl_pob", p.ubzdr + z.ubzdr);
    u("skl_odl", p.ubzdrNal + z.ubzdr);
    u("pitrtak", stale.PITCzyPITr ? "x" : " ");
    u("pitrnie", stale.PITCzyPITr ? " " : "x");
    u("Imie", stale.PITImie);
    u("Nazw", stale.PITNazw);
    u("data_wyp", dzis);
    return r;
}

} // namespace

QString PolePrzychodu(int k) { return QStringLiteral("przy_%1").arg(k); }
QString PoleKosztu(int k) { return QStringLiteral("kup_%1").arg(k); }
QString PoleDochodu(int k) { return QStringLiteral("dochod_%1").arg(k); }
QString PoleZaliczki(int k) { return QStringLiteral("pob_zal_%1").arg(k); }

Currency Kwota(const RekordFormularza& r, const QString& pole)
{
    const db::Value v = r[pole];
    return v.isNull() ? Currency() : v.toMoney();
}

std::pair<QDate, QDate> DniOkresu(const OkresPIT11& okres)
{
    const QDate od(okres.odRok, okres.odMies, 1);
    const QDate koniec(okres.doRok, okres.doMies, 1);
    return {od, koniec.addDays(koniec.daysInMonth() - 1)};
}

DanePIT11 PobierzDane(db::Database& db, const OkresPIT11& okres, const std::array<std::int16_t, 4>& odliczenia)
{
    DanePIT11 d;
    d.place =
        payroll::SumujOkresPlac(db, okres.prcId, okres.odRok, okres.odMies, okres.doRok, okres.doMies, odliczenia);
    const auto [od, do_] = DniOkresu(okres);
    d.umowy = contracts::SumujUmowyZlecenia(db, okres.prcId, od, do_);
    return d;
}

RekordPIT11 BazaPIT11(db::Database& db, const config::Stale& stale, int prcId, const DanePIT11& dane, const QDate& dzis)
{
    db::Transaction t(db);
    const std::optional<Podatnik> prac = CzytajPodatnika(db, prcId, polaPRACDP());
    const QString us = prac ? NazwaUrzedu(db, prac->usId) : QString();
    RekordPIT11 zapisany = ZapiszNowyRoboczy(db, Tabela, nowyRekord(stale, prac, us, dane, dzis));
    t.commit();
    return zapisany;
}

std::optional<RekordPIT11> CzytajPIT11(db::Database& db) { return CzytajRoboczy(db, Tabela); }

void ZapiszPIT11(db::Database& db, const RekordPIT11& rekord) { ZapiszRoboczy(db, Tabela, rekord); }

void WpiszDochody(RekordFormularza& r, const TekstyDochodow& t)
{
    auto wpisz = [&r](const QString& pole, const QString& tekst) {
        if (const auto v = CzytajKwote(tekst))
            r.ustaw(pole, *v);
    };
    wpisz(PolePrzychodu(1), t.przychod[0]);
    wpisz(PoleKosztu(1), t.koszt[0]);
    wpisz(QStringLiteral("przy_1a"), t.przychod[1]);
    wpisz(QStringLiteral("kup_1a"), t.koszt[1]);
    r.ustaw(PoleDochodu(1), Kwota(r, PolePrzychodu(1)) - Kwota(r, PoleKosztu(1))
                                + (Kwota(r, QStringLiteral("przy_1a")) - Kwota(r, QStringLiteral("kup_1a"))));
    wpisz(PoleZaliczki(1), t.zaliczka[0]);
    for (int k = 2; k <= 10; ++k) {
        const auto i = std::size_t(k);
        wpisz(PolePrzychodu(k), t.przychod[i]);
        if (k <= 7) {
            r.ustaw(PoleKosztu(k), Currency());
            wpisz(PoleDochodu(k), t.przychod[i]);
        } else {
            wpisz(PoleKosztu(k), t.koszt[i - 6]);
            r.ustaw(PoleDochodu(k), Kwota(r, PolePrzychodu(k)) - Kwota(r, PoleKosztu(k)));
        }
        wpisz(PoleZaliczki(k), t.zaliczka[i - 1]);
    }
}

void WpiszDane(RekordFormularza& r, const StronaDanychPIT11& s)
{
    r.ustaw(QStringLiteral("od_d"), WartoscDaty(s.od));
    r.ustaw(QStringLiteral("do_d"), WartoscDaty(s.do_));
    r.ustaw(QStringLiteral("us"), s.us);
    r.ustaw(QStringLiteral("Imie"), s.imie);
    r.ustaw(QStringLiteral("Nazw"), s.nazw);
    for (int i = 0; i < 3; ++i)
        r.ustaw(QStringLiteral("kuz%1").arg(i + 1), s.koszt == i ? QStringLiteral("x") : QString());
    r.ustaw(QStringLiteral("data_wyp"), WartoscDaty(s.dataWyp));
    r.ustaw(QStringLiteral("pitrtak"), s.pitr ? "x" : " ");
    r.ustaw(QStringLiteral("pitrnie"), s.pitr ? " " : "x");
    const std::pair<const char*, const QString*> skladki[] = {
        {"Skladki", &s.sklUb}, {"skl_pob", &s.sklPobrane}, {"skl_odl", &s.sklOdliczone}};
    for (const auto& [pole, tekst] : skladki)
        if (const auto v = CzytajKwote(*tekst))
            r.ustaw(QString::fromLatin1(pole), *v);
}

RazemPIT11 Oblicz3(const RekordFormularza& r)
{
    RazemPIT11 s;
    s.przychod = Kwota(r, QStringLiteral("przy_1a"));
    s.koszt = Kwota(r, PoleKosztu(1)) + Kwota(r, QStringLiteral("kup_1a"));
    for (int k = 1; k <= 10; ++k) {
        s.przychod += Kwota(r, PolePrzychodu(k));
        s.dochod += Kwota(r, PoleDochodu(k));
        s.zaliczka += Kwota(r, PoleZaliczki(k));
        if (k >= 8)
            s.koszt += Kwota(r, PoleKosztu(k));
    }
    return s;
}

} // namespace tax
