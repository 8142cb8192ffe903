/*
 * Tests WypelnijListeObecnosci, which fills the attendance list for a month, and
 * NaglowekListyObecnosci, which builds its header. The fixture adds employees to PRACDP and month
 * calendars to a fresh full database. It then reads back LSTOBEC, one row per group of employees
 * keyed by IDPOZ, and LSTOBEC2, one row per day of a group with an OPIS column for each place in
 * the group. Each test runs the filler for a month and year and then inspects both tables. When
 * the last argument is true, every column takes the employee-0 calendar, as the calendar test
 * shows.
 */
#include "hrdocs/ListaObecnosci.h"

#include "absences/Kalendarz.h"
#include "db/Database.h"
#include "Dni.h"
#include "support/TestDb.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

class ListaObecnosci : public ::testing::Test {
protected:
    // Each employee gets the surname "Nazwisko" plus his number, so the tests can tell the order
    // of the columns from the surnames alone.
    void pracownik(int nr, const db::Value& imie = QStringLiteral("Jan"))
    {
        db->exec(QStringLiteral("INSERT INTO PRACDP (PRC_ID, Imie_1, Naz) VALUES (?, ?, ?)"),
                 {nr, imie, QStringLiteral("Nazwisko%1").arg(nr)});
    }
    // A calendar month whose only days off are `wolne`.
    void kalendarz(int prcId, int rok, int mies, std::initializer_list<int> wolne)
    {
        // The tests use prcId 0 as the general calendar, which employees without a calendar of
        // their own fall back on.
        testabs::miesiac(*db, prcId, rok, mies, testkadry::tylko(rok, mies, wolne));
    }
    // Days marked "WOLNY" in column `k` of group `grupa`.
    std::vector<int> wolne(int grupa, int k)
    {
        std::vector<int> dni;
        // `k` is pasted into the column name, so it must be the place of an existing OPIS column
        // in the group, starting at 1. The group id is bound as a parameter. Ordering by DZIEN
        // lets callers compare the result with a sorted vector.
        for (const auto& w :
             db->query(QStringLiteral("SELECT DZIEN FROM LSTOBEC2 WHERE IDPOZ = ? AND OPIS%1 = 'WOLNY' ORDER BY DZIEN")
                           .arg(k),
                       {grupa}))
            dni.push_back(int(w[0].toInt()));
        return dni;
    }
    int dniGrupy(int grupa)
    {
        // For a 31-day month, a group that was filled has 31 rows here.
        return int(db->scalar(QStringLiteral("SELECT COUNT(*) FROM LSTOBEC2 WHERE IDPOZ = ?"), {grupa}).toInt());
    }

    // Every test starts from a new database, so nothing carries over between tests.
    std::unique_ptr<db::Database> db = testdb::full();
};

// Nine employees fill groups of four as 1-4, 5-8 and 9, which gives three groups. Refilling after
// one employee is dropped must replace the old list rather than add to it.
TEST_F(ListaObecnosci, FourEmployeesToAGroupAndEmptyColumnsAfterTheLast)
{
    // The employees are inserted from 9 down to 1, so an ascending order on the list can only come
    // from the filler.
    for (int nr = 9; nr >= 1; --nr)
        pracownik(nr);
    ASSERT_TRUE(hrdocs::WypelnijListeObecnosci(*db, 3, 2004, false));
    const auto grupy =
        db->query(QStringLiteral("SELECT IDPOZ, NAZ1, NAZ4, IMIE2, NAZ2, IMIE3, NAZ3, IMIE4 FROM LSTOBEC "
                                 "ORDER BY IDPOZ"));
    // Nine employees in groups of four round up to three groups.
    ASSERT_EQ(3u, grupy.size());
    EXPECT_EQ("Nazwisko1", grupy[0][1].toText()); // ascending employee number
    EXPECT_EQ("Nazwisko4", grupy[0][2].toText());
    EXPECT_EQ("Nazwisko5", grupy[1][1].toText());
    EXPECT_EQ("Nazwisko9", grupy[2][1].toText());
    // Query positions 3 to 7 are IMIE2, NAZ2, IMIE3, NAZ3 and IMIE4; position 2, NAZ4, is checked
    // on the next line. Unused places hold an empty string, not Null.
    for (std::size_t i = 3; i < 8; ++i)
        EXPECT_EQ(db::Value(QString()), grupy[2][i]) << i;
    EXPECT_EQ(db::Value(QString()), grupy[2][2]);
    // the empty columns have empty day cells, not "WOLNY"
    EXPECT_EQ(0, db->scalar("SELECT COUNT(*) FROM LSTOBEC2 WHERE IDPOZ = 3 AND (OPIS2 <> '' OR OPIS3 <> '' OR "
                            "OPIS4 <> '')")
                     .toInt());
    // The single filled column of the last group still gets its free days.
    EXPECT_FALSE(wolne(3, 1).empty());

    db->exec("DELETE FROM PRACDP WHERE PRC_ID = 9");
    ASSERT_TRUE(hrdocs::WypelnijListeObecnosci(*db, 3, 2004, false));
    EXPECT_EQ(2, db->scalar("SELECT COUNT(*) FROM LSTOBEC").toInt()); // eight: two full pages, no third
    // The day rows of the group that is gone are removed as well.
    EXPECT_EQ(0, db->scalar("SELECT COUNT(*) FROM LSTOBEC2 WHERE IDPOZ = 3").toInt());
}

