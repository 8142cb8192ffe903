// What the payroll printouts fill and select: the DRUKLP lines, the report queries, the
// collective summary's sheet.
#include "DrukFixture.h"
#include "Miesiace.h"
#include "db/DataError.h"
#include "payroll/print/LinieListyPlac.h"
#include "payroll/print/WyborWierszy.h"
#include "payroll/print/Zbiorowka.h"

#include <gtest/gtest.h>

namespace {

using testpayroll::zl;

// Adds to the shared fixture a July 2000 example, a reader of one employee's DRUKLP lines and a
// reader of the detailed list's parent rows, so each test can hold what the fill writes against
// what the report query selects.
class LinieTest : public testpayroll::DrukTest {
protected:
    // Employee 7 on list A of July 2000 with the amounts of a worked example.
    void lipiec(const testpayroll::Pola& dodatkowe = {})
    {
        // The month comes first: nazwaMiesiaca updates the PLACEN rows it creates, and wiersz
        // inserts into its tables.
        miesiac(2000, 7);
        // Component 4 is named here because wierszLipca's -50.00 on SP_4 is expected under
        // "Korekta".
        nazwaMiesiaca(2000, 7, 4, "Korekta");
        // Without the personnel rows a fill called with true leaves employee 7 out, as
        // ReceiptsLookNobodyUpAndMayTakeOneEmployee shows.
        pracownik(7);
        wiersz(2000, 7, 7, "A", "Kowal", testpayroll::wierszLipca(dodatkowe));
    }
    QStringList linie(int prc)
    {
        // Nine columns per line, ordered by POZ, joined by '|' with Null as an empty field.
        return wiersze(QStringLiteral("SELECT LISTA, NAZWA1, WARTOSC1, NAZWA2, WARTOSC2, NAZWA3, WARTOSC3, NAZWA4, "
                                      "WARTOSC4 FROM DRUKLP WHERE PRC_ID = ? ORDER BY POZ"),
                       {prc});
    }
    // The parent rows of the detailed list for a selection, as "7|A".
    QStringList rodzice(int rok, int mies, const payroll::WyborWierszy& w)
    {
        // The report text comes as SQL plus its parameters for the month and selection; its first
        // two columns are read as employee and list.
        const payroll::TekstZapytania t = payroll::TekstListaPlac(db(), rok, mies, w);
        QStringList out;
        for (const auto& r : db().query(t.sql, t.params))
            out << r[0].toText() + QLatin1Char('|') + r[1].toText();
        return out;
    }
    // The payroll rows that have DRUKLP lines, as "7|A".
    QStringList zLiniami()
    {
        // PRC_ID 0 is the closing row the fill adds after the lines, so it is left out; DISTINCT
        // folds an employee's several lines into one entry per list.
        return wiersze(
            QStringLiteral("SELECT DISTINCT PRC_ID, LISTA FROM DRUKLP WHERE PRC_ID <> 0 ORDER BY PRC_ID, LISTA"));
    }
};

TEST_F(LinieTest, TheFourColumnsOfAPayrollRowInTheirOrder)
{
    lipiec();
    // An empty selection with true means every list and department, with employees looked up in
    // the personnel tables.
    const payroll::WynikLinii w = payroll::WypelnijDRUKLP(db(), 2000, 7, {}, true);
    EXPECT_TRUE(w.bezWierszy.empty());
    // Six lines: the contributions column (four insurances, tax, PPE) and the days column hold six
    // entries each, while component 2, at 0, gets no line.
    EXPECT_EQ(6, w.linie);
    // Amounts print with a decimal comma and " zł", rates with two decimals, the tax rate as a
    // whole number; "Potrącenia" shows 0,00 zł because no deduction is set.
    const QStringList oczekiwane{
        "A|Płaca zasadnicza|3000,00 zł|Ub. emer. 9,76%|292,80 zł|Wynagrodzenie|2950,00 zł|robocze|21",
        "A|Korekta|-50,00 zł|Ub. rent. 1,50%|45,00 zł|Ulga pod.|36,35 zł|soboty|4",
        "A|||Ub. chorob. 2,45%|73,50 zł|Koszty uzyskania|102,25 zł|niedziele|5",
        "A|||Ub. zdrow. 7,75%|189,00 zł|Potrącenia|0,00 zł|Na urlopie|1",
        "A|||Podatek 19%|227,60 zł|||Na L-4|0",
        "A|||Składka PPE|0,00 zł|||Inne wolne|0",
    };
    EXPECT_EQ(oczekiwane, linie(7));
    // the fill closes with the row of employee 0, after the lines
    EXPECT_EQ(QStringList{"0||7"}, wiersze("SELECT PRC_ID, LISTA, POZ FROM DRUKLP WHERE PRC_ID = 0"));
    EXPECT_EQ(QStringList{"6"}, wiersze("SELECT MAX(POZ) FROM DRUKLP WHERE PRC_ID <> 0"));
}

TEST_F(LinieTest, NineComponentsGiveNineLinesTheLastThreeWithColumnOneOnly)
{
    testpayroll::Pola p;
    // Units are whole złoty here: n = 4 gives 400,00 zł below.
    for (int n = 1; n <= 9; ++n)
        p[QStringLiteral("PLS.SP_%1").arg(n)] = Currency::fromUnits(100 * n);
    lipiec(p);
    // Names for 3 to 9 replace the month's copy, so "Korekta" becomes "S4".
    for (int n = 3; n <= 9; ++n)
        nazwaMiesiaca(2000, 7, n, QStringLiteral("S%1").arg(n).toUtf8().constData());
    payroll::WypelnijDRUKLP(db(), 2000, 7, {}, true);
    const QStringList l = linie(7);
    // Nine non-zero components make nine lines; the other columns still stop after their six
    // entries.
    ASSERT_EQ(9, l.size());
    // Line index 3 holds component 4 because component 2, now 200, gets its own line.
    EXPECT_EQ("A|S4|400,00 zł|Ub. zdrow. 7,75%|189,00 zł|Potrącenia|0,00 zł|Na urlopie|1", l[3]);
    // From the seventh line on, the three other column pairs are empty.
    EXPECT_EQ("A|S7|700,00 zł||||||", l[6]);
    EXPECT_EQ("A|S9|900,00 zł||||||", l[8]);
}

TEST_F(LinieTest, MonthTablesAreNamedByTheMonthWithItsLeadingZero)
{
    miesiac(2001, 3);
    pracownik(1);
    wiersz(2001, 3, 1, "A", "Nowak", {{"PLA.BRUTTO", zl("1000")}});
    payroll::WypelnijDRUKLP(db(), 2001, 3, {}, true);
    // Only the gross is set and every component is 0, yet the fixed columns still give six lines.
    EXPECT_EQ(6, linie(1).size());
    const payroll::TekstZapytania t = payroll::TekstListaPlac(db(), 2001, 3, {});
    // The month's tables are PLA200103 and PLB200103: four-digit year and two-digit month.
    EXPECT_TRUE(t.sql.contains("PLA200103 A JOIN PLB200103 B")) << t.sql.toStdString();
}

// Lists A and B: the symbol limits the rows only with several lists a month in use; the
// department is compared trimmed and in upper case. The lines and the parent rows agree.
TEST_F(LinieTest, ListAndDepartmentSelectTheSameRowsForLinesAndParents)
{
    miesiac(2001, 3);
    // Stored with blanks around it and in capitals, to match a trimmed, upper-cased comparison.
    pracownik(1, QStringLiteral(" KSIĘGOWOŚĆ "));
    pracownik(2, QStringLiteral("Kadry"));
    // Employee 1 is on both lists, employee 2 only on B.
    wiersz(2001, 3, 1, "A", "Nowak");
    wiersz(2001, 3, 1, "B", "Nowak");
    wiersz(2001, 3, 2, "B", "Zając");
    struct Przypadek {
        const char* nazwa;
        bool wieleList;
        const char* symbol;
        const char* dzial;
        QStringList wiersze;
    };
    // Worked cases: symbol B with one list a month still takes all three rows; "księgowość"
    // matches " KSIĘGOWOŚĆ ", but "księgowość " with its blank matches nothing, so only the stored
    // side is trimmed; "KADRY" with B leaves only employee 2.
    const Przypadek przypadki[] = {
        {"B, one list a month", false, "B", "", {"1|A", "1|B", "2|B"}},
        {"B, several lists", true, "B", "", {"1|B", "2|B"}},
        {"blank, several lists", true, " ", "", {"1|A", "1|B", "2|B"}},
        {"department in small letters", false, " ", "księgowość", {"1|A", "1|B"}},
        {"department with a trailing blank", false, " ", "księgowość ", {}},
        {"department and list", true, "B", "KADRY", {"2|B"}},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        // The third member 0 asks for no single employee.
        const payroll::WyborWierszy w{payroll::ListaDoWyboru(p.wieleList, QString::fromLatin1(p.symbol)),
                                      QString::fromUtf8(p.dzial), 0};
        // Each fill replaces what the previous case left in DRUKLP, so zLiniami sees only this
        // case's rows.
        payroll::WypelnijDRUKLP(db(), 2001, 3, w, true);
        EXPECT_EQ(p.wiersze, zLiniami());
        // The same selection must give the same parent rows as the lines.
        EXPECT_EQ(p.wiersze, rodzice(2001, 3, w));
    }
}

TEST_F(LinieTest, ARowWithoutItsPlbRowIsLeftOutAndNamed)
{
    miesiac(2001, 3);
    for (int nr : {7, 8, 9})
        pracownik(nr);
    // Employee 9 gets rows in every month table but PLB.
    wiersz(2001, 3, 9, "A", "Brak", {}, QStringLiteral("PLB"));
    // 7 only on list B, 8 on both: 7's lines are his own row of list B
    wiersz(2001, 3, 7, "B", "Kowal", {{"PLA.BRUTTO", zl("700")}});
    wiersz(2001, 3, 8, "A", "Nowak", {{"PLA.BRUTTO", zl("800")}});
    wiersz(2001, 3, 8, "B", "Nowak", {{"PLA.BRUTTO", zl("801")}});
    const payroll::WynikLinii w = payroll::WypelnijDRUKLP(db(), 2001, 3, {}, true);
    // The missing partner is reported by employee number, and the fill still goes on to the
    // others.
    ASSERT_EQ(1u, w.bezWierszy.size());
    EXPECT_EQ(9, w.bezWierszy[0].first);
    // Employee 9 has no lines; 7, only on list B, still gets lines for that list.
    EXPECT_EQ(QStringList({"7|B", "8|A", "8|B"}), zLiniami());
    // The gross shown is 700, from 7's own row of list B.
    EXPECT_EQ(QStringList{"Wynagrodzenie|700,00 zł"},
              wiersze("SELECT NAZWA3, WARTOSC3 FROM DRUKLP WHERE PRC_ID = 7 AND NAZWA3 = 'Wynagrodzenie'"));
    // The parent query leaves 9 out as well.
    EXPECT_EQ(QStringList({"7|B", "8|A", "8|B"}), rodzice(2001, 3, {}));
}

TEST_F(LinieTest, ReceiptsLookNobodyUpAndMayTakeOneEmployee)
{
    miesiac(2001, 3);
    pracownik(8);
    wiersz(2001, 3, 7, "A", "Kowal"); // no longer in the personnel records
    wiersz(2001, 3, 7, "B", "Kowal");
    wiersz(2001, 3, 8, "A", "Nowak");
    // With true, employee 7, absent from the personnel tables, is dropped and only 8 remains.
    payroll::WypelnijDRUKLP(db(), 2001, 3, {}, true);
    EXPECT_EQ(QStringList{"8|A"}, zLiniami());
    // With false and employee 7 chosen, nobody is looked up and both of 7's lists are taken; this
    // fill also replaces the previous lines.
    payroll::WypelnijDRUKLP(db(), 2001, 3, {QString(), QString(), 7}, false);
    EXPECT_EQ(QStringList({"7|A", "7|B"}), zLiniami());
    EXPECT_EQ(QStringList({"7|A", "7|B"}), rodzice(2001, 3, {QString(), QString(), 7}));
    // List A together with employee 7 keeps only his row of list A.
    payroll::WypelnijDRUKLP(db(), 2001, 3, {"A", QString(), 7}, false);
    EXPECT_EQ(QStringList{"7|A"}, zLiniami());
}

// ---- the collective summary ----

class ZbiorowkaTest : public testpayroll::DrukTest {
protected:
    // Plus component `nr` (minus components from 31) named and flagged in SZ_PL; the run's
    // definitions reloaded.
    void skladnik(int nr, const char* nazwa, const char* brutto, const char* zus, const char* ubzdr)
    {
        // The flags are stored as 'T'/'N' text; Akt = 'T' makes the component active.
        db().exec(QStringLiteral("UPDATE SZ_PL SET naz_sk = ?, Brutto = ?, Zus = ?, Ubzdr = ?, Akt = 'T' WHERE NR = ?"),
                  {QString::fromUtf8(nazwa), brutto, zus, ubzdr, nr});
        // The recordset is requeried before reloading, otherwise ctx.skladniki would be built from
        // the old SZ_PL contents.
        ctx.rs.rsSZ_PL.requery();
        payroll::WczytajSkladnikiPlac(ctx.rs.rsSZ_PL, ctx.skladniki);
    }
    void zablokuj(int rok, int mies)
    {
        // Mies is compared as two-digit text, as NowyMiesiac writes it.
        db().exec(QStringLiteral("UPDATE PLACE SET akc = 'T' WHERE Rok = ? AND Mies = ?"),
                  {QString::number(rok), QStringLiteral("%1").arg(mies, 2, 10, QLatin1Char('0'))});
    }
    payroll::WynikZbiorowki zbierz(int rok, int od, int do_, const char* symbole = "", const char* dzial = "")
    {
        // The request is year, first month, last month, list symbols and department.
        return payroll::ZbierzZbiorowke(db(), ctx.skladniki,
                                        {rok, od, do_, QString::fromUtf8(symbole), QString::fromUtf8(dzial)});
    }
};

TEST_F(ZbiorowkaTest, TheSheetHas47LinesWithTheTotals)
{
    // Component 31 is the first minus component, so its amount comes from SM_1.
    skladnik(31, "Zaliczka", "N", "T", "T"); // a deduction counted in both bases
    miesiac(2002, 3);
    pracownik(1);
    pracownik(2);
    wiersz(2002, 3, 1, "A", "Nowak",
           {{"PLS.SP_1", zl("3000")},
            {"PLS.SM_1", zl("100")},
            {"PLB.FEPRC", zl("292.8")},
            {"PLB.FRPRC", zl("45")},
            {"PLB.FCPRC", zl("73.5")},
            {"PLB.PPE", zl("10")},
            {"PLB.ZUS_PPE", zl("4")},
            {"PLA.BRUTTO", zl("2900")},
            {"PLA.DO_WYPLATY", zl("1000")},
            {"PLA.PRZELEWEM", zl("1123.45")}});
    wiersz(2002, 3, 2, "A", "Zając", {{"PLS.SP_1", zl("1000.5")}, {"PLA.BRUTTO", zl("1000.5")}});
    const payroll::WynikZbiorowki w = zbierz(2002, 3, 3);
    // Both rows are taken: employees 1 and 2 are in the personnel tables.
    EXPECT_EQ(2, w.wierszy);
    ASSERT_EQ(47u, w.arkusz.size());
    using W = payroll::WierszArkusza;
    EXPECT_EQ((W{"Składniki dodatnie", "", "", "Składniki ujemne", "", ""}), w.arkusz[0]);
    // 3000 + 1000.50 = 4000,50 zł for component 1, beside the 100,00 zł of Zaliczka.
    EXPECT_EQ((W{"Płaca zasadnicza", "4000,50 zł", "(brutto)", "Zaliczka", "100,00 zł", ""}), w.arkusz[2]);
    EXPECT_EQ((W{"Premia", "0,00 zł", "(brutto)", "", "0,00 zł", ""}), w.arkusz[3]);
    EXPECT_EQ((W{"", "0,00 zł", "(netto)", "", "", ""}), w.arkusz[31]);
    EXPECT_EQ((W{"Kwoty sumaryczne", "", "", "", "", ""}), w.arkusz[33]);
    // social: 4000,50 - 100 - 10 + 4; health: 4000,50 - 100 - 292,80 - 45 - 73,50 - 10 + 4
    EXPECT_EQ((W{"Podst. wymiaru na ub. społ.", "3894,50 zł", "", "Podst. wymiaru na ub. zdrow.", "3483,20 zł", ""}),
              w.arkusz[35]);
    // Gross is 2900 + 1000.50 = 3900,50 zł.
    EXPECT_EQ((W{"Kwoty brutto", "3900,50 zł", "", "Kwoty netto", "0,00 zł", ""}), w.arkusz[36]);
    // Cash is the amount to pay less the transfer: 1000 - 1123.45 = -123,45 zł; a negative result
    // is kept.
    EXPECT_EQ((W{"Do wypłaty gotówką", "-123,45 zł", "", "Do wypłaty przelewem", "1123,45 zł", ""}), w.arkusz[40]);
    // Only the employee's pension fund (FEPRC) was set, so the employer's stays 0,00 zł.
    EXPECT_EQ((W{"Fundusz emerytalny pracodawcy", "0,00 zł", "", "Fundusz emerytalny pracownika", "292,80 zł", ""}),
              w.arkusz[41]);
    EXPECT_EQ((W{"", "", "", "", "", ""}), w.arkusz[46]);

    // The sheet goes into TEMP with NR numbering its lines from 0 to 46.
    payroll::ZapiszArkusz(db(), w.arkusz);
    EXPECT_EQ(QStringList({"47", "0", "46"}), wiersze("SELECT COUNT(*) FROM TEMP UNION ALL SELECT MIN(NR) FROM TEMP "
                                                      "UNION ALL SELECT MAX(NR) FROM TEMP"));
    // An empty sheet leaves TEMP empty, so earlier rows are removed first.
    payroll::ZapiszArkusz(db(), {});
    EXPECT_EQ(QStringList{"0"}, wiersze("SELECT COUNT(*) FROM TEMP"));
}

TEST_F(ZbiorowkaTest, TitlesOfTheHeader)
{
    // A single month when first and last are equal, otherwise a range.
    EXPECT_EQ("Wydruk zbiorowy listy płac za miesiąc: Marzec 2002 r.", payroll::TytulZbiorowki(2002, 3, 3));
    EXPECT_EQ("Wydruk zbiorowy listy płac za miesiąc: Maj 2002 r.", payroll::TytulZbiorowki(2002, 5, 5));
    EXPECT_EQ("Wydruk zbiorowy listy płac od: Styczeń 2002 r. do: Grudzień 2002 r.",
              payroll::TytulZbiorowki(2002, 1, 12));
    // The department is shown upper-cased in quotes; an empty one means all departments.
    EXPECT_EQ("Wydruk dla działu: \"KADRY\"", payroll::DzialZbiorowki("Kadry"));
    EXPECT_EQ("Wydruk dla wszystkich działów", payroll::DzialZbiorowki(""));
    EXPECT_EQ("Listy płac o symbolach: \"AB\"", payroll::SymboleZbiorowki("AB"));
    // Blank and empty symbols both mean all lists.
    EXPECT_EQ("Listy płac o symbolach: wszystkie", payroll::SymboleZbiorowki(" "));
    EXPECT_EQ("Listy płac o symbolach: wszystkie", payroll::SymboleZbiorowki(""));
}

TEST_F(ZbiorowkaTest, ListsDepartmentsAndPersonnelSelectTheRows)
{
    miesiac(2002, 3);
    pracownik(1, QStringLiteral(" KSIĘGOWOŚĆ "));
    pracownik(2, QStringLiteral("Kadry"));
    wiersz(2002, 3, 1, "A", "Nowak", {{"PLA.BRUTTO", zl("1")}});
    // A lower-case list symbol, kept apart from "A".
    wiersz(2002, 3, 1, "a", "Nowak", {{"PLA.BRUTTO", zl("10")}});
    wiersz(2002, 3, 2, "B", "Zając", {{"PLA.BRUTTO", zl("100")}});
    wiersz(2002, 3, 3, "A", "Usunięty", {{"PLA.BRUTTO", zl("1000")}}); // not in the personnel records
    struct Przypadek {
        const char* symbole;
        const char* dzial;
        int wierszy;
        const char* brutto;
    };
    // Worked sums: "AB" takes 1 + 100 = 101; empty or blank symbols take 1 + 10 + 100 = 111
    // without employee 3's 1000; "a" takes only the 10; the department takes 1 + 10 = 11.
    const Przypadek przypadki[] = {{"AB", "", 2, "101,00 zł"},        {"", "", 3, "111,00 zł"},
                                   {" ", "", 3, "111,00 zł"},         {"a", "", 1, "10,00 zł"},
                                   {"", "księgowość", 2, "11,00 zł"}, {"", "księgowość ", 0, ""}};
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(std::string(p.symbole) + "/" + p.dzial);
        const payroll::WynikZbiorowki w = zbierz(2002, 3, 3, p.symbole, p.dzial);
        EXPECT_EQ(p.wierszy, w.wierszy);
        // The sheet is empty when nothing is taken, so it is only read when rows are expected.
        if (p.wierszy)
            EXPECT_EQ(QString::fromUtf8(p.brutto), w.arkusz[36][1]);
    }
}

