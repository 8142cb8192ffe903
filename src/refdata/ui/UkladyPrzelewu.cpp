#include "refdata/ui/UkladyPrzelewu.h"

namespace refdata {

namespace {

using report::Font;
using report::Item;

const Font Etykieta{QStringLiteral("Arial"), 6.75, false};
const Font Pole{QStringLiteral("Arial"), 9.75, true};

constexpr int Margines = 567;
constexpr int Szer = 11906 - 2 * Margines; // the band's width
constexpr int WysKopii = 6800;             // one copy of the form
constexpr int WysWiersza = 560;            // a label line and its box
constexpr int WysPola = 330;

// The copies' items are named with the copy's number so that names stay unique.
class Kopia {
public:
    Kopia(report::Section& s, int nr, int gora) : s_(s), nr_(QString::number(nr)), gora_(gora) {}

    QString nazwa(const char* n) const { return QString::fromLatin1(n) + QLatin1Char('_') + nr_; }

    void etykieta(const char* n, int x, int y, int w, const QString& tekst, report::Align a = report::Align::Left)
    {
        s_.add(Item::label(nazwa(n), {x, gora_ + y, w, 180}, tekst).withFont(Etykieta).aligned(a));
    }
    void ramka(const char* n, int x, int y, int w, int h = WysPola)
    {
        s_.add(Item::box(nazwa(n), {x, gora_ + y, w, h}));
    }
    void pole(const char* n, int x, int y, int w, const char* kolumna, const QString& maska = {},
              report::Align a = report::Align::Left)
    {
        s_.add(Item::field(nazwa(n), {x + 60, gora_ + y + 50, w - 120, 240}, QString::fromLatin1(kolumna), maska)
                   .withFont(Pole)
                   .aligned(a));
    }
    // A line of the form: its label above a framed box with the field in it.
    void wiersz(const char* n, int rzad, const QString& tekst, const char* kolumna)
    {
        const int y = rzad * WysWiersza;
        etykieta((QByteArray("lab") + n).constData(), 0, y, Szer, tekst);
        ramka((QByteArray("box") + n).constData(), 0, y + 190, Szer);
        pole((QByteArray("txt") + n).constData(), 0, y + 190, Szer, kolumna);
    }
    void linia(const char* n, int x, int y, int w, bool kropki)
    {
        s_.add(Item::hline(nazwa(n), x, gora_ + y, w, kropki));
    }

private:
    report::Section& s_;
    QString nr_;
    int gora_;
};

void kopia(report::Section& s, int nr, int gora, const QString& podpis)
{
    Kopia k(s, nr, gora);
    k.wiersz("NazOdb", 0, QStringLiteral("nazwa odbiorcy"), "nazodb");
    k.wiersz("NazOdbCd", 1, QStringLiteral("nazwa odbiorcy cd."), "nazodbcd");

    // check digits and the payee account: bank number, then 24 characters
    int y = 2 * WysWiersza;
    k.etykieta("labLK", 0, y, 700, QStringLiteral("l.k."));
    k.etykieta("labRachOdb", 800, y, 4000, QStringLiteral("nr rachunku odbiorcy"));
    k.ramka("boxLK", 0, y + 190, 700);
    k.pole("txtLK", 0, y + 190, 700, "LK");
    k.ramka("boxRachOdb1", 800, y + 190, 1600);
    k.pole("txtRachOdb1", 800, y + 190, 1600, "nrrachodb1");
    k.ramka("boxRachOdb2", 2400, y + 190, Szer - 2400);
    k.pole("txtRachOdb2", 2400, y + 190, Szer - 2400, "nrrachodb2");

    // the account's last characters, the boxes W and P, "*", the currency and the amount
    y = 3 * WysWiersza;
    k.ramka("boxRachOdb3", 0, y + 190, 1800);
    k.pole("txtRachOdb3", 0, y + 190, 1800, "nrrachodb3");
    k.etykieta("labW", 1900, y, 400, QStringLiteral("W"), report::Align::Center);
    k.ramka("boxW", 1950, y + 190, 300);
    k.etykieta("labP", 2400, y, 400, QStringLiteral("P"), report::Align::Center);
    k.ramka("boxP", 2450, y + 190, 300);
    k.etykieta("labGwiazdka", 2850, y + 240, 200, QStringLiteral("*"), report::Align::Center);
    k.etykieta("labWaluta", 3200, y, 1000, QStringLiteral("waluta"));
    k.ramka("boxWaluta", 3200, y + 190, 1000);
    k.etykieta("labPLN", 3260, y + 240, 880, QStringLiteral("PLN"));
    k.etykieta("labKwota", 4400, y, 2000, QStringLiteral("kwota"));
    k.ramka("boxKwota", 4400, y + 190, Szer - 4400);
    k.pole("txtKwota", 4400, y + 190, Szer - 4400, "Kwota", QStringLiteral("0.00"), report::Align::Right);

    k.wiersz("RachZlec", 4, QStringLiteral("nr rach zleceniodawcy"), "NrRachZlec");
    k.wiersz("NazZlec", 5, QStringLiteral("nazwa zleceniodawcy"), "nazzlec");
    k.wiersz("NazZlecCd", 6, QStringLiteral("nazwa zleceniodawcy cd."), "nazzleccd");
    k.wiersz("Tytulem", 7, QStringLiteral("tytułem"), "Tytulem");
    k.wiersz("TytulemCd", 8, QStringLiteral("tytułem cd."), "tytulemcd");

    // the fee box and the signature box
    y = 9 * WysWiersza;
    k.etykieta("labOplata", 0, y, 2000, QStringLiteral("Opłata:"));
    k.ramka("boxOplata", 0, y + 190, 2000, 900);
    k.ramka("boxPodpis", 2400, y + 190, Szer - 2400, 900);
    k.linia("linPodpis", 2500, y + 850, Szer - 2600, true);
    k.etykieta("labPodpis", 2400, y + 900, Szer - 2400, podpis, report::Align::Center);

    // the frame of the copy and the cutting line under it
    s.add(Item::box(k.nazwa("boxKopia"), {0, gora, Szer, WysKopii - 300}).withPen(20));
    k.linia("linCiecie", 0, WysKopii - 150, Szer, true);
}

report::Report uklad(const char* nazwa, const QString& tytul, int pierwszaKopia)
{
    report::Report r(QString::fromLatin1(nazwa), tytul);
    r.margins = QMargins(Margines, Margines, Margines, Margines);
    report::Section& s = r.addSection(report::SectionKind::Detail, QStringLiteral("Detail1"), 2 * WysKopii);
    const QString zwykly = QStringLiteral("pieczęć, data i podpis(y) zleceniodawcy na ostatnim blankiecie");
    const QString ostatni = QStringLiteral("pieczęć, data i podpis(y) zleceniodawcy");
    kopia(s, pierwszaKopia, 0, zwykly);
    kopia(s, pierwszaKopia + 1, WysKopii, pierwszaKopia + 1 == 4 ? ostatni : zwykly);
    r.validate();
    return r;
}

} // namespace

const report::Report& dtrPrzelew()
{
    static const report::Report r = uklad("dtrPrzelew", QStringLiteral("Przelew 1,2 z 4"), 1);
    return r;
}

const report::Report& dtrPrzelew2()
{
    static const report::Report r = uklad("dtrPrzelew2", QStringLiteral("Przelew 3,4 z 4"), 3);
    return r;
}

} // namespace refdata
