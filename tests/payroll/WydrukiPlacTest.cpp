// The payroll printouts over the report engine: captions, page breaks, the print
// sequence, the messages, and a checked-in dump of each layout.
#include "DrukFixture.h"
#include "GeneratedDb.h"
#include "ListaFixture.h"
#include "db/DataError.h"
#include "payroll/print/WydrukiPlac.h"
#include "report/Pages.h"
#include "report/PreviewDialog.h"
#include "report/TextMeasure.h"
#include "support/PdfStron.h"
#include "support/PorownanieZrzutu.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRawFont>
#include <gtest/gtest.h>

namespace {

using testpayroll::zl;

// Amounts under the mask # ##0,00 "zł" group their thousands with U+00A0.

// The pages of one printout: its texts page by page and its dump.
struct Wydruk {
    // Filled only by opisz. uklad takes the report name, as "dtrListaPlac", and podpis the set's
    // caption. strony holds the text primitives page by page, and zrzut the report::dump text that
    // is compared with the checked-in files.
    QString uklad;
    QString podpis;
    std::vector<QStringList> strony;
    QString zrzut;
    // Counts whole texts equal to tekst over every page, because QStringList::count matches whole
    // entries, not substrings. A surname printed together with a first name is therefore not
    // counted under the surname alone.
    int ile(const QString& tekst) const
    {
        int n = 0;
        for (const QStringList& s : strony)
            n += int(s.count(tekst));
        return n;
    }
};

// Keeps only the text primitives, in page order and item order, and drops lines and other
// primitives. Every page still gets its own list, even an empty one, so strony.size() is the page
// count the tests assert.
Wydruk opisz(const report::PageSet& p)
{
    Wydruk w{p.reportName, p.caption, {}, report::dump(p)};
    for (const report::Page& s : p.pages) {
        QStringList t;
        for (const report::Primitive& prim : s.items)
            if (const auto* tp = std::get_if<report::TextPrim>(&prim))
                t << tp->text;
        w.strony.push_back(t);
    }
    return w;
}

// The expected dump is read from the expected directory under MORWIK_PAYROLL_TEST_DIR, under the
// name given, as "dtrListaPlac.txt".
void porownajZPlikiem(const QString& zrzut, const QString& nazwa)
{
    testsupport::porownajZrzut(zrzut, QStringLiteral(MORWIK_PAYROLL_TEST_DIR "/expected/") + nazwa);
}

// Each helper only queues a scripted answer on dialogs. It must be queued before the payroll call
// that opens the window or asks the question, and that call then consumes it.
class Wydruki : public testpayroll::DrukTest {
protected:
    // frmDzial: `dzial` typed and "&Dalej", or "&Anuluj" (all departments) for nullptr.
    void dzial(const char* dzial)
    {
        // The lambda keeps the pointer and runs only when the printout opens frmDzial. The text
        // must still be alive then; every caller passes a literal or nullptr.
        dialogs.expectWindow("frmDzial", [=](QDialog& w) {
            if (!dzial) {
                w.findChild<QPushButton*>("cmdAnuluj")->click();
                return;
            }
            w.findChild<QLineEdit*>("txtDzial")->setText(QString::fromUtf8(dzial));
            w.findChild<QPushButton*>("cmdDalej")->click();
        });
    }
    // The question's text must match exactly, and tak is the answer given.
    void pytanie(const char* tekst, bool tak) { dialogs.expectQuestion(QString::fromUtf8(tekst), tak); }
    // The preview's page set is described into *w before accept() closes the window and lets the
    // print call return. w must outlive that call, and a later podglad on the same Wydruk
    // overwrites it.
    void podglad(Wydruk* w)
    {
        dialogs.expectWindow("PreviewDialog", [=](QDialog& okno) {
            *w = opisz(dynamic_cast<report::PreviewDialog&>(okno).pages());
            okno.accept();
        });
    }
    // Printing without preview, confirmed.
    void bezPodgladu()
    {
        // With this setting the printout goes to drukarka instead of a preview, after a
        // confirmation that is answered yes here. Answering no leaves drukarka empty.
        ctx.stale.DrukResztaBezPodgladu = true;
        pytanie("Czy na pewno drukować ?", true);
    }
    // EXPECT_LT records a missing printout without stopping the test. The guard then returns an
    // empty Wydruk instead of reading past the end of wydruki.
    Wydruk wydrukowany(std::size_t i = 0)
    {
        EXPECT_LT(i, drukarka->wydruki.size());
        return i < drukarka->wydruki.size() ? opisz(drukarka->wydruki[i].strony) : Wydruk{};
    }
    // July 2000: employee 7 on lists A and B, employee 8 on list A.
    void lipiec()
    {
        miesiac(2000, 7);
        // Component 4 of the month is given the name "Korekta".
        nazwaMiesiaca(2000, 7, 4, "Korekta");
        pracownik(7, QStringLiteral("Kadry"));
        pracownik(8, QStringLiteral("Produkcja"));
        wiersz(2000, 7, 7, "A", "Kowal",
               testpayroll::wierszLipca({{"PLB.WSK_FEPRD", zl("9.76")},
                                         {"PLB.FEPRD", zl("292.8")},
                                         {"PLA.NETTO", zl("2436.45")},
                                         {"PLA.DO_WYPLATY", zl("2084")},
                                         {"PLA.PRZELEWEM", zl("1234567.89")},
                                         {"PLA.DODATKI", zl("100")},
                                         {"PLA.POTRACENIA", zl("150")}}));
        wiersz(2000, 7, 7, "B", "Kowal",
               {{"PLS.SP_2", zl("500")}, {"PLA.BRUTTO", zl("500")}, {"PLA.DO_WYPLATY", zl("500")}});
        wiersz(2000, 7, 8, "A", "Nowak", {{"PLS.SP_1", zl("2000")}, {"PLA.BRUTTO", zl("2000")}});
    }
};

TEST_F(Wydruki, PayrollListCaptionsAndOneEmployeeToAPage)
{
    lipiec();
    // nullptr answers frmDzial with Anuluj, so every department is printed.
    dzial(nullptr);
    bezPodgladu();
    pytanie("Czy drukować każdego pracownika na osobnej stronie ?", true);
    payroll::DrukujListePlac(ctx, 2000, 7, QStringLiteral(" "));
    const Wydruk w = wydrukowany();
    EXPECT_EQ("dtrListaPlac", w.uklad);
    ASSERT_EQ(4u, w.strony.size()); // three blocks, the totals on a page of their own
    EXPECT_TRUE(w.strony[0].contains("lipiec 2000r."));
    EXPECT_TRUE(w.strony[0].contains("Morwik 2001"));
    EXPECT_TRUE(w.strony[0].contains("Polna 1"));
    // The first three pages are the three rows, one to a page, so each shows exactly one month
    // caption and one signature text.
    for (int s = 0; s < 3; ++s) {
        EXPECT_EQ(1, w.strony[std::size_t(s)].count("Płaca za miesiąc lipiec"));
        EXPECT_EQ(1, w.strony[std::size_t(s)].count("data i podpis pracownika"));
    }
    EXPECT_TRUE(w.strony[3].contains("RAZEM:"));
    EXPECT_FALSE(w.strony[3].contains("Płaca za miesiąc lipiec"));
    EXPECT_EQ(2, w.ile("1\u00a0234\u00a0567,89 zł")); // the row, and the sum of PRZELEWEM
}

TEST_F(Wydruki, PayrollListShowsErrorForARowWithoutPlbAndPrintsTheOthers)
{
    lipiec();
    // Employee 9's row on list A is written without its PLB record. The printout reports it with a
    // critical "ERROR" message and goes on with the other rows.
    pracownik(9);
    wiersz(2000, 7, 9, "A", "Brak", {}, QStringLiteral("PLB"));
    dzial(nullptr);
    dialogs.expectMessage(QStringLiteral("ERROR")).withIcon(ui::Icon::Critical);
    Wydruk w;
    pytanie("Czy drukować każdego pracownika na osobnej stronie ?", false);
    podglad(&w);
    payroll::DrukujListePlac(ctx, 2000, 7, QStringLiteral(" "));
    EXPECT_EQ("Lista płac", w.podpis);
    // Three captions are the three rows of lipiec, and the row without PLB is left out.
    EXPECT_EQ(3, w.ile("Płaca za miesiąc lipiec"));
    EXPECT_EQ(0, w.ile("Brak Jan"));
}

TEST_F(Wydruki, TheWaitCursorRunsUntilTheStartUpOrANo)
{
    lipiec();
    dzial(nullptr);
    pytanie("Czy drukować każdego pracownika na osobnej stronie ?", false);
    dialogs.expectWindow("PreviewDialog", [this](QDialog& okno) {
        // Checked while the preview is open: the wait cursor begun for reading the data has
        // already ended.
        EXPECT_EQ(0, dialogs.waitDepth());
        okno.accept();
    });
    payroll::DrukujListePlac(ctx, 2000, 7, QStringLiteral(" "));
    // One wait for the whole printout, none for the preview.
    EXPECT_EQ(1, dialogs.waitsBegun());

    // A second run without preview must also end its wait when the confirmation is answered no.
    // The depth is back at 0, and nothing reaches drukarka.
    ctx.stale.DrukResztaBezPodgladu = true;
    dzial(nullptr);
    pytanie("Czy na pewno drukować ?", false);
    payroll::DrukujListePlac3(ctx, 2000, 7, QStringLiteral(" "));
    EXPECT_EQ(2, dialogs.waitsBegun());
    EXPECT_EQ(0, dialogs.waitDepth());
    EXPECT_TRUE(drukarka->wydruki.empty());
}

// The queued answers show what each printout asks. The list asks for the department and about
// separate pages, and the receipts ask only about pages. Lists 2 and 3 ask only for the
// department, and the summary asks neither.
TEST_F(Wydruki, DumpsOfTheFiveLayouts)
{
    lipiec();
    // One Wydruk is reused, and each podglad overwrites it with the next preview.
    Wydruk w;
    dzial(nullptr);
    pytanie("Czy drukować każdego pracownika na osobnej stronie ?", false);
    podglad(&w);
    payroll::DrukujListePlac(ctx, 2000, 7, QStringLiteral(" "));
    porownajZPlikiem(w.zrzut, "dtrListaPlac.txt");

    pytanie("Czy drukować każdego pracownika na osobnej stronie ?", false);
    podglad(&w);
    payroll::DrukujPokwitowania(ctx, 2000, 7, QStringLiteral(" "), 0);
    EXPECT_EQ("Wydruk pokwitowań", w.podpis);
    porownajZPlikiem(w.zrzut, "dtrPokwitowania.txt");

    dzial(nullptr);
    podglad(&w);
    payroll::DrukujListePlac2(ctx, 2000, 7, QStringLiteral(" "));
    porownajZPlikiem(w.zrzut, "dtrListaPlac2.txt");

    dzial(nullptr);
    podglad(&w);
    payroll::DrukujListePlac3(ctx, 2000, 7, QStringLiteral(" "));
    porownajZPlikiem(w.zrzut, "dtrListaPlac3.txt");

    podglad(&w);
    payroll::DrukujZbiorowke(ctx, 2000, 7, 7, QString(), QString());
    EXPECT_EQ("Zbiorówka za miesiąc", w.podpis);
    porownajZPlikiem(w.zrzut, "dtrZbiorMies.txt");
}

// Where a printed text stands on the paper: a text wider than its box is printed whole from
// the side it is aligned to, so its ink runs from there.
struct Slad {
    // tekst is the printed text, top and bottom come from the primitive's box, and lewo and prawo
    // are the ink's horizontal extent worked out by slady.
    QString tekst;
    int top, bottom;
    double lewo, prawo;
};

// One entry per text primitive on the page, in item order. Other primitives are skipped.
std::vector<Slad> slady(const report::Page& strona)
{
    std::vector<Slad> out;
    for (const report::Primitive& p : strona.items)
        if (const auto* t = std::get_if<report::TextPrim>(&p)) {
            // The width is measured in the primitive's own font, as printed.
            const double w = report::TextMeasure(report::Font{t->family, t->size, t->bold, t->italic}).width(t->text);
            double l = t->rect.left();
            // Right alignment ends the ink at right() + 1, the first pixel past a QRect. A box
            // from 100 with width 200 (right() 299) and a text 50 wide gives ink from 250 to 300,
            // and centring gives 175 to 225. A text wider than its box thus spills over the box's
            // far side.
            if (t->align == report::Align::Right)
                l = t->rect.right() + 1 - w;
            else if (t->align == report::Align::Center)
                l = t->rect.left() + (t->rect.width() - w) / 2;
            out.push_back({t->text, t->rect.top(), t->rect.bottom(), l, l + w});
        }
    return out;
}

TEST_F(Wydruki, TotalsStandApartFromTheNextCaptionAndTheTransferClearsTheSignatureLine)
{
    lipiec();
    report::PageSet lista, lista2;
    // The inner lambda copies p, the address of a PageSet declared in this test, which outlives
    // both print calls.
    const auto strony = [this](report::PageSet* p) {
        dialogs.expectWindow("PreviewDialog", [p](QDialog& okno) {
            *p = dynamic_cast<report::PreviewDialog&>(okno).pages();
            okno.accept();
        });
    };
    dzial(nullptr);
    pytanie("Czy drukować każdego pracownika na osobnej stronie ?", false);
    strony(&lista);
    payroll::DrukujListePlac(ctx, 2000, 7, QStringLiteral(" "));
    dzial(nullptr);
    strony(&lista2);
    payroll::DrukujListePlac2(ctx, 2000, 7, QStringLiteral(" "));

    // The smallest gap allowed between neighbours is one blank in the default report font.
    const double odstep = report::TextMeasure(report::Font{}).width(QStringLiteral(" "));
    for (const report::PageSet* p : {&lista, &lista2}) {
        ASSERT_FALSE(p->pages.empty());
        // the totals: every text of a row at least a blank apart from the next one
        std::vector<Slad> wiersz = slady(p->pages.back());
        // Only the last page holds the totals. Texts above the RAZEM: row are removed, and the
        // rest are sorted by top and then by left edge, so neighbours on one line sit next to each
        // other.
        const auto razem =
            std::find_if(wiersz.begin(), wiersz.end(), [](const Slad& t) { return t.tekst == "RAZEM:"; });
        ASSERT_NE(wiersz.end(), razem);
        const int od = razem->top;
        std::erase_if(wiersz, [od](const Slad& t) { return t.top < od; });
        std::sort(wiersz.begin(), wiersz.end(),
                  [](const Slad& a, const Slad& b) { return std::tie(a.top, a.lewo) < std::tie(b.top, b.lewo); });
        // sum counts the lines where 292,80 zł has a right-hand neighbour on the same top, so the
        // FE total is known to be one of the texts the gap check covered.
        int sum = 0;
        for (std::size_t i = 1; i < wiersz.size(); ++i) {
            const Slad& a = wiersz[i - 1];
            const Slad& b = wiersz[i];
            // Texts with different tops are on different rows, and only neighbours on the same row
            // must be a blank apart.
            if (a.top != b.top)
                continue;
            EXPECT_GE(b.lewo - a.prawo, odstep) << p->reportName.toStdString() << ": \"" << a.tekst.toStdString()
                                                << "\" runs into \"" << b.tekst.toStdString() << "\"";
            if (a.tekst == QStringLiteral("292,80 zł"))
                ++sum;
        }
        EXPECT_GE(sum, 1) << "the payer's FE total stands before a caption";
    }

    // the detailed list: the seven-digit transfer ends before the employee's signature line
    bool jest = false;
    // On every page holding the transfer amount, each dotted line is examined.
    for (const report::Page& strona : lista.pages)
        for (const Slad& t : slady(strona))
            if (t.tekst == QStringLiteral("1\u00a0234\u00a0567,89 zł"))
                for (const report::Primitive& p : strona.items)
                    if (const auto* l = std::get_if<report::LinePrim>(&p); l && l->dotted) {
                        const QLine& x = l->line;
                        // Only a line whose y lies within the amount's top..bottom counts as its
                        // signature line. The amount's ink must end at or before the line's left
                        // end, the smaller of x1 and x2.
                        if (x.y1() < t.top || x.y1() > t.bottom)
                            continue;
                        // jest makes sure at least one such line was found, so the check cannot
                        // pass with no line at all.
                        jest = true;
                        EXPECT_LE(t.prawo, std::min(x.x1(), x.x2())) << "the amount runs into the signature line";
                    }
    EXPECT_TRUE(jest) << "a signature line beside the transfer";
}

TEST_F(Wydruki, ReceiptsOnePerRowOfTheChosenLists)
{
    lipiec();
    // Employee 5 has a row on list A but is never added with pracownik.
    wiersz(2000, 7, 5, "A", "Usunięty"); // not in the personnel records
    struct Przypadek {
        const char* nazwa;
        bool wieleList;
        const char* lista;
        int prc;
        int pokwitowan;
    };
    // With one list a month, 7 gets receipts for both his A and B rows although "A" is passed.
    // With several lists only the A row counts. prc 0 takes every row: 7/A, 7/B, 8/A and 5/A.
    const Przypadek przypadki[] = {{"7, one list a month", false, "A", 7, 2},
                                   {"7, several lists, A", true, "A", 7, 1},
                                   {"all, one list a month", false, "A", 0, 4},
                                   {"5, not in the personnel records", false, " ", 5, 1}};
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        // ctx is kept over all four cases, so each case sets the setting for itself.
        ctx.stale.AktOpWieluList = p.wieleList;
        Wydruk w;
        pytanie("Czy drukować każdego pracownika na osobnej stronie ?", false);
        podglad(&w);
        payroll::DrukujPokwitowania(ctx, 2000, 7, QString::fromLatin1(p.lista), p.prc);
        // Each receipt carries one month caption and one payer signature text, so both counts
        // equal the number of receipts.
        EXPECT_EQ(p.pokwitowan, w.ile("Płaca za miesiąc lipiec"));
        EXPECT_EQ(p.pokwitowan, w.ile("podpis płatnika lub osoby upoważnionej"));
    }
}

