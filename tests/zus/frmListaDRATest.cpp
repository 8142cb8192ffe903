// The DRA register window and the new-declaration dialog.
#include "Dra.h"
#include "support/WindowTest.h"
#include "ui/DlugoscPola.h"
#include "zus/dra/RejestrDRA.h"
#include "zus/ui/frmListaDRA.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

using zus::frmListaDRA;

// Tests for the DRA register window and its new-declaration dialog, driven through controls looked
// up by object name. Each test seeds rows with the fixture's dra, miesiac and wiersz helpers, then
// reads results back through pole and wierszeZUS. Message and question expectations are queued on
// dialogs before the click or selection that raises them. Choosing another list entry, Return,
// "&Nowy" and deleting all act on the declaration currently shown, so the order of typing and
// choosing in each test is part of what it checks.
const QString Brak = QStringLiteral("Nie znaleziono podanego miesiąca na liście płac. Czy utworzyć pustą pozycję na "
                                    "liście DRA ?");
// Expected when a save or a new declaration would reuse a key already in the list.
const QString Duplikat = QStringLiteral("Podana pozycja jest już na liście !");
// Expected when the key boxes hold a value the window refuses, such as month 13.
const QString ZlyKlucz = QStringLiteral("Nieprawidłowy rok, miesiąc lub numer deklaracji.");

// Builds on DraTest, which supplies ctx, dialogs and the row helpers dra, pole, wierszeZUS,
// miesiac and wiersz.
class frmListaDRATest : public testzus::DraTest {
protected:
    // Defaults to QLineEdit because most boxes here are text boxes; returns a pointer to the
    // control windowtest::control finds by name.
    template <class T = QLineEdit>
    static T* c(QWidget& w, const QString& nazwa)
    {
        return &windowtest::control<T>(w, nazwa);
    }
    static QListWidget* lista(QWidget& w) { return c<QListWidget>(w, "lstLista"); }
    // Collects labels in list order, so comparing against a literal list also checks the sort
    // order.
    static QStringList pozycje(QWidget& w)
    {
        QStringList t;
        for (int i = 0; i < lista(w)->count(); ++i)
            t << lista(w)->item(i)->text();
        return t;
    }
    // Returns an empty QString when nothing is current, which lets an empty register compare
    // cleanly.
    static QString wybrana(QWidget& w)
    {
        const QListWidgetItem* it = lista(w)->currentItem();
        return it ? it->text() : QString();
    }
    // Requires exactly one item with that exact label before selecting it. Making it current is
    // what makes the window save the shown declaration and load the chosen one. A failed ASSERT
    // returns only from this helper.
    static void kliknij(QWidget& w, const QString& etykieta)
    {
        const auto items = lista(w)->findItems(etykieta, Qt::MatchExactly);
        ASSERT_EQ(1, items.size()) << etykieta.toStdString();
        lista(w)->setCurrentItem(items.first());
    }
    static void wpisz(QWidget& w, const QString& pole, const QString& tekst) { c(w, pole)->setText(tekst); }
    // The 42 boxes of a declaration.
    static std::vector<QWidget*> pola(QWidget& w)
    {
        std::vector<QWidget*> out;
        for (const zus::PoleDRA& p : zus::PolaDRA)
            out.push_back(c<QWidget>(w, p.pole));
        out.push_back(c<QWidget>(w, "chkStatusZPCH"));
        out.push_back(c<QWidget>(w, "chkCzyWKEDU"));
        return out;
    }
    // "&Nowy" with the dialog answered: `wypelnij` sets its boxes and closes it.
    // `potem` scripts what follows the dialog.
    void nowy(QWidget& w, std::function<void(QDialog&)> wypelnij, const std::function<void()>& potem = {})
    {
        dialogs.expectWindow(QStringLiteral("frmListaDRAIn"), std::move(wypelnij));
        if (potem)
            potem();
        windowtest::click(w, "cmdNowy");
    }
    // Fills the three key boxes and presses cmdDalej to accept the dialog.
    static void dalej(QDialog& d, const char* mies, const char* rok, const char* nr)
    {
        c(d, "txtMies")->setText(mies);
        c(d, "txtRok")->setText(rok);
        c(d, "txtNr")->setText(nr);
        windowtest::click(d, "cmdDalej");
    }
};

