/*
 * Tests how a command's rows are copied out of the database into report row sets and data sets,
 * and how printCommands takes a printout from reading to a preview or direct printing. The fixture
 * fills two payroll-like tables and the employee tables, builds a data environment over the
 * program's commands plus two test commands, and binds print services to the scripted dialogs and
 * a test printer writing into a temporary folder. The copying tests compare rowsOf and readDataSet
 * against a plain row-by-row walk through expectSameRows, across recordset states, oddly stored
 * values and refused texts. The printing tests queue each expected question or preview window
 * before the call and count startUp calls to show whether layout began.
 */
#include "core/ReportData.h"

#include "config/Stale.h"
#include "db/DataError.h"
#include "db/Recordset.h"
#include "db/Database.h"
#include "db/MonthTables.h"
#include "db/QueryRows.h"
#include "report/Layouter.h"
#include "report/Mask.h"
#include "report/Painter.h"
#include "report/PrinterAccess.h"
#include "report/TestLayouts.h"
#include "support/DrukarkaTestowa.h"
#include "support/ScriptedDialogsGTest.h"
#include "support/TestDb.h"

#include <QDialog>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

using report::PrintGroup;
using report::PrintResult;

// Parses a money text written with a comma decimal separator into a Currency value; the parse
// result is dereferenced directly, so each text passed here must be one the parser accepts.
db::Value zl(const char* text) { return db::Value(*Currency::parse(QString::fromUtf8(text))); }

// A payroll-like shaped command (parents TEST_PL, children TEST_DRUK related on PRC_ID and
// LISTA) and a flat one with a computed amount, beside the program's own commands.
std::vector<core::CommandDef> commandsOfTheTests()
{
    // Starts from the program's own definitions so that commands such as ListaPrac, used by
    // listOfDepartment, still resolve by name beside the two added here.
    std::vector<core::CommandDef> all = core::commandDefs();
    // Shaped command 98 relates children to parents on both PRC_ID and LISTA, so a child with a
    // matching PRC_ID but another LISTA belongs to no parent. The computed Expr1002 is declared
    // Text, which gives the concatenated surname-and-name column its kind.
    all.push_back({.index = 98,
                   .name = QStringLiteral("TestLista"),
                   .kind = core::CommandKind::Shaped,
                   .baseText = QStringLiteral(
                       "SELECT PRC_ID, LISTA, NAZ || ' ' || IMIE AS Expr1002, BRUTTO FROM TEST_PL ORDER BY PRC_ID"),
                   .children = {{QStringLiteral("Command1"),
                                 QStringLiteral("SELECT PRC_ID, LISTA, NAZWA, WART FROM TEST_DRUK ORDER BY LP"),
                                 {{QStringLiteral("PRC_ID"), QStringLiteral("PRC_ID")},
                                  {QStringLiteral("LISTA"), QStringLiteral("LISTA")}}}},
                   .computed = {{QStringLiteral("Expr1002"), db::Kind::Text, 0}}});
    // Flat command 99 declares its computed column as Expr1002 with kind Currency, while the SQL
    // aliases it EXPR1002. ComputedColumnsAreReadByTheirNameAndKind relies on the declared kind
    // applying despite the different case, and on the column keeping the alias as the text spells
    // it.
    all.push_back(
        {.index = 99,
         .name = QStringLiteral("TestKwoty"),
         .baseText = QStringLiteral("SELECT NAZ, DATA, BRUTTO + BRUTTO AS EXPR1002 FROM TEST_PL ORDER BY PRC_ID"),
         .computed = {{QStringLiteral("Expr1002"), db::Kind::Currency, 0}}});
    return all;
}

// A flat employee list: surname and base pay per row.
report::Report employeeList()
{
    report::Report r(QStringLiteral("dtrTestPracownicy"), QStringLiteral("Lista pracowników"));
    // One detail section 300 high with two fields; the "0.00" format on the pay field is what
    // gives "3000,00" in ASecondPrintingShowsTheSecondDepartment.
    r.addSection(report::SectionKind::Detail, QStringLiteral("Detail"), 300)
        .add(report::Item::field(QStringLiteral("txtNaz"), {0, 0, 3000, 240}, QStringLiteral("naz")))
        .add(report::Item::field(QStringLiteral("txtPlaca"), {4000, 0, 2000, 240}, QStringLiteral("PLACA_ZAS"),
                                 QStringLiteral("0.00")));
    return r;
}

