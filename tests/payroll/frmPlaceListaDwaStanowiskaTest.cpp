// Two copies of the program with the payroll list of one month open, each with its own
// connection to one file: a payslip stored is always one desk's computation, a refusal
// names the employee, the list, the month and each field as the window shows it, and a
// desk that changed nothing is never refused.
#include "ListaFixture.h"
#include "config/Katalog.h"
#include "db/Database.h"
#include "db/MonthTables.h"
#include "payroll/MiesiacPlac.h"
#include "payroll/ui/frmPlace.h"
#include "common/Format.h"
#include "support/InEventLoop.h"
#include "ui/ErrorBoundary.h"

#include <QLabel>
#include <QTabBar>
#include <QTest>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

namespace wt = windowtest;

const QString Odmowa = QStringLiteral("Rekord pracownika nr 1 (KOWALSKI) na liście płac A za marzec 2002 został");

// A mouse click on item `i` of the window's list, as the clerk gives it.
void kliknijWiersz(payroll::frmPlaceLista& w, int i)
{
    QTreeWidget& l = *w.ui.lvwPlace;
    const QRect r = l.visualItemRect(l.topLevelItem(i));
    ASSERT_FALSE(r.isEmpty());
    QTest::mouseClick(l.viewport(), Qt::LeftButton, {}, r.center());
}

// What a clerk does next on the list window, naming the employee it meets: a click on
// employee 1, a click on employee 2 while he is the one shown, a box of "Wyliczenia" typed
// and left, a component typed and then a click on another employee, "Przelicz", "Przepisz",
// "Przelicz dni", "&Drukuj" or "&Usuń prac." (the last five and the box: the employee shown, 2).
struct Czynnosc {
    const char* nazwa;
    int nr; // the employee it meets
    std::function<void(payroll::frmPlaceLista&)> zrob;
};

std::vector<Czynnosc> czynnosci()
{
    const auto klik = [](payroll::frmPlaceLista& w, int i) {
        w.ui.lvwPlace->setCurrentItem(w.ui.lvwPlace->topLevelItem(i));
    };
    return {
        {"a click on him", 1, [klik](payroll::frmPlaceLista& w) { klik(w, 0); }},
        {"a click on him, shown", 2, [](payroll::frmPlaceLista& w) { kliknijWiersz(w, 1); }},
        {"a box typed and left", 2,
         [](payroll::frmPlaceLista& w) {
             auto& e = wt::control<QLineEdit>(w, QStringLiteral("txtKosztyUz"));
             wt::focusIn(e);
             e.setText(QStringLiteral("50"));
             wt::focusOut(e);
         }},
        {"a component typed, then a click on another", 2,
         [klik](payroll::frmPlaceLista& w) {
             w.ui.tabDane->setCurrentIndex(1);
             wt::control<QLineEdit>(w, QStringLiteral("txtPlus_1")).setText(QStringLiteral("700"));
             klik(w, 0);
         }},
        {"Przelicz", 2, [](payroll::frmPlaceLista& w) { wt::click(w, QStringLiteral("cmdPrzelicz")); }},
        {"Przepisz", 2, [](payroll::frmPlaceLista& w) { wt::click(w, QStringLiteral("Command1")); }},
        {"Przelicz dni", 2, [](payroll::frmPlaceLista& w) { wt::click(w, QStringLiteral("Command3")); }},
        {"Drukuj", 2, [](payroll::frmPlaceLista& w) { wt::click(w, QStringLiteral("cmdDrukuj")); }},
        {"Usuń prac.", 2, [](payroll::frmPlaceLista& w) { wt::click(w, QStringLiteral("cmdUsun")); }},
    };
}

// Employee 1 on list A of 03.2002 with component 1 of 3000,00 counted everywhere, costs
// 102,25, the relief and the usual rates ("Przelicz" alone gives an amount to pay of
// 2031,21), and component 2 counted everywhere too, 0 so far. Desk A is the fixture's
// context, desk B a second context on the same file; each has its own dialogs.
class frmPlaceListaDwaStanowiskaTest : public testpayroll::ListaTest {
protected:
    void SetUp() override
    {
        plik = katalog.filePath(QStringLiteral("Welmar.mdb"));
        ctx.Polaczenie = testdb::fullFile(plik);
        przygotuj(ctx, dialogs);
        miesiac(2002, 3);
        skladnik(1, "T", "T", "T", "T");
        skladnik(2, "T", "T", "T", "T");
        kowalskiDoWyliczen(3);
        ctxB.Polaczenie = db::Database::openExisting(plik);
        przygotuj(ctxB, dialogsB);
    }
    void TearDown() override
    {
        dialogsB.verifyAllUsed();
        ListaTest::TearDown();
    }
    std::unique_ptr<payroll::frmPlaceLista> otworzB()
    {
        ctxB.rs.rsSZ_PL.requery();
        payroll::WczytajSkladnikiPlac(ctxB.rs.rsSZ_PL, ctxB.skladniki);
        auto w = std::make_unique<payroll::frmPlaceLista>(ctxB, payroll::OtwarcieListy{2002, 3, QStringLiteral("A")});
        w->show();
        return w;
    }
    static void przelicz(QWidget& w) { wt::click(w, QStringLiteral("cmdPrzelicz")); }
    // Employee 1's four rows as the file holds them.
    QStringList wiersze1()
    {
        QStringList t;
        for (const char* tabela : {"PLA200203", "PLB200203", "PLS200203", "PLD200203"})
            t << testpayroll::wiersze(db(),
                                      QStringLiteral("SELECT * FROM %1 WHERE PRC_ID = 1").arg(QLatin1String(tabela)));
        return t;
    }
    // Component 2 set to `kwota` on the page "Składniki" and "Przelicz".
    static void skladnik2(payroll::frmPlaceLista& w, const QString& kwota)
    {
        w.ui.tabDane->setCurrentIndex(1);
        wpisz(w, "txtPlus_2", kwota);
        przelicz(w);
    }
    // The employee's stored rows: the components, gross pay, employee's pension share,
    // amount to pay and transfer.
    QString wPliku()
    {
        const auto w = db().query(
            QStringLiteral("SELECT s.SP_1, s.SP_2, a.BRUTTO, b.FEPRC, a.DO_WYPLATY, a.PRZELEWEM FROM PLA200203 a "
                           "JOIN PLB200203 b ON b.PRC_ID = a.PRC_ID JOIN PLS200203 s ON s.PRC_ID = a.PRC_ID"));
        QStringList t;
        for (const db::Value& v : w.front())
            t << v.toMoney().toString();
        return t.join(QLatin1Char('|'));
    }
    // The last box desk B showed.
    QString ostatniaB() const { return dialogsB.messages().value(dialogsB.messages().size() - 1); }
    // Desk B's register of months, read before what follows.
    std::unique_ptr<payroll::frmPlace> rejestrB()
    {
        auto r = std::make_unique<payroll::frmPlace>(ctxB);
        r->show();
        return r;
    }
    // Desk B's list window of month (2002, `mies`) on list "A".
    std::unique_ptr<payroll::frmPlaceLista> listaB(int mies)
    {
        auto w =
            std::make_unique<payroll::frmPlaceLista>(ctxB, payroll::OtwarcieListy{2002, mies, QStringLiteral("A")});
        w->show();
        return w;
    }
    // The register's rows: "03.2002 MARZEC ZABLOKOWANY".
    static QStringList miesiace(QWidget& w)
    {
        const auto& lista = wt::control<QTreeWidget>(w, QStringLiteral("lvwLista"));
        QStringList t;
        for (int i = 0; i < lista.topLevelItemCount(); ++i) {
            const QTreeWidgetItem* it = lista.topLevelItem(i);
            t << QStringLiteral("%1 %2 %3").arg(it->text(0), it->text(1), it->text(2)).trimmed();
        }
        return t;
    }
    // Desk A removes month (2002, `mies`) as its register removes it.
    void usunA(int mies)
    {
        db::Recordset p, n, k;
        ASSERT_EQ(payroll::MiesiacStatus::Gotowe, payroll::UsunMiesiac(db(), p, n, k, 2002, mies).status);
    }
    static const QString& usuniety()
    {
        static const QString t = QStringLiteral("Miesiąc został usunięty przez inny program.");
        return t;
    }

    // Employees 1 (KOWALSKI) and 2 (NOWAK) on list "A" of month (2002, `mies`), and desk B's
    // list window on it (employee 2 shown).
    std::unique_ptr<payroll::frmPlaceLista> dwajB(int mies)
    {
        wiersze(1, "A", "Kowalski", "Jan", 2002, mies);
        wiersze(2, "A", "Nowak", "Ewa", 2002, mies);
        auto w = listaB(mies);
        EXPECT_EQ(2, w->ui.lvwPlace->topLevelItemCount());
        return w;
    }
    // Desk B does `c` after another desk removed the rows of the employee it meets: B reads
    // once that his record was removed, and nothing else once the list is read again.
    void usunietyPrzy(const Czynnosc& c, payroll::frmPlaceLista& w, int mies)
    {
        dialogsB
            .expectMessage(QStringLiteral("Rekord pracownika nr %1 (%2) na liście płac A za %3 2002 został usunięty "
                                          "przez innego użytkownika.")
                               .arg(c.nr)
                               .arg(c.nr == 1 ? QStringLiteral("KOWALSKI") : QStringLiteral("NOWAK"),
                                    conv::monthName(mies).toLower()))
            .withIcon(ui::Icon::Critical);
        c.zrob(w);
        QCoreApplication::processEvents(); // the list read again once the action is over
        dialogsB.verifyAllUsed();
        EXPECT_TRUE(w.isVisible());
        EXPECT_FALSE(w.MiesiacUsuniety());
    }