// A column of the month another program dropped is refused by every payroll list and by the
// receipts naming the column and its table, never an alias of the printout's statement, and
// nothing is printed.
TEST_F(Wydruki, AColumnDroppedFromTheMonthIsRefusedNamingItsTableAndNothingIsPrinted)
{
    lipiec();
    using Druk = void (*)(core::AppContext&, int, int, const QString&);
    const auto pokwitowania = [](core::AppContext& c, int r, int m, const QString& l) {
        payroll::DrukujPokwitowania(c, r, m, l, 0);
    };
    struct Przypadek {
        const char* nazwa;
        Druk druk;
        bool dzial;  // asks for the department first
        bool wOknie; // the printout's reading tells the refusal in its box, else it is thrown
        const char* tabela;
        const char* kolumna;
    };
    // SP_9 and UBZDR are dropped twice, once for the list and once for the receipts. Each case
    // therefore re-adds its column at the end of the loop before the next case drops it again.
    const Przypadek przypadki[] = {
        {"list", payroll::DrukujListePlac, true, false, "PLS200007", "SP_9"},
        {"list", payroll::DrukujListePlac, true, false, "PLB200007", "UBZDR"},
        {"receipts", pokwitowania, false, false, "PLS200007", "SP_9"},
        {"receipts", pokwitowania, false, false, "PLB200007", "UBZDR"},
        {"receipts", pokwitowania, false, false, "PLA200007", "DN_URL"},
        {"list 2", payroll::DrukujListePlac2, true, true, "PLA200007", "NETTO"},
        {"list 3", payroll::DrukujListePlac3, true, true, "PLB200007", "UBRUTTOW"},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(std::string(p.nazwa) + " " + p.tabela + "." + p.kolumna);
        const QString tabela = QString::fromLatin1(p.tabela), kolumna = QString::fromLatin1(p.kolumna);
        // Month tables are named by prefix, year and two-digit month. For NETTO in PLA200007 this
        // gives "brak pola NETTO w tabeli PLA200007".
        const QString zdanie = QStringLiteral("brak pola %1 w tabeli %2").arg(kolumna, tabela);
        db().Polecenie(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(tabela, kolumna));
        if (p.dzial)
            dzial(nullptr);
        if (p.wOknie)
            // the cause a sentence of its own after the lead's full stop
            dialogs.expectMessage(QStringLiteral("Nie można odczytać danych wydruku.\nB") + zdanie.mid(1))
                .withIcon(ui::Icon::Critical);
        // Without wOknie the call must throw DataError with MissingColumn and exactly zdanie, and
        // returning normally is a failure. With wOknie the message is shown instead and no
        // exception is expected.
        try {
            p.druk(ctx, 2000, 7, QStringLiteral(" "));
            if (!p.wOknie)
                ADD_FAILURE() << "printed without the column";
        } catch (const ::db::DataError& e) {
            EXPECT_FALSE(p.wOknie);
            EXPECT_EQ(common::FailureCause::MissingColumn, e.cause());
            EXPECT_EQ(zdanie, e.message());
        }
        // Either way nothing reaches drukarka, and every queued answer, the department window
        // included, has been consumed.
        EXPECT_TRUE(drukarka->wydruki.empty());
        EXPECT_TRUE(dialogs.verifyAllUsed());
        // The column is re-added with the kind and size defined for it, so the table is whole
        // again for the next case. Its former values are not brought back.
        const ::db::ColumnDef k = *::db::definedColumn(tabela, kolumna);
        db().Polecenie(
            QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(tabela, k.name, ::db::declaration(k.kind, k.size)));
    }
}