class ReportData : public testsupport::DialogsTest {
protected:
    void SetUp() override
    {
        // Stops the test before the printer is pointed at a folder that could not be created.
        ASSERT_TRUE(folder.isValid());
        printer.folder = folder.path();
        db->Polecenie(QStringLiteral("CREATE TABLE TEST_PL (PRC_ID SHORT, LISTA TEXT(1), NAZ TEXT(20), IMIE TEXT(15), "
                                     "DATA DATE, BRUTTO CURRENCY)"));
        db->Polecenie(QStringLiteral(
            "CREATE TABLE TEST_DRUK (LP SHORT, PRC_ID SHORT, LISTA TEXT(1), NAZWA TEXT(40), WART CURRENCY)"));
        const QString parent = QStringLiteral("INSERT INTO TEST_PL VALUES (?, ?, ?, ?, ?, ?)");
        // The PRC_ID 2 parent is inserted first, but the command orders by PRC_ID, so PRC_ID 1 is
        // laid out first. That parent's DATA is null, which row 0 of TestKwoty shows.
        db->exec(parent, {2, "A", "Nowak", "Anna", QDate(2024, 3, 5), zl("2100,14")});
        db->exec(parent, {1, "A", "Kowalski", "Jan", db::null, zl("1250,60")});
        // children of both employees mixed, and one of nobody's
        const QString child = QStringLiteral("INSERT INTO TEST_DRUK VALUES (?, ?, ?, ?, ?)");
        // Traced through the relation: PRC_ID 1 gets LP 2, 3 and 6 (1000 + 250,50 + 0,10 =
        // 1250,60, its BRUTTO), and PRC_ID 2 gets LP 1, 4 and 7 (2000 + 0,15 + 99,99 = 2100,14).
        // LP 5 has no parent, and LP 8 has LISTA B, so both drop out.
        db->exec(child, {1, 2, "A", "Płaca zasadnicza", zl("2000")});
        db->exec(child, {2, 1, "A", "Płaca zasadnicza", zl("1000")});
        db->exec(child, {3, 1, "A", "Premia", zl("250,50")});
        db->exec(child, {4, 2, "A", "Dodatek", zl("0,15")});
        db->exec(child, {5, 3, "A", "Sierota", zl("5")});
        db->exec(child, {6, 1, "A", "Zasiłek", zl("0,10")});
        db->exec(child, {7, 2, "A", "Premia", zl("99,99")});
        db->exec(child, {8, 2, "B", "Inna lista", zl("7")});

        // Two departments differ only by an apostrophe, so a printout bound to the one with the
        // apostrophe must match it exactly and leave out the third employee.
        const struct {
            int nr;
            const char* naz;
            const char* dzial;
            const char* placa;
        } employees[] = {
            {1, "Kowalski", "Kadry", "3000"}, {2, "Nowak", "O'Neil", "4500,5"}, {3, "Zieliński", "ONeil", "100"}};
        for (const auto& e : employees) {
            // PRACDP and PRACPR are not created here; these inserts rely on the database from
            // testdb::full already holding them.
            db->exec(QStringLiteral("INSERT INTO PRACDP (PRC_ID, Naz, Imie_1) VALUES (?, ?, ?)"), {e.nr, e.naz, "Jan"});
            db->exec(QStringLiteral("INSERT INTO PRACPR (PRC_ID, dzial, placa_zas) VALUES (?, ?, ?)"),
                     {e.nr, e.dzial, zl(e.placa)});
        }
    }

    // The employee list of one department, bound to the command `ListaPrac`.
    core::CommandPrintout listOfDepartment(const QString& dzial)
    {
        // The department is passed as a bound parameter, not spliced into the SQL. startUp counts
        // its calls and returns a run of the employee list, so tests can tell whether printing got
        // as far as starting the layout.
        return {.command = QStringLiteral("ListaPrac"),
                .text = core::CommandText{QStringLiteral("SELECT d.Naz, d.Imie_1, p.placa_zas FROM PRACDP d, PRACPR p "
                                                         "WHERE d.PRC_ID = p.PRC_ID AND p.dzial = ? ORDER BY d.Naz"),
                                          {dzial}},
                .startUp = [this] {
                    ++startUps;
                    return std::optional<report::ReportRun>(report::ReportRun(employees));
                }};
    }

    // Unlike listOfDepartment, this sets no text, so the printout runs TestLista as its definition
    // gives it.
    core::CommandPrintout payList()
    {
        return {.command = QStringLiteral("TestLista"), .startUp = [this] {
                    ++startUps;
                    return std::optional<report::ReportRun>(report::ReportRun(pay));
                }};
    }

    // Members are initialised in declaration order: db, then commands, then de, which refers to
    // both. Reordering these declarations would hand de an unconstructed database or command list.
    std::unique_ptr<db::Database> db = testdb::full();
    const std::vector<core::CommandDef> commands = commandsOfTheTests();
    core::DataEnvironment de{*db, commands};
    config::Stale stale;
    QTemporaryDir folder;
    testsupport::DrukarkaTestowa printer;
    // The fixed date here matches the setToday date used in ShapedCommandLaysOutAGroupPerParent,
    // so printed headers show the same day.
    report::PrintServices services{dialogs, printer, QDate(2024, 3, 5), QString()};
    const report::Report pay = testreport::payList();
    const report::Report employees = employeeList();
    int startUps = 0;
};

