/*
 * Google Test suite that drives the payroll list window frmPlaceLista against a test database,
 * mostly for March 2002, whose month tables carry the suffix 200203. The frmPlaceListaTest fixture
 * adds helpers on top of ListaTest: they find boxes by object name, type into a box the way a user
 * does, answer the employee picker and create employees. Another helper counts an employee's rows
 * across the four month tables. Each test seeds rows, opens the window through otworz, then acts
 * by clicks, keys, page changes and selection. It checks the boxes, the messages registered on the
 * dialogs stub before the action that raises them, and what the file holds afterwards. A
 * parameterised suite repeats one locked-month scenario over five write paths, and
 * PodczasPrzebiegu watches painting and posted events while a batch add runs.
 */
#include "ListaFixture.h"
#include "absences/Kalendarz.h"
#include "common/Format.h"
#include "payroll/RejestrPlac.h"
#include "payroll/ui/Chronione.h"
#include "payroll/ui/frmPlace.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using payroll::frmPlaceLista;
using testpayroll::ListaTest;
namespace wt = windowtest;

// Shared helpers for every test below; they reach into the window's ui members and the fixture's
// db() and dialogs.
class frmPlaceListaTest : public ListaTest {
protected:
    // Looks a QLineEdit up by its object name; the Latin-1 conversion means names must be plain
    // ASCII, as every box name here is.
    static QLineEdit& box(QWidget& w, const char* n) { return wt::control<QLineEdit>(w, QString::fromLatin1(n)); }
    static QString tekst(QWidget& w, const char* n) { return box(w, n).text(); }
    // Renders each top-level item as "list number name" from columns 0 to 2, so "A 001 KOWALSKI"
    // reads list A, number 001, surname. Tests compare these strings, and their order is the
    // window's order.
    static QStringList pozycje(frmPlaceLista& w)
    {
        QStringList t;
        for (int i = 0; i < w.ui.lvwPlace->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* it = w.ui.lvwPlace->topLevelItem(i);
            t << QStringLiteral("%1 %2 %3").arg(it->text(0), it->text(1), it->text(2));
        }
        return t;
    }
    // Making an item current is what makes the window show that employee. Changing it away from
    // the shown one is also what stores a pending edit, as several tests rely on.
    static void wybierz(frmPlaceLista& w, int i) { w.ui.lvwPlace->setCurrentItem(w.ui.lvwPlace->topLevelItem(i)); }
    // Types into a box and leaves it, as the user does.
    static void wpisz(QWidget& w, const char* n, const QString& t)
    {
        // Selecting everything first makes the typed text replace the old value instead of being
        // inserted into it. Focusing out afterwards runs the box's leave handling, which a bare
        // setText skips.
        QLineEdit& b = box(w, n);
        wt::focusIn(b);
        b.selectAll();
        wt::typeText(b, t);
        wt::focusOut(b);
    }
    // The picker answered with the employees shown as these numbers ("007"), or cancelled.
    void wybierzWPickerze(const QStringList& numery)
    {
        // The expectation is only registered here; it fires when the window later opens
        // "frmWybPr". It must therefore be set up before the click or key that opens the picker.
        dialogs.expectWindow(QStringLiteral("frmWybPr"), [numery](QDialog& p) {
            auto* l = p.findChild<QTreeWidget*>(QStringLiteral("lvwLista"));
            for (const QString& n : numery)
                l->findItems(n, Qt::MatchExactly, 0).value(0)->setSelected(true);
            // An empty list chooses cmdAnuluj, which is how the tests cancel the picker; any
            // number chooses cmdWybierz.
            p.findChild<QPushButton*>(numery.isEmpty() ? QStringLiteral("cmdAnuluj") : QStringLiteral("cmdWybierz"))
                ->click();
        });
    }
    // An employee the picker lists, paid 3000,00 as component 1.
    void zatrudniony(int nr)
    {
        // The surname Nowak followed by the number is what makes the list later show items such as
        // "A 007 NOWAK7".
        pracownik(nr, 1);
        db().exec(QStringLiteral("UPDATE PRACPR SET Zwoln = 'N', placa_zas = ? WHERE PRC_ID = ?"),
                  {Currency::fromUnits(3000), nr});
        db().exec(QStringLiteral("UPDATE PRACDP SET Naz = ?, Imie_1 = 'Jan' WHERE PRC_ID = ?"),
                  {QStringLiteral("Nowak%1").arg(nr), nr});
    }
    // Employees the batch adds: paid by component 1, the base pay, in use and counting everywhere.
    void zatrudnieni(std::initializer_list<int> numery)
    {
        // Marks component 1 as the base-pay component before the component itself is defined with
        // all four flags set to "T".
        ctx.stale.NrSklPlacaZas = 1;
        skladnik(1, "T", "T", "T", "T");
        for (int nr : numery)
            zatrudniony(nr);
    }
    // Counts rows in PLA, PLB, PLS and PLD for March 2002 only. An employee fully on one list
    // therefore gives 4, and one removed or never added gives 0.
    int wierszy(int nr, const char* lista = "A")
    {
        int n = 0;
        // The four table prefixes; the literal 200203 suffix ties this helper to March 2002
        // whatever month the window was opened for.
        for (const char* t : {"PLA", "PLB", "PLS", "PLD"})
            n += db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(t)
                                 + QStringLiteral("200203 WHERE PRC_ID = ? AND LISTA = ?"),
                             {nr, QString::fromLatin1(lista)})
                     .toInt();
        return n;
    }
    static void klawisz(frmPlaceLista& w, Qt::Key k)
    {
        // Sent straight to the list widget with sendEvent, so the window's key handling runs
        // synchronously before the next line.
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        QCoreApplication::sendEvent(w.ui.lvwPlace, &e);
    }
    // Component 1 in use; employees 1 Kowalski and 2 Nowak on list A.
    void dwaNaLiscieA()
    {
        skladnik(1, "N", "N", "N", "T");
        pracownik(1, 1);
        pracownik(2, 1);
        wiersze(1, "A", "Kowalski", "Jan");
        wiersze(2, "A", "Nowak", "Ewa");
    }
    // Keeps the requested names whose widgets are enabled, in the order given, so expected lists
    // can be written in that same order.
    static QStringList wlaczone(QWidget& w, const QStringList& nazwy)
    {
        QStringList t;
        for (const QString& n : nazwy)
            if (w.findChild<QWidget*>(n)->isEnabled())
                t << n;
        return t;
    }
};