    QTemporaryDir katalog;
    QString plik;
    testsupport::GTestDialogs dialogsB;
    core::AppContext ctxB;
};

// Desk A sets component 2 to 100 and "Przelicz"; desk B, which read the list before, sets
// 300: its store is refused with the box naming the employee and the component with A's
// 100, and B is shown A's rows keeping its typed 300; B's next "Przelicz" stores the 300
// and computes from it and A's rows. Every stored payslip is one computation: the gross pay
// and the pension share are those of the components stored beside them.
TEST_F(frmPlaceListaDwaStanowiskaTest,
       AComponentSetAfterTheOtherDesksPrzeliczIsRefusedNamedAndComputedOnTheNextPrzelicz)
{
    auto a = otworz(QStringLiteral("A"));
    auto b = otworzB();
    skladnik2(*a, QStringLiteral("100"));
    EXPECT_EQ("3000,00|100,00|3100,00|302,56|2096,92|0,00", wPliku());

    b->ui.tabDane->setCurrentIndex(1);
    wpisz(*b, "txtPlus_2", QStringLiteral("300"));
    dialogsB.expectMessageStartingWith(Odmowa);
    przelicz(*b);
    EXPECT_TRUE(ostatniaB().contains(QStringLiteral("\nPLUS (2. Premia): 100,00"))) << ostatniaB().toStdString();
    EXPECT_EQ("3000,00|100,00|3100,00|302,56|2096,92|0,00", wPliku());
    EXPECT_EQ("300,00", box(*b, "txtPlus_2").text()) << "the clerk's typing kept";
    EXPECT_EQ("3100,00", box(*b, "txtKwotaBr").text()) << "the other desk's computation shown";
    EXPECT_EQ("2096,92", box(*b, "txtDoWyplaty").text());

    przelicz(*b);
    EXPECT_EQ("3000,00|300,00|3300,00|322,08|2228,72|0,00", wPliku());
    EXPECT_EQ("3300,00", box(*b, "txtKwotaBr").text());
}

// Desk B changed nothing but computes its stale reading after A's change and "Przelicz": the
// computation is refused whole (nothing of it stored), B is shown the file's rows, and its
// next "Przelicz" computes from them.
TEST_F(frmPlaceListaDwaStanowiskaTest, PrzeliczFromAStaleReadingIsRefusedWholeAndComputesFromTheFileAfterwards)
{
    auto a = otworz(QStringLiteral("A"));
    auto b = otworzB();
    skladnik2(*a, QStringLiteral("100"));
    const QString poA = wPliku();

    dialogsB.expectMessageStartingWith(Odmowa);
    przelicz(*b);
    EXPECT_TRUE(ostatniaB().contains(QStringLiteral("Kwota brutto: 3100,00"))) << ostatniaB().toStdString();
    EXPECT_EQ(poA, wPliku());
    EXPECT_EQ("100,00", box(*b, "txtPlus_2").text());
    przelicz(*b);
    EXPECT_EQ(poA, wPliku()) << "the same computation of the same rows";
    EXPECT_EQ("2096,92", box(*b, "txtDoWyplaty").text());
}

// "Przelewem:" takes the amount to pay as the desk read it: after the other desk's
// "Przelicz" changed it from 1000,00 to 2031,21, entering the box is refused, naming the
// amount to pay with the file's value and saying that nothing was stored, and the transfer
// stored is never the 1000,00 this desk read beside the other desk's amount to pay. The
// entry stores once (nothing after its refusal), and the box says to do what works with the
// focus still in the box: leaving it stores nothing of the refused entry, and entering it
// again stores the file's amount.
TEST_F(frmPlaceListaDwaStanowiskaTest, TheTransferAfterTheOtherDesksChangeOfTheAmountToPayIsRefused)
{
    ctx.stale.MCSAkt = ctxB.stale.MCSAkt = true;
    db().exec(QStringLiteral("UPDATE PRACPR SET czy_konto = 'T'"));
    db().exec(QStringLiteral("UPDATE PLA200203 SET DO_WYPLATY = ?"), {Currency::fromUnits(1000)});
    auto a = otworz(QStringLiteral("A"));
    auto b = otworzB();
    przelicz(*a);
    EXPECT_EQ("3000,00|0,00|3000,00|292,80|2031,21|0,00", wPliku());

    QLineEdit& przelew = box(*b, "txtPrzelewem");
    przelew.setText(QStringLiteral("0,00"));
    dialogsB.expectMessageStartingWith(Odmowa);
    wt::focusIn(przelew);
    for (const QString& jest : {QStringLiteral("\nDo wypłaty: 2031,21"),
                                QStringLiteral("po odczytaniu. Kwota do wypłaty nie została przeniesiona do pola "
                                               "„Przelewem”.\n"),
                                QStringLiteral("\nWyjdź z pola „Przelewem” i wejdź do niego ponownie, aby przenieść "
                                               "do niego kwotę do wypłaty z bazy.")})
        EXPECT_TRUE(ostatniaB().contains(jest)) << ostatniaB().toStdString();
    EXPECT_EQ("2031,21", box(*b, "txtDoWyplaty").text());
    EXPECT_EQ("3000,00|0,00|3000,00|292,80|2031,21|0,00", wPliku()) << "nothing stored by the refused entry";
    wt::focusOut(przelew);
    EXPECT_EQ("3000,00|0,00|3000,00|292,80|2031,21|0,00", wPliku());
    wt::focusIn(przelew);
    EXPECT_EQ("2031,21", przelew.text());
    wt::focusOut(przelew);
    EXPECT_EQ("3000,00|0,00|3000,00|292,80|2031,21|2031,21", wPliku());
}

// A component outside the gross pay is summed into DODATKI at each showing. Desk A shows the
// employee (its showing stores 50), sets the component to 80 and "Przelicz" (its showing
// stores 80); desk B, which read the list before any of it and changed nothing, moves to the
// employee and away: no box, and nothing of A's changed.
TEST_F(frmPlaceListaDwaStanowiskaTest, ADeskThatChangedNothingMovesOnUnrefusedAndKeepsTheOtherDesksValues)
{
    skladnik(2, "N", "N", "N", "T");
    pracownik(2, 1);
    wiersze(2, "A", "Nowak", "Ewa");
    db().exec(QStringLiteral("UPDATE PLS200203 SET SP_2 = ? WHERE PRC_ID = 1"), {Currency::fromUnits(50)});
    auto a = otworz(QStringLiteral("A"));
    auto b = otworzB();
    a->ui.lvwPlace->setCurrentItem(a->ui.lvwPlace->topLevelItem(0));
    skladnik2(*a, QStringLiteral("80"));
    EXPECT_EQ("80,00",
              db().scalar(QStringLiteral("SELECT DODATKI FROM PLA200203 WHERE PRC_ID = 1")).toMoney().toString());
    const QStringList poA = wiersze1();

    b->ui.lvwPlace->setCurrentItem(b->ui.lvwPlace->topLevelItem(0));
    b->ui.lvwPlace->setCurrentItem(b->ui.lvwPlace->topLevelItem(1));
    b->ui.tabDane->setCurrentIndex(1);
    b->ui.tabDane->setCurrentIndex(0);
    EXPECT_TRUE(dialogsB.messages().isEmpty()) << dialogsB.logText().toStdString();
    EXPECT_EQ(poA, wiersze1());
}

// Desk A sets component 2 to 100 and "Przelicz"; desk B, which read the list before, types
// a correction or the tax: refused, the box names what A changed by the panel's labels (not
// the columns B would have written), says what was not stored and what to do, and B is shown
// A's rows keeping its typing in that box. Leaving the box again stores the typing, computed
// from A's rows.
struct PoleWyliczen {
    const char* pole;
    const char* kolumna;
    const char* etykieta;
};
class frmPlaceListaPoprawkaTest : public frmPlaceListaDwaStanowiskaTest,
                                  public testing::WithParamInterface<PoleWyliczen> {};

TEST_P(frmPlaceListaPoprawkaTest, ARefusedCorrectionKeepsItsTypingAndNamesTheOtherDesksFields)
{
    const PoleWyliczen& p = GetParam();
    auto a = otworz(QStringLiteral("A"));
    auto b = otworzB();
    skladnik2(*a, QStringLiteral("100"));
    const QString poA = wPliku();
    const QString kolumna = QStringLiteral("SELECT %1 FROM PLA200203").arg(QLatin1String(p.kolumna));
    const db::Value przedB = db().scalar(kolumna);

    dialogsB.expectMessageStartingWith(Odmowa);
    wpisz(*b, p.pole, QStringLiteral("40"));
    ASSERT_TRUE(dialogsB.verifyAllUsed());
    const QString tekst = ostatniaB();
    const QString etykieta = QString::fromUtf8(p.etykieta);
    for (const QString& jest :
         {QStringLiteral("został zmieniony przez innego użytkownika po odczytaniu. Kwota z pola ") + etykieta
              + QStringLiteral(" nie została zapisana.\n"),
          QStringLiteral("\nOd odczytania inny użytkownik zmienił pola. W bazie jest teraz:\n"),
          QStringLiteral("\nPLUS (2. Premia): 100,00\n"), QStringLiteral("\nKwota brutto: 3100,00\n"),
          QStringLiteral("\nDo wypłaty: 2096,92"),
          QStringLiteral("\nWpisana kwota została zachowana w polu ") + etykieta
              + QStringLiteral(": wyjdź z pola ponownie, naciśnij przycisk albo wybierz innego pracownika "
                               "lub stronę, aby ją zapisać")})
        EXPECT_TRUE(tekst.contains(jest)) << tekst.toStdString() << "\nwithout: " << jest.toStdString();
    for (const char* nie : {"Zmiany nie zostały zapisane", "zmienione tutaj", "Zapisz ponownie", "SP_2", "BRUTTO"})
        EXPECT_FALSE(tekst.contains(QString::fromUtf8(nie))) << tekst.toStdString();
    EXPECT_EQ("40", box(*b, p.pole).text()) << "the clerk's typing kept";
    EXPECT_EQ("3100,00", box(*b, "txtKwotaBr").text()) << "the other boxes from the file";
    EXPECT_EQ(poA, wPliku());
    EXPECT_EQ(przedB, db().scalar(kolumna));

    wt::focusIn(box(*b, p.pole));
    wt::focusOut(box(*b, p.pole));
    EXPECT_EQ(1, dialogsB.messages().size()) << dialogsB.logText().toStdString();
    EXPECT_EQ("40,00", db().scalar(kolumna).toMoney().toString()) << "stored when the box is left again";
    EXPECT_EQ("3100,00", db().scalar(QStringLiteral("SELECT BRUTTO FROM PLA200203")).toMoney().toString());
}

