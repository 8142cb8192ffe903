/*
 * Drives the payroll-register window through its widgets and checks both what the list and boxes
 * show and what reaches the database. Every message, question and child dialog is answered from
 * the scripted `dialogs`. The fixture's helpers find children by object name, read the list's rows
 * and current item, and create months before the window opens. They also queue the dialog
 * sequences for creating and locking a month. Each expectation is queued before the click that
 * raises it, in the order the test expects the prompts. Several tests write PLACE directly through
 * db() to stand for another desk working on the same file.
 */
#include "Okna.h"
#include "payroll/RejestrPlac.h"
#include "payroll/ui/frmPlace.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

using payroll::frmPlace;

// The confirmation "&Nowy" raises first; nowy answers it Yes, and the creation test answers it
// itself to check No.
const QString Pytanie = QStringLiteral("Czy na pewno utworzyć nową listę ?");

// Fixture on testpayroll::OknoTest, which supplies the ctx, db() and dialogs that every test here
// uses.
class frmPlaceTest : public testpayroll::OknoTest {
protected:
    // A month made before the window opens.
    void miesiac(int rok, int mies)
    {
        // p, n and k are passed and then dropped unread; only the returned status is checked.
        db::Recordset p, n, k;
        // ASSERT_EQ in a void helper returns only from miesiac, so the calling test goes on after
        // a failure, which gtest still records.
        ASSERT_EQ(payroll::MiesiacStatus::Gotowe,
                  payroll::NowyMiesiac(db(), ctx.rs.rsSZ_PL, p, n, k, rok, mies).status);
    }
    // Reads one column of a PLACE row for year and month given as stored text, e.g.
    // pole("inf_opis", "2002", "03"). The column name is pasted into the SQL, while year and month
    // go as bound parameters.
    db::Value pole(const char* nazwa, const char* rok, const char* mies)
    {
        return db().scalar(QStringLiteral("SELECT %1 FROM PLACE WHERE Rok = ? AND Mies = ?").arg(QLatin1String(nazwa)),
                           {QString::fromLatin1(rok), QString::fromLatin1(mies)});
    }
    // Finds a child by object name, typed as T, which is QWidget unless given. A missing child is
    // reported with its name through EXPECT_NE, which does not stop the test.
    template <class T = QWidget>
    static T* c(QWidget& w, const char* nazwa)
    {
        T* x = w.findChild<T*>(QString::fromLatin1(nazwa));
        EXPECT_NE(nullptr, x) << nazwa;
        return x;
    }
    // The list's rows: "03.2002 MARZEC ZABLOKOWANY".
    static QStringList wiersze(QWidget& w)
    {
        auto* lista = c<QTreeWidget>(w, "lvwLista");
        QStringList t;
        for (int i = 0; i < lista->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* it = lista->topLevelItem(i);
            // The first three columns are joined by spaces. trimmed drops the space left by an
            // empty third column, so an unlocked month reads "03.2002 MARZEC".
            t << QStringLiteral("%1 %2 %3").arg(it->text(0), it->text(1), it->text(2)).trimmed();
        }
        return t;
    }
    static QString wybrany(QWidget& w)
    {
        const QTreeWidgetItem* it = c<QTreeWidget>(w, "lvwLista")->currentItem();
        // An empty string when the list has no current item.
        return it ? it->text(0) : QString();
    }
    static void wybierz(QWidget& w, const QString& tekst)
    {
        auto* lista = c<QTreeWidget>(w, "lvwLista");
        // An exact match on the first column, the "MM.YYYY" text; the assert needs exactly one
        // hit.
        const auto items = lista->findItems(tekst, Qt::MatchExactly, 0);
        ASSERT_EQ(1, items.size()) << tekst.toStdString();
        // Changing the current item is enough for the window to save the previous month's
        // description and load the new month, as the description and lock tests expect.
        lista->setCurrentItem(items.first());
    }
    // "&Nowy" answered up to the month dialog, which gets `mies` and `rok`; `potem` scripts
    // what follows.
    void nowy(QWidget& w, const char* mies, const char* rok, const std::function<void()>& potem = {})
    {
        // The question is answered Yes and must carry the question icon and an empty title.
        dialogs.expectMessage(Pytanie, ui::Answer::Yes).withIcon(ui::Icon::Question).withTitle(QString());
        // The month dialog is filled and confirmed from inside its callback. mies and rok are
        // captured by value because the lambda runs only when the dialog appears.
        dialogs.expectWindow(QStringLiteral("frmInputData"), [=](QDialog& d) {
            d.findChild<QLineEdit*>(QStringLiteral("txtMies"))->setText(QString::fromLatin1(mies));
            d.findChild<QLineEdit*>(QStringLiteral("txtRok"))->setText(QString::fromLatin1(rok));
            d.findChild<QPushButton*>(QStringLiteral("cmdDalej"))->click();
        });
        // potem queues whatever comes after the month dialog, such as the duplicate-month warning.
        if (potem)
            potem();
        windowtest::click(w, "cmdNowy");
    }
    void zablokuj(QWidget& w, bool skladniki)
    {
        // Locking asks twice: first whether to lock, then whether to copy the current component
        // definitions into the month. skladniki answers the second question.
        dialogs.expectQuestion(QStringLiteral("Czy napewno zablokować wybrany miesiąc?"), true);
        dialogs.expectQuestion(
            QStringLiteral("Czy zapisać aktualne dane o składnikach (nazwa składnika, czy brutto, do ZUS, do "
                           "ubezpieczenia zdrowotnego, czy aktywny, kody ZUS) do listy płac za wybrany miesiąc?"),
            skladniki);
        // Command1 is the lock toggle; on a locked month the same button asks to unlock instead.
        windowtest::click(w, "Command1");
    }
};

