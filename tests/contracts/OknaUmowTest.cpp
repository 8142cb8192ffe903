/*
 * Drives the three contract register windows and the contract-date dialog through their widgets,
 * and checks both the texts shown and the columns stored in the fixture's database. Each test
 * builds a window, edits boxes, clicks rows and buttons, and lets rows, the print button or the
 * close box save the edit. Any dialog that a step opens is answered by a handler queued on
 * `dialogs` before the click that opens it, so the queue must follow the order in which the window
 * asks. kolejnoscFokusu reduces a window's focus chain to named stops, so that the tab order can
 * be compared with a plain list.
 */
#include "OknaUmow.h"

#include "contracts/ui/frmHON.h"
#include "contracts/ui/frmUOD.h"
#include "contracts/ui/frmUZL.h"
#include "contracts/ui/frmUZLData.h"
#include "support/KlikDaty.h"
#include "ui/OptionalDateEdit.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>

namespace {

using namespace testumowy;
using contracts::frmHON;
using contracts::frmUOD;
using contracts::frmUZL;
using contracts::frmUZLData;

// The window's tab stops in their focus order from the first of `nazwy`, each named by the
// first of `nazwy` that is the stop or holds it (a date box's check box and date, an editable
// combo's line); a stop that none of them holds by its class and name in brackets.
QStringList kolejnoscFokusu(QWidget& okno, const QStringList& nazwy)
{
    // Names the stops in chain order, so a duplicate name or an unknown stop also shows up in the
    // comparison.
    QStringList out;
    // Starts after the window and ends when the chain comes back round to it, so each widget in
    // the chain is visited once.
    for (QWidget* x = okno.nextInFocusChain(); x != &okno; x = x->nextInFocusChain()) {
        // Tab passes over a widget that hands its focus on (a date box to its check box) and
        // over one hidden for good (the tab strip's scroll buttons while every tab fits)
        if (!(x->focusPolicy() & Qt::TabFocus) || x->focusProxy() || x->isHidden())
            continue;
        // This default is kept only when no widget from the stop up to the window or a page stack
        // is named in `nazwy`.
        QString n = QStringLiteral("[%1 %2]").arg(QLatin1String(x->metaObject()->className()), x->objectName());
        // Stopping at a QStackedWidget keeps a box on a tab page from climbing up to the tab
        // widget; without that stop, every box on the pages would be reported as "tabUzl".
        for (QWidget* y = x; y && y != &okno && !qobject_cast<QStackedWidget*>(y); y = y->parentWidget())
            if (nazwy.contains(y->objectName())) {
                n = y->objectName();
                break;
            }
        // Neighbouring stops with one name collapse into one entry, e.g. a date box's check box
        // and its date edit both become "dtpWypl".
        if (out.isEmpty() || out.last() != n)
            out << n;
    }
    // Rotates the circular chain to start at the first name. For example, [cmdHelp, tabUzl, …] has
    // i = 1 and becomes [tabUzl, …, cmdHelp]. If that name is absent, i is -1 and the order is
    // left as the chain gave it.
    const qsizetype i = out.indexOf(nazwy.value(0));
    if (i > 0)
        out = out.mid(i) + out.mid(0, i);
    return out;
}

TEST(frmUZLData, CaptionsByKindEnterConfirmsCloseBoxCancels)
{
    // One row per contract kind, pairing the window title with the label's question.
    const struct {
        Rodzaj rodzaj;
        const char* tytul;
        const char* pytanie;
    } przypadki[] = {
        {Rodzaj::Zlecenie, "Umowa - zlecenie", "Podaj datę zawarcia umowy - zlecenia:"},
        {Rodzaj::Dzielo, "Umowa o dzieło", "Podaj datę zawarcia umowy o dzieło:"},
        {Rodzaj::Honorarium, "Honoraria", "Podaj datę dla honorarium:"},
    };
    for (const auto& p : przypadki) {
        // Each dialog is opened with 26-02-2002 proposed, then changed to 5 March, so that
        // DataUmowy can only match if the edited date was taken.
        frmUZLData d(p.rodzaj, QDate(2002, 2, 26));
        EXPECT_EQ(QString::fromUtf8(p.tytul), d.windowTitle());
        EXPECT_EQ(QString::fromUtf8(p.pytanie), d.findChild<QLabel*>("Label1")->text());
        auto* data = d.findChild<QDateEdit*>("dtpDataZ");
        EXPECT_EQ(QDate(2002, 2, 26), data->date());
        data->setDate(QDate(2002, 3, 5));
        d.show();
        // Return on the date box confirms the dialog and stores the box's date.
        windowtest::press(*data, Qt::Key_Return);
        EXPECT_EQ(std::optional(QDate(2002, 3, 5)), d.DataUmowy);
    }
    // Closing with the close box leaves DataUmowy empty, which callers read as a cancelled
    // creation.
    frmUZLData d(Rodzaj::Zlecenie, QDate(2002, 2, 26));
    d.show();
    d.close();
    EXPECT_EQ(std::nullopt, d.DataUmowy);
}

TEST_F(OknaUmow, EmptyRegisterThenANewContractShownWithThePersonsRates)
{
    frmUZL w(ctx, druk);
    // With no rows, the amount boxes and delete are disabled, while "new" stays available.
    EXPECT_TRUE(wiersze(w).isEmpty());
    EXPECT_FALSE(t(w, "txtBrutto")->isEnabled());
    EXPECT_FALSE(c<QPushButton>(w, "cmdUsun")->isEnabled());
    EXPECT_TRUE(c<QPushButton>(w, "cmdNowy")->isEnabled());

    nowy(1);
    windowtest::click(w, "cmdNowy");
    // A new contract becomes a row in the list and is shown at once, with the person's name and
    // the default rates and office filled in.
    EXPECT_EQ((QStringList{"26-02-2002|KOWALSKI"}), wiersze(w));
    EXPECT_EQ(std::optional(1), w.Pokazany());
    // NowyId keeps, per kind, the id of the contract made last, which later creations fall back
    // on.
    EXPECT_EQ(1, OknoUmow::NowyId(Rodzaj::Zlecenie));
    EXPECT_EQ("Jan Kowalski", c<QLabel>(w, "labImNaz")->text());
    EXPECT_EQ("0,00", t(w, "txtBrutto")->text());
    EXPECT_EQ("19,00", t(w, "txtWskPod")->text());
    EXPECT_EQ("9,76", t(w, "txtWskFEPRD")->text());
    EXPECT_EQ("0", t(w, "txtMCSP")->text());
    EXPECT_EQ("N", t(w, "txtMCSW")->text());
    EXPECT_EQ("2. Urząd Skarbowy Radom", c<QComboBox>(w, "cmbUs")->currentText());
    EXPECT_TRUE(t(w, "txtBrutto")->isEnabled());
    // Defaults filled in for a new contract do not count as a pending edit.
    EXPECT_FALSE(w.Zmiana);
}

TEST_F(OknaUmow, CancelledCreationShowsTheContractMadeLastOrTheLastRow)
{
    umowaUZL(1, "1", QDate(2002, 2, 1));
    umowaUZL(2, "2", QDate(2002, 2, 2));
    OknoUmow::NowyId(Rodzaj::Zlecenie) = 1;
    frmUZL w(ctx, druk);
    // On opening, the last row is shown, even though NowyId points at contract 1.
    EXPECT_EQ(std::optional(2), w.Pokazany());

    // A person is chosen, but the date dialog is then closed, so no row is added (the count stays
    // 2) and the window falls back to NowyId's contract 1.
    dialogs.expectWindow("frmWybPr", [](QDialog& p) {
        auto* l = p.findChild<QTreeWidget*>("lvwLista");
        l->setCurrentItem(l->topLevelItem(0));
        p.findChild<QPushButton*>("cmdWybierz")->click();
    });
    dialogs.expectWindow("frmUZLData", [](QDialog& d) { d.close(); }); // the close box
    windowtest::click(w, "cmdNowy");
    EXPECT_EQ(2, db().scalar("SELECT COUNT(*) FROM UZL").toInt());
    EXPECT_EQ(std::optional(1), w.Pokazany());

    // Once NowyId names a contract that does not exist, a rejected person choice leaves the last
    // row, 2, shown.
    OknoUmow::NowyId(Rodzaj::Zlecenie) = 9; // gone
    dialogs.expectWindow("frmWybPr", [](QDialog& p) { p.reject(); });
    windowtest::click(w, "cmdNowy");
    EXPECT_EQ(std::optional(2), w.Pokazany());
}

TEST_F(OknaUmow, LeavingTheGrossRunsTheChainAndTheNextRowSavesIt)
{
    umowaUZL(1, "1", QDate(2002, 2, 1));
    umowaUZL(2, "2", QDate(2002, 2, 2));
    // Zeroing row 1's amounts and words makes every value checked below come from the chain run on
    // leaving the gross box.
    db().exec("UPDATE UZL SET Brutto = 0, Netto = 0, Feprc = 0, Slownie2 = '' WHERE UZLID = 1");
    frmUZL w(ctx, druk);
    kliknij(w, 0);
    EXPECT_FALSE(w.Zmiana);
    wpisz(w, "txtBrutto", "1000");
    EXPECT_EQ("1000,00", t(w, "txtBrutto")->text());
    // The FEPRC rate of 9,76% applied to a gross of 1000 gives 97,60.
    EXPECT_EQ("97,60", t(w, "txtFEPRC")->text());
    EXPECT_EQ("60,56", t(w, "txtPod")->text());
    EXPECT_EQ("689,34", t(w, "txtNetto")->text());
    EXPECT_TRUE(w.Zmiana);
    // Clicking another row saves the pending edit of row 1, including the gross and the net
    // written out in words.
    kliknij(w, 1);
    EXPECT_EQ(testumowy::zl("1000"), pole("UZL", 1, "Brutto").toMoney());
    EXPECT_EQ(testumowy::zl("97,6"), pole("UZL", 1, "Feprc").toMoney());
    EXPECT_EQ(db::Value("jeden tysiąc złotych zero groszy"), pole("UZL", 1, "Slownie2"));
    EXPECT_EQ(db::Value("sześćset osiemdziesiąt dziewięć złotych trzydzieści cztery grosze"),
              pole("UZL", 1, "Slownie"));
}

TEST_F(OknaUmow, LeavingTheGrossUneditedClearsTheTransferWhichTheNextRowSaves)
{
    umowaUZL(1, "1", QDate(2002, 2, 1), QDate(2002, 2, 26), "500");
    umowaUZL(2, "2", QDate(2002, 2, 2));
    frmUZL w(ctx, druk);
    kliknij(w, 0);
    EXPECT_EQ("500,00", t(w, "txtPrzel")->text());
    // Entering and leaving the gross box without an edit still runs its rule: the stored transfer
    // of 500 is reset to 0 and the net is recomputed.
    windowtest::focusIn(*t(w, "txtBrutto"));
    windowtest::focusOut(*t(w, "txtBrutto"));
    EXPECT_EQ("0,00", t(w, "txtPrzel")->text());
    EXPECT_EQ("689,34", t(w, "txtNetto")->text());
    kliknij(w, 1);
    EXPECT_EQ(Currency(), pole("UZL", 1, "przelewem").toMoney());
}

// Clicking the row already shown saves the edit, and an unanswered delete keeps the unsaved text.
TEST_F(OknaUmow, ClickingTheShownRowSavesAndARefusedDeleteKeepsTheEdit)
{
    umowaUZL(1, "1", QDate(2002, 2, 1));
    frmUZL w(ctx, druk);
    t(w, "txtNrUm")->setText("U/7");
    kliknij(w, 0);
    EXPECT_EQ(db::Value("U/7"), pole("UZL", 1, "uzl_nr"));
    EXPECT_FALSE(w.Zmiana);

    c<QPlainTextEdit>(w, "txtInfo")->setPlainText("uwagi");
    // A refused delete must not save or drop the pending description: Zmiana stays true and the
    // column is still empty.
    dialogs.expectQuestion("Czy na pewno usunąć zaznaczoną umowę - zlecenie ?", false).withIcon(ui::Icon::Question);
    windowtest::click(w, "cmdUsun");
    EXPECT_TRUE(w.Zmiana);
    EXPECT_EQ("uwagi", c<QPlainTextEdit>(w, "txtInfo")->toPlainText());
    EXPECT_EQ(db::Value(""), pole("UZL", 1, "inf_opis"));

    dialogs.expectQuestion("Czy na pewno usunąć zaznaczoną umowę - zlecenie ?", true);
    windowtest::click(w, "cmdUsun");
    // An accepted delete removes the row, leaves no contract shown and disables the amounts again.
    EXPECT_EQ(0, db().scalar("SELECT COUNT(*) FROM UZL").toInt());
    EXPECT_EQ(std::nullopt, w.Pokazany());
    EXPECT_FALSE(t(w, "txtBrutto")->isEnabled());
}

TEST_F(OknaUmow, ClosingRunsTheFocusedBoxsRuleFirst)
{
    umowaUZL(1, "1", QDate(2002, 2, 1));
    db().exec("UPDATE UZL SET Brutto = 0 WHERE UZLID = 1");
    {
        frmUZL w(ctx, druk);
        // The gross is typed with focus in the box, and the box is never left before the close.
        QLineEdit* b = t(w, "txtBrutto");
        windowtest::focusIn(*b);
        b->selectAll();
        windowtest::typeText(*b, "1000");
        krzyzyk(w);
    }
    // Because the leave rule of the focused box runs before the closing save, the net and FEPRC
    // stored are the ones derived from 1000, not zero.
    EXPECT_EQ(testumowy::zl("1000"), pole("UZL", 1, "Brutto").toMoney());
    EXPECT_EQ(testumowy::zl("689,34"), pole("UZL", 1, "Netto").toMoney());
    EXPECT_EQ(testumowy::zl("97,6"), pole("UZL", 1, "Feprc").toMoney());
}

// The payment date of a contract of mandate, stored when another box's change is saved: a
// stored date outside the years a clerk types (a mistyped 0202, 1700, 9032) is shown and
// stored back as it was, unless the clerk types a date; digits typed after a click on the month make one date.
TEST_F(OknaUmow, APaymentDateIsStoredBackAsShownOrAsTyped)
{
    // zapisana is the stored payment date, klik the date section clicked (if any), and po the date
    // expected after the save.
    struct Przypadek {
        const char* nazwa;
        QDate zapisana;
        std::optional<QDateTimeEdit::Section> klik;
        const char* cyfry; // typed after the click, then Tab
        QDate po;
    };
    const Przypadek przypadki[] = {
        {"AStoredDateOutsideTheRange", {9032, 2, 14}, std::nullopt, "", {9032, 2, 14}},
        {"AStoredDateBeforeQtsOwnMinimum", {1700, 1, 1}, std::nullopt, "", {1700, 1, 1}},
        {"AMistypedStoredYear", {202, 3, 14}, std::nullopt, "", {202, 3, 14}},
        {"AMistypedStoredYearClickedInto", {202, 3, 14}, QDateTimeEdit::DaySection, "15", {202, 3, 14}},
        {"ClickedIntoWithoutADate", {9032, 2, 14}, QDateTimeEdit::DaySection, "15", {9032, 2, 14}},
        {"GivenAYear", {9032, 2, 14}, QDateTimeEdit::YearSection, "2002", {2002, 2, 14}},
        {"EightDigitsAfterAClickOnTheMonth", {2002, 2, 14}, QDateTimeEdit::MonthSection, "29032002", {2002, 3, 29}},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        // Each case starts from a table holding only contract 1.
        db().exec("DELETE FROM UZL");
        umowaUZL(1, "1", QDate(2002, 2, 1), p.zapisana);
        frmUZL w(ctx, druk);
        // The window must be shown and active, because the section click and the keys go to
        // whichever widget has focus.
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        kliknij(w, 0);
        auto* wypl = c<ui::OptionalDateEdit>(w, "dtpWypl");
        EXPECT_EQ(p.zapisana.toString("dd/MM/yyyy"), wypl->dateEdit()->text());
        if (p.klik) {
            testsupport::kliknijSekcje(*wypl->dateEdit(), *p.klik);
            // The keys go to the focused widget, which the section click chose, and Tab then
            // leaves the date box.
            QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(p.cyfry));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        // The contract number is the change that triggers the save; the payment date is written
        // back along with it.
        wpisz(w, "txtNrUm", "U/7");
        kliknij(w, 0); // the shown row clicked: the contract is saved
        EXPECT_EQ(db::Value("U/7"), pole("UZL", 1, "uzl_nr"));
        EXPECT_EQ(p.po, pole("UZL", 1, "data_wyp").toDate());
    }
}

TEST_F(OknaUmow, AGrossThatIsNoNumberIsStoredAsZeroWithoutWords)
{
    umowaUZL(1, "1", QDate(2002, 2, 1));
    {
        frmUZL w(ctx, druk);
        // The gross is filled without focus passing through the box.
        t(w, "txtBrutto")->setText("abc"); // its leave rule never ran
        t(w, "txtKuz")->setText("abc");
        krzyzyk(w);
    }
    // A gross that is not a number is stored as zero, and its amount in words as empty.
    EXPECT_EQ(Currency(), pole("UZL", 1, "Brutto").toMoney());
    EXPECT_EQ(db::Value(""), pole("UZL", 1, "Slownie2"));
    // The cost column ends as 162,58 rather than taking the unparsable "abc".
    EXPECT_EQ(testumowy::zl("162,58"), pole("UZL", 1, "koszt_uz").toMoney());
}

TEST_F(OknaUmow, TaxOfficeComboStoresItsNumberAndKeepsItAfterTheDictionary)
{
    umowaUZL(1, "1", QDate(2002, 2, 1));
    frmUZL w(ctx, druk);
    auto* us = c<QComboBox>(w, "cmbUs");
    // Each office entry reads "number. name", and a last, empty entry stands for no office.
    EXPECT_EQ((QStringList{"2. Urząd Skarbowy Radom", "5. Drugi Urząd", ""}),
              (QStringList{us->itemText(0), us->itemText(1), us->itemText(2)}));
    EXPECT_EQ("2. Urząd Skarbowy Radom", us->currentText());

    // The office dictionary renames office 2 and is then cancelled; the combo still reloads the
    // names and keeps office 2 selected.
    dialogs.expectWindow("frmUS", [this](QDialog& d) {
        db().exec("UPDATE US SET Nazwa = 'Urząd Skarbowy w Radomiu' WHERE US_ID = 2");
        d.reject();
    });
    windowtest::click(w, "cmdNowyUs");
    EXPECT_EQ("2. Urząd Skarbowy w Radomiu", us->currentText());
    kliknij(w, 0);
    EXPECT_EQ(2, pole("UZL", 1, "us_id").toInt());
    // The stored office name is cut to 20 characters: "2. Urząd Skarbowy w " is exactly 20,
    // including its trailing space.
    EXPECT_EQ(db::Value("2. Urząd Skarbowy w "), pole("UZL", 1, "us_nazwa"));

    // Choosing the empty entry stores office 0 and an empty name.
    us->setCurrentIndex(2); // the empty entry
    kliknij(w, 0);
    EXPECT_EQ(0, pole("UZL", 1, "us_id").toInt());
    EXPECT_EQ(db::Value(""), pole("UZL", 1, "us_nazwa"));
}

TEST_F(OknaUmow, MulticashFieldsFollowTheSettingAndEmptyOnesSaveAsZeroAndN)
{
    umowaUZL(1, "1", QDate(2002, 2, 1));
    // NULL package and sent flag, to check what empty MultiCash fields save as.
    db().exec("UPDATE UZL SET paczka = NULL, wys_mcs = NULL");
    {
        frmUZL w(ctx, druk);
        // With MultiCash turned off, its labels and boxes are hidden, yet they still hold "0" and
        // "N".
        for (const char* n : {"labMCS_0", "labMCS_1", "txtMCSP", "txtMCSW"})
            EXPECT_TRUE(c<QWidget>(w, n)->isHidden()) << n;
        EXPECT_EQ("0", t(w, "txtMCSP")->text());
        EXPECT_EQ("N", t(w, "txtMCSW")->text());
        // -1 answers the print menu without choosing an entry; the click still saves the pending
        // number.
        dialogs.expectPopup(-1).withItems({"Wydruk umowy - zlecenia", "Wydruk rachunku",
                                           "Wydruk przelewu dla pracownika", "Wydruk przelewów od ... do ...",
                                           "Wydruk przelewów dla podatku"});
        t(w, "txtNrUm")->setText("x"); // saved by "&Drukuj"
        windowtest::click(w, "cmdDrukuj");
        EXPECT_FALSE(w.Zmiana);
        krzyzyk(w);
    }
    // The close box's save turns the empty fields into package 0 and flag "N".
    EXPECT_EQ(0, pole("UZL", 1, "paczka").toInt());
    EXPECT_EQ(db::Value("N"), pole("UZL", 1, "wys_mcs"));

    // With MultiCash on, the fields are visible, and a lower-case "t" typed into the flag becomes
    // "T" when the box is left.
    ctx.stale.MCSAkt = true;
    frmUZL w(ctx, druk);
    EXPECT_FALSE(t(w, "txtMCSP")->isHidden());
    QLineEdit* flaga = t(w, "txtMCSW");
    windowtest::focusIn(*flaga);
    flaga->selectAll();
    windowtest::typeText(*flaga, "t");
    windowtest::focusOut(*flaga);
    EXPECT_EQ("T", flaga->text());
    kliknij(w, 0);
    EXPECT_EQ(db::Value("T"), pole("UZL", 1, "wys_mcs"));
}

TEST_F(OknaUmow, ContractForSpecificWorkKeepsItsOwnTexts)
{
    nowy(1);
    {
        frmUOD w(ctx, druk);
        EXPECT_EQ("Umowy o dzieło", w.windowTitle());
        windowtest::click(w, "cmdNowy");
        EXPECT_EQ((QStringList{"26-02-2002|KOWALSKI"}), wiersze(w));
        // 60 characters are typed into the entrusted-work text, but only 50 end up stored.
        windowtest::typeText(*c<QPlainTextEdit>(w, "txtPowierzono"), QString(60, 'p'));
        t(w, "txtOsoba1")->setText("Anna Nowak");
        wpisz(w, "txtBrutto", "1000");
        EXPECT_EQ("689,34", t(w, "txtNetto")->text());
        krzyzyk(w);
    }
    EXPECT_EQ(db::Value(QString(50, 'p')), pole("UOD", 1, "powierzono"));
    EXPECT_EQ(db::Value("Anna Nowak"), pole("UOD", 1, "os1"));
    // A new contract for specific work gets office 2 by default, just as a contract of mandate
    // does.
    EXPECT_EQ(2, pole("UOD", 1, "us_id").toInt());
    EXPECT_EQ(testumowy::zl("689,34"), pole("UOD", 1, "Netto").toMoney());
}

TEST_F(OknaUmow, FeeRegisterComputesItsOwnBill)
{
    nowy(1);
    {
        frmHON w(ctx, druk);
        windowtest::click(w, "cmdNowy");
        // The fee register uses its own 20% cost rate.
        EXPECT_EQ("20,00", t(w, "txtWskKuz")->text());
        wpisz(w, "txtBrutto", "1234,56");
        // 20% of 1234,56 gives a cost of 246,91. The base of 987,65 yields a tax of 187,65 (19%),
        // and the net is 1234,56 − 187,65 = 1046,91.
        EXPECT_EQ("246,91", t(w, "txtKuz")->text());
        EXPECT_EQ("187,65", t(w, "txtPod")->text());
        EXPECT_EQ("1046,91", t(w, "txtNetto")->text());
        // A transfer above the net, 1046,92 against 1046,91, is reset to 0,00; a transfer of 1000
        // is kept.
        wpisz(w, "txtPrzel", "1046,92");
        EXPECT_EQ("0,00", t(w, "txtPrzel")->text());
        wpisz(w, "txtPrzel", "1000");
        // A refused delete keeps the fee, and the close box then saves the net and the transfer.
        dialogs.expectQuestion("Czy na pewno usunąć zaznaczone honorarium ?", false);
        windowtest::click(w, "cmdUsun");
        krzyzyk(w);
    }
    EXPECT_EQ(testumowy::zl("1046,91"), pole("HON", 1, "Netto").toMoney());
    EXPECT_EQ(testumowy::zl("1000"), pole("HON", 1, "przelewem").toMoney());
}

TEST_F(OknaUmow, TabOrderRunsThroughThePagesThenTheDescriptionTheButtonsAndTheList)
{
    // The amount boxes in chain order, shared by the contract of mandate and the contract for
    // specific work.
    const QStringList kwoty{"txtBrutto",   "txtWskFEPRD", "txtFEPRD",    "txtWskFEPRC", "txtFEPRC",
                            "txtWskFRPRD", "txtFRPRD",    "txtWskFRPRC", "txtFRPRC",    "txtWskFC",
                            "txtFC",       "txtWskFW",    "txtFW",       "txtWskFP",    "txtFP",
                            "txtWskFGSP",  "txtFGSP",     "txtWskUbZdr", "txtUbZdr",    "txtWskKuz",
                            "txtKuz",      "txtWskPod",   "txtPod",      "txtNetto",    "txtPrzel"};
    // Stops after the tab pages: the description, the buttons and the list.
    const QStringList przyciski{"txtInfo", "cmdPowrot", "cmdNowy", "cmdUsun", "cmdDrukuj", "lvwLista"};
    const QStringList uzl =
        QStringList{"tabUzl", "txtNrUm", "dtpOd", "dtpDo", "txtZlecenie", "dtpWypl", "cmbUs", "cmdNowyUs"} + kwoty
        + przyciski + QStringList{"txtMCSP", "txtMCSW", "cmdHelp"};
    const QStringList uod = QStringList{"tabUzl",        "txtNrUm",   "dtpOd",     "dtpDo",  "txtPrzedmiot",
                                        "txtPowierzono", "txtOsoba1", "txtOsoba2", "dtpWypl"}
                            + kwoty + przyciski + QStringList{"cmdHelp"};
    const QStringList hon = QStringList{"tabUzl",    "txtNrHon", "txtPrzedmiot", "txtBrutto", "txtWskKuz", "txtKuz",
                                        "txtWskPod", "txtPod",   "txtNetto",     "txtPrzel",  "dtpWypl"}
                            + przyciski + QStringList{"cmdHelp"};
    // MultiCash turned on puts its two boxes into the chain, after the list.
    ctx.stale.MCSAkt = true;
    {
        frmUZL w(ctx, druk);
        EXPECT_EQ(uzl, kolejnoscFokusu(w, uzl));
    }
    {
        frmUOD w(ctx, druk);
        EXPECT_EQ(uod, kolejnoscFokusu(w, uod));
    }
    {
        frmHON w(ctx, druk);
        EXPECT_EQ(hon, kolejnoscFokusu(w, hon));
    }

    // Tab itself walks the chain on a shown window: from the last rate of the bill to the tax,
    // from the transfer to the description, from "&Drukuj" to the list
    umowaUZL(1, "1", QDate(2002, 2, 1));
    frmUZL w(ctx, druk);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // The second page is shown, so its boxes can really take focus.
    c<QTabWidget>(w, "tabUzl")->setCurrentIndex(1);
    // Focuses `z`, presses Tab and climbs from the widget that gets focus up to one named `na`,
    // because focus can land on an inner part such as a date box's check box.
    const auto tab = [&](const char* z, const char* na) {
        QWidget* od = c(w, z);
        od->setFocus(Qt::OtherFocusReason);
        // The queued focus change is delivered before the key, and the key's effect before focus
        // is read.
        QApplication::processEvents();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
        QWidget* f = QApplication::focusWidget();
        while (f && f->objectName() != QLatin1String(na) && f != &w)
            f = f->parentWidget();
        EXPECT_EQ(c(w, na), f) << z << " -> " << na;
    };
    tab("txtWskPod", "txtPod");
    tab("txtPrzel", "txtInfo");
    tab("txtInfo", "cmdPowrot");
    tab("cmdDrukuj", "lvwLista");
    w.close();
}

} // namespace
