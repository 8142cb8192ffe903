/*
 * Exercises the leave register and the sick-leave register windows against a full test database
 * holding two employees and two March 2002 leave periods of employee 7. Edits typed into the boxes
 * reach the database only when another list item is chosen or the window is rejected, so each test
 * checks storage after one of those steps. Questions, messages and picker windows are answered
 * from a script queued on the fixture's dialogs object in the order the window raises them, and
 * verifyAllUsed checks that none is left over. Rows changed behind the window's back drive the
 * refusal messages and show that the clerk's typing survives them.
 */
#include "absences/ui/frmRejUrl.h"
#include "absences/ui/frmRejZwoln.h"

#include "core/AppContext.h"
#include "support/ScriptedDialogsGTest.h"
#include "support/TestDb.h"
#include "support/WindowTest.h"

#include <QDateEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

using namespace absences;

// Employees 7 "Kowal" and 8 "Nowak"; employee 7 has two leave periods.
class Okna : public testsupport::DialogsTest {
protected:
    // Each employee gets leave due 20 + 6 = 26, the value txtPrzysluguje shows; employee 7 gets
    // the periods 4-8 and 11-15 March (d to d + 4), five days each, with amount 0.
    void SetUp() override
    {
        ctx.Polaczenie = testdb::full();
        ctx.dialogs = &dialogs;
        for (int nr : {7, 8}) {
            db().exec("INSERT INTO PRACDP (PRC_ID, Naz, Imie_1) VALUES (?, ?, 'Jan')",
                      {nr, nr == 7 ? "Kowal" : "Nowak"});
            db().exec("INSERT INTO PRACPR (PRC_ID, il_url, il_zal_url, Zwoln) VALUES (?, 20, 6, 'N')", {nr});
        }
        for (int d : {4, 11})
            db().exec(
                "INSERT INTO URL (prc_id, Naz, Data, data_do, Rodzaj, il_dni, Kwota) VALUES (7, 'Kowal', ?, ?, 0, "
                "5, 0)",
                {QDate(2002, 3, d), QDate(2002, 3, d + 4)});
    }
    db::Database& db() { return ctx.db(); }
    // Defaults to QWidget and returns a pointer so the tests can chain calls on the found control.
    template <class T = QWidget>
    static T* c(QWidget& w, const QString& nazwa)
    {
        return &windowtest::control<T>(w, nazwa);
    }
    static QTreeWidget* lista(QWidget& w) { return c<QTreeWidget>(w, "lvwLista"); }
    // The amount of the period that starts on the given March day, read straight from URL.
    db::Value kwota(int dzien) { return db().scalar("SELECT Kwota FROM URL WHERE Data = ?", {QDate(2002, 3, dzien)}); }

    core::AppContext ctx;
};

TEST_F(Okna, EditsAreStoredIntoTheShownPeriodWhenAnotherIsChosenOrTheWindowCloses)
{
    frmRejUrl w(ctx);
    // On opening, the later period (11 March) is the current item, and the name column shows the
    // surname in capitals.
    ASSERT_EQ(2, lista(w)->topLevelItemCount());
    EXPECT_EQ("11/03/2002", lista(w)->currentItem()->text(0));
    EXPECT_EQ("KOWAL", lista(w)->currentItem()->text(3));
    EXPECT_EQ("26", w.ui.txtPrzysluguje->text());
    EXPECT_FALSE(w.Zmieniony());

    // Typed into the shown 11 March period; choosing the other item stores it as 12 cents and
    // leaves the 4 March amount at zero.
    w.ui.txtKwota->setText("0,125");
    lista(w)->setCurrentItem(lista(w)->topLevelItem(0));
    EXPECT_EQ(db::Value(Currency::fromCents(12)), kwota(11));
    EXPECT_EQ(db::Value(Currency()), kwota(4));
    // The box now shows the 4 March period's own zero amount.
    EXPECT_EQ("0,00", w.ui.txtKwota->text());

    w.ui.cboRodzaj->setCurrentIndex(3);
    w.ui.txtKwota->setText("7");
    // Rejecting the window stores both the kind and the amount into the period shown, 4 March.
    w.reject();
    EXPECT_EQ(db::Value(Currency::fromUnits(7)), kwota(4));
    EXPECT_EQ(db::Value(3), db().scalar("SELECT Rodzaj FROM URL WHERE Data = '2002-03-04'"));
}

