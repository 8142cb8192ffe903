/*
 * Tests the leave (URL) and sick-leave (ZW) registers. ZarejestrujUrlop and ZarejestrujZwolnienie
 * refuse a period that shares a day with one of the same employee's periods in the same register.
 * Otherwise they store it, with its day count optionally worked out by DniUrlopu from the general
 * or the employee's own calendar. CzytajUrlop, ZapiszUrlop, CzytajZwolnienie and ZapiszZwolnienie
 * read and store a period's fields as texts by its KluczOkresu. ListaOkresow gives those keys,
 * UsunOkres deletes by them, and OkresyPracownika and Nakladanie read a range of days. A
 * RowBaseline filled by a read can be passed to the matching store or delete. The later tests
 * repeat all of this on untyped rows and on dates spelled otherwise.
 */
#include "absences/Rejestry.h"

#include "absences/KartaEw.h"

#include "Kalendarz.h"
#include "config/Stale.h"
#include "support/ScriptedDialogsGTest.h"
#include "support/BezTypow.h"
#include "support/TestDb.h"

namespace {

using namespace absences;

// The refusal shown whenever a new leave shares a day with another leave of the same employee.
const QString Nakladanie = "Zakres dat rejestrowanego urlopu dla pracownika pokrywa się z innymi już zarejestrowanymi "
                           "urlopami. Urlop nie zostanie zarejestrowane.";
// The first question of every leave registration; No stores it without counting.
const QString Wyliczyc = "Czy wyliczyć czas trwania urlopu ?";

// Employee 7 is due 20 + 6 days of leave; employee 8 exists too. March 2002 of the general
// calendar: 1 Friday, 2 Saturday (worked, code 0), 9 Saturday (off).
class Rejestry : public testsupport::DialogsTest {
protected:
    void SetUp() override
    {
        for (int nr : {7, 8}) {
            // Registration copies the surname from PRACDP into the period's Naz, so the two
            // employees get distinct names.
            db->exec("INSERT INTO PRACDP (PRC_ID, Naz, Imie_1) VALUES (?, ?, 'Jan')",
                     {nr, nr == 7 ? "Kowal" : "Nowak"});
            db->exec("INSERT INTO PRACPR (PRC_ID, il_url, il_zal_url) VALUES (?, 20, 6)", {nr});
        }
        // Saturday 2 is set to code 0 so that a worked Saturday can be told from Saturday 9, which
        // is off.
        testabs::miesiac(*db, 0, 2002, 3, {{2, 0}});
    }
    // Inserts directly, with name 'X', so that a test sets the day count and the kind itself.
    void urlop(int prc, QDate od, QDate do_, double dni = 0, int rodzaj = 0)
    {
        db->exec("INSERT INTO URL (prc_id, Naz, Data, data_do, Rodzaj, il_dni) VALUES (?, 'X', ?, ?, ?, ?)",
                 {prc, od, do_, rodzaj, dni});
    }
    // Registers a leave of employee 7 without counting its days.
    Rejestracja bezLiczenia(int prc, QDate od, QDate do_)
    {
        // Answering No stores the period without looking at the calendar.
        dialogs.expectQuestion(Wyliczyc, false);
        return ZarejestrujUrlop(*db, dialogs, stale, prc, od, do_);
    }
    // Reads one column of the period that starts on `od`; each test keeps its start dates
    // distinct.
    db::Value pole(const QString& tabela, const QString& nazwa, QDate od)
    {
        return db->scalar(QString("SELECT %1 FROM %2 WHERE Data = ?").arg(nazwa, tabela), {od});
    }