TEST_F(ReportData, ShapedCommandLaysOutAGroupPerParent)
{
    const report::DataSet data = core::readDataSet(de.command(QStringLiteral("TestLista")));
    ASSERT_TRUE(data.isShaped());
    EXPECT_EQ(2, data.parents().rowCount());
    // The column lookup ignores case: the lowercase "expr1002" finds the alias Expr1002 at
    // select-list index 2.
    EXPECT_EQ(2, data.parents().columnIndex(u"expr1002"));
    // The CURRENCY column BRUTTO (index 3) maps to Currency, and the SHORT key PRC_ID (index 0)
    // maps to WholeNumber.
    EXPECT_EQ(report::ColumnKind::Currency, data.parents().columns()[3].kind);
    EXPECT_EQ(report::ColumnKind::WholeNumber, data.parents().columns()[0].kind);
    // closed again: the data set holds the only copy of the rows
    EXPECT_FALSE(de.command(QStringLiteral("TestLista")).rs().isOpen());
    EXPECT_FALSE(de.command(QStringLiteral("TestLista")).childRs().isOpen());

    // layOut works only from the copied data set, after the recordsets are closed, which shows the
    // rows no longer depend on them.
    const report::PageSet pages = report::layOut(report::ReportRun(pay).setToday(QDate(2024, 3, 5)), data);
    ASSERT_EQ(1u, pages.pages.size());
    // Currency output uses a no-break space as its thousands separator, e.g. 1250,60 formats as 1
    // 250,60 zł.
    const QString nbsp(QChar(0x00A0));
    // The grand total is 1 250,60 + 2 100,14 = 3 350,74. The orphan child and the list-B child
    // appear nowhere.
    const QStringList expected = {
        "Lista testowa", "Dane na dzień 5 marca 2024", "Pozycja", "Kwota",
        // group header, three details, group footer: the children in the child query's order
        "Kowalski Jan", "1" + nbsp + "250,60 zł", "Płaca zasadnicza", "1" + nbsp + "000,00 zł", "Premia", "250,50 zł",
        "Zasiłek", "0,10 zł", "Razem pracownik:", "1" + nbsp + "250,60 zł", "Nowak Anna", "2" + nbsp + "100,14 zł",
        "Płaca zasadnicza", "2" + nbsp + "000,00 zł", "Dodatek", "0,15 zł", "Premia", "99,99 zł",
        "Razem pracownik:", "2" + nbsp + "100,14 zł", "Razem brutto:", "3" + nbsp + "350,74 zł", "Strona 1"};
    EXPECT_EQ(expected, testsupport::teksty(pages.pages[0]));
}

TEST_F(ReportData, RowsTakenFromARecordsetKeepTheirTextsAfterItIsClosedAndReused)
{
    db::Recordset rs;
    rs.openQuery(*db, QStringLiteral("SELECT NAZWA, WART FROM TEST_DRUK ORDER BY LP"));
    rs.moveNext();
    // rowsOf is taken while the recordset stands on a row after moveNext, and it must leave the
    // recordset where it was.
    const report::RowSet rows = core::rowsOf(rs);
    EXPECT_EQ(1, rs.absolutePosition()); // left on the first row
    // the recordset's store given back and its memory filled with other texts
    rs.close();
    // Reopening with every text prefixed by sixteen X's reuses the freed memory. If the copied
    // rows still pointed into it, the names read below would come out changed.
    rs.openQuery(*db, QStringLiteral("SELECT 'XXXXXXXXXXXXXXXX' || NAZWA, WART FROM TEST_DRUK"));
    ASSERT_EQ(8, rows.rowCount());
    QStringList names;
    for (int r = 0; r < rows.rowCount(); ++r)
        names << rows.value(r, 0).toText();
    EXPECT_EQ(QStringList({"Płaca zasadnicza", "Płaca zasadnicza", "Premia", "Dodatek", "Sierota", "Zasiłek", "Premia",
                           "Inna lista"}),
              names);
    // Eight rows but only six distinct names, since "Płaca zasadnicza" and "Premia" each occur
    // twice.
    EXPECT_EQ(6, rows.textCount()); // each different text once
    // Row 6 is LP 7, the 99,99 premium, so the money column keeps its exact value.
    EXPECT_EQ(zl("99,99"), rows.value(6, 1));
}

// The rows a recordset's walk gives, row by row as readRow reads them: what rowsOf must
// give in every case.
report::RowSet walkedRows(db::Recordset& rs)
{
    // The reference reading: columns come from fieldInfo with the same kind mapping, and each row
    // comes from readRow.
    std::vector<report::Column> columns;
    for (int i = 0; i < rs.fieldCount(); ++i)
        columns.push_back({rs.fieldInfo(i).name, report::columnKindOf(rs.fieldInfo(i).kind)});
    report::RowSet rows(std::move(columns));
    std::vector<db::Value> values;
    // Walks from moveFirst to eof, so sort and filter settings show in the reference, and the
    // recordset is left at eof for the rowsOf call that follows.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        rs.readRow(values);
        rows.addRow(values);
    }
    return rows;
}

