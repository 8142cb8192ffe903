#include "absences/Rejestry.h"

#include "Kalendarz.h"
#include "config/Stale.h"
#include "support/ScriptedDialogsGTest.h"
#include "support/BezTypow.h"
#include "support/TestDb.h"

namespace {

using namespace absences;

const QString Nakladanie = "Zakres dat rejestrowanego urlopu dla pracownika pokrywa się z innymi już zarejestrowanymi "
                           "urlopami. Urlop nie zostanie zarejestrowane.";
const QString Wyliczyc = "Czy wyliczyć czas trwania urlopu ?";

// Employee 7 is due 20 + 6 days of leave; employee 8 exists too. March 2002 of the general
// calendar: 1 Friday, 2 Saturday (worked, code 0), 9 Saturday (off).
class Rejestry : public testsupport::DialogsTest {
protected:
    void SetUp() override
    {
        for (int nr : {7, 8}) {
            db->exec("INSERT INTO PRACDP (PRC_ID, Naz, Imie_1) VALUES (?, ?, 'Jan')",
                     {nr, nr == 7 ? "Kowal" : "Nowak"});
            db->exec("INSERT INTO PRACPR (PRC_ID, il_url, il_zal_url) VALUES (?, 20, 6)", {nr});
        }
        testabs::miesiac(*db, 0, 2002, 3, {{2, 0}});
    }
    void urlop(int prc, QDate od, QDate do_, double dni = 0, int rodzaj = 0)
    {
        db->exec("INSERT INTO URL (prc_id, Naz, Data, data_do, Rodzaj, il_dni) VALUES (?, 'X', ?, ?, ?, ?)",
                 {prc, od, do_, rodzaj, dni});
    }
    // Registers a leave of employee 7 without counting its days.
    Rejestracja bezLiczenia(int prc, QDate od, QDate do_)
    {
        dialogs.expectQuestion(Wyliczyc, false);
        return ZarejestrujUrlop(*db, dialogs, stale, prc, od, do_);
    }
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
        dialogs.expectMessage(Nakladanie).withIcon(ui::Icon::Exclamation);
        EXPECT_EQ(Rejestracja::Nakladanie, ZarejestrujUrlop(*db, dialogs, stale, 7, p.od, p.do_));
    }
    EXPECT_EQ(1, db->scalar("SELECT COUNT(*) FROM URL").toInt());

    // the days next to it, and the same days for another employee
    EXPECT_EQ(Rejestracja::Zarejestrowano, bezLiczenia(7, {2002, 3, 21}, {2002, 3, 21}));
    EXPECT_EQ(Rejestracja::Zarejestrowano, bezLiczenia(8, {2002, 3, 10}, {2002, 3, 20}));
    EXPECT_EQ(db::Value("Nowak"), db->scalar("SELECT Naz FROM URL WHERE prc_id = 8"));
}

TEST_F(Rejestry, SickLeaveRegisterHasItsOwnOverlapMessageAndIgnoresLeave)
{
    stale.StProcL4 = Currency::fromUnits(80);
    urlop(7, {2002, 3, 1}, {2002, 3, 31});
    EXPECT_EQ(Rejestracja::Zarejestrowano, ZarejestrujZwolnienie(*db, dialogs, stale, 7, {2002, 3, 5}, {2002, 3, 9}));
    dialogs
        .expectMessage("Zakres dat rejestrowanego zwolnienia dla pracownika pokrywa się z innymi już zarejestrowanymi "
                       "zwolnieniami. Zwolnienie nie zostanie zarejestrowane.")
        .withIcon(ui::Icon::Exclamation);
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
    EXPECT_EQ(3, DniUrlopu(*db, 0, {2002, 3, 29}, {2002, 4, 2}, false));
}

