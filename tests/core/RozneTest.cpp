#include "core/Rozne.h"

#include "support/QtPrinters.h"
#include "config/Stale.h"
#include "core/CoreSchema.h"
#include "core/DataEnvironment.h"
#include "db/Recordset.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

using core::PoprawionaData;

namespace {

// Types `znaki` one character at a time into a box whose change event runs the typing
// aid, as the pay-period boxes do: each correction changes the text again and the aid
// runs once more on the corrected text.
PoprawionaData wpisz(const QString& znaki)
{
    PoprawionaData box;
    for (QChar c : znaki) {
        box.tekst.insert(box.kursor, c);
        ++box.kursor;
        int zmiany = 0;
        while (auto p = core::MaskaDaty(box.tekst)) {
            box = *p;
            EXPECT_LT(++zmiany, 3) << "the aid does not settle on " << box.tekst.toStdString();
            if (zmiany >= 3)
                break;
        }
    }
    return box;
}

} // namespace

TEST(DniWMiesiacu, LeapYearsAndCarriedMonths)
{
    struct Row {
        int rok, mies, dni;
    };
    const Row rows[] = {
        {2000, 2, 29}, {1900, 2, 28},  {2001, 2, 28},  {2004, 2, 29}, {2001, 4, 30},
        {2001, 1, 31}, {2001, 12, 31}, {2001, 13, 31}, {2001, 0, 31},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.dni, core::DniWMiesiacu(r.rok, r.mies)) << r.rok << "-" << r.mies;
}

TEST(NazwaMiesiaca, PolishNamesAndEmptyOutsideTheYear)
{
    EXPECT_EQ(QStringLiteral("Styczeń"), core::NazwaMiesiaca(1));
    EXPECT_EQ(QStringLiteral("Wrzesień"), core::NazwaMiesiaca(9));
    EXPECT_EQ(QStringLiteral("Grudzień"), core::NazwaMiesiaca(12));
    EXPECT_EQ(QString(), core::NazwaMiesiaca(0));
    EXPECT_EQ(QString(), core::NazwaMiesiaca(13));
}

TEST(MaskaDaty, TypingIsCorrectedAsTheBoxChanges)
{
    struct Row {
        const char* wpisane;
        const char* tekst;
        int kursor;
    };
    const Row rows[] = {
        {"1/", "01/", 3},  // one-digit day gets its zero
        {"12-", "12/", 3}, // a dash in place of the slash
        {"123", "12/", 3}, // a digit in place of the slash: dropped
        {"1-", "", 0},     // foreign character in the day
        {"a", "", 0},
        {"12/3/", "12/03/", 6}, // one-digit month
        {"12/a", "12/", 3},     // foreign character in the month
        {"12/03.", "12/03/", 6},
        {"12/034", "12/03/", 6},
        {"12/03/2x", "12/03/", 6}, // foreign character in the year
        {"12/03/2001", "12/03/2001", 10},
        {"1/3/2001", "01/03/2001", 10},
    };
    for (const Row& r : rows) {
        const PoprawionaData wynik = wpisz(QString::fromLatin1(r.wpisane));
        EXPECT_EQ(QString::fromLatin1(r.tekst), wynik.tekst) << r.wpisane;
        EXPECT_EQ(r.kursor, wynik.kursor) << r.wpisane;
    }
}

TEST(MaskaDaty, LeavesCorrectTextAlone)
{
    for (const char* t : {"", "1", "12", "12/", "12/0", "12/03", "12/03/", "12/03/2001", "12/03/20019"})
        EXPECT_EQ(std::nullopt, core::MaskaDaty(QString::fromLatin1(t))) << t;
}