INSTANTIATE_TEST_SUITE_P(Pola, frmPlaceListaPoprawkaTest,
                         testing::Values(PoleWyliczen{"txtUlgaPod", "PPD", "„Ulga podatkowa”"},
                                         PoleWyliczen{"txtKosztyUz", "KUP", "„Koszty uzyskania”"},
                                         PoleWyliczen{"txtPodatek19", "PODATEK", "„Podatek 19%”"}));

// Desk B stored its own correction and typed nothing since; desk A then changes the employee
// and "Przelicz" before each of B's moves: B leaving a box as it showed it, moving to the
// other employee and closing with "&Powrót" is never refused and never writes B's reading over
// A's rows (the box's value is the file's, the computation on leaving it the file's).
TEST_F(frmPlaceListaDwaStanowiskaTest, ADeskThatTypedNothingLeavesABoxMovesOnAndClosesUnrefused)
{
    pracownik(2, 1);
    wiersze(2, "A", "Nowak", "Ewa");
    auto b = otworzB();
    b->ui.lvwPlace->setCurrentItem(b->ui.lvwPlace->topLevelItem(0));
    wpisz(*b, "txtUlgaPod", QStringLiteral("40"));
    EXPECT_EQ("40,00", db().scalar(QStringLiteral("SELECT PPD FROM PLA200203 WHERE PRC_ID = 1")).toMoney().toString());
    int kwota = 100;
    // desk A: component 2 of employee 1 and "Przelicz"
    const auto zmianaA = [&] {
        auto a = otworz(QStringLiteral("A"));
        a->ui.lvwPlace->setCurrentItem(a->ui.lvwPlace->topLevelItem(0));
        skladnik2(*a, QString::number(kwota += 100));
        return wiersze1();
    };

    QStringList poA = zmianaA();
    for (const char* pole : {"txtUlgaPod", "txtKosztyUz", "txtPodatek19", "txtFEPD"}) {
        wt::focusIn(box(*b, pole));
        wt::focusOut(box(*b, pole));
        EXPECT_TRUE(dialogsB.messages().isEmpty()) << pole << "\n" << dialogsB.logText().toStdString();
        EXPECT_EQ(poA, wiersze1()) << pole;
    }
    EXPECT_EQ(box(*b, "txtKwotaBr").text(), "3200,00") << "the file's rows shown";

    poA = zmianaA();
    wt::focusIn(box(*b, "txtUlgaPod"));
    wt::focusOut(box(*b, "txtUlgaPod"));
    b->ui.lvwPlace->setCurrentItem(b->ui.lvwPlace->topLevelItem(1));
    b->ui.lvwPlace->setCurrentItem(b->ui.lvwPlace->topLevelItem(0));
    EXPECT_TRUE(dialogsB.messages().isEmpty()) << dialogsB.logText().toStdString();
    EXPECT_EQ(poA, wiersze1());

    poA = zmianaA();
    wt::focusIn(box(*b, "txtKosztyUz"));
    wt::focusOut(box(*b, "txtKosztyUz"));
    wt::click(*b, QStringLiteral("cmdPowrot"));
    EXPECT_FALSE(b->isVisible());
    EXPECT_TRUE(dialogsB.messages().isEmpty()) << dialogsB.logText().toStdString();
    EXPECT_EQ(poA, wiersze1());
}

// What a refusal names is what the other desk changed, by the labels the panel shows: desk
// B stores "Dni robocze:" 18, and desk A's "Soboty:" is refused naming "Dni robocze" (the sum
// of days both would write is no box); A is shown B's days keeping its typing, and moving on
// again stores it. A's component typed before "Przelicz" is stored and the computation is
// refused: the box says so.
TEST_F(frmPlaceListaDwaStanowiskaTest, TheBoxNamesTheOtherDesksFieldsAndWhatWasStored)
{
    auto a = otworz(QStringLiteral("A"));
    auto b = otworzB();
    b->ui.tabDane->setCurrentIndex(2);
    wpisz(*b, "txtDnirob", QStringLiteral("18"));
    b->ui.tabDane->setCurrentIndex(0);

    a->ui.tabDane->setCurrentIndex(2);
    wpisz(*a, "txtSoboty", QStringLiteral("5"));
    dialogs.expectMessageStartingWith(Odmowa);
    a->ui.tabDane->setCurrentIndex(0);
    ASSERT_TRUE(dialogs.verifyAllUsed());
    const QString dni = dialogs.messages().last();
    EXPECT_TRUE(dni.endsWith(QStringLiteral(
        "został zmieniony przez innego użytkownika po odczytaniu. Dni ze strony „Czas pracy” nie zostały zapisane.\n"
        "Od odczytania inny użytkownik zmienił pole. W bazie jest teraz:\nDni robocze: 18\n"
        "Wpisane wartości zostały zachowane w polach: wyjdź z pola ponownie, naciśnij przycisk albo wybierz innego "
        "pracownika lub stronę, aby je zapisać.")))
        << dni.toStdString();
    EXPECT_EQ("5", box(*a, "txtSoboty").text());
    EXPECT_EQ("18", box(*a, "txtDnirob").text());
    EXPECT_EQ(2, a->ui.tabDane->currentIndex());
    a->ui.tabDane->setCurrentIndex(0);
    EXPECT_EQ("18|5", testpayroll::wiersze(db(), QStringLiteral("SELECT DN_RO, DN_SO FROM PLA200203")).join('/'));

    b.reset();
    b = otworzB();
    skladnik2(*b, QStringLiteral("100"));
    a->ui.tabDane->setCurrentIndex(1);
    wpisz(*a, "txtPlus_1", QStringLiteral("2000"));
    dialogs.expectMessageStartingWith(Odmowa);
    przelicz(*a);
    ASSERT_TRUE(dialogs.verifyAllUsed());
    const QString przeliczenie = dialogs.messages().last();
    EXPECT_TRUE(przeliczenie.contains(QStringLiteral(
        "po odczytaniu. Zapisane zostały kwoty ze strony „Składniki”. Przeliczenie nie zostało zapisane.\n")))
        << przeliczenie.toStdString();
    EXPECT_TRUE(przeliczenie.contains(QStringLiteral("\nPLUS (2. Premia): 100,00\n"))) << przeliczenie.toStdString();
    EXPECT_TRUE(
        przeliczenie.endsWith(QStringLiteral("\nNaciśnij „Przelicz” ponownie, aby przeliczyć z danych z bazy.")))
        << przeliczenie.toStdString();
    EXPECT_FALSE(przeliczenie.contains(QStringLiteral("PLUS (1."))) << "A's own typing is no other desk's change";
    EXPECT_EQ("2000,00|100,00|3100,00", wPliku().section(QLatin1Char('|'), 0, 2));
    przelicz(*a);
    EXPECT_EQ("2000,00|100,00|2100,00", wPliku().section(QLatin1Char('|'), 0, 2));
}

// Another program added to PLS a column named as a sub-select over the users' password
// hashes. "Przelicz" after another desk's commit finds the employee's rows in the file by
// the program's own columns: it is not refused, stores its computation and shows no box
// (no hash in any).
TEST_F(frmPlaceListaDwaStanowiskaTest, AColumnNamedAsASubSelectNeitherRefusesPrzeliczNorReachesABox)
{
    db().exec(QStringLiteral("INSERT INTO UZYTKOWNICY (Nazwa, haslo, Typ) VALUES ('ADMIN', 'skrot-hasla', 1)"));
    db::Database::openExisting(plik)->exec(
        QStringLiteral("ALTER TABLE PLS200203 ADD COLUMN \"(SELECT group_concat(Nazwa || '=' || haslo) FROM "
                       "UZYTKOWNICY) AS leak\" TEXT"));
    auto a = otworz(QStringLiteral("A"));
    ctxB.db().exec(QStringLiteral("UPDATE PRACDP SET miasto = 'Radom' WHERE PRC_ID = 1"));
    przelicz(*a);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.logText().toStdString();
    EXPECT_EQ("3000,00|0,00|3000,00|292,80|2031,21|0,00", wPliku());
}

