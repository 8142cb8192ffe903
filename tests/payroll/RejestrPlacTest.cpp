/*
 * Tests for the month register: creating, listing, showing totals, describing, locking, unlocking
 * and deleting months. Each test creates months through the fixture's utworz, then reopens or
 * positions the shared place, placen and placek recordsets before reading them, because the checks
 * read the recordsets rather than the tables. Locking reads component definitions from szpl, so a
 * change to SZ_PL needs szpl.requery() before the lock sees it. The last test checks that a failed
 * lock leaves the row and all three recordsets as they were.
 */
#include "db/DataError.h"
#include "Miesiace.h"
#include "db/Database.h"
#include "db/Recordset.h"
#include "payroll/RejestrPlac.h"

#include <gtest/gtest.h>

namespace {

using payroll::MiesiacStatus;

class RejestrPlacTest : public testpayroll::MiesiaceTest {
protected:
    // Reads one PLACE column of one month; the column name is spliced into the SQL and the year
    // and month are bound, with the month as two-digit text such as "03".
    db::Value pole(const char* nazwa, const char* rok, const char* mies)
    {
        return db->scalar(QStringLiteral("SELECT %1 FROM PLACE WHERE Rok = ? AND Mies = ?").arg(QLatin1String(nazwa)),
                          {QString::fromLatin1(rok), QString::fromLatin1(mies)});
    }
    // Builds one line per listed month from text, name and status; trimmed so that a month with no
    // status, such as "03.2002 MARZEC", has no trailing space.
    QStringList lista()
    {
        QStringList out;
        for (const auto& m : payroll::MiesiaceRejestru(place))
            out << QStringLiteral("%1 %2 %3").arg(m.tekst, m.nazwa, m.status).trimmed();
        return out;
    }
};

TEST_F(RejestrPlacTest, MonthsAreListedOldestFirstWithTheirNamesAndLock)
{
    // Months are created out of order, so the expected list below checks the sorting and not the
    // insertion order.
    for (auto [rok, mies] : {std::pair{2002, 3}, {2001, 12}, {2002, 1}, {2002, 10}})
        ASSERT_EQ(MiesiacStatus::Gotowe, utworz(rok, mies).status);
    db->exec("UPDATE PLACE SET akc = 't' WHERE Mies = '01'"); // a lower-case flag locks too
    // The register is reopened after the direct UPDATE so that the listing sees the new lock.
    payroll::OtworzRejestr(*db, place, placen, placek);
    EXPECT_EQ((QStringList{"12.2001 GRUDZIEŃ", "01.2002 STYCZEŃ ZABLOKOWANY", "03.2002 MARZEC", "10.2002 PAŹDZIERNIK"}),
              lista());
    // MiesiacZTekstu parses the "MM.YYYY" text shown in the list back into a year and month key.
    const payroll::KluczMiesiaca k = payroll::MiesiacZTekstu(QStringLiteral("10.2002"));
    EXPECT_EQ(2002, k.rok);
    EXPECT_EQ(10, k.mies);
}

TEST_F(RejestrPlacTest, ImpossibleMonthsAreNotCreated)
{
    // Month 13, month 0, year 0 and year 10000 are all refused.
    for (auto [rok, mies] : {std::pair{2002, 13}, {2002, 0}, {0, 5}, {10000, 5}})
        EXPECT_EQ(MiesiacStatus::ZlyMiesiac, utworz(rok, mies).status) << rok << "-" << mies;
    // A refused month leaves neither a PLACE row nor a month table, which is named PLA plus year
    // plus two-digit month, as PLA200213.
    EXPECT_EQ(0, db->scalar("SELECT COUNT(*) FROM PLACE").toInt());
    EXPECT_FALSE(db->tableExists("PLA200213"));
}

TEST_F(RejestrPlacTest, TotalsAreShownWithTwoDecimalsAndTheCountAsStored)
{
    ASSERT_EQ(MiesiacStatus::Gotowe, utworz(2002, 3).status);
    // Expected texts scale the stored sums by 10000 with a comma separator: 12345000 shows as
    // "1234,50" and -1234500 as "-123,45". The count 12 shows as stored, and the NULL do_wyplaty
    // shows as "0".
    db->exec("UPDATE PLACE SET il_wyplat = 12, sum_brutto = 12345000, sum_inne = -1234500, do_wyplaty = NULL");
    payroll::OtworzRejestr(*db, place, placen, placek);
    ASSERT_TRUE(payroll::UstawNaMiesiacu(place, placen, placek, 2002, 3));
    // Finds the PolaSum entry whose box name matches and formats it with TekstSumy; an unknown box
    // name fails the test.
    auto tekst = [&](const char* box) {
        for (const payroll::PoleSumy& p : payroll::PolaSum)
            if (QLatin1String(p.pole) == QLatin1String(box))
                return payroll::TekstSumy(place, p);
        ADD_FAILURE() << box;
        return QString();
    };
    EXPECT_EQ("12", tekst("txtIlewyplat"));
    EXPECT_EQ("1234,50", tekst("txtBrutto"));
    EXPECT_EQ("-123,45", tekst("txtInne"));
    EXPECT_EQ("0", tekst("txtDowyp"));
    // txtFubzdr is never set here and still shows "0,00".
    EXPECT_EQ("0,00", tekst("txtFubzdr"));
    // Positioning on a month with no row returns false, and the totals then read "0".
    EXPECT_FALSE(payroll::UstawNaMiesiacu(place, placen, placek, 2002, 4));
    EXPECT_EQ("0", tekst("txtBrutto"));
}

TEST_F(RejestrPlacTest, ALockedMonthTakesNeitherADescriptionNorADeletion)
{
    ASSERT_EQ(MiesiacStatus::Gotowe, utworz(2002, 3).status);
    ASSERT_EQ(MiesiacStatus::Gotowe, utworz(2002, 4).status);
    // The description goes only to the March row; April's stays empty.
    EXPECT_TRUE(payroll::ZapiszOpis(*db, place, 2002, 3, QStringLiteral("Premia świąteczna")));
    EXPECT_EQ("Premia świąteczna", pole("inf_opis", "2002", "03").toText());
    EXPECT_EQ("", pole("inf_opis", "2002", "04").toText());

    // Locking stores "T" in akc; a second lock of the same month returns false.
    ASSERT_TRUE(payroll::ZablokujMiesiac(*db, szpl, place, placen, placek, 2002, 3, false));
    EXPECT_EQ("T", pole("akc", "2002", "03").toText());
    EXPECT_FALSE(payroll::ZablokujMiesiac(*db, szpl, place, placen, placek, 2002, 3, true));
    EXPECT_FALSE(payroll::ZapiszOpis(*db, place, 2002, 3, QStringLiteral("inny")));
    // A locked month refuses deletion with Zablokowany and keeps its row, description and month
    // table.
    EXPECT_EQ(MiesiacStatus::Zablokowany, payroll::UsunMiesiac(*db, place, placen, placek, 2002, 3).status);
    EXPECT_EQ("Premia świąteczna", pole("inf_opis", "2002", "03").toText());
    EXPECT_TRUE(db->tableExists("PLA200203"));

    // Unlocking stores "N"; unlocking an unlocked month returns false.
    EXPECT_TRUE(payroll::OdblokujMiesiac(*db, place, placen, placek, 2002, 3));
    EXPECT_FALSE(payroll::OdblokujMiesiac(*db, place, placen, placek, 2002, 3));
    EXPECT_EQ("N", pole("akc", "2002", "03").toText());
    // Once unlocked, the month deletes; only April's row remains, and describing the deleted month
    // returns false.
    EXPECT_EQ(MiesiacStatus::Gotowe, payroll::UsunMiesiac(*db, place, placen, placek, 2002, 3).status);
    EXPECT_FALSE(payroll::ZapiszOpis(*db, place, 2002, 3, QStringLiteral("po usunięciu")));
    EXPECT_EQ(1, db->scalar("SELECT COUNT(*) FROM PLACE").toInt());
}

TEST_F(RejestrPlacTest, AFailedLockLeavesTheMonthAndTheRecordsetsAsTheyWere)
{
    ASSERT_EQ(MiesiacStatus::Gotowe, utworz(2002, 3).status);
    // Component 1 gets a new name and szpl is requeried, so a lock that takes new definitions has
    // a different name to copy.
    db->exec("UPDATE SZ_PL SET naz_sk = 'Nowa nazwa' WHERE NR = 1");
    szpl.requery();
    // The trigger aborts every UPDATE on PLACE, so the lock fails after it has started writing.
    db->exec("CREATE TRIGGER bez_zmian BEFORE UPDATE ON PLACE BEGIN SELECT RAISE(ABORT, 'zablokowane'); END");

    EXPECT_THROW(payroll::ZablokujMiesiac(*db, szpl, place, placen, placek, 2002, 3, true), db::DataError);

    // After the failure no recordset holds pending edits, akc is still "N" and PLACEN keeps the
    // old name, so the lock's writes are undone together.
    for (db::Recordset* r : {&place, &placen, &placek})
        EXPECT_FALSE(r->hasPending()) << r->name().toStdString();
    EXPECT_EQ("N", pole("akc", "2002", "03").toText());
    EXPECT_EQ("Płaca zasadnicza", db->scalar("SELECT naz_1 FROM PLACEN").toText());
    // Once the obstacle is gone the lock goes through with the new name.
    db->exec("DROP TRIGGER bez_zmian");
    EXPECT_TRUE(payroll::ZablokujMiesiac(*db, szpl, place, placen, placek, 2002, 3, true));
    EXPECT_EQ("Nowa nazwa", db->scalar("SELECT naz_1 FROM PLACEN").toText());
}

} // namespace
