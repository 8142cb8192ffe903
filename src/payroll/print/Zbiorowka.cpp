#include "payroll/print/Zbiorowka.h"

#include "core/TabeleRobocze.h"
#include "common/Format.h"
#include "common/PolishText.h"
#include "db/Database.h"
#include "db/Transaction.h"
#include "payroll/MiesiacPlac.h"
#include "payroll/SkladnikiMiesiaca.h"
#include "payroll/print/WyborWierszy.h"
#include "report/Mask.h"

namespace payroll {

namespace {

// The field totals, in the order the sheet reads them.
enum Pole {
    Brutto,
    Netto,
    Kup,
    Podatek,
    Dodatki,
    Potracenia,
    DoWyplaty,
    Przelewem,
    Feprd,
    Feprc,
    Frprd,
    Frprc,
    Fwprd,
    Fcprc,
    SklFp,
    SklFgsp,
    Ubzdr,
    IlePol
};

struct PoleSumy {
    bool zPlb;
    const char* nazwa;
};
constexpr PoleSumy PolaSum[IlePol] = {
    {false, "Brutto"},     {false, "Netto"},      {false, "Kup"},       {false, "Podatek"}, {false, "Dodatki"},
    {false, "potracenia"}, {false, "do_wyplaty"}, {false, "przelewem"}, {true, "Feprd"},    {true, "Feprc"},
    {true, "Frprd"},       {true, "Frprc"},       {true, "fwprd"},      {true, "FcPrc"},    {false, "skl_fp"},
    {false, "skl_fgsp"},   {true, "Ubzdr"},
};

struct Sumy {
    std::array<Currency, 31> p{};
    std::array<Currency, 16> m{};
    Currency zus, zdrow;
    std::array<Currency, IlePol> pola{};
};

// The base flags of a month: its copy when locked, the current definitions otherwise.
struct FlagiPodstaw {
    std::array<bool, 31> zusSp{}, ubzdrSp{};
    std::array<bool, 16> zusSm{}, ubzdrSm{};
};

FlagiPodstaw flagi(bool zablokowany, const Skladniki& b, const SkladnikiMiesiaca& m)
{
    if (zablokowany)
        return {m.ZusSpMies, m.UbzdrSpMies, m.ZusSmMies, m.UbzdrSmMies};
    return {b.ZusSp, b.UbzdrSp, b.ZusSm, b.UbzdrSm};
}

void dodaj(Sumy& s, const db::SharedRecordsets& rs, const FlagiPodstaw& f)
{
    for (int i = 1; i <= 30; ++i) {
        const Currency a = rs.rsPLS.value(i + 1).toMoney();
        s.p[std::size_t(i)] += a;
        if (f.zusSp[std::size_t(i)])
            s.zus += a;
        if (f.ubzdrSp[std::size_t(i)])
            s.zdrow += a;
    }
    for (int i = 1; i <= 15; ++i) {
        const Currency d = rs.rsPLS.value(i + 31).toMoney();
        s.m[std::size_t(i)] += d;
        if (f.zusSm[std::size_t(i)])
            s.zus -= d;
        if (f.ubzdrSm[std::size_t(i)])
            s.zdrow -= d;
    }
    const Currency ppe = rs.rsPLB.money(QStringLiteral("PPE"));
    const Currency zusPpe = rs.rsPLB.money(QStringLiteral("zus_ppe"));
    s.zus = s.zus - ppe + zusPpe;
    s.zdrow = s.zdrow - rs.rsPLB.money(QStringLiteral("Feprc")) - rs.rsPLB.money(QStringLiteral("Frprc"))
              - rs.rsPLB.money(QStringLiteral("FcPrc")) - ppe + zusPpe;
    for (int k = 0; k < IlePol; ++k) {
        const db::Recordset& r = PolaSum[k].zPlb ? rs.rsPLB : rs.rsPLA;
        s.pola[std::size_t(k)] += r.money(QString::fromLatin1(PolaSum[k].nazwa));
    }
}

QString kwota(Currency c) { return report::formatValue(c, QStringLiteral("0.00 zł")); }

bool wszystkieListy(const QString& symbole) { return symbole.isEmpty() || symbole == QLatin1String(" "); }

std::vector<WierszArkusza> arkusz(const Sumy& s, const std::array<QString, 31>& nazSp, const std::array<bool, 31>& brSp,
                                  const std::array<QString, 16>& nazSm)
{
    std::vector<WierszArkusza> a(47);
    auto u = [](const char* t) { return QString::fromUtf8(t); };
    a[0] = {u("Składniki dodatnie"), {}, {}, u("Składniki ujemne"), {}, {}};
    for (int i = 1; i <= 30; ++i) {
        WierszArkusza& w = a[std::size_t(i + 1)];
        w[0] = nazSp[std::size_t(i)];
        w[1] = kwota(s.p[std::size_t(i)]);
        w[2] = brSp[std::size_t(i)] ? u("(brutto)") : u("(netto)");
        if (i <= 15) {
            w[3] = nazSm[std::size_t(i)];
            w[4] = kwota(s.m[std::size_t(i)]);
        }
    }
    a[33][0] = u("Kwoty sumaryczne");
    auto para = [&](int nr, const char* l, Currency kl, const char* p = nullptr, Currency kp = {}) {
        a[std::size_t(nr)][0] = u(l);
        a[std::size_t(nr)][1] = kwota(kl);
        if (p) {
            a[std::size_t(nr)][3] = u(p);
            a[std::size_t(nr)][4] = kwota(kp);
        }
    };
    const auto& f = s.pola;
    para(35, "Podst. wymiaru na ub. społ.", s.zus, "Podst. wymiaru na ub. zdrow.", s.zdrow);
    para(36, "Kwoty brutto", f[Brutto], "Kwoty netto", f[Netto]);
    para(37, "Koszty uzyskania", f[Kup], "Zaliczki na podatek", f[Podatek]);
    para(38, "Dodatki", f[Dodatki], "Potrącenia", f[Potracenia]);
    para(39, "Kwoty do wypłaty", f[DoWyplaty]);
    para(40, "Do wypłaty gotówką", f[DoWyplaty] - f[Przelewem], "Do wypłaty przelewem", f[Przelewem]);
    para(41, "Fundusz emerytalny pracodawcy", f[Feprd], "Fundusz emerytalny pracownika", f[Feprc]);
    para(42, "Fundusz rentowy pracodawcy", f[Frprd], "Fundusz rentowy pracownika", f[Frprc]);
    para(43, "Fundusz wypadkowy", f[Fwprd], "Fundusz chorobowy", f[Fcprc]);
    para(44, "Fundusz pracy", f[SklFp], "Fundusz GSP", f[SklFgsp]);
    para(45, "Ubezpieczenie zdrowotne", f[Ubzdr]);
    return a;
}

} // namespace

WynikZbiorowki ZbierzZbiorowke(db::Database& db, const Skladniki& biezace, const ZadanieZbiorowki& z)
{
    WynikZbiorowki wynik;
    const QHash<int, QString> kadry = PracownicyKadr(db);
    db::SharedRecordsets rs;
    SkladnikiMiesiaca mies;
    Sumy s;
    bool ostatniZablokowany = false;
    for (int m = z.odMies; m <= z.doMies; ++m) {
        core::PlaceStatus st = core::ZnajdzPlaceMiesiaca(db, rs, z.rok, m, false, &wynik.braki);
        wynik.ostatni = st;
        if (st == core::PlaceStatus::BrakMiesiaca)
            continue;
        WczytajSkladnikiMiesiaca(rs.rsPLACE, rs.rsPLACEN, mies);
        ostatniZablokowany = MiesiacZablokowany(rs.rsPLACE);
        const FlagiPodstaw f = flagi(ostatniZablokowany, biezace, mies);
        for (; st == core::PlaceStatus::Znaleziono;
             st = core::ZnajdzPlaceMiesiaca(db, rs, z.rok, m, true, &wynik.braki)) {
            if (!wszystkieListy(z.symbole) && !z.symbole.contains(rs.rsPLA.text(QStringLiteral("Lista"))))
                continue;
            const auto it = kadry.constFind(int(rs.rsPLA.integer(QStringLiteral("prc_id"))));
            if (it == kadry.cend() || !DzialPasuje(it.value(), z.dzial))
                continue;
            ++wynik.wierszy;
            dodaj(s, rs, f);
        }
        wynik.ostatni = st;
    }
    if (wynik.wierszy == 0)
        return wynik;
    if (z.odMies == z.doMies && ostatniZablokowany)
        wynik.arkusz = arkusz(s, mies.NazSpMies, mies.BrSpMies, mies.NazSmMies);
    else
        wynik.arkusz = arkusz(s, biezace.NazSp, biezace.BrSp, biezace.NazSm);
    return wynik;
}

void ZapiszArkusz(db::Database& db, const std::vector<WierszArkusza>& arkusz)
{
    core::PrzygotujTabeleRobocze(db);
    db::Transaction t(db);
    db.exec(QStringLiteral("DELETE FROM TEMP"));
    for (std::size_t nr = 0; nr < arkusz.size(); ++nr) {
        std::vector<db::Value> v{int(nr)};
        for (const QString& tekst : arkusz[nr])
            v.emplace_back(tekst);
        db.exec(QStringLiteral("INSERT INTO TEMP (NR, tekst0, tekst1, tekst2, tekst3, tekst4, tekst5) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                v);
    }
    t.commit();
}

QString KomunikatPustejZbiorowki(core::PlaceStatus ostatni)
{
    return ostatni == core::PlaceStatus::BrakMiesiaca ? QStringLiteral("Nie znaleziono miesiąca.")
                                                      : QStringLiteral("Nie znaleziono podanej listy lub działu.");
}

QString TytulZbiorowki(int rok, int odMies, int doMies)
{
    const QString r = QString::number(rok);
    if (odMies != doMies)
        return QStringLiteral("Wydruk zbiorowy listy płac od: ") + conv::monthName(odMies) + QLatin1Char(' ') + r
               + QStringLiteral(" r. do: ") + conv::monthName(doMies) + QLatin1Char(' ') + r + QStringLiteral(" r.");
    return QStringLiteral("Wydruk zbiorowy listy płac za miesiąc: ") + conv::monthName(odMies) + QLatin1Char(' ') + r
           + QStringLiteral(" r.");
}

QString SymboleZbiorowki(const QString& symbole)
{
    if (wszystkieListy(symbole))
        return QStringLiteral("Listy płac o symbolach: wszystkie");
    return QStringLiteral("Listy płac o symbolach: \"") + symbole + QLatin1Char('"');
}

QString DzialZbiorowki(const QString& dzial)
{
    if (dzial.isEmpty())
        return QStringLiteral("Wydruk dla wszystkich działów");
    return QStringLiteral("Wydruk dla działu: \"") + conv::plUpper(dzial) + QLatin1Char('"');
}

} // namespace payroll