TEST_F(Wydruki, ListLayoutsShowTheDepartmentOnEveryPage)
{
    miesiac(2000, 7);
    // Odd numbers are in "KADRY" and even ones in "Inny", each with a BRUTTO of 1000.
    for (int nr = 1; nr <= 30; ++nr) {
        pracownik(nr, nr % 2 ? QStringLiteral("KADRY") : QStringLiteral("Inny"));
        wiersz(2000, 7, nr, "A", "Pracownik", {{"PLA.BRUTTO", zl("1000")}});
    }
    Wydruk w;
    // The typed "Kadry" picks out the 15 employees recorded as "KADRY".
    dzial("Kadry");
    podglad(&w);
    payroll::DrukujListePlac2(ctx, 2000, 7, QStringLiteral(" "));
    // 15 rows fill three pages, and each page repeats the department caption once.
    ASSERT_EQ(3u, w.strony.size());
    for (const QStringList& s : w.strony)
        EXPECT_EQ(1, s.count("Diał: \"Kadry\""));
    EXPECT_EQ(15, w.ile("Data i podpis pracownika"));
    EXPECT_EQ(3, w.ile("15\u00a0000,00 zł")); // the sums of BRUTTO (twice) and of the health base

    dzial(nullptr);
    podglad(&w);
    payroll::DrukujListePlac3(ctx, 2000, 7, QStringLiteral(" "));
    // Layout three with all departments has no department caption and prints all 30 rows.
    EXPECT_EQ(0, w.ile("Diał: \"Kadry\""));
    EXPECT_EQ(30, w.ile("Data i podpis pracownika"));
    EXPECT_EQ(0, w.ile("30\u00a0000,00 zł")); // no sums
}

