/*
 * Drives the PIT-40 window and its printouts over one employee, his tax office, the payer's
 * settings and a year of pay seeded by the fixture. Tests build the window the way its entry does:
 * gather the period's data, compute the record, then open the form on both. They type into boxes
 * and leave them to set off stores, read the stored record and the settings back with SQL, and
 * prime the dialogs with the expected questions and messages before clicking Przelicz, Drukuj or
 * Powrót. Printouts land on the test printer, whose pages are checked for texts and compared with
 * layout dump files.
 */
#include "DrukFormularza.h"
#include "Miesiac.h"
#include "config/Wzory.h"
#include "core/TabeleRobocze.h"
#include "core/AppContext.h"
#include "report/PrinterAccess.h"
#include "report/TestLayouts.h"
#include "support/DrukarkaTestowa.h"
#include "support/Kwoty.h"
#include "support/WindowTest.h"
#include "tax/ui/UkladyPIT11.h"
#include "tax/ui/UkladyPIT40.h"
#include "tax/ui/WejsciaPodatkow.h"
#include "tax/ui/frmPIT40.h"

#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <functional>
#include <vector>

namespace {

using namespace tax;

using testsupport::zl;

// Prompts the print button asks, one per page, and the confirmation it asks after each yes.
const QString Strona1 = QStringLiteral("Czy drukować pierwszą stronę PIT-40 ?");
const QString Strona2 = QStringLiteral("Czy drukować drugą stronę PIT-40 ?");
const QString Strona3 = QStringLiteral("Czy drukować trzecią stronę PIT-40 ?");
const QString NaPewno = QStringLiteral("Czy na pewno drukować ?");

// Employee 7, born 5 March 1970, with his office; the payer's settings; twelve months of
// 2002 with 2500,00 of pay each (the worked example of the calculation).
class OknoPIT40 : public testtax::DrukFormularza {
protected:
    void SetUp() override
    {
        DrukFormularza::SetUp();
        // Today fills the form's dates (dtpDataRoz, the printed 10-02-2003) and is the year 2003
        // an unreadable year box falls back to.
        ctx.zegar.setToday(QDate(2003, 2, 10));
        auto& s = ctx.stale;
        // Group limits and formulas; group 1 yields the tested tax, 23163 × 0,19 − 394,8 =
        // 4006,17.
        s.GranicaG12 = zl("29624");
        s.GranicaG23 = zl("59248");
        s.WzorPodatkuG1 = "DOCH*0,19-394,8";
        s.WzorPodatkuG2 = "5233,76+((DOCH-29624)*0,3)";
        s.WzorPodatkuG3 = "14120,96+((DOCH-59248)*0,4)";
        // Only payer slots 0 and 2 are set here.
        s.DanePlatnikaPIT[0] = config::Wartosc(QString("Morwik 2001 sp. z o.o."));
        s.DanePlatnikaPIT[2] = config::Wartosc(QString("123-456-32-18"));
        s.PITImie = "Anna";
        s.PITNazw = "Nowak";
        auto& db = ctx.db();
        // Employee 7 gets a row in each personnel table below; his birth date comes back on the
        // printed first page as 05/03/1970.
        db.exec("INSERT INTO PRACDP (PRC_ID, Nip, Naz, Imie_1, data_ur, miasto) VALUES (7, '111-222-33-44', "
                "'Kowalski', 'Jan', '1970-03-05', 'Kraków')");
        db.exec("INSERT INTO PRACPR (PRC_ID, us_id) VALUES (7, 3)");
        for (const char* t : {"PRACSK", "PRACINF", "PRACZUS"})
            db.exec(QStringLiteral("INSERT INTO %1 (PRC_ID) VALUES (7)").arg(QString::fromLatin1(t)));
        // Office 3 is the name the form shows in txtUS.
        db.exec("INSERT INTO US (US_ID, Nazwa) VALUES (3, 'Urząd Skarbowy Kraków-Podgórze')");
        // Twelve months of 2500,00 give the 30000,00 revenue the tests expect.
        testtax::rokPlac2002(db);
        // The period the entries PokazPIT40 and DrukujPIT40 read from the context; it equals the
        // one okno() builds directly.
        ctx.AnalizaPIT40Prc = 7;
        ctx.AnalizaPIT40OdRok = 2002;
        ctx.AnalizaPIT40OdMies = 1;
        ctx.AnalizaPIT40DoRok = 2002;
        ctx.AnalizaPIT40DoMies = 12;
    }

