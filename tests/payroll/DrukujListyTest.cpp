// The "&Drukuj" menu of the payroll-list window: its items, the transfer orders and the
// Multicash file of the list.
#include "ListaFixture.h"
#include "core/DataEnvironment.h"
#include "db/Transaction.h"
#include "payroll/PlatnosciListy.h"
#include "payroll/ui/DrukujListy.h"
#include "support/DrukarkaTestowa.h"
#include "support/Kwoty.h"

#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QTreeWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testpayroll::ListaTest;

using testsupport::zl;

using testsupport::teksty;

// Menu positions with Multicash on.
enum Pozycja { PrzelewPrac = 9, PrzelewyWszystkie = 10, PrzelewPodatku = 11, MCS = 13 };

// Fixture for the "&Drukuj" tests. SetUp gives the context a data environment, the test printer, a
// fixed today, Multicash on with the temporary directory as its output path, and one tax office
// and one bank account. The helpers queue the dialogs a menu action opens, in the order it opens
// them, before `cmdDrukuj` is clicked.
class DrukujListyTest : public ListaTest {
protected:
    void SetUp() override
    {
        // Must run first: it opens the database that `db()` returns in the lines below.
        ListaTest::SetUp();
        // Stops SetUp if the temporary directory could not be made, since `MCSSciezka` and
        // `linie()` both point into it.
        ASSERT_TRUE(dir.isValid());
        ctx.dataEnv = std::make_unique<core::DataEnvironment>(db());
        ctx.drukarka = drukarka;
        // A fixed today keeps dates in the printouts and the Multicash file independent of the day
        // the tests run.
        ctx.zegar.setToday(QDate(2002, 2, 28));
        ctx.stale.DrukPrzelBezPodgladu = true;
        ctx.stale.MCSAkt = true;
        // The Multicash file is written here, where `linie()` reads it back.
        ctx.stale.MCSSciezka = dir.path();
        // Points at the US row with US_ID 2 inserted next; the tax-transfer test expects its name,
        // in capitals, on the order.
        ctx.stale.UsPlatnika = 2;
        db().exec("INSERT INTO US (US_ID, Nazwa, ulica, nr_domu, Kod, miasto, BANK, KONTO) VALUES (2, "
                  "'Urząd Skarbowy Radom', 'Zielona', '1', '26-600', 'Radom', 'NBP', '10101010-12')");
        // The bank account that the `frmWybKonta` picker is answered with in `konto()`.
        db().exec("INSERT INTO KONTA (Nr, skrot, Nazwa, konto, zba) VALUES (2, 'PKO', 'PKO BP', '10201010-99', 1)");
    }
    // Employee `nr` with an account, on list `lista` paid `przelewem` by transfer with tax
    // `podatek`, Multicash package `paczka` and sent flag `wyslany`.
    void osoba(int nr, const char* naz)
    {
        pracownik(nr, 0, 0, QStringLiteral("T")); // paid by transfer
        db().exec("UPDATE PRACDP SET Naz = ?, Imie_1 = 'Jan' WHERE PRC_ID = ?", {QString::fromUtf8(naz), nr});
        // Each employee gets a distinct account text, e.g. employee 3 gets "11112222-3".
        db().exec("UPDATE PRACPR SET konto = ? WHERE PRC_ID = ?", {QStringLiteral("11112222-%1").arg(nr), nr});
    }
    // Adds employee `nr` to list `lista` and stores its transfer amount `przelewem` and tax
    // `podatek` (decimal-comma texts read by `zl`) in PLA, and its package `paczka` and sent flag
    // `wyslany` in PLB. The defaults give no tax, package 0 and an empty flag.
    void wiersz(int nr, const char* lista, const char* naz, const char* przelewem, const char* podatek = "0",
                int paczka = 0, const char* wyslany = "")
    {
        // a new row zeroes the employee's other rows: every row's values are set again
        wiersze(nr, lista, naz, "Jan");
        // Pushed before the loop so the new row is written too, not only the earlier ones.
        kwoty.push_back(
            {nr, QString::fromLatin1(lista), zl(przelewem), zl(podatek), paczka, QString::fromLatin1(wyslany)});
        // Rewrites every remembered row in call order, so if one (nr, lista) pair is given twice,
        // its last values win.
        for (const Kwoty& k : kwoty) {
            db().exec("UPDATE PLA200203 SET PRZELEWEM = ?, PODATEK = ? WHERE PRC_ID = ? AND LISTA = ?",
                      {k.przelewem, k.podatek, k.nr, k.lista});
            db().exec("UPDATE PLB200203 SET PACZKA = ?, WYS_MCS = ? WHERE PRC_ID = ? AND LISTA = ?",
                      {k.paczka, k.wyslany, k.nr, k.lista});
        }
    }
    // One remembered row's values, keyed by employee number and list symbol.
    struct Kwoty {
        int nr;
        QString lista;
        Currency przelewem, podatek;
        int paczka;
        QString wyslany;
    };
    std::vector<Kwoty> kwoty;
    void konto()
    {
        // Answers the account picker by choosing the account it offers; `cmdAnuluj` would cancel
        // instead.
        dialogs.expectWindow("frmWybKonta", [](QDialog& w) { w.findChild<QPushButton*>("cmdWybierz")->click(); });
    }
    // One printed order: its title asked with nothing proposed, then the print confirmed.
    void przelew()
    {
        // `withDefault("")` makes the test check that no title is proposed.
        dialogs.expectInput("Szczegóły płatności:", "Pensja").withDefault("");
        dialogs.expectQuestion("Czy na pewno drukować ?", true);
    }
    // The first page's texts of the order printed `i`-th (two layouts per order).
    QString zlecenie(std::size_t i) { return teksty(drukarka->wydruki.at(2 * i).strony).join('|'); }
    // The Multicash dialog: package `paczka`, issued 28-02-2002, the account chosen.
    void dialogMCS(int paczka)
    {
        // `cmdBank` opens the account picker that `konto()` queues next, so the picker is answered
        // before `cmdUtworz` creates the file.
        dialogs.expectWindow("frmMCS", [paczka](QDialog& d) {
            d.findChild<QLineEdit*>("txtNrP")->setText(QString::number(paczka));
            d.findChild<QDateEdit*>("dtpWyst")->setDate(QDate(2002, 2, 28));
            d.findChild<QPlainTextEdit*>("txtSzczegoly")->setPlainText("Pensja");
            d.findChild<QPushButton*>("cmdBank")->click();
            d.findChild<QPushButton*>("cmdUtworz")->click();
        });
        konto();
    }
    // Lists every PLB row as number, list symbol, a space and the WYS_MCS flag, e.g. "1A T". Rows
    // are ordered by PRC_ID and then LISTA.
    QStringList wyslane()
    {
        QStringList t;
        db::Recordset r;
        r.openQuery(db(), "SELECT PRC_ID, LISTA, WYS_MCS FROM PLB200203 ORDER BY PRC_ID, LISTA");
        for (; !r.eof(); r.moveNext())
            t << QStringLiteral("%1%2 %3").arg(r.value(0).toInt()).arg(r.value(1).toText(), r.value(2).toText());
        return t;
    }
    // Returns the file's lines without their '\n'. `removeLast` drops the piece after the final
    // newline.
    QList<QByteArray> linie(const QString& nazwa)
    {
        QFile f(dir.filePath(nazwa));
        // If the file cannot be opened, the failure is recorded and the read is empty. Its single
        // empty piece is then removed, so the result is an empty list.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nazwa.toStdString();
        QList<QByteArray> l = f.readAll().split('\n');
        l.removeLast();
        return l;
    }

