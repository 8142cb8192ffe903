#include "contracts/ui/DrukUmow.h"

#include "common/Format.h"
#include "config/Stale.h"
#include "core/ReportData.h"

namespace contracts {

namespace {

using report::Align;
using report::Item;

const QString Kwota = QStringLiteral("# ##0,00 \"zł\"");
const QString Zwykla = QStringLiteral("0.00");
const QString Ukosniki = QStringLiteral("dd/MM/yyyy");
const QString Separator = QStringLiteral("dd-mm-yyyy");

constexpr int Wiersz = 240; // one line of 8.25 pt
constexpr int Odstep = 300; // line pitch
constexpr int Dwa = 480;    // a text two lines high

// Adds the items of one detail band; labels without a name of their own are numbered
// "lab1", "lab2" ..., lines "Line1" ..., boxes "Shape1" ...
class Pas {
public:
    explicit Pas(report::Section& s) : s_(s) {}

    Pas& napis(QRect r, const char* tekst, Align a = Align::Left)
    {
        return napis(QStringLiteral("lab%1").arg(++etykiety_), r, tekst, a);
    }
    Pas& napis(const QString& nazwa, QRect r, const char* tekst, Align a = Align::Left)
    {
        s_.add(Item::label(nazwa, r, QString::fromUtf8(tekst)).aligned(a));
        return *this;
    }
    Pas& tytul(QRect r, const char* tekst, Align a = Align::Center)
    {
        s_.add(Item::label(QStringLiteral("lab%1").arg(++etykiety_), r, QString::fromUtf8(tekst))
                   .withFont({QStringLiteral("Arial"), 12, true})
                   .aligned(a));
        return *this;
    }
    Pas& pole(QRect r, const char* kolumna, const QString& maska = {}, Align a = Align::Left)
    {
        const QString k = QString::fromLatin1(kolumna);
        s_.add(Item::field(QStringLiteral("txt%1_%2").arg(k).arg(++pola_), r, k, maska).aligned(a));
        return *this;
    }
    Pas& linia(int x, int y, int szer, bool kropki = false)
    {
        s_.add(Item::hline(QStringLiteral("Line%1").arg(++linie_), x, y, szer, kropki));
        return *this;
    }
    Pas& ramka(QRect r, bool szara = false)
    {
        s_.add(Item::box(QStringLiteral("Shape%1").arg(++ramki_), r, true, szara));
        return *this;
    }

private:
    report::Section& s_;
    int etykiety_ = 0, pola_ = 0, linie_ = 0, ramki_ = 0;
};

report::Report raport(const char* nazwa, const char* tytul)
{
    report::Report r(QString::fromLatin1(nazwa), QString::fromUtf8(tytul));
    r.margins = {1000, 800, 1000, 800};
    r.printsWithoutRows = true;
    r.addSection(report::SectionKind::ReportHeader, QStringLiteral("ReportHeader"), 0);
    r.addSection(report::SectionKind::PageHeader, QStringLiteral("PageHeader"), 0);
    return r;
}

void zakoncz(report::Report& r)
{
    r.addSection(report::SectionKind::PageFooter, QStringLiteral("PageFooter"), 0);
    r.addSection(report::SectionKind::ReportFooter, QStringLiteral("ReportFooter"), 0);
    r.validate();
}

// Four payer lines named `nazwy`, one under the other from (x, y).
void platnik(Pas& p, const std::array<const char*, 4>& nazwy, int x, int y, int szer)
{
    for (int i = 0; i < 4; ++i)
        p.napis(QString::fromLatin1(nazwy[std::size_t(i)]), {x, y + i * Odstep, szer, Wiersz}, "");
}

report::Report zbudujUZL()
{
    report::Report r = raport("dtrUZL", "Umowa zlecenie");
    const int w = r.bandWidth();
    const int pol = w / 2;
    Pas p(r.addSection(report::SectionKind::Detail, QStringLiteral("UZL_Detail"), 13400));
    p.tytul({0, 0, w, 360}, "Umowa - Zlecenie");
    p.napis({0, 700, pol - 200, Wiersz}, "Zleceniodawca:");
    platnik(p, {"Label1", "Label2", "Label3", "Label4"}, 0, 1000, pol - 200);
    p.napis({pol, 700, pol, Wiersz}, "Zleceniobiorca:")
        .pole({pol, 1000, pol, Wiersz}, "IMNAZ")
        .napis({pol, 1300, 1500, Wiersz}, "Imię ojca / matki:")
        .pole({pol + 1550, 1300, pol - 1550, Wiersz}, "IMOJMA")
        .napis({pol, 1600, 700, Wiersz}, "Adres:")
        .pole({pol + 750, 1600, pol - 750, Wiersz}, "ADRES1")
        .pole({pol + 750, 1900, pol - 750, Wiersz}, "ADRES2")
        .napis({pol, 2200, pol, Wiersz}, "legitymujący się dowodem osobistym")
        .napis({pol, 2500, 700, Wiersz}, "numer:")
        .pole({pol + 750, 2500, pol - 750, Wiersz}, "DOWOD")
        .napis({pol, 2800, 700, Wiersz}, "pesel:")
        .pole({pol + 750, 2800, pol - 750, Wiersz}, "PESEL");
    p.napis({0, 3300, w, Wiersz}, "zawierają umowę następującej treści:");
    const int t = 300; // the clauses' text after their numbers
    p.napis({0, 3700, t, Wiersz}, "1.")
        .napis({t, 3700, w - t, Wiersz}, "Zleceniodawca zleca zleceniobiorcy wykonanie następującej pracy:")
        .pole({t, 4000, w - t, Dwa}, "PRZEDM")
        .napis({t, 4550, 1800, Wiersz}, "w terminie od dnia:")
        .pole({t + 1850, 4550, 1300, Wiersz}, "DATA_OD", Ukosniki)
        .napis({t + 3250, 4550, 900, Wiersz}, "do dnia:")
        .pole({t + 4200, 4550, 1300, Wiersz}, "DATA_DO", Ukosniki);
    p.napis({0, 4950, t, Wiersz}, "2.")
        .napis({t, 4950, w - t, Wiersz}, "Zlecenie wykonywane będzie [ ] nie będzie [ ] w siedzibie zleceniodawcy. ");
    p.napis({0, 5350, t, Wiersz}, "3.")
        .napis({t, 5350, w - t, Dwa},
               "Z tytułu wykonania zleconej pracy Zleceniobiorca otrzyma wynagrodzenie w wysokości:")
        .pole({t, 5850, 2500, Wiersz}, "BRUTTO", Kwota, Align::Right)
        .napis({t, 6150, 800, Wiersz}, "słownie:")
        .pole({t + 850, 6150, w - t - 850, Dwa}, "SLOWNIE2");
    p.napis({0, 6750, t, Wiersz}, "4.")
        .napis({t, 6750, w - t, 720},
               "Wypłata wynagrodzenia nastąpi po wystawieniu rachunku przez Zleceniobiorcę i stwierdzenia przez "
               "Zleceniodawcę terminowego i prawidłowego wykonania zleconej pracy, będącej przedmiotem niniejszej "
               "umowy.");
    p.napis({0, 7550, t, Wiersz}, "5.")
        .napis({t, 7550, w - t, Wiersz},
               "W sprawach niunormowanych tą umowa mają zastosowanie przepisy Kodeksu Cywilnego");
    p.napis({0, 7950, t, Wiersz}, "6.")
        .napis({t, 7950, w - t, 720},
               "Zleceniobiorca oświadcza, że wnosi [ ] nie wnosi [ ] o objęcie go dobrowolnym ubezpieczeniem "
               "emerytalnym [ ], rentowym [ ], chorobowym [ ], zdrowotnym [ ] z tytułu pracy na podstawie umowy - "
               "zlecenia.");
    p.napis({0, 8750, t, Wiersz}, "7.")
        .napis({t, 8750, w - t, Dwa},
               "Umowa została sporządzona w dwóch jednobrzmiących egzemplarzach, po jednym dla każdej ze stron.");
    p.napis({0, 9350, t, Wiersz}, "8.").napis({t, 9350, w - t, Wiersz}, "Inne postanowienia umowy:");
    for (int i = 0; i < 3; ++i)
        p.linia(t, 9900 + i * 400, w - t, true);
    p.napis(QStringLiteral("Label31"), {0, 11200, 3500, Wiersz}, "Miasto, dnia", Align::Right)
        .pole({3550, 11200, 1300, Wiersz}, "DATA_ZAW", Ukosniki);
    p.napis({0, 12000, 3600, Wiersz}, "Zleceniobiorca:", Align::Center)
        .napis({w - 3600, 12000, 3600, Wiersz}, "Zleceniodawca:", Align::Center)
        .linia(0, 12700, 3600, true)
        .linia(w - 3600, 12700, 3600, true)
        .linia(0, 13100, 3600, true)
        .linia(w - 3600, 13100, 3600, true);
    zakoncz(r);
    return r;
}

report::Report zbudujUOD()
{
    report::Report r = raport("dtrUOD", "Umowa o dzieło");
    const int w = r.bandWidth();
    Pas p(r.addSection(report::SectionKind::Detail, QStringLiteral("UOD_Detail"), 13600));
    p.napis(QStringLiteral("Label39"), {w - 4800, 0, 3450, Wiersz}, "DATA_WYP:", Align::Right)
        .pole({w - 1300, 0, 1300, Wiersz}, "DATA_WYP", Separator);
    p.tytul({0, 500, w - 2000, 360}, "UMOWA O DZIEŁO nr", Align::Right).pole({w - 1950, 560, 1950, Wiersz}, "UOD_NR");
    p.napis({0, 1100, 1500, Wiersz}, "Zawarta w dniu")
        .pole({1550, 1100, 1300, Wiersz}, "DATA_ZAW", Ukosniki)
        .napis({2900, 1100, 1000, Wiersz}, "pomiędzy");
    platnik(p, {"Label13", "Label14", "Label15", "Label16"}, 0, 1400, w);
    p.napis({0, 2650, w, Wiersz}, "zwanym dalej ZAMAWIAJĄCYM, reprezentowanym przez")
        .napis({0, 2950, 300, Wiersz}, "1)")
        .pole({300, 2950, w / 2 - 400, Wiersz}, "OS1")
        .napis({w / 2, 2950, 300, Wiersz}, "2)")
        .pole({w / 2 + 300, 2950, w / 2 - 300, Wiersz}, "OS2")
        .napis({0, 3250, w, Wiersz}, "a")
        .pole({0, 3550, w, Wiersz}, "IMNAZ")
        .napis({0, 3850, 1500, Wiersz}, "Imię ojca / matki:")
        .pole({1550, 3850, w - 1550, Wiersz}, "OJMA")
        .napis({0, 4150, 700, Wiersz}, "Adres:")
        .pole({750, 4150, w - 750, Wiersz}, "ADRES1")
        .pole({750, 4450, w - 750, Wiersz}, "ADRES2")
        .napis({0, 4750, 3400, Wiersz}, "legitymujący się dowodem osobistym:")
        .napis({3450, 4750, 700, Wiersz}, "numer:")
        .pole({4200, 4750, 2000, Wiersz}, "DOWOD")
        .napis({6300, 4750, 600, Wiersz}, "pesel:")
        .pole({6950, 4750, w - 6950, Wiersz}, "PESEL")
        .napis({0, 5050, w, Wiersz}, "zwanym dalej WYKONAWCĄ.");
    const int t = 300;
    p.napis({0, 5500, t, Wiersz}, "1.")
        .napis({t, 5500, w - t, Wiersz}, "ZAMAWIAJĄCY zleca WYKONAWCY wykonanie następującej pracy:")
        .pole({t, 5800, w - t, Dwa}, "PRZEDM");
    p.napis({0, 6400, t, Wiersz}, "2.")
        .napis({t, 6400, 3900, Wiersz}, "Wykonanie dzieła nastąpi w okresie  od dnia")
        .pole({t + 3950, 6400, 1300, Wiersz}, "DATA_OD", Ukosniki)
        .napis({t + 5300, 6400, 800, Wiersz}, "do dnia")
        .pole({t + 6150, 6400, 1300, Wiersz}, "DATA_DO", Ukosniki);
    p.napis({0, 6800, t, Wiersz}, "3.")
        .napis({t, 6800, w - t - 2600, Dwa},
               "Z tytułu wykonania zamówionego dzieła WYKONAWCA otrzyma wynagrodzenie w wysokości:")
        .pole({w - 2500, 6800, 2500, Wiersz}, "BRUTTO", Kwota, Align::Right)
        .napis({t, 7350, 800, Wiersz}, "słownie:")
        .pole({t + 850, 7350, w - t - 850, Dwa}, "SLOWNIE2");
    p.napis({0, 7950, t, Wiersz}, "4.")
        .napis({t, 7950, w - t, 720},
               "Wypłata wynagrodzenia nastąpi po wystawieniu rachunku przez WYKONAWCĘ i stwierdzeniu przez "
               "ZAMAWIAJĄCEGO terminowego i prawidłowego wykonaniia dzieła, będącego przedmiotem niniejszej umowy.");
    p.napis({0, 8750, t, Wiersz}, "5.")
        .napis({t, 8750, w - t, Wiersz},
               "W sprawach nie unormowanych tą umową mowie mają zastosowanie przepisy Kodeksu Cywilnego.");
    p.napis({0, 9150, t, Wiersz}, "6.").napis({t, 9150, w - t, Wiersz}, "Postanowienia dodatkowe:");
    p.linia(t, 9700, w - t, true).linia(t, 10100, w - t, true);
    p.napis({0, 10500, t, Wiersz}, "7.")
        .napis({t, 10500, w - t, Dwa},
               "Umowa została sporządzona w dwóch jednobrzmiących egzemplarzach, po jednym dla stron.");
    p.napis({0, 11400, 3600, Wiersz}, "WYKONAWCA", Align::Center)
        .napis({w - 3600, 11400, 3600, Wiersz}, "ZAMAWIAJĄCY", Align::Center)
        .linia(0, 12300, 3600, true)
        .linia(w - 3600, 12300, 3600, true)
        .napis({0, 12350, 3600, Wiersz}, "podpis", Align::Center)
        .napis({w - 3600, 12350, 3600, Wiersz}, "podpis", Align::Center);
    zakoncz(r);
    return r;
}

report::Report zbudujUZLRach()
{
    report::Report r = raport("dtrUZLRach", "Rachunek z umowy zlecenia");
    const int w = r.bandWidth();
    Pas p(r.addSection(report::SectionKind::Detail, QStringLiteral("UZLRACH_Detail"), 12600));
    p.tytul({0, 0, w, 360}, "RACHUNEK DO UMOWY ZLECENIA", Align::Left);
    p.napis({0, 500, 2100, Wiersz}, "Umowa zlecenie z dnia")
        .pole({2150, 500, 1300, Wiersz}, "DATA_ZAW")
        .napis({3500, 500, 700, Wiersz}, "numer")
        .pole({4250, 500, 1500, Wiersz}, "UZL_NR");
    // the contractor
    p.napis({0, 900, 900, Wiersz}, "Nazwisko")
        .pole({950, 900, 3000, Wiersz}, "NAZ")
        .napis({4100, 900, 600, Wiersz}, "Imię")
        .pole({4750, 900, 2500, Wiersz}, "IMIE_1")
        .napis({0, 1200, 900, Wiersz}, "PESEL")
        .pole({950, 1200, 2000, Wiersz}, "PESEL")
        .napis({4100, 1200, 600, Wiersz}, "NIP")
        .pole({4750, 1200, 2000, Wiersz}, "NIP")
        .napis({0, 1500, 2500, Wiersz}, "Miejsce zamieszkania")
        .napis({0, 1800, 1700, Wiersz}, "Gmina / Dzielnica")
        .pole({1750, 1800, 2300, Wiersz}, "GM_DZ")
        .napis({4100, 1800, 1200, Wiersz}, "Województwo")
        .pole({5350, 1800, 2500, Wiersz}, "WOJ")
        .napis({0, 2100, 600, Wiersz}, "Ulica")
        .pole({650, 2100, 3000, Wiersz}, "ULICA")
        .napis({3700, 2100, 800, Wiersz}, "Nr domu")
        .pole({4550, 2100, 800, Wiersz}, "NR_DOMU")
        .napis({5400, 2100, 1300, Wiersz}, "Nr mieszkania")
        .pole({6750, 2100, 800, Wiersz}, "NR_MIESZ")
        .napis({0, 2400, 1300, Wiersz}, "Kod pocztowy")
        .pole({1350, 2400, 900, Wiersz}, "KOD")
        .napis({2300, 2400, 1200, Wiersz}, "Miejscowość")
        .pole({3550, 2400, 3500, Wiersz}, "MIASTO")
        .napis({0, 2700, 2400, Wiersz}, "Adres urzędu skarbowego")
        .pole({2450, 2700, w - 2450, Wiersz}, "NAZWA")
        .pole({2450, 3000, w - 2450, Wiersz}, "USADRES");
    // main grid: a header row and a value row
    const struct {
        const char* naglowek;
        const char* kolumna;
        bool szara;
    } kolumny[] = {
        {"Wynagro- dzenie brutto (przychód)", "BRUTTO", false},
        {"ubezp. emerytalne", "FEPRC", true},
        {"ubezp. rentowe", "FRPRC", true},
        {"ubezp. chorobowe", "FCPRC", true},
        {"Razem składki", "SKLRAZEM", true},
        {"Koszty uzyskania przychodu", "KOSZT_UZ", false},
        {"Podstawa wymiaru   skł. ubezp. zdrowotn.", "PODSTUBZDR", false},
        {"Podstawa naliczenia podatku dochodow.", "PODSTPOD", false},
        {"Potrącona zaliczka na podatek dochod.", "POTRZAL", false},
        {"SKŁADKA ubezpiecz. zdrowot- nego", "UBZDR", false},
        {"Należna zaliczka na podatek dochod.", "PODATEK", false},
        {"Do wypłaty", "NETTO", false},
    };
    const int n = int(std::size(kolumny));
    const int k = w / n;
    p.napis({k, 3400, 5 * k, Wiersz}, "ODLICZENIA OD DOCHODU", Align::Center)
        .ramka({k, 3400, 5 * k, Wiersz + 60})
        .napis({k, 3700, 4 * k, Wiersz}, "Składki ubezpieczeń społecznych", Align::Center)
        .ramka({k, 3700, 4 * k, Wiersz + 60}, true);
    for (int i = 0; i < n; ++i) {
        const auto& c = kolumny[i];
        p.ramka({i * k, 4000, k, 960}, c.szara)
            .napis({i * k + 30, 4030, k - 60, 900}, c.naglowek, Align::Center)
            .ramka({i * k, 4960, k, 360})
            .pole({i * k + 30, 5020, k - 60, Wiersz}, c.kolumna, Zwykla, Align::Right);
    }
    // contributions grid, left half
    const int l = w / 2 - 200;
    const int c0 = 2000, c1 = (l - c0) / 3;
    p.napis({0, 5600, l, Wiersz}, "SKŁADKI UBEZPIECZEŃ SPOŁECZNYCH", Align::Center)
        .ramka({0, 5900, c0, 600})
        .napis({30, 6000, c0 - 60, Wiersz}, "Tytuł składki", Align::Center)
        .ramka({c0, 5900, 2 * c1, 300})
        .napis({c0, 5930, 2 * c1, Wiersz}, "Pokryte ze środków", Align::Center)
        .ramka({c0, 6200, c1, 300})
        .napis({c0, 6230, c1, Wiersz}, "Zleceniobiorcy", Align::Center)
        .ramka({c0 + c1, 6200, c1, 300})
        .napis({c0 + c1, 6230, c1, Wiersz}, "Zleceniodawcy", Align::Center)
        .ramka({c0 + 2 * c1, 5900, c1, 600})
        .napis({c0 + 2 * c1, 6000, c1, Wiersz}, "RAZEM", Align::Center);
    const struct {
        const char* tytul;
        const char* zlecenio; // nullptr: a shaded empty cell
        const char* zleceniodawca;
        const char* razem;
    } wiersze[] = {
        {"ubezpieczenie emerytalne", "FEPRC", "FEPRD", "FE2"},
        {"ubezpieczenie rentowe", "FRPRC", "FRPRD", "FR2"},
        {"ubezpieczenie chorobowe", "FCPRC", nullptr, "FCPRC"},
        {"ubezpieczenie wypadkowe", nullptr, "FWPRD", "FWPRD"},
    };
    int y = 6500;
    for (const auto& wr : wiersze) {
        p.ramka({0, y, c0, 300}).napis({30, y + 30, c0 - 60, Wiersz}, wr.tytul);
        const char* komorki[] = {wr.zlecenio, wr.zleceniodawca, wr.razem};
        for (int i = 0; i < 3; ++i) {
            const QRect kom{c0 + i * c1, y, c1, 300};
            p.ramka(kom, komorki[i] == nullptr);
            if (komorki[i])
                p.pole(kom.adjusted(30, 30, -30, -30), komorki[i], Zwykla, Align::Right);
        }
        y += 300;
    }
    p.napis({0, y + 200, 2300, Wiersz}, "Składki przekazano do ZUS")
        .linia(0, y + 700, 2000, true)
        .napis({2050, y + 500, 300, Wiersz}, "r.")
        .ramka({c0 + c1, y, c1, 300}, true)
        .napis({c0 + c1 + 30, y + 30, c1 - 60, Wiersz}, "ubezpieczenie zdrowotne")
        .ramka({c0 + 2 * c1, y, c1, 300})
        .pole({c0 + 2 * c1 + 30, y + 30, c1 - 60, Wiersz}, "UBZDR", Zwykla, Align::Right);
    // right half: approval
    const int x = w / 2;
    p.ramka({x, 5600, w - x, 3900})
        .napis({x + 100, 5700, w - x - 200, Dwa}, "Stwierdzam, że praca umowna została wykonana w dniu:")
        .linia(x + 100, 6450, w - x - 200, true)
        .napis({x + 100, 6600, w - x - 200, Wiersz}, "Uwagi i zastrzeżenia")
        .linia(x + 100, 7100, w - x - 200, true)
        .linia(x + 100, 7450, w - x - 200, true)
        .napis({x + 100, 7650, 2800, Wiersz}, "Zatwierdzam do wypłaty kwotę:")
        .pole({x + 2950, 7650, w - x - 3050, Wiersz}, "NETTO", Zwykla, Align::Right)
        .napis({x + 100, 7950, 800, Wiersz}, "słownie:")
        .pole({x + 950, 7950, w - x - 1050, Dwa}, "SLOWNIE")
        .linia(x + 100, 9100, 1500, true)
        .linia(x + 1900, 9100, w - x - 2000, true)
        .napis({x + 100, 9150, 1500, Wiersz}, "data", Align::Center)
        .napis({x + 1900, 9150, w - x - 2000, Wiersz}, "podpis zleceniodawcy", Align::Center);
    // receipts
    const int yk = 9800;
    const struct {
        const char* tytul;
        const char* podpis;
    } kwity[] = {{"Wymienioną kwotę wypłacono", "podpis os. dok. wypłaty"},
                 {"Wymienioną kwotę otrzymałem", "podpis zleceniobiorcy"}};
    for (int i = 0; i < 2; ++i) {
        const int xk = i * (w / 2);
        const int sk = w / 2 - 100;
        p.ramka({xk, yk, sk, 1900})
            .napis({xk + 100, yk + 100, sk - 200, Wiersz}, kwity[i].tytul)
            .linia(xk + 100, yk + 1300, 1500, true)
            .linia(xk + 1900, yk + 1300, sk - 2000, true)
            .napis({xk + 100, yk + 1350, 1500, Wiersz}, "data", Align::Center)
            .napis({xk + 1900, yk + 1350, sk - 2000, Wiersz}, kwity[i].podpis, Align::Center);
    }
    zakoncz(r);
    return r;
}

report::Report zbudujUODRach()
{
    report::Report r = raport("dtrUODRach", "Rachunku z umowy o dzieło");
    const int w = r.bandWidth();
    Pas p(r.addSection(report::SectionKind::Detail, QStringLiteral("UODRACH_Detail"), 12400));
    p.napis(QStringLiteral("Label40"), {w - 4800, 0, 3450, Wiersz}, "", Align::Right)
        .pole({w - 1300, 0, 1300, Wiersz}, "DATA_WYP", Separator);
    p.tytul({0, 500, w - 2000, 360}, "UMOWA O DZIEŁO nr", Align::Right).pole({w - 1950, 560, 1950, Wiersz}, "UOD_NR");
    p.napis({0, 1100, 1800, Wiersz}, "RACHUNEK z dnia")
        .pole({1850, 1100, 1300, Wiersz}, "DATA_WYP", Separator)
        .napis({0, 1450, 900, Wiersz}, "Wystawił")
        .linia(950, 1650, w - 950, true)
        .napis({0, 1800, 900, Wiersz}, "dla")
        .linia(950, 2000, w - 950, true)
        .napis({0, 2150, 4200, Wiersz}, "za wykonanie pracy zgodnie z umową z dnia")
        .pole({4250, 2150, 1300, Wiersz}, "DATA_ZAW", Separator);
    const struct {
        const char* napis;
        const char* kolumna;
    } linie[] = {
        {"1. Kwota rachunku brutto", "BRUTTO"},
        {"2. Składka emerytalna", "FEPRC"},
        {"3. Składka rentowa", "FRPRC"},
        {"4. Składka chorobowa", "FCPRC"},
        {"5. Przychód", "PRZYCHOD"},
        {"6. Koszty uzyskania przychodu", "KOSZT_UZ"},
        {"7. Podstawa opodatkowania", "PODSTAWA"},
        {"8. Należny podatek", "PODATEK"},
        {"9. Składka na ubezp. zdrowotne", "UBZDR"},
        {"10. Podatek netto", "PODATNET"},
        {"11. Do wypłaty", "NETTO"},
    };
    int y = 2600;
    for (const auto& l : linie) {
        p.napis({0, y, 4000, Wiersz}, l.napis).pole({4050, y, 2500, Wiersz}, l.kolumna, Kwota, Align::Right);
        y += Odstep;
    }
    p.napis({0, y + 100, 800, Wiersz}, "słownie:").pole({850, y + 100, w - 850, Dwa}, "SLOWNIE");
    y += 750;
    p.napis({0, y, w, Wiersz}, "Wyżej wymienioną kwotę otrzymałem.")
        .napis({0, y + 400, 600, Wiersz}, "Data")
        .linia(650, y + 600, 2500, true)
        .napis({3400, y + 400, 800, Wiersz}, "podpis")
        .linia(4250, y + 600, w - 4250, true);
    y += 1000;
    p.napis({0, y, 900, Wiersz}, "Nazwisko")
        .pole({950, y, 3500, Wiersz}, "NAZ")
        .napis({0, y + 300, 800, Wiersz}, "Imiona")
        .napis({850, y + 300, 250, Wiersz}, "1.")
        .pole({1100, y + 300, 2500, Wiersz}, "IMIE_1")
        .napis({3700, y + 300, 250, Wiersz}, "2.")
        .pole({3950, y + 300, 2500, Wiersz}, "IMIE_2")
        .napis({0, y + 600, 900, Wiersz}, "Imię ojca")
        .pole({950, y + 600, 2500, Wiersz}, "IMIE_OJ")
        .napis({3700, y + 600, 1000, Wiersz}, "Imię matki")
        .pole({4750, y + 600, 2500, Wiersz}, "IMIE_MAT")
        .napis({0, y + 900, 1700, Wiersz}, "Miejsce urodzenia")
        .pole({1750, y + 900, 2500, Wiersz}, "MIEJSCE_UR")
        .napis({4350, y + 900, 500, Wiersz}, "data")
        .pole({4900, y + 900, 1300, Wiersz}, "DATA_UR")
        .napis({0, y + 1200, 1300, Wiersz}, "Numer PESEL")
        .pole({1350, y + 1200, 2000, Wiersz}, "PESEL")
        .napis({3700, y + 1200, 500, Wiersz}, "NIP")
        .pole({4250, y + 1200, 2000, Wiersz}, "NIP")
        .napis({0, y + 1500, 2500, Wiersz}, "Miejsce zamieszkania")
        .napis({0, y + 1800, 1600, Wiersz}, "Gmina/Dzielnica")
        .pole({1650, y + 1800, 2300, Wiersz}, "GM_DZ")
        .napis({4100, y + 1800, 1200, Wiersz}, "Województwo")
        .pole({5350, y + 1800, 2500, Wiersz}, "WOJ")
        .napis({0, y + 2100, 600, Wiersz}, "Ulica")
        .pole({650, y + 2100, 3000, Wiersz}, "ULICA")
        .napis({3700, y + 2100, 800, Wiersz}, "Nr domu")
        .pole({4550, y + 2100, 800, Wiersz}, "NR_DOMU")
        .napis({5400, y + 2100, 900, Wiersz}, "Nr miesz")
        .pole({6350, y + 2100, 800, Wiersz}, "NR_MIESZ")
        .napis({0, y + 2400, 1300, Wiersz}, "Kod pocztowy")
        .pole({1350, y + 2400, 900, Wiersz}, "KOD")
        .napis({2300, y + 2400, 1200, Wiersz}, "Miejscowość")
        .pole({3550, y + 2400, 3500, Wiersz}, "MIASTO")
        .napis({0, y + 2700, 2400, Wiersz}, "Adres Urzędu Skarbowego")
        .pole({2450, y + 2700, w - 2450, Wiersz}, "NAZWA")
        .pole({2450, y + 3000, w - 2450, Wiersz}, "ADRESUS");
    y += 3600;
    p.napis({0, y, 3600, Wiersz}, "WYKONAWCA", Align::Center)
        .napis({w - 3600, y, 3600, Wiersz}, "ZAMAWIAJĄCY", Align::Center)
        .linia(0, y + 800, 3600, true)
        .linia(w - 3600, y + 800, 3600, true)
        .napis({0, y + 850, 3600, Wiersz}, "podpis", Align::Center)
        .napis({w - 3600, y + 850, 3600, Wiersz}, "podpis", Align::Center);
    zakoncz(r);
    return r;
}

report::Report zbudujHONRach()
{
    report::Report r = raport("dtrHONRach", "Wydruk rachunku");
    const int w = r.bandWidth();
    Pas p(r.addSection(report::SectionKind::Detail, QStringLiteral("HON_Detail"), 12000));
    platnik(p, {"Label18", "Label19", "Label20", "Label21"}, 0, 0, w / 2);
    p.napis(QStringLiteral("Label22"), {w / 2, 0, w / 2, Wiersz}, "", Align::Right);
    p.tytul({0, 1500, w, 360}, "Pokwitowanie zapłaty");
    p.napis({0, 2100, 600, Wiersz}, "Dla:")
        .pole({650, 2100, w - 650, Wiersz}, "IMNAZ")
        .napis({0, 2400, 600, Wiersz}, "ul.:")
        .pole({650, 2400, w - 650, Wiersz}, "ADRES")
        .pole({650, 2700, w - 650, Wiersz}, "ADRES2")
        .napis({0, 3100, w, Wiersz}, "Za wykonanie następującej pracy:")
        .pole({0, 3400, w, Dwa}, "PRZEDM")
        .napis({0, 4000, 700, Wiersz}, "z dnia:")
        .pole({750, 4000, 1300, Wiersz}, "DATA_ZAW", Ukosniki)
        .napis({2150, 4000, 900, Wiersz}, "na kwotę:")
        .pole({3100, 4000, 2200, Wiersz}, "BRUTTO", Kwota, Align::Right)
        .napis({5400, 4000, 800, Wiersz}, "słownie:")
        .pole({0, 4300, w, Dwa}, "SLOWNIE2");
    const struct {
        const char* napis;
        const char* kolumna;
    } linie[] = {{"Kwota wynagrodzenia brutto:", "BRUTTO"},
                 {"Koszty uzyskania:", "KOSZT_UZ"},
                 {"Podstawa opodatkowania:", "PODSTPOD"},
                 {"Zaliczka na podatek dochodowy:", "PODATEK"},
                 {"Kwota do wypłaty netto:", "NETTO"}};
    int y = 4950;
    for (const auto& l : linie) {
        p.napis({0, y, 3200, Wiersz}, l.napis).pole({3250, y, 2200, Wiersz}, l.kolumna, Kwota, Align::Right);
        y += Odstep;
    }
    p.napis({5500, y - Odstep, 800, Wiersz}, "słownie:").pole({0, y, w, Dwa}, "SLOWNIE");
    y += 800;
    p.linia(0, y + 400, 3600, true)
        .linia(w - 3600, y + 400, 3600, true)
        .napis({0, y + 450, 3600, Wiersz}, "Sporządził", Align::Center)
        .napis({w - 3600, y + 450, 3600, Wiersz}, "Zatwierdzam", Align::Center);
    y += 1000;
    p.napis({0, y, 2000, Wiersz}, "Kwituję odbiór kwoty:")
        .pole({2050, y, 2200, Wiersz}, "NETTO", Kwota, Align::Right)
        .napis({4350, y, 800, Wiersz}, "słownie:")
        .pole({0, y + 300, w, Dwa}, "SLOWNIE")
        .linia(w - 3600, y + 1300, 3600, true)
        .napis({w - 3600, y + 1350, 3600, Wiersz}, "Wykonawca", Align::Center);
    y += 1900;
    p.napis({0, y, 3200, Wiersz}, "Należny podatek przekazano dnia:")
        .linia(3250, y + 200, 2000, true)
        .napis({0, y + 300, 2200, Wiersz}, "do Urzędu Skarbowego:")
        .pole({2250, y + 300, w - 2250, Wiersz}, "NAZWA")
        .pole({2250, y + 600, w - 2250, Wiersz}, "ADRESUS")
        .pole({2250, y + 900, w - 2250, Wiersz}, "ADRESUS2")
        .napis({0, y + 1200, 700, Wiersz}, "Bank:")
        .pole({750, y + 1200, w - 750, Wiersz}, "BANK")
        .napis({0, y + 1500, 700, Wiersz}, "Konto:")
        .pole({750, y + 1500, w - 750, Wiersz}, "KONTO");
    zakoncz(r);
    return r;
}

// The four payer lines of a report run: settings 300, 301, 304, 303.
report::ReportRun& zPlatnikiem(report::ReportRun& run, const config::Stale& s, const std::array<const char*, 4>& nazwy)
{
    const std::array<const QString*, 4> linie{&s.DaneFirmy[0], &s.DaneFirmy[1], &s.DaneFirmy[4], &s.DaneFirmy[3]};
    for (std::size_t i = 0; i < 4; ++i)
        run.setCaption(QString::fromLatin1(nazwy[i]), *linie[i]);
    return run;
}

report::PrintResult drukuj(core::DataEnvironment& de, const config::Stale& stale, report::PrintServices& druk,
                           const char* polecenie, const QString& warunek, int id, const std::function<bool()>& wPliku,
                           std::function<report::ReportRun()> start)
{
    const QString nazwa = QString::fromLatin1(polecenie);
    const QString tekst =
        de.command(nazwa).def().baseText + QStringLiteral(" WHERE (") + warunek + QStringLiteral(" = ?)");
    return core::printCommands(de, stale, druk, report::PrintGroup::Others,
                               {{.command = nazwa,
                                 .text = core::CommandText{tekst, {id}},
                                 .startUp = core::GdyWPliku(wPliku, [&] { return std::optional(start()); }),
                                 .directRange = report::PageRange::firstPage()}});
}

QString miasto(const config::Stale& s) { return s.MiastoDok + QStringLiteral(", dnia"); }

} // namespace

const report::Report& dtrUZL()
{
    static const report::Report r = zbudujUZL();
    return r;
}
const report::Report& dtrUZLRach()
{
    static const report::Report r = zbudujUZLRach();
    return r;
}
const report::Report& dtrUOD()
{
    static const report::Report r = zbudujUOD();
    return r;
}
const report::Report& dtrUODRach()
{
    static const report::Report r = zbudujUODRach();
    return r;
}
const report::Report& dtrHONRach()
{
    static const report::Report r = zbudujHONRach();
    return r;
}

report::PrintResult DrukujUZL(core::DataEnvironment& de, const config::Stale& stale, report::PrintServices& druk,
                              int id, const std::function<bool()>& wPliku)
{
    return drukuj(de, stale, druk, "UZL", QStringLiteral("UZL.UZLID"), id, wPliku, [&] {
        report::ReportRun run(dtrUZL());
        zPlatnikiem(run, stale, {"Label1", "Label2", "Label3", "Label4"})
            .setCaption(QStringLiteral("Label31"), miasto(stale));
        return run;
    });
}

report::PrintResult DrukujRachunekUZL(core::DataEnvironment& de, const config::Stale& stale,
                                      report::PrintServices& druk, int id, const std::function<bool()>& wPliku)
{
    return drukuj(de, stale, druk, "UZLRACH", QStringLiteral("UZL.UZLID"), id, wPliku,
                  [] { return report::ReportRun(dtrUZLRach()); });
}

report::PrintResult DrukujUOD(core::DataEnvironment& de, const config::Stale& stale, report::PrintServices& druk,
                              int id, const std::function<bool()>& wPliku)
{
    return drukuj(de, stale, druk, "UOD", QStringLiteral("UOD.UODID"), id, wPliku, [&] {
        report::ReportRun run(dtrUOD());
        zPlatnikiem(run, stale, {"Label13", "Label14", "Label15", "Label16"})
            .setCaption(QStringLiteral("Label39"), miasto(stale));
        return run;
    });
}

report::PrintResult DrukujRachunekUOD(core::DataEnvironment& de, const config::Stale& stale,
                                      report::PrintServices& druk, int id, const std::function<bool()>& wPliku)
{
    return drukuj(de, stale, druk, "UODRACH", QStringLiteral("UOD.UODID"), id, wPliku, [&] {
        report::ReportRun run(dtrUODRach());
        run.setCaption(QStringLiteral("Label40"), miasto(stale));
        return run;
    });
}

report::PrintResult DrukujRachunekHON(core::DataEnvironment& de, const config::Stale& stale,
                                      report::PrintServices& druk, int id, const std::function<bool()>& wPliku)
{
    return drukuj(de, stale, druk, "HON", QStringLiteral("HON.HONID"), id, wPliku, [&] {
        report::ReportRun run(dtrHONRach());
        zPlatnikiem(run, stale, {"Label18", "Label19", "Label20", "Label21"})
            .setCaption(QStringLiteral("Label22"),
                        stale.MiastoDok + QStringLiteral(", dnia ") + conv::formatDate(druk.today));
        return run;
    });
}

} // namespace contracts