    // The window as its entry opens it.
    std::unique_ptr<frmPIT40> okno()
    {
        // Same steps as the entry: gather the period's data with the deduction numbers from the
        // settings, compute the record at today's date, then move both into the window.
        const OkresPIT40 okres{7, 2002, 1, 2002, 12};
        DanePIT40 dane = PobierzDane(ctx.db(), okres, ctx.stale.OdliczeniaPIT40);
        WynikPIT40 wynik = BazaPIT40(ctx.db(), ctx.stale, wzory, okres, dane, ctx.zegar.today());
        return std::make_unique<frmPIT40>(ctx, wzory, okres, std::move(dane), std::move(wynik));
    }

    db::Value pole(const char* nazwa)
    {
        // The name is unqualified, so SQLite reads the temp PIT40, the desk's record, while it
        // exists and the main table otherwise.
        return ctx.db().scalar(QStringLiteral("SELECT %1 FROM PIT40").arg(QString::fromLatin1(nazwa)));
    }
    // Reads a program setting from KON; the tests use 550 for the deduction numbers and 551 for
    // the group 1 formula.
    QString stala(int num) { return ctx.db().scalar("SELECT Wart FROM KON WHERE Num = ?", {num}).toText(); }
    // Types into a box and leaves it.
    static void wpisz(QLineEdit* p, const QString& tekst)
    {
        // Focus in and out around the edit let the window see a changed box when it is left;
        // setText alone, as some tests use, stores nothing until some other store runs.
        windowtest::focusIn(*p);
        p->setText(tekst);
        windowtest::focusOut(*p);
    }
    void drukujStrony(frmPIT40& w, bool s1, bool s2, bool s3)
    {
        // Queues one question per page and, only after a yes, the confirmation, so a page answered
        // no gets no confirmation.
        for (auto [pytanie, tak] : {std::pair{Strona1, s1}, std::pair{Strona2, s2}, std::pair{Strona3, s3}}) {
            dialogs.expectQuestion(pytanie, tak).withIcon(ui::Icon::Question);
            if (tak)
                dialogs.expectQuestion(NaPewno, true);
        }
        w.ui.cmdDrukuj->click();
    }