TEST_F(Wydruki, LayoutThreeShowsAdditionsLessDeductions)
{
    lipiec();
    Wydruk w;
    dzial(nullptr);
    podglad(&w);
    payroll::DrukujListePlac3(ctx, 2000, 7, QStringLiteral(" "));
    // 100 of additions less 150 of deductions on the A row of 7.
    EXPECT_EQ(1, w.ile("-50,00 zł"));
}

TEST_F(Wydruki, SummaryWithoutPreviewAndNoKeepsTheSheet)
{
    lipiec();
    ctx.stale.DrukResztaBezPodgladu = true;
    pytanie("Czy na pewno drukować ?", false);
    // TEMP already holds 47 rows when the confirmation is answered no. They stay there, and
    // nothing is printed.
    payroll::DrukujZbiorowke(ctx, 2000, 7, 7, QString(), QString());
    EXPECT_TRUE(drukarka->wydruki.empty());
    EXPECT_EQ(QStringList{"47"}, wiersze("SELECT COUNT(*) FROM TEMP"));
}

TEST_F(Wydruki, SummaryMessages)
{
    lipiec();
    dialogs.expectMessage(QStringLiteral("Nie znaleziono miesiąca.")).withIcon(ui::Icon::Exclamation);
    // With 1 and 2 in place of 7 and 7, no month is found and TEMP is left without rows.
    payroll::DrukujZbiorowke(ctx, 2000, 1, 2, QString(), QString());
    EXPECT_EQ(QStringList{"0"}, wiersze("SELECT COUNT(*) FROM TEMP"));

    dialogs.expectMessage(QStringLiteral("Nie znaleziono podanej listy lub działu.")).withIcon(ui::Icon::Exclamation);
    // An unknown department gives a message of its own.
    payroll::DrukujZbiorowke(ctx, 2000, 7, 7, QString(), QStringLiteral("Księgowość"));

    // Employee 9's row without PLB is reported as a critical error, and the summary still opens
    // its preview.
    wiersz(2000, 7, 9, "A", "Brak", {}, QStringLiteral("PLB"));
    pracownik(9);
    dialogs.expectMessage(QStringLiteral("CRITICAL ERROR !!! Brak rekordu PLB")).withIcon(ui::Icon::Critical);
    Wydruk w;
    podglad(&w);
    payroll::DrukujZbiorowke(ctx, 2000, 7, 7, QStringLiteral("AB"), QStringLiteral("kadry"));
    // The department typed as "kadry" is printed upper-cased, and the list symbols are printed as
    // passed.
    EXPECT_EQ(1, w.ile("Wydruk dla działu: \"KADRY\""));
    EXPECT_EQ(1, w.ile("Listy płac o symbolach: \"AB\""));
    EXPECT_EQ(1, w.ile("Wydruk zbiorowy listy płac za miesiąc: Lipiec 2000 r."));
    EXPECT_EQ(1, w.ile("3450,00 zł")); // gross of 7's two rows
}