// Another writer changes the shown period: the save of the same field is refused in one box
// naming the period and the amount the file holds; the period is shown as the file holds it
// with the typed amount kept, and a second save stores it. A deletion after another change
// is refused too, in a box that says the period was not deleted, shows the field the other
// desk changed with the file's value and says to delete it again.
TEST_F(Okna, APeriodChangedElsewhereSinceItWasShownIsNeitherOverwrittenNorDeletedAndTheTypingStays)
{
    // The refusal opening shared by both messages below, naming the 11-15 March period and
    // employee 7.
    const QString odmowa = "Rekord urlopu od 11-03-2002 do 15-03-2002 pracownika nr 7 (KOWAL) został zmieniony przez "
                           "innego użytkownika po odczytaniu. Zmiany nie zostały zapisane.\n";
    const QString coZrobicWPolu =
        "Zapisz ponownie, aby wpisać swoją zmianę w miejsce zmiany innego użytkownika w tym samym "
        "polu (jego zmiany innych pól zostaną zachowane), albo wyjdź bez zapisywania, aby "
        "zachować jego zmiany.";
    frmRejUrl w(ctx);
    // Changes the amount and the days behind the window after it read the row; the typed 5 below
    // is in the same field as the other writer's 9.
    db().exec("UPDATE URL SET Kwota = ?, il_dni = 4 WHERE Data = '2002-03-11'", {Currency::fromUnits(9)});
    w.ui.txtKwota->setText("5");
    dialogs.expectMessage(odmowa
                          + "Inny użytkownik zmienił też pole zmienione tutaj. W bazie jest teraz:\nKwota: "
                            "9,00\n"
                          + coZrobicWPolu);
    // Choosing another item tries the save, which is refused with one message listing the field
    // both changed and the file's 9,00; the window stays on 11 March.
    lista(w)->setCurrentItem(lista(w)->topLevelItem(0));
    dialogs.verifyAllUsed();
    EXPECT_EQ("11/03/2002", lista(w)->currentItem()->text(0));
    EXPECT_EQ("5", w.ui.txtKwota->text());
    // The untouched days box now holds the other writer's 4, while the typed 5 is kept and the
    // file still has 9.
    EXPECT_EQ("4", w.ui.txtIloscDni->text()) << "the file's value in a box left alone";
    EXPECT_EQ(db::Value(Currency::fromUnits(9)), kwota(11));

    // A second change behind the window, to the days only, makes the deletion below refused even
    // though the clerk confirms it.
    db().exec("UPDATE URL SET il_dni = 3 WHERE Data = '2002-03-11'");
    dialogs.expectQuestion("Czy na pewno usunąć wprowadzony urlop ?", true);
    dialogs.expectMessage(
        "Rekord urlopu od 11-03-2002 do 15-03-2002 pracownika nr 7 (KOWAL) został zmieniony przez innego "
        "użytkownika po odczytaniu. Rekord nie został usunięty.\nInny użytkownik zmienił pole rekordu. W bazie "
        "jest teraz:\nIlość dni: 3\nOkno pokazuje teraz rekord taki, jak jest w bazie: usuń go ponownie, jeśli "
        "nadal ma zostać usunięty.");
    w.ui.cmdUsun->click();
    dialogs.verifyAllUsed();
    // Both periods remain, and the typed amount is still shown after the refusal.
    EXPECT_EQ(2, db().scalar("SELECT COUNT(*) FROM URL").toInt());
    EXPECT_EQ("5", w.ui.txtKwota->text());

    // This save succeeds: the clerk's 5 replaces the amount, while the other desk's days value 3
    // stays.
    lista(w)->setCurrentItem(lista(w)->topLevelItem(0));
    EXPECT_EQ(db::Value(Currency::fromUnits(5)), kwota(11));
    EXPECT_EQ(3, db().scalar("SELECT il_dni FROM URL WHERE Data = '2002-03-11'").toInt()) << "the other desk's";
}

TEST_F(Okna, DeletionAsksAndEmptiesTheRegister)
{
    frmRejUrl w(ctx);
    // Answering no leaves both periods; the question carries the question icon.
    dialogs.expectQuestion("Czy na pewno usunąć wprowadzony urlop ?", false).withIcon(ui::Icon::Question);
    w.ui.cmdUsun->click();
    EXPECT_EQ(2, db().scalar("SELECT COUNT(*) FROM URL").toInt());
    // Two confirmed deletions remove one period each, leaving 1 and then 0.
    for (int zostalo : {1, 0}) {
        dialogs.expectQuestion("Czy na pewno usunąć wprowadzony urlop ?", true);
        w.ui.cmdUsun->click();
        EXPECT_EQ(zostalo, db().scalar("SELECT COUNT(*) FROM URL").toInt());
    }
    // an empty register: fields disabled, deletion does nothing
    EXPECT_EQ(0, lista(w)->topLevelItemCount());
    EXPECT_FALSE(w.ui.txtKwota->isEnabled());
    // No question is scripted for this click, since an empty register has nothing to delete.
    w.ui.cmdUsun->click();
}