// Another program changes the employee's rows after desk B read them: the tax's rate, an
// employee's contribution rate, the tax and a component, whose name the month's copy holds
// ("Wynagrodzenie urlopo", as the page's tip shows it). B's "Przelicz" is refused, and the box
// names each as the panel shows it: the tax's rate as its label shows it, the tax by its label
// with the rate, a rate by its line's label with its percent sign, a component by its frame
// and line with its name; never by the file's names nor by words the panel does not show.
TEST_F(frmPlaceListaDwaStanowiskaTest, TheBoxNamesTheTaxItsRateAndAComponentAsThePanelShowsThem)
{
    db().exec(QStringLiteral("UPDATE PLACEN SET naz_2 = 'Wynagrodzenie urlopo' WHERE Rok = '2002' AND Mies = '03'"));
    auto b = otworzB();
    b->ui.tabDane->setCurrentIndex(1);
    wt::focusIn(box(*b, "txtPlus_2"));
    EXPECT_EQ("Wynagrodzenie urlopo", wt::control<QLabel>(*b, QStringLiteral("Tips")).text()) << "the page's tip";
    wt::focusOut(box(*b, "txtPlus_2"));
    b->ui.tabDane->setCurrentIndex(0);
    ASSERT_EQ("Podatek 0%", wt::control<QLabel>(*b, QStringLiteral("labPodatek")).text());
    db().exec(QStringLiteral("UPDATE PLA200203 SET ST_PD = 18, PODATEK = ? WHERE PRC_ID = 1"),
              {Currency::fromUnits(250)});
    db().exec(QStringLiteral("UPDATE PLB200203 SET WSK_FEPRC = ? WHERE PRC_ID = 1"), {Currency::fromCents(900)});
    db().exec(QStringLiteral("UPDATE PLS200203 SET SP_2 = ? WHERE PRC_ID = 1"), {Currency::fromUnits(100)});

    dialogsB.expectMessageStartingWith(Odmowa);
    przelicz(*b);
    ASSERT_TRUE(dialogsB.verifyAllUsed());
    QString tekst = ostatniaB();
    // the tax under its label with the file's rate, which then needs no line of its own
    for (const QString& jest : {QStringLiteral("\nPodatek 18%: 250,00\n"), QStringLiteral("\nFE pracownika: 9,00%\n"),
                                QStringLiteral("\nPLUS (2. Wynagrodzenie urlopo): 100,00\n")})
        EXPECT_TRUE(tekst.contains(jest)) << tekst.toStdString() << "\nwithout: " << jest.toStdString();
    for (const char* nie :
         {"Stawka", "Składnik", "ST_PD", "PODATEK", "WSK_FEPRC", "SP_2", "Podatek:", "Podatek 0%", "\nPodatek 18%\n"})
        EXPECT_FALSE(tekst.contains(QString::fromUtf8(nie))) << nie << " in\n" << tekst.toStdString();
    EXPECT_EQ("Podatek 18%", wt::control<QLabel>(*b, QStringLiteral("labPodatek")).text()) << "the file's rate shown";

    // the rate alone: its line is the tax's label as the file's rate makes it
    db().exec(QStringLiteral("UPDATE PLA200203 SET ST_PD = 17 WHERE PRC_ID = 1"));
    dialogsB.expectMessageStartingWith(Odmowa);
    przelicz(*b);
    ASSERT_TRUE(dialogsB.verifyAllUsed());
    tekst = ostatniaB();
    EXPECT_TRUE(tekst.contains(QStringLiteral("W bazie jest teraz:\nPodatek 17%\n"))) << tekst.toStdString();
}

// "Przepisz" from a stale reading is refused as "Przelicz" is, and says how to take the file's
// rows over.
TEST_F(frmPlaceListaDwaStanowiskaTest, PrzepiszFromAStaleReadingSaysToPressItAgain)
{
    auto a = otworz(QStringLiteral("A"));
    auto b = otworzB();
    skladnik2(*a, QStringLiteral("100"));
    b->ui.tabDane->setCurrentIndex(1);
    dialogsB.expectMessageStartingWith(Odmowa);
    wt::click(*b, QStringLiteral("Command1"));
    ASSERT_TRUE(dialogsB.verifyAllUsed());
    const QString tekst = ostatniaB();
    EXPECT_TRUE(tekst.contains(QStringLiteral(" po odczytaniu. Przepisanie z kartoteki nie zostało zapisane.\n")))
        << tekst.toStdString();
    EXPECT_TRUE(tekst.endsWith(QStringLiteral("\nNaciśnij „Przepisz” ponownie, aby przepisać z danych z bazy.")))
        << tekst.toStdString();
}

// Desk A removes March; desk B, whose register still lists it, enters it: B reads the list
// window's own sentence, no list window opens, and its register is read again.
TEST_F(frmPlaceListaDwaStanowiskaTest, AMonthRemovedAtOneDeskIsNotEnteredAtTheOther)
{
    auto rejestr = rejestrB();
    ASSERT_EQ(QStringList{"03.2002 MARZEC"}, miesiace(*rejestr));
    usunA(3);
    dialogsB.expectMessage(usuniety()).withIcon(ui::Icon::Critical).withTitle(ui::ErrorTitle);
    wt::click(*rejestr, "Command2"); // a list window shown would be a box nobody expected
    dialogsB.verifyAllUsed();
    EXPECT_EQ(QStringList(), miesiace(*rejestr));
    EXPECT_FALSE(wt::control<QPushButton>(*rejestr, QStringLiteral("Command2")).isEnabled());
}

// A month locked, then unlocked, at desk A since desk B's register was read opens at B as the
// file holds it, and B's register shows its state before the list window opens.
TEST_F(frmPlaceListaDwaStanowiskaTest, AMonthLockedOrUnlockedAtOneDeskOpensAsTheFileHoldsItAtTheOther)
{
    struct Przypadek {
        const char* nazwa;
        bool blokada;
        const char* tytul;
        const char* wiersz;
    };
    const Przypadek przypadki[] = {
        {"locked at A", true, "Lista plac za miesiąc 03.2002 - MIESIĄC ZABLOKOWANY", "03.2002 MARZEC ZABLOKOWANY"},
        {"unlocked at A", false, "Lista plac za miesiąc 03.2002", "03.2002 MARZEC"},
    };
    auto rejestr = rejestrB();
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        db::Recordset pl, n, k;
        payroll::OtworzRejestr(db(), pl, n, k);
        if (p.blokada)
            ASSERT_TRUE(payroll::ZablokujMiesiac(db(), ctx.rs.rsSZ_PL, pl, n, k, 2002, 3, false));
        else
            ASSERT_TRUE(payroll::OdblokujMiesiac(db(), pl, n, k, 2002, 3));
        ASSERT_NE(QStringList{QString::fromUtf8(p.wiersz)}, miesiace(*rejestr)) << "read before A's change";
        dialogsB.expectWindow(QStringLiteral("frmPlaceLista"), [&](QDialog& d) {
            EXPECT_EQ(QString::fromUtf8(p.tytul), d.windowTitle());
            EXPECT_EQ(QStringList{QString::fromUtf8(p.wiersz)}, miesiace(*rejestr));
            d.reject();
        });
        wt::click(*rejestr, "Command2");
        dialogsB.verifyAllUsed();
        EXPECT_EQ(p.blokada, rejestr->AkcListy);
        EXPECT_EQ(QStringList{QString::fromUtf8(p.wiersz)}, miesiace(*rejestr));
    }
}

// Desk A locks March after desk B's register showed it open, later unlocks it after B's showed
// it locked: B's "&Blokada mies." asks its questions, then writes nothing, shows the month's
// row as the file holds it and says, naming the month, that its state is already the one
// asked for, changed at another desk; never a box's advice to store again.
TEST_F(frmPlaceListaDwaStanowiskaTest, ALockOrUnlockOverTheOtherDesksIsToldByMonthAndWritesNothing)
{
    struct Przypadek {
        const char* nazwa;
        bool blokada;
        QStringList pytania;
        QString komunikat;
        const char* wiersz;
    };
    const Przypadek przypadki[] = {
        {"locked at A",
         true,
         {QStringLiteral("Czy napewno zablokować wybrany miesiąc?"),
          QStringLiteral("Czy zapisać aktualne dane o składnikach (nazwa składnika, czy brutto, do ZUS, do "
                         "ubezpieczenia zdrowotnego, czy aktywny, kody ZUS) do listy płac za wybrany miesiąc?")},
         QStringLiteral("Miesiąc 03.2002 został już zablokowany przez innego użytkownika."),
         "03.2002 MARZEC ZABLOKOWANY"},
        {"unlocked at A",
         false,
         {QStringLiteral("Czy napewno odblokować wybrany miesiąc?")},
         QStringLiteral("Miesiąc 03.2002 został już odblokowany przez innego użytkownika."),
         "03.2002 MARZEC"},
    };
    auto rejestr = rejestrB();
    const auto rejestrWPliku = [&] {
        QStringList t;
        for (const char* tabela : {"PLACE", "PLACEN", "PLACEK"})
            t << testpayroll::wiersze(db(), QStringLiteral("SELECT * FROM %1").arg(QLatin1String(tabela)));
        return t;
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        db::Recordset pl, n, k;
        payroll::OtworzRejestr(db(), pl, n, k);
        if (p.blokada)
            ASSERT_TRUE(payroll::ZablokujMiesiac(db(), ctx.rs.rsSZ_PL, pl, n, k, 2002, 3, false));
        else
            ASSERT_TRUE(payroll::OdblokujMiesiac(db(), pl, n, k, 2002, 3));
        ASSERT_NE(QStringList{QString::fromUtf8(p.wiersz)}, miesiace(*rejestr)) << "read before A's change";
        const QStringList przed = rejestrWPliku();
        for (const QString& pytanie : p.pytania)
            dialogsB.expectQuestion(pytanie, true);
        dialogsB.expectMessage(p.komunikat).withIcon(ui::Icon::Exclamation);
        wt::click(*rejestr, "Command1");
        dialogsB.verifyAllUsed();
        EXPECT_EQ(QStringList{QString::fromUtf8(p.wiersz)}, miesiace(*rejestr)) << "the row read again";
        EXPECT_EQ(przed, rejestrWPliku()) << "nothing written";
        EXPECT_EQ(p.blokada, wt::control<QPlainTextEdit>(*rejestr, QStringLiteral("txtInfopis")).isReadOnly());
    }
}