// ---- from the payroll-list window ----

class WydrukiZListy : public testpayroll::ListaTest {
protected:
    // What the window's month recordsets stand on: per recordset open, sort, row count and
    // the key of the current row.
    QStringList stan()
    {
        // One entry per recordset, in the order PLA, PLB, PLS, PLD. An entry is "closed", or the
        // sort, row count and current row's PRC_ID/LISTA key, with "none" when the recordset is
        // off a row. Equal lists before and after mean all four were put back.
        QStringList t;
        for (db::Recordset* r : {&ctx.rs.rsPLA, &ctx.rs.rsPLB, &ctx.rs.rsPLS, &ctx.rs.rsPLD}) {
            if (!r->isOpen()) {
                t << QStringLiteral("closed");
                continue;
            }
            QString klucz = QStringLiteral("none");
            if (r->onRow())
                klucz = r->text(QStringLiteral("PRC_ID")) + QLatin1Char('/') + r->text(QStringLiteral("LISTA"));
            t << r->sort() + QLatin1Char(' ') + QString::number(r->recordCount()) + QLatin1Char(' ') + klucz;
        }
        return t;
    }
    void podglad()
    {
        // Accepts the preview at once without looking at its pages.
        dialogs.expectWindow("PreviewDialog", [](QDialog& okno) { okno.accept(); });
    }
};