TEST_F(ZbiorowkaTest, ALockedMonthKeepsItsNamesAndFlagsARangeItsMonthsFlags)
{
    // January is made with these flags: gross, social base, not health base.
    skladnik(3, "Dodatek", "T", "T", "N");
    miesiac(2002, 1);
    // Locked, January keeps its own copy of the definitions when SZ_PL changes below.
    zablokuj(2002, 1);
    skladnik(3, "Nowa nazwa", "N", "N", "N");
    // February is made after the change, so it copies the new name and flags.
    miesiac(2002, 2);
    pracownik(1);
    wiersz(2002, 1, 1, "A", "Nowak", {{"PLS.SP_3", zl("100")}});
    wiersz(2002, 2, 1, "A", "Nowak", {{"PLS.SP_3", zl("100")}});

    const payroll::WynikZbiorowki styczen = zbierz(2002, 1, 1);
    EXPECT_EQ((payroll::WierszArkusza{"Dodatek", "100,00 zł", "(brutto)", "", "0,00 zł", ""}), styczen.arkusz[4]);
    EXPECT_EQ("100,00 zł", styczen.arkusz[35][1]);

    const payroll::WynikZbiorowki luty = zbierz(2002, 2, 2);
    EXPECT_EQ((payroll::WierszArkusza{"Nowa nazwa", "100,00 zł", "(netto)", "", "0,00 zł", ""}), luty.arkusz[4]);
    EXPECT_EQ("0,00 zł", luty.arkusz[35][1]);

    // Over the range the name and label come from the newer definitions, yet each month's rows
    // count to the base by that month's own flags.
    const payroll::WynikZbiorowki oba = zbierz(2002, 1, 2);
    EXPECT_EQ((payroll::WierszArkusza{"Nowa nazwa", "200,00 zł", "(netto)", "", "0,00 zł", ""}), oba.arkusz[4]);
    EXPECT_EQ("100,00 zł", oba.arkusz[35][1]); // January's row only counts to the base
}