    QTemporaryDir dir;
    // The same object is handed to `ctx.drukarka`, so `wydruki` holds everything the window
    // printed.
    std::shared_ptr<testsupport::DrukarkaTestowa> drukarka = std::make_shared<testsupport::DrukarkaTestowa>();
};

// Index 13 is disabled only while Multicash is off. Separators, index 13 with Multicash off, and
// -1 all map to no action.
TEST_F(DrukujListyTest, TheMenuShowsMulticashGreyedWhileItIsOff)
{
    const QStringList pozycje = {"Lista płac",
                                 "Lista płac - wersja 2",
                                 "Lista płac - wersja 3",
                                 "-",
                                 "Pokwitowania",
                                 "Pokwitowanie dla wybranego",
                                 "-",
                                 "Wydruk zbiorówki",
                                 "-",
                                 "Wydruk przelewu dla pracownika",
                                 "Wydruk wszystkich przelewów",
                                 "Wydruk przelewu dla podatku",
                                 "-",
                                 "Przelewy do MultiCash"};
    EXPECT_EQ(pozycje, payroll::PozycjeDrukujListy());
    EXPECT_EQ(QList<int>{13}, payroll::WylaczonePozycjeDrukuj(false));
    EXPECT_EQ(QList<int>{}, payroll::WylaczonePozycjeDrukuj(true));
    using payroll::DrukujListy;
    const struct {
        int indeks;
        bool mcs;
        std::optional<DrukujListy> co;
    } przypadki[] = {{0, false, DrukujListy::ListaPlac},
                     {2, true, DrukujListy::ListaPlac3},
                     {3, true, std::nullopt},
                     {5, false, DrukujListy::PokwJedno},
                     {11, false, DrukujListy::PrzelewDlaPodatku},
                     {12, false, std::nullopt},
                     {13, true, DrukujListy::MCS},
                     {13, false, std::nullopt},
                     {-1, true, std::nullopt}};
    for (const auto& p : przypadki)
        EXPECT_EQ(p.co, payroll::WybranaPozycjaDrukuj(p.indeks, p.mcs)) << p.indeks << " " << p.mcs;
}