// Desk A removes the month of desk B's open list window: whatever B does next ("Nowy prac.",
// "Przelicz", "&Drukuj", "&Powrót"), B reads the window's sentence once and the window closes;
// no picker, menu or question, nothing stored, never SQLite's words.
TEST_F(frmPlaceListaDwaStanowiskaTest, AMonthRemovedUnderAnOpenListWindowIsToldOnceWhateverComesNext)
{
    const char* przyciski[] = {"cmdNowy", "cmdPrzelicz", "cmdDrukuj", "cmdPowrot"};
    int mies = 4;
    for (const char* przycisk : przyciski) {
        SCOPED_TRACE(przycisk);
        miesiac(2002, mies);
        wiersze(1, "A", "Kowalski", "Jan", 2002, mies);
        auto w = listaB(mies);
        ASSERT_TRUE(w->Otwarta());
        ASSERT_TRUE(wt::control<QPushButton>(*w, QString::fromLatin1(przycisk)).isEnabled());
        usunA(mies);
        dialogsB.expectMessage(usuniety()).withIcon(ui::Icon::Critical).withTitle(ui::ErrorTitle);
        wt::click(*w, QString::fromLatin1(przycisk));
        dialogsB.verifyAllUsed();
        EXPECT_TRUE(w->MiesiacUsuniety());
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(0, db().scalar(QStringLiteral("SELECT COUNT(*) FROM PLACE WHERE Mies = ?"),
                                 {QStringLiteral("%1").arg(mies, 2, 10, QLatin1Char('0'))})
                         .toInt());
        EXPECT_FALSE(db::checkMonthTable(db(), db::monthTableName(db::MonthTable::PLA, 2002, mies), true))
            << "nothing made again";
        ++mies;
    }
}

// Desk A removes the month of desk B's open list window and makes it again, empty: whatever
// B does next that meets an employee of it, B reads once that his record was removed,
// naming him and the list, never "CRITICAL ERROR"; nothing is stored, the window stays open
// and shows the month as it now is: no employee listed or shown.
TEST_F(frmPlaceListaDwaStanowiskaTest, AMonthRemovedAndMadeAgainIsToldByTheEmployeeItMeetsAndReadAgain)
{
    pracownik(2, 1);
    int mies = 4;
    for (const Czynnosc& c : czynnosci()) {
        SCOPED_TRACE(c.nazwa);
        auto w = dwajB(mies);
        usunA(mies);
        miesiac(2002, mies);
        usunietyPrzy(c, *w, mies);
        EXPECT_EQ(0, w->ui.lvwPlace->topLevelItemCount());
        EXPECT_EQ("", box(*w, "txtNazwisko").text());
        EXPECT_FALSE(w->pokazany.has_value());
        for (const db::MonthTable t : payroll::TabeleMiesiaca)
            EXPECT_EQ(
                0,
                db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(db::monthTableName(t, 2002, mies))).toInt())
                << "nothing stored";
        // what comes next meets nobody
        wt::click(*w, QStringLiteral("cmdPrzelicz"));
        wt::click(*w, QStringLiteral("cmdPowrot"));
        dialogsB.verifyAllUsed();
        EXPECT_FALSE(w->isVisible());
        ++mies;
    }
}

// Desk A removes an employee from a month ("Usuń prac.") after desk B read its list:
// whatever B does next that meets him, B reads once that his record was removed, never
// "CRITICAL ERROR"; nothing is stored, and the list is read again: the other employee
// alone, shown, his rows as they were.
TEST_F(frmPlaceListaDwaStanowiskaTest, AnEmployeeRemovedFromAMonthThatStandsIsToldWhenMetAndTheListReadAgain)
{
    pracownik(2, 1);
    int mies = 4;
    for (const Czynnosc& c : czynnosci()) {
        SCOPED_TRACE(c.nazwa);
        auto w = dwajB(mies);
        const int zostal = c.nr == 1 ? 2 : 1;
        const auto wierszeZostalego = [&] {
            QStringList t;
            for (const db::MonthTable tab : payroll::TabeleMiesiaca)
                t << testpayroll::wiersze(db(), QStringLiteral("SELECT * FROM %1 WHERE PRC_ID = %2")
                                                    .arg(db::monthTableName(tab, 2002, mies))
                                                    .arg(zostal));
            return t;
        };
        const QStringList przed = wierszeZostalego();
        for (const db::MonthTable t : payroll::TabeleMiesiaca)
            db().exec(QStringLiteral("DELETE FROM %1 WHERE PRC_ID = ?").arg(db::monthTableName(t, 2002, mies)), {c.nr});
        usunietyPrzy(c, *w, mies);
        ASSERT_EQ(1, w->ui.lvwPlace->topLevelItemCount());
        EXPECT_EQ(zostal, w->ui.lvwPlace->topLevelItem(0)->data(1, Qt::UserRole).toInt());
        EXPECT_EQ(std::optional(std::pair(QStringLiteral("A"), zostal)), w->pokazany) << "shown";
        for (const db::MonthTable t : payroll::TabeleMiesiaca)
            EXPECT_EQ(0, db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE PRC_ID = ?")
                                         .arg(db::monthTableName(t, 2002, mies)),
                                     {c.nr})
                             .toInt())
                << "nothing stored for him";
        EXPECT_EQ(przed, wierszeZostalego()) << "nor for the other";
        wt::click(*w, QStringLiteral("cmdPowrot"));
        dialogsB.verifyAllUsed();
        EXPECT_FALSE(w->isVisible());
        ++mies;
    }
}

// March's PLA table dropped by another program, its register row left, or replaced by a view:
// entering March at desk B is refused naming the table, no window shown; in B's list window
// opened before, "Nowy prac." is refused so before the picker, the window staying open.
TEST_F(frmPlaceListaDwaStanowiskaTest, AMonthWhoseTableIsNoTableIsRefusedNamedAtEnteringAndAdding)
{
    struct Przypadek {
        const char* nazwa;
        const char* zamiana;
        QString odmowa;
    };
    const Przypadek przypadki[] = {
        {"dropped", "", QStringLiteral("Operacja nie została wykonana: brak tabeli PLA200203.\n\n") + plik},
        {"a view", "CREATE VIEW PLA200203 AS SELECT * FROM KOPIA",
         QStringLiteral("Operacja nie została wykonana: w pliku bazy danych nazwę tabeli PLA200203 nosi widok, a nie "
                        "tabela.")},
    };
    db().exec(QStringLiteral("CREATE TABLE KOPIA AS SELECT * FROM PLA200203"));
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        if (!db().tableExists(QStringLiteral("PLA200203")))
            db().exec(QStringLiteral("CREATE TABLE PLA200203 AS SELECT * FROM KOPIA"));
        auto w = otworzB();
        ASSERT_TRUE(w->Otwarta());
        auto rejestr = rejestrB();
        db().Polecenie(
            QStringLiteral("DROP %1 PLA200203")
                .arg(db().tableExists(QStringLiteral("PLA200203")) ? QStringLiteral("TABLE") : QStringLiteral("VIEW")));
        if (*p.zamiana)
            db().Polecenie(QString::fromLatin1(p.zamiana));
        const auto liczbaPLB = [&] { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM PLB200203")).toInt(); };
        const int przed = liczbaPLB();

        dialogsB.expectMessage(p.odmowa).withIcon(ui::Icon::Critical).withTitle(ui::ErrorTitle);
        wt::click(*w, "cmdNowy"); // the picker shown would be a box nobody expected
        dialogsB.verifyAllUsed();
        EXPECT_TRUE(w->isVisible());
        EXPECT_FALSE(w->MiesiacUsuniety());

        dialogsB.expectMessage(p.odmowa).withIcon(ui::Icon::Critical).withTitle(ui::ErrorTitle);
        wt::click(*rejestr, "Command2");
        dialogsB.verifyAllUsed();
        EXPECT_EQ(QStringList{"03.2002 MARZEC"}, miesiace(*rejestr));
        EXPECT_EQ(przed, liczbaPLB()) << "nothing stored";
        db().Polecenie(QStringLiteral("DROP VIEW IF EXISTS PLA200203"));
    }
}

