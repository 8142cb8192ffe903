#include "absences/ui/UkladKartyEw.h"

namespace absences {

namespace {

using report::Align;
using report::Item;
using report::SectionKind;

constexpr int Wiersz = 240;
constexpr int SzerMc = 500;   // the month column
constexpr int SzerDnia = 260; // a day column
constexpr int SzerN = 500;    // a count column
constexpr int XDni = SzerMc;
constexpr int XN = XDni + 31 * SzerDnia + 100;

int xDnia(int d) { return XDni + (d - 1) * SzerDnia; }
int xN(int k) { return XN + (k - 1) * SzerN; }

QString u(const char* t) { return QString::fromUtf8(t); }

report::Report zbuduj()
{
    report::Report r(u("dtrKartaEw"), u("Karta ewidencji obecności w pracy"));
    r.page = QSize(report::A4Twips.height(), report::A4Twips.width());
    r.margins = {700, 700, 700, 700};
    const report::Font tytul{u("Arial"), 12, true};
    const report::Font maly{u("Arial"), 6.75};

    report::Section& gh = r.addSection(SectionKind::GroupHeader, u("KARTAEW_Header"), 2700);
    gh.breakBefore = true;
    gh.add(
        Item::label(u("lblTytul"), {0, 0, 8000, 320}, u("Roczna karta ewidencji obecności w pracy")).withFont(tytul));
    int y = 450;
    const struct {
        const char* etykieta;
        const char* pole;
        int x, szer;
    } glowa[] = {{"Nazwisko", "NAZ", 0, 3000},
                 {"Imię", "IMIE", 3200, 2200},
                 {"Nr ewid. pracow.", "PRCID", 5600, 1400},
                 {"znak akt", "ZNAKAKT", 7200, 2000},
                 {"Rok", "ROK", 9400, 900}};
    for (const auto& g : glowa) {
        gh.add(
            Item::label(QStringLiteral("lbl%1").arg(QString::fromLatin1(g.pole)), {g.x, y, g.szer, 200}, u(g.etykieta))
                .withFont(maly));
        gh.add(Item::field(QStringLiteral("txt%1").arg(QString::fromLatin1(g.pole)), {g.x, y + 200, g.szer, Wiersz},
                           QString::fromLatin1(g.pole)));
    }
    gh.add(Item::label(u("lblKomorka"), {10600, y, 1400, 200}, u("kom. organ.")).withFont(maly));
    for (int k = 1; k <= 3; ++k) {
        const int yk = y + 200 + (k - 1) * Wiersz;
        gh.add(Item::label(QStringLiteral("lblOddnia%1").arg(k), {10600, yk, 800, Wiersz}, u("od dnia")).withFont(maly))
            .add(Item::field(QStringLiteral("txtODDNIA%1").arg(k), {11400, yk, 1100, Wiersz},
                             QStringLiteral("ODDNIA%1").arg(k), u("dd-mm-yyyy")))
            .add(Item::label(QStringLiteral("lblNazwa%1").arg(k), {12600, yk, 1000, Wiersz}, u("nazwa (symbol)"))
                     .withFont(maly))
            .add(Item::field(QStringLiteral("txtNAZWA%1").arg(k), {13600, yk, 1800, Wiersz},
                             QStringLiteral("NAZWA%1").arg(k)));
    }
    y = 1700;
    gh.add(Item::label(u("lblLiczba"), {XN, y, 12 * SzerN, Wiersz}, u("Liczba dni nieobecnych z powodu"))
               .withFont(maly)
               .aligned(Align::Center));
    y += Wiersz + 60;
    gh.add(Item::box(u("ramMc"), {0, y, SzerMc, 400}))
        .add(Item::label(u("lblMc"), {0, y + 80, SzerMc, Wiersz}, u("Mc")).aligned(Align::Center));
    for (int d = 1; d <= 31; ++d)
        gh.add(Item::box(QStringLiteral("ramD%1").arg(d), {xDnia(d), y, SzerDnia, 400}))
            .add(Item::label(QStringLiteral("lblD%1").arg(d), {xDnia(d), y + 80, SzerDnia, Wiersz}, QString::number(d))
                     .withFont(maly)
                     .aligned(Align::Center));
    for (int k = 1; k <= 12; ++k)
        gh.add(Item::box(QStringLiteral("ramN%1").arg(k), {xN(k), y, SzerN, 400}))
            .add(Item::label(QStringLiteral("lblN%1").arg(k), {xN(k), y + 80, SzerN, Wiersz}, QString::number(k))
                     .withFont(maly)
                     .aligned(Align::Center));

    report::Section& d = r.addSection(SectionKind::Detail, u("KARTAEW2_Detail"), 300);
    d.add(Item::box(u("ramMiesiac"), {0, 0, SzerMc, 300}))
        .add(Item::field(u("txtMC"), {0, 30, SzerMc, Wiersz}, u("MC")).aligned(Align::Center));
    for (int k = 1; k <= 31; ++k)
        d.add(Item::box(QStringLiteral("ramDzien%1").arg(k), {xDnia(k), 0, SzerDnia, 300}))
            .add(Item::field(QStringLiteral("txtD%1").arg(k), {xDnia(k), 30, SzerDnia, Wiersz},
                             QStringLiteral("D%1").arg(k))
                     .aligned(Align::Center));
    for (int k = 1; k <= 12; ++k)
        d.add(Item::box(QStringLiteral("ramIlosc%1").arg(k), {xN(k), 0, SzerN, 300}))
            .add(Item::field(QStringLiteral("txtN%1").arg(k), {xN(k), 30, SzerN, Wiersz}, QStringLiteral("N%1").arg(k))
                     .aligned(Align::Center));

    report::Section& gf = r.addSection(SectionKind::GroupFooter, u("KARTAEW_Footer"), 3900);
    gf.add(Item::label(u("lblRazem"), {XN - 1200, 30, 1100, Wiersz}, u("Razem:")).aligned(Align::Right));
    for (int k = 1; k <= 12; ++k)
        gf.add(Item::box(QStringLiteral("ramSuma%1").arg(k), {xN(k), 0, SzerN, 300}))
            .add(Item::sum(QStringLiteral("sumN%1").arg(k), {xN(k), 30, SzerN, Wiersz}, QStringLiteral("N%1").arg(k))
                     .aligned(Align::Center));
    y = 500;
    const struct {
        const char* etykieta;
        const char* pole;
        int x;
    } urlop[] = {{"Urlop wypocz. przysług. dni", "UWYPRZYS", 0},
                 {"wykorzystano dni", "UWYWYK", 3400},
                 {"pozostało dni", "UWYPOZ", 6000}};
    for (const auto& g : urlop)
        gf.add(Item::label(QStringLiteral("lbl%1").arg(QString::fromLatin1(g.pole)), {g.x, y, 2200, Wiersz},
                           u(g.etykieta)))
            .add(Item::field(QStringLiteral("txt%1").arg(QString::fromLatin1(g.pole)), {g.x + 2200, y, 600, Wiersz},
                             QString::fromLatin1(g.pole)));
    y += Wiersz + 100;
    gf.add(Item::label(u("lblUwagi"), {0, y, 800, Wiersz}, u("Uwagi:")))
        .add(Item::field(u("txtUWAGI"), {800, y, 14000, Wiersz}, u("UWAGI")));
    y += Wiersz + 100;
    gf.add(Item::label(u("lblLegenda"), {0, y, 1200, Wiersz}, u("Legenda:")));
    for (int k = 1; k <= 12; ++k) {
        const int yk = y + ((k - 1) % 6) * Wiersz;
        const int x = 1200 + ((k - 1) / 6) * 7000;
        gf.add(Item::label(QStringLiteral("lblNaz%1").arg(k), {x, yk, 400, Wiersz}, QString::number(k) + u(".")))
            .add(Item::field(QStringLiteral("txtNAZ%1").arg(k), {x + 400, yk, 6400, Wiersz},
                             QStringLiteral("NAZ%1").arg(k)));
    }
    r.validate();
    return r;
}

} // namespace

const report::Report& dtrKartaEw()
{
    static const report::Report r = zbuduj();
    return r;
}

} // namespace absences