// A blank or empty symbol accepts any list. Otherwise the list must be one of the symbol's
// characters, compared case by case, and an empty list is rejected, e.g. "AB" takes "B" but not
// "C", and "A" does not take "a".
TEST(WierszOtwartejListy, ABlankOrEmptySymbolTakesEveryListAndSymbolsAreExact)
{
    const struct {
        const char* symbolListy;
        const char* lista;
        bool nalezy;
    } przypadki[] = {{" ", "A", true},  {"", "b", true},    {"A", "A", true}, {"A", "a", false},
                     {"AB", "B", true}, {"AB", "C", false}, {"A", "", false}};
    for (const auto& p : przypadki)
        EXPECT_EQ(p.nalezy, payroll::WierszOtwartejListy(p.symbolListy, p.lista))
            << "'" << p.symbolListy << "' '" << p.lista << "'";
}

// With one list kept, "A" is returned without a dialog. Otherwise the dialog opens with "A" and
// its first typed character is taken: "AB" gives "A", and nothing typed gives " ".
TEST_F(DrukujListyTest, TheListPrintoutsTakeTheFirstSymbolTypedWhenSeveralListsAreKept)
{
    const struct {
        bool wieleList;
        const char* wpisane; // nullptr: the dialog is not shown
        const char* symbol;
    } przypadki[] = {{false, nullptr, "A"}, {true, "AB", "A"}, {true, "C", "C"}, {true, "", " "}};
    for (const auto& p : przypadki) {
        // No window is queued for the single-list case, so any dialog opened there would be
        // unexpected.
        if (p.wpisane)
            dialogs.expectWindow("frmSymboleList", [&p](QDialog& d) {
                auto* t = d.findChild<QLineEdit*>();
                EXPECT_EQ("A", t->text());
                t->setText(QString::fromLatin1(p.wpisane));
                d.findChild<QPushButton*>("cmdDalej")->click();
            });
        EXPECT_EQ(QString::fromLatin1(p.symbol), payroll::SymbolWydrukuListy(dialogs, p.wieleList, "A"))
            << p.wieleList << " " << p.wpisane;
    }
}