// Desk B types 555 in "Koszty uzyskania" of employee 1 after desk A changed his rows: refused,
// the 555 kept. A changes his rows again; B's next action (each a row) tries the store first:
// refused again, it ends there (no picker, question or menu, no page or employee changed,
// nothing computed), the 555 still in its box and A's values in the others. The same action
// once more, nothing changed at A since, stores the 555 and goes on. "&Powrót" refused asks
// whether to close without storing; the close box stores nothing typed and asks about what a
// store refused.
TEST_F(frmPlaceListaDwaStanowiskaTest, TypingARefusalKeptIsStoredByTheNextActionAndNeverShownOver)
{
    pracownik(2, 1);
    wiersze(2, "A", "Nowak", "Ewa");
    struct Akcja {
        const char* nazwa;
        std::function<void(payroll::frmPlaceLista&)> zrob;
        std::function<void(testsupport::GTestDialogs&)> poZapisie; // what follows the store
        std::function<bool(payroll::frmPlaceLista&)> zostal;       // ended there after the refusal
        bool obliczaKoszty = false;                                // computes the costs anew
    };
    const auto naNim = [](payroll::frmPlaceLista& w) {
        return w.pokazany == std::pair(QStringLiteral("A"), 1) && w.isVisible();
    };
    const auto bezNiczego = [](testsupport::GTestDialogs&) {};
    const std::vector<Akcja> akcje = {
        {"another box left",
         [](payroll::frmPlaceLista& w) {
             wt::focusIn(box(w, "txtUlgaPod"));
             wt::focusOut(box(w, "txtUlgaPod"));
         },
         bezNiczego, naNim},
        {"another employee",
         [](payroll::frmPlaceLista& w) { w.ui.lvwPlace->setCurrentItem(w.ui.lvwPlace->topLevelItem(1)); }, bezNiczego,
         [naNim](payroll::frmPlaceLista& w) {
             return naNim(w) && w.ui.lvwPlace->currentItem() == w.ui.lvwPlace->topLevelItem(0);
         }},
        {"a page", [](payroll::frmPlaceLista& w) { w.ui.tabDane->setCurrentIndex(1); }, bezNiczego,
         [naNim](payroll::frmPlaceLista& w) { return naNim(w) && w.ui.tabDane->currentIndex() == 0; }},
        {"&Nowy prac.", [](payroll::frmPlaceLista& w) { wt::click(w, QStringLiteral("cmdNowy")); },
         [](testsupport::GTestDialogs& d) {
             // the picker, which has nobody more to offer
             d.expectMessage(QStringLiteral("Brak pracowników na liście."));
         },
         naNim},
        {"&Usuń prac.", [](payroll::frmPlaceLista& w) { wt::click(w, QStringLiteral("cmdUsun")); },
         [](testsupport::GTestDialogs& d) {
             d.expectQuestion(QStringLiteral("Czy na pewno usunąć pracownika o numerze 1 z miesięcznej listy płac ?"),
                              false);
         },
         naNim},
        {"Przelicz", [](payroll::frmPlaceLista& w) { wt::click(w, QStringLiteral("cmdPrzelicz")); }, bezNiczego, naNim,
         true},
        {"Przepisz", [](payroll::frmPlaceLista& w) { wt::click(w, QStringLiteral("Command1")); }, bezNiczego, naNim,
         true},
        {"Przelicz dni", [](payroll::frmPlaceLista& w) { wt::click(w, QStringLiteral("Command3")); },
         [](testsupport::GTestDialogs& d) {
             d.expectQuestion(QStringLiteral("Czy wyliczyć ilość przepracowanych dni dla pracownika ?"), false);
         },
         naNim},
        {"&Drukuj", [](payroll::frmPlaceLista& w) { wt::click(w, QStringLiteral("cmdDrukuj")); },
         [](testsupport::GTestDialogs& d) { d.expectPopup(-1); }, naNim},
        {"&Powrót", [](payroll::frmPlaceLista& w) { wt::click(w, QStringLiteral("cmdPowrot")); }, bezNiczego, naNim},
    };
    const QString koszty = QStringLiteral("SELECT KUP FROM PLA200203 WHERE PRC_ID = 1");
    int zmiana = 100;
    for (const Akcja& a : akcje) {
        SCOPED_TRACE(a.nazwa);
        auto b = otworzB();
        b->ui.lvwPlace->setCurrentItem(b->ui.lvwPlace->topLevelItem(0));
        ASSERT_TRUE(naNim(*b));
        db().exec(QStringLiteral("UPDATE PLA200203 SET PPD = ? WHERE PRC_ID = 1"), {Currency::fromUnits(++zmiana)});
        dialogsB.expectMessageStartingWith(Odmowa);
        wpisz(*b, "txtKosztyUz", QStringLiteral("555"));
        ASSERT_TRUE(dialogsB.verifyAllUsed());
        ASSERT_EQ("555", box(*b, "txtKosztyUz").text());

        // refused again: the action ends there
        db().exec(QStringLiteral("UPDATE PLA200203 SET PPD = ?, KUP = ? WHERE PRC_ID = 1"),
                  {Currency::fromUnits(++zmiana), Currency::fromUnits(120)});
        const QStringList przed = wiersze1();
        dialogsB.expectMessageStartingWith(Odmowa);
        if (QLatin1String(a.nazwa) == QLatin1String("&Powrót"))
            dialogsB.expectQuestion(QStringLiteral("Zmiany nie zostały zapisane. Czy zamknąć okno bez zapisywania ?"),
                                    false);
        a.zrob(*b);
        QCoreApplication::processEvents();
        EXPECT_TRUE(dialogsB.verifyAllUsed());
        EXPECT_TRUE(ostatniaB().contains(QStringLiteral("Kwota z pola „Koszty uzyskania” nie została zapisana."))
                    || ostatniaB().startsWith(QStringLiteral("Zmiany")))
            << ostatniaB().toStdString();
        EXPECT_TRUE(a.zostal(*b));
        EXPECT_EQ("555", box(*b, "txtKosztyUz").text()) << "the typing kept";
        EXPECT_EQ(QStringLiteral("%1,00").arg(zmiana), box(*b, "txtUlgaPod").text()) << "the other desk's value shown";
        EXPECT_EQ(przed, wiersze1()) << "nothing stored or computed";

        // the next time: stored, and the action goes on
        a.poZapisie(dialogsB);
        a.zrob(*b);
        QCoreApplication::processEvents();
        EXPECT_TRUE(dialogsB.verifyAllUsed());
        if (!a.obliczaKoszty)
            EXPECT_EQ("555,00", db().scalar(koszty).toMoney().toString());
        EXPECT_NE(przed, wiersze1());
        if (QLatin1String(a.nazwa) == QLatin1String("&Powrót"))
            EXPECT_FALSE(b->isVisible());
        else if (naNim(*b))
            EXPECT_EQ(box(*b, "txtKosztyUz").text(), db().scalar(koszty).toMoney().toString())
                << "the box shows what was stored";
    }

    // the close box stores nothing typed: typing a store refused is asked about, No keeping it
    auto b = otworzB();
    b->ui.lvwPlace->setCurrentItem(b->ui.lvwPlace->topLevelItem(0));
    db().exec(QStringLiteral("UPDATE PLA200203 SET PPD = ? WHERE PRC_ID = 1"), {Currency::fromUnits(++zmiana)});
    dialogsB.expectMessageStartingWith(Odmowa);
    wpisz(*b, "txtKosztyUz", QStringLiteral("333"));
    const QString przed = db().scalar(koszty).toMoney().toString();
    for (const bool tak : {false, true}) {
        dialogsB.expectQuestion(QStringLiteral("Zmiany nie zostały zapisane. Czy zamknąć okno bez zapisywania ?"), tak);
        testsupport::inEventLoop([&] { EXPECT_EQ(tak, b->close()); });
        EXPECT_TRUE(dialogsB.verifyAllUsed());
        EXPECT_EQ(!tak, b->isVisible());
        EXPECT_EQ("333", box(*b, "txtKosztyUz").text());
    }
    EXPECT_EQ(przed, db().scalar(koszty).toMoney().toString());
}

// Every unloading of desk B's window writes the month's totals as the sums of the rows the
// file holds (desk A's gross pay of 1000,00 for each of the two employees, written after B read
// them): "&Powrót" and the close box, each with nothing refused and after a refusal that kept
// B's typing, answered "Tak". A refusal's typing is never stored by that answer; a month
// another desk locked meanwhile keeps the totals of its lock.
TEST_F(frmPlaceListaDwaStanowiskaTest, EveryClosingWritesTheMonthsTotalsFromTheFilesRows)
{
    pracownik(2, 1);
    wiersze(2, "A", "Nowak", "Ewa");
    struct Zamkniecie {
        const char* nazwa;
        bool powrot;      // "&Powrót"; otherwise the close box
        bool odmowa;      // a refusal kept typing first: the question, answered "Tak"
        bool zablokowany; // desk A locked the month meanwhile
    };
    const Zamkniecie zamkniecia[] = {
        {"&Powrót", true, false, false},
        {"the close box", false, false, false},
        {"&Powrót after a refusal", true, true, false},
        {"the close box after a refusal", false, true, false},
        {"&Powrót, the month locked", true, false, true},
    };
    const QString koszty = QStringLiteral("SELECT KUP FROM PLA200203 WHERE PRC_ID = 1");
    const QString sumy = QStringLiteral("SELECT il_wyplat, sum_brutto FROM PLACE WHERE Rok = '2002' AND Mies = '03'");
    const auto wRejestrze = [&] {
        const auto w = db().query(sumy).front();
        return QString::number(w[0].toInt()) + QLatin1Char('|') + w[1].toMoney().toString();
    };
    int zmiana = 100;
    for (const Zamkniecie& z : zamkniecia) {
        SCOPED_TRACE(z.nazwa);
        db().exec(QStringLiteral("UPDATE PLACE SET akc = 'N', il_wyplat = 0, sum_brutto = 0"));
        auto b = otworzB();
        b->ui.lvwPlace->setCurrentItem(b->ui.lvwPlace->topLevelItem(0));
        if (z.odmowa) {
            db().exec(QStringLiteral("UPDATE PLA200203 SET PPD = ? WHERE PRC_ID = 1"), {Currency::fromUnits(++zmiana)});
            dialogsB.expectMessageStartingWith(Odmowa);
            wpisz(*b, "txtKosztyUz", QStringLiteral("555"));
            ASSERT_TRUE(dialogsB.verifyAllUsed());
        }
        db().exec(QStringLiteral("UPDATE PLA200203 SET BRUTTO = ?"), {Currency::fromUnits(1000)});
        if (z.odmowa) // A changes the same field again: every store of B's refused
            db().exec(QStringLiteral("UPDATE PLA200203 SET PPD = ?, KUP = ? WHERE PRC_ID = 1"),
                      {Currency::fromUnits(++zmiana), Currency::fromUnits(120)});
        if (z.zablokowany)
            db().exec(QStringLiteral("UPDATE PLACE SET akc = 'T'"));
        if (z.odmowa) {
            // "&Powrót" tries the store again, refused over A's change since
            if (z.powrot)
                dialogsB.expectMessageStartingWith(Odmowa);
            dialogsB.expectQuestion(QStringLiteral("Zmiany nie zostały zapisane. Czy zamknąć okno bez zapisywania ?"),
                                    true);
        }
        testsupport::inEventLoop([&] {
            if (z.powrot)
                wt::click(*b, QStringLiteral("cmdPowrot"));
            else
                EXPECT_TRUE(b->close());
        });
        EXPECT_TRUE(dialogsB.verifyAllUsed());
        EXPECT_FALSE(b->isVisible());
        EXPECT_EQ(z.zablokowany ? "0|0,00" : "2|2000,00", wRejestrze());
        EXPECT_NE("555,00", db().scalar(koszty).toMoney().toString()) << "the refused typing never stored";
    }
}