TEST_F(frmPlaceListaTest, ALockedMonthOnListAIsReadOnlyAndOnlyPrintActs)
{
    // Employee 1 is on list A and employee 2 on list B; the window opened for A must show only the
    // first.
    pracownik(1);
    pracownik(2);
    wiersze(1, "A", "Kowalski", "Jan");
    wiersze(2, "B", "Nowak", "Ewa");
    // DODATKI 5 and POTRACENIA 1 are what make txtDodPotr show 4,00 below, that is 5,00 minus
    // 1,00.
    db().exec(QStringLiteral("UPDATE PLA200203 SET DODATKI = ?, POTRACENIA = ?"),
              {Currency::fromUnits(5), Currency::fromUnits(1)});
    // akc = 'T' on the register row is the lock; sum_brutto 77 is checked after closing to prove
    // the totals pass left it alone.
    db().exec(QStringLiteral("UPDATE PLACE SET akc = 'T', sum_brutto = ?"), {Currency::fromUnits(77)});
    auto w = otworz(QStringLiteral("A"), true);

    EXPECT_EQ("Lista plac (A) za miesiąc 03.2002 - MIESIĄC ZABLOKOWANY", w->windowTitle());
    EXPECT_EQ(QStringList{"A 001 KOWALSKI"}, pozycje(*w));
    EXPECT_FALSE(w->ui.cmdNowy->isEnabled());
    EXPECT_FALSE(w->ui.cmdUsun->isEnabled());
    EXPECT_TRUE(w->ui.cmdDrukuj->isEnabled());
    // Przelicz, Command1 and Command3 are the buttons that write into the month, so all three are
    // off once it is locked.
    for (const char* b : {"cmdPrzelicz", "Command1", "Command3"})
        EXPECT_FALSE(wt::control<QPushButton>(*w, QString::fromLatin1(b)).isEnabled()) << b;
    for (const char* b : {"txtKosztyUz", "txtDoWyplaty", "txtDnirob", "txtInnewolne", "txtPaczkaMCS", "txtPlus_1",
                          "txtMinus_15", "txtDataPocz_30"})
        EXPECT_TRUE(box(*w, b).isReadOnly()) << b;
    EXPECT_EQ("Jan", tekst(*w, "txtImie"));
    EXPECT_EQ("4,00", tekst(*w, "txtDodPotr"));
    // Clicking into an amount box names the component from the month's copy but selects
    // nothing.
    QFocusEvent klik(QEvent::FocusIn, Qt::MouseFocusReason);
    // A FocusIn with a mouse reason imitates a click into the box without moving real focus. The
    // window's handler sets the tip label, and the next checks show it left the text unselected.
    QApplication::sendEvent(&box(*w, "txtPlus_1"), &klik);
    EXPECT_EQ("Płaca zasadnicza", wt::control<QLabel>(*w, QStringLiteral("Tips")).text());
    EXPECT_EQ("", box(*w, "txtPlus_1").selectedText());

    // Insert and Delete on the list do nothing; closing writes nothing into the locked month.
    wt::press(*w->ui.lvwPlace, Qt::Key_Insert);
    wt::press(*w->ui.lvwPlace, Qt::Key_Delete);
    w->close();
    // The stored 5,00 and 77,00 are unchanged, so neither the shown employee's recomputation nor
    // the close wrote anything.
    EXPECT_EQ("5,00",
              db().scalar(QStringLiteral("SELECT DODATKI FROM PLA200203 WHERE PRC_ID = 1")).toMoney().toString());
    EXPECT_EQ("77,00", db().scalar(QStringLiteral("SELECT sum_brutto FROM PLACE")).toMoney().toString());
}

TEST_F(frmPlaceListaTest, AListSymbolWithoutRowsAsksWhetherToCreateIt)
{
    pracownik(1);
    pracownik(2);
    wiersze(1, "A", "Kowalski", "Jan");
    wiersze(2, "A", "Nowak", "Ewa");
    const QString pytanie = QStringLiteral("Lista o podanym symbolu nie istnieje.\nCzy chcesz ją utworzyć ?");
    {
        // Declining the question keeps the window on no particular list: the title has no symbol,
        // every list's employees are shown, and SymbolListy is a single space.
        dialogs.expectQuestion(pytanie, false);
        auto w = otworz(QStringLiteral("X"));
        EXPECT_EQ("Lista plac za miesiąc 03.2002", w->windowTitle());
        EXPECT_EQ((QStringList{"A 001 KOWALSKI", "A 002 NOWAK"}), pozycje(*w));
        EXPECT_EQ(" ", w->SymbolListy);
        // The last item is the one shown after opening, which is why the text shows Ewa, not Jan.
        EXPECT_EQ("Ewa", tekst(*w, "txtImie")) << "the last item is shown";
    }
    {
        // Accepting opens the new, empty list X, so only cmdNowy is usable and the page boxes have
        // nothing to edit.
        dialogs.expectQuestion(pytanie, true);
        auto w = otworz(QStringLiteral("X"));
        EXPECT_EQ("Lista plac (X) za miesiąc 03.2002", w->windowTitle());
        EXPECT_TRUE(pozycje(*w).isEmpty());
        EXPECT_TRUE(w->ui.cmdNowy->isEnabled());
        EXPECT_FALSE(w->ui.cmdUsun->isEnabled());
        EXPECT_FALSE(w->ui.cmdDrukuj->isEnabled());
        EXPECT_FALSE(box(*w, "txtDnirob").isEnabled());
    }
    // The symbol is compared exactly: list "a" is not list "A".
    dialogs.expectQuestion(pytanie, true);
    // The seeded list is "A", so a lower-case "a" is a new, empty list and the question is asked
    // again.
    auto w = otworz(QStringLiteral("a"));
    EXPECT_TRUE(pozycje(*w).isEmpty());
}

TEST_F(frmPlaceListaTest, ClosingWritesTheTotalsOfEveryListAndReportsAMissingPlbRowOnce)
{
    pracownik(1);
    pracownik(2);
    pracownik(3);
    wiersze(1, "A", "Kowalski", "Jan");
    wiersze(2, "B", "Nowak", "Ewa");
    wiersze(3, "A", "Zając", "Olga");
    // Money values are raw in ten-thousandths (1234500 shows as 123,45 in a later test). BRUTTO is
    // therefore 100, 200 and 300 for employees 1 to 3, summing to 600.
    db().exec(QStringLiteral("UPDATE PLA200203 SET BRUTTO = PRC_ID * 1000000, DODATKI = 300000, POTRACENIA = 100000"));
    db().exec(QStringLiteral("UPDATE PLB200203 SET FEPRD = 20000, UBZDR = 10000"));
    // With employee 3's PLB row gone, only two PLB rows feed the totals: FEPRD 2 + 2 = 4 and UBZDR
    // 1 + 1 = 2.
    db().exec(QStringLiteral("DELETE FROM PLB200203 WHERE PRC_ID = 3"));
    // employee 3 is shown last: his PLB row is missing
    dialogs.expectMessage(QStringLiteral("CRITICAL ERROR !!! Brak rekordu PLB")).withIcon(ui::Icon::Critical);
    auto w = otworz(QStringLiteral("A"));
    wybierz(*w, 0); // employee 1: his DODATKI are recomputed (no component in use): 0
    // The totals pass at closing meets the missing row again and must tell it in this one further
    // box.
    dialogs.expectMessage(QStringLiteral("CRITICAL ERROR !!! Brak rekordu PLB")).withIcon(ui::Icon::Critical);
    w->close();
    // il_wyplat is 3 because the totals count every list's rows, A and B together, not only the
    // list the window was opened for.
    EXPECT_EQ(QStringList{"3|600|4|2|40"},
              testpayroll::wiersze(db(), QStringLiteral("SELECT il_wyplat, sum_brutto, sum_feprd, sum_ubzdr, sum_inne "
                                                        "FROM PLACE WHERE Rok = '2002' AND Mies = '03'")));
}

TEST_F(frmPlaceListaTest, FlagCaptionsAndActiveComponentsFollowTheDefinitionsOrTheLockedMonth)
{
    // The first three flags become the letters B, Z and U of the caption and the fourth enables
    // the component's box. Component 1 ("T","N","T") therefore shows "B U", component 2 shows
    // three spaces, and component 3, whose fourth flag is "N", stays disabled.
    skladnik(1, "T", "N", "T", "T");
    skladnik(2, "N", "N", "N", "T");
    skladnik(3, "T", "T", "T", "N");
    pracownik(1, 0b111);
    wiersze(1, "A", "Kowalski", "Jan");
    {
        // Opened without arguments, so the window shows the current definitions, not a locked
        // month's copy.
        auto w = otworz();
        EXPECT_EQ("B U", wt::control<QLabel>(*w, QStringLiteral("BZU_1")).text());
        EXPECT_EQ("   ", wt::control<QLabel>(*w, QStringLiteral("BZU_2")).text());
        EXPECT_EQ("BZU", wt::control<QLabel>(*w, QStringLiteral("BZU_3")).text());
        EXPECT_EQ((QStringList{"txtPlus_1", "txtPlus_2"}),
                  wlaczone(*w, {"txtPlus_1", "txtPlus_2", "txtPlus_3", "txtPlus_4"}));
        EXPECT_EQ("Składnik 1", box(*w, "txtPlus_1").toolTip());
        EXPECT_EQ("", box(*w, "txtPlus_3").toolTip());
    }
    // Locked with akt_sp 5: components 1 and 3 are active whatever SZ_PL says, and every box
    // is named from the month's copy.
    db().exec(QStringLiteral("UPDATE PLACE SET akc = 'T', akt_sp = 5"));
    // The name is set only in the month's copy PLACEN, so "Czwarty" appearing below proves the
    // locked month names boxes from that copy.
    db().exec(QStringLiteral("UPDATE PLACEN SET naz_4 = 'Czwarty'"));
    auto w = otworz(QStringLiteral(" "), true);
    EXPECT_EQ((QStringList{"txtPlus_1", "txtPlus_3"}),
              wlaczone(*w, {"txtPlus_1", "txtPlus_2", "txtPlus_3", "txtPlus_4"}));
    EXPECT_EQ("Czwarty", box(*w, "txtPlus_4").toolTip());
}