// With no months, only creating, closing and help are enabled, and the summary boxes stay empty.
TEST_F(frmPlaceTest, AnEmptyRegisterOffersOnlyNewReturnAndHelp)
{
    frmPlace w(ctx);
    EXPECT_EQ(QStringList(), wiersze(w));
    EXPECT_EQ("Lista płac", w.windowTitle());
    EXPECT_EQ(60, w.property("tematPomocy").toInt());
    for (const char* p : {"cmdNowy", "cmdAnuluj", "cmdHelp"})
        EXPECT_TRUE(c(w, p)->isEnabled()) << p;
    for (const char* p : {"cmdUsun", "Command1", "Command2", "txtInfopis"})
        EXPECT_FALSE(c(w, p)->isEnabled()) << p;
    EXPECT_EQ("", c<QLineEdit>(w, "txtBrutto")->text());
    // Delete and a double click do nothing without a month.
    windowtest::press(*c(w, "lvwLista"), Qt::Key_Delete);
    emit c<QTreeWidget>(w, "lvwLista")->itemDoubleClicked(nullptr, 0);
}

// The list stays in date order, so creating 01.2002 puts it before March, while 03.2002 stays
// current.
TEST_F(frmPlaceTest, CreatingListsTheMonthOnceAndKeepsTheLatestSelected)
{
    frmPlace w(ctx);
    nowy(w, "03", "2002");
    EXPECT_EQ(QStringList{"03.2002 MARZEC"}, wiersze(w));
    EXPECT_EQ("03.2002", wybrany(w));
    EXPECT_EQ("0", c<QLineEdit>(w, "txtIlewyplat")->text());
    // A new month starts with zero payouts and a zero gross sum.
    EXPECT_EQ("0,00", c<QLineEdit>(w, "txtBrutto")->text());
    for (const char* p : {"cmdUsun", "Command1", "Command2", "txtInfopis"})
        EXPECT_TRUE(c(w, p)->isEnabled()) << p;

    // A second 03.2002 passes the month dialog and is then refused with a warning; PLACEN still
    // holds one row.
    nowy(w, "03", "2002", [&] {
        dialogs.expectMessage(QStringLiteral("Podany miesiąc już istnieje!")).withIcon(ui::Icon::Exclamation);
    });
    EXPECT_EQ(1, db().scalar("SELECT COUNT(*) FROM PLACEN").toInt());

    nowy(w, "01", "2002");
    EXPECT_EQ((QStringList{"01.2002 STYCZEŃ", "03.2002 MARZEC"}), wiersze(w));
    EXPECT_EQ("03.2002", wybrany(w));
    // Each month gets its own tables named from year and month, e.g. PLD200201 for 01.2002.
    EXPECT_TRUE(db().tableExists("PLD200201"));

    // No to the question or a cancelled month dialog create nothing.
    dialogs.expectQuestion(Pytanie, false);
    windowtest::click(w, "cmdNowy");
    // Yes followed by Anuluj in the month dialog also creates nothing.
    dialogs.expectQuestion(Pytanie, true);
    dialogs.expectWindow(QStringLiteral("frmInputData"),
                         [](QDialog& d) { d.findChild<QPushButton*>(QStringLiteral("cmdAnuluj"))->click(); });
    windowtest::press(*c(w, "txtInfopis"), Qt::Key_Insert); // Insert starts a creation from anywhere
    // Still only the two months created above.
    EXPECT_EQ(2, db().scalar("SELECT COUNT(*) FROM PLACE").toInt());
}