// A period another program stored with its dates spelled otherwise ('2002-3-1'), on a file not
// converted: the window lists it by its days, shows it when chosen, stores a change into it and
// deletes it by its key as stored.
TEST_F(Okna, APeriodWhoseDatesAreSpelledOtherwiseIsShownChangedAndDeleted)
{
    // Rewrites the 4 March key without padding and the end date with a time part, the way another
    // program might store them.
    db().exec("UPDATE URL SET Data = '2002-3-4', data_do = '2002-03-08 00:00:00' WHERE Data = '2002-03-04'");
    frmRejUrl w(ctx);
    ASSERT_EQ(2, lista(w)->topLevelItemCount());
    lista(w)->setCurrentItem(lista(w)->topLevelItem(0));
    // Both dates are still shown as days, 04/03/2002 to 08/03/2002.
    EXPECT_EQ("04/03/2002", lista(w)->currentItem()->text(0));
    EXPECT_EQ("08/03/2002", lista(w)->currentItem()->text(1));
    EXPECT_EQ("5", w.ui.txtIloscDni->text());
    w.ui.txtKwota->setText("7");
    lista(w)->setCurrentItem(lista(w)->topLevelItem(1));
    // Found by the key as stored, '2002-3-4', so the change went into that same row.
    EXPECT_EQ(db::Value(Currency::fromUnits(7)), db().scalar("SELECT Kwota FROM URL WHERE Data = '2002-3-4'"));
    lista(w)->setCurrentItem(lista(w)->topLevelItem(0));
    dialogs.expectQuestion("Czy na pewno usunąć wprowadzony urlop ?", true);
    w.ui.cmdUsun->click();
    dialogs.verifyAllUsed();
    EXPECT_EQ(1, db().scalar("SELECT COUNT(*) FROM URL").toInt());
    // Only the 11 March period is left, so the deletion hit the row with the unpadded key.
    EXPECT_EQ(db::Value(QDate(2002, 3, 11)), db().scalar("SELECT Data FROM URL"));
}

TEST_F(Okna, SickLeaveIsRegisteredForTheChosenEmployeeAndShownLast)
{
    // This rate appears as "80" in txtStawPr of the new record.
    ctx.stale.StProcL4 = Currency::fromUnits(80);
    frmRejZwoln w(ctx);
    // With no record shown, the series box is disabled.
    EXPECT_FALSE(w.ui.txtSeria->isEnabled());

    // The employee picker lists numbers padded to three digits; the script chooses employee 8 and
    // confirms.
    dialogs.expectWindow("frmWybPr", [](QDialog& p) {
        auto* l = p.findChild<QTreeWidget*>("lvwLista");
        l->setCurrentItem(l->findItems("008", Qt::MatchExactly, 0).value(0));
        p.findChild<QPushButton*>("cmdWybierz")->click();
    });
    // One day, 5 to 5 March, which the window counts as a duration of 1.
    dialogs.expectWindow("frmData", [](QDialog& d) {
        d.findChild<QDateEdit*>("dtpOd")->setDate({2002, 3, 5});
        d.findChild<QDateEdit*>("dtpDo")->setDate({2002, 3, 5});
        d.findChild<QPushButton*>("cmdOK")->click();
    });
    w.ui.cmdNowa->click();
    ASSERT_EQ(1, lista(w)->topLevelItemCount());
    EXPECT_EQ("8", lista(w)->currentItem()->text(2));
    EXPECT_EQ("1", w.ui.txtCzasTrw->text());
    EXPECT_EQ("80", w.ui.txtStawPr->text());
    EXPECT_TRUE(w.ui.txtSeria->isEnabled());
    // A freshly registered record counts as unchanged.
    EXPECT_FALSE(w.Zmieniony());

    // a cancelled picker registers nothing
    dialogs.expectWindow("frmWybPr", [](QDialog& p) { p.reject(); });
    // Rejecting the picker ends the command, so no date window is scripted and no second ZW row is
    // made.
    w.ui.cmdNowa->click();
    EXPECT_EQ(1, db().scalar("SELECT COUNT(*) FROM ZW").toInt());
}

TEST_F(Okna, AnItemWhosePeriodIsGoneIsReportedAndTheFieldsStay)
{
    frmRejUrl w(ctx);
    // Removes the 4 March period after the window has listed it.
    db().exec("DELETE FROM URL WHERE Data = '2002-03-04'");
    dialogs.expectMessage("FATAL ERROR !!! Nie znaleziono rekordu.").withIcon(ui::Icon::Critical);
    // Choosing its item raises a critical message, and the fields keep the 11 March period with
    // its five days.
    lista(w)->setCurrentItem(lista(w)->topLevelItem(0));
    EXPECT_EQ("5", w.ui.txtIloscDni->text());
    // an edit still goes to the period shown
    w.ui.txtKwota->setText("3");
    // Rejecting then stores the edit into the 11 March period that is still shown.
    w.reject();
    EXPECT_EQ(db::Value(Currency::fromUnits(3)), kwota(11));
}

TEST_F(Okna, ListColumnsShareTheListsWidth)
{
    frmRejUrl w(ctx);
    w.resize(800, 500);
    // Shown so that the viewport has its real width.
    w.show();
    const int szer = lista(w)->viewport()->width();
    // Columns take fixed shares of the viewport, truncated to int: with a width of 700, column 0
    // gets 196 and column 2 gets 70.
    EXPECT_EQ(int(szer * 0.28), lista(w)->columnWidth(0));
    EXPECT_EQ(int(szer * 0.10), lista(w)->columnWidth(2));
    w.hide();
}

} // namespace
