/*
 * Tests the payroll list's calculation form through its widgets and the month's stored tables.
 * Each test opens list "A", usually presses recalculate, then types into boxes, focuses them or
 * switches tabs. It then compares box texts with amounts read back from the PLA, PLB, PLS and PLD
 * tables for March 2002. SetUp runs the base fixture setup first, then sets default constants and
 * adds component 1 and the employee.
 */
#include "ListaFixture.h"
#include "config/Katalog.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using testpayroll::ListaTest;
namespace wt = windowtest;

// Employee 1 on list "A" of 03.2002 with component 1 of 3000,00 counted everywhere, costs
// 102,25, the relief and the usual rates: "Przelicz" gives an amount to pay of 2031,21.
class frmPlaceListaWyliczeniaTest : public ListaTest {
protected:
    void SetUp() override
    {
        ListaTest::SetUp();
        config::UstawDomyslne(ctx.stale, QString());
        skladnik(1, "T", "T", "T", "T");
        kowalskiDoWyliczen(1);
    }
    QString zapisane(const char* tabela, const char* pole)
    {
        // The table and field names are pasted into the SQL text, so callers pass only fixed
        // names. The row is always employee 1 on list "A", and the value comes back as money text
        // such as "2031,21".
        return db()
            .scalar(QStringLiteral("SELECT %1 FROM %2 WHERE PRC_ID = 1 AND LISTA = 'A'")
                        .arg(QString::fromLatin1(pole), QString::fromLatin1(tabela)))
            .toMoney()
            .toString();
    }
    void przelicz(QWidget& w) { wt::click(w, QStringLiteral("cmdPrzelicz")); }
};

TEST_F(frmPlaceListaWyliczeniaTest, PrzeliczCalculatesTheShownEmployeeAndShowsHimAgain)
{
    auto w = otworz(QStringLiteral("A"));
    przelicz(*w);
    EXPECT_EQ("2031,21", box(*w, "txtDoWyplaty").text());
    EXPECT_EQ("102,25", box(*w, "txtKosztyUz").text());
    EXPECT_EQ("2031,21", zapisane("PLA200203", "DO_WYPLATY"));
    EXPECT_EQ("189,00", zapisane("PLB200203", "UBZDR"));
    // A finished recalculation clears the button's highlight.
    EXPECT_FALSE(w->PrzeliczWyrozniony());
}

TEST_F(frmPlaceListaWyliczeniaTest, LettersInTheCostsBoxStoreZeroAndTheRestIsRecalculatedAndShown)
{
    auto w = otworz(QStringLiteral("A"));
    przelicz(*w);
    wpisz(*w, "txtKosztyUz", QStringLiteral("abc"));
    // Letters are stored as zero costs instead of 102,25, which gives a net of 2438,70 and lowers
    // the amount to pay from 2031,21 to 2011,64.
    EXPECT_EQ("0,00", zapisane("PLA200203", "KUP"));
    EXPECT_EQ("2438,70", zapisane("PLA200203", "NETTO"));
    EXPECT_EQ("2011,64", box(*w, "txtDoWyplaty").text());
}

TEST_F(frmPlaceListaWyliczeniaTest, AnEmployersContributionTypedChangesOnlyItsField)
{
    auto w = otworz(QStringLiteral("A"));
    przelicz(*w);
    const QString doWyplaty = box(*w, "txtDoWyplaty").text();
    wpisz(*w, "txtFEPD", QStringLiteral("12,5"));
    EXPECT_EQ("12,50", zapisane("PLB200203", "FEPRD"));
    // The box keeps the text as typed, while the stored value is formatted as "12,50".
    EXPECT_EQ("12,5", box(*w, "txtFEPD").text());
    EXPECT_EQ(doWyplaty, box(*w, "txtDoWyplaty").text());
    EXPECT_EQ("2031,21", zapisane("PLA200203", "DO_WYPLATY"));
}