// The same columns, texts (each once, in the same places) and cells in both sets.
void expectSameRows(const report::RowSet& expected, const report::RowSet& rows)
{
    ASSERT_EQ(expected.rowCount(), rows.rowCount());
    ASSERT_EQ(expected.columns().size(), rows.columns().size());
    for (std::size_t f = 0; f < rows.columns().size(); ++f) {
        EXPECT_EQ(expected.columns()[f].name, rows.columns()[f].name);
        EXPECT_EQ(expected.columns()[f].kind, rows.columns()[f].kind) << f;
    }
    ASSERT_EQ(expected.textCount(), rows.textCount());
    for (int t = 0; t < rows.textCount(); ++t)
        ASSERT_EQ(expected.textAt(t), rows.textAt(t));
    for (int r = 0; r < rows.rowCount(); ++r)
        for (int f = 0; f < int(rows.columns().size()); ++f) {
            ASSERT_EQ(expected.raw(r, f).tag, rows.raw(r, f).tag) << r << ", " << f;
            ASSERT_EQ(expected.raw(r, f).content, rows.raw(r, f).content) << r << ", " << f;
            ASSERT_EQ(expected.value(r, f), rows.value(r, f)) << r << ", " << f;
        }
}

TEST_F(ReportData, RowsOfARecordsetAreThoseOfItsWalkWhateverItsState)
{
    // The mixed table covers nulls in each kind, a duplicated text, an empty string, non-ASCII
    // text, extreme numbers and a row (LP 6) that repeats LP 1 except for its date.
    db->Polecenie(QStringLiteral(
        "CREATE TABLE TEST_MIX (LP SHORT, NAZ TEXT(20), ILE INTEGER, KURS DOUBLE, DATA DATE, KWOTA CURRENCY)"));
    const QString insert = QStringLiteral("INSERT INTO TEST_MIX VALUES (?, ?, ?, ?, ?, ?)");
    db->exec(insert, {1, "Nowak", 7, 1.5, QDate(2024, 3, 5), zl("12,34")});
    db->exec(insert, {2, "Nowak", db::null, -0.25, db::null, zl("-0,01")});
    // -3000000000 lies outside a 32-bit int, so the INTEGER column must travel as 64 bits.
    // 1899-12-30 is kept as a date, not read as null.
    db->exec(insert, {3, db::null, std::int64_t(-3000000000LL), db::null, QDate(1899, 12, 30), db::null});
    db->exec(insert, {4, "", 0, 0.0, QDate(2026, 12, 15), zl("0")});
    // 922337203685477,5807 is the 64-bit maximum 9223372036854775807 counted in ten-thousandths,
    // the largest amount that fits.
    db->exec(insert, {5, "Żółć", 7, 1e300, QDate(2024, 3, 5), zl("922337203685477,5807")});
    db->exec(insert, {6, "Nowak", 7, 1.5, QDate(2024, 3, 6), zl("12,34")});

    const auto openTable = [this](db::Recordset& rs) { rs.openTable(*db, QStringLiteral("TEST_MIX")); };
    // Each case leaves its own recordset in a different state. `rows` is the row count rowsOf must
    // then give.
    const struct {
        const char* name;
        std::function<void(db::Recordset&)> prepare;
        int rows;
    } cases[] = {
        {"a query as read",
         [this](db::Recordset& rs) { rs.openQuery(*db, QStringLiteral("SELECT * FROM TEST_MIX ORDER BY LP")); }, 6},
        {"a table as read", openTable, 6},
        {"a change pending",
         [&](db::Recordset& rs) {
             openTable(rs);
             rs.moveNext();
             // The changes stay pending on the second row: a new text and a null amount that the
             // table does not hold yet.
             rs.setValue(QStringLiteral("NAZ"), db::Value(QStringLiteral("Kowalski")));
             rs.setValue(QStringLiteral("KWOTA"), db::null);
         },
         6},
        {"changes sent",
         [&](db::Recordset& rs) {
             openTable(rs);
             rs.moveNext();
             rs.setValue(QStringLiteral("NAZ"), db::Value(QStringLiteral("Nowak")));
             // updateBatch sends the change; the value is the same text the row already holds.
             rs.updateBatch();
         },
         6},
        {"a row added and one deleted",
         [&](db::Recordset& rs) {
             openTable(rs);
             // Deletes the current row and appends LP 7, so the walk still finds six rows.
             rs.deleteRow();
             rs.addNew({7, "Nowak", db::null, 2.0, QDate(2025, 1, 1), zl("1")});
         },
         6},
        {"sorted otherwise",
         [&](db::Recordset& rs) {
             openTable(rs);
             // The sort is on DATA and then NAZ, so the walk's order differs from LP order.
             rs.setSort(QStringLiteral("DATA, NAZ"));
         },
         6},
        {"filtered",
         [&](db::Recordset& rs) {
             openTable(rs);
             // Only rows whose NAZ equals that text pass, so the walk yields 3 rows.
             rs.setFilter(db::eq(QStringLiteral("NAZ"), db::Value(QStringLiteral("Nowak"))));
         },
         3},
        // more different texts than rowsOf remembers places of
        {"many texts",
         [this](db::Recordset& rs) {
             // Over i = 1..5000, i * 7 % 2500 takes all 2500 residues (7 and 2500 share no
             // factor), giving 2500 distinct A texts plus 3 B texts, i.e. 2503.
             db->Polecenie(QStringLiteral("CREATE TABLE TEST_MANY (A TEXT(10), B TEXT(10), C INTEGER)"));
             db->Polecenie(QStringLiteral("INSERT INTO TEST_MANY WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                                          "SELECT i + 1 FROM n WHERE i < 5000) SELECT 'T' || (i * 7 % 2500), "
                                          "'U' || (i % 3), i FROM n"));
             rs.openQuery(*db, QStringLiteral("SELECT * FROM TEST_MANY"));
         },
         5000},
    };
    {
        // the values themselves, as the table holds them
        db::Recordset rs;
        // Checks the copied values directly, independent of walkedRows.
        rs.openQuery(*db, QStringLiteral("SELECT * FROM TEST_MIX ORDER BY LP"));
        const report::RowSet rows = core::rowsOf(rs);
        ASSERT_EQ(6, rows.rowCount());
        EXPECT_EQ(db::Value(QStringLiteral("Nowak")), rows.value(1, 1));
        EXPECT_TRUE(rows.value(1, 2).isNull());
        EXPECT_EQ(db::Value(-0.25), rows.value(1, 3));
        EXPECT_EQ(zl("-0,01"), rows.value(1, 5));
        EXPECT_TRUE(rows.value(2, 1).isNull());
        EXPECT_EQ(db::Value(std::int64_t(-3000000000LL)), rows.value(2, 2));
        EXPECT_EQ(db::Value(QDate(1899, 12, 30)), rows.value(2, 4));
        EXPECT_EQ(db::Value(QStringLiteral("")), rows.value(3, 1));
        EXPECT_EQ(db::Value(QStringLiteral("Żółć")), rows.value(4, 1));
        EXPECT_EQ(db::Value(1e300), rows.value(4, 3));
        EXPECT_EQ(zl("922337203685477,5807"), rows.value(4, 5));
        EXPECT_EQ(3, rows.textCount()); // "Nowak", "" and "Żółć", each once
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db::Recordset rs;
        // walkedRows runs before rowsOf, so rowsOf always receives a recordset the walk left at
        // eof, whatever state prepare put it in.
        c.prepare(rs);
        const report::RowSet expected = walkedRows(rs);
        const report::RowSet rows = core::rowsOf(rs);
        ASSERT_EQ(c.rows, rows.rowCount());
        rs.close(); // the rows keep their texts
        expectSameRows(expected, rows);
    }
}