TEST_F(WydrukiZListy, PrintingLeavesTheWindowsRecordsetsAndSelectionAsTheyWere)
{
    // ctx gets a data environment over the fixture's database before the window opens.
    ctx.dataEnv = std::make_unique<core::DataEnvironment>(db());
    pracownik(1);
    pracownik(2);
    wiersze(1, "A", "Kowalski", "Jan");
    wiersze(2, "A", "Nowak", "Ewa");
    wiersze(2, "B", "Nowak", "Ewa");
    auto w = otworz();
    // With the second row selected, a selection reset to the first row would show in the later
    // comparison.
    w->ui.lvwPlace->setCurrentItem(w->ui.lvwPlace->topLevelItem(1));
    const QString wybrany = w->ui.lvwPlace->currentItem()->text(0);
    const QStringList przed = stan();
    // At least one recordset must be open, else the comparison after printing proves nothing.
    ASSERT_NE(QStringList({"closed", "closed", "closed", "closed"}), przed);

    dialogs.expectPopup(0); // "Lista płac"
    dialogs.expectWindow("frmDzial", [](QDialog& d) { d.findChild<QPushButton*>("cmdAnuluj")->click(); });
    dialogs.expectQuestion(QStringLiteral("Czy drukować każdego pracownika na osobnej stronie ?"), false);
    podglad();
    w->ui.cmdDrukuj->click();
    EXPECT_EQ(przed, stan());
    EXPECT_EQ(wybrany, w->ui.lvwPlace->currentItem()->text(0));
    // The distinct PRC_ID||LISTA keys in DRUKLP are 1A, 2A and 2B, which make 3. Rows with PRC_ID
    // 0 are not counted.
    EXPECT_EQ(QStringList{"3"}, testpayroll::wiersze(db(), "SELECT COUNT(DISTINCT PRC_ID || LISTA) FROM DRUKLP "
                                                           "WHERE PRC_ID <> 0"));

    // The summary asks for the department but not about separate pages.
    dialogs.expectPopup(7); // "Wydruk zbiorówki"
    dialogs.expectWindow("frmDzial", [](QDialog& d) { d.findChild<QPushButton*>("cmdAnuluj")->click(); });
    podglad();
    w->ui.cmdDrukuj->click();
    EXPECT_EQ(przed, stan());
    EXPECT_EQ(wybrany, w->ui.lvwPlace->currentItem()->text(0));
    EXPECT_EQ(QStringList{"47"}, testpayroll::wiersze(db(), "SELECT COUNT(*) FROM TEMP"));
}