TEST_F(frmPlaceListaTest, ADeletedEmployeeIsReportedAndStillShown)
{
    // Rows exist for employee 7 but no pracownik(7) was created, which is what makes the window
    // report him as removed from HR.
    wiersze(7, "A", "Kowalski", "Jan");
    db().exec(QStringLiteral("UPDATE PLA200203 SET BRUTTO = 1234500"));
    dialogs
        .expectMessage(QStringLiteral(
            "Uwaga. Pracownik o numerze 7 Jan Kowalski został usunięty z kadr. Próba liczenia płac może okazać się "
            "niemożliwa z zawieszeniem programu łącznie. Usuń pracownika z miesięcznej listy płac."))
        .withIcon(ui::Icon::Critical);
    auto w = otworz();
    // The raw 1234500 is shown to two decimals as 123,45.
    EXPECT_EQ("123,45", tekst(*w, "txtKwotaBr"));
    EXPECT_EQ("", w->ui.txtOpis->toPlainText());
}

TEST_F(frmPlaceListaTest, AnEditIsStoredForTheEmployeeItWasTypedFor)
{
    dwaNaLiscieA();
    // Reads the stored amount of component 1 for one employee, formatted the same way the boxes
    // show money.
    const auto sp1 = [&](int prc) {
        return db().scalar(QStringLiteral("SELECT SP_1 FROM PLS200203 WHERE PRC_ID = ?"), {prc}).toMoney().toString();
    };
    {
        auto w = otworz();
        wybierz(*w, 0);
        // "12,5" is typed with a decimal comma and the box shows it normalised to two decimals.
        wpisz(*w, "txtPlus_1", QStringLiteral("12,5"));
        EXPECT_EQ("12,50", tekst(*w, "txtPlus_1"));
        // Moving to employee 2 is what stores employee 1's pending amount; employee 2's own SP_1
        // stays at zero.
        wybierz(*w, 1);
        EXPECT_EQ("12,50", sp1(1));
        EXPECT_EQ("0,00", sp1(2));
        EXPECT_EQ("0,00",
                  db().scalar(QStringLiteral("SELECT DODATKI FROM PLA200203 WHERE PRC_ID = 1")).toMoney().toString())
            << "recomputed when he is shown again";
        // Choosing the highlighted page stores the amount and removes the highlight; Enter
        // and Esc do nothing.
        wpisz(*w, "txtPlus_1", QStringLiteral("3"));
        // An edit not yet stored highlights page 0 until that page is chosen again.
        EXPECT_TRUE(w->ZakladkaPodswietlona(0));
        // Switching to another page is enough to store the amount typed for employee 2.
        w->ui.tabDane->setCurrentIndex(1);
        EXPECT_EQ("3,00", sp1(2));
        EXPECT_TRUE(w->ZakladkaPodswietlona(0)) << "stored amounts ask for a recalculation";
        EXPECT_TRUE(w->PrzeliczWyrozniony());
        w->ui.tabDane->setCurrentIndex(0);
        EXPECT_FALSE(w->ZakladkaPodswietlona(0));
        // Return and Escape in an amount box neither store the edit nor close the window;
        // isVisible below checks the latter.
        wt::press(box(*w, "txtPlus_1"), Qt::Key_Return);
        wt::press(box(*w, "txtPlus_1"), Qt::Key_Escape);
        EXPECT_TRUE(w->isVisible());
        // The close box loses an edit not yet stored ...
        wpisz(*w, "txtPlus_1", QStringLiteral("7"));
        // The close box drops the pending 7, so the file still holds 3,00 from the page switch.
        w->close();
        EXPECT_EQ("3,00", sp1(2));
    }
    // ... "&Powrót" keeps it.
    auto w = otworz();
    wpisz(*w, "txtPlus_1", QStringLiteral("7"));
    // Unlike the close box, "&Powrót" stores the pending 7 before hiding the window.
    wt::click(*w, "cmdPowrot");
    EXPECT_EQ("7,00", sp1(2));
    EXPECT_FALSE(w->isVisible());
}

// Another desk (another writer on the file) changes the amount the clerk types for the shown
// employee: the move is refused in one box naming him, his list and the month, with the
// amount the file holds.
TEST_F(frmPlaceListaTest, AnEditRefusedOverAnotherDesksChangeNamesTheEmployeeAndTheMonth)
{
    dwaNaLiscieA();
    auto w = otworz();
    wybierz(*w, 0);
    // The file changes after the window read employee 1, so the store triggered by the selection
    // below meets a value it did not read.
    db().exec(QStringLiteral("UPDATE PLS200203 SET SP_1 = ? WHERE PRC_ID = 1"), {Currency::fromUnits(20)});
    wpisz(*w, "txtPlus_1", QStringLiteral("12,5"));
    dialogs
        .expectMessage(QStringLiteral(
            "Rekord pracownika nr 1 (KOWALSKI) na liście płac A za marzec 2002 został zmieniony przez innego "
            "użytkownika po odczytaniu. Kwoty ze strony „Składniki” nie zostały zapisane.\nOd odczytania inny "
            "użytkownik zmienił pole. W bazie jest teraz:\nPLUS (1. Płaca zasadnicza): 20,00\nWpisane wartości zostały "
            "zachowane "
            "w polach: wyjdź z pola ponownie, naciśnij przycisk albo wybierz innego pracownika lub stronę, aby je "
            "zapisać."))
        .withTitle("Błąd !");
    // The selection change is the store attempt; verifyAllUsed confirms the refusal box appeared
    // exactly as registered.
    wybierz(*w, 1);
    dialogs.verifyAllUsed();
    // The refused amount stays in the box so the clerk can store it again.
    EXPECT_EQ("12,50", tekst(*w, "txtPlus_1")) << "the typed amount stays";
}

// An employee of the list without a symbol: his refusal names no list symbol (one space
// before "za"), and each field by the label of its box ("Dni robocze", not the sum of days
// both writes would change).
TEST_F(frmPlaceListaTest, ARefusalOnTheListWithoutASymbolNamesTheBoxesByTheirLabels)
{
    pracownik(5);
    // A single space as list symbol is the list without a symbol, which is why the message below
    // has nothing between "płac" and "za".
    wiersze(5, " ", "Nowak", "Ewa");
    auto w = otworz();
    wybierz(*w, 0);
    // Both day columns change behind the window; the refusal names only the one tied to a box,
    // "Dni robocze".
    db().exec(QStringLiteral("UPDATE PLA200203 SET DN_RO = 4, DN_PR = 4 WHERE PRC_ID = 5"));
    w->ui.tabDane->setCurrentIndex(2);
    // Page 2 holds the working-time boxes; the page switch that follows is what attempts the
    // store.
    wpisz(*w, "txtSoboty", QStringLiteral("3"));
    dialogs
        .expectMessage(QStringLiteral(
            "Rekord pracownika nr 5 (NOWAK) na liście płac za marzec 2002 został zmieniony przez innego użytkownika "
            "po odczytaniu. Dni ze strony „Czas pracy” nie zostały zapisane.\nOd odczytania inny użytkownik zmienił "
            "pole. W bazie jest teraz:\nDni robocze: 4\nWpisane wartości zostały zachowane w polach: wyjdź z pola "
            "ponownie, naciśnij przycisk albo wybierz innego pracownika lub stronę, aby je zapisać."))
        .withTitle("Błąd !");
    w->ui.tabDane->setCurrentIndex(0);
    dialogs.verifyAllUsed();
    EXPECT_EQ("3", tekst(*w, "txtSoboty"));
    // txtDnirob now shows the file's 4, while the refused Soboty keeps the typed 3.
    EXPECT_EQ("4", tekst(*w, "txtDnirob"));
}