TEST_F(frmListaDRATest, AnEmptyRegisterDisablesTheBoxesAndReturnsWithoutWriting)
{
    frmListaDRA w(ctx);
    EXPECT_EQ("Lista dokumentów ZUS DRA", w.windowTitle());
    EXPECT_EQ(210, w.property("tematPomocy").toInt());
    EXPECT_EQ(QStringList(), pozycje(w));
    const auto boxes = pola(w);
    EXPECT_EQ(42u, boxes.size());
    for (QWidget* p : boxes)
        EXPECT_FALSE(p->isEnabled()) << p->objectName().toStdString();
    EXPECT_FALSE(c<QPushButton>(w, "cmdUsun")->isEnabled());
    EXPECT_TRUE(c<QPushButton>(w, "cmdNowy")->isEnabled());
    windowtest::click(w, "cmdPowrot");
    EXPECT_EQ(QDialog::Accepted, w.result());
    // Returning from an empty register leaves the recordset closed and writes no row.
    EXPECT_FALSE(ctx.rs.rsZUS.isOpen());
    EXPECT_EQ(0, wierszeZUS());
}

TEST_F(frmListaDRATest, TheWindowOpensOnTheLastDeclarationInKeyOrder)
{
    // Rows are seeded out of order. The list sorts by year, month and number, so the last entry is
    // 20020401. The stored 1234.5678 is shown rounded to two decimals with a comma, "1234,57".
    dra("200204", "01", "1234.5678");
    dra("200203", "02");
    dra("200203", "01");
    frmListaDRA w(ctx);
    EXPECT_EQ((QStringList{"20020301", "20020302", "20020401"}), pozycje(w));
    EXPECT_EQ("20020401", wybrana(w));
    auto* tab = c<QTabWidget>(w, "tabEkran");
    EXPECT_EQ(0, tab->currentIndex());
    QStringList karty;
    for (int i = 0; i < tab->count(); ++i)
        karty << tab->tabText(i);
    EXPECT_EQ((QStringList{"Ogólne", "Ubezpieczenia (em, re)", "Ubezpieczenia (ch, wy)", "Świadczenia",
                           "Zestawienia składek", "Konieczne dopłaty"}),
              karty);
    EXPECT_EQ("2002", c(w, "txtRok")->text());
    EXPECT_EQ("04", c(w, "txtMies")->text());
    EXPECT_EQ("01", c(w, "txtNumer")->text());
    EXPECT_EQ("1234,57", c(w, "txtEM_UB")->text());
    EXPECT_EQ("Biuro", c<QLabel>(w, "labDzial5")->text());
    EXPECT_EQ("200204/01", c<QPlainTextEdit>(w, "txtInfo")->toPlainText());
    EXPECT_TRUE(c<QCheckBox>(w, "chkCzyWKEDU")->isChecked());
    for (QWidget* p : pola(w))
        EXPECT_TRUE(p->isEnabled()) << p->objectName().toStdString();
    EXPECT_TRUE(c<QPushButton>(w, "cmdUsun")->isEnabled());
}

TEST_F(frmListaDRATest, ChangesAreSavedWhenAnotherDeclarationIsChosen)
{
    dra("200204", "01", "1234.5678");
    dra("200203", "02");
    dra("200203", "01");
    frmListaDRA w(ctx);
    // Choosing without typing saves nothing (the amount keeps its four decimals).
    kliknij(w, "20020301");
    EXPECT_EQ("200203/01", c<QPlainTextEdit>(w, "txtInfo")->toPlainText());
    kliknij(w, "20020401");
    EXPECT_EQ("1234,5678", pole("200204", "01", "Feprc"));

    // Typing in one box and then choosing another entry writes every box of the shown declaration.
    // The amount is therefore stored as displayed, "1234,57", not with four decimals.
    wpisz(w, "txtRE_UB", "5");
    kliknij(w, "20020302");
    EXPECT_EQ("5", pole("200204", "01", "Frprc"));
    EXPECT_EQ("1234,57", pole("200204", "01", "Feprc"));
    EXPECT_EQ("20020302", wybrana(w));
    EXPECT_EQ("200203/02", c<QPlainTextEdit>(w, "txtInfo")->toPlainText());

    // Changing the month re-keys the declaration; the rebuilt list carries its label.
    wpisz(w, "txtMies", "5");
    kliknij(w, "20020301");
    EXPECT_EQ((QStringList{"20020301", "20020401", "20020502"}), pozycje(w));
    EXPECT_EQ("20020301", wybrana(w));
    // The re-keyed row keeps its earlier description "200203/02", and its empty deadline is stored
    // as "0".
    EXPECT_EQ("200203/02", pole("200205", "02", "inf_opis"));
    EXPECT_EQ("0", pole("200205", "02", "termin"));
}