// ---- the same pages whether a text's width was bounded or measured ----

class WydrukiSzerokosci : public Wydruki {
protected:
    // The pages of the payroll list and of the receipts in the preview.
    std::vector<report::PageSet> strony(int rok, int mies)
    {
        // Sized to two up front, so the addresses of out[0] and out[1] stay valid until the
        // preview handlers write into them.
        std::vector<report::PageSet> out(2);
        const auto podgladStron = [&](report::PageSet* p) {
            dialogs.expectWindow("PreviewDialog", [=](QDialog& okno) {
                *p = dynamic_cast<report::PreviewDialog&>(okno).pages();
                okno.accept();
            });
        };
        dzial(nullptr);
        pytanie("Czy drukować każdego pracownika na osobnej stronie ?", false);
        podgladStron(&out[0]);
        payroll::DrukujListePlac(ctx, rok, mies, QStringLiteral(" "));
        // The receipts are laid out one employee to a page, the list is not.
        pytanie("Czy drukować każdego pracownika na osobnej stronie ?", true);
        podgladStron(&out[1]);
        payroll::DrukujPokwitowania(ctx, rok, mies, QStringLiteral(" "), 0);
        return out;
    }
    // Both printouts laid out with every width measured, then with the bounds: the same
    // primitives (overflow and clipped marks among them) and the same PDF. Gives the dumps.
    QStringList takieSame(int rok, int mies)
    {
        // The mode is switched on for the first run and off for the second, so it is left off
        // afterwards.
        report::measureEveryText(true);
        const std::vector<report::PageSet> mierzone = strony(rok, mies);
        report::measureEveryText(false);
        const std::vector<report::PageSet> ograniczone = strony(rok, mies);
        QStringList zrzuty;
        for (std::size_t i = 0; i < 2; ++i) {
            SCOPED_TRACE(mierzone[i].reportName.toStdString());
            EXPECT_GT(mierzone[i].pages.size(), 1u);
            zrzuty << report::dump(mierzone[i]);
            // The bounded run's dump and PDF must equal the measured run's. Only the measured
            // dumps are returned.
            EXPECT_EQ(zrzuty.back(), report::dump(ograniczone[i]));
            EXPECT_EQ(testsupport::pdfStron(mierzone[i]), testsupport::pdfStron(ograniczone[i]));
        }
        return zrzuty;
    }
};