    // The formula evaluator handed to the window; it has no variable sources and reports through
    // the test dialogs.
    config::Wzory wzory{config::ZrodlaZmiennych{}, &dialogs};
};

TEST_F(OknoPIT40, TheComputedFormIsShownOnItsFourPages)
{
    auto w = okno();
    EXPECT_EQ("PIT-40", w->windowTitle());
    const QStringList karty = {"Dane do PIT-40 (1)", "Dane do PIT-40 (2)", "Dane do PIT-40 (3)",
                               "Ustawienia do PIT-40"};
    // Three tabs of form data and one of settings.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(karty[i], w->ui.tabData->tabText(i));
    EXPECT_EQ("2002", w->strona0.txtRok->text());
    EXPECT_EQ("Urząd Skarbowy Kraków-Podgórze", w->strona0.txtUS->text());
    EXPECT_EQ("Anna", w->strona0.txtImie->text());
    EXPECT_EQ(QDate(2003, 2, 10), w->strona0.dtpDataRoz->date());
    EXPECT_TRUE(w->optKoszt[0]->isChecked());
    EXPECT_FALSE(w->strona0.chkPITR->isChecked());
    // Row 0 is the worked example: 30000,00 revenue less 1224,00 costs is 28776,00 income, with
    // 2100,00 advances.
    EXPECT_EQ("30000,00", w->txtPrzychod[0]->text());
    EXPECT_EQ("1224,00", w->txtKoszt[0]->text());
    EXPECT_EQ("28776,00", w->txtDochod[0]->text());
    EXPECT_EQ("2100,00", w->txtZaliczka[0]->text());
    // Index 9 of the revenue boxes and index 8 of the income boxes hold the totals.
    EXPECT_EQ("30000,00", w->txtPrzychod[9]->text()); // Razem
    EXPECT_EQ("28776,00", w->txtDochod[8]->text());
    // 28776,00 less the 5613,00 the record deducts (see dochodl2 in the next test) is 23163, taxed
    // by group 1 to 4006,17; less 1800,00 of health deduction, 2206,17 is shown as 2206,20.
    EXPECT_EQ("4006,17", w->strona2.txtH_75->text());
    EXPECT_EQ("2325,00", w->strona2.txtH_76->text());
    EXPECT_EQ("1800,00", w->strona2.txtH_77->text());
    EXPECT_EQ("2206,20", w->strona2.txtH_78->text());
    EXPECT_FALSE(w->strona2.dtpDataZwrotu->hasDate());
    EXPECT_EQ("0", w->txtNrPotr[0]->text());
    EXPECT_EQ("DOCH*0,19-394,8", w->txtWzoryGrp[0]->text());
    EXPECT_TRUE(w->PodatekObliczony());
}

TEST_F(OknoPIT40, LeavingAChangedAmountStoresTheFormAndShowsItAgain)
{
    auto w = okno();
    // Letters read as zero: revenue 0 less the unchanged 1224,00 costs gives −1224,00.
    wpisz(w->txtPrzychod[0], "abc");
    EXPECT_EQ(Currency(), pole("prz1").toMoney());
    EXPECT_EQ(zl("-1224"), pole("doch1").toMoney());
    EXPECT_EQ("0,00", w->txtPrzychod[0]->text());
    EXPECT_EQ("-1224,00", w->txtDochod[0]->text());
    // −1224 − 5613 = −6837, so the deduction from the row's income stays put; the stored tax is
    // not recomputed by a store.
    EXPECT_EQ(zl("-6837"), pole("dochodl2").toMoney());
    EXPECT_EQ(zl("4006,17"), pole("poddoch").toMoney()); // the tax waits for "Przelicz"

    // Index 1 is row 1a; the total becomes 0 + 1000.
    wpisz(w->txtPrzychod[1], "1000"); // row 1a
    EXPECT_EQ("1000,00", w->txtPrzychod[9]->text());
    EXPECT_EQ(zl("-6837"), pole("dochodl1").toMoney());

    // The store keeps four decimals while the box shows two.
    wpisz(w->txtPrzychod[2], "12,3456");
    EXPECT_EQ(zl("12,3456"), pole("prz2").toMoney());
    EXPECT_EQ("12,35", w->txtPrzychod[2]->text());
    EXPECT_EQ("1012,35", w->txtPrzychod[9]->text());
}

TEST_F(OknoPIT40, LeavingABoxWithoutTypingStoresNothing)
{
    auto w = okno();
    // Written behind the window; had leaving a box stored the form, the form's own prz8 would
    // replace it.
    ctx.db().exec("UPDATE PIT40 SET prz8 = ?", {zl("55")});
    for (QLineEdit* p : {w->txtPrzychod[0], w->strona2.txtH_75, w->strona2.txtJ_84}) {
        windowtest::focusIn(*p);
        windowtest::focusOut(*p);
    }
    EXPECT_EQ(zl("55"), pole("prz8").toMoney());
}

TEST_F(OknoPIT40, TheTaxDueFollowsTheTaxAndTheHealthDeduction)
{
    auto w = okno();
    // Set without leaving; leaving the health box stores both, so 5000 − 300,04 = 4699,96 is shown
    // as 4700,00 and less 2100 advances gives roznica1 2600.
    w->strona2.txtH_75->setText("5000");
    wpisz(w->strona2.txtH_77, "300,04");
    EXPECT_EQ("4700,00", w->strona2.txtH_78->text());
    EXPECT_EQ(zl("4700"), pole("podnal").toMoney());
    EXPECT_EQ(zl("2600"), pole("roznica1").toMoney()); // the advances are 2100,00

    // A deduction above the tax brings the due tax to zero and the 2100,00 advances go to
    // roznica2.
    wpisz(w->strona2.txtH_77, "6000");
    EXPECT_EQ("0,00", w->strona2.txtH_78->text());
    EXPECT_EQ(Currency(), pole("podnal").toMoney());
    EXPECT_EQ(zl("2100"), pole("roznica2").toMoney());
}

TEST_F(OknoPIT40, AnAmountBeyondTheMoneyRangeIsReportedAndNothingIsStored)
{
    auto w = okno();
    // With these two amounts the store shows the range message instead of writing; the stored 1800
    // and the typed text both stay.
    w->strona2.txtH_75->setText("900000000000000");
    dialogs.expectMessage("Operacja nie została wykonana: kwota poza zakresem.").withIcon(ui::Icon::Critical);
    wpisz(w->strona2.txtH_77, "-900000000000000");
    EXPECT_EQ(zl("1800"), pole("sklubzdrodl").toMoney());
    EXPECT_EQ("-900000000000000", w->strona2.txtH_77->text());
}

TEST_F(OknoPIT40, DeductionNumbersReachTheSettingAtTheNextStore)
{
    auto w = okno();
    // Only 3 survives the next store: 16, −2 and x become 0, which the boxes then show.
    const char* numery[] = {"3", "16", "-2", "x"};
    for (std::size_t i = 0; i < 4; ++i)
        w->txtNrPotr[i]->setText(numery[i]);
    // Numbers typed without leaving reach setting 550 and ctx.stale only when a store runs, here
    // by leaving J_83.
    wpisz(w->strona2.txtJ_83, "10");
    EXPECT_EQ("3,0,0,0", stala(550));
    EXPECT_EQ((std::array<std::int16_t, 4>{3, 0, 0, 0}), ctx.stale.OdliczeniaPIT40);
    EXPECT_EQ("3", w->txtNrPotr[0]->text());
    EXPECT_EQ("0", w->txtNrPotr[1]->text());
    EXPECT_EQ(zl("10"), pole("kwotanazal").toMoney());

    // "2,6" keeps its whole part 2, and 15 is kept.
    w->txtNrPotr[0]->setText("2,6");
    w->txtNrPotr[1]->setText("15");
    wpisz(w->strona2.txtJ_83, "11");
    EXPECT_EQ("2,15,0,0", stala(550));
}

TEST_F(OknoPIT40, AFormulaIsCheckedWhenItsBoxIsLeft)
{
    auto w = okno();
    // the evaluator names the parenthesis it cannot read, then the box reports both bits
    dialogs.expectMessage("Nieznana zmienna \"(\"").withIcon(ui::Icon::Exclamation);
    dialogs
        .expectMessage("BŁĄD SKŁADNI\r\nUpewnij się czy zgadza się ilość nawiasów, czy wszystkie operatory "
                       "(^,#,%,*,/,+,-) znajdują się we właściwym miejscu i czy liczby ujemne są zamknięte w "
                       "nawiasy.")
        .withIcon(ui::Icon::Exclamation);
    dialogs
        .expectMessage("BŁĄD ZMIENNEJ\r\nWpisano nazwę nieznanej zmiennej do wzoru. We wzorze mogą wytępować "
                       "tylko ściśle ogreślone nazy zmiennych.")
        .withIcon(ui::Icon::Exclamation);
    // Leaving the box upper-cases the text; the broken formula stays in the box after the three
    // messages.
    wpisz(w->txtWzoryGrp[0], "doch*(0,19");
    EXPECT_EQ("DOCH*(0,19", w->txtWzoryGrp[0]->text());

    wpisz(w->txtWzoryGrp[0], "doch*0,19-394,8");
    EXPECT_EQ("DOCH*0,19-394,8", w->txtWzoryGrp[0]->text());

    // 16 characters plus 22 × "+0" make exactly 60, the longest accepted.
    const QString wzor60 = "DOCH*0,190-394,8" + QString("+0").repeated(22);
    ASSERT_EQ(60, wzor60.size());
    dialogs.expectMessage("Wzór podatku może mieć najwyżej 60 znaków.").withIcon(ui::Icon::Exclamation);
    // 61 characters bring the limit message and the box returns to the group 2 formula it held.
    wpisz(w->txtWzoryGrp[1], wzor60 + "1");
    EXPECT_EQ("5233,76+((DOCH-29624)*0,3)", w->txtWzoryGrp[1]->text());
    wpisz(w->txtWzoryGrp[1], wzor60);
    EXPECT_EQ(wzor60, w->txtWzoryGrp[1]->text());
    EXPECT_EQ("5233,76+((DOCH-29624)*0,3)", ctx.stale.WzorPodatkuG2); // stored by "Przelicz"
}

TEST_F(OknoPIT40, ABrokenFormulaLeavesNothingToPrintUntilItIsMended)
{
    auto w = okno();
    // Przelicz stores the formula setting although it cannot evaluate it, then empties the
    // computed tax fields.
    w->txtWzoryGrp[0]->setText("DOCH*(0,19");
    dialogs.expectMessage("Nieznana zmienna \"(\"").withIcon(ui::Icon::Exclamation);
    dialogs
        .expectMessage("Błąd Składniowy !\r(Nie zgadza się ilość nawiasów lub postawiono operatory w "
                       "niewłaściwych miejscach.)")
        .withIcon(ui::Icon::Critical);
    w->strona3.cmdPrzelicz->click();
    EXPECT_EQ("DOCH*(0,19", stala(551));
    for (const char* p : {"poddoch", "podnal", "roznica1", "roznica2"})
        EXPECT_EQ(Currency(), pole(p).toMoney()) << p;
    EXPECT_EQ("0,00", w->strona2.txtH_75->text());
    dialogs
        .expectMessage("Podatek nie został obliczony: popraw wzór podatku na stronie Ustawienia do PIT-40 i "
                       "naciśnij Przelicz.")
        .withIcon(ui::Icon::Exclamation);
    // Drukuj refuses while the tax is not computed and prints nothing.
    w->ui.cmdDrukuj->click();
    EXPECT_TRUE(drukarka->wydruki.empty());

    EXPECT_EQ("DOCH*(0,19", ctx.wzory.teksty().Podatek[0]); // the run's formulas follow the settings

    // A mended formula and another Przelicz restore the tax, and printing works again.
    w->txtWzoryGrp[0]->setText("DOCH*0,19-394,8");
    w->strona3.cmdPrzelicz->click();
    EXPECT_EQ("DOCH*0,19-394,8", ctx.wzory.teksty().Podatek[0]);
    EXPECT_EQ(zl("2206,2"), pole("podnal").toMoney());
    drukujStrony(*w, false, false, true);
    EXPECT_EQ(1u, drukarka->wydruki.size());
}

TEST_F(OknoPIT40, PrzeliczComputesAgainOverTheEditsAndTheYearBoxTakesANumber)
{
    auto w = okno();
    wpisz(w->txtPrzychod[0], "100");
    wpisz(w->strona2.txtH_75, "1");
    // An unreadable year falls back to today's year.
    wpisz(w->strona0.txtRok, "abc");
    EXPECT_EQ("2003", w->strona0.txtRok->text());
    // Przelicz recomputes from the gathered data, so the typed revenue, tax and year are replaced.
    w->strona3.cmdPrzelicz->click();
    EXPECT_EQ("30000,00", w->txtPrzychod[0]->text());
    EXPECT_EQ("4006,17", w->strona2.txtH_75->text());
    EXPECT_EQ("2002", w->strona0.txtRok->text());
    EXPECT_EQ(zl("30000"), pole("prz1").toMoney());
}

// A "Przelicz" whose store of the numbers and formulas the file refuses stops there: nothing
// is computed, the settings and an amount typed keep what the clerk typed, and the form's
// next store stores them with the record.
TEST_F(OknoPIT40, APrzeliczWhoseSettingsAreRefusedKeepsEveryBoxAsTypedForTheNextStore)
{
    auto w = okno();
    const QString numery = stala(550);
    const QString wzor = stala(551);
    const db::Value przychod = pole("prz1");
    w->txtNrPotr[0]->setText("3");
    w->txtWzoryGrp[0]->setText("DOCH*0,18");
    w->txtPrzychod[0]->setText("100"); // typed, not left
    // query_only makes every write fail, so the store of the settings at Przelicz is refused.
    ctx.db().exec(QStringLiteral("PRAGMA query_only = ON"));
    dialogs
        .expectMessageStartingWith(QStringLiteral("Operacja nie została wykonana: baza danych jest tylko do odczytu."))
        .withIcon(ui::Icon::Critical);
    w->strona3.cmdPrzelicz->click();
    dialogs.verifyAllUsed();
    ctx.db().exec(QStringLiteral("PRAGMA query_only = OFF"));
    EXPECT_EQ("3", w->txtNrPotr[0]->text());
    EXPECT_EQ("DOCH*0,18", w->txtWzoryGrp[0]->text());
    EXPECT_EQ("100", w->txtPrzychod[0]->text());
    EXPECT_EQ(numery, stala(550));
    EXPECT_EQ(wzor, stala(551));
    EXPECT_EQ("DOCH*0,19-394,8", ctx.stale.WzorPodatkuG1);
    EXPECT_EQ(przychod, pole("prz1")) << "nothing computed";

    // Leaving a box now stores the record together with the number and formula still in their
    // boxes.
    wpisz(w->txtPrzychod[0], "100");
    EXPECT_EQ("3,0,0,0", stala(550));
    EXPECT_EQ("DOCH*0,18", stala(551));
    EXPECT_EQ(zl("100"), pole("prz1").toMoney());
    EXPECT_EQ("100,00", w->txtPrzychod[0]->text());
}

// A "Przelicz", or the form's store, over a setting another desk changed since this desk read
// it is told as the settings window tells it: the settings, the field by the label before its
// box, its value now, and what the window's own buttons do next (it has no "Zapisz"); the box
// keeps what was typed.
TEST_F(OknoPIT40, ASettingAnotherDeskChangedIsNamedWithItsValueNowAtPrzeliczAndAtTheStore)
{
    const QString tekst = QStringLiteral(
        "Rekord stałych programu został zmieniony przez innego użytkownika po odczytaniu. Zmiany nie zostały "
        "zapisane.\nInny użytkownik zmienił też pole zmienione tutaj. W bazie jest teraz:\nPierwsza grupa "
        "podatkowa: DOCH*0,2\nNaciśnij ponownie „Przelicz”, „Drukuj” lub „Powrót”, aby wpisać swoją zmianę w miejsce "
        "zmiany innego użytkownika w tym "
        "samym polu (jego zmiany innych pól zostaną zachowane), albo wyjdź bez zapisywania, aby zachować jego "
        "zmiany.");
    // "Przelicz", and the form's store, which stores the settings with the form
    for (const bool przelicz : {true, false}) {
        SCOPED_TRACE(przelicz ? "Przelicz" : "the form's store");
        // Each pass resets setting 551 and requeries the desk's copy, so the window starts from
        // the value this desk read.
        ctx.db().exec("DELETE FROM KON WHERE Num = 551");
        ctx.db().exec("INSERT INTO KON (Num, Wart) VALUES (551, 'DOCH*0,19-394,8')");
        ctx.de().command(QStringLiteral("KON")).openIfClosed();
        ctx.de().rsKON.requery(); // as this desk read it
        ctx.stale.WzorPodatkuG1 = QStringLiteral("DOCH*0,19-394,8");
        auto w = okno();
        w->txtWzoryGrp[0]->setText("DOCH*0,18");
        // Another desk's change after the read; the message names the field and its new value
        // DOCH*0,2.
        ctx.db().exec("UPDATE KON SET Wart = 'DOCH*0,2' WHERE Num = 551");
        dialogs.expectMessage(tekst).withIcon(ui::Icon::Critical);
        if (przelicz)
            w->strona3.cmdPrzelicz->click();
        else
            wpisz(w->txtPrzychod[0], "100");
        EXPECT_TRUE(dialogs.verifyAllUsed());
        EXPECT_EQ("DOCH*0,18", w->txtWzoryGrp[0]->text());
        EXPECT_EQ("DOCH*0,2", stala(551));
    }
}

TEST_F(OknoPIT40, ClosingStoresAnEditStillInItsBox)
{
    auto w = okno();
    w->strona2.txtJ_84->setText("25");
    // Powrót stores the edit typed into J_84 although the box was never left.
    w->ui.cmdPowrot->click();
    EXPECT_EQ(zl("25"), pole("kwotagot").toMoney());
}

TEST_F(OknoPIT40, TheEntryOpensTheComputedWindowOrReportsAFailure)
{
    QString przychod;
    // The window is read while open and rejected to end its modal run.
    dialogs.expectWindow("frmPIT40", [&](QDialog& d) {
        przychod = static_cast<frmPIT40&>(d).txtPrzychod[0]->text();
        d.reject();
    });
    PokazPIT40(ctx);
    EXPECT_EQ("30000,00", przychod);
    // the entry computes with the run's evaluator, which keeps the last base
    EXPECT_GT(ctx.wzory.wzory().ZmiennaDOCH, Currency());

    // neither the desk's record nor the file's table
    ctx.db().exec("DROP TABLE temp.PIT40");
    // With both the temp and main PIT40 gone, the entry reports a failure instead of opening the
    // window.
    ctx.db().exec("DROP TABLE main.PIT40");
    dialogs.expectMessageStartingWith("Operacja nie została wykonana").withIcon(ui::Icon::Critical);
    PokazPIT40(ctx);
}

TEST(UkladyPIT40, BoxesOfTheThreePages)
{
    // Maps each field item of a layout's first section by name.
    const auto pola = [](const report::Report& r) {
        std::map<QString, const report::Item*> p;
        for (const report::Item& i : r.sections.front().items)
            if (i.kind == report::ItemKind::Field)
                p[i.name] = &i;
        return p;
    };
    const auto p1 = pola(dtrPIT40());
    const auto p2 = pola(dtrPIT40_2());
    const auto p3 = pola(dtrPIT40_3());
    EXPECT_EQ(33u, p1.size());
    EXPECT_EQ(48u, p2.size());
    EXPECT_EQ(11u, p3.size());
    EXPECT_EQ(QSize(10245, 14370), QSize(dtrPIT40().width, dtrPIT40().sections.front().height));
    EXPECT_EQ(QSize(10215, 14442), QSize(dtrPIT40_2().width, dtrPIT40_2().sections.front().height));
    EXPECT_EQ(QSize(10182, 13263), QSize(dtrPIT40_3().width, dtrPIT40_3().sections.front().height));
    EXPECT_EQ("PIT-40 (strona 3)", dtrPIT40_3().caption);
    EXPECT_EQ(QRect(566, 6182, 9306, 639), p1.at("txtNAZWA")->rect);
    EXPECT_EQ(11.25, p1.at("txtNIP")->font->size);
    EXPECT_EQ(11.25, p1.at("txtROK")->font->size);
    EXPECT_EQ(9.0, p1.at("txtPNAZ")->font->size);
    EXPECT_EQ(QRect(6746, 3853, 1611, 240), p2.at("txtDOCH1")->rect);
    EXPECT_EQ(9.75, p3.at("txtOSWDATA2")->font->size);
    // Page 1 has no txtPITRNIE box.
    EXPECT_EQ(0u, p1.count("txtPITRNIE"));
}

TEST_F(OknoPIT40, ThePagesPrintTheStoredFormWithItsTotals)
{
    ctx.db().exec("UPDATE PRACPR SET us_id = 0");
    auto w = okno();
    // Row 1a gets 100 revenue and 50 cost: 30000 + 100 = 30100 (SPRZ) and 1224 + 50 = 1274 (SKUZ).
    wpisz(w->txtPrzychod[1], "100"); // row 1a
    wpisz(w->txtKoszt[1], "50");
    // Typed but not left; printing stores it first, so page 3 shows 106,20.
    w->strona2.txtJ_83->setText("106,20");
    // Yes to all three pages gives three printouts, each starting at the first page.
    drukujStrony(*w, true, true, true); // six questions
    ASSERT_EQ(3u, drukarka->wydruki.size());
    EXPECT_EQ(report::PageRange::firstPage(), drukarka->wydruki[0].zakres);
    const QString nbsp(QChar(0x00A0));
    const QStringList t1 = testsupport::teksty(wydrukowane(0).pages.at(0));
    // Page 1 prints dates as dd/MM/yyyy and page 3 as dd-MM-yyyy; amounts over 999 use a
    // non-breaking space between thousands.
    EXPECT_TRUE(t1.contains("05/03/1970")) << t1.join('|').toStdString();
    EXPECT_TRUE(t1.contains("2002"));
    const QStringList t2 = testsupport::teksty(wydrukowane(1).pages.at(0));
    EXPECT_TRUE(t2.contains("30" + nbsp + "100,00")) << t2.join('|').toStdString(); // SPRZ
    EXPECT_TRUE(t2.contains("1" + nbsp + "274,00"));                                // SKUZ
    EXPECT_EQ(2, t2.count("28" + nbsp + "776,00"));                                 // DOCH1 and SDOCH
    EXPECT_TRUE(t2.contains("0,00"));
    const QStringList t3 = testsupport::teksty(wydrukowane(2).pages.at(0));
    EXPECT_TRUE(t3.contains("106,20")) << t3.join('|').toStdString(); // the edit, stored before printing
    EXPECT_TRUE(t3.contains("10-02-2003"));
    testreport::expectDumpFile(report::dump(wydrukowane(0)), QStringLiteral("dtrPIT40.txt"));
    testreport::expectDumpFile(report::dump(wydrukowane(1)), QStringLiteral("dtrPIT40_2.txt"));
    testreport::expectDumpFile(report::dump(wydrukowane(2)), QStringLiteral("dtrPIT40_3.txt"));
}

TEST_F(OknoPIT40, NoToTheFirstTwoPagesPrintsTheThirdOnly)
{
    auto w = okno();
    // No to pages 1 and 2 prints page 3 alone.
    drukujStrony(*w, false, false, true);
    ASSERT_EQ(1u, drukarka->wydruki.size());
    EXPECT_TRUE(testsupport::teksty(wydrukowane(0).pages.at(0)).contains("Anna"));

    // without setting 651 the page is previewed
    ctx.stale.DrukPITBezPodgladu = false;
    dialogs.expectQuestion(Strona1, false);
    dialogs.expectQuestion(Strona2, false);
    dialogs.expectQuestion(Strona3, true);
    QString tytul;
    // With preview on, page 3 opens in the preview dialog titled with its caption.
    dialogs.expectWindow("PreviewDialog", [&](QDialog& d) {
        tytul = d.windowTitle();
        d.accept();
    });
    w->ui.cmdDrukuj->click();
    EXPECT_EQ("PIT-40 (strona 3)", tytul);
}

TEST_F(OknoPIT40, ANullTermLeavesItsTotalEmpty)
{
    okno();
    // Changed in the table after the window wrote it; the print entry, run without a window, reads
    // the table.
    ctx.db().exec("UPDATE PIT40 SET zal3 = NULL");
    dialogs.expectQuestion(Strona1, false);
    dialogs.expectQuestion(Strona2, true);
    dialogs.expectQuestion(NaPewno, true);
    dialogs.expectQuestion(Strona3, false);
    DrukujPIT40(ctx);
    ASSERT_EQ(1u, drukarka->wydruki.size());
    const QStringList t = testsupport::teksty(wydrukowane(0).pages.at(0));
    // ZAL1 prints 2 100,00 once, so the total SZAL that would repeat it is empty.
    EXPECT_EQ(1, t.count("2" + QString(QChar(0x00A0)) + "100,00")) << t.join('|').toStdString(); // ZAL1, no SZAL
}

// The file's table holding two rows at the form's first opening at this desk: the desk's
// record is a copy of both, the form its first row, and the page prints one sheet of each,
// the second row as it was.
TEST_F(OknoPIT40, AFileOfTwoRowsPrintsAPageOfEach)
{
    // Two rows in the file's table before the form first opens at this desk.
    ctx.db().exec("INSERT INTO PIT40 (pnaz) VALUES ('Pierwszy'), ('Drugi')");
    auto w = okno();
    drukujStrony(*w, true, false, false);
    ASSERT_EQ(1u, drukarka->wydruki.size());
    const report::PageSet strony = wydrukowane(0);
    // One printout of two pages, one per row.
    ASSERT_EQ(2u, strony.pages.size());
    const QStringList t1 = testsupport::teksty(strony.pages.at(0));
    const QStringList t2 = testsupport::teksty(strony.pages.at(1));
    EXPECT_TRUE(t1.contains("Kowalski")) << t1.join('|').toStdString();
    EXPECT_TRUE(t2.contains("Drugi")) << t2.join('|').toStdString();
    EXPECT_FALSE(t2.contains("Kowalski"));
    EXPECT_EQ(2, ctx.db().scalar("SELECT COUNT(*) FROM main.PIT40 WHERE pnaz IN ('Pierwszy', 'Drugi')").toInt())
        << "the file's rows as they were";
}

// A view another program named PIT40 stops this form's window and its printout, with the
// work tables' sentence, before anything is read through it; the other forms, their
// printouts and the printouts' work tables go on.
TEST_F(OknoPIT40, AViewNamedAsTheFormsTableStopsThisFormOnly)
{
    ctx.db().exec("DROP TABLE PIT40");
    // A view under the form's table name; both the window entry and the print entry must stop
    // before reading through it.
    ctx.db().exec("CREATE VIEW PIT40 AS SELECT * FROM PIT11");
    const QString zdanie = QStringLiteral("nazwę tabeli roboczej PIT40 nosi widok, a nie tabela");
    for (const auto& krok : std::vector<std::function<void()>>{[&] { PokazPIT40(ctx); }, [&] { DrukujPIT40(ctx); }}) {
        dialogs.clearLog();
        dialogs.expectMessageStartingWith("Operacja nie została wykonana").withIcon(ui::Icon::Critical);
        krok();
        dialogs.verifyAllUsed();
        EXPECT_TRUE(dialogs.messages().join('\n').contains(zdanie)) << dialogs.logText().toStdString();
    }
    EXPECT_TRUE(drukarka->wydruki.empty());
    // The refusals leave nothing in the temp schema.
    EXPECT_EQ(0, ctx.db().scalar("SELECT COUNT(*) FROM temp.sqlite_master").toInt());
    // The work tables, the PIT-11 computation and its printout still run.
    EXPECT_NO_THROW(core::PrzygotujTabeleRobocze(ctx.db()));
    EXPECT_NO_THROW(BazaPIT11(ctx.db(), ctx.stale, 7, DanePIT11{}, ctx.zegar.today()));
    dialogs.expectQuestion("Czy drukować pierwszą stronę PIT-11 ?", true);
    dialogs.expectQuestion(NaPewno, true);
    dialogs.expectQuestion("Czy drukować drugą stronę PIT-11 ?", false);
    DrukujPIT11(ctx);
    dialogs.verifyAllUsed();
    EXPECT_EQ(1u, drukarka->wydruki.size());
}

} // namespace