// Tells whether a query's rows came straight from its statement: only a recordset counts its
// rows first (start).
struct Counting final : db::QueryRowReader {
    bool counted = false;
    void fields(const std::vector<db::FieldInfo>&) override {}
    void start(int) override { counted = true; }
    void rawRow(const db::RawField*) override {}
    void valueRow(const std::vector<db::Value>&) override {}
};

TEST_F(ReportData, ACommandReadStraightFromItsStatementsGivesWhatItsRecordsetsGive)
{
    db->Polecenie(QStringLiteral("CREATE TABLE T_RODZ (PRC_ID SHORT, LISTA TEXT(1), NAZ TEXT(60), DATA DATE, "
                                 "KWOTA CURRENCY, KURS DOUBLE)"));
    db->Polecenie(QStringLiteral("CREATE TABLE T_DZIEC (LP INTEGER, PRC_ID SHORT, LISTA TEXT(1), NAZWA TEXT(80), "
                                 "KWOTA CURRENCY, ILE INTEGER)"));
    // As another program may have stored them: amounts as REALs and as texts with a comma,
    // dates in either form, none and no date, numbers as texts, bytes that are no UTF-8, a
    // BLOB in a text column, a NULL key.
    db->Polecenie(QStringLiteral("INSERT INTO T_RODZ VALUES "
                                 "(1, 'A', 'Żółćowski Łukasz', '2024-03-05', 12500000, 1.5), "
                                 "(2, 'A', NULL, '05-03-2024', 1250.5, 3), "
                                 "(3, 'A', 'Bez wierszy', 'nie data', '12,50', '2,5'), "
                                 "(4, 'A', CAST(X'C5BC41FF' AS TEXT), '2024-02-30', -0.00005, -0.0), "
                                 "(NULL, 'A', X'4C697374', 20240305, '7', 'x'), "
                                 "('5x', 'B', '', NULL, NULL, NULL)"));
    // The children include an orphan (PRC_ID 9), a lowercase LISTA 'a' that must not match 'A', a
    // NULL key and undecodable bytes.
    db->Polecenie(QStringLiteral(
        "INSERT INTO T_DZIEC VALUES (1, 1, 'A', 'Płaca zasadnicza', 10000000, 1), "
        "(2, 2, 'A', 'Płaca zasadnicza', 1234.5678, 2.5), "
        "(3, 1, 'A', 'Premia za cały rok bez jednego dnia choroby, wypłacona w marcu', '99,99', '3'), "
        "(4, 9, 'A', 'Sierota', 5, NULL), (5, 2, 'a', 'Premia', 1, 1), (6, NULL, 'A', 'Bez numeru', 1, 1), "
        "(7, 4, 'A', CAST(X'FF' AS TEXT), NULL, 7), (8, 1, 'A', 'Premia', 2, 2)"));
    // more different texts than a reading remembers, two new ones in many a row
    db->Polecenie(QStringLiteral("INSERT INTO T_DZIEC WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                 "WHERE i < 3000) SELECT 100 + i, 1 + i % 2, char(65 + i % 3), 'T' || (i * 7 % 1500), "
                                 "i, i FROM n"));
    // The parameter "Z" matches no LISTA, so all six parents pass.
    const QString parentText = QStringLiteral("SELECT PRC_ID, LISTA, NAZ, DATA, KWOTA, KURS, LISTA || NAZ AS Expr1006 "
                                              "FROM T_RODZ WHERE LISTA <> ? ORDER BY PRC_ID");
    const QString childText = QStringLiteral("SELECT *, '.' || NAZWA AS Expr1006 FROM T_DZIEC ORDER BY LP");
    // a column whose kind only its values tell
    const QString byValues = QStringLiteral("SELECT * FROM (SELECT PRC_ID * 2 AS P, KWOTA FROM T_RODZ)");
    const core::CommandDef shapedDef{.index = 97,
                                     .name = QStringLiteral("TestRodzice"),
                                     .kind = core::CommandKind::Shaped,
                                     .baseText = parentText,
                                     .children = {{QStringLiteral("TestDzieci"),
                                                   childText,
                                                   {{QStringLiteral("PRC_ID"), QStringLiteral("PRC_ID")},
                                                    {QStringLiteral("LISTA"), QStringLiteral("LISTA")}}}},
                                     .computed = {{QStringLiteral("Expr1006"), db::Kind::Text, 0}}};
    const core::CommandDef flatDef{.index = 96, .name = QStringLiteral("TestWartosci"), .baseText = byValues};

    // Only byValues, whose column kind only its values tell, is read through a recordset
    // (counted); the parent and child texts are read straight from their statements.
    for (const QString& text : {parentText, childText, byValues}) {
        Counting reading;
        db::readQueryRows(*db, text,
                          text == parentText ? std::vector<db::Value>{QStringLiteral("Z")} : std::vector<db::Value>{},
                          shapedDef.computed, reading);
        EXPECT_EQ(text == byValues, reading.counted) << text.toStdString();
    }

    core::DataCommand shaped(*db, shapedDef);
    shaped.setCommandText(parentText, {QStringLiteral("Z")});
    core::DataCommand flat(*db, flatDef);
    for (core::DataCommand* command : {&shaped, &flat}) {
        SCOPED_TRACE(command->name().toStdString());
        // through the command's recordsets
        ASSERT_TRUE(command->open());
        report::RowSet parents = core::rowsOf(command->rs());
        report::RowSet children = command == &shaped ? core::rowsOf(command->childRs()) : report::RowSet();
        command->close();
        const report::DataSet expected =
            command == &shaped ? report::DataSet::shaped(std::move(parents), std::move(children),
                                                         {{QStringLiteral("PRC_ID"), QStringLiteral("PRC_ID")},
                                                          {QStringLiteral("LISTA"), QStringLiteral("LISTA")}})
                               : report::DataSet(std::move(parents));

        // readDataSet must match the reference in rows, texts and each parent's child list, and
        // must leave the recordset closed.
        const report::DataSet data = core::readDataSet(*command);
        EXPECT_FALSE(command->rs().isOpen());
        ASSERT_EQ(expected.isShaped(), data.isShaped());
        expectSameRows(expected.parents(), data.parents());
        expectSameRows(expected.children(), data.children());
        for (int p = 0; p < data.parents().rowCount(); ++p)
            EXPECT_EQ(expected.childrenOf(p), data.childrenOf(p)) << p;
    }

    const report::DataSet data = core::readDataSet(shaped);
    const report::RowSet& parents = data.parents();
    ASSERT_EQ(6, parents.rowCount());
    EXPECT_TRUE(parents.value(0, 0).isNull()); // NULL first, and it relates to nothing
    EXPECT_TRUE(data.childrenOf(0).empty());
    EXPECT_EQ(db::Value(QStringLiteral("Żółćowski Łukasz")), parents.value(1, 2));
    EXPECT_EQ(db::Value(QDate(2024, 3, 5)), parents.value(1, 3));
    // Here 12500000 ten-thousandths gives 1250. Index 1 is PRC_ID 1, because the NULL key took
    // index 0.
    EXPECT_EQ(zl("1250"), parents.value(1, 4));
    EXPECT_EQ(db::Value(QStringLiteral("AŻółćowski Łukasz")), parents.value(1, 6));
    EXPECT_TRUE(parents.value(2, 2).isNull());
    EXPECT_EQ(db::Value(QStringLiteral("żA") + QChar(0xFFFD)), parents.value(4, 2)); // bytes that are no UTF-8
    EXPECT_TRUE(data.childrenOf(3).empty());                                         // no child of employee 3
    const report::RowSet& children = data.children();
    QStringList first;
    // Keeping LP below 100 leaves only the hand-inserted children of PRC_ID 1 with LISTA A (LP 1,
    // 3 and 8), in the child query's LP order.
    for (const int c : data.childrenOf(1))
        if (children.value(c, 0).toInt() < 100)
            first << children.value(c, 3).toText();
    EXPECT_EQ(
        QStringList({"Płaca zasadnicza", "Premia za cały rok bez jednego dnia choroby, wypłacona w marcu", "Premia"}),
        first);
    // The orphan with PRC_ID 9 is under no parent.
    for (int p = 0; p < parents.rowCount(); ++p)
        for (const int c : data.childrenOf(p))
            EXPECT_NE(QStringLiteral("Sierota"), children.value(c, 3).toText());
}