// The benchmark's month, at 40 employees: every column generated by its kind, no component.
TEST_F(WydrukiSzerokosci, TheBenchmarksMonth)
{
    miesiac(2002, 3);
    bench::insertEmployees(db(), 1, 40);
    bench::fillMonth(db(), 2002, 3, 40);
    QStringList zero;
    // Builds "SP_1 = 0, SP_2 = 0, …, SP_30 = 0", so no component of the generated month has a
    // value.
    for (int n = 1; n <= 30; ++n)
        zero << QStringLiteral("SP_%1 = 0").arg(n);
    db().exec(QStringLiteral("UPDATE PLS200203 SET ") + zero.join(QStringLiteral(", ")));
    takieSame(2002, 3);
}

// Names of components and employees and amounts just under and just over their fields'
// widths, some with a letter the font lacks (printed in another font).
TEST_F(WydrukiSzerokosci, TextsAtTheirFieldsWidths)
{
    // zwykla measures the default font, and gruba the bold Arial 8.25 in which surname and first
    // name are printed.
    const report::TextMeasure zwykla(report::Font{}), gruba(report::Font{QStringLiteral("Arial"), 8.25, true});
    const QString brak = QString::fromUcs4(U"\u2603");
    // The test relies on the default font lacking this character, so texts containing it are
    // printed in another font.
    ASSERT_FALSE(QRawFont::fromFont(report::qFont(report::Font{})).supportsCharacter(U'\u2603'));
    // the last text of `tekst` and letters of `dalej` that, followed by `koniec`, is at most
    // `szerCm` wide, and the next one
    const auto wokol = [](const report::TextMeasure& m, QString tekst, const QString& dalej, double szerCm,
                          const QString& koniec = QString()) {
        // Widths are compared in twips. Letters of dalej are appended in turn, wrapping round,
        // until the candidate plus koniec is wider than szerCm. The pair is the last text that
        // fitted and that candidate, one letter longer. If tekst is already too wide, it is
        // returned as the first of the pair.
        const int szer = report::twipsFromCm(szerCm);
        for (int i = 0;; ++i) {
            const QString nastepny = tekst + dalej[i % dalej.size()];
            if (m.width(nastepny + koniec) > szer)
                return std::pair<QString, QString>{tekst, nastepny};
            tekst = nastepny;
        }
    };
    miesiac(2002, 5);
    int skladnik = 1;
    // Four names per field: just under, just over, and the under-width name less its last letter
    // with the missing character put first or last. Components 1 to 8 get them, which leaves
    // skladnik at 9.
    for (double szer : {2.4, 2.5}) { // the list's and the receipts' name fields
        const auto [pod, nad] = wokol(zwykla, QStringLiteral("Dodatek "), QStringLiteral("zażółć "), szer);
        for (const QString& nazwa : {pod, nad, brak + pod.chopped(1), pod.chopped(1) + brak})
            nazwaMiesiaca(2002, 5, skladnik++, nazwa.toUtf8().constData());
    }
    // the name and the first name ("Jan") print as one text in bold
    const auto [nazwiskoPod, nazwiskoNad] =
        wokol(gruba, QStringLiteral("Wiśniewska-"), QStringLiteral("Łęcka"), 4.0, QStringLiteral(" Jan"));
    // Employees take these by nr % 3.
    const QString nazwiska[] = {nazwiskoPod, nazwiskoNad, brak + nazwiskoPod.chopped(1)};
    // Amounts are chosen by nr % 5 and shifts of it, so employee 1 has BRUTTO 3000 and FEPRC
    // 99999.99. Component n is left out when n + nr is divisible by 3, so employee 1 has nothing
    // in components 2, 5 and 8.
    const char* kwoty[] = {"0.01", "3000", "99999.99", "-1234567.89", "12345678.9"};
    for (int nr = 1; nr <= 12; ++nr) {
        pracownik(nr);
        testpayroll::Pola p{{"PLA.BRUTTO", zl(kwoty[nr % 5])},
                            {"PLB.FEPRC", zl(kwoty[(nr + 1) % 5])},
                            {"PLB.WSK_FEPRC", zl("9.76")},
                            {"PLA.ST_PD", 19},
                            {"PLA.DN_RO", nr}};
        for (int n = 1; n < skladnik; ++n)
            if ((n + nr) % 3 != 0)
                p[QStringLiteral("PLS.SP_%1").arg(n)] = zl(kwoty[(n + nr) % 5]);
        wiersz(2002, 5, nr, "A", nazwiska[nr % 3].toUtf8().constData(), p);
    }
    // Each printout's dump must show at least one overflow mark, so the over-width texts really
    // overflowed.
    for (const QString& zrzut : takieSame(2002, 5))
        EXPECT_TRUE(zrzut.contains(QStringLiteral(" overflow")));
}

} // namespace