// Another program rebuilt PLS with its columns in the reverse order and a column of its own,
// PLD in the reverse order: every amount is summed under its own component. With a column
// of the program's dropped, the summary is refused at reading, naming the column and the
// table.
TEST_F(ZbiorowkaTest, TablesRebuiltInAnotherOrderAreSummedByTheirOwnColumns)
{
    skladnik(31, "Zaliczka", "N", "T", "T");
    miesiac(2002, 3);
    pracownik(1);
    wiersz(2002, 3, 1, "A", "Nowak",
           {{"PLS.SP_1", zl("3000")}, {"PLS.SP_2", zl("500")}, {"PLS.SM_1", zl("100")}, {"PLA.BRUTTO", zl("3500")}});
    // The rebuilt PLS has an extra text column first and the program's columns reversed.
    testpayroll::przebuduj(db(), db::MonthTable::PLS, 2002, 3,
                           QStringList{QStringLiteral("UWAGI TEXT(10)")} + testpayroll::odwrotnie(db::MonthTable::PLS));
    testpayroll::przebuduj(db(), db::MonthTable::PLD, 2002, 3, testpayroll::odwrotnie(db::MonthTable::PLD));
    const payroll::WynikZbiorowki w = zbierz(2002, 3, 3);
    ASSERT_EQ(47u, w.arkusz.size());
    using W = payroll::WierszArkusza;
    // The amounts stay under their own components although the column positions changed.
    EXPECT_EQ((W{"Płaca zasadnicza", "3000,00 zł", "(brutto)", "Zaliczka", "100,00 zł", ""}), w.arkusz[2]);
    EXPECT_EQ((W{"Premia", "500,00 zł", "(brutto)", "", "0,00 zł", ""}), w.arkusz[3]);

    QStringList bezSM15 = testpayroll::odwrotnie(db::MonthTable::PLS);
    bezSM15.removeFirst(); // "SM_15 CURRENCY"
    testpayroll::przebuduj(db(), db::MonthTable::PLS, 2002, 3, bezSM15);
    // Reading the rebuilt month must throw rather than sum with a column absent.
    try {
        zbierz(2002, 3, 3);
        ADD_FAILURE() << "a dropped column read";
    } catch (const db::DataError& e) {
        EXPECT_EQ(common::FailureCause::MissingColumn, e.cause());
        EXPECT_EQ("brak pola SM_15 w tabeli PLS200203", e.message());
    }
}

