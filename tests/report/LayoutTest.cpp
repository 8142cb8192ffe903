/*
 * Tests the report engine from the outside: a Report layout wrapped in a ReportRun is laid out
 * over a DataSet by layOut, giving a PageSet of pages of primitives and a list of warnings. Most
 * checks read each page's texts in printed order through testsupport::teksty. Some also compare a
 * text dump of the pages with a named dump file. The tests cover band order and page breaks, sums,
 * column binding, run-time captions, layout validation, text wrapping and clipping, and form
 * pictures read from a folder. Layouts come from shared helpers such as payList and flatList, or
 * are built inline section by section.
 */
#include "TestLayouts.h"

#include "report/Layouter.h"
#include "report/ReportError.h"
#include "report/ReportRun.h"
#include "report/TextMeasure.h"
#include "support/DrukarkaTestowa.h"
#include "support/QtPrinters.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <limits>
#include <gtest/gtest.h>

using namespace report;
using namespace testreport;

namespace {

// Texts with "·" standing for the no-break space between groups of thousands.
QString g(const char* text) { return QString::fromUtf8(text).replace(QChar(0x00B7), QChar(0x00A0)); }

// Today is fixed on the run so that the report header's date line always reads 13 December 2024
// and the dump files stay stable.
ReportRun runOf(const Report& layout)
{
    ReportRun run(layout);
    run.setToday(QDate(2024, 12, 13));
    return run;
}

// Turns Polish-style money text such as "0,10" into a Currency value; the text must parse, since
// the optional result is dereferenced without a check.
db::Value zl(const char* text) { return db::Value(*Currency::parse(QString::fromUtf8(text))); }

TEST(Pagination, TwoParentsOfThreeChildrenGiveHeaderDetailsFooterInOrder)
{
    // The report total 1 234 567,65 is the sum of the two parents' amounts, 1 234 567,50 + 0,15.
    // Each group total sums that parent's children: 1000 + 250,50 + 0,10 = 1250,60, and 2000 +
    // 0,15 + 99,99 = 2100,14.
    const PageSet pages = layOut(runOf(payList()), twoEmployees());
    ASSERT_EQ(1u, pages.pages.size());
    const QStringList expected{"Lista testowa",    "Dane na dzień 13 grudnia 2024",
                               "Pozycja",          "Kwota",
                               "Jan Kowalski",     g("1·234·567,50 zł"),
                               "Płaca zasadnicza", g("1·000,00 zł"),
                               "Premia",           "250,50 zł",
                               "Zasiłek",          "0,10 zł",
                               "Razem pracownik:", g("1·250,60 zł"),
                               "Anna Nowak",       "0,15 zł",
                               "Płaca zasadnicza", g("2·000,00 zł"),
                               "Dodatek",          "0,15 zł",
                               "Premia",           "99,99 zł",
                               "Razem pracownik:", g("2·100,14 zł"),
                               "Razem brutto:",    g("1·234·567,65 zł"),
                               "Strona 1"};
    EXPECT_EQ(expected, testsupport::teksty(pages.pages[0]));
    expectDumpFile(dump(pages), QStringLiteral("payList.txt"));
}

TEST(Pagination, ChildlessParentPrintsHeaderAndFooterAndOrphansAreDropped)
{
    RowSet parents(payParentColumns());
    parents.addRow({1, "A", "Pierwszy", zl("1")});
    parents.addRow({2, "A", "Drugi", zl("2")});
    parents.addRow({3, "B", "Trzeci", zl("3")});
    RowSet children(payChildColumns());
    children.addRow({3, "B", "t1", zl("1")});
    children.addRow({1, "A", "p1", zl("1")});
    children.addRow({9, "A", "sierota", zl("1")});
    children.addRow({3, "B", "t2", zl("1")});
    children.addRow({1, "A", "p2", zl("1")});
    children.addRow({3, "A", "inna lista", zl("1")});
    children.addRow({3, "B", "t3", zl("1")});
    // Children pair with parents on both PRC_ID and LISTA. Child 9/"A" has no parent and 3/"A"
    // differs from parent 3/"B" in LISTA, so both are dropped. "Drugi" gets no children and its
    // group footer sums to 0,00.
    const DataSet data = DataSet::shaped(parents, children, {{"PRC_ID", "PRC_ID"}, {"LISTA", "LISTA"}});

    Report layout = payList();
    // The first section is the report header, so erasing it leaves the page header first on the
    // page.
    layout.sections.erase(layout.sections.begin()); // no report header
    QStringList body = testsupport::teksty(layOut(runOf(layout), data).pages[0]);
    // Cuts the two page-header texts at the front, and the report footer's label and sum plus the
    // page number at the end, leaving only the group bands.
    body = body.mid(2, body.size() - 2 - 3); // without page header, report footer, page footer
    const QStringList expected{
        "Pierwszy", "1,00 zł", "p1",      "1,00 zł",          "p2",      "1,00 zł", "Razem pracownik:",
        "2,00 zł",  "Drugi",   "2,00 zł", "Razem pracownik:", "0,00 zł", "Trzeci",  "3,00 zł",
        "t1",       "1,00 zł", "t2",      "1,00 zł",          "t3",      "1,00 zł", "Razem pracownik:",
        "3,00 zł"};
    EXPECT_EQ(expected, body);
}

TEST(Pagination, BandsNeverSplitAndHeadersRepeat)
{
    // Body 15704 twips, page footer 300: page 1 holds the report and page headers and 14
    // details of 1000, the next pages 15, the last the rest and the report footer.
    const PageSet pages = layOut(runOf(flatList()), numberedRows(40));
    // 14 + 15 + 11 = 40 rows. The report header appears only on page 1, where it pushes the page
    // header to index 1, and the report footer appears only on the last page.
    ASSERT_EQ(3u, pages.pages.size());
    const int perPage[] = {14, 15, 11};
    for (int p = 0; p < 3; ++p) {
        const QStringList t = testsupport::teksty(pages.pages[std::size_t(p)]);
        SCOPED_TRACE(p + 1);
        EXPECT_EQ(p == 0, t.contains("Nagłówek raportu"));
        EXPECT_EQ(p == 0 ? 1 : 0, t.indexOf("Nagłówek strony"));
        EXPECT_EQ(QStringLiteral("Strona %1").arg(p + 1), t.last());
        EXPECT_EQ(perPage[p], t.filter("Wiersz ").size());
        EXPECT_EQ(p == 2, t.contains("Koniec raportu"));
    }
    expectDumpFile(dump(pages), QStringLiteral("flatList.txt"));
}

TEST(Pagination, RunTimeBreakAfterGroupFooter)
{
    ReportRun run = runOf(payList());
    // Section 5 is treated as the group footer here. A break after it puts each group on its own
    // page, and the report footer falls alone onto a third page under the repeated page header.
    run.setBreakAfter(5, true);
    const PageSet pages = layOut(run, twoEmployees());
    ASSERT_EQ(3u, pages.pages.size());
    EXPECT_TRUE(testsupport::teksty(pages.pages[0]).contains("Jan Kowalski"));
    EXPECT_FALSE(testsupport::teksty(pages.pages[0]).contains("Anna Nowak"));
    EXPECT_EQ((QStringList{"Pozycja", "Kwota", "Anna Nowak"}), testsupport::teksty(pages.pages[1]).mid(0, 3));
    EXPECT_EQ((QStringList{"Pozycja", "Kwota", "Razem brutto:", g("1·234·567,65 zł"), "Strona 3"}),
              testsupport::teksty(pages.pages[2]));
    expectDumpFile(dump(pages), QStringLiteral("payList-breaks.txt"));

    ReportRun byName = runOf(payList());
    // The names differ only in letter case and the later call wins, so the break is switched off
    // again and everything fits on one page. The chained call shows that setBreakAfter returns the
    // run.
    byName.setBreakAfter(QStringLiteral("grupa_footer"), true).setBreakAfter(QStringLiteral("Grupa_Footer"), false);
    EXPECT_EQ(1u, layOut(byName, twoEmployees()).pages.size());
}

// An attendance-list-like layout: a group header with a break before, a footer 0 high with a
// break after, 4 employees per group.
TEST(Pagination, BreaksMakeNoBlankPages)
{
    Report layout(QStringLiteral("dtrObecnosc"), QStringLiteral("Lista obecności"));
    layout.addSection(SectionKind::PageHeader, QStringLiteral("PageHeader"), 0);
    Section& header = layout.addSection(SectionKind::GroupHeader, QStringLiteral("Naglowek"), 1140);
    header.breakBefore = true;
    header.add(Item::field(QStringLiteral("txtMiesiac"), {0, 0, 3000, 240}, QStringLiteral("IDPOZ")));
    layout.addSection(SectionKind::Detail, QStringLiteral("Detail"), 397)
        .add(Item::field(QStringLiteral("txtNazwisko"), {0, 0, 3000, 240}, QStringLiteral("NAZWISKO")));
    layout.addSection(SectionKind::GroupFooter, QStringLiteral("Stopka"), 0).breakAfter = true;

    // Groups of four make 1, 2 and 3 groups, one page each: (employees + 3) / 4. The header's
    // break before at a page top and the last footer's break after add no empty page.
    for (const int employees : {1, 8, 9}) {
        // Shaped with no relation fields; each child is attached to its parent by index through
        // addChild.
        DataSet data = DataSet::shaped(
            RowSet({{QStringLiteral("IDPOZ"), ColumnKind::WholeNumber}}),
            {{QStringLiteral("IDPOZ"), ColumnKind::WholeNumber}, {QStringLiteral("NAZWISKO"), ColumnKind::Text}});
        for (int e = 0; e < employees; ++e) {
            if (e % 4 == 0)
                data.addParent({e / 4 + 1});
            data.addChild(e / 4, {e / 4 + 1, QStringLiteral("Pracownik %1").arg(e + 1)});
        }
        const PageSet pages = layOut(ReportRun(layout), data);
        SCOPED_TRACE(employees);
        EXPECT_EQ(std::size_t((employees + 3) / 4), pages.pages.size());
        for (const Page& page : pages.pages)
            EXPECT_FALSE(testsupport::teksty(page).isEmpty());
    }
}

TEST(Pagination, GroupHeaderIsNotLeftAlone)
{
    // Body 500..2500: the first group ends at 1900; the second header (400) would fit, its
    // first detail (500) would not.
    Report layout(QStringLiteral("dtrKrotka"), QStringLiteral("Krótka"));
    layout.page = QSize(11906, 3000);
    layout.margins = QMargins(500, 500, 500, 500);
    layout.addSection(SectionKind::GroupHeader, QStringLiteral("GH"), 400)
        .add(Item::field(QStringLiteral("txtNazwisko"), {0, 0, 3000, 240}, QStringLiteral("Expr1002")));
    layout.addSection(SectionKind::Detail, QStringLiteral("D"), 500)
        .add(Item::field(QStringLiteral("txtNazwa"), {0, 0, 3000, 240}, QStringLiteral("NAZWA")));
    DataSet data = DataSet::shaped(RowSet(payParentColumns()), payChildColumns());
    data.addParent({1, "A", "Pierwszy", zl("1")});
    data.addChild(0, {1, "A", "a", zl("1")});
    data.addChild(0, {1, "A", "b", zl("1")});
    data.addParent({2, "A", "Drugi", zl("1")});
    data.addChild(1, {2, "A", "c", zl("1")});

    // The second header moves with its first detail to page 2 instead of staying alone at the foot
    // of page 1.
    const PageSet pages = layOut(ReportRun(layout), data);
    ASSERT_EQ(2u, pages.pages.size());
    EXPECT_EQ((QStringList{"Pierwszy", "a", "b"}), testsupport::teksty(pages.pages[0]));
    EXPECT_EQ((QStringList{"Drugi", "c"}), testsupport::teksty(pages.pages[1]));
}

TEST(Pagination, TallBands)
{
    // The printable height of an A4 page with 567-twip margins at top and bottom.
    const int body = A4Twips.height() - 2 * 567;
    struct Case {
        const char* name;
        int height;
        std::size_t warnings;
        bool footLabelPrinted;
    };
    for (const Case& c :
         {Case{"band as high as the body", body, 0, true}, Case{"band higher than the body", body + 600, 3, false}}) {
        Report layout(QStringLiteral("dtrFormularz"), QStringLiteral("Formularz"));
        layout.margins = QMargins(567, 567, 567, 567);
        layout.addSection(SectionKind::Detail, QStringLiteral("Detail"), c.height)
            .add(Item::field(QStringLiteral("txtNr"), {0, 0, 2000, 240}, QStringLiteral("NR")))
            .add(Item::label(QStringLiteral("lblStopka"), {0, c.height - 300, 2000, 240}, QStringLiteral("stopka")));
        const PageSet pages = layOut(ReportRun(layout), numberedRows(3));
        SCOPED_TRACE(c.name);
        ASSERT_EQ(3u, pages.pages.size());
        EXPECT_EQ(c.warnings, std::size_t(pages.warnings.size()));
        for (int p = 0; p < 3; ++p)
            EXPECT_EQ(c.footLabelPrinted, testsupport::teksty(pages.pages[std::size_t(p)]).contains("stopka"));
        // Each row keeps its own page, so the second page shows only the second row's number.
        EXPECT_EQ(QStringList{"Wiersz 2"}, testsupport::teksty(pages.pages[1]).filter("Wiersz"));
    }
}

TEST(Pagination, NoRowsStillPrintsReportAndPageSections)
{
    // With no rows, the report and page sections still print once, and the report sum over nothing
    // shows 0,00 zł.
    const PageSet pages = layOut(runOf(payList()), DataSet::shaped(RowSet(payParentColumns()), payChildColumns()));
    ASSERT_EQ(1u, pages.pages.size());
    EXPECT_EQ((QStringList{"Lista testowa", "Dane na dzień 13 grudnia 2024", "Pozycja", "Kwota",
                           "Razem brutto:", "0,00 zł", "Strona 1"}),
              testsupport::teksty(pages.pages[0]));

    Report document(QStringLiteral("dtrUmowa"), QStringLiteral("Umowa"));
    // printsWithoutRows makes the detail print once with no row: its label prints and its field
    // prints nothing.
    document.printsWithoutRows = true;
    document.addSection(SectionKind::Detail, QStringLiteral("Detail"), 1000)
        .add(Item::label(QStringLiteral("lblTytul"), {0, 0, 3000, 240}, QStringLiteral("UMOWA O PRACĘ")))
        .add(Item::field(QStringLiteral("txtNr"), {0, 300, 3000, 240}, QStringLiteral("NR")));
    EXPECT_EQ(QStringList{"UMOWA O PRACĘ"}, testsupport::teksty(layOut(ReportRun(document), numberedRows(0))));
}

TEST(Sum, ScopesAndExactMoney)
{
    DataSet data = DataSet::shaped(RowSet(payParentColumns()), payChildColumns());
    // Two parents with 0,10 each; each has three children of 0,10 and one null child.
    for (int p = 0; p < 2; ++p) {
        data.addParent({p + 1, "A", QStringLiteral("P%1").arg(p + 1), zl("0,10")});
        for (int c = 0; c < 3; ++c)
            data.addChild(p, {p + 1, "A", "x", zl("0,10")});
        data.addChild(p, {p + 1, "A", "pusty", db::Value()});
    }
    const QStringList t = testsupport::teksty(layOut(runOf(payList()), data));
    // Group sums over the group's children, null skipped; the report sum counts each parent once.
    EXPECT_EQ(2, t.count("0,30 zł"));
    EXPECT_EQ(QStringLiteral("0,20 zł"), t.at(t.indexOf("Razem brutto:") + 1));

    Report wholeNumbers = flatList();
    wholeNumbers.sections.back().add(Item::sum(QStringLiteral("sumDni"), {6000, 0, 2000, 240}, QStringLiteral("DNI")));
    RowSet days({{QStringLiteral("NR"), ColumnKind::Text}, {QStringLiteral("DNI"), ColumnKind::WholeNumber}});
    days.addRow({"a", 21});
    days.addRow({"b", db::Value()});
    days.addRow({"c", 9});
    // A sum over a WholeNumber column prints a plain whole number, 21 + 9 = 30, with the null row
    // skipped.
    EXPECT_TRUE(testsupport::teksty(layOut(runOf(wholeNumbers), DataSet(days))).contains("30"));

    Report overText = flatList();
    overText.sections.back().add(Item::sum(QStringLiteral("sumNr"), {6000, 0, 2000, 240}, QStringLiteral("NR")));
    // Summing the text column NR is rejected with ReportError when laid out.
    EXPECT_THROW(layOut(runOf(overText), numberedRows(1)), ReportError);
}

TEST(Binding, ColumnsByNameInAnyLetterCase)
{
    // The group header's field binds to the parent's third column by name in any ASCII letter
    // case.
    for (const char* name : {"Expr1002", "EXPR1002", "expr1002"}) {
        std::vector<Column> parents = payParentColumns();
        parents[2].name = QString::fromLatin1(name);
        DataSet data = DataSet::shaped(RowSet(parents), payChildColumns());
        data.addParent({1, "A", "Jan Kowalski", zl("1")});
        EXPECT_TRUE(testsupport::teksty(layOut(runOf(payList()), data)).contains("Jan Kowalski")) << name;
    }

    std::vector<Column> parents = payParentColumns();
    parents[2].name = QStringLiteral("Expr1003");
    try {
        layOut(runOf(payList()), DataSet::shaped(RowSet(parents), payChildColumns()));
        FAIL() << "an unknown column must not print";
    } catch (const ReportError& e) {
        // The error names the report, the section, the item and the missing column as it is
        // written in the layout, so a maintainer can find the bad binding.
        for (const char* part : {"dtrTestowy", "Grupa_Header", "txtNazwisko", "expr1002"})
            EXPECT_TRUE(e.message().contains(QString::fromLatin1(part))) << e.message().toStdString();
    }
}

// The rows keep their cells packed and each different text once: every value comes back
// exactly as it was added, whatever its kind, in the row and column it was added at.
TEST(Rows, EveryValueComesBackAsAdded)
{
    const std::vector<db::Value> values = {db::Value(),
                                           db::Value(std::numeric_limits<std::int64_t>::min()),
                                           db::Value(std::numeric_limits<std::int64_t>::max()),
                                           db::Value(-2.5),
                                           db::Value(0.1),
                                           zl("-1234567,8901"),
                                           db::Value(Currency()),
                                           db::Value(QString()),
                                           db::Value(QStringLiteral("0,00 zł")),
                                           db::Value(QStringLiteral("Zieliński")),
                                           db::Value(QDate(1, 1, 1)),
                                           db::Value(QDate(2002, 3, 31))};
    // Columns are given only a name, so each column can hold values of several kinds.
    std::vector<Column> columns;
    for (std::size_t c = 0; c < values.size(); ++c)
        columns.push_back({QStringLiteral("K%1").arg(c)});
    RowSet rows(columns);
    std::vector<db::Value> reversed(values.rbegin(), values.rend());
    const auto tekst = [](int r, std::size_t c) { return db::Value(QStringLiteral("tekst %1.%2").arg(r).arg(c)); };
    // Rows alternate the values and their reverse, so each column sees every kind. Rows 300 to 399
    // then hold 100 × 12 distinct texts.
    for (int r = 0; r < 400; ++r) { // texts repeated row after row, then a thousand different ones
        std::vector<db::Value> row = r % 2 ? reversed : values;
        if (r >= 300)
            for (std::size_t c = 0; c < row.size(); ++c)
                row[c] = tekst(r, c);
        rows.addRow(row);
    }
    ASSERT_EQ(400, rows.rowCount());
    for (int r : {0, 1, 298, 299})
        for (std::size_t c = 0; c < values.size(); ++c) {
            const db::Value& expected = r % 2 ? reversed[c] : values[c];
            SCOPED_TRACE(QStringLiteral("row %1, column %2").arg(r).arg(c).toStdString());
            // Comparing the variant index as well as the value catches a value returned as another
            // kind that still compares equal, such as the null value against an empty text.
            EXPECT_EQ(expected.variant().index(), rows.value(r, int(c)).variant().index());
            EXPECT_EQ(expected, rows.value(r, int(c)));
        }
    for (int r : {300, 345, 399})
        for (std::size_t c : {std::size_t(0), std::size_t(11)})
            EXPECT_EQ(tekst(r, c), rows.value(r, int(c)));
    // Reads past the last row or column throw std::out_of_range, while a row narrower than the
    // columns is refused at addRow with ReportError.
    EXPECT_THROW(rows.value(400, 0), std::out_of_range);
    EXPECT_THROW(rows.value(0, 12), std::out_of_range);
    EXPECT_THROW(rows.addRow({db::Value(1)}), ReportError);
}

// Flat rows cannot feed a layout with group sections, so layOut throws.
TEST(Binding, GroupSectionsNeedShapedData) { EXPECT_THROW(layOut(runOf(payList()), numberedRows(1)), ReportError); }

TEST(Captions, ByNumberAndByNameOnACopy)
{
    const Report layout = payList();
    ReportRun run = runOf(layout);
    run.setCaption(1, 1, QStringLiteral("Lista płac za marzec 2024r."));
    run.setCaption(QStringLiteral("label8"), QStringLiteral("Suma:"));
    const QStringList changed = testsupport::teksty(layOut(run, twoEmployees()));
    EXPECT_TRUE(changed.contains("Lista płac za marzec 2024r."));
    EXPECT_TRUE(changed.contains("Suma:"));
    EXPECT_FALSE(changed.contains("Lista testowa"));

    // Captions change only the run's copy of the layout, so a new run from the same layout prints
    // the original texts.
    EXPECT_EQ(QStringLiteral("Lista testowa"), layout.sections[0].items[0].text);
    const QStringList next = testsupport::teksty(layOut(runOf(layout), twoEmployees()));
    EXPECT_TRUE(next.contains("Lista testowa"));
    EXPECT_TRUE(next.contains("Razem brutto:"));

    // Throws for numbers past the layout's sections or items, for an unknown name, and for a name
    // that belongs to a field rather than a label.
    EXPECT_THROW(run.setCaption(8, 1, "x"), ReportError);
    EXPECT_THROW(run.setCaption(1, 3, "x"), ReportError);
    EXPECT_THROW(run.setCaption(QStringLiteral("Label99"), "x"), ReportError);
    EXPECT_THROW(run.setCaption(QStringLiteral("txtBrutto"), "x"), ReportError); // a field, not a label
}

TEST(Layout, ValidationNamesTheFault)
{
    Report twice = payList();
    // A second item named LABEL1 in another section makes the layout invalid.
    twice.sections[1].add(Item::label(QStringLiteral("LABEL1"), {0, 0, 100, 100}, "x"));
    EXPECT_THROW(twice.validate(), ReportError);

    Report outside = payList();
    outside.sections[3].items[0].rect.setHeight(300); // the detail is 250 high
    EXPECT_THROW(outside.validate(), ReportError);

    Report badMask = payList();
    badMask.sections[3].items[1].mask = QStringLiteral("#.##");
    // The error must name both the section and the item that holds the bad mask.
    try {
        badMask.validate();
        FAIL();
    } catch (const ReportError& e) {
        EXPECT_TRUE(e.message().contains("Command1_Detail") && e.message().contains("txtWart"))
            << e.message().toStdString();
    }
}

TEST(Text, WrapClipOverflow)
{
    const int lineHeight = TextMeasure(Font{}).lineHeight();
    Report layout(QStringLiteral("dtrTekst"), QStringLiteral("Tekst"));
    layout.margins = QMargins(567, 567, 567, 567);
    layout.addSection(SectionKind::Detail, QStringLiteral("Detail"), 2000)
        .add(Item::label(QStringLiteral("lblDwa"), {0, 0, 1500, 2 * lineHeight},
                         QStringLiteral("jeden dwa trzy cztery pięć sześć siedem osiem dziewięć dziesięć")))
        .add(Item::field(QStringLiteral("txtKwota"), {3000, 1000, 300, 240}, QStringLiteral("KWOTA"),
                         QStringLiteral("# ##0,00 \"zł\""))
                 .aligned(Align::Right));
    RowSet rows({{QStringLiteral("KWOTA"), ColumnKind::Currency}});
    rows.addRow({zl("1234567,5")});
    // The label's box is 1500 twips wide and two lines high, and the money field is 300 wide, far
    // narrower than its formatted text.
    const PageSet pages = layOut(ReportRun(layout), DataSet(rows));

    std::vector<TextPrim> prims;
    for (const Primitive& p : pages.pages[0].items)
        prims.push_back(std::get<TextPrim>(p));
    ASSERT_EQ(3u, prims.size());
    EXPECT_TRUE(prims[0].text.startsWith("jeden"));
    EXPECT_FALSE(prims[0].clipped);
    // The second line sits exactly one line height below the first and is marked clipped, because
    // the words left over find no third line.
    EXPECT_EQ(prims[0].rect.top() + lineHeight, prims[1].rect.top());
    EXPECT_TRUE(prims[1].clipped);
    EXPECT_FALSE((prims[0].text + " " + prims[1].text).contains("dziesięć"));
    // The mask puts no-break spaces between thousands groups and adds the zł suffix. The text
    // stays whole, marked overflow, at its box offset by the 567 margins: (3567, 1567).
    EXPECT_EQ(g("1·234·567,50 zł"), prims[2].text);
    EXPECT_TRUE(prims[2].overflow);
    EXPECT_EQ(QRect(567 + 3000, 567 + 1000, 300, 240), prims[2].rect);
}

// The lines a label of `lines` lines and 1500 twips prints `text` in.
std::vector<TextPrim> printedLines(const QString& text, int lines, bool whole)
{
    // Lays out a single row with one label, optionally kept whole, and returns the text primitives
    // of the first page, one per printed line.
    const int lineHeight = TextMeasure(Font{}).lineHeight();
    Report layout(QStringLiteral("dtrTekst"), QStringLiteral("Tekst"));
    Item label = Item::label(QStringLiteral("lblTekst"), {0, 0, 1500, lines * lineHeight}, text);
    if (whole)
        label.keptWhole();
    layout.addSection(SectionKind::Detail, QStringLiteral("Detail"), 2000).add(label);
    RowSet rows({{QStringLiteral("X"), ColumnKind::WholeNumber}});
    rows.addRow({1});
    const PageSet pages = layOut(ReportRun(layout), DataSet(rows));
    std::vector<TextPrim> prims;
    for (const Primitive& p : pages.pages.at(0).items)
        prims.push_back(std::get<TextPrim>(p));
    return prims;
}

TEST(Text, AnItemKeptWholeBreaksAWordWiderThanItsBoxAndFillsItsLinesWhenBlanksAreNotEnough)
{
    const TextMeasure m(Font{});
    // A word of "x" a little wider than half the box: two never share a line at blanks.
    QString half;
    // Adds letters until the word is wider than 760 twips, so two such words and a blank exceed
    // the 1500-wide box.
    while (m.width(half) <= 760)
        half += QLatin1Char('x');
    const QString run(40, QLatin1Char('W')); // about four and a half lines of the box
    const QString sentence = QStringLiteral("jeden dwa trzy cztery pięć sześć");
    struct Case {
        const char* name;
        QString text;
        int lines;
        bool whole;
        QStringList expected; // empty: only checked whole below
    } cases[] = {
        {"a sentence wraps at blanks as before", sentence, 3, true, m.wrap(sentence, 1500)},
        {"a run longer than the box breaks inside it", run, 6, true, {}},
        {"a run starts on the line it follows", QStringLiteral("Uwagi: ") + run, 6, true, {}},
        {"words that need more lines at blanks fill every line", half + " " + half + " " + half, 2, true, {}},
        {"the text's own line breaks stay", QStringLiteral("ab\ncd"), 3, true, {"ab", "cd"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<TextPrim> prims = printedLines(c.text, c.lines, c.whole);
        QStringList lines;
        for (const TextPrim& t : prims) {
            lines << t.text;
            EXPECT_FALSE(t.clipped);
            EXPECT_LE(m.width(t.text), 1500) << t.text.toStdString();
            EXPECT_FALSE(t.overflow);
        }
        EXPECT_LE(lines.size(), c.lines);
        if (!c.expected.isEmpty())
            EXPECT_EQ(c.expected, lines);
        // every letter printed, in order; only blanks at the breaks go
        EXPECT_EQ(QString(c.text).remove(' ').remove('\n'), lines.join(QString()).remove(' '));
    }
    // The run is not moved to a fresh line: it begins on the line after "Uwagi: " and is broken
    // there.
    EXPECT_TRUE(printedLines(QStringLiteral("Uwagi: ") + run, 6, true)[0].text.startsWith("Uwagi: WW"));
    // Kept whole, three words that would need three lines at blanks fit into two lines by breaking
    // inside a word.
    EXPECT_EQ(2u, printedLines(half + " " + half + " " + half, 2, true).size());
    // Not kept whole: the run stays one line wider than its box, and the third word is dropped.
    const std::vector<TextPrim> cut = printedLines(run, 6, false);
    ASSERT_EQ(1u, cut.size());
    EXPECT_TRUE(cut[0].overflow);
    // Without keptWhole the words wrap only at blanks, so the second of two lines is clipped and
    // the third word is lost.
    const std::vector<TextPrim> dropped = printedLines(half + " " + half + " " + half, 2, false);
    ASSERT_EQ(2u, dropped.size());
    EXPECT_TRUE(dropped[1].clipped);
}

// A PIT-like form page: the picture area centred on A4, the fields in twips from its corner.
TEST(Picture, FormPageWithAndWithoutPicture)
{
    Report layout(QStringLiteral("dtrFormularzPIT"), QStringLiteral("PIT-11"));
    layout.width = 10347;
    // The 10347 × 14685 picture area is centred on the 11906 × 16838 A4 page: left (11906 - 10347)
    // / 2 = 779, top (16838 - 14685) / 2 = 1076.
    layout.margins = QMargins((11906 - 10347) / 2, (16838 - 14685) / 2, 0, 0);
    const Font form{QStringLiteral("Arial"), 9, true};
    layout.addSection(SectionKind::Detail, QStringLiteral("Detail"), 14685)
        .add(Item::field(QStringLiteral("txtNIP"), {1000, 700, 3000, 240}, QStringLiteral("NIP"))
                 .withFont({QStringLiteral("Arial"), 11.25, true}))
        .add(Item::field(QStringLiteral("txtKwota"), {7000, 9000, 2000, 240}, QStringLiteral("KWOTA"),
                         QStringLiteral("# ##0.00"))
                 .withFont(form)
                 .aligned(Align::Right))
        .add(Item::image(QStringLiteral("imgForm"), {0, 0, 10347, 14685}, QStringLiteral("PIT11_1"), true));
    RowSet rows({{QStringLiteral("NIP"), ColumnKind::Text}, {QStringLiteral("KWOTA"), ColumnKind::Currency}});
    rows.addRow({"123-456-32-18", zl("5432,1")});

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ReportRun run(layout);
    run.setPictureFolder(folder.path());
    // No PIT11_1.png exists yet in the folder, so the image item prints as a frame.
    const PageSet missing = layOut(run, DataSet(rows));
    expectDumpFile(dump(missing), QStringLiteral("formPage-missing.txt"));

    QImage picture(100, 142, QImage::Format_RGB32);
    picture.fill(Qt::white);
    // The picture is looked up by the item's name plus ".png" in the run's picture folder.
    ASSERT_TRUE(picture.save(folder.filePath(QStringLiteral("PIT11_1.png"))));
    const PageSet present = layOut(run, DataSet(rows));

    ASSERT_TRUE(std::holds_alternative<FramePrim>(missing.pages[0].items.front()));
    ASSERT_TRUE(std::holds_alternative<ImagePrim>(present.pages[0].items.front()));
    // The picture is placed at the margins with the item's own size, and it comes first among the
    // page's primitives.
    EXPECT_EQ(QRect(779, 1076, 10347, 14685), std::get<ImagePrim>(present.pages[0].items.front()).rect);
    QStringList withPicture = dump(present).split('\n');
    QStringList withoutPicture = dump(missing).split('\n');
    EXPECT_TRUE(withPicture.filter("IMAGE ").size() == 1 && withoutPicture.filter("FRAME ").size() == 1);
    // The picture changes nothing about the texts. The NIP field lands at 779 + 1000, 1076 + 700,
    // and the dump shows its Arial font as Liberation Sans.
    EXPECT_EQ(withoutPicture.filter("TEXT "), withPicture.filter("TEXT "));
    EXPECT_EQ(QStringLiteral("TEXT 1779,1776 3000x240 \"Liberation Sans\" 11.25 B L \"123-456-32-18\""),
              withPicture.filter("TEXT ").value(0));
}

// The picture read once serves every later printing while its file is unchanged; a file
// replaced by another picture is read anew.
TEST(Picture, APictureIsReadOnceAndAReplacedFileAnew)
{
    Report layout(QStringLiteral("dtrFormularz"), QStringLiteral("Formularz"));
    layout.addSection(SectionKind::Detail, QStringLiteral("Detail"), 2000)
        .add(Item::image(QStringLiteral("Image1"), {0, 0, 1000, 2000}, QStringLiteral("FORM_2"), true));
    // printsWithoutRows lets the empty DataSet print the detail, and with it the picture.
    layout.printsWithoutRows = true;
    QTemporaryDir folder;
    ReportRun run(layout);
    run.setPictureFolder(folder.path());
    const auto image = [&] {
        const PageSet pages = layOut(run, DataSet());
        // Without a picture the first item is not an ImagePrim, and the lambda then returns a null
        // image.
        const auto* i = std::get_if<ImagePrim>(&pages.pages.at(0).items.at(0));
        return i ? i->image : QImage();
    };
    QImage first(100, 200, QImage::Format_RGB32);
    first.fill(Qt::white);
    ASSERT_TRUE(first.save(folder.filePath(QStringLiteral("FORM_2.png"))));
    const QImage a = image();
    const QImage b = image();
    ASSERT_EQ(QSize(100, 200), a.size());
    EXPECT_EQ(a.cacheKey(), b.cacheKey()); // one decoded picture, not one per printing

    QImage second(120, 240, QImage::Format_RGB32);
    second.fill(Qt::black);
    ASSERT_TRUE(second.save(folder.filePath(QStringLiteral("FORM_2.png"))));
    // The file was replaced by a picture of another size, so the next layout reads it again
    // instead of reusing the first picture.
    EXPECT_EQ(QSize(120, 240), image().size());
    ASSERT_TRUE(QFile::remove(folder.filePath(QStringLiteral("FORM_2.png"))));
    EXPECT_TRUE(image().isNull()); // gone: the frame again
}

} // namespace