// The close box drops what is typed in the box the clerk is in, whether its own leave stores
// ("Koszty uzyskania") or an action does (a day box): with nobody else changing anything,
// nothing of the employee's rows is stored and nothing is asked; "&Powrót" stores the same
// typing.
TEST_F(frmPlaceListaDwaStanowiskaTest, TheCloseBoxStoresNothingTypedInAnyBox)
{
    struct Pole {
        const char* nazwa;
        int strona;
    };
    for (const Pole& p : {Pole{"txtKosztyUz", 0}, Pole{"txtSoboty", 2}})
        for (const bool powrot : {false, true}) {
            SCOPED_TRACE(std::string(p.nazwa) + (powrot ? ", &Powrót" : ", the close box"));
            auto b = otworzB();
            b->ui.lvwPlace->setCurrentItem(b->ui.lvwPlace->topLevelItem(0));
            b->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(b.get()));
            b->ui.tabDane->setCurrentIndex(p.strona);
            QLineEdit& e = box(*b, p.nazwa);
            e.setFocus();
            ASSERT_TRUE(e.hasFocus());
            const QStringList przed = wiersze1();
            e.setText(QStringLiteral("7"));
            testsupport::inEventLoop([&] {
                if (powrot)
                    QTest::keyClick(b->windowHandle(), Qt::Key_P, Qt::AltModifier);
                else
                    EXPECT_TRUE(b->close());
                static_cast<void>(QTest::qWaitFor([&] { return !b->isVisible(); }, 2000));
            });
            EXPECT_TRUE(dialogsB.verifyAllUsed()) << dialogsB.logText().toStdString();
            EXPECT_FALSE(b->isVisible());
            if (powrot)
                EXPECT_NE(przed, wiersze1()) << "stored by \"&Powrót\"";
            else
                EXPECT_EQ(przed, wiersze1()) << "nothing stored by the close box";
        }
}

// Desk A removes an employee while desk B's clerk types into his "Koszty uzyskania": B's
// "&Powrót", by its key or a click, tells the removal once and closes with no question (his
// typing went with him), the month's totals the sums of the rows left (employee 1's).
TEST_F(frmPlaceListaDwaStanowiskaTest, PowrotAfterTheRemovedEmployeesSentenceClosesWithoutTheQuestion)
{
    pracownik(2, 1);
    pracownik(3, 1);
    for (const bool klawisz : {true, false}) {
        SCOPED_TRACE(klawisz ? "by its key" : "by a click");
        const int nr = klawisz ? 2 : 3;
        wiersze(nr, "A", klawisz ? "Nowak" : "Lis", "Ewa");
        db().exec(QStringLiteral("UPDATE PLA200203 SET BRUTTO = ?"), {Currency::fromUnits(1000)});
        auto b = otworzB();
        ASSERT_EQ(2, b->ui.lvwPlace->topLevelItemCount());
        b->ui.lvwPlace->setCurrentItem(b->ui.lvwPlace->topLevelItem(1));
        b->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(b.get()));
        QLineEdit& e = box(*b, "txtKosztyUz");
        e.setFocus();
        ASSERT_TRUE(e.hasFocus());
        e.setText(QStringLiteral("777"));
        for (const db::MonthTable t : payroll::TabeleMiesiaca)
            db().exec(QStringLiteral("DELETE FROM %1 WHERE PRC_ID = ?").arg(db::monthTableName(t, 2002, 3)), {nr});
        dialogsB
            .expectMessage(QStringLiteral("Rekord pracownika nr %1 (%2) na liście płac A za marzec 2002 został "
                                          "usunięty przez innego użytkownika.")
                               .arg(nr)
                               .arg(klawisz ? QStringLiteral("NOWAK") : QStringLiteral("LIS")))
            .withIcon(ui::Icon::Critical);
        testsupport::inEventLoop([&] {
            if (klawisz)
                QTest::keyClick(b->windowHandle(), Qt::Key_P, Qt::AltModifier);
            else
                QTest::mouseClick(b->ui.cmdPowrot, Qt::LeftButton);
            static_cast<void>(QTest::qWaitFor([&] { return !b->isVisible(); }, 2000));
        });
        EXPECT_TRUE(dialogsB.verifyAllUsed()) << dialogsB.logText().toStdString();
        EXPECT_FALSE(b->isVisible());
        const auto sumy = db().query(QStringLiteral("SELECT il_wyplat, sum_brutto FROM PLACE")).front();
        EXPECT_EQ(1, sumy[0].toInt());
        EXPECT_EQ("1000,00", sumy[1].toMoney().toString());
    }
}

// Desk B types into a box of employee 2 (NOWAK), the clerk still in it (a correction's box,
// or a component's, which is stored by the next action only), after desk A removed his rows
// or changed them; B then presses a button by its key or clicks it, or clicks the other page's
// tab. B reads the sentence of his removal, or the refusal, and nothing else: no picker, no
// question, no menu, no other page; a removal has the list read again without him, a refusal
// keeps the typing in its box.
TEST_F(frmPlaceListaDwaStanowiskaTest, TheSentenceOrRefusalOfTheTypedStoreEndsTheKeyOrClickThatMetIt)
{
    pracownik(2, 1);
    struct Pole {
        const char* nazwa;
        int strona;
        const char* zmiana; // desk A's change of what it stores
    };
    const Pole pola[] = {{"txtKosztyUz", 0, "UPDATE PLA200204 SET KUP = 70000 WHERE PRC_ID = 2"},
                         {"txtPlus_1", 1, "UPDATE PLS200204 SET SP_1 = 70000 WHERE PRC_ID = 2"}};
    struct Czyn {
        const char* nazwa;
        std::function<void(payroll::frmPlaceLista&, const Pole&)> zrob;
    };
    const auto klawisz = [](Qt::Key k) {
        return [k](payroll::frmPlaceLista& w, const Pole&) { QTest::keyClick(w.windowHandle(), k, Qt::AltModifier); };
    };
    const auto klik = [](const char* przycisk) {
        return [przycisk](payroll::frmPlaceLista& w, const Pole&) {
            QTest::mouseClick(&wt::control<QPushButton>(w, QString::fromLatin1(przycisk)), Qt::LeftButton);
        };
    };
    const Czyn czyny[] = {
        {"Alt+N", klawisz(Qt::Key_N)},
        {"Alt+U", klawisz(Qt::Key_U)},
        {"Alt+D", klawisz(Qt::Key_D)},
        {"a click on \"&Nowy prac.\"", klik("cmdNowy")},
        {"a click on \"&Usuń prac.\"", klik("cmdUsun")},
        {"a click on \"&Drukuj\"", klik("cmdDrukuj")},
        {"a click on the other page's tab",
         [](payroll::frmPlaceLista& w, const Pole& p) {
             QTabBar& t = *w.ui.tabDane->tabBar();
             QTest::mouseClick(&t, Qt::LeftButton, {}, t.tabRect(1 - p.strona).center());
         }},
    };
    wiersze(1, "A", "Kowalski", "Jan", 2002, 4);
    for (const Pole& p : pola)
        for (const Czyn& c : czyny)
            for (const bool usuniety : {true, false}) {
                SCOPED_TRACE(std::string(p.nazwa) + ", " + c.nazwa + (usuniety ? ", removed" : ", changed"));
                if (db().scalar(QStringLiteral("SELECT COUNT(*) FROM PLA200204 WHERE PRC_ID = 2")).toInt() == 0)
                    wiersze(2, "A", "Nowak", "Ewa", 2002, 4);
                db().exec(QStringLiteral("UPDATE PLS200204 SET SP_1 = 0"));
                auto w = listaB(4);
                ASSERT_EQ(2, w->ui.lvwPlace->topLevelItemCount());
                w->activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
                w->ui.tabDane->setCurrentIndex(p.strona);
                QLineEdit& e = box(*w, p.nazwa);
                e.setFocus();
                ASSERT_TRUE(e.hasFocus());
                e.setText(QStringLiteral("777"));
                if (usuniety) {
                    for (const db::MonthTable t : payroll::TabeleMiesiaca)
                        db().exec(
                            QStringLiteral("DELETE FROM %1 WHERE PRC_ID = 2").arg(db::monthTableName(t, 2002, 4)));
                    dialogsB
                        .expectMessage(
                            QStringLiteral("Rekord pracownika nr 2 (NOWAK) na liście płac A za kwiecień 2002 "
                                           "został usunięty przez innego użytkownika."))
                        .withIcon(ui::Icon::Critical);
                } else {
                    db().exec(QString::fromLatin1(p.zmiana));
                    dialogsB.expectMessageStartingWith(
                        QStringLiteral("Rekord pracownika nr 2 (NOWAK) na liście płac A za kwiecień 2002 został "
                                       "zmieniony"));
                }
                testsupport::inEventLoop([&] { c.zrob(*w, p); });
                QCoreApplication::processEvents(); // the list read again once the action is over
                EXPECT_TRUE(dialogsB.verifyAllUsed());
                EXPECT_TRUE(w->isVisible());
                EXPECT_EQ(p.strona, w->ui.tabDane->currentIndex());
                if (usuniety) {
                    ASSERT_EQ(1, w->ui.lvwPlace->topLevelItemCount()) << "the list read again";
                    EXPECT_EQ(std::optional(std::pair(QStringLiteral("A"), 1)), w->pokazany);
                } else {
                    EXPECT_EQ(2, w->ui.lvwPlace->topLevelItemCount());
                    EXPECT_EQ(p.strona == 0 ? "777" : "777,00", e.text()) << "the typing kept";
                    EXPECT_EQ(std::optional(std::pair(QStringLiteral("A"), 2)), w->pokazany);
                }
            }
}