TEST_F(frmPlaceTest, ALockedMonthCannotBeDeletedAndAnOpenOneIsDeletedWhole)
{
    miesiac(2002, 1);
    miesiac(2002, 3);
    frmPlace w(ctx);
    // The window opens with the latest month current, so this locks 03.2002 and copies no
    // components.
    zablokuj(w, false);
    EXPECT_EQ((QStringList{"01.2002 STYCZEŃ", "03.2002 MARZEC ZABLOKOWANY"}), wiersze(w));
    // A locked month's description cannot be edited.
    EXPECT_TRUE(c<QPlainTextEdit>(w, "txtInfopis")->isReadOnly());

    dialogs.expectMessage(QStringLiteral("Miesiąc jest zablokowany i nie można go usunąć"))
        .withIcon(ui::Icon::Exclamation);
    // Deleting a locked month only warns, and its tables stay.
    windowtest::click(w, "cmdUsun");
    EXPECT_TRUE(db().tableExists("PLA200203"));

    dialogs.expectQuestion(QStringLiteral("Czy napewno odblokować wybrany miesiąc?"), true);
    windowtest::click(w, "Command1");
    EXPECT_EQ("03.2002 MARZEC", wiersze(w).last());
    EXPECT_FALSE(c<QPlainTextEdit>(w, "txtInfopis")->isReadOnly());

    const QString usun = QStringLiteral("Czy na pewno chcesz usunąć miesiąc 03-2002 z listy ?");
    // No to the deletion keeps the month. The same question, reached by Delete in the list and
    // answered Yes, removes it.
    dialogs.expectQuestion(usun, false);
    windowtest::click(w, "cmdUsun");
    dialogs.expectMessage(usun, ui::Answer::Yes).withIcon(ui::Icon::Question);
    windowtest::press(*c(w, "lvwLista"), Qt::Key_Delete);
    EXPECT_EQ(QStringList{"01.2002 STYCZEŃ"}, wiersze(w));
    // The remaining month becomes current.
    EXPECT_EQ("01.2002", wybrany(w));
    // The month's rows go from all three tables and its four own tables are dropped, while
    // January's tables stay.
    for (const char* t : {"PLACE", "PLACEN", "PLACEK"})
        EXPECT_EQ(
            0, db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Mies = '03'").arg(QLatin1String(t))).toInt())
            << t;
    for (const char* t : {"PLA200203", "PLB200203", "PLS200203", "PLD200203"})
        EXPECT_FALSE(db().tableExists(QString::fromLatin1(t))) << t;
    EXPECT_TRUE(db().tableExists("PLA200201"));
}

TEST_F(frmPlaceTest, TheDescriptionGoesToTheMonthItWasTypedFor)
{
    miesiac(2002, 1);
    miesiac(2002, 3);
    // January gets sums that the window shows once January is selected: 12345000 is expected as
    // "1234,50" and 4 as "4".
    db().exec("UPDATE PLACE SET sum_brutto = 12345000, il_wyplat = 4 WHERE Mies = '01'");
    frmPlace w(ctx);
    auto* opis = c<QPlainTextEdit>(w, "txtInfopis");
    // The leading X lets Delete at the cursor's start remove one character, which proves the key
    // went to the editor.
    opis->setPlainText(QStringLiteral("XWyrównanie za luty"));
    // Delete while typing the description edits the text, not the register.
    opis->moveCursor(QTextCursor::Start);
    windowtest::press(*opis, Qt::Key_Delete);
    // Changing month stores the text typed for March before loading January's empty description.
    wybierz(w, "01.2002");
    EXPECT_EQ("Wyrównanie za luty", pole("inf_opis", "2002", "03").toText());
    EXPECT_EQ("", pole("inf_opis", "2002", "01").toText());
    EXPECT_EQ("", opis->toPlainText());
    EXPECT_EQ("1234,50", c<QLineEdit>(w, "txtBrutto")->text());
    EXPECT_EQ("4", c<QLineEdit>(w, "txtIlewyplat")->text());

    // Locking saves a pending description first; closing saves one too.
    opis->setPlainText(QStringLiteral("Styczeń zamknięty"));
    zablokuj(w, true);
    EXPECT_EQ("Styczeń zamknięty", pole("inf_opis", "2002", "01").toText());
    wybierz(w, "03.2002");
    opis->setPlainText(QStringLiteral("Marzec"));
    // Closing with Anuluj stores March's pending text and leaves the register's recordset closed.
    windowtest::click(w, "cmdAnuluj");
    EXPECT_EQ("Marzec", pole("inf_opis", "2002", "03").toText());
    EXPECT_FALSE(ctx.rs.rsPLACE.isOpen());
}

// The month's values are read at the click, not taken from what the window loaded when it opened.
TEST_F(frmPlaceTest, AMonthIsShownAsStoredNowThoughAnotherProgramWroteItsRow)
{
    miesiac(2002, 1);
    miesiac(2002, 3);
    frmPlace w(ctx);
    // written past the register's recordset, as another copy of the program writes it
    db().exec("UPDATE PLACE SET sum_brutto = 12345000, sum_ubzdr = 10000, il_wyplat = 4, inf_opis = 'Korekta' "
              "WHERE Mies = '01'");
    // the clerk's click on the month, after the window has been shown
    w.show();
    // Lets the shown window lay out, so visualItemRect gives the row's real position for the
    // click.
    QCoreApplication::processEvents();
    auto* lista = c<QTreeWidget>(w, "lvwLista");
    const QTreeWidgetItem* styczen = lista->findItems(QStringLiteral("01.2002"), Qt::MatchExactly, 0).value(0);
    ASSERT_NE(nullptr, styczen);
    // A real mouse click on January's row, going the way a clerk's click goes rather than through
    // setCurrentItem.
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(styczen).center());
    ASSERT_EQ("01.2002", wybrany(w));
    EXPECT_EQ("4", c<QLineEdit>(w, "txtIlewyplat")->text());
    // The stored 12345000 and 10000 show as 1234,50 and 1,00, so the displayed value is one
    // ten-thousandth of the stored one.
    EXPECT_EQ("1234,50", c<QLineEdit>(w, "txtBrutto")->text());
    EXPECT_EQ("1,00", c<QLineEdit>(w, "txtFubzdr")->text());
    EXPECT_EQ("Korekta", c<QPlainTextEdit>(w, "txtInfopis")->toPlainText());
}