TEST_F(DrukujListyTest, TheSelectedEmployeeWithoutATransferAmountGetsNoOrder)
{
    osoba(1, "Kowalski");
    osoba(2, "Nowak");
    wiersz(1, "A", "Kowalski", "0");
    wiersz(2, "A", "Nowak", "1234,56");
    auto w = otworz("A");
    // Shows employee 1 of list A, so the single-employee transfer uses this zero-amount row.
    w->Ustaw_na("A", 1);
    // Picks the menu item at index 9, counted with Multicash on.
    dialogs.expectPopup(PrzelewPrac);
    dialogs.expectMessage("Nie można wydrukować przelewu, ponieważ nie ustalono kwoty do przelewu.")
        .withIcon(ui::Icon::Exclamation);
    windowtest::click(*w, "cmdDrukuj");
    // The message ends the action before the account picker is asked for.
    EXPECT_TRUE(drukarka->wydruki.empty());

    w->Ustaw_na("A", 2);
    dialogs.expectPopup(PrzelewPrac);
    // The account picker comes before the title and the confirmation.
    konto();
    przelew();
    windowtest::click(*w, "cmdDrukuj");
    // Each order prints two layouts, hence two printouts for one order.
    ASSERT_EQ(2u, drukarka->wydruki.size());
    EXPECT_TRUE(zlecenie(0).contains("NOWAK")) << zlecenie(0).toStdString();
    EXPECT_TRUE(zlecenie(0).contains("1234,56")) << zlecenie(0).toStdString();
    w->close();
}

// Amounts 100, 0, -5, 200 and 300. Employee 5 is on list B, so only employees 1 and 4 get orders:
// two orders, four printouts.
TEST_F(DrukujListyTest, AllTransfersSkipRowsWithoutAPositiveAmountAndRowsOfOtherLists)
{
    const char* nazwiska[] = {"Adamski", "Bednarz", "Cieślak", "Dudek", "Ekiert"};
    const char* kwoty[] = {"100", "0", "-5", "200", "300"};
    for (int i = 0; i < 5; ++i) {
        osoba(i + 1, nazwiska[i]);
        wiersz(i + 1, i == 4 ? "B" : "A", nazwiska[i], kwoty[i]);
    }
    auto w = otworz("A");
    w->Ustaw_na("A", 4);
    dialogs.expectPopup(PrzelewyWszystkie);
    konto();
    // One title-and-confirm pair is queued per order printed.
    przelew();
    przelew();
    windowtest::click(*w, "cmdDrukuj");
    ASSERT_EQ(4u, drukarka->wydruki.size());
    EXPECT_TRUE(zlecenie(0).contains("ADAMSKI"));
    EXPECT_TRUE(zlecenie(1).contains("DUDEK"));
    EXPECT_TRUE(zlecenie(1).contains("200,00"));
    // the window still shows the employee it showed
    EXPECT_EQ(4, w->ui.lvwPlace->currentItem()->data(1, Qt::UserRole).toInt());

    // the account picker cancelled: nothing printed, no message
    dialogs.expectPopup(PrzelewyWszystkie);
    // Cancelling the picker ends the action before any order is printed.
    dialogs.expectWindow("frmWybKonta", [](QDialog& k) { k.findChild<QPushButton*>("cmdAnuluj")->click(); });
    windowtest::click(*w, "cmdDrukuj");
    EXPECT_EQ(4u, drukarka->wydruki.size());
    w->close();
}

