#include "absences/KartaEw.h"

#include "Kalendarz.h"
#include "config/Stale.h"
#include "support/BezTypow.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

namespace {

using namespace absences;

// Employee 7 (leave due 20 + 6), the card's codes as the settings' defaults, no calendar
// rows unless a test adds them.
class KartaEw : public ::testing::Test {
protected:
    void SetUp() override
    {
        stale.SymbolKarty = {" ", "w", "L", "W", "B", "O", "I", "C", "P", "?"};
        db->exec("INSERT INTO PRACDP (PRC_ID, Imie_1, Naz) VALUES (7, 'Jan', 'Kowalski')");
        db->exec("INSERT INTO PRACPR (PRC_ID, il_url, il_zal_url) VALUES (7, 20, 6)");
    }
    void urlop(QDate od, QDate do_, const db::Value& rodzaj = 0, int prc = 7)
    {
        db->exec("INSERT INTO URL (prc_id, Data, data_do, Rodzaj) VALUES (?, ?, ?, ?)", {prc, od, do_, rodzaj});
    }
    void zwolnienie(QDate od, QDate do_)
    {
        db->exec("INSERT INTO ZW (prc_id, Data, data_do) VALUES (7, ?, ?)", {od, do_});
    }
    void buduj(int rok = 2025, bool zDniWolnych = false) { WypelnijKarte(*db, stale, 7, rok, zDniWolnych); }
    // Days `od`..`do_` of month `mc` of the card: their codes joined.
    QString dni(int mc, int od, int do_)
    {
        QString kolumny;
        for (int d = od; d <= do_; ++d)
            kolumny += (d > od ? QStringLiteral(" || D") : QStringLiteral("D")) + QString::number(d);
        return db->scalar(QStringLiteral("SELECT %1 FROM KAREW2 WHERE MC = ?").arg(kolumny), {mc}).toText();
    }
    double n(int mc, int k)
    {
        return db->scalar(QStringLiteral("SELECT N%1 FROM KAREW2 WHERE MC = ?").arg(k), {mc}).toDouble();
    }
    std::unique_ptr<db::Database> db = testdb::full();
    config::Stale stale;
};

TEST_F(KartaEw, LeaveWithoutCalendarRowsMarksTheWorkingDaysAndCountsThem)
{
    urlop(QDate(2025, 3, 10), QDate(2025, 3, 14)); // Monday to Friday
    buduj();
    EXPECT_EQ(" wwWWWWWww", dni(3, 7, 16)); // Friday 7 to Sunday 16
    EXPECT_EQ(5, n(3, 1));
    EXPECT_EQ(0, n(3, 2));
    const auto h = CzytajNaglowekKarty(*db);
    ASSERT_TRUE(h);
    EXPECT_EQ(7, h->prcId);
    EXPECT_EQ("Jan", h->imie);
    EXPECT_EQ("Kowalski", h->naz);
    EXPECT_EQ(2025, h->rok);
    EXPECT_EQ(26, h->uwyprzys);
    EXPECT_EQ(5, h->uwywyk);
    EXPECT_EQ(21, h->uwypoz);
    EXPECT_EQ("Urlopu wypoczynkowego i profilaktycznego", h->tytuly[0]);
    EXPECT_EQ("Leczenia domowego", h->tytuly[1]);
    EXPECT_EQ("", h->tytuly[2]);
    EXPECT_EQ("Spóźnienia", h->tytuly[11]);
}

// Periods another program stored with their dates spelled otherwise, on a file not converted
// ('2025-3-10', '30-12-2024', '2025-04-01 00:00:00'): the card reads them as their days, a
// period begun the year before included, as it reads the same periods stored by the program.
TEST_F(KartaEw, PeriodsWhoseDatesAreSpelledOtherwiseAreReadAsTheirDays)
{
    db->exec("INSERT INTO URL (prc_id, Data, data_do, Rodzaj) VALUES (7, '2025-3-10', '14-03-2025', 0), "
             "(7, '30-12-2024', '2025-1-3', 0)");
    db->exec("INSERT INTO ZW (prc_id, Data, data_do) VALUES (7, '2025-04-01 00:00:00', '2025-4-2')");
    buduj();
    const QStringList spelled = {dni(3, 7, 16), dni(1, 1, 5), dni(4, 1, 3)};
    const std::vector<double> ile = {n(3, 1), n(1, 1), n(4, 2)};
    db->exec("DELETE FROM URL");
    db->exec("DELETE FROM ZW");
    urlop(QDate(2025, 3, 10), QDate(2025, 3, 14));
    urlop(QDate(2024, 12, 30), QDate(2025, 1, 3));
    zwolnienie(QDate(2025, 4, 1), QDate(2025, 4, 2));
    buduj();
    EXPECT_EQ(" wwWWWWWww", spelled[0]);
    EXPECT_EQ((QStringList{dni(3, 7, 16), dni(1, 1, 5), dni(4, 1, 3)}), spelled);
    EXPECT_EQ((std::vector<double>{n(3, 1), n(1, 1), n(4, 2)}), ile);
    EXPECT_EQ(5, ile[0]);
}

TEST_F(KartaEw, WeekendsInsideALeaveCountOnlyWorkingSaturdays)
{
    // Thursday 6 to Tuesday 11 March 2025
    const struct {
        const char* nazwa;
        bool soboty;
        const char* kody; // 6..11
        int liczba;
    } przypadki[] = {{"Saturdays off", false, "WWwwWW", 4}, {"Saturdays counted", true, "WWWwWW", 5}};
    urlop(QDate(2025, 3, 6), QDate(2025, 3, 11));
    for (const auto& p : przypadki) {
        stale.WliczSobDoUrl = p.soboty;
        buduj();
        EXPECT_EQ(p.kody, dni(3, 6, 11)) << p.nazwa;
        EXPECT_EQ(p.liczba, n(3, 1)) << p.nazwa;
    }
}

TEST_F(KartaEw, SickLeaveCoversDaysOffAndWinsOverLeave)
{
    zwolnienie(QDate(2025, 3, 7), QDate(2025, 3, 10)); // Friday to Monday
    urlop(QDate(2025, 3, 10), QDate(2025, 3, 11));     // Monday also on leave
    buduj();
    EXPECT_EQ("LLLLW", dni(3, 7, 11));
    EXPECT_EQ(4, n(3, 2));
    EXPECT_EQ(1, n(3, 1));
}

TEST_F(KartaEw, MonthsWithoutDaysAndCalendarFlags)
{
    buduj(2025);
    EXPECT_EQ(" ---", dni(2, 28, 31)); // 28 February 2025 is a Friday
    EXPECT_EQ("-", dni(4, 31, 31));
    EXPECT_EQ(" ", dni(4, 30, 30));

    // with a calendar row: a day flagged -1 is "-", a day off "w", sick leave on a day off counts
    testabs::miesiac(*db, 0, 2025, 6, {{2, -1}, {3, 1}});
    zwolnienie(QDate(2025, 6, 3), QDate(2025, 6, 3));
    buduj(2025);
    EXPECT_EQ("w-L ", dni(6, 1, 4)); // Sunday 1 June
    EXPECT_EQ(1, n(6, 2));
}

TEST_F(KartaEw, TheEmployeesOwnSymbolWinsAndOnlyHisOwnCalendarHasSymbols)
{
    testabs::miesiac(*db, 7, 2025, 3);
    testabs::miesiac(*db, 0, 2025, 4, {{1, 1}}); // Tuesday 1 April off in the general calendar
    db->exec("UPDATE KALENDARZ SET Sym10 = 'X', Sym11 = ' ' WHERE PrcId = 7");
    db->exec("UPDATE KALENDARZ SET Sym2 = 'Y' WHERE PrcId = 0");
    urlop(QDate(2025, 3, 10), QDate(2025, 3, 11));
    urlop(QDate(2025, 4, 1), QDate(2025, 4, 2));
    buduj(2025, true);
    EXPECT_EQ("XW", dni(3, 10, 11));
    EXPECT_EQ(1, n(3, 1));
    EXPECT_EQ("wW", dni(4, 1, 2)); // the general month: its flags, not its symbols
    EXPECT_EQ(1, n(4, 1));

    // from the general calendar the employee's month is not used
    buduj(2025, false);
    EXPECT_EQ("WW", dni(3, 10, 11));
}

TEST_F(KartaEw, LeaveKindsAndPeriodsReachingIntoTheYear)
{
    const struct {
        db::Value rodzaj;
        const char* kod;
        int liczone;
    } przypadki[] = {{0, "W", 1}, {1, "B", 1},  {5, "P", 1},          {6, "?", 1},
                     {9, " ", 1}, {-1, " ", 0}, {db::Value(), " ", 0}};
    int dzien = 3; // Monday 3 March 2025, one working day per case
    for (const auto& p : przypadki) {
        urlop(QDate(2025, 3, dzien), QDate(2025, 3, dzien), p.rodzaj);
        dzien += dzien % 7 == 0 ? 3 : 1; // skip weekends: 3-7, 10-14...
    }
    urlop(QDate(2024, 12, 28), QDate(2025, 1, 3));
    buduj();
    EXPECT_EQ("WBP?   ", dni(3, 3, 7) + dni(3, 10, 11));
    EXPECT_EQ(5, n(3, 1));
    EXPECT_EQ("WWW", dni(1, 1, 3));
    EXPECT_EQ(3, n(1, 1));
    EXPECT_EQ(8, CzytajNaglowekKarty(*db)->uwywyk);
}

TEST_F(KartaEw, LeaveLeftIsNeverBelowZeroAndAMissingEmployeeGetsAnEmptyHeader)
{
    db->exec("UPDATE PRACPR SET il_url = 20, il_zal_url = 6");
    urlop(QDate(2025, 1, 1), QDate(2025, 2, 11)); // 30 working days
    buduj();
    auto h = CzytajNaglowekKarty(*db);
    EXPECT_EQ(26, h->uwyprzys);
    EXPECT_EQ(30, h->uwywyk);
    EXPECT_EQ(0, h->uwypoz);

    WypelnijKarte(*db, stale, 99, 2025, false);
    h = CzytajNaglowekKarty(*db);
    EXPECT_EQ(99, h->prcId);
    EXPECT_EQ("", h->naz);
    EXPECT_EQ(0, h->uwyprzys);
    // the work tables hold only the card last built
    EXPECT_EQ(1, db->scalar("SELECT COUNT(*) FROM KAREW").toInt());
    EXPECT_EQ(12, db->scalar("SELECT COUNT(*) FROM KAREW2 WHERE PRCID = 99").toInt());
    EXPECT_EQ(12, db->scalar("SELECT COUNT(*) FROM KAREW2").toInt());
}

TEST_F(KartaEw, HeaderAndCountsAreStoredByKey)
{
    buduj();
    NaglowekKartyEw h = *CzytajNaglowekKarty(*db);
    h.znakakt = "K/7";
    h.oddnia[1] = QDate(2025, 2, 1);
    h.nazwa[1] = "Księgowość";
    h.tytuly[2] = "Delegacji";
    h.uwyprzys = 30;
    h.uwagi = "brak";
    ZapiszNaglowekKarty(*db, h);
    const NaglowekKartyEw z = *CzytajNaglowekKarty(*db);
    EXPECT_EQ("K/7", z.znakakt);
    EXPECT_EQ(std::nullopt, z.oddnia[0]);
    EXPECT_EQ(QDate(2025, 2, 1), z.oddnia[1]);
    EXPECT_EQ("Księgowość", z.nazwa[1]);
    EXPECT_EQ("Delegacji", z.tytuly[2]);
    EXPECT_EQ(30, z.uwyprzys);
    EXPECT_EQ("brak", z.uwagi);

    IlosciMiesiaca n{};
    n[0] = 2.5;
    n[11] = 3;
    EXPECT_TRUE(ZapiszMiesiacKarty(*db, 7, 5, n));
    EXPECT_EQ(n, *CzytajMiesiacKarty(*db, 7, 5));
    EXPECT_EQ(0, CzytajMiesiacKarty(*db, 7, 6)->at(0));
    EXPECT_FALSE(ZapiszMiesiacKarty(*db, 8, 5, n));
    EXPECT_EQ(std::nullopt, CzytajMiesiacKarty(*db, 7, 13));
}

TEST(KartaEwPola, LeaveRulesOfTheBoxes)
{
    const struct {
        const char* tekst;
        const char* ilosc;
        const char* urlop;
        const char* oddnia;
    } przypadki[] = {
        {"abc", "0", "abc", ""},
        {"", "0", "", ""},
        {"3", "3", "3", ""},
        {"2,50", "2,50", "2,5", ""},
        {"007", "007", "7", ""},
        {"5-3-2025", "0", "5-3-2025", "05-03-2025"},
        {"05-03-2025", "0", "05-03-2025", "05-03-2025"},
    };
    for (const auto& p : przypadki) {
        EXPECT_EQ(p.ilosc, IloscPoWyjsciu(p.tekst)) << p.tekst;
        EXPECT_EQ(p.urlop, UrlopPoWyjsciu(p.tekst)) << p.tekst;
        EXPECT_EQ(p.oddnia, OddniaPoWyjsciu(p.tekst)) << p.tekst;
    }
    EXPECT_EQ(2.5, IloscDoZapisu("2,5"));
    EXPECT_EQ(0, IloscDoZapisu("abc"));
    EXPECT_EQ(0, UrlopDoZapisu(""));
    EXPECT_EQ(0, UrlopDoZapisu("40000"));
    EXPECT_EQ(12, UrlopDoZapisu("12"));
    EXPECT_EQ("2,5", TekstIlosci(2.5));
}

TEST(KartaEwPola, PagingGoesRoundTheYear)
{
    EXPECT_EQ(1, MiesiacObok(12, 1));
    EXPECT_EQ(12, MiesiacObok(1, -1));
    EXPECT_EQ(6, MiesiacObok(5, 1));
    EXPECT_EQ(4, MiesiacObok(5, -1));
}

// The registers and the employees' tables rebuilt untyped by another program, employee 7's
// number stored as a number of no declared kind (an integer, a real 7.0, a REAL column, both):
// his card shows his leave and sick leave, his name and his days due.
TEST_F(KartaEw, TheCardOfAnEmployeeWhoseNumberIsStoredWithoutItsKindShowsHisPeriods)
{
    for (const QString& zapis : testdb::Pisownie()) {
        SCOPED_TRACE(zapis.toStdString());
        db = testdb::full();
        SetUp();
        urlop(QDate(2025, 3, 10), QDate(2025, 3, 14));
        zwolnienie(QDate(2025, 4, 1), QDate(2025, 4, 2));
        for (const char* t : {"URL", "ZW", "PRACDP", "PRACPR"})
            testdb::przebudujBezTypow(*db, t, {"PRC_ID"}, zapis);
        buduj();
        EXPECT_EQ("WWWWW", dni(3, 10, 14));
        EXPECT_EQ("LL", dni(4, 1, 2));
        const auto h = CzytajNaglowekKarty(*db);
        ASSERT_TRUE(h);
        EXPECT_EQ("Kowalski", h->naz);
        EXPECT_EQ(26, h->uwyprzys);
    }
}

} // namespace