// A month another desk locked (past this desk's recordsets) shows "ZABLOKOWANY" at the
// register's next opening, and in an open register once it is shown, its description then
// locked.
TEST_F(frmPlaceTest, AMonthAnotherDeskLockedShowsLockedAtTheNextOpeningAndWhenShown)
{
    miesiac(2002, 1);
    miesiac(2002, 3);
    {
        // The first window is destroyed before the flag is written, so the second opening reads
        // the changed lock.
        frmPlace w(ctx);
        EXPECT_EQ((QStringList{"01.2002 STYCZEŃ", "03.2002 MARZEC"}), wiersze(w));
    }
    db().exec("UPDATE PLACE SET akc = 'T' WHERE Mies = '03'");
    frmPlace w(ctx);
    EXPECT_EQ((QStringList{"01.2002 STYCZEŃ", "03.2002 MARZEC ZABLOKOWANY"}), wiersze(w));
    // January is locked and March unlocked behind the open window.
    db().exec("UPDATE PLACE SET akc = 'T' WHERE Mies = '01'");
    db().exec("UPDATE PLACE SET akc = 'N' WHERE Mies = '03'");
    wybierz(w, "01.2002");
    // Selecting January reloads its lock, while March still shows the lock read at opening; only
    // the month selected is refreshed.
    EXPECT_EQ((QStringList{"01.2002 STYCZEŃ ZABLOKOWANY", "03.2002 MARZEC ZABLOKOWANY"}), wiersze(w));
    EXPECT_TRUE(c<QPlainTextEdit>(w, "txtInfopis")->isReadOnly());
    wybierz(w, "03.2002");
    // Selecting March then clears its stale mark and makes its description editable.
    EXPECT_EQ((QStringList{"01.2002 STYCZEŃ ZABLOKOWANY", "03.2002 MARZEC"}), wiersze(w));
    EXPECT_FALSE(c<QPlainTextEdit>(w, "txtInfopis")->isReadOnly());
}