TEST(SprawdzDate, KeepsOnlyDatesThatExist)
{
    struct Row {
        const char* tekst;
        bool dobra;
    };
    const Row rows[] = {
        {"29/02/2000", true},  {"12/03/2001", true},  {"12-03-2001", true}, // characters 3 and 6 are not looked at
        {"29/02/2001", false}, {"31/04/2001", false}, {"31/11/2001", false}, {"12/03/01", false}, // two-digit year
        {"00/03/2001", false}, {"12/13/2001", false}, {"12/03/", false},                          // incomplete
        {"", false},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.dobra, core::SprawdzDate(QString::fromLatin1(r.tekst))) << r.tekst;
}

class DniRobocze : public ::testing::Test {
protected:
    std::unique_ptr<db::Database> db = testdb::with(core::schemaTables());
    core::DataEnvironment de{*db};
    config::Stale stale;

    // A calendar month with the given days off (code 1); days past the month's end -1.
    void dodajMiesiac(int prc, int rok, int mies, std::initializer_list<int> wolne)
    {
        db::Recordset rs;
        rs.openTable(*db, QStringLiteral("KALENDARZ"));
        rs.addNew();
        rs.setValue(QStringLiteral("PrcId"), prc);
        rs.setValue(QStringLiteral("Rok"), rok);
        rs.setValue(QStringLiteral("Mies"), mies);
        const int dni = core::DniWMiesiacu(rok, mies);
        for (int d = 1; d <= 31; ++d)
            rs.setValue(core::KalendarzKodDnia(d), d > dni ? -1 : 0);
        for (int d : wolne)
            rs.setValue(core::KalendarzKodDnia(d), 1);
        rs.updateBatch();
    }
};

TEST_F(DniRobocze, WithoutCalendarCountsWeekdaysAndSaturdaysBySetting200)
{
    EXPECT_EQ(23, core::DniRobocze(de, stale, 1, 2001, 0, true));
    stale.WliczSobDoUrl = true;
    EXPECT_EQ(27, core::DniRobocze(de, stale, 1, 2001, 0, true));
    EXPECT_EQ(24, core::DniRobocze(de, stale, 2, 2001, 5, false)); // 20 weekdays + 4 Saturdays
}

TEST_F(DniRobocze, CountsTheWorkingDaysOfTheCalendarRow)
{
    dodajMiesiac(0, 2001, 2, {3, 4, 10, 11, 17, 18, 24, 25});
    dodajMiesiac(5, 2001, 2, {1, 2, 3, 4, 10, 11, 17, 18, 24, 25});
    dodajMiesiac(9, 2001, 3, {}); // another employee's March: never taken for employee 5
    dodajMiesiac(0, 2002, 2, {});

    EXPECT_EQ(20, core::DniRobocze(de, stale, 2, 2001, 0, true));
    EXPECT_EQ(18, core::DniRobocze(de, stale, 2, 2001, 5, false)); // his own row wins
    EXPECT_EQ(20, core::DniRobocze(de, stale, 2, 2001, 5, true));  // the general flag reads PrcId 0
    EXPECT_EQ(20, core::DniRobocze(de, stale, 2, 2001, 7, false)); // no own row: the general one
    EXPECT_EQ(22, core::DniRobocze(de, stale, 3, 2001, 5, false)); // no row at all: weekdays

    core::DniRobocze(de, stale, 2, 2001, 5, false);
    ASSERT_TRUE(de.rsKALENDARZ.onRow());
    EXPECT_EQ(5, de.rsKALENDARZ.integer(QStringLiteral("PrcId")));
    EXPECT_EQ(QStringLiteral("PRCID, ROK, MIES"), de.rsKALENDARZ.sort().toUpper());
}

TEST_F(DniRobocze, AMonthWithEveryDayOffHasNone)
{
    dodajMiesiac(0, 2001, 4, {});
    db::Recordset rs;
    rs.openTable(*db, QStringLiteral("KALENDARZ"));
    for (int d = 1; d <= 30; ++d)
        rs.setValue(core::KalendarzKodDnia(d), 1);
    rs.updateBatch();
    EXPECT_EQ(0, core::DniRobocze(de, stale, 4, 2001, 0, true));
}
