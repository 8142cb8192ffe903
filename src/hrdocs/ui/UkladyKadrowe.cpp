#include "hrdocs/ui/UkladyKadrowe.h"

#include <algorithm>
#include <cmath>

namespace hrdocs {

namespace {

using report::Align;
using report::Item;
using report::SectionKind;
using report::twipsFromCm;

const report::Font Tytul{QStringLiteral("Arial"), 12, true};
const report::Font Maly{QStringLiteral("Arial"), 6.75};
constexpr int Wiersz = 240; // one line of text

QString u(const char* t) { return QString::fromUtf8(t); }

Item napis(const QString& nazwa, QRect r, const QString& tekst) { return Item::label(nazwa, r, tekst); }

// Writes a printed form top to bottom: texts, named labels that the printout fills, writing
// lines with their captions under them. Unnamed items are numbered per report.
class Formularz {
public:
    Formularz(report::Section& s, int szerokosc, int& licznik) : s_(s), w_(szerokosc), n_(licznik) {}

    int y = 0;
    int szerokosc() const { return w_; }
    report::Section& s() { return s_; }
    // Makes the section tall enough for everything written so far. Call it before the
    // report gets its next section (the section lives in the report's list).
    void koniec() { s_.height = std::max(s_.height, y + Wiersz); }

