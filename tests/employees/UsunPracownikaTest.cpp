/*
 * Tests UsunPracownika and its warning text. UsunPracownika first asks whether to delete, then
 * shows a warning that names the employee and says whether his family goes too. Only after two
 * yeses does it delete his rows from the employee tables and his RODZINA rows. The fixture adds
 * employees 5 and 7 with three family rows and opens the shared recordsets, and `dialogs` holds
 * the scripted answers in order. Whatever the answers or the outcome, the RODZINA recordset is
 * left closed.
 */
#include "Pracownicy.h"
#include "employees/PokazanyPracownik.h"
#include "employees/UsunPracownika.h"
#include "employees/UstawPracownika.h"
#include "support/ScriptedDialogsGTest.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

namespace {

class UsunPracownikaTest : public testsupport::DialogsTest {
protected:
    void SetUp() override
    {
        db = testdb::full();
        testprac::dodaj(*db, {5, "ABCDE"});
        testprac::dodaj(*db, {7, "FGHIJ"});
        // Family rows: two for employee 7 and one for employee 5.
        for (auto [prc, rod] : {std::pair{7, 1}, {7, 2}, {5, 1}})
            db->exec("INSERT INTO RODZINA (PRC_ID, ROD_ID) VALUES (?, ?)", {prc, rod});
        testprac::otworz(*db, rs);
    }
    // How many RODZINA rows employee `nr` still has.
    int rodzina(int nr) { return int(db->scalar("SELECT COUNT(*) FROM RODZINA WHERE PRC_ID = ?", {nr}).toInt()); }
    bool usun(const QString& naz, int nr) { return employees::UsunPracownika(*db, rs, dialogs, naz, nr); }

    std::unique_ptr<db::Database> db;
    db::SharedRecordsets rs;
};

TEST(TekstOstrzezeniaUsuniecia, NamesThePersonAndSaysWhetherFamilyGoes)
{
    // The warning without family uses the singular; with family it names the members and uses the
    // plural.
    EXPECT_EQ("Pracownik ABCDE o numerze 7 zostanie usunięty z listy. Upewnij się czy usuwany pracownik nie jest "
              "wpisany na liscie plac lub dni wolnych itp. Czy kontynuować ?",
              employees::TekstOstrzezeniaUsuniecia("ABCDE", 7, false));
    EXPECT_EQ("Pracownik ABCDE o numerze 7 oraz zarejestrowani członkowie jego rodziny zostaną usunięci z list. "
              "Upewnij się czy usuwany pracownik nie jest wpisany na liscie plac lub dni wolnych itp. "
              "Czy kontynuować ?",
              employees::TekstOstrzezeniaUsuniecia("ABCDE", 7, true));
}

TEST_F(UsunPracownikaTest, NoToEitherQuestionDeletesNothing)
{
    // A No to the first question ends the deletion before any warning appears.
    dialogs.expectQuestion(testprac::CzyUsunac, false);
    EXPECT_FALSE(usun("FGHIJ", 7));

    dialogs.expectQuestion(testprac::CzyUsunac, true);
    // A No to the warning also deletes nothing.
    dialogs.expectMessage(testprac::OstrzezenieUsuniecia("FGHIJ", 7, true), ui::Answer::No)
        .withIcon(ui::Icon::Exclamation)
        .withTitle(testprac::TytulOstrzezenie);
    EXPECT_FALSE(usun("FGHIJ", 7));

    // Employee 7 keeps his five rows and both family rows.
    EXPECT_EQ(5, testprac::wierszy(*db, 7));
    EXPECT_EQ(2, rodzina(7));
    EXPECT_FALSE(rs.rsRODZINA.isOpen());
}

TEST_F(UsunPracownikaTest, YesDeletesExactlyThatEmployeeWhereverTheRecordsetsStand)
{
    // Another window left the shared recordsets on employee 5.
    ASSERT_EQ(employees::UstawStatus::Found, employees::UstawPracownika(rs, 5));
    dialogs.expectQuestion(testprac::CzyUsunac, true);
    dialogs.expectMessage(testprac::OstrzezenieUsuniecia("FGHIJ", 7, true), ui::Answer::Yes);

    // The deletion goes by number, not by the rows where the recordsets stand.
    EXPECT_TRUE(usun("FGHIJ", 7));

    EXPECT_EQ(0, testprac::wierszy(*db, 7));
    EXPECT_EQ(0, rodzina(7));
    EXPECT_EQ(5, testprac::wierszy(*db, 5));
    EXPECT_EQ(1, rodzina(5));
    // Each recordset ends up holding only employee 5, with nothing left pending.
    for (db::Recordset* r : employees::RecordsetyPracownika(rs)) {
        EXPECT_EQ(1, r->recordCount()) << r->name().toStdString();
        EXPECT_FALSE(r->hasPending()) << r->name().toStdString();
    }
    EXPECT_FALSE(rs.rsRODZINA.isOpen());
}

TEST_F(UsunPracownikaTest, WarningWithoutFamily)
{
    // Once employee 5 has no family rows, the warning takes its no-family form.
    db->exec("DELETE FROM RODZINA WHERE PRC_ID = 5");
    dialogs.expectQuestion(testprac::CzyUsunac, true);
    dialogs.expectMessage(testprac::OstrzezenieUsuniecia("ABCDE", 5, false), ui::Answer::Yes);
    EXPECT_TRUE(usun("ABCDE", 5));
    EXPECT_EQ(0, testprac::wierszy(*db, 5));
}

TEST_F(UsunPracownikaTest, FailureLeavesEverythingAsItWas)
{
    // The trigger aborts every delete on PRACPR, so the deletion fails partway.
    db->exec("CREATE TRIGGER nie_usuwaj BEFORE DELETE ON PRACPR BEGIN SELECT RAISE(ABORT, 'odmowa'); END");
    dialogs.expectQuestion(testprac::CzyUsunac, true);
    dialogs.expectMessage(testprac::OstrzezenieUsuniecia("FGHIJ", 7, true), ui::Answer::Yes);
    dialogs.expectMessageStartingWith("Pracownik nie został usunięty.").withIcon(ui::Icon::Critical);

    // The failure shows a critical message that starts with this text.
    EXPECT_FALSE(usun("FGHIJ", 7));

    // Nothing of employee 7 is gone, neither in the file nor in any recordset, and nothing is left
    // pending.
    EXPECT_EQ(5, testprac::wierszy(*db, 7));
    EXPECT_EQ(2, rodzina(7));
    for (db::Recordset* r : employees::RecordsetyPracownika(rs)) {
        EXPECT_TRUE(r->exists({db::eq("PRC_ID", 7)})) << r->name().toStdString();
        EXPECT_FALSE(r->hasPending()) << r->name().toStdString();
    }
    EXPECT_FALSE(rs.rsRODZINA.isOpen());
}

} // namespace
