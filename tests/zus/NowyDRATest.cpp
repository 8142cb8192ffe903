// A new DRA declaration computed from a payroll month and the contracts of mandate, and the
// rules of the dialog that asks for it.
#include "Dra.h"
#include "zus/dra/NowyDRA.h"
#include "zus/dra/RejestrDRA.h"

namespace {

using namespace zus;
using testzus::kw;

// The question asked when the month is not on the payroll register. Answered no, NowyDRA returns
// nothing and adds no row. Answered yes, the row is made from the contracts alone.
const QString Brak = QStringLiteral("Nie znaleziono podanego miesiąca na liście płac. Czy utworzyć pustą pozycję na "
                                    "liście DRA ?");

class NowyDRATest : public testzus::DraTest {
protected:
    void SetUp() override
    {
        DraTest::SetUp();
        // Opened once here, so every NowyDRA call of a test finds the register open. A test that
        // inserts a row directly with dra() reopens it before relying on that row.
        OtworzZUS(db(), ctx.rs.rsZUS);
    }
    // March 2002: employee 1 on lists A and B, employee 2 on A; a contract paid on the last
    // day of March and one paid on the first of April.
    void marzec(bool zablokowany = false, std::int64_t maska = 0)
    {
        // The locked flag and mask go straight to the month's entry. The mask's bit 4 (1 << 4) is
        // what the locked-month test uses for component 5.
        miesiac(2002, 3, zablokowany, maska);
        wiersz(1, "A");
        wiersz(1, "B");
        wiersz(2, "A");
        // Only the first contract falls in March. Every March total therefore holds at most its
        // amounts, never the 1000.00 paid on the first of April.
        umowy();
    }
    void umowy()
    {
        // The odd fourth decimal shows that Feprc keeps it. With no payroll rows this contract
        // alone gives Feprc 10,005 and fp_skl 1.
        umowa(1, QDate(2002, 3, 31), "10.0050", "1.00");
        // Paid on 1 April, so it belongs to April. The April test sees it as 1000 of Feprc 1001.
        umowa(2, QDate(2002, 4, 1), "1000.00", "5.00");
    }
    // The result is the new row's label: four-digit year, two-digit month, two-digit number. For
    // example {3, 2002, 1} gives "20020301".
    std::optional<QString> nowy(int mies, int rok, int nr) { return NowyDRA(ctx, {mies, rok, nr}); }
    // Reads column `kolumna` of row 200203/01 as text, with a decimal comma.
    QString p(const char* kolumna) { return pole("200203", "01", kolumna); }
};

TEST_F(NowyDRATest, TheRowSumsEveryPayrollRowOfTheMonthAndTheContractsPaidInIt)
{
    marzec();
    // One row per employee and list: employee 1 counts twice, on A and on B.
    EXPECT_EQ("20020301", nowy(3, 2002, 1));
    const std::map<const char*, const char*> oczekiwane = {
        {"Feprc", "888,405"},     {"Feprd", "878,4"},       {"Frprc", "135"},    {"Frprd", "585"},
        {"FcPrc", "220,5"},       {"fwprd", "145,8"},       {"fwprc", "0"},      {"ubzdrprd", "567"},
        {"fp_skl", "221,5"},      {"fgsp_skl", "13,5"},     {"WypFc", "300"},    {"wypfw", "0"},
        {"wypbudpan", "0"},       {"febudpan", "0"},        {"nalprdfc", "0"},   {"fc_zas", "0500000000"},
        {"fw_zas", "0000000000"}, {"bp_zas", "0000000000"}, {"kedu", "T"},       {"zpchr", "T"},
        {"termin", "0"},          {"il_ub", "0"},           {"fw_stopa", "2,2"}, {"zas_chor", "7"},
        {"swiad_reh", "0"},       {"rok_tyt", "2002"},      {"mies_tyt", "03"},  {"dzial", ""},
        {"id_deklarp", ""},       {"zndpokon", ""},         {"inf_opis", ""},
    };
    for (const auto& [kolumna, tekst] : oczekiwane)
        EXPECT_EQ(tekst, p(kolumna)) << kolumna;
    // The average number of employees is not computed by a new row; it stays 0.
    EXPECT_EQ(0.0, db().scalar("SELECT sr_il_ub FROM ZUS").toDouble());
    // The month's payroll recordsets of the run were not touched.
    EXPECT_FALSE(ctx.rs.rsPLA.isOpen());
    // Exactly one row: the April contract makes no row of its own.
    EXPECT_EQ(1, wierszeZUS());
}

TEST_F(NowyDRATest, ASmallerMonthComputedAfterABiggerOneSumsOnlyItsOwnRows)
{
    // The second month is read into the memory the first one left: nothing of March's rows
    // or list symbols may show in April's totals, April's rows must find their partners and
    // the one without a partner must be reported.
    marzec();
    // March is computed first on the same context, so April reuses whatever memory March filled.
    EXPECT_EQ("20020301", nowy(3, 2002, 1));
    miesiac(2002, 4);
    // The third argument names the month tables the row is left out of. The fourth argument is the
    // month suffix of the table names.
    wiersz(5, "C", {}, "200204");
    // Employee 6 has no PLB row in April. The critical message expected below is raised for it,
    // and its row is left out.
    wiersz(6, "D", {"PLB"}, "200204");
    db().exec("UPDATE PLB200204 SET Feprc = ?", {kw("1.00")});
    dialogs.expectMessage("CRITICAL ERROR !!! Brak rekordu PLB").withIcon(ui::Icon::Critical);
    EXPECT_EQ("20020401", nowy(4, 2002, 1));
    // 1.00 from employee 5's PLB row plus the 1000.00 contract paid on 1 April gives 1001.
    EXPECT_EQ("1001", pole("200204", "01", "Feprc"));
    EXPECT_EQ("78,5", pole("200204", "01", "fp_skl"));
    EXPECT_EQ("100", pole("200204", "01", "WypFc"));
    // Computing April leaves March's row as it was.
    EXPECT_EQ("888,405", p("Feprc"));
}

TEST_F(NowyDRATest, AComponentCountsByTheMonthsCopyInALockedMonthAndByItsDefinitionInAnOpenOne)
{
    ctx.skladniki.AktSp[5] = false; // made inactive after the month was locked
    // The month is locked with bit 4 of the mask set. That bit is component 5 in the month's own
    // copy, which says active.
    marzec(true, 1 << 4);
    ASSERT_TRUE(nowy(3, 2002, 1));
    EXPECT_EQ("300", p("WypFc"));
    // The month's copy, not the definition, is loaded into skladnikiMies.
    EXPECT_TRUE(ctx.skladnikiMies.AktSpMies[5]);

    // With akc set to 'n' the month counts as open. The definition's AktSp[5] false then drops
    // component 5, and WypFc becomes 0.
    db().exec("UPDATE PLACE SET akc = 'n'");
    ASSERT_TRUE(nowy(3, 2002, 2));
    EXPECT_EQ("0", pole("200203", "02", "WypFc"));
    ctx.skladniki.AktSp[5] = true;
    // The month's copy is cleared and the definition is active again. In an open month only the
    // definition decides, so WypFc is back to 300.
    db().exec("UPDATE PLACE SET akt_sp = 0");
    ASSERT_TRUE(nowy(3, 2002, 3));
    EXPECT_EQ("300", pole("200203", "03", "WypFc"));
}

TEST_F(NowyDRATest, AComponentNamedTwiceIsAddedTwiceAndNumbersOutsideTheRangeAreSkipped)
{
    // Component 5 is named twice, and 31 lies outside the thirty components that exist.
    ustaw(422, "5,5,0,31,0");
    ustaw(424, "5");
    wczytajStale();
    marzec();
    ASSERT_TRUE(nowy(3, 2002, 1));
    // Component 5 is added once per mention: 300 + 300 gives 600.
    EXPECT_EQ("600", p("WypFc"));
    EXPECT_EQ("300", p("wypbudpan"));
    // The codes are written as configured, two digits each, even the skipped 31: 05 05 00 31 00.
    EXPECT_EQ("0505003100", p("fc_zas"));
}

TEST_F(NowyDRATest, AMonthMissingFromTheRegisterIsMadeFromTheContractsOnlyWhenTheUserSaysSo)
{
    umowy();
    // Answered no: nothing is returned and the register stays empty.
    dialogs.expectQuestion(Brak, false);
    EXPECT_EQ(std::nullopt, nowy(3, 2002, 1));
    EXPECT_EQ(0, wierszeZUS());

    // Answered yes: the row holds only the March 31 contract, giving Feprc 10,005 and fp_skl 1.
    dialogs.expectQuestion(Brak, true).withIcon(ui::Icon::Question);
    EXPECT_EQ("20020301", nowy(3, 2002, 1));
    EXPECT_EQ("10,005", p("Feprc"));
    EXPECT_EQ("1", p("fp_skl"));
    EXPECT_EQ("0", p("WypFc"));
    EXPECT_EQ("0500000000", p("fc_zas"));
    EXPECT_EQ("7", p("zas_chor"));
}

TEST_F(NowyDRATest, AMonthWithoutRowsGivesZeroPayrollTotalsWithoutTheQuestion)
{
    // The month exists on the register with no rows, so no question is asked: no expectation is
    // set for one.
    miesiac(2002, 3);
    umowy();
    EXPECT_EQ("20020301", nowy(3, 2002, 1));
    EXPECT_EQ("10,005", p("Feprc"));
    EXPECT_EQ("0", p("ubzdrprd"));
    EXPECT_EQ("0", p("WypFc"));
}

TEST_F(NowyDRATest, ARowMissingFromAMonthTableIsReportedAndLeftOut)
{
    miesiac(2002, 3);
    wiersz(1, "A");
    wiersz(1, "B");
    // Employee 2 has no PLB row. It is reported once and all of its row is left out of the totals.
    wiersz(2, "A", {"PLB"});
    dialogs.expectMessage("CRITICAL ERROR !!! Brak rekordu PLB").withIcon(ui::Icon::Critical);
    EXPECT_EQ("20020301", nowy(3, 2002, 1));
    EXPECT_EQ("585,6", p("Feprc"));
    EXPECT_EQ("147", p("fp_skl"));
    EXPECT_EQ("200", p("WypFc"));
}

TEST_F(NowyDRATest, ADeclarationAlreadyListedIsRefusedOnlyInItsOwnMonth)
{
    // An April row with number 01 is already on the register. It is reopened below so the
    // recordset sees it.
    dra("200204", "01");
    OtworzZUS(db(), ctx.rs.rsZUS);
    dialogs.expectQuestion(Brak, true);
    // The same number in March is still free, so it is created. The question is answered yes
    // because March has no payroll entry.
    EXPECT_EQ("20020301", nowy(3, 2002, 1));
    dialogs.expectMessage("Podana pozycja jest już na liście !").withIcon(ui::Icon::Exclamation);
    // The second March 01 is refused with a message. The count shows the April row and one March
    // row.
    EXPECT_EQ(std::nullopt, nowy(3, 2002, 1));
    EXPECT_EQ(2, wierszeZUS());
}

TEST_F(NowyDRATest, ACancelledDialogOrAYearOutsideTheKeyAddsNothing)
{
    // All three zero stands for a cancelled dialog: nothing is added, and no message is shown.
    EXPECT_EQ(std::nullopt, nowy(0, 0, 0));
    EXPECT_EQ(std::nullopt, nowy(3, 0, 1)); // a year typed as "0"
    dialogs.expectMessage("Nieprawidłowy rok, miesiąc lub numer deklaracji.").withIcon(ui::Icon::Exclamation);
    // 1899 lies below the lowest year a key accepts, which is 1900. That brings the message
    // instead of a silent refusal.
    EXPECT_EQ(std::nullopt, nowy(3, 1899, 1));
    EXPECT_EQ(0, wierszeZUS());
}

TEST(DialogDRA, BoxesAreCorrectedWhenLeft)
{
    const QDate dzis(2002, 5, 15);
    // A month outside 1..12, or one that is not a number, is replaced by the month of `dzis` (May,
    // "05"). A valid month is padded to two digits.
    for (const auto& [tekst, wynik] :
         std::map<QString, QString>{{"13", "05"}, {"0", "05"}, {"ab", "05"}, {"", "05"}, {"3", "03"}, {"12", "12"}})
        EXPECT_EQ(wynik, PoprawMiesiacDRA(tekst, dzis)) << tekst.toStdString();
    // A year that is not a number becomes the year of `dzis`. A numeric year is only padded to
    // four digits, even "0".
    for (const auto& [tekst, wynik] :
         std::map<QString, QString>{{"ab", "2002"}, {"0", "0000"}, {"99", "0099"}, {"2003", "2003"}})
        EXPECT_EQ(wynik, PoprawRokDRA(tekst, dzis)) << tekst.toStdString();
    // A number that is not numeric becomes "00"; the others are padded to two digits.
    for (const auto& [tekst, wynik] : std::map<QString, QString>{{"ab", "00"}, {"7", "07"}, {"12", "12"}})
        EXPECT_EQ(wynik, PoprawNumerDRA(tekst)) << tekst.toStdString();
    // The value of a box: zeros give 0, and text that is not a number also gives 0.
    for (const auto& [tekst, wynik] : std::map<QString, int>{{"0000", 0}, {"05", 5}, {"ab", 0}, {"2002", 2002}})
        EXPECT_EQ(wynik, WartoscPolaDRA(tekst)) << tekst.toStdString();
}

} // namespace