TEST_F(ReportData, AReadingStraightFromTheStatementRefusesWhatAnOpeningRefuses)
{
    // The four texts are: a computed column standing at select-list index 1, a blank text, two
    // statements, and a missing table. Each must raise DataError whose message contains the
    // fragment given.
    const struct {
        const char* text;
        const char* refusal;
    } cases[] = {
        {"SELECT PRC_ID, Naz || Imie_1 AS Expr1002 FROM PRACDP", "stoi na pozycji 1"},
        {"  ", "nie ma jeszcze tekstu"},
        {"SELECT PRC_ID FROM PRACDP; SELECT 1", "kilku poleceń"},
        {"SELECT PRC_ID FROM BRAK_TABELI", "BRAK_TABELI"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const core::CommandDef def{.index = 95,
                                   .name = QStringLiteral("TestOdmowy"),
                                   .baseText = QString::fromUtf8(c.text),
                                   .computed = {{QStringLiteral("Expr1002"), db::Kind::Text, 0}}};
        core::DataCommand command(*db, def);
        try {
            core::readDataSet(command);
            ADD_FAILURE() << "read";
        } catch (const db::DataError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.refusal))) << e.message().toStdString();
        }
        // A refused reading still leaves the command's recordset closed.
        EXPECT_FALSE(command.rs().isOpen());
    }
}

