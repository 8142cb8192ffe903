#include "payroll/print/UkladyPlac.h"

#include <QSet>

namespace payroll {

namespace {

using report::Align;
using report::Item;
using report::SectionKind;
using report::twipsFromCm;

const QString Kwota = QStringLiteral("# ##0,00 \"zł\"");
const QString Stawka = QStringLiteral("0.00\"%\"");
const report::Font Naglowek{QStringLiteral("Arial"), 9.75, true};
const report::Font Pogrubiona{QStringLiteral("Arial"), 8.25, true};
const report::Font Mala{QStringLiteral("Arial"), 6.75};
constexpr int Wiersz = 227;     // one line of 8.25 pt text (0.4 cm)
constexpr int WierszMaly = 180; // one line of 6.75 pt text

QString u(const char* t) { return QString::fromUtf8(t); }
int cm(double c) { return twipsFromCm(c); }

// The item names of one report: unnamed items are numbered, a field is named after its
// column ("txtBRUTTO", the second "txtBRUTTO2").
struct Nazwy {
    int licznik = 0;
    QSet<QString> uzyte;
    QString nowa(const QString& rodzaj) { return rodzaj + QString::number(++licznik); }
    QString pola(const QString& kolumna)
    {
        QString n = QStringLiteral("txt") + kolumna;
        for (int k = 2; uzyte.contains(n); ++k)
            n = QStringLiteral("txt") + kolumna + QString::number(k);
        uzyte.insert(n);
        return n;
    }
};

// Writes the items of one section, positions in cm from the section's top-left.
class Sekcja {
public:
    Sekcja(report::Section& s, Nazwy& nazwy) : s_(s), n_(nazwy) {}