// Closing the window gives Rejected and leaves WypFc NULL. Return gives Accepted, saves the text
// as typed and stores the checked box as "T".
TEST_F(frmListaDRATest, TheCloseBoxDiscardsChangesAndReturnKeepsThem)
{
    dra("200203", "01");
    {
        frmListaDRA w(ctx);
        wpisz(w, "txtKwotaCH", "12,34");
        w.close();
        EXPECT_EQ(QDialog::Rejected, w.result());
    }
    EXPECT_EQ("NULL", pole("200203", "01", "WypFc"));
    frmListaDRA w(ctx);
    wpisz(w, "txtKwotaCH", "12,34");
    c<QCheckBox>(w, "chkStatusZPCH")->click();
    windowtest::click(w, "cmdPowrot");
    EXPECT_EQ(QDialog::Accepted, w.result());
    EXPECT_EQ("12,34", pole("200203", "01", "WypFc"));
    EXPECT_EQ("T", pole("200203", "01", "zpchr"));
}

TEST_F(frmListaDRATest, LeavingANumberBoxTurnsATextThatIsNoNumberIntoZero)
{
    dra("200203", "01", "7");
    dra("200203", "02");
    frmListaDRA w(ctx);
    kliknij(w, "20020301");
    // Each round first stores 1,5 and reloads the declaration, so the "0" seen afterwards comes
    // from leaving the box, not from the previous round.
    for (const char* tekst : {"abc", ""}) {
        wpisz(w, "txtEM_UB", "1,5");
        kliknij(w, "20020302");
        kliknij(w, "20020301");
        wpisz(w, "txtEM_UB", tekst);
        windowtest::focusOut(*c(w, "txtEM_UB"));
        EXPECT_EQ("0", c(w, "txtEM_UB")->text()) << tekst;
        kliknij(w, "20020302");
        EXPECT_EQ("0", pole("200203", "01", "Feprc")) << tekst;
        kliknij(w, "20020301");
    }
    // The deadline box: its hint while it has the focus, anything but 1, 2, 3 becomes "0".
    QLineEdit* termin = c(w, "txtTermin");
    EXPECT_TRUE(c<QWidget>(w, "picTermin")->isHidden());
    windowtest::focusIn(*termin);
    EXPECT_FALSE(c<QWidget>(w, "picTermin")->isHidden());
    // The deadline box accepts a single character.
    EXPECT_EQ(1, ui::DlugoscPola(*termin));
    termin->setText("4");
    windowtest::focusOut(*termin);
    EXPECT_EQ("0", termin->text());
    EXPECT_TRUE(c<QWidget>(w, "picTermin")->isHidden());
    termin->setText("3");
    windowtest::focusOut(*termin);
    EXPECT_EQ("3", termin->text());
}

// Answering no keeps the unsaved text and the row. Answering yes deletes the row, empties the
// list, clears and disables the boxes, and disables cmdUsun.
TEST_F(frmListaDRATest, DeletingAsksAndNoKeepsTheUnsavedText)
{
    dra("200203", "01");
    frmListaDRA w(ctx);
    wpisz(w, "txtNrDecyzji", "ZN/1");
    dialogs.expectQuestion(QStringLiteral("Czy na pewno usunąć wybraną pozycję ?"), false);
    windowtest::click(w, "cmdUsun");
    EXPECT_EQ("ZN/1", c(w, "txtNrDecyzji")->text());
    EXPECT_EQ(1, wierszeZUS());

    dialogs.expectQuestion(QStringLiteral("Czy na pewno usunąć wybraną pozycję ?"), true);
    windowtest::click(w, "cmdUsun");
    EXPECT_EQ(0, wierszeZUS());
    EXPECT_EQ(QStringList(), pozycje(w));
    EXPECT_EQ("", c(w, "txtNrDecyzji")->text());
    EXPECT_FALSE(c<QPushButton>(w, "cmdUsun")->isEnabled());
    EXPECT_FALSE(c(w, "txtNrDecyzji")->isEnabled());
    windowtest::click(w, "cmdPowrot");
    EXPECT_EQ(QDialog::Accepted, w.result());
}