// With every list open the tax is 12,30 + 7,70 + 50 = 70,00, taking in list B and the cash-paid
// row.
TEST_F(DrukujListyTest, TheTaxTransferSumsTheTaxOfEveryRowOfTheList)
{
    osoba(1, "Kowalski");
    osoba(2, "Nowak");
    osoba(3, "Zieliński");
    wiersz(1, "A", "Kowalski", "100", "12,30");
    wiersz(2, "A", "Nowak", "0", "7,70"); // paid in cash: its tax counts too
    wiersz(3, "B", "Zieliński", "100", "50");
    auto w = otworz(" "); // every list of the month
    dialogs.expectPopup(PrzelewPodatku);
    konto();
    przelew();
    windowtest::click(*w, "cmdDrukuj");
    ASSERT_EQ(2u, drukarka->wydruki.size());
    EXPECT_TRUE(zlecenie(0).contains("70,00")) << zlecenie(0).toStdString();
    EXPECT_TRUE(zlecenie(0).contains("URZĄD SKARBOWY RADOM")) << zlecenie(0).toStdString();
    w->close();

    // With all tax zeroed, the message comes after the account picker and nothing more is printed.
    db().exec("UPDATE PLA200203 SET PODATEK = 0");
    auto w2 = otworz("A");
    dialogs.expectPopup(PrzelewPodatku);
    konto();
    dialogs.expectMessage("Brak kwoty z podatku.").withIcon(ui::Icon::Exclamation);
    windowtest::click(*w2, "cmdDrukuj");
    EXPECT_EQ(2u, drukarka->wydruki.size());
    w2->close();
}

// Package 2 rows with a positive amount and a flag other than "t" are written: 1A 100, 1B 150
// (empty flag counts as unsent) and 3A 300. Only these three become "T".
TEST_F(DrukujListyTest, MulticashWritesThePackagesUnsentRowsOnceAndMarksThem)
{
    osoba(1, "Kowalski");
    osoba(2, "Nowak");
    osoba(3, "Wiśniewski");
    wiersz(3, "A", "Wiśniewski", "300", "0", 2, "N");
    wiersz(1, "B", "Kowalski", "150", "0", 2, "");
    wiersz(1, "A", "Kowalski", "100", "0", 2, "N");
    wiersz(2, "A", "Nowak", "200", "0", 2, "t"); // sent already
    wiersz(2, "C", "Nowak", "0", "0", 2, "N");   // nothing to pay
    wiersz(2, "D", "Nowak", "50", "0", 3, "N");  // another package
    auto w = otworz(" ");
    // The shown employee is 3, whose row is written, so his box must show the new flag.
    w->Ustaw_na("A", 3);
    dialogs.expectPopup(MCS);
    dialogMCS(2);
    dialogs.expectMessage("Plik 02022802 został utworzony.").withIcon(ui::Icon::Information);
    windowtest::click(*w, "cmdDrukuj");
    const QList<QByteArray> l = linie("02022802.pli");
    ASSERT_EQ(3, l.size());
    // employee and list order: 1A, 1B, 3A
    EXPECT_TRUE(l[0].contains("000000000010000")) << l[0].toStdString();
    EXPECT_TRUE(l[1].contains("000000000015000")) << l[1].toStdString();
    EXPECT_TRUE(l[2].contains("000000000030000")) << l[2].toStdString();
    // Rows not written keep their flags exactly, the lowercase "t" included.
    EXPECT_EQ((QStringList{"1A T", "1B T", "2A t", "2C N", "2D N", "3A T"}), wyslane());
    // the window shows its employee's flag as stored
    EXPECT_EQ("T", windowtest::control<QLineEdit>(*w, "txtWyslaneMCS").text());

    // at once again: nothing left to send, the file kept as it is
    dialogs.expectPopup(MCS);
    // Confirming the replacement does not empty the file when no rows are left; it still has three
    // lines.
    dialogMCS(2);
    dialogs.expectQuestion("Plik " + dir.filePath("02022802.pli") + " już istnieje. Czy zastąpić podany plik ?", true);
    dialogs.expectMessage("Brak danych spełniających podane kryteria").withIcon(ui::Icon::Exclamation);
    windowtest::click(*w, "cmdDrukuj");
    EXPECT_EQ(3, linie("02022802.pli").size());
    w->close();
}