TEST_F(frmPlaceListaTest, AMonthDeletedByAnotherProgramIsToldOnceAndTheWindowCloses)
{
    dwaNaLiscieA();
    const auto usunMiesiac = [&] {
        // Dropping all four tables imitates another program deleting the month between the edit
        // and its store.
        for (const char* t : {"PLA", "PLB", "PLS", "PLD"})
            db().Polecenie(QStringLiteral("DROP TABLE ") + QString::fromLatin1(t) + QStringLiteral("200203"));
    };
    auto w = otworz();
    wybierz(*w, 0);
    wpisz(*w, "txtPlus_1", QStringLiteral("12,5"));
    usunMiesiac(); // another copy of the program deletes the month meanwhile
    dialogs.expectMessage(QStringLiteral("Miesiąc został usunięty przez inny program.")).withIcon(ui::Icon::Critical);
    wybierz(*w, 1); // the edit's store finds the tables gone
    // After the message the window marks the month deleted, hides itself and closes the PLA
    // recordset.
    EXPECT_TRUE(w->MiesiacUsuniety());
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(ctx.rs.rsPLA.isOpen());
    dialogs.verifyAllUsed(); // told once, nothing computed after it
    EXPECT_EQ(1, dialogs.messages().size());
}

// How a failure is told is decided by the window whose handler met it: the window of 03.2002
// takes a missing table of its own month (told once, the window closes, the rest of that
// handler silent); the window of another month, opened later, and the other payroll windows
// (the boundary's own reporter) report it as it is.
TEST_F(frmPlaceListaTest, AMissingMonthTableIsToldAsTheWindowRunningTheHandlerTellsIt)
{
    // April 2002 must exist so that a second month window can run the same failing read.
    miesiac(2002, 4);
    int zamknietoMarzec = 0;
    int zamknietoKwiecien = 0;
    // Each OknoMiesiaca gets the dialogs stub, its month, and a callback that counts the closings
    // it requests.
    payroll::detail::OknoMiesiaca marzec(dialogs, 2002, 3, [&] { ++zamknietoMarzec; });
    payroll::detail::OknoMiesiaca kwiecien(dialogs, 2002, 4, [&] { ++zamknietoKwiecien; });
    db().Polecenie(QStringLiteral("DROP TABLE PLA200203"));
    const auto czytaj = [&] { db().scalar(QStringLiteral("SELECT COUNT(*) FROM PLA200203")); };
    const QString brak = QStringLiteral("Operacja nie została wykonana: brak tabeli ");

    // The plain boundary ui::guarded reports the missing table with the generic error title and
    // returns false.
    dialogs.expectMessageStartingWith(brak).withTitle(ui::ErrorTitle);
    EXPECT_FALSE(ui::guarded(dialogs, czytaj));
    dialogs.expectMessageStartingWith(brak).withTitle(ui::ErrorTitle);
    // April's window treats a missing March table as any other failure, since it is not its own
    // month.
    EXPECT_FALSE(kwiecien.chronione(czytaj));
    dialogs.expectMessage(QStringLiteral("Miesiąc został usunięty przez inny program."))
        .withIcon(ui::Icon::Critical)
        .withTitle(ui::ErrorTitle);
    // March's window tells the month deleted once and asks to close; the repeated call below
    // returns false with no further box and no second closing.
    EXPECT_FALSE(marzec.chronione(czytaj));
    EXPECT_FALSE(marzec.chronione(czytaj));
    EXPECT_TRUE(marzec.usuniety());
    EXPECT_FALSE(kwiecien.usuniety());
    EXPECT_EQ(1, zamknietoMarzec);
    EXPECT_EQ(0, zamknietoKwiecien);
    dialogs.verifyAllUsed();
    // Three boxes in all: one from the generic boundary, one from April, one from March.
    EXPECT_EQ(3, dialogs.messages().size());
}

TEST_F(frmPlaceListaTest, LeavingOtherDaysOffChecksTheDaysOfTheMonthOnce)
{
    pracownik(1);
    // The extra arguments put the rows in April 2002, so the month tables here carry the suffix
    // 200204.
    wiersze(1, "A", "Kowalski", "Jan", 2002, 4);
    auto w = otworz(QStringLiteral(" "), false, 2002, 4);
    wpisz(*w, "txtDnirob", QStringLiteral("21"));
    wpisz(*w, "txtWypocz", QStringLiteral("0"));
    // Leaving Inne wolne is what runs the days-of-month check; the boxes before it do not.
    wpisz(*w, "txtInnewolne", QStringLiteral("9"));
    dialogs
        .expectMessage(
            QStringLiteral("Uwaga! Ilość dni zapisanych nie jest zgodna z faktyczną ilością dni w miesiącu."))
        .withIcon(ui::Icon::Exclamation);
    // Changing Inne wolne to 8 passes the check, so no second box is registered.
    wpisz(*w, "txtInnewolne", QStringLiteral("8"));
    wpisz(*w, "txtWypocz", QStringLiteral("1"));
    // Wypocz was changed after Inne wolne was left, so the leave count in txtCzasnaurl is still
    // the earlier value.
    EXPECT_EQ("0", tekst(*w, "txtCzasnaurl")) << "recomputed only when Inne wolne is left";
    EXPECT_TRUE(w->ZakladkaPodswietlona(1));
    wt::click(*w, "cmdPowrot");
    // The store on "&Powrót" writes the typed days; the last column reads DN_PR + DN_INN as one
    // sum.
    EXPECT_EQ(QStringList{"21|0|8|29"}, testpayroll::wiersze(db(), QStringLiteral("SELECT DN_RO, DN_URL, DN_INN, "
                                                                                  "DN_PR + DN_INN FROM PLA200204")));
    EXPECT_EQ(QStringList{"1"}, testpayroll::wiersze(db(), QStringLiteral("SELECT DNI_UWYP FROM PLB200204")));
}

TEST_F(frmPlaceListaTest, PeriodDatesAreStoredWhenThePageChanges)
{
    skladnik(1, "T", "T", "T", "T");
    pracownik(1, 1);
    wiersze(1, "A", "Kowalski", "Jan");
    // Reads the start and end date of period 1 as the file stores them, in day-month-year order
    // with hyphens.
    const auto daty = [&] { return testpayroll::wiersze(db(), QStringLiteral("SELECT SOD_1, SDO_1 FROM PLD200203")); };
    auto w = otworz();
    w->ui.tabDane->setCurrentIndex(3);
    // the box's own check on leaving would empty an impossible date; the store carries it
    box(*w, "txtDataPocz_1").setText(QStringLiteral("31/04/2002"));
    box(*w, "txtDataKonc_1").setText(QStringLiteral("05/05/2002"));
    w->ui.tabDane->setCurrentIndex(0);
    // The impossible 31 April is stored as the following day, 1 May 2002, when page 0 is chosen.
    EXPECT_EQ(QStringList{"01-05-2002|05-05-2002"}, daty());
    w->ui.tabDane->setCurrentIndex(3);
    // An emptied end date is stored as NULL, while the start date keeps its value.
    box(*w, "txtDataKonc_1").clear();
    wt::click(*w, "cmdPowrot");
    EXPECT_EQ(QStringList{"01-05-2002|NULL"}, daty());
}