TEST_F(frmListaDRATest, ASaveWithATakenOrBadKeyIsRefusedAndTheWindowStaysOnTheDeclaration)
{
    dra("200203", "01", "1");
    dra("200203", "02", "2");
    frmListaDRA w(ctx);
    kliknij(w, "20020301");
    // Number 02 collides with the 200203/02 row. The Duplikat message appears, the selection stays
    // on 20020301 with the typed number still shown, and neither row changes.
    wpisz(w, "txtNumer", "02");
    wpisz(w, "txtEM_UB", "9");
    dialogs.expectMessage(Duplikat).withIcon(ui::Icon::Exclamation);
    kliknij(w, "20020302");
    EXPECT_EQ("20020301", wybrana(w));
    EXPECT_EQ("02", c(w, "txtNumer")->text());
    EXPECT_EQ("1", pole("200203", "01", "Feprc"));
    EXPECT_EQ("2", pole("200203", "02", "Feprc"));

    wpisz(w, "txtNumer", "01");
    // With month 13, Return shows ZlyKlucz, leaves the result at 0 and keeps the recordset open.
    // "&Nowy" shows the same message instead of the dialog.
    wpisz(w, "txtMies", "13");
    dialogs.expectMessage(ZlyKlucz).withIcon(ui::Icon::Exclamation);
    windowtest::click(w, "cmdPowrot");
    EXPECT_EQ(0, w.result());
    EXPECT_TRUE(ctx.rs.rsZUS.isOpen());
    dialogs.expectMessage(ZlyKlucz);
    windowtest::click(w, "cmdNowy"); // the dialog is not shown
    EXPECT_EQ("13", c(w, "txtMies")->text());

    // Once the key is valid again, Return saves the amount typed earlier into the original row,
    // and the row count stays at two.
    wpisz(w, "txtMies", "3");
    windowtest::click(w, "cmdPowrot");
    EXPECT_EQ(QDialog::Accepted, w.result());
    EXPECT_EQ("9", pole("200203", "01", "Feprc"));
    EXPECT_EQ(2, wierszeZUS());
}

TEST_F(frmListaDRATest, ALabelThatLeadsToNoRowShowsAnExclamationAndNothingIsSavedOrDeleted)
{
    // A number stored as "1" gives the label "2002031", which sorts after "20020302" and leads to
    // no row. Opening on it shows a critical "!" and disables cmdUsun.
    dra("200203", "1", "1");
    dra("200203", "02", "2");
    dialogs.expectMessage("!").withIcon(ui::Icon::Critical); // the last label, "2002031"
    frmListaDRA w(ctx);
    EXPECT_EQ((QStringList{"20020302", "2002031"}), pozycje(w));
    EXPECT_FALSE(c<QPushButton>(w, "cmdUsun")->isEnabled());
    kliknij(w, "20020302");
    EXPECT_TRUE(c<QPushButton>(w, "cmdUsun")->isEnabled());
    dialogs.expectMessage("!").withIcon(ui::Icon::Critical);
    kliknij(w, "2002031");
    EXPECT_FALSE(c<QPushButton>(w, "cmdUsun")->isEnabled());
    // After the failed choice, the boxes still hold the 200203/02 declaration. Typing there and
    // choosing again saves into neither row, and the reload shows "2,00".
    EXPECT_EQ("200203/02", c<QPlainTextEdit>(w, "txtInfo")->toPlainText());
    windowtest::click(w, "cmdUsun"); // no question, nothing deleted
    EXPECT_EQ(2, wierszeZUS());
    wpisz(w, "txtEM_UB", "5");
    kliknij(w, "20020302");
    EXPECT_EQ("1", pole("200203", "1", "Feprc"));
    EXPECT_EQ("2", pole("200203", "02", "Feprc"));
    EXPECT_EQ("2,00", c(w, "txtEM_UB")->text());
    EXPECT_TRUE(c<QPushButton>(w, "cmdUsun")->isEnabled());
}