    Item& tekst(double x, double y, double w, const QString& t, Align a = Align::Left, int h = Wiersz)
    {
        return dodaj(Item::label(nowa("Label"), {cm(x), cm(y), cm(w), h}, t).aligned(a));
    }
    Item& tekst(double x, double y, double w, const char* t, Align a = Align::Left, int h = Wiersz)
    {
        return tekst(x, y, w, u(t), a, h);
    }
    // A caption in small print under or inside a cell.
    Item& podpis(double x, double y, double w, const char* t, Align a = Align::Left, int h = WierszMaly)
    {
        return tekst(x, y, w, t, a, h).withFont(Mala);
    }
    Item& pole(double x, double y, double w, const char* kolumna, const QString& maska = {}, Align a = Align::Right)
    {
        return dodaj(Item::field(n_.pola(u(kolumna)), {cm(x), cm(y), cm(w), Wiersz}, u(kolumna), maska).aligned(a));
    }
    Item& suma(double x, double y, double w, const char* kolumna)
    {
        return dodaj(
            Item::sum(nowa("Function"), {cm(x), cm(y), cm(w), Wiersz}, u(kolumna), Kwota).aligned(Align::Right));
    }
    // A label and the report's sum of a column right after it.
    void razem(double x, double y, double wTekstu, const char* t, const char* kolumna, double wSumy = 2.2)
    {
        tekst(x, y, wTekstu, t);
        suma(x + wTekstu, y, wSumy, kolumna);
    }
    Item& linia(double x, double y, double w, bool kropki = false)
    {
        return dodaj(Item::hline(nowa("Line"), cm(x), cm(y), cm(w), kropki));
    }
    Item& liniaTw(int x, int y, int w) { return dodaj(Item::hline(nowa("Line"), x, y, w)); }
    Item& pion(double x, double y, double h) { return dodaj(Item::vline(nowa("Line"), cm(x), cm(y), cm(h))); }
    Item& ramka(double x, double y, double w, double h)
    {
        return dodaj(Item::box(nowa("Shape"), {cm(x), cm(y), cm(w), cm(h)}));
    }
    // A signature line with its caption centred under it.
    void podpisLinii(double x, double y, double w, const char* t)
    {
        linia(x, y, w, true);
        dodaj(Item::label(nowa("Label"), {cm(x), cm(y) + 10, cm(w), WierszMaly}, u(t))
                  .withFont(Mala)
                  .aligned(Align::Center));
    }

private:
    Item& dodaj(Item i)
    {
        s_.items.push_back(std::move(i));
        return s_.items.back();
    }
    QString nowa(const char* rodzaj) { return n_.nowa(u(rodzaj)); }
    report::Section& s_;
    Nazwy& n_;
};

report::Report gotowy(report::Report r)
{
    r.validate();
    return r;
}

// The four employer lines, 12.4 cm wide, one below the other.
void liniePlatnika(Sekcja& s)
{
    for (int i = 0; i < 4; ++i)
        s.tekst(0, 0.4 * i, 12.4, QStringLiteral("Label%1").arg(i + 1)).withFont(Naglowek);
}

// The employer's contributions of one payroll row: a framed table under its title band,
// rates in the upper row, amounts in the lower; then the amount to pay and by transfer
// from `xWyplaty`.
void skladkiPracodawcy(Sekcja& s, double xWyplaty)
{
    s.ramka(2.1, 1.1, 9.1, 0.4);
    s.tekst(2.1, 1.1, 9.1, "Składki płacone przez pracodawcę", Align::Center);
    s.ramka(0, 1.5, 11.2, 1.2);
    for (double x : {2.1, 3.9, 5.7, 7.5, 9.3})
        s.pion(x, 1.5, 1.2);
    s.linia(0, 2.1, 11.2);
    s.tekst(0.02, 1.6, 2.08, "Składki na ZUS");
    struct Fundusz {
        double x;
        const char* nazwa;
        const char* stawka;
        const char* kwota;
    };
    const Fundusz fundusze[] = {{2.1, "FE", "WSK_FEPRD", "FEPRD"},
                                {3.9, "FR", "WSK_FRPRD", "FRPRD"},
                                {5.7, "FW", "WSK_FWPRD", "FWPRD"},
                                {7.5, "FP", "ST_SKL_FP", "SKL_FP"},
                                {9.3, "FGSP", "ST_SKLFGSP", "SKL_FGSP"}};
    for (const Fundusz& f : fundusze) {
        s.tekst(f.x + 0.05, 1.6, 0.8, f.nazwa);
        s.pole(f.x + 0.85, 1.6, 0.9, f.stawka, Stawka);
    }
    s.pole(0.05, 2.2, 2.0, "Expr1006", Kwota);
    for (const Fundusz& f : fundusze)
        s.pole(f.x + 0.05, 2.2, 1.7, f.kwota, Kwota);
    // the amounts end where the employee's signature line begins, 2.0 cm after their left edge
    s.tekst(xWyplaty, 1.6, 1.6, "Do wypłaty:");
    s.pole(xWyplaty + 1.6, 1.6, 2.0, "DO_WYPLATY", Kwota);
    s.tekst(xWyplaty, 2.2, 1.6, "Przelewem:");
    s.pole(xWyplaty + 1.6, 2.2, 2.0, "PRZELEWEM", Kwota);
}

// The four name and value pairs of a DRUKLP line: names at `x`, values `wNazwy` after them.
void linieDRUKLP(report::Report& r, Nazwy& n, double wNazwy, double wWartosci)
{
    Sekcja d(r.addSection(SectionKind::Detail, u("Command1_Detail"), cm(0.4)), n);
    const double x[] = {0, 5.0, 10.0, 15.0};
    for (int k = 0; k < 4; ++k) {
        const QByteArray nazwa = "NAZWA" + QByteArray::number(k + 1);
        const QByteArray wartosc = "WARTOSC" + QByteArray::number(k + 1);
        d.pole(x[k], 0, wNazwy, nazwa.constData(), {}, Align::Left);
        d.pole(x[k] + wNazwy, 0, k == 3 ? 1.0 : wWartosci, wartosc.constData());
    }
}

// The four signature places at the end of the payroll lists, `szer` cm long.
void podpisyKoncowe(Sekcja& s, double y, const double (&xs)[4], double szer = 3.6)
{
    const char* podpisy[] = {"Sporządził", "Dział Kadr", "Główny Księgowy", "Prezes"};
    for (int k = 0; k < 4; ++k)
        s.podpisLinii(xs[k], y, szer, podpisy[k]);
}

// The totals of the report footer of the detailed list and of layout 2: the field sums in
// two rows, the payer's and the employee's contributions with their totals, the three bases.
struct OpisSum {
    const char* pola[7]; // labels of BRUTTO, PODATEK, DODATKI, POTRACENIA, DO_WYPLATY, PRZELEWEM, UBZDR
    double szerZdrowotnego;
    const char* fundusze[6]; // the payer's FE, FR, FW, then the employee's FE, FR, FC
    const char* razem[2];    // the payer's and the employee's total
    double yFunduszy[2];
    double yPodstaw;
    const char* podstawy[3];
    double xSzerPodstaw[3][2];
    const char* bazaZdrowotna; // the computed health base
};

void sumyKoncowe(Sekcja& rf, const OpisSum& o)
{
    const char* kolumny[7] = {"BRUTTO", "PODATEK", "DODATKI", "POTRACENIA", "DO_WYPLATY", "PRZELEWEM", "UBZDR"};
    const double szer[7] = {1.4, 1.4, 1.4, 1.8, 1.8, 1.8, o.szerZdrowotnego};
    for (int k = 0; k < 7; ++k)
        rf.razem(4.6 * (k < 4 ? k : k - 4), k < 4 ? 0.6 : 1.0, szer[k], o.pola[k], kolumny[k]);
    const char* fundusze[6] = {"FEPRD", "FRPRD", "FWPRD", "FEPRC", "FRPRC", "FCPRC"};
    const char* tytuly[2] = {"Składki na ZUS płacone przez pracodawcę:", "Składki na ZUS płacone przez pracownika:"};
    for (int w = 0; w < 2; ++w) {
        const double y = o.yFunduszy[w];
        rf.tekst(0, y, 6.2, tytuly[w]);
        // each sum ends 0.2 cm before the next caption
        for (int k = 0; k < 3; ++k)
            rf.razem(6.2 + 2.8 * k, y, 0.7, o.fundusze[3 * w + k], fundusze[3 * w + k], 1.9);
        rf.razem(14.6, y, 1.2, "Razem:", o.razem[w]);
    }
    rf.tekst(0, o.yPodstaw, 3.2, "Podstawy wymiaru na:");
    const char* podstawy[3] = {"BRUTTO", o.bazaZdrowotna, "NETTO"};
    for (int k = 0; k < 3; ++k)
        rf.razem(o.xSzerPodstaw[k][0], o.yPodstaw, o.xSzerPodstaw[k][1], o.podstawy[k], podstawy[k]);
}

report::Report zbudujListePlac()
{
    report::Report r(u("dtrListaPlac"), u("Lista płac"));
    r.margins = {567, 1440, 567, 1440};
    r.width = 10440;
    Nazwy n;
    Sekcja rh(r.addSection(SectionKind::ReportHeader, u("Section4"), cm(2.4)), n);
    liniePlatnika(rh);
    rh.tekst(0, 1.8, 3.6, "Lista płac za miesiąc").withFont(Naglowek);
    rh.tekst(3.7, 1.8, 6.3, "Label6").withFont(Naglowek);
    rh.linia(0, 2.3, 18.4);
    r.addSection(SectionKind::PageHeader, u("Section2"), 0);

    Sekcja gh(r.addSection(SectionKind::GroupHeader, u("ListaPlac_Header"), cm(1.1)), n);
    gh.pole(0, 0.1, 0.9, "PRC_ID", {}, Align::Left).withFont(Pogrubiona);
    gh.pole(1.0, 0.1, 4.0, "Expr1002", {}, Align::Left).withFont(Pogrubiona);
    gh.tekst(0, 0.7, 2.4, "SKŁADNIKI:").withFont(Pogrubiona);
    gh.tekst(5.0, 0.7, 2.4, "POTRĄCENIA:").withFont(Pogrubiona);
    gh.tekst(10.0, 0.7, 2.4, "RAZEM").withFont(Pogrubiona);
    gh.tekst(15.0, 0.7, 2.4, "ILOŚĆ DNI").withFont(Pogrubiona);
    gh.tekst(6.0, 0.1, 6.0, "Label7", Align::Center).withFont(Pogrubiona);
    gh.linia(0, 0, 18.4);

    linieDRUKLP(r, n, 2.4, 1.6);

    Sekcja gf(r.addSection(SectionKind::GroupFooter, u("ListaPlac_Footer"), cm(2.8)), n);
    gf.tekst(0, 0.2, 3.0, "Podstawa wymiaru:");
    gf.tekst(0, 0.6, 3.0, "na ubezp. społeczne:");
    gf.pole(3.0, 0.6, 2.4, "BRUTTO", Kwota);
    gf.tekst(6.0, 0.6, 3.0, "na ubezp. zdrowotne:");
    gf.pole(9.0, 0.6, 2.4, "Expr1004", Kwota);
    gf.tekst(12.0, 0.6, 4.2, "zaliczki na podatek dochodowy:");
    gf.pole(16.2, 0.6, 2.2, "NETTO", Kwota);
    skladkiPracodawcy(gf, 11.4);
    gf.podpisLinii(15.0, 2.4, 3.4, "data i podpis pracownika");
    gf.linia(0, 2.78, 18.4);

    Sekcja pf(r.addSection(SectionKind::PageFooter, u("Section3"), cm(0.4)), n);
    pf.tekst(9.0, 0, 1.0, "strona");
    pf.tekst(10.0, 0, 1.0, "%p");

    Sekcja rf(r.addSection(SectionKind::ReportFooter, u("Section5"), cm(5.0)), n);
    rf.linia(0, 0, 18.4);
    rf.tekst(0, 0.1, 2.0, "RAZEM:").withFont(Pogrubiona);
    sumyKoncowe(
        rf,
        {{"Brutto:", "Podatek:", "Dodatki:", "Potrącenia:", "Do wypłaty:", "Przelewem:", "Na ubezpieczenie zdrowotne:"},
         4.2,
         {"FE.:", "FR.:", "FW.:", "FE.:", "FR.:", "FC.:"},
         {"Expr1026", "Expr1027"},
         {1.5, 1.9},
         2.4,
         {"ub. społ.:", "ub. zdrow.:", "zaliczki na podatek doch.:"},
         {{3.2, 1.5}, {7.0, 1.7}, {11.0, 4.0}},
         "Expr1004"});
    podpisyKoncowe(rf, 4.6, {0.5, 5.0, 9.5, 14.0}, 4.0);
    return gotowy(std::move(r));
}

report::Report zbudujPokwitowania()
{
    report::Report r(u("dtrPokwitowania"), u("Wydruk pokwitowań"));
    r.margins = {567, 1440, 567, 1440};
    r.width = 10492;
    Nazwy n;
    r.addSection(SectionKind::ReportHeader, u("Section4"), 0);
    r.addSection(SectionKind::PageHeader, u("Section2"), 0);

    Sekcja gh(r.addSection(SectionKind::GroupHeader, u("ListaPlac_Header"), cm(1.0)), n);
    gh.tekst(0.1, 0.6, 2.4, "SKŁADNIKI:").withFont(Pogrubiona);
    gh.tekst(5.0, 0.6, 2.4, "POTRĄCENIA:").withFont(Pogrubiona);
    gh.tekst(10.0, 0.6, 2.4, "RAZEM:").withFont(Pogrubiona);
    gh.tekst(15.0, 0.6, 2.4, "ILOŚĆ DNI:").withFont(Pogrubiona);
    gh.pole(0, 0.1, 0.8, "PRC_ID", {}, Align::Left).withFont(Pogrubiona);
    gh.pole(1.0, 0.1, 4.0, "Expr1002", {}, Align::Left).withFont(Pogrubiona);
    gh.tekst(6.0, 0.1, 6.0, "Label7", Align::Center).withFont(Pogrubiona);
    gh.linia(0, 0, 18.4);

    linieDRUKLP(r, n, 2.5, 1.5);

    Sekcja gf(r.addSection(SectionKind::GroupFooter, u("ListaPlac_Footer"), cm(4.6)), n);
    gf.tekst(0, 0.2, 3.0, "Podstawa wymiaru");
    gf.tekst(0, 0.6, 3.0, "na ubzep. społeczne:");
    gf.pole(3.0, 0.6, 2.4, "BRUTTO");
    gf.tekst(6.0, 0.6, 3.0, "na ubezp. zdrowotne:");
    gf.pole(9.0, 0.6, 2.4, "Expr1004");
    gf.tekst(12.0, 0.6, 4.3, "zaliczki na podatek dochodowy:");
    gf.pole(16.3, 0.6, 2.1, "NETTO");
    skladkiPracodawcy(gf, 11.5);
    gf.tekst(0, 3.2, 12.0, "Oświadczam, że dane zawarte w formularzu są zgodne ze stanem prawnym i faktycznym.");
    gf.tekst(0, 3.6, 12.0, "Jestem świadomy(a) odpowiedzialności karnej za zeznanie nieprawdy lub zatajenie prawdy.");
    gf.podpisLinii(12.2, 4.0, 6.0, "podpis płatnika lub osoby upoważnionej");
    gf.linia(0, 4.58, 18.4);

    r.addSection(SectionKind::PageFooter, u("Section3"), 0);
    r.addSection(SectionKind::ReportFooter, u("Section5"), 0);
    return gotowy(std::move(r));
}

// The page header of layouts 2 and 3: the employer lines, the month and the department.
void naglowekListy(report::Report& r, Nazwy& n, bool tytulPrzedMiesiacem)
{
    Sekcja ph(r.addSection(SectionKind::PageHeader, u("Section2"), cm(2.9)), n);
    liniePlatnika(ph);
    if (tytulPrzedMiesiacem) {
        ph.tekst(0, 1.8, 3.7, "Lista płac za miesiąc").withFont(Naglowek);
        ph.tekst(3.7, 1.8, 6.3, "Label6").withFont(Naglowek);
    } else {
        ph.tekst(3.7, 1.8, 6.3, "Label5").withFont(Naglowek);
        ph.tekst(0, 1.8, 3.7, "Lista płac za miesiąc").withFont(Naglowek);
    }
    ph.tekst(0, 2.3, tytulPrzedMiesiacem ? 3.6 : 10.0, "Label7").withFont(Naglowek);
}

// A framed cell of layouts 2 and 3: the value at the top, its caption below.
void komorka(Sekcja& s, double x, double y, double w, double h, const char* kolumna, const char* podpis,
             double yPodpisu, Align a = Align::Right)
{
    s.ramka(x, y, w, h);
    if (kolumna)
        s.pole(x + 0.05, y + 0.1, w - 0.1, kolumna, a == Align::Right ? Kwota : QString(), a);
    s.podpis(x + 0.05, y + yPodpisu, w - 0.1, podpis, a == Align::Center ? Align::Center : Align::Left,
             h - yPodpisu >= 0.8 ? 2 * WierszMaly : WierszMaly);
}

report::Report zbudujListePlac2()
{
    report::Report r(u("dtrListaPlac2"), u("Lista płac"));
    r.margins = {567, 960, 567, 960};
    r.width = 10665;
    Nazwy n;
    r.addSection(SectionKind::ReportHeader, u("Section4"), 0);
    naglowekListy(r, n, true);

    Sekcja d(r.addSection(SectionKind::Detail, u("ListaPlac2_Detail"), cm(3.4)), n);
    komorka(d, 0, 0, 0.6, 3.2, "PRC_ID", "Kod", 0.5, Align::Center);
    komorka(d, 0.6, 0, 3.6, 1.6, "Expr1001", "Imię i nazwisko", 0.6, Align::Left);
    komorka(d, 4.2, 0, 2.2, 1.6, "BRUTTO", "Wyn. brutto", 0.6);
    komorka(d, 6.4, 0, 2.2, 1.6, "KUP", "Koszty uzyskania przychodu", 0.6);
    komorka(d, 8.6, 0, 2.2, 1.6, "PODATEK", "Zaliczka na podatek", 0.6);
    komorka(d, 10.8, 0, 2.2, 0.8, "DODATKI", "Inne dodatki", 0.45);
    komorka(d, 10.8, 0.8, 2.2, 0.8, "POTRACENIA", "Inne potrącenia", 0.45);
    komorka(d, 13.0, 0, 2.2, 0.8, "DO_WYPLATY", "Do wypłaty", 0.45);
    komorka(d, 13.0, 0.8, 2.2, 0.8, "PRZELEWEM", "Przelewem", 0.45);
    komorka(d, 0.6, 1.6, 2.0, 0.8, "Expr1016", "Składki na ZUS", 0.45);
    struct Skladka {
        const char* kolumna;
        const char* podpis;
    };
    const Skladka skladki[] = {{"FEPRD", "F.E. pracod."}, {"FEPRC", "F.E. pracow."}, {"FRPRD", "F.R. pracod."},
                               {"FRPRC", "F.R. pracow."}, {"FCPRC", "F. Chorobowy"}, {"FWPRD", "F. Wypadkowy"},
                               {"UBZDR", "Ub. zdrow."}};
    for (int k = 0; k < 7; ++k)
        komorka(d, 2.6 + 1.8 * k, 1.6, 1.8, 0.8, skladki[k].kolumna, skladki[k].podpis, 0.45);
    d.ramka(0.6, 2.4, 3.6, 0.8);
    d.tekst(0.65, 2.5, 3.5, "Podstawa wymiaru:");
    komorka(d, 4.2, 2.4, 3.6, 0.8, "BRUTTO", "składek na ub. społeczne", 0.45);
    komorka(d, 7.8, 2.4, 3.6, 0.8, "Expr1017", "składek na ub. zdrowotne", 0.45);
    komorka(d, 11.4, 2.4, 3.8, 0.8, "NETTO", "zaliczki na podatek dochodowy", 0.45);
    d.ramka(15.2, 0, 3.6, 3.2);
    d.podpis(15.25, 2.8, 3.5, "Data i podpis pracownika", Align::Center);

    Sekcja pf(r.addSection(SectionKind::PageFooter, u("Section3"), cm(0.4)), n);
    pf.tekst(8.9, 0, 1.1, "Strona");
    pf.tekst(10.0, 0, 1.0, "%p");

    Sekcja rf(r.addSection(SectionKind::ReportFooter, u("Section5"), cm(4.5)), n);
    rf.tekst(0, 0.1, 2.0, "RAZEM:").withFont(Pogrubiona);
    sumyKoncowe(
        rf,
        {{"brutto:", "podatek:", "dodatki:", "potrącenia:", "do wypłaty:", "przelewem:", "ubezpieczenie zdrowotne:"},
         3.8,
         {"F.E.:", "F.R.:", "F.W.:", "F.E.:", "F.R:", "F.C.:"},
         {"Expr1018", "Expr1019"},
         {1.4, 1.8},
         2.2,
         {"ub. społeczne:", "ub. zdrowotne:", "zaliczki na pod. doch.:"},
         {{3.2, 2.0}, {7.5, 2.1}, {11.9, 3.6}},
         "Expr1017"});
    podpisyKoncowe(rf, 4.0, {0.2, 5.0, 9.7, 14.6});
    return gotowy(std::move(r));
}

report::Report zbudujListePlac3()
{
    report::Report r(u("dtrListaPlac3"), u("Lista płac"));
    r.margins = {567, 960, 567, 960};
    r.width = 10203;
    Nazwy n;
    r.addSection(SectionKind::ReportHeader, u("Section4"), 0);
    naglowekListy(r, n, false);

    Sekcja d(r.addSection(SectionKind::Detail, u("ListaPlac3_Detail"), cm(1.7)), n);
    komorka(d, 0, 0, 1.0, 1.6, "PRC_ID", "Nr", 0.5, Align::Center);
    komorka(d, 1.0, 0, 3.0, 1.6, "Expr1001", "Nazwisko i imię", 0.5, Align::Left);
    komorka(d, 4.0, 0, 2.2, 1.6, "BRUTTO", "Wyn. brutto", 0.5);
    komorka(d, 6.2, 0, 2.2, 1.6, "KUP", "Koszty uzyskania przychodu", 0.5);
    komorka(d, 8.4, 0, 2.2, 1.6, "PODATEK", "Zaliczka na podatek", 0.5);
    komorka(d, 10.6, 0, 2.2, 1.6, "Expr1006", "Dodatki i inne potrącenia", 0.5);
    komorka(d, 12.8, 0, 2.2, 1.6, "DO_WYPLATY", "Do wypłaty", 0.5);
    d.ramka(15.0, 0, 2.99, 1.6); // to the band's edge, 10203 twips
    d.podpis(15.05, 1.2, 2.9, "Data i podpis pracownika", Align::Center);

    Sekcja pf(r.addSection(SectionKind::PageFooter, u("Section3"), cm(0.4)), n);
    pf.tekst(9.0, 0, 1.0, "Strona");
    pf.tekst(10.0, 0, 1.0, "%p");

    Sekcja rf(r.addSection(SectionKind::ReportFooter, u("Section5"), cm(2.0)), n);
    podpisyKoncowe(rf, 1.6, {0.1, 4.8, 9.4, 14.2});
    return gotowy(std::move(r));
}

report::Report zbudujZbiorMies()
{
    report::Report r(u("dtrZbiorMies"), u("Zbiorówka za miesiąc"));
    r.margins = {1080, 760, 1080, 1440};
    r.width = 9090;
    report::Section& rh = r.addSection(SectionKind::ReportHeader, u("Section1"), 2235);
    const report::Font tytul{QStringLiteral("Arial"), 12, true};
    for (int i = 0; i < 4; ++i)
        rh.add(Item::label(QStringLiteral("Label%1").arg(i + 1), {0, 227 * i - (i == 3 ? 1 : 0), 3402, 227},
                           QStringLiteral("Label%1").arg(i + 1))
                   .withFont(Naglowek));
    rh.add(Item::label(u("Label5"), {0, 1134, 9083, 341}, u("Label5")).withFont(tytul))
        .add(Item::label(u("Label6"), {0, 1531, 6803, 227}, u("Label6")).withFont(Naglowek))
        .add(Item::hline(u("Line1"), 0, 2156, 9047))
        .add(Item::label(u("Label7"), {0, 1816, 6803, 227}, u("Label7")).withFont(Naglowek));
    report::Section& d = r.addSection(SectionKind::Detail, u("ZbiorowkaMies_Detail"), 227);
    struct Kolumna {
        const char* nazwa;
        int x, w;
        bool gruba;
        Align a;
    };
    const Kolumna kolumny[] = {{"TEKST0", 0, 2268, false, Align::Left},    {"TEKST1", 2268, 1248, true, Align::Right},
                               {"TEKST2", 3630, 567, false, Align::Right}, {"TEKST3", 4874, 2268, false, Align::Left},
                               {"TEKST4", 7142, 1248, true, Align::Right}, {"TEKST5", 8504, 567, false, Align::Right}};
    for (int k = 0; k < 6; ++k) {
        const Kolumna& c = kolumny[k];
        Item i = Item::field(QStringLiteral("Text%1").arg(k + 2), {c.x, 0, c.w, 227}, u(c.nazwa)).aligned(c.a);
        if (c.gruba)
            i.withFont(Pogrubiona);
        d.add(std::move(i));
    }
    r.addSection(SectionKind::ReportFooter, u("Section2"), 118).add(Item::hline(u("Line2"), 0, 113, 9045));
    return gotowy(std::move(r));
}

} // namespace

const report::Report& dtrListaPlac()
{
    static const report::Report r = zbudujListePlac();
    return r;
}

const report::Report& dtrPokwitowania()
{
    static const report::Report r = zbudujPokwitowania();
    return r;
}

const report::Report& dtrListaPlac2()
{
    static const report::Report r = zbudujListePlac2();
    return r;
}

const report::Report& dtrListaPlac3()
{
    static const report::Report r = zbudujListePlac3();
    return r;
}

const report::Report& dtrZbiorMies()
{
    static const report::Report r = zbudujZbiorMies();
    return r;
}

} // namespace payroll
