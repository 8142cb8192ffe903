/*
 * Tests Przelicz_Dni, which counts an employee's month from the days-off calendar and the URL and
 * ZW registers. It counts working days, worked Saturdays and Sundays, leave by kind, sick leave
 * and other days, after asking the scripted dialogs. The tests also cover Teksty, UstawDni and
 * WpiszDni, which turn those counts into box texts and store them in the month's PLA and PLB rows.
 * Each test starts from a fresh full database holding February 2002 of the general calendar.
 * OdpowiedziDni carries a batch's answers from one call to the next, so a batch asks its questions
 * only once.
 */
#include "absences/DniMiesiaca.h"

#include "Kalendarz.h"
#include "config/Stale.h"
#include "db/DataError.h"
#include "db/Recordset.h"
#include "payroll/MiesiacPlac.h"
#include "support/BezTypow.h"
#include "support/ScriptedDialogsGTest.h"
#include "support/TestDb.h"
#include "support/ZablokowanyMiesiac.h"

namespace {

using namespace absences;

// The question of an interactive count; licz always scripts it as answered Yes.
const QString Wyliczyc = "Czy wyliczyć ilość przepracowanych dni dla pracownika ?";

// February 2002 (1 Friday, 28 days) for employee 7 on list "A"; the general calendar has
// Saturdays and Sundays off.
class Dni : public testsupport::DialogsTest {
protected:
    void SetUp() override
    {
        // With this setting off, every count is refused before any question is asked.
        stale.AktRejPrzepDni = true;
        // Owner 0 is the general calendar that the tests fall back to.
        testabs::miesiac(*db, 0, 2002, 2);
    }
    // Leave rows carry a kind (Rodzaj, 0 by default); sick-leave rows have none. Both belong to
    // employee 7.
    void okres(const char* tabela, QDate od, QDate do_, int rodzaj = 0)
    {
        if (QString(tabela) == "URL")
            db->exec("INSERT INTO URL (prc_id, Data, data_do, Rodzaj) VALUES (7, ?, ?, ?)", {od, do_, rodzaj});
        else
            db->exec("INSERT INTO ZW (prc_id, Data, data_do) VALUES (7, ?, ?)", {od, do_});
    }
    // One interactive (not batch) count for employee 7, February 2002, after answering Yes.
    std::optional<DniMiesiaca> licz()
    {
        dialogs.expectQuestion(Wyliczyc, true);
        return Przelicz_Dni(*db, dialogs, stale, odp, false, 2002, 2, 7);
    }

