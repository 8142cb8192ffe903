/*
 * Tests the overtime lists. A month's list is a row in the NADG register, holding the month's
 * formulas and totals, plus two month tables: NADGN<year><month> with one row per person, and
 * NADG<year><month> with the day rows. The tests follow the order the code needs: make the list,
 * add a person with his day rows, then store hours through ZapiszPoleDnia, which prices the row
 * with the list's own formulas through the fixture's config::Wzory. Results are read back through
 * DniOsoby, OsobyNadgodzin, ListyNadgodzin and KwotyNadgodzin, or by plain SQL. Further cases
 * cover tables missing, replaced by views, rebuilt untyped or in the way, dates stored in other
 * spellings, and a database locked by another connection.
 */
#include "payroll/nadg/Nadgodziny.h"

#include "config/Wzory.h"
#include "db/DataError.h"
#include "db/Database.h"
#include "db/SharedRecordsets.h"
#include "support/BezTypow.h"
#include "support/Kwoty.h"
#include "support/ScriptedDialogsGTest.h"
#include "support/TestDb.h"
#include "ui/ErrorBoundary.h"

#include <QTemporaryDir>
#include <functional>

#include <gtest/gtest.h>

using namespace payroll;

namespace {

using testsupport::zl;

// Scripted dialogs come from the base class, so a test must expect each message the formulas show,
// as the empty-formula case does.
class NadgodzinyTest : public testsupport::DialogsTest {
protected:
    // Also called again inside the looping tests so that each case starts from a fresh database;
    // rs and wzoryRun are not rebuilt.
    void SetUp() override { db = testdb::full(); }

    // Employee `nr` with base pay `placa` and overtime rate `sgp`.
    void pracownik(int nr, const char* sgp = "20", const char* placa = "3000")
    {
        // An employee needs rows in all three tables: DodajOsobeNadgodzin answers BrakDanych for a
        // number without them (employee 8 below), and OsobyNadgodzin names him from PRACDP.
        db->exec(QStringLiteral("INSERT INTO PRACDP (PRC_ID, Naz, Imie_1) VALUES (?, 'Kowalski', 'Jan')"), {nr});
        // Amounts go through zl, which takes the decimal comma ("18,5"); Sgp here is the rate each
        // new day row copies into its SGP column.
        db->exec(QStringLiteral("INSERT INTO PRACPR (PRC_ID, placa_zas, Sgp) VALUES (?, ?, ?)"),
                 {nr, zl(placa), zl(sgp)});
        db->exec(QStringLiteral("INSERT INTO PRACSK (PRC_ID, dod, pot) VALUES (?, 0, 0)"), {nr});
    }
    // rc holds the seven group formulas used in summary registration; rob, sob and nie each give
    // three formulas, which price the detailed days of a weekday, a Saturday and a Sunday.
    WzoryListy wzory(std::initializer_list<const char*> rc, std::array<const char*, 3> rob = {},
                     std::array<const char*, 3> sob = {}, std::array<const char*, 3> nie = {})
    {
        // A formula not given prices at 1 (an empty one would be reported at every edit).
        WzoryListy w;
        w.rc.fill(QStringLiteral("1"));
        std::size_t g = 0;
        // Formulas are placed from group 1 up, so wzory({"SGP"}) sets only group 1 and leaves
        // groups 2 to 7 at "1".
        for (const char* f : rc)
            w.rc[g++] = QString::fromUtf8(f);
        for (std::size_t k = 0; k < 3; ++k) {
            w.rrc[k] = QString::fromUtf8(rob[k] ? rob[k] : "1");
            w.rsc[k] = QString::fromUtf8(sob[k] ? sob[k] : "1");
            w.rnc[k] = QString::fromUtf8(nie[k] ? nie[k] : "1");
        }
        return w;
    }
    // Each column as "name declared-type" in table order, so a test can check both the kind words
    // and their order.
    QStringList kolumny(const QString& tabela)
    {
        QStringList k;
        for (const auto& r :
             db->query(QStringLiteral("SELECT name, type FROM pragma_table_info(?) ORDER BY cid"), {tabela}))
            k << r[0].toText() + QLatin1Char(' ') + r[1].toText();
        return k;
    }
    // First value of the first row of a query, used for the checks made by plain SQL.
    db::Value pole(const QString& sql, const std::vector<db::Value>& p = {}) { return db->scalar(sql, p); }
    // Stores `h` hours into field `p` of day `d` for employee `nr`, pricing the row with the
    // list's formulas; the year and month default to January 2002, the month most tests use.
    bool godziny(int nr, const QDate& d, PoleDnia p, double h, bool szczeg = false, int rok = 2002, int mies = 1)
    {
        WartoscPola w;
        w.godziny = h;
        return ZapiszPoleDnia(*db, wzoryRun, rok, mies, nr, d, p, w, szczeg);
    }