TEST_F(frmPlaceListaWyliczeniaTest, EnteringTheTransferBoxAtZeroOffersTheAmountToPay)
{
    auto w = otworz(QStringLiteral("A"));
    przelicz(*w);
    QLineEdit& przelew = box(*w, "txtPrzelewem");
    przelew.setText(QStringLiteral("0,00"));
    // Entering the box while it holds zero fills in the amount to pay and selects it. The amount
    // is stored at once, before focus leaves.
    wt::focusIn(przelew);
    EXPECT_EQ("2031,21", przelew.text());
    EXPECT_EQ("2031,21", przelew.selectedText());
    EXPECT_EQ("2031,21", zapisane("PLA200203", "PRZELEWEM"));
    wt::focusOut(przelew);
    EXPECT_EQ("2031,21", zapisane("PLA200203", "PRZELEWEM"));
}

TEST_F(frmPlaceListaWyliczeniaTest, ALockedMonthStoresNothingFromAnyBox)
{
    // Marking the month accepted locks it, and the form is opened with the extra true argument.
    db().exec(QStringLiteral("UPDATE PLACE SET akc = 'T', akt_sp = 1"));
    db().exec(QStringLiteral("UPDATE PLA200203 SET KUP = ?, DO_WYPLATY = ?"),
              {Currency::fromUnits(5), Currency::fromUnits(7)});
    auto w = otworz(QStringLiteral("A"), true);
    // "99" is typed into each of these five boxes, yet every stored field keeps its preset 5,00,
    // 7,00 or zero.
    for (const char* b : {"txtKosztyUz", "txtFEPD", "txtPodatek19", "txtPrzelewem", "txtPotrPPE"})
        wpisz(*w, b, QStringLiteral("99"));
    EXPECT_EQ("5,00", zapisane("PLA200203", "KUP"));
    EXPECT_EQ("0,00", zapisane("PLB200203", "FEPRD"));
    EXPECT_EQ("0,00", zapisane("PLA200203", "PODATEK"));
    EXPECT_EQ("0,00", zapisane("PLA200203", "PRZELEWEM"));
    EXPECT_EQ("7,00", zapisane("PLA200203", "DO_WYPLATY"));
}

TEST_F(frmPlaceListaWyliczeniaTest, PrzepiszCopiesTheEmployeeFileDropsTypedAmountsAndAsksForARecalculation)
{
    // Base pay 3200 and a contract start of 11.03.2002 are what Command1 copies from the employee
    // file.
    db().exec(QStringLiteral("UPDATE PRACPR SET placa_zas = ?, umowa_od = ?"),
              {Currency::fromUnits(3200), QDate(2002, 3, 11)});
    auto w = otworz(QStringLiteral("A"));
    przelicz(*w);
    w->ui.tabDane->setCurrentIndex(1);
    wpisz(*w, "txtPlus_1", QStringLiteral("12"));
    // The copy replaces the typed 12 with 3200,00 and stores the period from 11.03 to 31.03, the
    // month's end.
    wt::click(*w, QStringLiteral("Command1"));
    EXPECT_EQ("3200,00", box(*w, "txtPlus_1").text());
    EXPECT_EQ("3200,00", zapisane("PLS200203", "SP_1"));
    EXPECT_EQ(QDate(2002, 3, 11), db().scalar(QStringLiteral("SELECT SOD_1 FROM PLD200203")).toDate());
    EXPECT_EQ(QDate(2002, 3, 31), db().scalar(QStringLiteral("SELECT SDO_1 FROM PLD200203")).toDate());
    EXPECT_EQ("2031,21", zapisane("PLA200203", "DO_WYPLATY")) << "nothing is recalculated";
    auto& przeliczBtn = wt::control<QPushButton>(*w, QStringLiteral("cmdPrzelicz"));
    EXPECT_TRUE(w->PrzeliczWyrozniony());
    // The highlight is a yellow style sheet, and tab 0 is also marked.
    EXPECT_EQ("background-color: rgb(238, 238, 64);", przeliczBtn.styleSheet());
    EXPECT_TRUE(w->ZakladkaPodswietlona(0));
    // Leaving the employee stores nothing typed before: the box holds the stored amount.
    w->ui.tabDane->setCurrentIndex(0);
    EXPECT_EQ("3200,00", zapisane("PLS200203", "SP_1"));
    EXPECT_TRUE(w->PrzeliczWyrozniony()) << "until Przelicz";
    przelicz(*w);
    EXPECT_FALSE(w->PrzeliczWyrozniony());
    // Recalculating removes the style sheet again.
    EXPECT_EQ("", przeliczBtn.styleSheet());
}

} // namespace