TEST_F(ZbiorowkaTest, NothingTakenSaysWhyByTheLastRequest)
{
    // May is registered with one row; April, July and the months before are not.
    miesiac(2002, 5);
    pracownik(1);
    wiersz(2002, 5, 1, "A", "Nowak");
    miesiac(2002, 6); // registered, no rows
    struct Przypadek {
        int od, do_;
        const char* symbole;
        const char* komunikat;
    };
    // The message follows only the last month of the range: {4, 5, "X"} names the list because May
    // is registered, April notwithstanding, while {5, 7} names the month because July is not.
    const Przypadek przypadki[] = {
        {1, 2, "", "Nie znaleziono miesiąca."},
        {5, 7, "X", "Nie znaleziono miesiąca."}, // the last month is not registered
        {4, 5, "X", "Nie znaleziono podanej listy lub działu."},
        {6, 6, "", "Nie znaleziono podanej listy lub działu."},
        {7, 5, "", "Nie znaleziono podanej listy lub działu."}, // first after last
    };
    for (const Przypadek& p : przypadki) {
        // Traces a case as first month × 100 + last, e.g. 507.
        SCOPED_TRACE(p.od * 100 + p.do_);
        const payroll::WynikZbiorowki w = zbierz(2002, p.od, p.do_, p.symbole);
        EXPECT_EQ(0, w.wierszy);
        EXPECT_TRUE(w.arkusz.empty());
        EXPECT_EQ(QString::fromUtf8(p.komunikat), payroll::KomunikatPustejZbiorowki(w.ostatni));
    }
}

TEST_F(ZbiorowkaTest, ARowWithoutItsPartnerIsLeftOutAndTheWalkGoesOn)
{
    miesiac(2002, 3);
    for (int nr : {1, 2, 3})
        pracownik(nr);
    wiersz(2002, 3, 1, "A", "Nowak", {{"PLA.BRUTTO", zl("1")}});
    // Employee 2's row has no PLB partner.
    wiersz(2002, 3, 2, "A", "Brak", {{"PLA.BRUTTO", zl("10")}}, QStringLiteral("PLB"));
    wiersz(2002, 3, 3, "A", "Zając", {{"PLA.BRUTTO", zl("100")}});
    const payroll::WynikZbiorowki w = zbierz(2002, 3, 3);
    EXPECT_EQ(2, w.wierszy);
    // Gross 1 + 100 = 101,00 zł: the walk passes employee 2 and still takes 3.
    EXPECT_EQ("101,00 zł", w.arkusz[36][1]);
    ASSERT_EQ(1u, w.braki.size());
    // The recorded lack is turned into a message that names the missing table.
    EXPECT_EQ("CRITICAL ERROR !!! Brak rekordu PLB", core::KomunikatBraku(w.braki[0]));
}

} // namespace