// The rows written are marked through the window's own PLB recordset, the one its boxes
// store through: the shown employee's boxes typed after the file store what the clerk typed,
// compared with the mark as stored, never refused or passed over as another writer's.
TEST_F(DrukujListyTest, AfterMulticashTheShownEmployeesBoxesStoreOverTheMark)
{
    osoba(1, "Kowalski");
    wiersz(1, "A", "Kowalski", "100", "0", 2, "N");
    auto w = otworz(" ");
    w->Ustaw_na("A", 1);
    dialogs.expectPopup(MCS);
    dialogMCS(2);
    dialogs.expectMessage("Plik 02022802 został utworzony.").withIcon(ui::Icon::Information);
    windowtest::click(*w, "cmdDrukuj");
    ASSERT_EQ(QStringList{"1A T"}, wyslane());
    // Each box is focused, fully selected, overwritten and then left, and leaving it stores the
    // text.
    for (const auto& [pole, tekst] : {std::pair("txtWyslaneMCS", "n"), std::pair("txtPaczkaMCS", "5")}) {
        QLineEdit& b = windowtest::control<QLineEdit>(*w, pole);
        windowtest::focusIn(b);
        b.selectAll();
        windowtest::typeText(b, QString::fromLatin1(tekst));
        windowtest::focusOut(b);
    }
    EXPECT_EQ(QStringList{"1A N"}, wyslane());
    // The typed package replaces 2 in the stored row.
    EXPECT_EQ(5, db().scalar("SELECT PACZKA FROM PLB200203 WHERE PRC_ID = 1").toInt());
    w->close();
}

// Opening list A with the second argument true: only list A's row is written and marked, and list
// B's row stays "N".
TEST_F(DrukujListyTest, MulticashFromALockedMonthWritesAndMarksTheListsRows)
{
    osoba(1, "Kowalski");
    osoba(2, "Nowak");
    wiersz(1, "A", "Kowalski", "100", "0", 2, "N");
    wiersz(2, "B", "Nowak", "200", "0", 2, "N");
    auto w = otworz("A", true);
    dialogs.expectPopup(MCS);
    dialogMCS(2);
    dialogs.expectMessage("Plik 02022802 został utworzony.").withIcon(ui::Icon::Information);
    windowtest::click(*w, "cmdDrukuj");
    EXPECT_EQ(1, linie("02022802.pli").size());
    EXPECT_EQ((QStringList{"1A T", "2B N"}), wyslane());
    w->close();
}

TEST_F(DrukujListyTest, MulticashIsMarkedByExactListSymbol)
{
    // "a" and "A" are two lists: only the row written is marked.
    osoba(1, "Kowalski");
    wiersz(1, "A", "Kowalski", "100", "0", 2, "N");
    wiersz(1, "a", "Kowalski", "100", "0", 5, "N");
    db::Recordset plb;
    // `OznaczWyslaneMCS` is given a PLB table recordset sorted like the window's, inside a
    // transaction.
    plb.openTable(db(), "PLB200203");
    plb.setSort("PRC_ID, LISTA");
    db::Transaction tx(db());
    // Marks only the row with employee 1 and list "a" as sent. The amount 100 matches both rows,
    // so the list symbol alone tells them apart.
    payroll::OznaczWyslaneMCS(plb, {{1, "a", zl("100")}});
    // Committed before `wyslane()` reads the rows through a new query.
    tx.commit();
    // Marking changes flags only; both rows remain.
    EXPECT_EQ(2, wyslane().size());
    EXPECT_TRUE(wyslane().contains("1a T"));
    EXPECT_TRUE(wyslane().contains("1A N"));
}

} // namespace