TEST_F(frmPlaceListaTest, MulticashFieldsAreShownForAccountPaymentAndWrittenOnlyForAShownEmployee)
{
    ctx.stale.MCSAkt = true;
    // Employee 1's payment field is a lower-case "t" and still counts as account payment, since
    // his Multicash fields become visible.
    pracownik(1, 0, 0, QStringLiteral("t"));
    pracownik(2, 0, 0, QStringLiteral("N"));
    wiersze(1, "A", "Kowalski", "Jan");
    wiersze(2, "A", "Nowak", "Ewa");
    const auto plb = [&] {
        return testpayroll::wiersze(db(), QStringLiteral("SELECT PRC_ID, PACZKA, WYS_MCS FROM PLB200203 ORDER BY 1"));
    };
    auto w = otworz();
    // Employee 2, the last item, is shown on opening, and he is paid in cash, so the fields stay
    // hidden.
    EXPECT_FALSE(box(*w, "txtWyslaneMCS").isVisibleTo(w.get())) << "employee 2 is paid in cash";
    wybierz(*w, 0);
    EXPECT_TRUE(box(*w, "txtWyslaneMCS").isVisibleTo(w.get()));
    EXPECT_TRUE(wt::control<QLabel>(*w, QStringLiteral("labPaczka")).isVisibleTo(w.get()));
    EXPECT_EQ("N", tekst(*w, "txtWyslaneMCS"));
    wpisz(*w, "txtWyslaneMCS", QStringLiteral("t"));
    // The typed "t" is shown upper-case.
    EXPECT_EQ("T", tekst(*w, "txtWyslaneMCS"));
    wpisz(*w, "txtPaczkaMCS", QStringLiteral("150"));
    // 150 is not kept: the box shows 0 after leaving. The "07" that follows is stored as 7.
    EXPECT_EQ("0", tekst(*w, "txtPaczkaMCS"));
    wpisz(*w, "txtPaczkaMCS", QStringLiteral("07"));
    // Employee 2 was never shown after employee 1's edits, so his PLB row keeps its 0 and NULL.
    EXPECT_EQ((QStringList{"1|7|T", "2|0|NULL"}), plb());

    // Employee 2's PLS row is missing: after the message nothing is written for anyone.
    db().exec(QStringLiteral("DELETE FROM PLS200203 WHERE PRC_ID = 2"));
    // The recordset is requeried so the window's open PLS recordset no longer holds employee 2's
    // deleted row.
    ctx.rs.rsPLS.requery();
    dialogs.expectMessage(QStringLiteral("CRITICAL ERROR !!! Brak rekordu PLS")).withIcon(ui::Icon::Critical);
    wybierz(*w, 1);
    wpisz(*w, "txtPaczkaMCS", QStringLiteral("5"));
    wpisz(*w, "txtWyslaneMCS", QStringLiteral("T"));
    // Both writes after the missing-row message leave the file exactly as it was, for employee 1
    // as well.
    EXPECT_EQ((QStringList{"1|7|T", "2|0|NULL"}), plb());
}

TEST_F(frmPlaceListaTest, CountingTheDaysFillsThePageAndStoresIt)
{
    ctx.stale.AktRejPrzepDni = true;
    testabs::miesiac(db(), 0, 2002, 2);
    // A leave of type 2 from 11 to 12 February, the two days the count later shows as leave.
    db().exec(QStringLiteral("INSERT INTO URL (prc_id, Data, data_do, Rodzaj) VALUES (7, ?, ?, 2)"),
              {QDate(2002, 2, 11), QDate(2002, 2, 12)});
    pracownik(7);
    wiersze(7, "A", "Kowalski", "Jan", 2002, 2);
    auto w = otworz(QStringLiteral(" "), false, 2002, 2);
    // Set without leaving the box, so the value reaches the file only through the counting
    // button's store.
    box(*w, "txtZaspor").setText(QStringLiteral("1"));
    dialogs.expectQuestion(QStringLiteral("Czy wyliczyć ilość przepracowanych dni dla pracownika ?"), true);
    wt::click(*w, "Command3");
    // 18 working days, 2 leave and 8 other days off add up to 28, the length of February 2002.
    EXPECT_EQ("18", tekst(*w, "txtDnirob"));
    EXPECT_EQ("2", tekst(*w, "txtCzasnaurl"));
    EXPECT_EQ("2", tekst(*w, "txtOkol"));
    EXPECT_EQ("8", tekst(*w, "txtInnewolne"));
    // Counting stores the days itself, so no unsaved-days flag remains.
    EXPECT_FALSE(w->ZmianyDni);
    EXPECT_EQ(QStringList{"18|2|8|1|2"},
              testpayroll::wiersze(db(), QStringLiteral("SELECT a.DN_RO, a.DN_URL, a.DN_INN, a.IL_Z_POR, b.DN_UOK "
                                                        "FROM PLA200202 a JOIN PLB200202 b ON b.PRC_ID = a.PRC_ID")));
}

TEST_F(frmPlaceListaTest, UstawNaSelectsTheExactListAndNumber)
{
    pracownik(1000);
    pracownik(7);
    wiersze(7, "A", "Kowalski", "Jan");
    wiersze(7, "B", "Kowalski", "Jan");
    wiersze(1000, "A", "Nowak", "Ewa");
    auto w = otworz();
    // Picks list and number together: employee 7 is on both A and B, and the list decides which
    // item becomes current.
    w->Ustaw_na(QStringLiteral("A"), 7);
    EXPECT_EQ("A 007 KOWALSKI", pozycje(*w).at(w->ui.lvwPlace->indexOfTopLevelItem(w->ui.lvwPlace->currentItem())));
    w->Ustaw_na(QStringLiteral("A"), 100);
    // No item is A 100, so the current employee stays 7; the number is matched whole, not as a
    // prefix of 1000.
    EXPECT_EQ(7, w->NrPracownika) << "100 is not 1000";
    w->Ustaw_na(QStringLiteral("B"), 7);
    EXPECT_EQ("B 007 KOWALSKI", pozycje(*w).at(w->ui.lvwPlace->indexOfTopLevelItem(w->ui.lvwPlace->currentItem())));
}

TEST_F(frmPlaceListaTest, InsertAddsOneEmployeeAfterStoringTheShownOnesEditAndShowsHisWorkingTime)
{
    ctx.stale.NrSklPlacaZas = 1;
    skladnik(1, "T", "T", "T", "T");
    pracownik(1, 1);
    wiersze(1, "A", "Kowalski", "Jan");
    zatrudniony(7);
    auto w = otworz(QStringLiteral("A"));
    ASSERT_EQ(1, w->NrPracownika);
    // setText marks the components changed without leaving the box; Insert must store this for
    // employee 1 before adding anyone.
    box(*w, "txtPlus_1").setText(QStringLiteral("1500"));
    ASSERT_TRUE(w->ZmianySkladnikow);

    wybierzWPickerze({QStringLiteral("007")});
    dialogs.expectMessage(QStringLiteral("Rejestracja przepracowanych dni jest wyłączona. Nie można obliczyć ilości "
                                         "przepracowanych dni, urlopu i L-4."));
    // Insert on the list opens the picker, adds the chosen employee and, as a single add, counts
    // his days, which here only tells that day registration is off.
    klawisz(*w, Qt::Key_Insert);
    // Four rows, one in each month table, for the new employee.
    EXPECT_EQ(4, wierszy(7));
    EXPECT_EQ(QStringList({"A 001 KOWALSKI", "A 007 NOWAK7"}), pozycje(*w));
    EXPECT_EQ(7, w->NrPracownika);
    EXPECT_EQ(2, w->ui.tabDane->currentIndex()) << "Czas pracy";
    EXPECT_TRUE(w->ZakladkaPodswietlona(1));
    EXPECT_EQ("3000,00", tekst(*w, "txtPlus_1"));
    // Employee 1 keeps 1500 from the pending edit and the new employee starts from his base pay of
    // 3000.
    EXPECT_EQ(QStringList({"1|1500", "7|3000"}),
              testpayroll::wiersze(db(), QStringLiteral("SELECT PRC_ID, SP_1 FROM PLS200203 ORDER BY PRC_ID")))
        << "the edit went to the employee it was typed for";
    EXPECT_EQ(QStringList({"0|0"}),
              testpayroll::wiersze(db(), QStringLiteral("SELECT BRUTTO, DO_WYPLATY FROM PLA200203 WHERE PRC_ID = 7")))
        << "a single employee is not recalculated";

    wybierzWPickerze({QStringLiteral("007")});
    // Choosing an employee already on the list is refused and no rows are added, so the count
    // stays at 4.
    dialogs.expectMessage(QStringLiteral("Nie można wprowadzić dwa razy tej samej osoby na jedną listę!"));
    wt::click(*w, "cmdNowy");
    EXPECT_EQ(4, wierszy(7));

    // Cancelling the picker adds nobody and raises no further box.
    wybierzWPickerze({});
    wt::click(*w, "cmdNowy");
    EXPECT_TRUE(dialogs.verifyAllUsed());
}