    std::unique_ptr<db::Database> db = testdb::full();
    config::Stale stale;
};

TEST_F(Rejestry, RangeSharingADayWithAnotherPeriodOfTheSameEmployeeIsRefused)
{
    urlop(7, {2002, 3, 10}, {2002, 3, 20});
    struct Przypadek {
        QDate od, do_;
    };
    // its first day, its last day, inside it, covering it
    for (const auto& p : {Przypadek{{2002, 3, 5}, {2002, 3, 10}}, Przypadek{{2002, 3, 20}, {2002, 3, 25}},
                          Przypadek{{2002, 3, 12}, {2002, 3, 13}}, Przypadek{{2002, 3, 1}, {2002, 3, 31}}}) {
        // Each range shares at least one day with 10-20 March (a single end day is enough), so
        // each one is refused with the message.
        dialogs.expectMessage(Nakladanie).withIcon(ui::Icon::Exclamation);
        EXPECT_EQ(Rejestracja::Nakladanie, ZarejestrujUrlop(*db, dialogs, stale, 7, p.od, p.do_));
    }
    // None of the refused ranges left a row behind.
    EXPECT_EQ(1, db->scalar("SELECT COUNT(*) FROM URL").toInt());

    // the days next to it, and the same days for another employee
    EXPECT_EQ(Rejestracja::Zarejestrowano, bezLiczenia(7, {2002, 3, 21}, {2002, 3, 21}));
    EXPECT_EQ(Rejestracja::Zarejestrowano, bezLiczenia(8, {2002, 3, 10}, {2002, 3, 20}));
    EXPECT_EQ(db::Value("Nowak"), db->scalar("SELECT Naz FROM URL WHERE prc_id = 8"));
}

TEST_F(Rejestry, SickLeaveRegisterHasItsOwnOverlapMessageAndIgnoresLeave)
{
    // The rate comes from setting StProcL4 at the moment of registration.
    stale.StProcL4 = Currency::fromUnits(80);
    urlop(7, {2002, 3, 1}, {2002, 3, 31});
    // The leave covering all of March does not stop the sick leave: each register is checked only
    // against itself.
    EXPECT_EQ(Rejestracja::Zarejestrowano, ZarejestrujZwolnienie(*db, dialogs, stale, 7, {2002, 3, 5}, {2002, 3, 9}));
    dialogs
        .expectMessage("Zakres dat rejestrowanego zwolnienia dla pracownika pokrywa się z innymi już zarejestrowanymi "
                       "zwolnieniami. Zwolnienie nie zostanie zarejestrowane.")
        .withIcon(ui::Icon::Exclamation);
    // Shares Saturday 9 with the sick leave of 5-9 March.
    EXPECT_EQ(Rejestracja::Nakladanie, ZarejestrujZwolnienie(*db, dialogs, stale, 7, {2002, 3, 9}, {2002, 3, 12}));
    EXPECT_EQ(Rejestracja::Zarejestrowano, ZarejestrujZwolnienie(*db, dialogs, stale, 8, {2002, 3, 9}, {2002, 3, 12}));

    // the new period takes setting 100 as its rate
    EXPECT_EQ(db::Value(Currency::fromUnits(80)), pole("ZW", "st_proc", {2002, 3, 5}));
    EXPECT_EQ(db::Value("Kowal"), pole("ZW", "Naz", {2002, 3, 5}));
}

TEST_F(Rejestry, DayCountFollowsTheCalendarAndTheSaturdaySetting)
{
    // 1-10 March: working Friday 1, Saturday 2 worked, 4-8, Saturday 9 off, Sundays 3 and 10
    EXPECT_EQ(7, DniUrlopu(*db, 0, {2002, 3, 1}, {2002, 3, 10}, false));
    EXPECT_EQ(8, DniUrlopu(*db, 0, {2002, 3, 1}, {2002, 3, 10}, true));
    EXPECT_EQ(1, DniUrlopu(*db, 0, {2002, 3, 9}, {2002, 3, 9}, true));
    EXPECT_EQ(0, DniUrlopu(*db, 0, {2002, 3, 10}, {2002, 3, 10}, true));
    // April is not in the calendar
    EXPECT_EQ(std::nullopt, DniUrlopu(*db, 0, {2002, 3, 29}, {2002, 4, 2}, false));
    testabs::miesiac(*db, 0, 2002, 4);
    // Friday 29 March, Monday 1 April and Tuesday 2 April give 3; Saturday 30 and Sunday 31 are
    // off.
    EXPECT_EQ(3, DniUrlopu(*db, 0, {2002, 3, 29}, {2002, 4, 2}, false));
}

TEST_F(Rejestry, RegistrationCountsFromTheChosenCalendarOrStoresZero)
{
    stale.OsobHarPrac = true;
    // Employee 7's own month has Monday 4 off, so 4-8 March counts 4 days instead of 5.
    testabs::miesiac(*db, 7, 2002, 3, {{4, 1}}); // his own calendar has Monday 4 off
    dialogs.expectQuestion(Wyliczyc, true);
    dialogs.expectQuestion("Czy wyliczyć czas trwania urlopu z dni wolnych pracownika ?", true);
    ZarejestrujUrlop(*db, dialogs, stale, 7, {2002, 3, 4}, {2002, 3, 8});
    EXPECT_EQ(4, pole("URL", "il_dni", {2002, 3, 4}).toInt());

    dialogs.expectQuestion(Wyliczyc, true);
    dialogs.expectQuestion("Czy wyliczyć czas trwania urlopu z dni wolnych pracownika ?", false);
    // Answering No to the own-calendar question uses the general calendar: the full 5 days for
    // employee 8.
    ZarejestrujUrlop(*db, dialogs, stale, 8, {2002, 3, 4}, {2002, 3, 8});
    EXPECT_EQ(5, db->scalar("SELECT il_dni FROM URL WHERE prc_id = 8").toInt());

    dialogs.expectQuestion(Wyliczyc, true);
    dialogs.expectQuestion("Czy wyliczyć czas trwania urlopu z dni wolnych pracownika ?", false);
    dialogs.expectMessage("Nie znaleziono jednego z miesięcy w kalendarzu. Nie można wyliczyć czasu trwania urlopu.")
        .withIcon(ui::Icon::Exclamation);
    // A count that fails still registers the period, with il_dni stored as 0.
    EXPECT_EQ(Rejestracja::Zarejestrowano, ZarejestrujUrlop(*db, dialogs, stale, 7, {2002, 3, 29}, {2002, 4, 2}));
    EXPECT_EQ(db::Value(0.0), pole("URL", "il_dni", {2002, 3, 29}));

    db->exec("DELETE FROM KALENDARZ");
    dialogs.expectQuestion(Wyliczyc, true);
    // The empty-calendar message ends with a space, and the period is still registered.
    dialogs.expectMessage("Kalendarz z dniami wolnymi jest pusty. Nie można obliczyć czasu trwania urlopu. ")
        .withIcon(ui::Icon::Exclamation);
    EXPECT_EQ(Rejestracja::Zarejestrowano, ZarejestrujUrlop(*db, dialogs, stale, 7, {2002, 5, 1}, {2002, 5, 2}));
}

TEST_F(Rejestry, AnnualLeaveBeyondTheDaysDueIsWarnedAbout)
{
    // 4-8 March count 5 days; due 26; other kinds and other employees do not count
    for (const double wczesniej : {21.0, 22.0}) {
        db->exec("DELETE FROM URL");
        urlop(7, {2001, 6, 1}, {2001, 6, 30}, wczesniej);
        urlop(7, {2001, 8, 1}, {2001, 8, 30}, 10, 1);
        urlop(8, {2001, 8, 1}, {2001, 8, 30}, 10);
        dialogs.expectQuestion(Wyliczyc, true);
        if (wczesniej == 22.0)
            dialogs.expectMessage("Uwaga: Ilość przysługujących dni urlopu wypoczynkowego przekroczona.")
                .withIcon(ui::Icon::Exclamation);
        EXPECT_EQ(Rejestracja::Zarejestrowano, ZarejestrujUrlop(*db, dialogs, stale, 7, {2002, 3, 4}, {2002, 3, 8}));
        // Checks that the warning was shown only in the 22-day case.
        dialogs.verifyAllUsed();
    }
}

TEST_F(Rejestry, LeaveFieldsAreShownAndStoredByKey)
{
    urlop(7, {2002, 3, 4}, {2002, 3, 8}, 5, 9);
    urlop(7, {2002, 3, 11}, {2002, 3, 12}, 2, -1);
    const KluczOkresu k{7, {2002, 3, 4}, {2002, 3, 8}};
    auto p = CzytajUrlop(*db, k);
    ASSERT_TRUE(p);
    EXPECT_EQ(6, p->rodzaj); // a kind of 7 or more shows as the last
    // The days due are shown as il_url + il_zal_url, 20 + 6.
    EXPECT_EQ("26", p->przysluguje);
    EXPECT_EQ("0,00", p->kwota);
    EXPECT_EQ(-1, CzytajUrlop(*db, {7, {2002, 3, 11}, {2002, 3, 12}})->rodzaj);

    p->rodzaj = 2;
    // The day count keeps its leading number, 3.5. The amount "0,125" is stored as 12 cents and
    // read back as "0,12".
    p->ilDni = "3.5 dnia";
    p->kwota = "0,125";
    p->kodZUS = "121";
    ASSERT_TRUE(ZapiszUrlop(*db, k, *p));
    EXPECT_EQ(db::Value(Currency::fromCents(12)), pole("URL", "Kwota", {2002, 3, 4}));
    EXPECT_EQ(db::Value(3.5), pole("URL", "il_dni", {2002, 3, 4}));
    EXPECT_EQ(db::Value(2), pole("URL", "Rodzaj", {2002, 3, 4}));
    EXPECT_EQ("0,12", CzytajUrlop(*db, k)->kwota);
    // the other period is untouched
    EXPECT_EQ(db::Value(2.0), pole("URL", "il_dni", {2002, 3, 11}));

    // Texts with no number store a zero amount and 0 days.
    p->kwota = "abc";
    p->ilDni = "abc";
    ZapiszUrlop(*db, k, *p);
    EXPECT_EQ(db::Value(Currency()), pole("URL", "Kwota", {2002, 3, 4}));
    EXPECT_EQ(db::Value(0.0), pole("URL", "il_dni", {2002, 3, 4}));

    // an employee removed from the employee file
    db->exec("DELETE FROM PRACPR WHERE PRC_ID = 7");
    // Without the employee's PRACPR row, the days due show as "?".
    EXPECT_EQ("?", CzytajUrlop(*db, k)->przysluguje);
    // The key ends on the 9th, which no stored period does, and the store reports false.
    EXPECT_FALSE(ZapiszUrlop(*db, {7, {2002, 3, 4}, {2002, 3, 9}}, *p));
}

TEST_F(Rejestry, SickLeaveFieldsAreShownAndStored)
{
    db->exec(
        "INSERT INTO ZW (prc_id, Naz, Data, data_do, st_proc, Kwota) VALUES (7, 'X', '2002-03-05', '2002-03-05', ?, "
        "?)",
        {Currency::fromUnits(80), Currency::fromCents(1050)});
    const KluczOkresu k{7, {2002, 3, 5}, {2002, 3, 5}};
    auto p = CzytajZwolnienie(*db, k);
    ASSERT_TRUE(p);
    // A one-day period shows a duration of "1". The rate and the amount are shown from the stored
    // currency values (80, 1050 cents).
    EXPECT_EQ("1", p->czasTrw);
    EXPECT_EQ("80", p->stawka);
    EXPECT_EQ("10,50", p->kwota);
    // A key matches only when both of its dates equal the period's dates.
    EXPECT_FALSE(CzytajZwolnienie(*db, {7, {2002, 3, 5}, {2002, 3, 6}}));

    // A rate that is not a number is stored as zero.
    p->stawka = "abc";
    p->kwota = "0,125";
    p->seria = "AB";
    ASSERT_TRUE(ZapiszZwolnienie(*db, k, *p));
    EXPECT_EQ(db::Value(Currency()), pole("ZW", "st_proc", {2002, 3, 5}));
    EXPECT_EQ(db::Value(Currency::fromCents(12)), pole("ZW", "Kwota", {2002, 3, 5}));
    EXPECT_EQ(db::Value("AB"), pole("ZW", "l4_seria", {2002, 3, 5}));
}

TEST_F(Rejestry, ListRunsByEmployeeAndDatesWithTheKeyKept)
{
    urlop(8, {2002, 1, 2}, {2002, 1, 3});
    urlop(7, {2002, 3, 5}, {2002, 3, 6});
    urlop(7, {2002, 2, 5}, {2002, 2, 6});
    db->exec("UPDATE URL SET Naz = 'łoś' WHERE prc_id = 8");
    const auto l = ListaOkresow(*db, Rejestr::URL);
    // Ordered by employee, then by dates. Dates are shown as dd/MM/yyyy, and the key keeps the
    // stored date texts next to its dates.
    ASSERT_EQ(3u, l.size());
    EXPECT_EQ("05/02/2002", l[0].od);
    EXPECT_EQ("06/02/2002", l[0].do_);
    EXPECT_EQ((KluczOkresu{7, {2002, 3, 5}, {2002, 3, 6}, "2002-03-05", "2002-03-06"}), l[1].klucz);
    EXPECT_EQ("8", l[2].nr);
    // Surnames are shown in upper case, Polish letters included.
    EXPECT_EQ("ŁOŚ", l[2].nazwisko);

    EXPECT_TRUE(UsunOkres(*db, Rejestr::URL, l[1].klucz));
    // A second delete by the same key finds nothing and reports false.
    EXPECT_FALSE(UsunOkres(*db, Rejestr::URL, l[1].klucz));
    EXPECT_EQ(2, db->scalar("SELECT COUNT(*) FROM URL").toInt());
}

// A file whose registers and employees' tables another program rebuilt untyped, employee 7's
// number stored there as a number of no declared kind (an integer, a real 7.0, a REAL column,
// both): his leave and his sick leave are read, their days due shown, stored and removed by the
// key the list gives (7), a new period overlapping his is refused; a period really removed is
// still told gone.
TEST_F(Rejestry, PeriodsOfAnEmployeeStoredWithoutDeclaredKindsAreFoundAsTheRegistersList)
{
    for (const QString& zapis : testdb::Pisownie()) {
        SCOPED_TRACE(zapis.toStdString());
        db = testdb::full();
        SetUp();
        urlop(7, {2002, 3, 10}, {2002, 3, 20}, 5);
        db->exec("INSERT INTO ZW (prc_id, Naz, Data, data_do) VALUES (7, 'X', ?, ?)",
                 {QDate(2002, 4, 1), QDate(2002, 4, 5)});
        for (const char* t : {"URL", "ZW", "PRACPR", "PRACDP"})
            testdb::przebudujBezTypow(*db, t, {QStringLiteral("prc_id")}, zapis);
        const KluczOkresu url{7, {2002, 3, 10}, {2002, 3, 20}}, zw{7, {2002, 4, 1}, {2002, 4, 5}};
        // The list's key carries 7 as an integer, whatever kind the rebuilt column stores.
        EXPECT_EQ(7, ListaOkresow(*db, Rejestr::URL).at(0).klucz.prcId);

        db::RowBaseline odczyt;
        auto p = CzytajUrlop(*db, url, &odczyt);
        ASSERT_TRUE(p);
        EXPECT_EQ("26", p->przysluguje);
        p->informacje = "nowe";
        // The store uses the baseline its read filled in.
        EXPECT_TRUE(ZapiszUrlop(*db, url, *p, &odczyt));
        EXPECT_EQ(db::Value("nowe"), pole("URL", "inf_opis", {2002, 3, 10}));

        db::RowBaseline odczytZw;
        auto z = CzytajZwolnienie(*db, zw, &odczytZw);
        ASSERT_TRUE(z);
        z->numer = "123";
        EXPECT_TRUE(ZapiszZwolnienie(*db, zw, *z, &odczytZw));
        EXPECT_EQ(db::Value("123"), pole("ZW", "l4_nr", {2002, 4, 1}));

        // The rebuilt rows still take part in the overlap check: 20 March is shared.
        EXPECT_TRUE(absences::Nakladanie(*db, Rejestr::URL, 7, {2002, 3, 20}, {2002, 3, 22}));
        dialogs.expectMessage(Nakladanie).withIcon(ui::Icon::Exclamation);
        EXPECT_EQ(Rejestracja::Nakladanie, ZarejestrujUrlop(*db, dialogs, stale, 7, {2002, 3, 1}, {2002, 3, 31}));
        // The refused registration added no row: still one leave and one sick leave.
        EXPECT_EQ(2, db->scalar("SELECT (SELECT COUNT(*) FROM URL) + (SELECT COUNT(*) FROM ZW)").toInt());

        EXPECT_TRUE(UsunOkres(*db, Rejestr::ZW, zw, &odczytZw));
        EXPECT_EQ(0, db->scalar("SELECT COUNT(*) FROM ZW").toInt());
        // After the delete, reads, stores and deletes without a baseline all report the period
        // gone.
        EXPECT_FALSE(CzytajZwolnienie(*db, zw, nullptr));
        EXPECT_FALSE(ZapiszZwolnienie(*db, zw, *z, nullptr));
        EXPECT_FALSE(UsunOkres(*db, Rejestr::ZW, zw, nullptr));
        // Employee 8 has no period on these days.
        EXPECT_FALSE(CzytajUrlop(*db, {8, {2002, 3, 10}, {2002, 3, 20}}, nullptr));
    }
}

// A file not converted whose periods another program stored with their dates spelled otherwise
// ('2002-3-1', '2002-03-01 00:00:00', '01-03-2002', '1-3-2002'): the list reads them as their
// days, in the order of the days, and a period chosen from it is opened, changed and deleted by
// its key as stored, the employee's other period untouched; the overlap check compares the
// days as read, so a range sharing one of its days is refused (its first, its last, within)
// and one between his periods is not.
TEST_F(Rejestry, APeriodWhoseDatesAreSpelledOtherwiseIsReachedByItsListedKeyAndOverlapsByItsDays)
{
    const std::vector<std::pair<QString, QString>> zapisy = {{"2002-3-1", "2002-3-10"},
                                                             {"2002-03-01 00:00:00", "2002-03-10 00:00:00"},
                                                             {"01-03-2002", "10-03-2002"},
                                                             {"1-3-2002", "10-3-2002"}};
    for (const auto& [od, do_] : zapisy) {
        SCOPED_TRACE(od.toStdString());
        db = testdb::full();
        SetUp();
        // The same spelled dates go into both registers, so each register can be checked on its
        // own copy.
        for (const char* t : {"URL", "ZW"})
            db->exec(QString("INSERT INTO %1 (prc_id, Naz, Data, data_do) VALUES (7, 'X', ?, ?)").arg(t), {od, do_});
        db->exec("UPDATE URL SET Rodzaj = 0, il_dni = 3");
        urlop(7, {2002, 3, 20}, {2002, 3, 22}); // stored as the program stores a date
        ASSERT_EQ(db::Value(od), db->scalar("SELECT +Data FROM URL WHERE il_dni = 3")); // as stored

        const auto l = ListaOkresow(*db, Rejestr::URL);
        ASSERT_EQ(2u, l.size());
        // Each listed date is shown from the day it spells, not from its text, and the periods are
        // ordered by those days.
        EXPECT_EQ("01/03/2002", l[0].od);
        EXPECT_EQ("10/03/2002", l[0].do_);
        EXPECT_EQ("20/03/2002", l[1].od);
        const KluczOkresu k = l[0].klucz;
        db::RowBaseline odczyt;
        auto p = CzytajUrlop(*db, k, &odczyt);
        ASSERT_TRUE(p);
        EXPECT_EQ("3", p->ilDni);
        p->informacje = "zmienione";
        EXPECT_TRUE(ZapiszUrlop(*db, k, *p, &odczyt));
        // The store reaches the row by its stored spelling; the program-stored period of 20-22
        // March is left as it was.
        EXPECT_EQ(db::Value("zmienione"), db->scalar("SELECT inf_opis FROM URL WHERE Data = ?", {od}));
        EXPECT_NE(db::Value("zmienione"), db->scalar("SELECT inf_opis FROM URL WHERE Data = ?", {QDate(2002, 3, 20)}));

        // Ranges that end on the first day, lie inside, or start on the last day of the spelled
        // period all overlap.
        for (const auto& [z, d] : std::vector<std::pair<QDate, QDate>>{
                 {{2002, 2, 20}, {2002, 3, 1}}, {{2002, 3, 5}, {2002, 3, 5}}, {{2002, 3, 10}, {2002, 3, 12}}})
            EXPECT_TRUE(absences::Nakladanie(*db, Rejestr::URL, 7, z, d)) << z.toString().toStdString();
        // 11-19 March lies between the two periods and does not overlap either.
        EXPECT_FALSE(absences::Nakladanie(*db, Rejestr::URL, 7, {2002, 3, 11}, {2002, 3, 19}));
        EXPECT_FALSE(absences::Nakladanie(*db, Rejestr::URL, 8, {2002, 3, 5}, {2002, 3, 5}));
        // The sick-leave register finds its own spelled copy on 10 March.
        EXPECT_TRUE(absences::Nakladanie(*db, Rejestr::ZW, 7, {2002, 3, 10}, {2002, 3, 10}));
        dialogs.expectMessage(Nakladanie).withIcon(ui::Icon::Exclamation);
        EXPECT_EQ(Rejestracja::Nakladanie, ZarejestrujUrlop(*db, dialogs, stale, 7, {2002, 3, 9}, {2002, 3, 11}));
        // The range that is free is registered, so three leaves are stored.
        EXPECT_EQ(Rejestracja::Zarejestrowano, bezLiczenia(7, {2002, 3, 11}, {2002, 3, 19}));

        const auto zw = ListaOkresow(*db, Rejestr::ZW);
        ASSERT_EQ(1u, zw.size());
        const auto z = CzytajZwolnienie(*db, zw[0].klucz, nullptr);
        ASSERT_TRUE(z);
        // The sick leave's duration of 10 comes from its spelled dates, 1-10 March.
        EXPECT_EQ("10", z->czasTrw);
        EXPECT_TRUE(UsunOkres(*db, Rejestr::ZW, zw[0].klucz));
        EXPECT_EQ(0, db->scalar("SELECT COUNT(*) FROM ZW").toInt());

        EXPECT_TRUE(UsunOkres(*db, Rejestr::URL, k, &odczyt));
        // The period registered on 11-19 March and the one on 20-22 March remain.
        EXPECT_EQ(2, db->scalar("SELECT COUNT(*) FROM URL").toInt());
        EXPECT_TRUE(db->scalar("SELECT 1 FROM URL WHERE Data = ?", {od}).isNull());
        EXPECT_FALSE(CzytajUrlop(*db, k, nullptr));
        EXPECT_FALSE(UsunOkres(*db, Rejestr::URL, k));
    }
}

// What the registers' reads of one year give, read over the year's periods alone and again
// once two earlier years of periods are in the file: the year's and a month's periods in the
// order of their days, the card's days of the year and the overlap of a new period.
struct OdczytRoku {
    // Rows of the four OkresyPracownika reads: the year's leave and sick leave, March's leave and
    // January's sick leave.
    std::vector<std::vector<db::Value>> urlopyRoku, zwolnieniaRoku, urlopyMarca, zwolnieniaStycznia;
    // The card's grids of the year, from PobierzUrlopy and PobierzZwolnienia.
    SiatkaRoku kartaUrlopow{}, kartaZwolnien{};
    // One entry per range in `nowe` and per register, leave first, so 16 in all.
    std::vector<bool> nakladanie;
    bool operator==(const OdczytRoku&) const = default;
};

TEST_F(Rejestry, TheReadsOfAYearAreTheSameOverOneAndOverThreeYearsOfPeriods)
{
    const auto zwolnienie = [&](const db::Value& od, const db::Value& do_) {
        db->exec("INSERT INTO ZW (prc_id, Naz, Data, data_do) VALUES (7, 'X', ?, ?)", {od, do_});
    };
    // 2002's periods: one begun in 2001, one ending in 2003, some spelled as another program
    // spells dates
    urlop(7, {2001, 12, 28}, {2002, 1, 3});
    urlop(7, {2002, 3, 4}, {2002, 3, 8}, 5, 1);
    db->exec("INSERT INTO URL (prc_id, Naz, Data, data_do, Rodzaj) VALUES (7, 'X', '2002-7-1', '12-07-2002', 2)");
    db->exec("INSERT INTO URL (prc_id, Naz, Data, data_do, Rodzaj) VALUES (7, 'X', '02-03-2002', '2002-3-3', 3)");
    zwolnienie(QDate(2002, 1, 14), QDate(2002, 1, 18));
    zwolnienie(db::Value("2002-12-30 00:00:00"), db::Value("2003-1-2"));
    urlop(8, {2002, 3, 1}, {2002, 3, 31}); // another employee's
    // These ranges touch the year's periods at their edges: New Year's Day, 12 July, 3 March. One
    // range covers all three years, and the others lie outside every period.
    const std::pair<QDate, QDate> nowe[] = {{{2002, 1, 1}, {2002, 1, 1}},    {{2001, 12, 24}, {2001, 12, 27}},
                                            {{2002, 7, 12}, {2002, 7, 20}},  {{2002, 7, 13}, {2002, 7, 20}},
                                            {{2002, 3, 3}, {2002, 3, 3}},    {{2002, 9, 20}, {2002, 9, 25}},
                                            {{2002, 11, 1}, {2002, 11, 30}}, {{2000, 1, 1}, {2002, 12, 31}}};
    const auto odczytaj = [&] {
        OdczytRoku o;
        const QString kolumny = "Data, data_do, Rodzaj";
        o.urlopyRoku = OkresyPracownika(*db, Rejestr::URL, kolumny, 7, {2002, 1, 1}, {2002, 12, 31});
        o.zwolnieniaRoku = OkresyPracownika(*db, Rejestr::ZW, "Data, data_do", 7, {2002, 1, 1}, {2002, 12, 31});
        o.urlopyMarca = OkresyPracownika(*db, Rejestr::URL, kolumny, 7, {2002, 3, 1}, {2002, 3, 31});
        o.zwolnieniaStycznia = OkresyPracownika(*db, Rejestr::ZW, "Data, data_do", 7, {2002, 1, 1}, {2002, 1, 31});
        o.kartaUrlopow = PobierzUrlopy(*db, 7, 2002);
        o.kartaZwolnien = PobierzZwolnienia(*db, 7, 2002);
        for (const auto& [od, do_] : nowe)
            for (Rejestr r : {Rejestr::URL, Rejestr::ZW})
                o.nakladanie.push_back(absences::Nakladanie(*db, r, 7, od, do_));
        return o;
    };
    const OdczytRoku jeden = odczytaj();
    // the year's own answers: its periods in the order of their days, whatever their spelling
    const auto dni = [](const std::vector<std::vector<db::Value>>& okresy) {
        std::vector<std::pair<QDate, QDate>> d;
        for (const auto& w : okresy)
            d.emplace_back(w[0].toDate(), w[1].toDate());
        return d;
    };
    // The spelled 2-3 March leave is ordered by its days, ahead of 4-8 March. The leave begun in
    // 2001 is included.
    EXPECT_EQ((std::vector<std::pair<QDate, QDate>>{{{2001, 12, 28}, {2002, 1, 3}},
                                                    {{2002, 3, 2}, {2002, 3, 3}},
                                                    {{2002, 3, 4}, {2002, 3, 8}},
                                                    {{2002, 7, 1}, {2002, 7, 12}}}),
              dni(jeden.urlopyRoku));
    EXPECT_EQ((std::vector<std::pair<QDate, QDate>>{{{2002, 3, 2}, {2002, 3, 3}}, {{2002, 3, 4}, {2002, 3, 8}}}),
              dni(jeden.urlopyMarca));
    // The sick leave spelled with a time, running into 2003, is part of 2002.
    EXPECT_EQ((std::vector<std::pair<QDate, QDate>>{{{2002, 1, 14}, {2002, 1, 18}}, {{2002, 12, 30}, {2003, 1, 2}}}),
              dni(jeden.zwolnieniaRoku));
    EXPECT_EQ(1u, jeden.zwolnieniaStycznia.size());
    // Only New Year's Day, 12 July and 3 March overlap a leave; the range of 2000-2002 overlaps in
    // both registers.
    EXPECT_EQ((std::vector<bool>{true, false, false, false, true, false, false, false, true, false, false, false, false,
                                 false, true, true}),
              jeden.nakladanie);

    // two earlier years, a leave and a sick leave every other month, some spelled otherwise
    for (int rok : {2000, 2001}) {
        // Each earlier year adds six leaves in odd months and six sick leaves in the month after
        // each, besides the two spelled periods below.
        for (int m = 1; m <= 11; m += 2) {
            urlop(7, {rok, m, 3}, {rok, m, 7});
            zwolnienie(QDate(rok, m + 1, 10), QDate(rok, m + 1, 12));
        }
        db->exec("INSERT INTO URL (prc_id, Naz, Data, data_do, Rodzaj) VALUES (7, 'X', ?, ?, 0)",
                 {QString("%1-9-20").arg(rok), QString("25-09-%1").arg(rok)});
        zwolnienie(db::Value(QString("%1-12-20 00:00:00").arg(rok)), db::Value(QString("21-12-%1").arg(rok)));
    }
    const OdczytRoku trzy = odczytaj();
    // The earlier periods change none of 2002's reads, its overlap answers included.
    EXPECT_EQ(jeden, trzy);
    // the history is there to be read
    EXPECT_EQ(18u, OkresyPracownika(*db, Rejestr::URL, "Data", 7, {2000, 1, 1}, {2002, 12, 31}).size());
    // The last day of the spelled September 2001 leave overlaps.
    EXPECT_TRUE(absences::Nakladanie(*db, Rejestr::URL, 7, {2001, 9, 25}, {2001, 9, 25}));
    // The last day of the spelled December 2000 sick leave overlaps too.
    EXPECT_TRUE(absences::Nakladanie(*db, Rejestr::ZW, 7, {2000, 12, 21}, {2000, 12, 21}));
}

} // namespace