// Each run rewrites group 1's day rows to the length of the month, including 29 for the leap-year
// February.
TEST_F(ListaObecnosci, OneDayRowPerDayOfTheMonth)
{
    pracownik(1);
    kalendarz(0, 2004, 7, {3, 4});
    const struct {
        int mies;
        int dni;
    } miesiace[] = {{2, 29}, {4, 30}, {7, 31}};
    for (const auto& m : miesiace) {
        ASSERT_TRUE(hrdocs::WypelnijListeObecnosci(*db, m.mies, 2004, false));
        EXPECT_EQ(m.dni, dniGrupy(1)) << m.mies;
        EXPECT_EQ(m.dni, db->scalar("SELECT MAX(DZIEN) FROM LSTOBEC2").toInt()) << m.mies;
    }
}

TEST_F(ListaObecnosci, WithoutACalendarSaturdaysAndSundaysAreFree)
{
    pracownik(1);
    kalendarz(0, 2004, 4, {1}); // another month: not used
    // May has no calendar, so the expected free days are computed as the days whose ISO weekday is
    // 6 or 7.
    ASSERT_TRUE(hrdocs::WypelnijListeObecnosci(*db, 5, 2004, false));
    std::vector<int> weekendy;
    for (int d = 1; d <= 31; ++d)
        if (QDate(2004, 5, d).dayOfWeek() >= 6)
            weekendy.push_back(d);
    EXPECT_EQ(weekendy, wolne(1, 1));
    // This pins the computed list, so the test cannot pass with both sides empty.
    EXPECT_EQ((std::vector<int>{1, 2, 8, 9, 15, 16, 22, 23, 29, 30}), weekendy);
}

// Employee 2 has a March calendar of his own, while employee 1 only has April, so employee 1 falls
// back to the general calendar. With true, column 2 also takes the general calendar.
TEST_F(ListaObecnosci, OwnCalendarWhereThereIsOneElseTheGeneralOne)
{
    pracownik(1);
    pracownik(2);
    kalendarz(0, 2004, 3, {10});
    kalendarz(2, 2004, 3, {15, 16});
    kalendarz(1, 2004, 4, {20}); // employee 1 has April only

    ASSERT_TRUE(hrdocs::WypelnijListeObecnosci(*db, 3, 2004, false));
    EXPECT_EQ(std::vector<int>{10}, wolne(1, 1));
    EXPECT_EQ((std::vector<int>{15, 16}), wolne(1, 2));

    ASSERT_TRUE(hrdocs::WypelnijListeObecnosci(*db, 3, 2004, true));
    EXPECT_EQ(std::vector<int>{10}, wolne(1, 1));
    EXPECT_EQ(std::vector<int>{10}, wolne(1, 2));
}

// With no employees the filler returns false, and the March list, one group with 31 day rows,
// stays as it was.
TEST_F(ListaObecnosci, NoEmployeeLeavesThePreviousListAlone)
{
    pracownik(1);
    ASSERT_TRUE(hrdocs::WypelnijListeObecnosci(*db, 3, 2004, false));
    db->exec("DELETE FROM PRACDP");
    EXPECT_FALSE(hrdocs::WypelnijListeObecnosci(*db, 4, 2004, false));
    EXPECT_EQ(1, db->scalar("SELECT COUNT(*) FROM LSTOBEC").toInt());
    EXPECT_EQ(31, dniGrupy(1));
}

TEST(NaglowekListyObecnosci, MonthNameAndYear)
{
    // The month name is capitalized and followed by the year.
    EXPECT_EQ("Październik 2001", hrdocs::NaglowekListyObecnosci(10, 2001));
    EXPECT_EQ("Luty 2004", hrdocs::NaglowekListyObecnosci(2, 2004));
}

} // namespace