TEST_F(frmPlaceListaTest, ABatchAddsAndComputesEveryNewEmployeeAndShowsTheCalculation)
{
    zatrudnieni({7, 8, 9});
    wiersze(8, "A", "Nowak8", "Jan");
    auto w = otworz(QStringLiteral("A"));
    wybierzWPickerze({QStringLiteral("007"), QStringLiteral("008"), QStringLiteral("009")});
    wt::click(*w, "cmdNowy");
    // A batch does not count days per employee, so the picker is the only logged dialog.
    EXPECT_TRUE(dialogs.log().size() == 1) << "nothing but the picker: " << dialogs.logText().toStdString();
    EXPECT_EQ(QStringList({"A 007 NOWAK7", "A 008 NOWAK8", "A 009 NOWAK9"}), pozycje(*w));
    EXPECT_EQ(0, w->ui.tabDane->currentIndex()) << "Wyliczenia";
    EXPECT_EQ(9, w->NrPracownika);
    // The notice keeps the last number computed, but is hidden once the run ends.
    EXPECT_EQ("PROSZĘ CZEKAĆ ! Wyliczanie pracownika nr 9", w->ui.labAutomat->text());
    EXPECT_FALSE(w->ui.labAutomat->isVisible()) << "the notice shows during the run only";
    const QStringList policzone = testpayroll::wiersze(
        db(), QStringLiteral("SELECT PRC_ID, BRUTTO, DO_WYPLATY > 0 FROM PLA200203 ORDER BY PRC_ID"));
    // Employee 8 was already on list A, so the batch passed over him and he was not computed.
    EXPECT_EQ(QStringList({"7|3000|1", "8|0|0", "9|3000|1"}), policzone);
}

// Another desk (another writer on the file) puts employee 8 on the list after this window
// read the month: the batch of 7, 8 and 9 passes over him without a message, as it passes
// over one the window lists, and adds 7 and 9; the window lists all three, each on the list
// once, 8 by the other desk's rows.
TEST_F(frmPlaceListaTest, ABatchPassesOverAnotherDesksEmployeeWithoutAMessageAndAddsTheRest)
{
    zatrudnieni({7, 8, 9});
    auto w = otworz(QStringLiteral("A"));
    wiersze(8, "A", "Nowak8", "Jan");
    // The rowid is kept to prove the batch did not rewrite employee 8's row written by the other
    // desk.
    const db::Value wiersz8 = db().scalar(QStringLiteral("SELECT rowid FROM PLA200203 WHERE PRC_ID = 8"));
    wybierzWPickerze({QStringLiteral("007"), QStringLiteral("008"), QStringLiteral("009")});
    wt::click(*w, "cmdNowy");
    EXPECT_TRUE(dialogs.verifyAllUsed());
    EXPECT_EQ(1, dialogs.log().size()) << "nothing but the picker: " << dialogs.logText().toStdString();
    EXPECT_EQ(QStringList({"A 007 NOWAK7", "A 008 NOWAK8", "A 009 NOWAK9"}), pozycje(*w));
    for (int nr : {7, 8, 9})
        EXPECT_EQ(4, wierszy(nr)) << nr;
    EXPECT_EQ(wiersz8, db().scalar(QStringLiteral("SELECT rowid FROM PLA200203 WHERE PRC_ID = 8")));
}

// What the window does while a batch runs: each painting of the notice (its text, its width
// and the width its text needs) and whether an event posted before the run reached the
// window while the notice still showed.
class PodczasPrzebiegu : public QObject {
public:
    // One painting of the notice label: its text, its current width and the width that text needs
    // in the label's font.
    struct Obraz {
        QString tekst;
        int szerokosc;
        int potrzeba;
    };
    // Filters both the notice label and the window itself; the filter does not remove itself, so
    // it runs as long as this object lives.
    explicit PodczasPrzebiegu(frmPlaceLista& w) : w_(w)
    {
        w.ui.labAutomat->installEventFilter(this);
        w.installEventFilter(this);
    }
    std::vector<Obraz> obrazy;
    // Stays empty if the posted user event never reached the window, and otherwise records whether
    // the notice was visible at that moment.
    std::optional<bool> zdarzenieWTrakcie;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        QLabel* l = w_.ui.labAutomat;
        if (o == l && e->type() == QEvent::Paint)
            obrazy.push_back({l->text(), l->width(), l->fontMetrics().horizontalAdvance(l->text())});
        if (o == &w_ && e->type() == QEvent::User)
            zdarzenieWTrakcie = l->isVisible();
        // Returning false lets every event continue to its target, so watching changes nothing in
        // the run.
        return false;
    }

private:
    frmPlaceLista& w_;
};

TEST_F(frmPlaceListaTest, TheBatchNoticeShowsEveryNumberWholeAndTheWindowPaintsButTakesNoClick)
{
    // Numbers of three, three and five digits test that the notice is wide enough for each.
    zatrudnieni({7, 123, 10000});
    auto w = otworz(QStringLiteral("A"));
    // The window must be exposed, or the label would never receive paint events to record.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    PodczasPrzebiegu przebieg(*w);
    // a click on "&Usuń prac." and on "&Powrót" waiting when the run starts
    for (QPushButton* b : {w->ui.cmdUsun, w->ui.cmdPowrot})
        for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            // The click lands in the centre of each button, in local and global coordinates.
            const QPointF srodek = QRectF(b->rect()).center();
            QCoreApplication::postEvent(
                b, new QMouseEvent(t, srodek, b->mapToGlobal(srodek), Qt::LeftButton,
                                   t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier));
        }
    // Posted before the run and with no handler in the window; the filter only records when it
    // arrives.
    QCoreApplication::postEvent(w.get(), new QEvent(QEvent::User));
    wybierzWPickerze({QStringLiteral("007"), QStringLiteral("123"), QStringLiteral("10000")});
    wt::click(*w, "cmdNowy");
    // Lets any events still queued after the run be delivered before the checks.
    QCoreApplication::processEvents();

    EXPECT_EQ(QStringList({"A 007 NOWAK7", "A 123 NOWAK123", "A 10000 NOWAK10000"}), pozycje(*w));
    for (int nr : {7, 123, 10000}) {
        const QString tekst = QStringLiteral("PROSZĘ CZEKAĆ ! Wyliczanie pracownika nr %1").arg(nr);
        const auto it = std::find_if(przebieg.obrazy.begin(), przebieg.obrazy.end(),
                                     [&](const PodczasPrzebiegu::Obraz& o) { return o.tekst == tekst; });
        ASSERT_NE(przebieg.obrazy.end(), it) << "painted while employee " << nr << " is computed";
        // For each number, the painting that carried its text had a label at least as wide as the
        // text.
        EXPECT_GE(it->szerokosc, it->potrzeba) << tekst.toStdString();
    }
    EXPECT_EQ(std::optional<bool>(true), przebieg.zdarzenieWTrakcie) << "the window answers events during the run";
    EXPECT_TRUE(w->isVisible()) << "the click on \"&Powrót\" made during the run is dropped";
    // Four rows per employee for three employees, so the queued click on "&Usuń prac." removed
    // nothing.
    EXPECT_EQ(3 * 4, wierszy(7) + wierszy(123) + wierszy(10000)) << "nothing removed";
    EXPECT_TRUE(dialogs.log().size() == 1) << dialogs.logText().toStdString();
    // Zero means every wait pointer taken during the run was released.
    EXPECT_EQ(0, dialogs.waitDepth());
}