TEST_F(Rejestry, RegistrationCountsFromTheChosenCalendarOrStoresZero)
{
    stale.OsobHarPrac = true;
    testabs::miesiac(*db, 7, 2002, 3, {{4, 1}}); // his own calendar has Monday 4 off
    dialogs.expectQuestion(Wyliczyc, true);
    dialogs.expectQuestion("Czy wyliczyć czas trwania urlopu z dni wolnych pracownika ?", true);
    ZarejestrujUrlop(*db, dialogs, stale, 7, {2002, 3, 4}, {2002, 3, 8});
    EXPECT_EQ(4, pole("URL", "il_dni", {2002, 3, 4}).toInt());

    dialogs.expectQuestion(Wyliczyc, true);
    dialogs.expectQuestion("Czy wyliczyć czas trwania urlopu z dni wolnych pracownika ?", false);
    ZarejestrujUrlop(*db, dialogs, stale, 8, {2002, 3, 4}, {2002, 3, 8});
    EXPECT_EQ(5, db->scalar("SELECT il_dni FROM URL WHERE prc_id = 8").toInt());

    dialogs.expectQuestion(Wyliczyc, true);
    dialogs.expectQuestion("Czy wyliczyć czas trwania urlopu z dni wolnych pracownika ?", false);
    dialogs.expectMessage("Nie znaleziono jednego z miesięcy w kalendarzu. Nie można wyliczyć czasu trwania urlopu.")
        .withIcon(ui::Icon::Exclamation);
    EXPECT_EQ(Rejestracja::Zarejestrowano, ZarejestrujUrlop(*db, dialogs, stale, 7, {2002, 3, 29}, {2002, 4, 2}));
    EXPECT_EQ(db::Value(0.0), pole("URL", "il_dni", {2002, 3, 29}));

    db->exec("DELETE FROM KALENDARZ");
    dialogs.expectQuestion(Wyliczyc, true);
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
    EXPECT_EQ("26", p->przysluguje);
    EXPECT_EQ("0,00", p->kwota);
    EXPECT_EQ(-1, CzytajUrlop(*db, {7, {2002, 3, 11}, {2002, 3, 12}})->rodzaj);

    p->rodzaj = 2;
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

    p->kwota = "abc";
    p->ilDni = "abc";
    ZapiszUrlop(*db, k, *p);
    EXPECT_EQ(db::Value(Currency()), pole("URL", "Kwota", {2002, 3, 4}));
    EXPECT_EQ(db::Value(0.0), pole("URL", "il_dni", {2002, 3, 4}));

    // an employee removed from the employee file
    db->exec("DELETE FROM PRACPR WHERE PRC_ID = 7");
    EXPECT_EQ("?", CzytajUrlop(*db, k)->przysluguje);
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
    EXPECT_EQ("1", p->czasTrw);
    EXPECT_EQ("80", p->stawka);
    EXPECT_EQ("10,50", p->kwota);
    EXPECT_FALSE(CzytajZwolnienie(*db, {7, {2002, 3, 5}, {2002, 3, 6}}));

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
    ASSERT_EQ(3u, l.size());
    EXPECT_EQ("05/02/2002", l[0].od);
    EXPECT_EQ("06/02/2002", l[0].do_);
    EXPECT_EQ((KluczOkresu{7, {2002, 3, 5}, {2002, 3, 6}, "2002-03-05", "2002-03-06"}), l[1].klucz);
    EXPECT_EQ("8", l[2].nr);
    EXPECT_EQ("ŁOŚ", l[2].nazwisko);

    EXPECT_TRUE(UsunOkres(*db, Rejestr::URL, l[1].klucz));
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
        EXPECT_EQ(7, ListaOkresow(*db, Rejestr::URL).at(0).klucz.prcId);

        db::RowBaseline odczyt;
        auto p = CzytajUrlop(*db, url, &odczyt);
        ASSERT_TRUE(p);
        EXPECT_EQ("26", p->przysluguje);
        p->informacje = "nowe";
        EXPECT_TRUE(ZapiszUrlop(*db, url, *p, &odczyt));
        EXPECT_EQ(db::Value("nowe"), pole("URL", "inf_opis", {2002, 3, 10}));

        db::RowBaseline odczytZw;
        auto z = CzytajZwolnienie(*db, zw, &odczytZw);
        ASSERT_TRUE(z);
        z->numer = "123";
        EXPECT_TRUE(ZapiszZwolnienie(*db, zw, *z, &odczytZw));
        EXPECT_EQ(db::Value("123"), pole("ZW", "l4_nr", {2002, 4, 1}));

        EXPECT_TRUE(absences::Nakladanie(*db, Rejestr::URL, 7, {2002, 3, 20}, {2002, 3, 22}));
        dialogs.expectMessage(Nakladanie).withIcon(ui::Icon::Exclamation);
        EXPECT_EQ(Rejestracja::Nakladanie, ZarejestrujUrlop(*db, dialogs, stale, 7, {2002, 3, 1}, {2002, 3, 31}));
        EXPECT_EQ(2, db->scalar("SELECT (SELECT COUNT(*) FROM URL) + (SELECT COUNT(*) FROM ZW)").toInt());

        EXPECT_TRUE(UsunOkres(*db, Rejestr::ZW, zw, &odczytZw));
        EXPECT_EQ(0, db->scalar("SELECT COUNT(*) FROM ZW").toInt());
        EXPECT_FALSE(CzytajZwolnienie(*db, zw, nullptr));
        EXPECT_FALSE(ZapiszZwolnienie(*db, zw, *z, nullptr));
        EXPECT_FALSE(UsunOkres(*db, Rejestr::ZW, zw, nullptr));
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
        for (const char* t : {"URL", "ZW"})
            db->exec(QString("INSERT INTO %1 (prc_id, Naz, Data, data_do) VALUES (7, 'X', ?, ?)").arg(t), {od, do_});
        db->exec("UPDATE URL SET Rodzaj = 0, il_dni = 3");
        urlop(7, {2002, 3, 20}, {2002, 3, 22}); // stored as the program stores a date
        ASSERT_EQ(db::Value(od), db->scalar("SELECT +Data FROM URL WHERE il_dni = 3")); // as stored

        const auto l = ListaOkresow(*db, Rejestr::URL);
        ASSERT_EQ(2u, l.size());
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
        EXPECT_EQ(db::Value("zmienione"), db->scalar("SELECT inf_opis FROM URL WHERE Data = ?", {od}));
        EXPECT_NE(db::Value("zmienione"), db->scalar("SELECT inf_opis FROM URL WHERE Data = ?", {QDate(2002, 3, 20)}));

        for (const auto& [z, d] : std::vector<std::pair<QDate, QDate>>{
                 {{2002, 2, 20}, {2002, 3, 1}}, {{2002, 3, 5}, {2002, 3, 5}}, {{2002, 3, 10}, {2002, 3, 12}}})
            EXPECT_TRUE(absences::Nakladanie(*db, Rejestr::URL, 7, z, d)) << z.toString().toStdString();
        EXPECT_FALSE(absences::Nakladanie(*db, Rejestr::URL, 7, {2002, 3, 11}, {2002, 3, 19}));
        EXPECT_FALSE(absences::Nakladanie(*db, Rejestr::URL, 8, {2002, 3, 5}, {2002, 3, 5}));
        EXPECT_TRUE(absences::Nakladanie(*db, Rejestr::ZW, 7, {2002, 3, 10}, {2002, 3, 10}));
        dialogs.expectMessage(Nakladanie).withIcon(ui::Icon::Exclamation);
        EXPECT_EQ(Rejestracja::Nakladanie, ZarejestrujUrlop(*db, dialogs, stale, 7, {2002, 3, 9}, {2002, 3, 11}));
        EXPECT_EQ(Rejestracja::Zarejestrowano, bezLiczenia(7, {2002, 3, 11}, {2002, 3, 19}));

        const auto zw = ListaOkresow(*db, Rejestr::ZW);
        ASSERT_EQ(1u, zw.size());
        const auto z = CzytajZwolnienie(*db, zw[0].klucz, nullptr);
        ASSERT_TRUE(z);
        EXPECT_EQ("10", z->czasTrw);
        EXPECT_TRUE(UsunOkres(*db, Rejestr::ZW, zw[0].klucz));
        EXPECT_EQ(0, db->scalar("SELECT COUNT(*) FROM ZW").toInt());

        EXPECT_TRUE(UsunOkres(*db, Rejestr::URL, k, &odczyt));
        EXPECT_EQ(2, db->scalar("SELECT COUNT(*) FROM URL").toInt());
        EXPECT_TRUE(db->scalar("SELECT 1 FROM URL WHERE Data = ?", {od}).isNull());
        EXPECT_FALSE(CzytajUrlop(*db, k, nullptr));
        EXPECT_FALSE(UsunOkres(*db, Rejestr::URL, k));
    }
}

} // namespace