// The dialog proposes month 05, year 2002 and number 00. A month outside 1–12 or one that is not a
// number reverts to 05, and a bad year reverts to 2002. A number is padded to two digits ("7"
// becomes "07"), and text that is no number becomes "00".
TEST_F(frmListaDRATest, TheDialogProposesTodayAndCorrectsItsBoxesWhenLeft)
{
    frmListaDRA w(ctx);
    nowy(
        w,
        [](QDialog& d) {
            EXPECT_EQ("Tworzenie nowego DRA", d.windowTitle());
            EXPECT_EQ("05", c(d, "txtMies")->text());
            EXPECT_EQ("2002", c(d, "txtRok")->text());
            EXPECT_EQ("00", c(d, "txtNr")->text());
            for (const char* mies : {"13", "0", "ab"}) {
                c(d, "txtMies")->setText(mies);
                windowtest::focusOut(*c(d, "txtMies"));
                EXPECT_EQ("05", c(d, "txtMies")->text()) << mies;
            }
            c(d, "txtRok")->setText("ab");
            windowtest::focusOut(*c(d, "txtRok"));
            EXPECT_EQ("2002", c(d, "txtRok")->text());
            for (const auto& [nr, wynik] : {std::pair{"ab", "00"}, std::pair{"7", "07"}}) {
                c(d, "txtNr")->setText(nr);
                windowtest::focusOut(*c(d, "txtNr"));
                EXPECT_EQ(wynik, c(d, "txtNr")->text()) << nr;
            }
            c(d, "txtMies")->setText("3");
            windowtest::press(*c(d, "txtNr"), Qt::Key_Return); // Enter in the number box accepts
        },
        [&] { dialogs.expectQuestion(Brak, true); });
    // DRAInNr keeps the number accepted in the dialog.
    EXPECT_EQ(7, w.DRAInNr);
    EXPECT_EQ((QStringList{"20020307"}), pozycje(w));
    EXPECT_EQ("20020307", wybrana(w));
    EXPECT_EQ("07", c(w, "txtNumer")->text());
}

// Each of the window's close box, Escape, cmdAnuluj and a year of 0 ends without a row. A year of
// 0 still leaves the typed month in DRAInMies.
TEST_F(frmListaDRATest, TheCloseBoxOrAYearOfZeroCancels)
{
    frmListaDRA w(ctx);
    nowy(w, [](QDialog& d) { d.close(); }); // on first use too
    EXPECT_EQ(0, w.DRAInMies);
    nowy(w, [](QDialog& d) { windowtest::press(*c(d, "txtMies"), Qt::Key_Escape); });
    nowy(w, [](QDialog& d) { dalej(d, "03", "0", "01"); });
    EXPECT_EQ(3, w.DRAInMies);
    EXPECT_EQ(0, w.DRAInRok);
    nowy(w, [](QDialog& d) { windowtest::click(d, "cmdAnuluj"); });
    EXPECT_EQ(0, wierszeZUS());
    EXPECT_EQ(QStringList(), pozycje(w));
}

TEST_F(frmListaDRATest, ANewDeclarationAlreadyListedIsRefusedAndTheShownOneStaysCurrent)
{
    dra("200204", "01");
    // A payroll month 2002/03 with one row lets the new declaration be filled from the payroll,
    // which is where the shown "48,60" comes from.
    miesiac(2002, 3);
    wiersz(1, "A");
    frmListaDRA w(ctx);
    wpisz(w, "txtWY_PL", "4");
    nowy(w, [](QDialog& d) { dalej(d, "03", "2002", "01"); });
    EXPECT_EQ("4", pole("200204", "01", "fwprd")); // saved before the dialog
    EXPECT_EQ((QStringList{"20020301", "20020401"}), pozycje(w));
    EXPECT_EQ("20020301", wybrana(w));
    EXPECT_EQ("48,60", c(w, "txtWY_PL")->text());

    kliknij(w, "20020401");
    // The same key again is refused with Duplikat. No row is added and 20020401 stays current, so
    // a later edit and Return save into it while 200203/01 keeps its payroll value.
    nowy(
        w, [](QDialog& d) { dalej(d, "03", "2002", "01"); },
        [&] { dialogs.expectMessage(Duplikat).withIcon(ui::Icon::Exclamation); });
    EXPECT_EQ(2, wierszeZUS());
    EXPECT_EQ("20020401", wybrana(w));
    wpisz(w, "txtWY_PL", "6");
    windowtest::click(w, "cmdPowrot");
    EXPECT_EQ("6", pole("200204", "01", "fwprd"));
    EXPECT_EQ("48,6", pole("200203", "01", "fwprd"));
}

} // namespace