TEST_F(frmPlaceListaTest, OneEmployeeIsAddedUnderTheWaitPointer)
{
    zatrudniony(7);
    auto w = otworz(QStringLiteral("A"));
    wybierzWPickerze({QStringLiteral("007")});
    dialogs.expectMessage(QStringLiteral("Rejestracja przepracowanych dni jest wyłączona. Nie można obliczyć ilości "
                                         "przepracowanych dni, urlopu i L-4."));
    wt::click(*w, "cmdNowy");
    EXPECT_EQ(4, wierszy(7));
    ASSERT_EQ(2u, dialogs.log().size());
    // The log keeps the wait-pointer depth each dialog met: the picker came before the pointer was
    // taken.
    EXPECT_EQ(0, dialogs.log()[0].waitDepth) << "the picker is answered under the arrow";
    EXPECT_GT(dialogs.log()[1].waitDepth, 0) << "the days of the new employee are counted under the wait pointer";
    EXPECT_EQ(0, dialogs.waitDepth());
}

TEST_F(frmPlaceListaTest, WithMulticashOffItsPrintMenuItemIsShownGreyed)
{
    pracownik(1);
    wiersze(1, "A", "Kowalski", "Jan");
    for (bool mcs : {false, true}) {
        ctx.stale.MCSAkt = mcs;
        auto w = otworz(QStringLiteral("A"));
        // The print button shows a menu instead of printing; the stub records it with its items
        // and disabled entries.
        dialogs.expectPopup(-1);
        wt::click(*w, "cmdDrukuj");
        ASSERT_FALSE(dialogs.log().empty());
        const auto& menu = dialogs.log().back();
        // Index 13, the fourteenth item, is the Multicash transfer entry.
        ASSERT_EQ(14, menu.items.size());
        EXPECT_EQ("Przelewy do MultiCash", menu.items[13]);
        // The item is always present; only its disabled state follows MCSAkt.
        EXPECT_EQ(mcs ? QList<int>{} : QList<int>{13}, menu.disabled) << mcs;
    }
}

TEST_F(frmPlaceListaTest, DeleteAsksAndRemovesTheSelectedEmployeesRows)
{
    pracownik(7);
    pracownik(8);
    wiersze(7, "A", "Kowalski", "Jan");
    wiersze(8, "A", "Nowak", "Ewa");
    auto w = otworz(QStringLiteral("A"));
    wybierz(*w, 0);
    ASSERT_EQ(7, w->NrPracownika);
    dialogs.expectQuestion(QStringLiteral("Czy na pewno usunąć pracownika o numerze 7 z miesięcznej listy płac ?"),
                           false);
    klawisz(*w, Qt::Key_Delete);
    EXPECT_EQ(4, wierszy(7));
    dialogs.expectQuestion(QStringLiteral("Czy na pewno usunąć pracownika o numerze 7 z miesięcznej listy płac ?"),
                           true);
    wt::click(*w, "cmdUsun");
    EXPECT_EQ(0, wierszy(7));
    EXPECT_EQ(4, wierszy(8));
    // Only employee 8 remains and his rows are untouched.
    EXPECT_EQ(QStringList({"A 008 NOWAK"}), pozycje(*w));
}

// The register's total boxes and description against the month's PLACE row.
void RejestrPokazujeZapisanyWiersz(QWidget& rejestr, db::Database& db)
{
    // Reads one column of the March 2002 register row.
    const auto pole = [&](const char* kolumna) {
        return db.scalar(
            QStringLiteral("SELECT %1 FROM PLACE WHERE Rok = '2002' AND Mies = '03'").arg(QLatin1String(kolumna)));
    };
    for (const payroll::PoleSumy& p : payroll::PolaSum) {
        const db::Value v = pole(p.kolumna);
        // Amount fields are compared in the fixed money format and the others as text, following
        // the kwota flag of each PolaSum entry.
        const QString zapisane = p.kwota ? conv::formatFixed(v.toMoney()) : v.toText();
        EXPECT_EQ(zapisane, wt::control<QLineEdit>(rejestr, QString::fromLatin1(p.pole)).text()) << p.pole;
    }
    EXPECT_EQ(pole("inf_opis").toText(),
              wt::control<QPlainTextEdit>(rejestr, QStringLiteral("txtInfopis")).toPlainText());
}

TEST_F(frmPlaceListaTest, TheRegisterShowsTheTotalsTheListWindowStoredForItsMonth)
{
    zatrudnieni({7, 8});
    // A description on the register row, which the register must show in txtInfopis.
    db().exec("UPDATE PLACE SET inf_opis = 'Marzec' WHERE Rok = '2002' AND Mies = '03'");
    payroll::frmPlace rejestr(ctx);
    rejestr.show();
    RejestrPokazujeZapisanyWiersz(rejestr, db());

    // Two employees added and computed in the month opened from the register, then "&Powrót".
    dialogs.expectWindow(QStringLiteral("frmPlaceLista"), [&](QDialog& d) {
        wybierzWPickerze({QStringLiteral("007"), QStringLiteral("008")});
        wt::click(d, "cmdNowy");
        wt::click(d, "cmdPowrot");
    });
    // The register shows the totals only after the list window closes, which is when the list
    // writes them.
    wt::click(rejestr, "Command2");
    ASSERT_EQ(2, db().scalar("SELECT il_wyplat FROM PLACE WHERE Mies = '03'").toInt());
    ASSERT_LT(0, db().scalar("SELECT sum_brutto FROM PLACE WHERE Mies = '03'").toMoney().raw());
    RejestrPokazujeZapisanyWiersz(rejestr, db());

    // One of them removed.
    dialogs.expectWindow(QStringLiteral("frmPlaceLista"), [&](QDialog& d) {
        // The dialog handed over is the list window, so it can be cast to reach its list widget.
        auto& l = static_cast<frmPlaceLista&>(d);
        wybierz(l, 0);
        dialogs.expectQuestion(QStringLiteral("Czy na pewno usunąć pracownika o numerze 7 z miesięcznej listy płac ?"),
                               true);
        wt::click(d, "cmdUsun");
        wt::click(d, "cmdPowrot");
    });
    wt::click(rejestr, "Command2");
    ASSERT_EQ(1, db().scalar("SELECT il_wyplat FROM PLACE WHERE Mies = '03'").toInt());
    RejestrPokazujeZapisanyWiersz(rejestr, db());
    EXPECT_TRUE(dialogs.verifyAllUsed());
}

// The window read March open; another desk locks it (its register, its own header rows)
// after this desk stored employee 1's "Przelicz". Each write of this window then reads the
// lock in the file: nothing stored, one box naming the month as locked, and the window shows
// the month as a locked month is shown. The lock stored the totals of the rows as the file
// held them (the register row equals its rows).
enum class ZapisDoZablokowanego { Wsad, Skladnik, Przelicz, Przepisz, Dni };

// Runs the locked-month scenario once for each ZapisDoZablokowanego value.
class frmPlaceListaBlokadaTest : public frmPlaceListaTest, public testing::WithParamInterface<ZapisDoZablokowanego> {};