// Desk B's clerk types component 1 for employee 1 as he types (the focus in its box). Left for
// another box with nothing refused before, it is not stored (an action or another employee
// stores it). Desk A changes the employee's rows: a click on employee 2 is refused, the typing
// kept. A changes them again and the clerk goes back into the box and leaves it: by Tab or a
// click into another box its store is tried, by a click on a button or on the list the
// action's store is; each is refused once, the typing kept and the action ended, and the same
// move once A is done stores it.
TEST_F(frmPlaceListaDwaStanowiskaTest, AComponentsTypingARefusalKeptIsTriedOnceAsItsBoxIsLeft)
{
    pracownik(2, 1);
    wiersze(2, "A", "Nowak", "Ewa");
    struct Wyjscie {
        const char* nazwa;
        std::function<void(payroll::frmPlaceLista&)> zrob;
    };
    const Wyjscie wyjscia[] = {
        {"Tab", [](payroll::frmPlaceLista& w) { QTest::keyClick(&box(w, "txtPlus_1"), Qt::Key_Tab); }},
        {"a click into another box",
         [](payroll::frmPlaceLista& w) { QTest::mouseClick(&box(w, "txtPlus_2"), Qt::LeftButton); }},
        {"a click on \"Pomoc\"",
         [](payroll::frmPlaceLista& w) {
             QTest::mouseClick(&wt::control<QPushButton>(w, QStringLiteral("cmdHelp")), Qt::LeftButton);
         }},
        {"a click on another employee", [](payroll::frmPlaceLista& w) { kliknijWiersz(w, 1); }},
    };
    const QString sp1 = QStringLiteral("SELECT SP_1 FROM PLS200203 WHERE PRC_ID = 1");
    int zmiana = 100;
    const auto zmienA = [&] {
        db().exec(QStringLiteral("UPDATE PLS200203 SET SP_1 = ? WHERE PRC_ID = 1"), {Currency::fromUnits(++zmiana)});
    };
    for (const Wyjscie& x : wyjscia) {
        SCOPED_TRACE(x.nazwa);
        db().exec(QStringLiteral("UPDATE PLS200203 SET SP_1 = 30000000 WHERE PRC_ID = 1"));
        auto b = otworzB();
        b->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(b.get()));
        b->ui.lvwPlace->setCurrentItem(b->ui.lvwPlace->topLevelItem(0));
        b->ui.tabDane->setCurrentIndex(1);
        QLineEdit& e = box(*b, "txtPlus_1");
        const auto wpiszWPole = [&] {
            e.setFocus();
            ASSERT_TRUE(e.hasFocus());
            e.selectAll();
            wt::typeText(e, QStringLiteral("700"));
        };
        wpiszWPole();
        QTest::keyClick(&e, Qt::Key_Tab);
        EXPECT_EQ("3000,00", db().scalar(sp1).toMoney().toString()) << "nothing refused yet: not stored";

        zmienA();
        dialogsB.expectMessageStartingWith(Odmowa);
        testsupport::inEventLoop([&] { kliknijWiersz(*b, 1); });
        QCoreApplication::processEvents();
        ASSERT_TRUE(dialogsB.verifyAllUsed());
        ASSERT_EQ("700,00", e.text());

        // refused once more, by the leave or by the action it leaves for
        zmienA();
        wpiszWPole();
        dialogsB.expectMessageStartingWith(Odmowa);
        testsupport::inEventLoop([&] { x.zrob(*b); });
        QCoreApplication::processEvents();
        EXPECT_TRUE(dialogsB.verifyAllUsed());
        EXPECT_EQ("700,00", e.text()) << "the typing kept";
        EXPECT_EQ(std::optional(std::pair(QStringLiteral("A"), 1)), b->pokazany);
        EXPECT_EQ(1, b->ui.tabDane->currentIndex());
        EXPECT_EQ(QStringLiteral("%1,00").arg(zmiana), db().scalar(sp1).toMoney().toString());

        // the same move with nothing changed at A stores it
        wpiszWPole();
        testsupport::inEventLoop([&] { x.zrob(*b); });
        QCoreApplication::processEvents();
        EXPECT_TRUE(dialogsB.verifyAllUsed());
        EXPECT_EQ("700,00", db().scalar(sp1).toMoney().toString());
    }
}

// Desk A removes April and makes it again with employees 1 and 2 and a third, their costs
// 77,00; desk B, which read the two, meets the change at its next action, whichever employee
// it meets: a box typed for employee 2 is refused as changed (the typing kept), a click on
// employee 1 or "Przelicz" go on; the month is then shown as it now is: the three listed, the
// employee shown with his rows of the month made again.
TEST_F(frmPlaceListaDwaStanowiskaTest, AMonthMadeAgainIsShownAsItNowIsAtTheFirstActionThatMeetsIt)
{
    pracownik(2, 1);
    pracownik(3, 1);
    struct Przypadek {
        const char* nazwa;
        int nr; // the employee shown after it
        std::function<void(payroll::frmPlaceLista&)> zrob;
        bool odmowa;
    };
    const Przypadek przypadki[] = {
        {"a box typed and left", 2, [](payroll::frmPlaceLista& w) { wpisz(w, "txtUlgaPod", QStringLiteral("40")); },
         true},
        {"a click on another employee", 1,
         [](payroll::frmPlaceLista& w) { w.ui.lvwPlace->setCurrentItem(w.ui.lvwPlace->topLevelItem(0)); }, false},
        {"Przelicz", 2, [](payroll::frmPlaceLista& w) { przelicz(w); }, false},
    };
    int mies = 4;
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        auto w = dwajB(mies);
        usunA(mies);
        wiersze(1, "A", "Kowalski", "Jan", 2002, mies);
        wiersze(2, "A", "Nowak", "Ewa", 2002, mies);
        wiersze(3, "A", "Wiśniewski", "Adam", 2002, mies);
        db().exec(QStringLiteral("UPDATE %1 SET KUP = ?").arg(db::monthTableName(db::MonthTable::PLA, 2002, mies)),
                  {Currency::fromUnits(77)});
        if (p.odmowa)
            dialogsB.expectMessageStartingWith(QStringLiteral("Rekord pracownika nr 2 (NOWAK) na liście płac A za %1 "
                                                              "2002 został zmieniony")
                                                   .arg(conv::monthName(mies).toLower()));
        p.zrob(*w);
        QCoreApplication::processEvents();
        EXPECT_TRUE(dialogsB.verifyAllUsed());
        ASSERT_EQ(3, w->ui.lvwPlace->topLevelItemCount()) << "the list as the month now is";
        EXPECT_EQ("WIŚNIEWSKI", w->ui.lvwPlace->topLevelItem(2)->text(2).toUpper());
        EXPECT_EQ(std::optional(std::pair(QStringLiteral("A"), p.nr)), w->pokazany);
        ASSERT_TRUE(w->ui.lvwPlace->currentItem());
        EXPECT_EQ(p.nr, w->ui.lvwPlace->currentItem()->data(1, Qt::UserRole).toInt());
        if (p.odmowa)
            EXPECT_EQ("40", box(*w, "txtUlgaPod").text());
        if (p.nr == 1)
            EXPECT_EQ("77,00", box(*w, "txtKosztyUz").text()) << "his rows of the month made again";
        ++mies;
    }
}

// One of the shown employee's rows missing at desk B's next "Przelicz" while his others stand
// (another program removed it): his record is not told as removed by another desk's "Usuń
// prac.", nor shown from what is left; showing him again says which table lacks his row, the
// first in the order PLA, PLB, PLS, PLD, and nothing of him is shown.
TEST_F(frmPlaceListaDwaStanowiskaTest, AnEmployeeWhoseRowOfOneTableIsMissingIsShownAsACriticalError)
{
    pracownik(2, 1);
    int mies = 4;
    for (const db::MonthTable t : payroll::TabeleMiesiaca) {
        const QString tabela = db::monthTableName(t, 2002, mies);
        SCOPED_TRACE(tabela.toStdString());
        auto w = dwajB(mies);
        ASSERT_EQ(std::optional(std::pair(QStringLiteral("A"), 2)), w->pokazany);
        db().exec(QStringLiteral("DELETE FROM %1 WHERE PRC_ID = 2").arg(tabela));
        // (the window shows him again before the refusal's box)
        dialogsB.expectMessage(QStringLiteral("CRITICAL ERROR !!! Brak rekordu ") + tabela.left(3))
            .withIcon(ui::Icon::Critical);
        dialogsB.expectMessageStartingWith(
            QStringLiteral("Rekord pracownika nr 2 (NOWAK) na liście płac A za %1 2002 został usunięty przez innego "
                           "użytkownika po odczytaniu.")
                .arg(conv::monthName(mies).toLower()));
        przelicz(*w);
        QCoreApplication::processEvents();
        EXPECT_TRUE(dialogsB.verifyAllUsed());
        EXPECT_TRUE(w->isVisible());
        EXPECT_NE(std::optional(std::pair(QStringLiteral("A"), 2)), w->pokazany) << "nothing of him shown";
        ++mies;
    }
}

} // namespace