    std::unique_ptr<db::Database> db;
    // Declared before wzoryRun because members are built in declaration order and wzoryRun is
    // built from rs.
    db::SharedRecordsets rs;
    // Gets the dialogs of the base class so that a formula's messages reach the scripted
    // expectations.
    config::Wzory wzoryRun{config::ZrodlaWspolne(rs), &dialogs};
};

TEST_F(NadgodzinyTest, ANewListHasItsRowAndBothMonthTablesAndAMonthIsMadeOnce)
{
    ASSERT_EQ(WynikListyNadgodzin::Utworzono, UtworzListeNadgodzin(*db, 2002, 1, wzory({"SGP*1,5"})));
    // A second list for the same month is refused with Istnieje, and the first list's formulas are
    // kept: rc1 below still reads SGP*1,5.
    EXPECT_EQ(WynikListyNadgodzin::Istnieje, UtworzListeNadgodzin(*db, 2002, 1, wzory({"SGP*2"})));
    ASSERT_EQ(WynikListyNadgodzin::Utworzono, UtworzListeNadgodzin(*db, 2001, 12, wzory({})));
    EXPECT_TRUE(db->tableExists(QStringLiteral("NADGN200112")));
    EXPECT_TRUE(db->tableExists(QStringLiteral("NADG200112")));
    EXPECT_EQ(QStringLiteral("SGP*1,5"),
              pole(QStringLiteral("SELECT rc1 FROM NADG WHERE Rok = 2002 AND Mies = 1")).toText());
    EXPECT_EQ(2, pole(QStringLiteral("SELECT COUNT(*) FROM NADG")).toInt());

    // Hours of the seven groups are DOUBLE (SP_C) and their amounts CURRENCY (SP_K), as the
    // program's own kind words and not SQLite's.
    EXPECT_EQ(QStringList({"PRC_ID SHORT", "SP_C1 DOUBLE", "SP_C2 DOUBLE", "SP_C3 DOUBLE", "SP_C4 DOUBLE",
                           "SP_C5 DOUBLE", "SP_C6 DOUBLE", "SP_C7 DOUBLE", "SP_K1 CURRENCY", "SP_K2 CURRENCY",
                           "SP_K3 CURRENCY", "SP_K4 CURRENCY", "SP_K5 CURRENCY", "SP_K6 CURRENCY", "SP_K7 CURRENCY",
                           "SGP CURRENCY", "TEMP CURRENCY", "UWAGI MEMO TEXT"}),
              kolumny(QStringLiteral("NADGN200201")));
    EXPECT_EQ(QStringList({"PRC_ID SHORT", "DATA DATE",   "DZIEN CHAR(15)", "C1 DOUBLE",     "C2 DOUBLE",
                           "C3 DOUBLE",    "C4 DOUBLE",   "C5 DOUBLE",      "C6 DOUBLE",     "C7 DOUBLE",
                           "K1 CURRENCY",  "K2 CURRENCY", "K3 CURRENCY",    "K4 CURRENCY",   "K5 CURRENCY",
                           "K6 CURRENCY",  "K7 CURRENCY", "SGP CURRENCY",   "TEMP CURRENCY", "UWAGI MEMO TEXT"}),
              kolumny(QStringLiteral("NADG200201")));
    const QStringList rejestr = kolumny(QStringLiteral("NADG"));
    // 32 columns: Rok and Mies, sm_c1..sm_c7 and sm_k1..sm_k7 (indices 2 to 15), then 9 weekday
    // formulas from rrc1 at 16, and rc1..rc7 ending at 31.
    ASSERT_EQ(32, rejestr.size());
    EXPECT_EQ(QStringLiteral("Rok SHORT"), rejestr[0]);
    EXPECT_EQ(QStringLiteral("sm_c1 DOUBLE"), rejestr[2]);
    EXPECT_EQ(QStringLiteral("sm_k7 CURRENCY"), rejestr[15]);
    EXPECT_EQ(QStringLiteral("rrc1 MEMO TEXT"), rejestr[16]);
    EXPECT_EQ(QStringLiteral("rc7 MEMO TEXT"), rejestr[31]);

    // Listed by year and then month, so December 2001 comes before January 2002, though it was
    // made second.
    const auto listy = ListyNadgodzin(*db);
    ASSERT_EQ(2u, listy.size());
    EXPECT_EQ(2001, listy[0].rok);
    EXPECT_EQ(1, listy[1].mies);
    EXPECT_EQ(QStringLiteral("01.2002 Styczeń"), OpisMiesiacaNadgodzin(2002, 1));

    // Removing a list drops both month tables and its register row, and leaves the other month
    // alone.
    UsunListeNadgodzin(*db, 2002, 1);
    EXPECT_FALSE(db->tableExists(QStringLiteral("NADGN200201")));
    EXPECT_FALSE(db->tableExists(QStringLiteral("NADG200201")));
    EXPECT_FALSE(ListaNadgodzinIstnieje(*db, 2002, 1));
    EXPECT_TRUE(ListaNadgodzinIstnieje(*db, 2001, 12));
}

TEST_F(NadgodzinyTest, AListThatCannotMakeItsTablesLeavesNoRow)
{
    // A table already named as the day table makes creation fail; the message names it and the
    // user is told to rename or delete it.
    db->exec(QStringLiteral("CREATE TABLE NADG200201 (X INT)")); // in the way of the day table
    QString przeszkoda;
    EXPECT_EQ(WynikListyNadgodzin::PozostalaTabela, UtworzListeNadgodzin(*db, 2002, 1, wzory({}), &przeszkoda));
    EXPECT_EQ(QStringLiteral("W bazie danych pozostała tabela NADG200201. Miesiąc nie został utworzony: zmień nazwę "
                             "tej tabeli (albo usuń ją, gdy nie jest potrzebna) i utwórz miesiąc jeszcze raz."),
              przeszkoda);
    EXPECT_FALSE(ListaNadgodzinIstnieje(*db, 2002, 1));
    // The person table, made before the day table in the same call, is not left behind either, and
    // the register has no row.
    EXPECT_FALSE(db->tableExists(QStringLiteral("NADGN200201")));
}

TEST_F(NadgodzinyTest, APersonGetsADayRowPerDayInDetailedRegistrationAndOneForTheMonthOtherwise)
{
    pracownik(7, "18,5");
    struct Przypadek {
        int rok, mies;
        bool szczeg;
        int dni;
    };
    // Detailed months get a day row for each day: 29 in leap February 2004, 28 in February 2002,
    // 31 in January; a summary month gets the single row of the 1st.
    for (const Przypadek p : {Przypadek{2004, 2, true, 29}, Przypadek{2002, 2, true, 28}, Przypadek{2002, 1, true, 31},
                              Przypadek{2002, 3, false, 1}}) {
        ASSERT_EQ(WynikListyNadgodzin::Utworzono, UtworzListeNadgodzin(*db, p.rok, p.mies, wzory({})));
        ASSERT_EQ(WynikOsobyNadgodzin::Dodano, DodajOsobeNadgodzin(*db, p.rok, p.mies, 7, p.szczeg));
        const auto dni = DniOsoby(*db, p.rok, p.mies, 7, true);
        ASSERT_EQ(std::size_t(p.dni), dni.size()) << p.rok << "-" << p.mies;
        EXPECT_EQ(QDate(p.rok, p.mies, 1), dni.front().data);
        // Every new day row takes the employee's rate from PRACPR (18,5) and starts with no amount
        // and no remark.
        EXPECT_EQ(zl("18,5"), dni.back().sgp);
        EXPECT_EQ(Currency(), dni.back().temp);
        EXPECT_EQ(QString(), dni.back().uwagi);
    }
    const auto luty = DniOsoby(*db, 2004, 2, 7, true);
    EXPECT_EQ(QStringLiteral("Niedziela"), luty[0].dzien); // 1 February 2004
    EXPECT_EQ(QStringLiteral("Poniedziałek"), luty[1].dzien);
    EXPECT_EQ(QStringLiteral("Piątek"), luty[5].dzien);
    EXPECT_EQ(QStringLiteral("Sobota"), luty[27].dzien);
    EXPECT_EQ(QStringLiteral("Niedziela"), luty[28].dzien);                              // 29 February
    EXPECT_EQ(QStringLiteral("Piątek"), DniOsoby(*db, 2002, 3, 7, false).front().dzien); // 1 March 2002

    // Shown in summary registration: only the row of the 1st.
    EXPECT_EQ(1u, DniOsoby(*db, 2004, 2, 7, false).size());

    // A second add of the same person is refused and adds no rows: the day table still holds 29.
    EXPECT_EQ(WynikOsobyNadgodzin::JuzNaLiscie, DodajOsobeNadgodzin(*db, 2004, 2, 7, true));
    EXPECT_EQ(29, pole(QStringLiteral("SELECT COUNT(*) FROM NADG200402")).toInt());
    EXPECT_EQ(WynikOsobyNadgodzin::BrakDanych, DodajOsobeNadgodzin(*db, 2004, 2, 8, true));
    EXPECT_EQ(WynikOsobyNadgodzin::BrakListy, DodajOsobeNadgodzin(*db, 2005, 2, 7, true));

    const auto osoby = OsobyNadgodzin(*db, 2004, 2);
    ASSERT_EQ(1u, osoby.size());
    EXPECT_EQ(QStringLiteral("7. Jan Kowalski"), osoby[0].opis);
    db->exec(QStringLiteral("DELETE FROM PRACDP WHERE PRC_ID = 7"));
    // A person whose PRACDP row is gone is still listed, his name shown as "?".
    EXPECT_EQ(QStringLiteral("7. ?"), OsobyNadgodzin(*db, 2004, 2)[0].opis);
}

TEST_F(NadgodzinyTest, SummaryRegistrationPricesEachGroupByItsFormulaAndKeepsThePersonsAndTheMonthsTotals)
{
    pracownik(7, "20");
    pracownik(8, "10");
    UtworzListeNadgodzin(*db, 2002, 1, wzory({"SGP", "SGP*2", "1", "1", "1", "1", "1"}));
    DodajOsobeNadgodzin(*db, 2002, 1, 7, false);
    DodajOsobeNadgodzin(*db, 2002, 1, 8, false);
    const QDate d(2002, 1, 1);
    // Summary: employee 7 at rate 20 gives group 1 (SGP) 3 h = 60 and group 2 (SGP*2) 1,5 h = 60,
    // 120 in all; employee 8 at rate 10 gives 2 h = 20 in group 1.
    ASSERT_TRUE(godziny(7, d, PoleDnia::C1, 3));
    EXPECT_TRUE(godziny(7, d, PoleDnia::C2, 1.5));
    EXPECT_TRUE(godziny(8, d, PoleDnia::C1, 2));

    const auto dzien = DniOsoby(*db, 2002, 1, 7, false).front();
    EXPECT_EQ(zl("60"), dzien.k[0]);
    EXPECT_EQ(zl("60"), dzien.k[1]);
    EXPECT_EQ(zl("120"), dzien.temp);
    EXPECT_EQ(zl("60"), pole(QStringLiteral("SELECT SP_K1 FROM NADGN200201 WHERE PRC_ID = 7")).toMoney());
    EXPECT_EQ(4.5, OsobyNadgodzin(*db, 2002, 1)[0].godziny.toDouble());
    EXPECT_EQ(zl("120"), OsobyNadgodzin(*db, 2002, 1)[0].kwota);
    // The register's month totals add all persons: sm_k1 = 60 + 20 = 80 and sm_c1 = 3 + 2 = 5
    // hours; the list's total is 120 + 20 = 140.
    EXPECT_EQ(zl("80"), pole(QStringLiteral("SELECT sm_k1 FROM NADG")).toMoney());
    EXPECT_EQ(5.0, pole(QStringLiteral("SELECT sm_c1 FROM NADG")).toDouble());
    EXPECT_EQ(zl("140"), ListyNadgodzin(*db)[0].kwota);

    // A new rate prices the row again.
    WartoscPola stawka;
    stawka.stawka = zl("30");
    // The new rate 30 prices the stored hours again: 3 × 30 + 1,5 × 60 = 180.
    ASSERT_TRUE(ZapiszPoleDnia(*db, wzoryRun, 2002, 1, 7, d, PoleDnia::SGP, stawka, false));
    EXPECT_EQ(zl("180"), DniOsoby(*db, 2002, 1, 7, false).front().temp);

    // Deleting a person sums the month again without him.
    UsunOsobeNadgodzin(*db, 2002, 1, 7, DniOsoby(*db, 2002, 1, 7, false));
    // Only employee 8's 20 is left in group 1's month total.
    EXPECT_EQ(zl("20"), pole(QStringLiteral("SELECT sm_k1 FROM NADG")).toMoney());
    EXPECT_EQ(0, pole(QStringLiteral("SELECT COUNT(*) FROM NADG200201 WHERE PRC_ID = 7")).toInt());
    EXPECT_FALSE(OsobaNaLiscieNadgodzin(*db, 2002, 1, 7));
}

// A list not converted whose day row another program stored with its day spelled otherwise
// ('2002-1-1', '2002-01-01 00:00:00'): the person's days list it as 1 January, and the row is
// edited, priced, summed and deleted by its day as stored (the day's text left as it was).
TEST_F(NadgodzinyTest, ADayRowWhoseDateIsSpelledOtherwiseIsEditedAndDeletedByItsDayAsStored)
{
    for (const char* zapis : {"2002-1-1", "2002-01-01 00:00:00"}) {
        SCOPED_TRACE(zapis);
        // Fresh database for each spelling, so one pass's rows never reach the next.
        SetUp();
        pracownik(7, "20");
        ASSERT_EQ(WynikListyNadgodzin::Utworzono, UtworzListeNadgodzin(*db, 2002, 1, wzory({"SGP"})));
        ASSERT_EQ(WynikOsobyNadgodzin::Dodano, DodajOsobeNadgodzin(*db, 2002, 1, 7, false));
        db->exec(QStringLiteral("UPDATE NADG200201 SET DATA = ? WHERE PRC_ID = 7"), {QString::fromLatin1(zapis)});

        const auto dni = DniOsoby(*db, 2002, 1, 7, false);
        ASSERT_EQ(1u, dni.size());
        EXPECT_EQ(QDate(2002, 1, 1), dni[0].data);
        ASSERT_TRUE(dni[0].odczyt.read());
        WartoscPola w;
        w.godziny = 4;
        // The row as read (odczyt) and its day as stored (dataWPliku) are passed on, so the update
        // finds the row by the stored text and not by a re-spelled date.
        ASSERT_TRUE(ZapiszPoleDnia(*db, wzoryRun, 2002, 1, 7, dni[0].data, PoleDnia::C1, w, false, &dni[0].odczyt,
                                   dni[0].dataWPliku));
        EXPECT_EQ(zl("80"), DniOsoby(*db, 2002, 1, 7, false).front().temp);
        EXPECT_EQ(zl("80"), pole(QStringLiteral("SELECT SP_K1 FROM NADGN200201 WHERE PRC_ID = 7")).toMoney());
        // The stored day text must come back unchanged: the write touched the hours and amounts
        // only.
        EXPECT_EQ(db::Value(QString::fromLatin1(zapis)), pole(QStringLiteral("SELECT +DATA FROM NADG200201")));

        UsunOsobeNadgodzin(*db, 2002, 1, 7, DniOsoby(*db, 2002, 1, 7, false));
        EXPECT_EQ(0, pole(QStringLiteral("SELECT COUNT(*) FROM NADG200201")).toInt());
        EXPECT_FALSE(OsobaNaLiscieNadgodzin(*db, 2002, 1, 7));
    }
}

TEST_F(NadgodzinyTest, AnEmptyFormulaIsReportedAndPricesItsGroupAtZero)
{
    pracownik(7, "20");
    // Group 2's formula is empty; the message below is scripted, and a test fails if it is not
    // shown as expected.
    UtworzListeNadgodzin(*db, 2002, 1, wzory({"SGP", "", "1", "1", "1", "1", "1"}));
    DodajOsobeNadgodzin(*db, 2002, 1, 7, false);
    dialogs.expectMessage(QStringLiteral("Pusty Wzór !\r(Wzór podany do obliczenia jest pusty.)"))
        .withIcon(ui::Icon::Information);
    ASSERT_TRUE(godziny(7, QDate(2002, 1, 1), PoleDnia::C2, 4));
    const auto dzien = DniOsoby(*db, 2002, 1, 7, false).front();
    // The group of the empty formula is priced at 0, so the day's total is 0 too.
    EXPECT_EQ(Currency(), dzien.k[1]);
    EXPECT_EQ(Currency(), dzien.temp);
}

TEST_F(NadgodzinyTest, DetailedRegistrationPricesByTheWeekdayAndSumsThePersonsDays)
{
    pracownik(7, "10");
    // With rate 10, group 1 is priced by the weekday formulas and not by rc: 1 January (Tuesday) 2
    // h × 15 = 30, the 5th (Saturday) 2 h × 30 = 60, the 6th (Sunday) 2 h × 40 = 80.
    UtworzListeNadgodzin(*db, 2002, 1,
                         wzory({"100"}, {"SGP*1,5", "SGP*2", "1"}, {"SGP*3", "1", "1"}, {"SGP*4", "1", "1"}));
    DodajOsobeNadgodzin(*db, 2002, 1, 7, true);
    // 1 January 2002 a Tuesday (a holiday, priced as any weekday), 5th a Saturday, 6th a Sunday.
    for (int d : {1, 5, 6})
        ASSERT_TRUE(godziny(7, QDate(2002, 1, d), PoleDnia::C1, 2, true));
    // Group 2 on Monday the 7th uses the second weekday formula, SGP*2: 1 h × 20 = 20.
    ASSERT_TRUE(godziny(7, QDate(2002, 1, 7), PoleDnia::C2, 1, true));
    const auto dni = DniOsoby(*db, 2002, 1, 7, true);
    EXPECT_EQ(zl("30"), dni[0].temp);
    EXPECT_EQ(zl("60"), dni[4].temp);
    EXPECT_EQ(zl("80"), dni[5].temp);
    EXPECT_EQ(zl("20"), dni[6].temp);
    EXPECT_EQ(zl("190"), OsobyNadgodzin(*db, 2002, 1)[0].kwota);
    EXPECT_EQ(7.0, OsobyNadgodzin(*db, 2002, 1)[0].godziny.toDouble());
    // Per-person group totals: SP_K1 = 30 + 60 + 80 = 170 and SP_K2 = 20; the person's 190 and 7
    // hours are the sums of his days.
    EXPECT_EQ(zl("170"), pole(QStringLiteral("SELECT SP_K1 FROM NADGN200201")).toMoney());
    EXPECT_EQ(zl("20"), pole(QStringLiteral("SELECT SP_K2 FROM NADGN200201")).toMoney());
    EXPECT_EQ(zl("190"), ListyNadgodzin(*db)[0].kwota);
}

TEST_F(NadgodzinyTest, AFormulaReadsTheRowsOwnEmployeeAndNoPayrollRow)
{
    pracownik(7, "10", "3000");
    pracownik(8, "10", "5000");
    // STZ is read from the priced row's own employee: with 1 hour each, employee 8 (5000) gets 15
    // and employee 7 (3000) gets 13, a difference of (5000 − 3000) / 1000 = 2.
    UtworzListeNadgodzin(*db, 2002, 1, wzory({"STZ/1000+LD1+STC"}));
    DodajOsobeNadgodzin(*db, 2002, 1, 7, false);
    DodajOsobeNadgodzin(*db, 2002, 1, 8, false);
    const QDate d(2002, 1, 1);
    ASSERT_TRUE(godziny(8, d, PoleDnia::C1, 1));
    // Employee 7 is priced after employee 8, so a value left over from 8 would show up in 7's
    // amount.
    ASSERT_TRUE(godziny(7, d, PoleDnia::C1, 1));
    EXPECT_EQ(zl("15"), DniOsoby(*db, 2002, 1, 8, false).front().k[0]);
    EXPECT_EQ(zl("13"), DniOsoby(*db, 2002, 1, 7, false).front().k[0]);
    // An employee gone from the file reads 0, not the previous one's values.
    db->exec(QStringLiteral("DELETE FROM PRACPR WHERE PRC_ID = 8"));
    ASSERT_TRUE(godziny(8, d, PoleDnia::C1, 2));
    EXPECT_EQ(Currency(), DniOsoby(*db, 2002, 1, 8, false).front().k[0]);
    // After the pricing with no PRACPR row, SGP holds the rate taken from the day row (10), not
    // one read from PRACPR.
    EXPECT_EQ(zl("10"), wzoryRun.ZmiennaSGP); // the row's rate stays in SGP
}

TEST_F(NadgodzinyTest, FormulasChangedAfterTheListWasMadeDoNotReachIt)
{
    pracownik(7, "20");
    WzoryListy w = wzory({"SGP"});
    UtworzListeNadgodzin(*db, 2002, 1, w);
    w.rc[0] = QStringLiteral("SGP*10"); // the settings change later
    // The changed formulas go only into the list made after the change; January keeps SGP, so 3 h
    // × 20 = 60.
    UtworzListeNadgodzin(*db, 2002, 2, w);
    DodajOsobeNadgodzin(*db, 2002, 1, 7, false);
    ASSERT_TRUE(godziny(7, QDate(2002, 1, 1), PoleDnia::C1, 3));
    EXPECT_EQ(zl("60"), DniOsoby(*db, 2002, 1, 7, false).front().temp);
}

// A list the register holds is read from its tables: one the file lacks is refused naming it
// (never no overtime); a list removed is none.
TEST_F(NadgodzinyTest, ThePayrollReadsAPersonsAmountsOnlyFromAListWithItsTables)
{
    pracownik(7, "20");
    // No list and not on the list both give an empty result, which the payroll reads as no
    // overtime for the person.
    EXPECT_FALSE(KwotyNadgodzin(*db, 2002, 1, 7)); // no list
    UtworzListeNadgodzin(*db, 2002, 1, wzory({"SGP"}));
    EXPECT_FALSE(KwotyNadgodzin(*db, 2002, 1, 7)); // not on it
    DodajOsobeNadgodzin(*db, 2002, 1, 7, false);
    godziny(7, QDate(2002, 1, 1), PoleDnia::C1, 3);
    const auto a = KwotyNadgodzin(*db, 2002, 1, 7);
    ASSERT_TRUE(a);
    // Seven group amounts: group 1 holds 3 h × 20 = 60, untouched groups hold 0.
    EXPECT_EQ(zl("60"), (*a)[0]);
    EXPECT_EQ(Currency(), (*a)[6]);
    db->Polecenie(QStringLiteral("DROP TABLE NADGN200201"));
    // Each read must throw a db::DataError naming the missing table; returning anything is a
    // failure, because it would read as a list without persons.
    const auto brak = [&](const std::function<void()>& odczyt) {
        try {
            odczyt();
            ADD_FAILURE() << "read as a list without persons";
        } catch (const db::DataError& e) {
            EXPECT_EQ(QStringLiteral("brak tabeli NADGN200201"), e.message());
        }
    };
    brak([&] { KwotyNadgodzin(*db, 2002, 1, 7); });
    brak([&] { OsobyNadgodzin(*db, 2002, 1); });
    // Removal still works with a table missing: the other month table and the register row are
    // removed.
    UsunListeNadgodzin(*db, 2002, 1); // a table missing is nothing left: the list goes
    EXPECT_FALSE(ListaNadgodzinIstnieje(*db, 2002, 1));
    EXPECT_FALSE(db->tableExists(QStringLiteral("NADG200201")));
    EXPECT_FALSE(KwotyNadgodzin(*db, 2002, 1, 7));
    EXPECT_TRUE(OsobyNadgodzin(*db, 2002, 1).empty());
}

// A list the register holds whose table another program dropped or replaced by a view: every
// reading and writing of it is refused naming the table before any statement names it (never
// read as a list without persons, never SQLite's English), nothing stored.
TEST_F(NadgodzinyTest, EveryPathOfAListWhoseTableIsMissingOrAViewIsRefusedNamingIt)
{
    struct Droga {
        const char* nazwa;
        std::function<void()> krok;
    };
    const QDate d(2002, 1, 1);
    // Every path that reads or writes a list; each must be refused before changing anything,
    // checked one after another on the same database.
    const Droga drogi[] = {
        {"the persons", [&] { OsobyNadgodzin(*db, 2002, 1); }},
        {"a person on the list", [&] { OsobaNaLiscieNadgodzin(*db, 2002, 1, 7); }},
        {"his days", [&] { DniOsoby(*db, 2002, 1, 7, true); }},
        {"a person added", [&] { DodajOsobeNadgodzin(*db, 2002, 1, 8, false); }},
        {"a person removed", [&] { UsunOsobeNadgodzin(*db, 2002, 1, 7, {}); }},
        {"a field stored", [&] { godziny(7, d, PoleDnia::C1, 3); }},
        {"a day priced", [&] { PrzeliczDzien(*db, wzoryRun, 2002, 1, 7, d, false); }},
        {"the payroll's amounts", [&] { KwotyNadgodzin(*db, 2002, 1, 7); }},
    };
    // Each of the two month tables is broken in turn, both by dropping it and by putting a view
    // under its name, four databases in all.
    for (const auto& [tabela, druga] : {std::pair{"NADGN200201", "NADG200201"}, std::pair{"NADG200201", "NADGN200201"}})
        for (const bool widok : {false, true}) {
            SCOPED_TRACE(std::string(tabela) + (widok ? " a view" : " missing"));
            SetUp();
            pracownik(7, "20");
            pracownik(8, "20");
            ASSERT_EQ(WynikListyNadgodzin::Utworzono, UtworzListeNadgodzin(*db, 2002, 1, wzory({"SGP"})));
            ASSERT_EQ(WynikOsobyNadgodzin::Dodano, DodajOsobeNadgodzin(*db, 2002, 1, 7, false));
            const QString t = QString::fromLatin1(tabela);
            // The rows are kept in KOPIA before the drop, so the view has rows to show and the
            // count can see whether a path wrote through it.
            db->exec(QStringLiteral("CREATE TABLE KOPIA AS SELECT * FROM ") + t);
            db->Polecenie(QStringLiteral("DROP TABLE ") + t);
            if (widok)
                db->Polecenie(QStringLiteral("CREATE VIEW %1 AS SELECT * FROM KOPIA").arg(t));
            const QString odmowa = widok
                                       ? QStringLiteral("w pliku bazy danych nazwę tabeli %1 nosi widok, a nie tabela")
                                       : QStringLiteral("brak tabeli %1");
            // the register's row, the rows of both tables (the one replaced kept in KOPIA) and the
            // file's objects
            const QString liczba =
                QStringLiteral("SELECT (SELECT COUNT(*) || ' ' || SUM(sm_k1) FROM NADG) || '/' || (SELECT COUNT(*) "
                               "FROM KOPIA) || '/' || (SELECT COUNT(*) FROM %1) || '/' || (SELECT COUNT(*) FROM "
                               "sqlite_master)")
                    .arg(QString::fromLatin1(druga));
            const QString przed = pole(liczba).toText();
            for (const Droga& p : drogi) {
                SCOPED_TRACE(p.nazwa);
                try {
                    p.krok();
                    ADD_FAILURE() << "not refused";
                } catch (const db::DataError& e) {
                    EXPECT_EQ(odmowa.arg(t), e.message());
                }
                // Checked after every path, so a refused path must not have written anything
                // before its refusal.
                EXPECT_EQ(przed, pole(liczba).toText()) << "nothing stored";
            }
        }
}

TEST(DzienT, NamesTheWeekdaysFromSunday)
{
    // Days are numbered from 1 for Sunday to 7 for Saturday; 0 and 8 give an empty text.
    EXPECT_EQ(QStringLiteral("Niedziela"), DzienT(1));
    EXPECT_EQ(QStringLiteral("Środa"), DzienT(4));
    EXPECT_EQ(QStringLiteral("Sobota"), DzienT(7));
    EXPECT_EQ(QString(), DzienT(0));
    EXPECT_EQ(QString(), DzienT(8));
}

// A list whose month tables and employees' tables another program rebuilt untyped, the
// numbers stored as numbers of no declared kind (an integer, a real 7.0, a REAL column, both):
// employee 7 is on the list, his day row is shown, priced and stored, his amounts read, his
// removal removes him; employee 8, never added, is not on it.
TEST_F(NadgodzinyTest, APersonWhoseNumberIsStoredWithoutItsKindIsFoundOnTheList)
{
    // Each spelling from testdb::Pisownie rebuilds the tables with PRC_ID stored in another way;
    // the database is made fresh for each.
    for (const QString& zapis : testdb::Pisownie()) {
        SCOPED_TRACE(zapis.toStdString());
        db = testdb::full();
        pracownik(7, "20");
        ASSERT_EQ(WynikListyNadgodzin::Utworzono, UtworzListeNadgodzin(*db, 2002, 3, wzory({"SGP*2"})));
        ASSERT_EQ(WynikOsobyNadgodzin::Dodano, DodajOsobeNadgodzin(*db, 2002, 3, 7, false));
        for (const char* t : {"NADGN200203", "NADG200203", "PRACDP", "PRACPR", "PRACSK"})
            testdb::przebudujBezTypow(*db, t, {"PRC_ID"}, zapis);
        EXPECT_TRUE(OsobaNaLiscieNadgodzin(*db, 2002, 3, 7));
        EXPECT_FALSE(OsobaNaLiscieNadgodzin(*db, 2002, 3, 8));
        EXPECT_EQ(WynikOsobyNadgodzin::JuzNaLiscie, DodajOsobeNadgodzin(*db, 2002, 3, 7, false));
        ASSERT_EQ(1u, DniOsoby(*db, 2002, 3, 7, false).size());
        // Priced through the summary row of 1 March: 2 h × SGP*2 at rate 20 = 80.
        EXPECT_TRUE(godziny(7, {2002, 3, 1}, PoleDnia::C1, 2, false, 2002, 3));
        EXPECT_EQ(zl("80"), pole(QStringLiteral("SELECT K1 FROM NADG200203")).toMoney());
        const auto kwoty = KwotyNadgodzin(*db, 2002, 3, 7);
        ASSERT_TRUE(kwoty);
        EXPECT_EQ(zl("80"), (*kwoty)[0]);
        // Removal, given the days of detailed reading, must delete the day row whatever kind
        // PRC_ID is stored as: the count below is 0.
        UsunOsobeNadgodzin(*db, 2002, 3, 7, DniOsoby(*db, 2002, 3, 7, true));
        EXPECT_FALSE(OsobaNaLiscieNadgodzin(*db, 2002, 3, 7));
        EXPECT_EQ(0, pole(QStringLiteral("SELECT COUNT(*) FROM NADG200203")).toInt());
    }
}

} // namespace