TEST_F(frmPlaceTest, OpeningAListAsksForItsSymbolOnlyWithSeveralListsAMonth)
{
    miesiac(2002, 3);
    frmPlace w(ctx);
    // The payroll-list window opens on the month and the symbol chosen.
    const auto otwarta = [&](const char* tytul) {
        dialogs.expectWindow(QStringLiteral("frmPlaceLista"), [=](QDialog& d) {
            EXPECT_EQ(QString::fromUtf8(tytul), d.windowTitle());
            d.reject();
        });
    };
    // Each case sets whether several lists a month are allowed and the answer to the symbol
    // prompt, where nullopt means Cancel. It also gives the symbol and window title expected.
    struct Przypadek {
        const char* nazwa;
        bool wieleList;
        std::optional<QString> odpowiedz;
        QString symbol;
        const char* tytul;
    };
    const Przypadek przypadki[] = {
        {"one list a month", false, std::nullopt, " ", "Lista plac za miesiąc 03.2002"},
        {"first character as typed", true, QStringLiteral("bx"), "b", "Lista plac (b) za miesiąc 03.2002"},
        {"empty answer", true, QString(), " ", "Lista plac za miesiąc 03.2002"},
        {"cancel", true, std::nullopt, " ", "Lista plac za miesiąc 03.2002"},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        // The setting is changed between clicks on one window, so it is read at each Command2.
        ctx.stale.AktOpWieluList = p.wieleList;
        if (p.wieleList)
            dialogs.expectInput(QStringLiteral("Podaj symbol listy.\n(Cancel - wszystkie)"), p.odpowiedz);
        otwarta(p.tytul);
        windowtest::click(w, "Command2");
        EXPECT_EQ(p.symbol, w.SListy);
        // AkcListy stays false while the month is open.
        EXPECT_FALSE(w.AkcListy);
    }
    ctx.stale.AktOpWieluList = false;
    // After locking, a double click on the month opens the list with the locked note in its title
    // and sets AkcListy.
    zablokuj(w, false);
    otwarta("Lista plac za miesiąc 03.2002 - MIESIĄC ZABLOKOWANY");
    auto* lista = c<QTreeWidget>(w, "lvwLista");
    emit lista->itemDoubleClicked(lista->currentItem(), 0);
    EXPECT_TRUE(w.AkcListy);
}

} // namespace