TEST_P(frmPlaceListaBlokadaTest, AWriteAfterTheOtherDeskLockedTheMonthStoresNothingAndSaysSo)
{
    zatrudnieni({7, 8});
    skladnik(2, "T", "T", "T", "T");
    // kowalskiDoWyliczen gives the list an employee whose computation yields the totals checked
    // below.
    kowalskiDoWyliczen(3);
    auto w = otworz(QStringLiteral("A"));
    // Stored before the lock, so the snapshot below includes this calculation.
    wt::click(*w, "cmdPrzelicz");
    const auto miesiacWPliku = [&] {
        QStringList t;
        for (const char* tabela : {"PLA200203", "PLB200203", "PLS200203", "PLD200203"})
            t << testpayroll::wiersze(db(), QStringLiteral("SELECT * FROM ") + QLatin1String(tabela));
        return t;
    };
    // A snapshot of every row of the four month tables; each write path below must leave it equal.
    const QStringList przed = miesiacWPliku();
    {
        // Recordsets scoped to this block stand for the other desk; they close before the window
        // attempts its write.
        db::Recordset p, n, k;
        payroll::OtworzRejestr(db(), p, n, k);
        ASSERT_TRUE(payroll::ZablokujMiesiac(db(), ctx.rs.rsSZ_PL, p, n, k, 2002, 3, true));
    }
    const auto kwoty = [&](const char* sql) {
        QStringList t;
        const auto w = db().query(QString::fromLatin1(sql));
        for (const db::Value& v : w.front())
            t << v.toMoney().toString();
        return t.join(QLatin1Char('|'));
    };
    // il_wyplat is read through toMoney too, which is why the count shows as 1,00.
    EXPECT_EQ("1,00|3000,00|2439,00", kwoty("SELECT il_wyplat, sum_brutto, do_wyplaty FROM PLACE"))
        << "the lock's totals are the rows'";
    // One query that is 1 only when count, gross and net of the register row equal those of the
    // PLA rows.
    EXPECT_EQ(1, db().scalar(QStringLiteral("SELECT il_wyplat = (SELECT COUNT(*) FROM PLA200203) AND sum_brutto = "
                                            "(SELECT SUM(BRUTTO) FROM PLA200203) AND do_wyplaty = (SELECT "
                                            "SUM(DO_WYPLATY) FROM PLA200203) FROM PLACE"))
                     .toInt());

    const QString blokada = QStringLiteral("Miesiąc 03.2002 jest ZABLOKOWANY. Zmiany nie zostały zapisane.");
    // Each case reaches a different write: a batch add, a stored component, a calculation,
    // Command1 on the components page, and stored days.
    switch (GetParam()) {
    case ZapisDoZablokowanego::Wsad:
        wybierzWPickerze({QStringLiteral("007"), QStringLiteral("008")});
        dialogs.expectMessage(blokada).withTitle(QStringLiteral("Błąd !"));
        wt::click(*w, "cmdNowy");
        break;
    case ZapisDoZablokowanego::Skladnik:
        // The amount is stored by leaving page 1, so the lock box is registered between typing and
        // the page change.
        w->ui.tabDane->setCurrentIndex(1);
        wpisz(*w, "txtPlus_2", QStringLiteral("100"));
        dialogs.expectMessage(blokada).withTitle(QStringLiteral("Błąd !"));
        w->ui.tabDane->setCurrentIndex(0);
        break;
    case ZapisDoZablokowanego::Przelicz:
        dialogs.expectMessage(blokada).withTitle(QStringLiteral("Błąd !"));
        wt::click(*w, "cmdPrzelicz");
        break;
    case ZapisDoZablokowanego::Przepisz:
        w->ui.tabDane->setCurrentIndex(1);
        dialogs.expectMessage(blokada).withTitle(QStringLiteral("Błąd !"));
        wt::click(*w, "Command1");
        break;
    case ZapisDoZablokowanego::Dni:
        w->ui.tabDane->setCurrentIndex(2);
        // Days are stored on leaving page 2, which is where the lock is found.
        wpisz(*w, "txtDnirob", QStringLiteral("12"));
        dialogs.expectMessage(blokada).withTitle(QStringLiteral("Błąd !"));
        w->ui.tabDane->setCurrentIndex(0);
        break;
    }
    EXPECT_TRUE(dialogs.verifyAllUsed());
    EXPECT_EQ(przed, miesiacWPliku()) << "nothing stored";
    // Whatever path met the lock, the window now shows the month as locked.
    EXPECT_EQ("Lista plac (A) za miesiąc 03.2002 - MIESIĄC ZABLOKOWANY", w->windowTitle());
    EXPECT_FALSE(w->ui.cmdNowy->isEnabled());
    EXPECT_FALSE(w->ui.cmdUsun->isEnabled());
    EXPECT_TRUE(w->ui.cmdDrukuj->isEnabled());
    for (const char* b : {"cmdPrzelicz", "Command1", "Command3"})
        EXPECT_FALSE(wt::control<QPushButton>(*w, QString::fromLatin1(b)).isEnabled()) << b;
    EXPECT_TRUE(box(*w, "txtPlus_2").isReadOnly());
    // Even the close of a now-locked window leaves the file unchanged.
    w->close();
    EXPECT_EQ(przed, miesiacWPliku()) << "closing stores nothing either";
}

INSTANTIATE_TEST_SUITE_P(Zapisy, frmPlaceListaBlokadaTest,
                         testing::Values(ZapisDoZablokowanego::Wsad, ZapisDoZablokowanego::Skladnik,
                                         ZapisDoZablokowanego::Przelicz, ZapisDoZablokowanego::Przepisz,
                                         ZapisDoZablokowanego::Dni));

// Another desk locks the month while this window shows it open; the clerk then shows an
// employee whose "Inne dodatki" and "Inne potrącenia" the file does not hold yet (a row no
// window has shown). The showing finds the month locked in the file: it writes nothing and
// tells nothing (nobody's edit), and from then on the window shows the month as a locked
// month is shown, so that nothing he types there is taken for an open month's employee.
TEST_F(frmPlaceListaTest, AShowingThatFindsTheMonthLockedElsewhereShowsItLockedAndWritesNothing)
{
    pracownik(1);
    pracownik(2);
    wiersze(1, "A", "Kowalski", "Jan");
    wiersze(2, "A", "Nowak", "Ewa");
    // Employee 1's sums are NULL, so showing him would normally write them.
    db().exec(QStringLiteral("UPDATE PLA200203 SET DODATKI = NULL, POTRACENIA = NULL WHERE PRC_ID = 1"));
    auto w = otworz(QStringLiteral("A"));
    ASSERT_EQ("Lista plac (A) za miesiąc 03.2002", w->windowTitle());
    {
        db::Recordset p, n, k;
        payroll::OtworzRejestr(db(), p, n, k);
        ASSERT_TRUE(payroll::ZablokujMiesiac(db(), ctx.rs.rsSZ_PL, p, n, k, 2002, 3, true));
    }
    const QString sumy = QStringLiteral("SELECT PRC_ID, DODATKI, POTRACENIA FROM PLA200203 ORDER BY PRC_ID");
    const QStringList przed = testpayroll::wiersze(db(), sumy);
    // Taken after the other desk locked the month, so it is the baseline the showing must keep.
    ASSERT_EQ((QStringList{"1|NULL|NULL", "2|0|0"}), przed);

    // Showing employee 1 finds the month locked and writes nothing; no box is registered because
    // nobody's edit was lost.
    wybierz(*w, 0);
    EXPECT_EQ("Kowalski", tekst(*w, "txtNazwisko"));
    EXPECT_EQ(przed, testpayroll::wiersze(db(), sumy)) << "nothing written in the locked month";
    EXPECT_EQ("Lista plac (A) za miesiąc 03.2002 - MIESIĄC ZABLOKOWANY", w->windowTitle());
    // From here the window acts as a locked month: no adding, and the amount boxes are read-only.
    EXPECT_TRUE(w->Zablokowany);
    EXPECT_FALSE(w->ui.cmdNowy->isEnabled());
    EXPECT_TRUE(box(*w, "txtPlus_1").isReadOnly());
    EXPECT_TRUE(dialogs.verifyAllUsed()) << "no box";
}

} // namespace