    // A fixed text at (x, y).
    Formularz& tekst(const char* t, int x = 0, int szer = 0, Align a = Align::Left, const report::Font* f = nullptr)
    {
        Item i = napis(nowa("lbl"), {x, y, szer ? szer : w_ - x, Wiersz}, u(t)).aligned(a);
        if (f)
            i.withFont(*f);
        s_.add(std::move(i));
        return *this;
    }
    // A label filled at print time.
    Formularz& pole(const char* nazwa, int x, int szer, const char* projekt = "")
    {
        s_.add(napis(QString::fromLatin1(nazwa), {x, y, szer, Wiersz}, u(projekt)));
        return *this;
    }
    Formularz& dalej(int o = Wiersz + 40)
    {
        y += o;
        return *this;
    }
    // A dotted writing line from x to the right edge (or `szer` wide), at the foot of the
    // current line, and a small caption under it when given; the cursor moves below.
    Formularz& linia(int x = 0, int szer = 0, const char* podpis = nullptr)
    {
        const int sz = szer ? szer : w_ - x;
        s_.add(Item::hline(nowa("Line"), x, y + Wiersz, sz, true));
        if (podpis) {
            s_.add(napis(nowa("lbl"), {x, y + Wiersz + 20, sz, 200}, u(podpis)).withFont(Maly).aligned(Align::Center));
            y += 220;
        }
        y += Wiersz + 60;
        return *this;
    }
    // A text followed on its line by a writing line to the right edge.
    Formularz& pozycja(const char* t, int szerTekstu, const char* podpis = nullptr)
    {
        tekst(t, 0, szerTekstu);
        return linia(szerTekstu, 0, podpis);
    }

private:
    QString nowa(const char* rodzaj) { return QString::fromLatin1(rodzaj) + QString::number(++n_); }
    report::Section& s_;
    int w_;
    int& n_;
};

report::Report gotowy(report::Report r)
{
    r.validate();
    return r;
}

// ---- employee list ----

report::Report zbudujListePrac()
{
    report::Report r(u("dtrListaPrac"), u("Lista pracowników"));
    r.margins = {1000, 1000, 1000, 1000};
    report::Section& ph = r.addSection(SectionKind::PageHeader, u("PageHeader"), 1815);
    ph.add(napis(u("Label1q"), {113, 1133, 2608, 240}, u("Imię i nazwisko")))
        .add(napis(u("Label2"), {3402, 1134, 2732, 240}, u("Miasto")))
        .add(napis(u("Label4"), {6349, 1134, 3285, 240}, u("Data i miejsce urodzenia")))
        .add(napis(u("Label6"), {6349, 1474, 3285, 240}, u("Wykształcenie")))
        .add(Item::box(u("Shape5"), {0, 1020, 3288, 795}))
        .add(Item::box(u("Shape6"), {3288, 1020, 2948, 795}))
        .add(Item::box(u("Shape7"), {6236, 1020, 3405, 795}))
        .add(napis(u("Label3"), {0, 0, 3405, 225}, u("Label3")))
        .add(napis(u("Label5"), {0, 227, 3405, 225}, u("Label5")))
        .add(napis(u("Label7"), {0, 454, 3405, 225}, u("Label7")))
        .add(napis(u("Label8"), {0, 680, 3405, 225}, u("Label8")))
        .add(napis(u("Label9"), {6803, 0, 2775, 240}, u("Dane na dzień %D")))
        .add(napis(u("Label11"), {3402, 1474, 2733, 240}, u("Ulica i numer domu")));
    report::Section& d = r.addSection(SectionKind::Detail, u("ListaPrac_Detail"), 795);
    d.add(Item::field(u("txtExpr1000"), {113, 113, 3175, 480}, u("Expr1000")))
        .add(Item::field(u("txtMIASTO"), {3402, 113, 2717, 240}, u("MIASTO")))
        .add(Item::field(u("txtExpr1002"), {3402, 454, 2717, 240}, u("Expr1002")))
        .add(Item::field(u("txtDATA_UR"), {6349, 113, 915, 240}, u("DATA_UR")))
        .add(Item::field(u("txtMIEJSCE_UR"), {7370, 113, 2265, 240}, u("MIEJSCE_UR")))
        .add(Item::field(u("txtOPIS"), {6349, 454, 3285, 240}, u("OPIS")))
        .add(Item::box(u("Shape1"), {0, 0, 3288, 795}))
        .add(Item::box(u("Shape2"), {3288, 0, 2948, 795}))
        .add(Item::box(u("Shape3"), {6236, 0, 3405, 795}));
    r.addSection(SectionKind::PageFooter, u("PageFooter"), 400)
        .add(napis(u("Label10"), {3969, 113, 2265, 240}, u("Strona %p")));
    return gotowy(std::move(r));
}

// ---- attendance list ----

report::Report zbudujListeObecnosci()
{
    report::Report r(u("dtrLstObecnosci"), u("Lista obecności"));
    r.margins = {1000, 1000, 1000, 1000};
    auto cm = [](double x) { return twipsFromCm(x); };
    auto kolumna = [&](int k) { return cm(1.4 + 4.0 * (k - 1)); };
    report::Section& gh = r.addSection(SectionKind::GroupHeader, u("LstObecnosci_Header"), cm(2.01));
    gh.breakBefore = true;
    gh.add(Item::box(u("Shape1"), {0, cm(1.0), cm(1.4), cm(1.0)}))
        .add(napis(u("Label1"), {0, cm(1.3), cm(1.4), Wiersz}, u("Dzień")).aligned(Align::Center));
    for (int k = 1; k <= 4; ++k)
        gh.add(Item::box(QStringLiteral("Shape%1").arg(k + 1), {kolumna(k), cm(1.0), cm(4.0), cm(1.0)}));
    for (int k = 1; k <= 4; ++k)
        gh.add(Item::field(QStringLiteral("txtIMIE%1").arg(k), {kolumna(k), cm(1.05), cm(4.0), Wiersz},
                           QStringLiteral("IMIE%1").arg(k))
                   .aligned(Align::Center));
    for (int k = 1; k <= 4; ++k)
        gh.add(Item::field(QStringLiteral("txtNAZ%1").arg(k), {kolumna(k), cm(1.5), cm(4.0), Wiersz},
                           QStringLiteral("NAZ%1").arg(k))
                   .aligned(Align::Center));
    gh.add(napis(u("Label2"), {cm(7.4), 0, cm(5.6), 300}, u("Lista obecności za miesiąc")).withFont(Tytul))
        .add(napis(u("Label3"), {cm(13.0), 0, cm(4.4), 300}, u("Październik 2001"))
                 .withFont(Tytul)
                 .aligned(Align::Right));
    report::Section& d = r.addSection(SectionKind::Detail, u("LstObecnosci2_Detail"), cm(0.7));
    d.add(Item::box(u("Shape6"), {0, 0, cm(1.4), cm(0.7)}))
        .add(Item::field(u("txtDZIEN"), {0, 80, cm(1.4), Wiersz}, u("DZIEN")).aligned(Align::Center));
    for (int k = 1; k <= 4; ++k)
        d.add(Item::box(QStringLiteral("Shape%1").arg(k + 6), {kolumna(k), 0, cm(4.0), cm(0.7)}))
            .add(Item::field(QStringLiteral("txtOPIS%1").arg(k), {kolumna(k), 80, cm(4.0), Wiersz},
                             QStringLiteral("OPIS%1").arg(k))
                     .aligned(Align::Center));
    r.addSection(SectionKind::GroupFooter, u("LstObecnosci_Footer"), 0).breakAfter = true;
    return gotowy(std::move(r));
}

// ---- work certificate ----

report::Report zbudujSwPracy()
{
    report::Report r(u("dtrSwPracy"), u("Świadectwo pracy (strona 1)"));
    r.margins = {1000, 1000, 1000, 1000};
    r.printsWithoutRows = true;
    int n = 0;
    const int w = r.bandWidth();
    report::Section& ph = r.addSection(SectionKind::PageHeader, u("Section2"), 0);
    Formularz f(ph, w, n);
    // the employer's stamp and the town with the date
    f.y = 600;
    f.linia(0, 4000, "(pracodawca i jego siedziba)");
    f.pole("Label2", 0, 4000).linia(0, 4000, "numer REGON - EKD");
    f.y = 600;
    f.pole("Label6", 5500, 2000).pole("Label5", 7550, w - 7550, "%D");
    f.linia(5500, w - 5500, "(miejscowość i data)");
    f.y = 2100;
    f.tekst("ŚWIADECTWO PRACY", 0, w, Align::Center, &Tytul).dalej(600);
    f.tekst("1. Stwierdza się, że", 0, 2000).pole("Label9", 2100, w - 2100).dalej();
    f.tekst("imiona rodziców:", 300, 1800).pole("Label11", 2100, w - 2100).dalej();
    f.tekst("urodzony (a):", 300, 1800).pole("Label13", 2100, w - 2100).dalej();
    f.tekst("był (a) zatrudniony (a) w  firmie:", 300, 2900).pole("Label15", 3300, w - 3300).dalej();
    f.pole("Label16", 3300, w - 3300).dalej();
    f.pole("Label17", 3300, w - 3300).dalej();
    f.pole("Label18", 0, w).dalej(400);
    f.tekst("2. W okresie zatrudnienia pracownik - pracownica wykonywał (a) pracę:").dalej();
    f.pole("Label20", 300, w - 300).dalej();
    f.pole("Label21", 300, w - 300).linia(300, 0, "(zajmowane stanowiska lub pełnione funkcje)");
    f.tekst("3. Stosunek pracy ustał w wyniku:").dalej();
    f.pozycja("a). rozwiązania", 1500, "(tryb i podstawa prawna rozwiązania stosunku pracy)");
    f.pozycja("b).", 1500, "(szczególne przypadki rozwiązania stosunku pracy)");
    f.pozycja("c). wygaśnięcia", 1500).linia().linia();
    f.tekst("4. W okresie zatrudnienia pracownik - pracownica:").dalej();
    f.tekst("1) . Wykorzystał (a) urlop wypoczynkowy w  wymiarze:", 300, 4400).pole("Label31", 4800, 1500);
    f.linia(300, 0,
            "(liczba dni urlopu wypoczynkowego, przysługującego na podstawie Kodeksu pracy, wykorzystanego w roku "
            "kalendarzowym, w którym ustaje stosunek pracy)");
    f.tekst("2). Korzystał (a) z urlopu bezpłatnego:", 300, 3400).pole("Label34", 3800, 1500);
    f.linia(300, 0, "(okres trwania urlopu bezpłatnego i podstawa prawna jego udzielenia)");
    f.tekst("3). Wykorzystał (a) urlop wychowawczy:", 300, 3400).pole("Label37", 3800, 1500);
    f.linia(300, 0, "(okres wykorzystania urlopu wychowawczego)");
    f.tekst("4). Otrzymał (a) wynagrodzenie przewidziane w art. 92 Kodeksu pracy", 300, 5600)
        .pole("Label41", 6000, 1500)
        .linia(300);
    f.koniec();
    Formularz s(r.addSection(SectionKind::Detail, u("Section1"), 300), w, n);
    s.tekst("(liczba dni, za które pracownikowi zostało wypłacone wynagrodzenie w roku kalendarzowym, w którym ustaje "
            "stosunek pracy)",
            300, w - 300, Align::Center, &Maly);
    s.koniec();
    Formularz st(r.addSection(SectionKind::PageFooter, u("Section3"), 300), w, n);
    st.tekst("Strona 1/2", 0, w, Align::Right);
    st.koniec();
    return gotowy(std::move(r));
}

report::Report zbudujSwPracy2()
{
    report::Report r(u("dtrSwPracy2"), u("Świadectwo pracy (strona 2)"));
    r.margins = {1000, 1000, 1000, 1000};
    r.printsWithoutRows = true;
    int n = 0;
    const int w = r.bandWidth();
    Formularz f(r.addSection(SectionKind::PageHeader, u("Section2"), 0), w, n);
    f.tekst("5). wykorzystał(a) zwolnienie od pracy przewidziane w art. 188 Kodeksu pracy", 300, 6200)
        .pole("Label2", 6600, 1500, "0");
    f.linia(6600, 0, "(liczba dni, zwolnienia wykorzystanego w roku kalendarzowym, w którym ustaje stosunek pracy)");
    f.tekst("6). został zastosowany skrócony okres wypowiedzenia umowy o pracę na podstawie art. 36 par. 1 Kodeksu "
            "pracy",
            300)
        .dalej();
    f.linia(300, 0, "(okres, o który został skrócony okres wypowiedzenia, uprawniający do odszkodowania)");
    f.tekst("7). odbył służbę wojskową w okresie:", 300).dalej();
    f.linia(300, 0, "(okres odbywania czynnej służby wojskowej lub jej form zastępczych)");
    f.tekst("8). wykonywał(a) pracę w szczególnych warunkach lub w szczególnym charakterze", 300).dalej();
    f.linia(300).linia(300).linia(300, 0, "(okresy wykonywania pracy oraz jej rodzaj i zajmowane stanowiska)");
    f.tekst("9). wykorzystał dodatkowy urlop albo inne dodatkowe uprawnienia lub świadczenia przewidziane przepisami "
            "prawa pracy",
            300)
        .dalej();
    f.linia(300).linia(300);
    f.tekst("10).", 300).dalej();
    f.linia(300).linia(300, 0,
                       "(okresy nieskładkowe, przypadające w okresie zatrudnienia wskazanym w ust. 1, uwzględniane "
                       "przy ustalaniu prawa do renty)");
    f.tekst("5. Informacja o zajęciu wynagrodzenia:").dalej();
    f.linia(0, 0, "(oznaczenie komornika i numer sprawy egzekucyjnej)").linia(0, 0, "(wysokość potrąconych kwot)");
    f.tekst("6. Informacje uzupełniające:").dalej();
    f.linia().linia().linia().linia();
    f.dalej(500);
    const int y = f.y;
    f.linia(0, 4200, "(potwierdzam odbiór świadectwa data i podpis pracownika)");
    f.y = y;
    f.linia(w - 4600, 4600, "(pieczęć i podpis pracodawcy lub osoby działającej w jego imieniu)");
    f.koniec();
    Formularz s(r.addSection(SectionKind::Detail, u("Section1"), 0), w, n);
    s.tekst("POUCZENIE", 0, w, Align::Center, &Tytul).dalej(360);
    s.tekst("Pracownik może w ciągu 7 dni od dnia otrzymania świadectwa pracy wystąpić do pracodawcy z wnioskiem o "
            "sprostowanie")
        .dalej(Wiersz);
    s.tekst("tego świadectwa. W razie nieuwzględnienia wniosku pracownikowi przysługuje, w ciągu 7 dni od dnia "
            "otrzymania")
        .dalej(Wiersz);
    s.tekst("zawiadomienia o odmowie sprostowania świadectwa pracy, prawo wystąpienia z żądaniem sprostowania "
            "świadectwa do")
        .dalej(Wiersz);
    s.tekst("Sadu Rejonowego - Sądu Pracy w", 0, 2600).linia(2600, 4000);
    s.tekst("(podstawa prawna - art 97 par. 2 Kodeksu pracy)");
    s.koniec();
    Formularz st(r.addSection(SectionKind::PageFooter, u("Section3"), 300), w, n);
    st.tekst("Strona 2/2", 0, w, Align::Right);
    st.koniec();
    return gotowy(std::move(r));
}

// ---- personnel questionnaire ----

report::Report zbudujKwestOsobowy()
{
    report::Report r(u("dtrKwestOsobowy"), u("Kwestionariusz osobowy (strona 1)"));
    r.margins = {1000, 1000, 1000, 1000};
    r.printsWithoutRows = true;
    int n = 0;
    const int w = r.bandWidth();
    Formularz f(r.addSection(SectionKind::PageHeader, u("PageHeader"), 0), w, n);
    f.tekst("KWESTIONARIUSZ OSOBOWY", 0, w, Align::Center, &Tytul).dalej(600);
    const int t = 3800; // where the writing lines of the items begin
    f.pozycja("1. Imię (imiona) i nazwisko", t);
    f.pozycja("a). nazwisko rodowe", t);
    f.pozycja("b). imiona rodziców", t);
    f.pozycja("c). nazwisko rodowe matki", t);
    f.pozycja("2. Data i miejsce urodzenia", t);
    f.pozycja("3. Obywatelstwo", t);
    f.pozycja("4. Numer ewidencyjny (PESEL)", t);
    f.pozycja("5. Numer identyfikacji podatkowej (NIP)", t);
    f.pozycja("6. Miejsce zameldowania (dokładny adres)", t).linia();
    f.pozycja("Adres do korespondencji", t).linia();
    f.pozycja("Telefon", t);
    f.pozycja("7. Wykształcenie", t)
        .linia(0, 0, "(nazwa szkoły i rok jej ukończenia)")
        .linia(0, 0, "(zawód, specjalność, stopień, tytuł zawodowy - naukowy)");
    f.pozycja("8. Wykształcenie uzupełniające", t)
        .linia()
        .linia(0, 0, "(kursy, studia dyplomowe, data ukończenia lub rozpoczęcia nauki w przypadku jej trwania)");
    f.koniec();
    Formularz d(r.addSection(SectionKind::Detail, u("KwestOsob_Detail"), 0), w, n);
    d.tekst("9. Przebieg dotychczasowego zatrudnienia").dalej();
    d.linia().linia().linia().linia(0, 0,
                                    "(wskazał okresy zatrudnienia u kolejnych pracodawców oraz zajmowane stanowiska "
                                    "pracy)");
    d.koniec();
    Formularz st(r.addSection(SectionKind::PageFooter, u("PageFooter"), 300), w, n);
    st.tekst("Strona 1/2", 0, w, Align::Right);
    st.koniec();
    return gotowy(std::move(r));
}

report::Report zbudujKwestOsobowy2()
{
    report::Report r(u("dtrKwestOsobowy2"), u("Kwestionariusz osobowy (strona 2)"));
    r.margins = {1000, 1000, 1000, 1000};
    r.printsWithoutRows = true;
    int n = 0;
    const int w = r.bandWidth();
    Formularz f(r.addSection(SectionKind::PageHeader, u("Section2"), 0), w, n);
    f.tekst("10. Dodatkowe uprawnienia, umiejętności, zainteresowania (np. stopień znajomości języków obcych, prawo "
            "jazdy)")
        .dalej();
    f.linia().linia().linia();
    f.tekst("11. Stan rodzinny").dalej();
    f.linia().linia().linia(0, 0, "(imiona i nazwiska oraz daty urodzenia dzieci)");
    f.tekst("12. Powszechny obowiązek obrony:").dalej();
    const int t = 4400;
    f.pozycja("a). stosunek do powszechnego obowiązku obrony", t).linia();
    f.pozycja("b). stopień wojskowy", t);
    f.pozycja("numer specjalności wojskowej", t);
    f.pozycja("c). przynależność ewidencyjna do WKU", t).linia();
    f.pozycja("d). numer książeczki wojskowej", t);
    f.pozycja("e). przydział mobilizacyjny do sił zbrojnych RP", t).linia();
    f.tekst("13. Osoba, którą należy zawiadomić w razie wypadku").dalej();
    f.linia().linia(0, 0, "(imię i nazwisko, adres, telefon)");
    f.tekst("14. Oświadczam, że dane zawarte w pkt 1, 2, 4 i 6 są zgodne z dowodem osobistym seria", 0, 7000)
        .linia(7000, 800);
    f.y -= Wiersz + 60;
    f.tekst("numer", 7900, 600).linia(8500, w - 8500);
    f.tekst("wydanym przez", 0, 1300).linia(1300);
    f.koniec();
    Formularz d(r.addSection(SectionKind::Detail, u("Section1"), 0), w, n);
    d.tekst("w", 0, 300).linia(300).linia().linia().linia();
    d.dalej(300);
    const int y = d.y;
    d.linia(0, 4000, "(miejscowość i data)");
    d.y = y;
    d.linia(w - 4000, 4000, "(podpis osoby składającej kwestionariusz)");
    d.koniec();
    Formularz st(r.addSection(SectionKind::PageFooter, u("Section3"), 300), w, n);
    st.tekst("Strona 2/2", 0, w, Align::Right);
    st.koniec();
    return gotowy(std::move(r));
}

// ---- leave card and employee card ----

// Where day d of the card's grid starts: day 1 at `pierwszy`, day 31 at `ostatni`, the
// steps spread evenly (283 or 284 twips on the leave card).
int lewaDnia(int d, int pierwszy, int ostatni)
{
    return pierwszy + int(std::lround((d - 1) * (ostatni - pierwszy) / 30.0));
}

struct Siatka {
    int pierwszy;  // left of day 1
    int ostatni;   // left of day 31
    int szerokosc; // of a day box
};

// The heading block shared by both cards: the employer top left, the town and the date top
// right, the title, the employee's data in rows, the day numbers in boxes.
void naglowekKarty(Formularz& f, const Siatka& s, const char* tytul)
{
    const int w = f.szerokosc();
    f.pole("Label1", 0, 5000).pole("Label35", w - 4400, 2000).pole("Label36", w - 2350, 2350, "%D").dalej(Wiersz);
    f.pole("Label33", 0, 5000).dalej(Wiersz);
    f.pole("Label34", 0, 5000).dalej(500);
    f.s().add(napis(u("Label37"), {0, f.y, w, 300}, u(tytul)).withFont(Tytul).aligned(Align::Center));
    f.dalej(500);
    const int k2 = 3500, k3 = 6600; // the second and third pair of a row
    f.tekst("Wydział / oddział:", 0, 1500).pole("Label46", 1550, k2 - 1600);
    f.tekst("Numer ewidencyjny:", k2, 1500).pole("Label48", k2 + 1550, k3 - k2 - 1600);
    f.tekst("Data przyjęcia:", k3, 1300).pole("Label50", k3 + 1350, w - k3 - 1350).dalej();
    f.tekst("Nazwisko i imię:", 0, 1500).pole("Label51", 1550, w - 1550).dalej();
    f.tekst("Nazwisko rodowe:", 0, 1500).pole("Label52", 1550, k2 - 1600);
    f.tekst("Data urodzenia:", k2, 1500).pole("Label54", k2 + 1550, w - k2 - 1550).dalej();
    f.tekst("Imiona rodziców:", 0, 1500).pole("Label55", 1550, k2 - 1600);
    f.tekst("Stan cywilny:", k2, 1500).pole("Label57", k2 + 1550, w - k2 - 1550).dalej();
    f.tekst("Miejsce urodzzenia:", 0, 1500).pole("Label58", 1550, w - 1550).dalej();
    f.tekst("Adres stałego zameldowania:", 0, 2300).pole("Label59", 2350, w - 2350).dalej();
    f.tekst("Wykształcenie:", 0, 1500).pole("Label60", 1550, w - 1550).dalej();
    f.tekst("Zawód wyuczony:", 0, 1500).pole("Label61", 1550, k2 - 1600);
    f.tekst("Zawód wykonywany:", k2, 1500).pole("Label63", k2 + 1550, w - k2 - 1550).dalej(400);
    for (int d = 1; d <= 31; ++d) {
        const QRect r(lewaDnia(d, s.pierwszy, s.ostatni), f.y, s.szerokosc, 283);
        f.s().add(Item::box(QStringLiteral("ShapeDzien%1").arg(d), r));
        f.s().add(napis(QStringLiteral("LabelDzien%1").arg(d), r.adjusted(0, 20, 0, 0), QString::number(d))
                      .aligned(Align::Center));
    }
}

// One month row: its name and the 31 day codes, each in a box under its day number.
void wierszKarty(report::Section& d, const Siatka& s, int lewaNazwy)
{
    d.add(Item::field(u("txtNAZWA"), {lewaNazwy, 20, s.pierwszy - lewaNazwy, 240}, u("NAZWA")));
    for (int dz = 1; dz <= 31; ++dz) {
        const QString nr = QStringLiteral("%1").arg(dz, 2, 10, QLatin1Char('0'));
        const QRect r(lewaDnia(dz, s.pierwszy, s.ostatni), 0, s.szerokosc, 283);
        d.add(Item::box(QStringLiteral("Shape") + nr, r));
        d.add(Item::field(QStringLiteral("txt") + nr, r.adjusted(0, 20, 0, 0), nr).aligned(Align::Center));
    }
}

// The leave counters of the footer, every one "0", under `y`.
void licznikiUrlopu(Formularz& f, const char* const (&nazwy)[8], bool razem)
{
    const int w = f.szerokosc();
    f.tekst("Ilość dni przysługującego urlopu:", 0, 3000).pole("Label65", 3050, 800);
    f.tekst("Ilość dni przysługującego urlopu zaległego:", 4200, 3700).pole("Label67", 7950, w - 7950).dalej();
    f.tekst("Ilość dni wykorzystanego urlopu:").dalej();
    const char* const linie[] = {"wypoczynkowego:", "bezpłatnego:",          "okolicznościowego:", "innego:",
                                 "wychowawczego:",  "opieki nad dzieckiem:", "innej przerwy:"};
    for (int i = 0; i < 7; ++i)
        f.tekst(linie[i], 600, 2400).pole(nazwy[i], 3050, 800, "0").dalej();
    if (razem) {
        f.s().add(Item::hline(u("LineRazem"), 600, f.y, 3250));
        f.tekst("razem:", 600, 2400).pole("LabelRazem", 3050, 800, "0").dalej();
    }
    f.tekst("W tym urlopu zaległego:", 0, 3000).pole(nazwy[7], 3050, 800, "0").dalej();
}

report::Report zbudujKarteUrl()
{
    report::Report r(u("dtrKartaUrl"), u("Karta urlopowa"));
    r.margins = {900, 900, 900, 900};
    int n = 0;
    const int w = r.bandWidth();
    const Siatka s{1134, 9639, 283};
    Formularz f(r.addSection(SectionKind::PageHeader, u("PageHeader"), 0), w, n);
    naglowekKarty(f, s, "KARTA URLOPOWA za rok");
    f.dalej(283);
    f.koniec();
    report::Section& d = r.addSection(SectionKind::Detail, u("KartaUrl_Detail"), 283);
    wierszKarty(d, s, 134);
    Formularz st(r.addSection(SectionKind::PageFooter, u("PageFooter"), 0), w, n);
    st.dalej(200);
    st.tekst("LEGENDA:", 0, 1200).tekst("N - niedziela", 1300, 1600).tekst("S - sobota", 3000, 1600);
    st.tekst("W - dzień wolny", 4700, 2000).dalej(400);
    static const char* const liczniki[8] = {"Label70", "Label72", "Label74", "Label76",
                                            "Label78", "Label80", "Label82", "Label84"};
    licznikiUrlopu(st, liczniki, false);
    st.koniec();
    return gotowy(std::move(r));
}

report::Report zbudujKartePrac()
{
    report::Report r(u("dtrKartaPrac"), u("Karta pracownicza"));
    r.margins = {700, 900, 700, 900};
    int n = 0;
    const int w = r.bandWidth();
    const Siatka s{1021, 7825, 225};
    Formularz f(r.addSection(SectionKind::PageHeader, u("PageHeader"), 0), w, n);
    naglowekKarty(f, s, "Karta urlopowa za rok");
    const char* const liczby[] = {"R", "C", "U", "B", "O", "I", "Y", "D", "P"};
    for (int i = 0; i < 9; ++i) {
        const QRect k(8051 + 265 * i, f.y, 265, 283);
        f.s().add(Item::box(QStringLiteral("ShapeLiczba%1").arg(i + 1), k));
        f.s().add(napis(QStringLiteral("LabelLiczba%1").arg(i + 1), k.adjusted(0, 20, 0, 0), u(liczby[i]))
                      .aligned(Align::Center));
    }
    f.dalej(283);
    f.koniec();
    report::Section& d = r.addSection(SectionKind::Detail, u("KartaPrac_Detail"), 283);
    wierszKarty(d, s, 0);
    const char* const kolumny[] = {"ROBOCZE", "CHOROB", "WYPOCZ", "BEZPL",    "OKOLICZ",
                                   "INNY",    "WYCHOW", "OPIEKA", "INNAPRZER"};
    for (int i = 0; i < 9; ++i) {
        const QRect k(8051 + 265 * i, 0, 265, 283);
        d.add(Item::box(QStringLiteral("ShapeL%1").arg(i + 1), k));
        d.add(Item::field(QStringLiteral("txt") + u(kolumny[i]), k.adjusted(0, 20, 0, 0), u(kolumny[i]))
                  .aligned(Align::Center));
    }
    Formularz st(r.addSection(SectionKind::PageFooter, u("PageFooter"), 0), w, n);
    st.dalej(200);
    st.tekst("LEGENDA:", 0, 1200).tekst("R - dzień pracujący", 1300, 2000).tekst("C - chorobowe", 3400, 1800);
    st.tekst("U - wypoczynkowy", 5300, 1800)
        .tekst("B - bezpłatny", 7200, 1500)
        .tekst("O - okolicznościowy", 8700, w - 8700);
    st.dalej(Wiersz);
    st.tekst("I - inny", 1300, 2000).tekst("Y - wychowawczy", 3400, 1800).tekst("P - inna przerwa", 5300, 1800);
    st.tekst("D - opieka nad dzieckiem", 7200, w - 7200).dalej(Wiersz);
    st.tekst("N - niedziela", 1300, 2000).tekst("S - sobota", 3400, 1800).tekst("W - dzień wolny", 5300, 1800);
    st.dalej(400);
    static const char* const liczniki[8] = {"Label70", "Label72", "Label74", "Label76",
                                            "Label78", "Label80", "Label82", "Label84"};
    licznikiUrlopu(st, liczniki, true);
    st.dalej(100);
    st.tekst("Ilość dni pracujących:", 0, 3000).pole("LabelPracujace", 3050, 800, "0");
    st.tekst("W tym soboty:", 4200, 1300).pole("LabelSoboty", 5550, 800, "0");
    st.tekst("niedziele:", 6600, 1000).pole("LabelNiedziele", 7650, 800, "0");
    st.koniec();
    return gotowy(std::move(r));
}

} // namespace

const report::Report& dtrListaPrac()
{
    static const report::Report r = zbudujListePrac();
    return r;
}
const report::Report& dtrLstObecnosci()
{
    static const report::Report r = zbudujListeObecnosci();
    return r;
}
const report::Report& dtrSwPracy()
{
    static const report::Report r = zbudujSwPracy();
    return r;
}
const report::Report& dtrSwPracy2()
{
    static const report::Report r = zbudujSwPracy2();
    return r;
}
const report::Report& dtrKwestOsobowy()
{
    static const report::Report r = zbudujKwestOsobowy();
    return r;
}
const report::Report& dtrKwestOsobowy2()
{
    static const report::Report r = zbudujKwestOsobowy2();
    return r;
}
const report::Report& dtrKartaUrl()
{
    static const report::Report r = zbudujKarteUrl();
    return r;
}
const report::Report& dtrKartaPrac()
{
    static const report::Report r = zbudujKartePrac();
    return r;
}

} // namespace hrdocs
