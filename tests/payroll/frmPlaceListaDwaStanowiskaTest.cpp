// Two copies of the program with the payroll list of one month open, each with its own
// connection to one file: a payslip stored is always one desk's computation, a refusal
// names the employee, the list, the month and each field as the window shows it, and a
// desk that changed nothing is never refused.
#include "ListaFixture.h"
#include "config/Katalog.h"
#include "db/Database.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

namespace wt = windowtest;

const QString Odmowa = QStringLiteral("Rekord pracownika nr 1 (KOWALSKI) na liście płac A za marzec 2002 został");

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
    a->ui.tabDane->setCurrentIndex(1);
    wpisz(*a, "txtPlus_2", QStringLiteral("100"));
    przelicz(*a);
    EXPECT_EQ("3000,00|100,00|3100,00|302,56|2096,92|0,00", wPliku());

    b->ui.tabDane->setCurrentIndex(1);
    wpisz(*b, "txtPlus_2", QStringLiteral("300"));
    dialogsB.expectMessageStartingWith(Odmowa);
    przelicz(*b);
    EXPECT_TRUE(ostatniaB().contains(QStringLiteral("\nSkładnik 2: 100,00"))) << ostatniaB().toStdString();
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
    a->ui.tabDane->setCurrentIndex(1);
    wpisz(*a, "txtPlus_2", QStringLiteral("100"));
    przelicz(*a);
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
// amount to pay with the file's value, and the transfer stored is never the 1000,00 this
// desk read beside the other desk's amount to pay.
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
    EXPECT_TRUE(ostatniaB().contains(QStringLiteral("\nDo wypłaty: 2031,21"))) << ostatniaB().toStdString();
    EXPECT_EQ("2031,21", box(*b, "txtDoWyplaty").text());
    EXPECT_NE("1000,00", db().scalar(QStringLiteral("SELECT PRZELEWEM FROM PLA200203")).toMoney().toString());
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
    const auto wiersze1 = [&] {
        QStringList t;
        for (const char* tabela : {"PLA200203", "PLB200203", "PLS200203", "PLD200203"})
            t << testpayroll::wiersze(db(),
                                      QStringLiteral("SELECT * FROM %1 WHERE PRC_ID = 1").arg(QLatin1String(tabela)));
        return t;
    };
    auto a = otworz(QStringLiteral("A"));
    auto b = otworzB();
    a->ui.lvwPlace->setCurrentItem(a->ui.lvwPlace->topLevelItem(0));
    a->ui.tabDane->setCurrentIndex(1);
    wpisz(*a, "txtPlus_2", QStringLiteral("80"));
    przelicz(*a);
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

} // namespace