    std::unique_ptr<db::Database> db = testdb::full();
    config::Stale stale;
    OdpowiedziDni odp;
};

TEST_F(Dni, LeaveAcrossTheMonthStartCountsOnlyItsDaysInTheMonth)
{
    // 28 January - 3 February: Friday 1 is leave, the weekend 2-3 stays days off
    okres("URL", {2002, 1, 28}, {2002, 2, 3});
    okres("URL", {2002, 2, 11}, {2002, 2, 12}, 2);
    okres("ZW", {2002, 2, 16}, {2002, 2, 18}); // Saturday, Sunday, Monday
    // February has 20 weekdays. Leave covers Friday 1 (kind 0) and Monday 11 to Tuesday 12 (kind
    // 2), so urlop is 3 and rodzaje is {1, 0, 2, ...}. Sick leave counts all three days, Saturday
    // 16 to Monday 18, weekend included. That leaves robocze at 20 - 3 - 1 = 16, and inne at 8
    // weekend days - 2 on sick leave = 6.
    const auto d = licz();
    ASSERT_TRUE(d);
    DniMiesiaca oczekiwane;
    oczekiwane.robocze = 16;
    oczekiwane.urlop = 3;
    oczekiwane.rodzaje = {1, 0, 2, 0, 0, 0, 0};
    oczekiwane.l4 = 3;
    oczekiwane.inne = 6;
    EXPECT_EQ(oczekiwane, *d);
}

TEST_F(Dni, WorkedWeekendDaysAreCountedApart)
{
    // Saturdays 2 and 9 and Sunday 3 become working days. They go to soboty (2) and niedziele (1),
    // not robocze, which stays 20. inne drops to 8 - 3 = 5.
    db->exec("UPDATE KALENDARZ SET Dz2 = 0, Dz3 = 0, Dz9 = 0");
    const auto d = licz();
    ASSERT_TRUE(d);
    EXPECT_EQ(20, d->robocze);
    EXPECT_EQ(2, d->soboty);
    EXPECT_EQ(1, d->niedziele);
    EXPECT_EQ(5, d->inne);
}

TEST_F(Dni, LeaveAndSickLeaveOnOneDayStopTheCount)
{
    // The clash is found even on a calendar day off: the leave on Saturday 2 lies inside the sick
    // leave of 30 January to 2 February.
    okres("URL", {2002, 2, 2}, {2002, 2, 2}); // a day off in the calendar
    okres("ZW", {2002, 1, 30}, {2002, 2, 2});
    dialogs.expectQuestion(Wyliczyc, true);
    dialogs
        .expectMessage("Czas trwania urlopów pokrywa się z czasem trwania zwolnienia L4. Dni nie mogą być wyliczone.")
        .withIcon(ui::Icon::Exclamation);
    EXPECT_EQ(std::nullopt, Przelicz_Dni(*db, dialogs, stale, odp, false, 2002, 2, 7));
    // in a batch nothing is shown
    odp.OdpDniPrac = true;
    EXPECT_EQ(std::nullopt, Przelicz_Dni(*db, dialogs, stale, odp, true, 2002, 2, 7));
}

TEST_F(Dni, RefusalsAndTheEmptyCalendar)
{
    stale.AktRejPrzepDni = false;
    dialogs
        .expectMessage("Rejestracja przepracowanych dni jest wyłączona. Nie można obliczyć ilości przepracowanych dni, "
                       "urlopu i L-4.")
        .withIcon(ui::Icon::Exclamation);
    // Only the interactive call has a scripted message, so the batch refusal that follows shows
    // nothing.
    EXPECT_EQ(std::nullopt, Przelicz_Dni(*db, dialogs, stale, odp, false, 2002, 2, 7));
    EXPECT_EQ(std::nullopt, Przelicz_Dni(*db, dialogs, stale, odp, true, 2002, 2, 7));

    stale.AktRejPrzepDni = true;
    // Answering No gives nullopt, the same as a refusal.
    dialogs.expectQuestion(Wyliczyc, false);
    EXPECT_EQ(std::nullopt, Przelicz_Dni(*db, dialogs, stale, odp, false, 2002, 2, 7));

    // With no calendar rows at all, the count stops after the Yes, with its own message.
    db->exec("DELETE FROM KALENDARZ");
    dialogs.expectQuestion(Wyliczyc, true);
    dialogs.expectMessage("Brak danych w kalendarzu.").withIcon(ui::Icon::Exclamation);
    EXPECT_EQ(std::nullopt, Przelicz_Dni(*db, dialogs, stale, odp, false, 2002, 2, 7));
}

TEST_F(Dni, OwnCalendarsAndTheBatchAnswers)
{
    stale.OsobHarPrac = true;
    const QString Wlasny = "Czy ilość dni wyliczyć z bazy dni wolnych pracownika ?";
    const QString Ogolny = "Brak dni w kalendarzu dla pracownika. Czy szukać dni w kalendarzu dni wolnych ogólnych ?";

    // no own month, answer No: all counts 0
    dialogs.expectQuestion(Wyliczyc, true);
    dialogs.expectQuestion(Wlasny, true);
    dialogs.expectQuestion(Ogolny, false);
    EXPECT_EQ(DniMiesiaca{}, Przelicz_Dni(*db, dialogs, stale, odp, false, 2002, 2, 7));

    // a batch asks each question once and falls back to the general calendar silently
    dialogs.expectQuestion("Czy wyliczać ilość przepracowanych dni dla pracowników ?", true);
    dialogs.expectQuestion("Czy ilość dni wyliczać z bazy dni wolnych pracowników ?", true);
    // Both employees are counted from the general calendar: the two plural questions are asked
    // once, then no question for either employee.
    for (int prc : {7, 8}) {
        const auto d = Przelicz_Dni(*db, dialogs, stale, odp, true, 2002, 2, prc);
        ASSERT_TRUE(d);
        EXPECT_EQ(20, d->robocze);
    }
    // Once employee 8 has his own month with day 1 off, the same batch uses it: 20 - 1 = 19.
    testabs::miesiac(*db, 8, 2002, 2, {{1, 1}});
    EXPECT_EQ(19, Przelicz_Dni(*db, dialogs, stale, odp, true, 2002, 2, 8)->robocze);

    // a No ends every further employee of the run without asking again
    odp = {};
    dialogs.expectQuestion("Czy wyliczać ilość przepracowanych dni dla pracowników ?", false);
    EXPECT_EQ(std::nullopt, Przelicz_Dni(*db, dialogs, stale, odp, true, 2002, 2, 7));
    EXPECT_EQ(std::nullopt, Przelicz_Dni(*db, dialogs, stale, odp, true, 2002, 2, 8));
}

// A month whose PLA and PLB tables another program rebuilt untyped, the employees' numbers
// stored as numbers of no declared kind (an integer, a real 7.0, a REAL column, both):
// employee 7's days are stored in his rows of the list; employee 8, not on it, is still told
// missing.
TEST_F(Dni, BoxesAreStoredInTheRowsOfAnEmployeeWhoseNumberIsStoredWithoutItsKind)
{
    for (const QString& zapis : testdb::Pisownie()) {
        SCOPED_TRACE(zapis.toStdString());
        // Each spelling gets a new database. SetUp is called again to put back the calendar month
        // and the setting.
        db = testdb::full();
        SetUp();
        for (auto t : payroll::TabeleMiesiaca)
            db->Polecenie(payroll::definicjaTabeliMiesiaca(t, 2002, 2));
        for (const char* t : {"PLA200202", "PLB200202"}) {
            db->exec(QString("INSERT INTO %1 (PRC_ID, LISTA) VALUES (7, 'A')").arg(t));
            // Only PRC_ID is rebuilt with the spelling under test, in both tables.
            testdb::przebudujBezTypow(*db, t, {"PRC_ID"}, zapis);
        }
        TekstyDni t;
        t.Dnirob = "12";
        ASSERT_TRUE(WpiszDni(*db, 2002, 2, 7, "A", t));
        EXPECT_EQ(db::Value(12), db->scalar("SELECT DN_RO FROM PLA200202"));
        // Employee 8 has no row on the list, so the store reports false.
        EXPECT_FALSE(WpiszDni(*db, 2002, 2, 8, "A", t));
    }
}

TEST_F(Dni, BoxesAreStoredByTheEmployeesKeyFromTheirLeadingNumbers)
{
    for (auto t : payroll::TabeleMiesiaca)
        db->Polecenie(payroll::definicjaTabeliMiesiaca(t, 2002, 2));
    // Employee 7 is on lists A and B; the store below writes only list A's rows.
    for (const char* lista : {"A", "B"})
        for (const char* t : {"PLA200202", "PLB200202"})
            db->exec(QString("INSERT INTO %1 (PRC_ID, LISTA) VALUES (7, ?)").arg(t), {lista});

    DniMiesiaca d;
    d.robocze = 19;
    d.soboty = 1;
    d.urlop = 1;
    d.rodzaje[0] = 1;
    // The eight texts are the benefit boxes, in the column order of IL_S_REH and the rest.
    TekstyDni t = Teksty(d, {"1", "2", "3", "4", "5", "6", "7", "8"});
    EXPECT_EQ("19", t.Dnirob);
    EXPECT_EQ("1", t.rodzaje[0]);
    // A text keeps only its leading number ("12abc" is stored as 12); text with no number is
    // stored as 0.
    t.Dnirob = "12abc";
    t.Niedziele = "abc";
    t.zasilki[7] = "x";
    ASSERT_TRUE(WpiszDni(*db, 2002, 2, 7, "A", t));

    const auto a = db->query("SELECT DN_RO, DN_SO, DN_NI, DN_PR, DN_URL, IL_S_REH, IL_S_POGCH FROM PLA200202 WHERE "
                             "LISTA = 'A'");
    // DN_PR is the sum DN_RO + DN_SO + DN_NI (12 + 1 + 0 = 13). The first benefit box gives
    // IL_S_REH 1, and the last box, "x", gives IL_S_POGCH 0.
    EXPECT_EQ((std::vector<db::Value>{12, 1, 0, 13, 1, 1, 0}), a[0]);
    EXPECT_EQ(db::Value(1), db->scalar("SELECT DNI_UWYP FROM PLB200202 WHERE LISTA = 'A'"));
    EXPECT_TRUE(db->scalar("SELECT DN_RO FROM PLA200202 WHERE LISTA = 'B'").isNull());
    EXPECT_FALSE(WpiszDni(*db, 2002, 2, 8, "A", t));

    // A locked month is read-only, through either store: the lock read in the store's
    // transaction refuses it, naming the month.
    db->exec("INSERT INTO PLACE (Rok, Mies, akc) VALUES ('2002', '02', 't')");
    t.Dnirob = "5";
    testsupport::oczekujBlokady([&] { WpiszDni(*db, 2002, 2, 7, "A", t); }, QStringLiteral("02.2002"));
    db::Recordset pla, plb;
    pla.openTable(*db, "PLA200202", "LISTA = 'A'");
    plb.openTable(*db, "PLB200202", "LISTA = 'A'");
    testsupport::oczekujBlokady([&] { WpiszDni(*db, 2002, 2, pla, plb, t); }, QStringLiteral("02.2002"));
    // The refused stores leave the earlier 12 in place.
    EXPECT_EQ(db::Value(12), db->scalar("SELECT DN_RO FROM PLA200202 WHERE LISTA = 'A'"));
}

// A batch run sets the counts as numbers; the rows must come out as the boxes' store
// leaves them, the benefit counts read back from the row's own values of every kind.
TEST_F(Dni, CountsSetAsNumbersMatchTheBoxesStore)
{
    for (auto t : payroll::TabeleMiesiaca)
        db->Polecenie(payroll::definicjaTabeliMiesiaca(t, 2002, 2));
    const QString zasilki = "IL_S_REH, IL_Z_RODZ, IL_Z_POR, IL_Z_PIEL, IL_Z_POG, IL_Z_WYCH, IL_Z_REHCH, IL_S_POGCH";
    // whole, empty, fractional (half to even), text with a leading number, out of range, negative
    const std::vector<db::Value> stare{3, db::Value(), 2.5, QString("4x"), 70000, -2, 3.5, QString("abc")};
    for (const char* lista : {"A", "B"}) {
        std::vector<db::Value> v{QString(lista)};
        v.insert(v.end(), stare.begin(), stare.end());
        db->exec(
            QString("INSERT INTO PLA200202 (PRC_ID, LISTA, %1) VALUES (7, ?, ?, ?, ?, ?, ?, ?, ?, ?)").arg(zasilki), v);
        db->exec("INSERT INTO PLB200202 (PRC_ID, LISTA) VALUES (7, ?)", {lista});
    }
    DniMiesiaca d;
    d.robocze = 18;
    d.soboty = 2;
    d.niedziele = 1;
    d.urlop = 4;
    d.l4 = 3;
    d.inne = 2;
    d.rodzaje = {1, 0, 2, 0, 0, 1, 0};

    // The benefit texts are read back from the row itself, so the text path sees what the numeric
    // path keeps.
    const auto ustaw = [&](const char* lista, bool liczbami) {
        db::Recordset pla, plb;
        pla.openTable(*db, "PLA200202", QString("LISTA = '%1'").arg(lista));
        plb.openTable(*db, "PLB200202", QString("LISTA = '%1'").arg(lista));
        std::array<QString, 8> teksty;
        const QStringList nazwy = zasilki.split(", ");
        for (std::size_t k = 0; k < teksty.size(); ++k)
            teksty[k] = pla.text(nazwy[int(k)]);
        ASSERT_TRUE(liczbami ? UstawDni(pla, plb, d) : UstawDni(pla, plb, Teksty(d, teksty)));
        pla.updateBatch();
        plb.updateBatch();
    };
    ustaw("A", true);
    ustaw("B", false);
    const QString pola = "DN_PR, DN_URL, DN_ZAS, DN_RO, DN_SO, DN_NI, DN_INN, " + zasilki;
    const auto a = db->query(QString("SELECT %1 FROM PLA200202 WHERE LISTA = 'A'").arg(pola));
    const auto b = db->query(QString("SELECT %1 FROM PLA200202 WHERE LISTA = 'B'").arg(pola));
    // DN_PR is 18 + 2 + 1 = 21, and DN_ZAS takes the sick-leave count of 3.
    EXPECT_EQ((std::vector<db::Value>{21, 4, 3, 18, 2, 1, 2}), std::vector<db::Value>(a[0].begin(), a[0].begin() + 7));
    // Every column, the odd benefit values included, comes out the same by either path.
    EXPECT_EQ(b[0], a[0]);
    const QString rodzaje = "DNI_UWYP, DN_UBEZPL, DN_UOK, DN_UINNY, DN_UWYCH, DN_UOPDZI, DN_PRZERWY";
    EXPECT_EQ(db->query(QString("SELECT %1 FROM PLB200202 WHERE LISTA = 'B'").arg(rodzaje)),
              db->query(QString("SELECT %1 FROM PLB200202 WHERE LISTA = 'A'").arg(rodzaje)));
    EXPECT_EQ((std::vector<db::Value>{1, 0, 2, 0, 0, 1, 0}),
              db->query(QString("SELECT %1 FROM PLB200202 WHERE LISTA = 'A'").arg(rodzaje))[0]);
}

} // namespace