TEST_F(ReportData, ComputedColumnsAreReadByTheirNameAndKind)
{
    const report::DataSet data = core::readDataSet(de.command(QStringLiteral("TestKwoty")));
    const report::RowSet& rows = data.parents();
    ASSERT_EQ(2, rows.rowCount());
    QStringList names;
    for (const auto& c : rows.columns())
        names << c.name;
    // Names keep the spelling of the SQL alias, not that of the computed definition.
    EXPECT_EQ(QStringList({"NAZ", "DATA", "EXPR1002"}), names); // select-list order, as the text names them
    EXPECT_EQ(report::ColumnKind::Date, rows.columns()[1].kind);
    EXPECT_EQ(report::ColumnKind::Currency, rows.columns()[2].kind);
    const int expr = rows.columnIndex(u"Expr1002");
    ASSERT_EQ(2, expr);
    // Any mix of upper and lower case finds the same column.
    EXPECT_EQ(expr, rows.columnIndex(u"eXpR1002"));
    // money doubled exactly, not a number of ten-thousandths
    EXPECT_EQ(zl("2501,2"), rows.value(0, expr));
    EXPECT_EQ(QStringLiteral("2501,20"), report::formatValue(rows.value(0, expr), QStringLiteral("0.00")));
    EXPECT_EQ(db::Value(QDate(2024, 3, 5)), rows.value(1, 1));
    // Row 0 is PRC_ID 1, inserted with a null DATA.
    EXPECT_TRUE(rows.value(0, 1).isNull());
}