// Kept out of the fixture because it needs a database in a file, so that a second connection can
// lock it.
TEST(ListaNadgodzinPrzyBlokadzie, ANewListUnderAnotherProgramsLockGivesTheLockedTextAndMakesNothing)
{
    QTemporaryDir dir;
    const QString plik = dir.filePath(QStringLiteral("Welmar.mdb"));
    auto db = testdb::fullFile(plik);
    // With no busy timeout, the write fails at once on the other connection's lock instead of
    // waiting for it.
    db->exec(QStringLiteral("PRAGMA busy_timeout = 0"));
    auto inny = db::Database::openExisting(plik);
    // BEGIN IMMEDIATE takes the write lock and holds it until the ROLLBACK below.
    inny->runControl(QStringLiteral("BEGIN IMMEDIATE"));
    QString tekst;
    try {
        // An empty formula set: the call must fail on the lock before any formula is used.
        UtworzListeNadgodzin(*db, 2002, 1, {});
    } catch (...) {
        // The text the user would be shown for the failure; if nothing is thrown it stays empty
        // and the check fails.
        tekst = ui::failureText(std::current_exception());
    }
    EXPECT_EQ(
        QStringLiteral(
            "Baza danych jest używana na innym stanowisku lub przez inny program. Operacja nie została wykonana.\n\n")
            + plik,
        tekst);
    // The lock is released first, so the checks below can read the file.
    inny->runControl(QStringLiteral("ROLLBACK"));
    // Nothing was made under the lock: no register row and no person table.
    EXPECT_FALSE(ListaNadgodzinIstnieje(*db, 2002, 1));
    EXPECT_FALSE(db->tableExists(QStringLiteral("NADGN200201")));
}