TEST_F(ReportData, DirectPrintAsksFirstAndPrintsOnceOnYes)
{
    stale.DrukResztaBezPodgladu = true; // setting 652
    dialogs.expectQuestion(QStringLiteral("Czy na pewno drukować ?"), false);
    // Answering no returns Declined before any reading or startUp, which the next checks confirm.
    EXPECT_EQ(PrintResult::Declined, core::printCommands(de, stale, services, PrintGroup::Others, {payList()}));
    EXPECT_EQ(0, startUps);
    EXPECT_FALSE(de.command(QStringLiteral("TestLista")).rs().isOpen()); // the rows were not even read
    EXPECT_TRUE(printer.wydruki.empty());

    dialogs.expectQuestion(QStringLiteral("Czy na pewno drukować ?"), true);
    // Answering yes prints exactly once, and the PDF holds both a group header and the grand-total
    // label.
    EXPECT_EQ(PrintResult::Printed, core::printCommands(de, stale, services, PrintGroup::Others, {payList()}));
    ASSERT_EQ(1u, printer.wydruki.size());
    const QString text = testreport::pdfText(printer.wydruki[0].pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Kowalski Jan")) && text.contains(QStringLiteral("Razem brutto:")))
        << text.toStdString();
}

TEST_F(ReportData, EachPrintGroupFollowsItsOwnSetting)
{
    const PrintGroup groups[] = {PrintGroup::Transfers, PrintGroup::TaxForms, PrintGroup::Others};
    // Each pass turns on one flag only. A group prints directly just when its own setting number,
    // from settingOf, is the one turned on; otherwise it shows a preview.
    for (int setting : {650, 651, 652}) {
        stale.DrukPrzelBezPodgladu = setting == 650;
        stale.DrukPITBezPodgladu = setting == 651;
        stale.DrukResztaBezPodgladu = setting == 652;
        for (PrintGroup group : groups) {
            SCOPED_TRACE(
                QStringLiteral("setting %1 on, group of %2").arg(setting).arg(report::settingOf(group)).toStdString());
            const bool direct = report::settingOf(group) == setting;
            EXPECT_EQ(direct, core::withoutPreview(stale, group));
            if (direct)
                dialogs.expectQuestion(QStringLiteral("Czy na pewno drukować ?"), false);
            else
                dialogs.expectWindow(QStringLiteral("PreviewDialog"), [](QDialog& preview) { preview.accept(); });
            EXPECT_EQ(direct ? PrintResult::Declined : PrintResult::Previewed,
                      core::printCommands(de, stale, services, group, {payList()}));
        }
    }
}

TEST_F(ReportData, ASecondPrintingShowsTheSecondDepartment)
{
    stale.DrukResztaBezPodgladu = true;
    // One question is queued for each of the two printings that follow.
    dialogs.expectQuestion(QStringLiteral("Czy na pewno drukować ?"), true);
    dialogs.expectQuestion(QStringLiteral("Czy na pewno drukować ?"), true);
    core::printCommands(de, stale, services, PrintGroup::Others, {listOfDepartment(QStringLiteral("Kadry"))});
    // the first printing closed its command once the rows were copied; the second binds its value
    EXPECT_FALSE(de.command(1).rs().isOpen());
    core::printCommands(de, stale, services, PrintGroup::Others, {listOfDepartment(QStringLiteral("O'Neil"))});
    ASSERT_EQ(2u, printer.wydruki.size());
    // Each department yields only its own employee, so the apostrophe department's row excludes
    // the similar department without the apostrophe.
    EXPECT_EQ(QStringList({"Kowalski", "3000,00"}), testsupport::teksty(printer.wydruki[0].strony));
    EXPECT_EQ(QStringList({"Nowak", "4500,50"}), testsupport::teksty(printer.wydruki[1].strony));
    // The command keeps the parameter bound by the last printing.
    EXPECT_EQ(QStringLiteral("O'Neil"), de.command(1).parameters().at(0).toText());
}

TEST_F(ReportData, AMissingMonthTableIsReportedAndThePrintoutAbandoned)
{
    // The month table for March 2024 is never created, so reading from it fails.
    const QString month = db::monthTableName(db::MonthTable::PLA, 2024, 3);
    dialogs.expectMessageStartingWith(QStringLiteral("Nie można odczytać danych wydruku")).withIcon(ui::Icon::Critical);
    // The failure is shown as a critical message and the call returns Failed, with the command
    // left closed and nothing printed.
    EXPECT_EQ(PrintResult::Failed,
              core::printCommands(
                  de, stale, services, PrintGroup::Others,
                  {{.command = QStringLiteral("ListaPlac2"),
                    .text = core::CommandText{QStringLiteral("SELECT PRC_ID, LISTA FROM ") + month, {}},
                    .startUp = [this] { return std::optional<report::ReportRun>(report::ReportRun(employees)); }}}));
    EXPECT_TRUE(dialogs.messages().last().contains(month));
    EXPECT_FALSE(de.command(QStringLiteral("ListaPlac2")).rs().isOpen());
    EXPECT_TRUE(printer.wydruki.empty());
}

TEST_F(ReportData, ARefusedTextStopsThePrintoutBeforeAnyQuestion)
{
    stale.DrukResztaBezPodgladu = true;
    core::CommandPrintout layout = listOfDepartment(QStringLiteral("Kadry"));
    // Only the SQL is replaced. readDataSet refuses the new text, so printCommands throws
    // DataError before any question is asked or startUp is called.
    layout.text->sql =
        QStringLiteral("SELECT d.Naz, p.placa_zas * 2 FROM PRACDP d, PRACPR p WHERE d.PRC_ID = p.PRC_ID");
    EXPECT_THROW(core::printCommands(de, stale, services, PrintGroup::Others, {layout}), db::DataError);
    EXPECT_EQ(0, startUps);
}

} // namespace
