/*
 * Drives the PIT-8B selection window, the form window and its two printed pages over one person
 * with three contracts. The selection window hands its bounds to the context on Dalej and marks
 * the run cancelled on every other way out; the form opens on a record built from the contracts
 * those bounds match, and a box left after typing stores into table PIT8B. Tests prime the dialogs
 * with the expected windows, messages and questions before acting, then read the record back with
 * SQL or check the printed texts against layout dumps.
 */
#include "DrukFormularza.h"
#include "core/AppContext.h"
#include "report/TestLayouts.h"
#include "support/DrukarkaTestowa.h"
#include "support/Kwoty.h"
#include "support/WindowTest.h"
#include "tax/ui/UkladyPIT8B.h"
#include "tax/ui/WejsciaPodatkow.h"
#include "tax/ui/frmPIT8B.h"
#include "tax/ui/frmPIT8BAnaliza.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRegularExpression>

namespace {

using namespace tax;

using testsupport::zl;

// Told when the selection matches no contract; the form still opens.
const QString BrakUmow = QStringLiteral(
    "Nie znaleziono umów zleceń i umów o dzieło o zadanych kryteriach dla wybranego pracownika. Sprawdź czy "
    "pracownik ma zarejestrowane umowy oraz czy podano właściwe parametry wyboru w oknie Przygotowanie PIT-8B.");
// Prompts the print button asks per page, and the confirmation after each yes.
const QString Strona1 = QStringLiteral("Czy drukować pierwszą stronę PIT-8B ?");
const QString Strona2 = QStringLiteral("Czy drukować drugą stronę PIT-8B ?");
const QString NaPewno = QStringLiteral("Czy na pewno drukować ?");

// Person 7, Łukasz Żak, with his office, two contracts of mandate and one for specific
// work; the payer's settings; today 15-01-2003.
class PIT8BTest : public testtax::DrukFormularza {
protected:
    void SetUp() override
    {
        DrukFormularza::SetUp();
        // Today gives the default year 2003, the signing date and the printed 15-01-2003.
        ctx.zegar.setToday(QDate(2003, 1, 15));
        ctx.stale.DanePlatnikaPIT[0] = config::Wartosc(QString("Morwik 2001 sp. z o.o."));
        ctx.stale.DanePlatnikaPIT[2] = config::Wartosc(QString("123-456-32-18"));
        ctx.stale.PITImie = "Anna";
        ctx.stale.PITNazw = "Nowak";
        auto& db = ctx.db();
        db.exec("INSERT INTO PRACDP (PRC_ID, Nip, Naz, Imie_1, data_ur, miasto) VALUES (7, '111-222-33-44', 'Żak', "
                "'Łukasz', '1970-03-05', 'Kraków')");
        db.exec("INSERT INTO PRACPR (PRC_ID, us_id) VALUES (7, 3)");
        for (const char* t : {"PRACSK", "PRACINF", "PRACZUS"})
            db.exec(QStringLiteral("INSERT INTO %1 (PRC_ID) VALUES (7)").arg(QString::fromLatin1(t)));
        db.exec("INSERT INTO US (US_ID, Nazwa) VALUES (3, 'Urząd Skarbowy Kraków-Podgórze')");
        // Table, key, gross, cost, tax, health deduction; the sums are gross 3500, costs 1300,
        // income 2200, tax 152 + 76 + 190 = 418 and health 78 + 39 = 117.
        const char* umowy[][6] = {{"UZL", "UZLID", "1000", "200", "152", "78"},
                                  {"UZL", "UZLID", "500", "100", "76", "39"},
                                  {"UOD", "UODID", "2000", "1000", "190", "0"}};
        // Keys 1, 2 and 3 run across both contract tables.
        int id = 1;
        for (const auto& u : umowy)
            db.exec(QStringLiteral("INSERT INTO %1 (%2, prc_id, data_zaw, data_od, data_wyp, Brutto, koszt_uz, "
                                   "Podatek, Feprc, Frprc, FcPrc, Ubzdr) VALUES (?, 7, '2002-03-01', '2002-03-01', "
                                   "'2002-03-20', ?, ?, ?, 0, 0, 0, ?)")
                        .arg(QString::fromLatin1(u[0]), QString::fromLatin1(u[1])),
                    {id++, zl(u[2]), zl(u[3]), zl(u[4]), zl(u[5])});
        // The person the selection and form entries read from the context.
        ctx.AnalizaPIT8BPrc = 7;
    }

    // Builds the record as the form entry does, but with an empty selection, so all three
    // contracts are gathered.
    RekordPIT8B rekord() { return BazaPIT8B(ctx.db(), ctx.stale, 7, PobierzUmowy(ctx.db(), 7, {}), ctx.zegar.today()); }
    db::Value pole(const char* nazwa)
    {
        // Unqualified, so SQLite reads the temp PIT8B while it exists.
        return ctx.db().scalar(QStringLiteral("SELECT %1 FROM PIT8B").arg(QString::fromLatin1(nazwa)));
    }
    // Types into a box and leaves it.
    static void wpisz(QLineEdit* p, const QString& tekst)
    {
        windowtest::focusIn(*p);
        p->setText(tekst);
        windowtest::focusOut(*p);
    }
};

// ---- frmPIT8BAnaliza ---------------------------------------------------------------------

TEST_F(PIT8BTest, TheSelectionIsRewrittenOnLeavingAndHandedOver)
{
    // A bound from an earlier run; the window opens with the box empty, so Dalej must clear it.
    ctx.AnalizaPIT8BUmowyDo = QDate(1999, 1, 1); // a selection of an earlier run
    dialogs.expectWindow("frmPIT8BAnaliza", [](QDialog& d) {
        auto& w = static_cast<frmPIT8BAnaliza&>(d);
        EXPECT_EQ("Przygotowanie PIT - 8B", w.windowTitle());
        EXPECT_EQ("ŁUKASZ ŻAK", w.ui.txtPracownik->text());
        EXPECT_EQ("", w.ui.txtUmowyOd->text());
        EXPECT_EQ("0,00", w.ui.txtBruttoOd->text());
        EXPECT_EQ("0,00", w.ui.txtBruttoDo->text());
        // Dates are shown again as dd-MM-yyyy and an unreadable one empties the box.
        wpisz(w.ui.txtUmowyOd, "1-2-2002");
        EXPECT_EQ("01-02-2002", w.ui.txtUmowyOd->text());
        wpisz(w.ui.txtUmowyDo, "abc");
        EXPECT_EQ("", w.ui.txtUmowyDo->text());
        wpisz(w.ui.txtNaleznosciDo, "2002-12-31");
        EXPECT_EQ("31-12-2002", w.ui.txtNaleznosciDo->text());
        // Amounts are shown again with two decimals.
        wpisz(w.ui.txtBruttoOd, "1234,5");
        EXPECT_EQ("1234,50", w.ui.txtBruttoOd->text());
        wpisz(w.ui.txtBruttoDo, "a");
        EXPECT_EQ("0.00", w.ui.txtBruttoDo->text());
        // Dalej hands the boxes over; empty dates arrive as nullopt.
        windowtest::click(w, "cmdDalej");
    });
    PokazPIT8BAnaliza(ctx);
    EXPECT_FALSE(ctx.AnalizaPIT8BAnulowano);
    EXPECT_EQ(QDate(2002, 2, 1), ctx.AnalizaPIT8BUmowyOd);
    EXPECT_EQ(std::nullopt, ctx.AnalizaPIT8BUmowyDo);
    EXPECT_EQ(std::nullopt, ctx.AnalizaPIT8BRealizacjaOd);
    EXPECT_EQ(QDate(2002, 12, 31), ctx.AnalizaPIT8BNaleznosciDo);
    EXPECT_EQ(zl("1234,5"), ctx.AnalizaPIT8BBruttoOd);
    EXPECT_EQ(Currency(), ctx.AnalizaPIT8BBruttoDo);
}

TEST_F(PIT8BTest, LeftClearedTheSelectionSetsNoBound)
{
    // Bounds from an earlier run, cleared because the boxes open empty or zero and Dalej takes
    // them as they stand.
    ctx.AnalizaPIT8BRealizacjaOd = QDate(1999, 1, 1);
    ctx.AnalizaPIT8BBruttoDo = zl("5");
    dialogs.expectWindow("frmPIT8BAnaliza", [](QDialog& d) { windowtest::click(d, "cmdDalej"); });
    PokazPIT8BAnaliza(ctx);
    EXPECT_FALSE(ctx.AnalizaPIT8BAnulowano);
    for (const auto* d : {&ctx.AnalizaPIT8BUmowyOd, &ctx.AnalizaPIT8BUmowyDo, &ctx.AnalizaPIT8BRealizacjaOd,
                          &ctx.AnalizaPIT8BRealizacjaDo, &ctx.AnalizaPIT8BNaleznosciOd, &ctx.AnalizaPIT8BNaleznosciDo})
        EXPECT_EQ(std::nullopt, *d);
    EXPECT_EQ(Currency(), ctx.AnalizaPIT8BBruttoOd);
    EXPECT_EQ(Currency(), ctx.AnalizaPIT8BBruttoDo);
}

TEST_F(PIT8BTest, EscAnulujAndTheCloseBoxCancel)
{
    // Three ways out without Dalej; each sets the cancel flag and drops what was typed.
    const std::pair<const char*, void (*)(frmPIT8BAnaliza&)> sposoby[] = {
        {"Esc", [](frmPIT8BAnaliza& w) { windowtest::press(*w.ui.txtRealizacjaDo, Qt::Key_Escape); }},
        {"Anuluj", [](frmPIT8BAnaliza& w) { windowtest::click(w, "cmdAnuluj"); }},
        {"close box", [](frmPIT8BAnaliza& w) { w.close(); }}};
    for (const auto& [nazwa, zamknij] : sposoby) {
        SCOPED_TRACE(nazwa);
        ctx.AnalizaPIT8BAnulowano = false;
        dialogs.expectWindow("frmPIT8BAnaliza", [zamknij](QDialog& d) {
            auto& w = static_cast<frmPIT8BAnaliza&>(d);
            wpisz(w.ui.txtUmowyOd, "01-02-2002");
            wpisz(w.ui.txtBruttoOd, "100");
            zamknij(w);
            EXPECT_FALSE(w.isVisible());
        });
        PokazPIT8BAnaliza(ctx);
        EXPECT_TRUE(ctx.AnalizaPIT8BAnulowano);
        EXPECT_EQ(std::nullopt, ctx.AnalizaPIT8BUmowyOd);
        EXPECT_EQ(Currency(), ctx.AnalizaPIT8BBruttoOd);
    }
}

TEST_F(PIT8BTest, EnterWalksTheBoxesToDalejWithoutPressingIt)
{
    dialogs.expectWindow("frmPIT8BAnaliza", [](QDialog& d) {
        auto& w = static_cast<frmPIT8BAnaliza&>(d);
        w.ui.txtUmowyOd->setFocus();
        // Eight Enters move the focus box by box until Dalej has it, and the window stays open
        // because Enter does not press Dalej.
        for (int i = 0; i < 8; ++i)
            windowtest::press(*w.focusWidget(), Qt::Key_Return);
        EXPECT_EQ(w.ui.cmdDalej, w.focusWidget());
        EXPECT_TRUE(w.isVisible());
        w.reject();
    });
    PokazPIT8BAnaliza(ctx);
    EXPECT_TRUE(ctx.AnalizaPIT8BAnulowano);
}

TEST_F(PIT8BTest, APersonMissingFromTheEmployeeTablesCancelsAtOnce)
{
    // Without the person's PRACINF row the selection cancels before any window opens.
    ctx.db().exec("DELETE FROM PRACINF");
    ctx.AnalizaPIT8BAnulowano = false;
    PokazPIT8BAnaliza(ctx); // no window expected
    EXPECT_TRUE(ctx.AnalizaPIT8BAnulowano);
}

// ---- Opening -----------------------------------------------------------------------------

TEST_F(PIT8BTest, NoContractMatchedIsToldAndTheFormOpensWithZeros)
{
    // The record exists first and gets a non-zero termwpl, so the zeros below show the opening
    // rewrote it.
    rekord();
    ctx.db().exec("UPDATE PIT8B SET termwpl = ?", {zl("9")});
    // A gross lower bound of 5000 is above every contract, the largest being 2000, so none is
    // matched.
    ctx.AnalizaPIT8BBruttoOd = zl("5000");
    dialogs.expectMessage(BrakUmow).withIcon(ui::Icon::Information);
    QString przychod, pobrane;
    dialogs.expectWindow("frmPIT8B", [&](QDialog& d) {
        auto& w = static_cast<frmPIT8B&>(d);
        przychod = w.txtPrzychod[4]->text();
        pobrane = w.strona0.txtSklPobrane->text();
        d.reject();
    });
    PokazPIT8B(ctx);
    EXPECT_EQ("0,00", przychod);
    EXPECT_EQ("0,00", pobrane);
    for (const char* p : {"przy5", "kuz5", "doch5", "zal5", "PobZal", "ubemre", "ubpob", "ubodl", "termwpl"})
        EXPECT_EQ(Currency(), pole(p).toMoney()) << p;
    // Personal data still come from the employee tables.
    EXPECT_EQ("Łukasz", pole("Imie").toText());
}

TEST_F(PIT8BTest, TheFormOpensOnTheGatheredTotalsAndAFailureKeepsItClosed)
{
    QString przychod, razem, rok;
    dialogs.expectWindow("frmPIT8B", [&](QDialog& d) {
        auto& w = static_cast<frmPIT8B&>(d);
        EXPECT_EQ("PIT - 8B", w.windowTitle());
        EXPECT_EQ(0, w.ui.TabStrip1->currentIndex());
        przychod = w.txtPrzychod[4]->text();
        razem = w.txtZaliczka[8]->text();
        rok = w.strona0.txtRok->text();
        // The advance rows sum to 152 + 76 + 190 = 418.
        EXPECT_EQ(zl("418"), w.RazemZaliczka());
        d.reject();
    });
    PokazPIT8B(ctx);
    EXPECT_EQ("3500,00", przychod);
    EXPECT_EQ("418,00", razem);
    EXPECT_EQ("2003", rok);

    // neither the desk's record nor the file's table
    ctx.db().exec("DROP TABLE temp.PIT8B");
    // With both tables dropped the entry reports and opens no window.
    ctx.db().exec("DROP TABLE main.PIT8B");
    dialogs.expectMessageStartingWith("Operacja nie została wykonana").withIcon(ui::Icon::Critical);
    PokazPIT8B(ctx); // no window
}

// ---- frmPIT8B ----------------------------------------------------------------------------

TEST_F(PIT8BTest, TheRecordIsShownOnBothPages)
{
    // With the PIT-R setting on, the box starts ticked.
    ctx.stale.PITCzyPITr = true;
    frmPIT8B w(ctx, rekord());
    EXPECT_EQ("Urząd Skarbowy Kraków-Podgórze", w.strona0.txtUS->text());
    EXPECT_EQ("Anna", w.strona0.txtImie->text());
    EXPECT_EQ(QDate(2003, 1, 15), w.strona0.dtpDataWyp->date());
    EXPECT_TRUE(w.strona0.chkPITR->isChecked());
    EXPECT_EQ("0,00", w.strona0.txtTerminowa->text());
    // The two mandate contracts' 78 + 39.
    EXPECT_EQ("117,00", w.strona0.txtSklOdliczone->text());
    EXPECT_EQ("1300,00", w.txtKoszt[2]->text());
    // All three contracts land in row index 4, 3500 − 1300 = 2200; index 8 is the total.
    EXPECT_EQ("2200,00", w.txtDochod[4]->text());
    EXPECT_EQ("3500,00", w.txtPrzychod[8]->text());
    EXPECT_EQ("1300,00", w.txtKoszt[4]->text());
    EXPECT_EQ("2200,00", w.txtDochod[8]->text());
    // Nine revenue boxes against five cost boxes, so cost indexes do not follow the revenue rows.
    EXPECT_EQ(9u, w.findChildren<QLineEdit*>(QRegularExpression("^txtPrzychod_")).size());
    EXPECT_EQ(5u, w.findChildren<QLineEdit*>(QRegularExpression("^txtKoszt_")).size());
}

TEST_F(PIT8BTest, LeavingTheYearOrAnAmountBoxAppliesItsRuleAndStores)
{
    frmPIT8B w(ctx, rekord());
    wpisz(w.strona0.txtRok, "2002");
    EXPECT_EQ(2002, pole("Rok").toInt());
    // An unreadable year falls back to today's 2003, which is stored.
    wpisz(w.strona0.txtRok, "abc");
    EXPECT_EQ("2003", w.strona0.txtRok->text());
    EXPECT_EQ(2003, pole("Rok").toInt());

    wpisz(w.strona0.txtSklUb, "12,5");
    EXPECT_EQ("12,50", w.strona0.txtSklUb->text());
    EXPECT_EQ(zl("12,5"), pole("ubemre").toMoney());

    // A timely payment reduces the collected advances: 418 − 18 = 400.
    wpisz(w.strona0.txtTerminowa, "18");
    EXPECT_EQ(zl("400"), pole("PobZal").toMoney());
    wpisz(w.strona0.txtTerminowa, "abc");
    EXPECT_EQ("0,00", w.strona0.txtTerminowa->text());
    EXPECT_EQ(Currency(), pole("termwpl").toMoney());
    EXPECT_EQ(zl("418"), pole("PobZal").toMoney());

    wpisz(w.strona0.txtUS, "Drugi Urząd Skarbowy");
    EXPECT_EQ("Drugi Urząd Skarbowy", pole("adresus").toText());
    // The PIT-R box stores as a pair of marks, 'x' in pitrtak and a space in pitrnie.
    w.strona0.chkPITR->click();
    windowtest::focusOut(*w.strona0.chkPITR);
    EXPECT_EQ("x", pole("pitrtak").toText());
    EXPECT_EQ(" ", pole("pitrnie").toText());
    // Clearing the date stores NULL in oswdata.
    w.strona0.dtpDataWyp->clear();
    windowtest::focusOut(*w.strona0.dtpDataWyp->checkBox());
    EXPECT_TRUE(pole("oswdata").isNull());
}

TEST_F(PIT8BTest, TheRevenueRowsStoreIncomesAndTheAdvancesCollected)
{
    frmPIT8B w(ctx, rekord());
    // Revenue typed, cost left; that store takes both, and row 1's income is 500 − 100.
    w.txtPrzychod[0]->setText("500");
    wpisz(w.txtKoszt[0], "100");
    EXPECT_EQ(zl("400"), pole("doch1").toMoney());
    EXPECT_EQ("400,00", w.txtDochod[0]->text());
    // Row 2's income equals its revenue, 500.
    wpisz(w.txtPrzychod[1], "500");
    EXPECT_EQ(zl("500"), pole("doch2").toMoney());

    // Typed without leaving; leaving index 2 stores both, the total is 1000 + 1000 and PobZal
    // follows it.
    w.txtZaliczka[4]->setText("1000");
    wpisz(w.txtZaliczka[2], "1000");
    EXPECT_EQ("2000,00", w.txtZaliczka[8]->text());
    EXPECT_EQ(zl("2000"), w.RazemZaliczka());
    EXPECT_EQ(zl("2000"), pole("PobZal").toMoney());
    // 2000 − 30 = 1970; a payment above the total, 2500, gives 0 rather than a negative amount.
    wpisz(w.strona0.txtTerminowa, "30");
    EXPECT_EQ(zl("1970"), pole("PobZal").toMoney());
    wpisz(w.strona0.txtTerminowa, "2500");
    EXPECT_EQ(Currency(), pole("PobZal").toMoney());

    // stored as typed, shown with two decimals; the next save takes what is shown
    wpisz(w.txtPrzychod[6], "10,127");
    EXPECT_EQ(zl("10,127"), pole("przy7").toMoney());
    EXPECT_EQ("10,13", w.txtPrzychod[6]->text());
    // Storing row 8 stores row 7 again from its shown 10,13.
    wpisz(w.txtPrzychod[7], "1");
    EXPECT_EQ(zl("10,13"), pole("przy7").toMoney());

    // letters leave the field; the income and "Razem" boxes only show
    wpisz(w.txtPrzychod[3], "abc");
    EXPECT_EQ("0,00", w.txtPrzychod[3]->text());
    // An income box only shows, so typing there leaves doch4 at zero.
    wpisz(w.txtDochod[3], "777");
    EXPECT_EQ(Currency(), pole("doch4").toMoney());
}

TEST_F(PIT8BTest, EscAndEnterDoNotCloseTheWindow)
{
    frmPIT8B w(ctx, rekord());
    w.show();
    // Neither key closes the form window.
    for (Qt::Key k : {Qt::Key_Escape, Qt::Key_Return})
        windowtest::press(*w.strona0.txtImie, k);
    EXPECT_TRUE(w.isVisible());
}

TEST_F(PIT8BTest, LeavingWithoutTypingStoresNothing)
{
    frmPIT8B w(ctx, rekord());
    // Written behind the window; leaving untouched boxes must not overwrite them.
    ctx.db().exec("UPDATE PIT8B SET przy4 = ?, Rok = 1990, oswimie = 'Ewa'", {zl("5")});
    for (QLineEdit* p : {w.txtPrzychod[5], w.strona0.txtRok, w.strona0.txtImie, w.strona0.txtTerminowa}) {
        windowtest::focusIn(*p);
        windowtest::focusOut(*p);
    }
    EXPECT_EQ(zl("5"), pole("przy4").toMoney());
    EXPECT_EQ(1990, pole("Rok").toInt());
    EXPECT_EQ("Ewa", pole("oswimie").toText());
}

TEST_F(PIT8BTest, AFailedWriteIsReportedAndTheTypedTextsStay)
{
    frmPIT8B w(ctx, rekord());
    // Every update of PIT8B now fails.
    ctx.db().exec("CREATE TRIGGER odmowa BEFORE UPDATE ON PIT8B BEGIN SELECT RAISE(ABORT, 'odmowa'); END");
    dialogs.expectMessageStartingWith("Rekord formularza PIT-8B nie został zapisany").withIcon(ui::Icon::Critical);
    w.txtPrzychod[1]->setText("44");
    // After the failed store both the left box and the one only typed keep their text, and the
    // table keeps its earlier values.
    wpisz(w.txtPrzychod[0], "33");
    EXPECT_EQ("33", w.txtPrzychod[0]->text());
    EXPECT_EQ("44", w.txtPrzychod[1]->text());
    dialogs.expectMessageStartingWith("Rekord formularza PIT-8B nie został zapisany").withIcon(ui::Icon::Critical);
    wpisz(w.strona0.txtImie, "Ewa");
    EXPECT_EQ("Ewa", w.strona0.txtImie->text());
    EXPECT_EQ(Currency(), pole("przy1").toMoney());
    EXPECT_EQ("Anna", pole("oswimie").toText());
}

// ---- Printing ----------------------------------------------------------------------------

TEST(UkladyPIT8B, BoxesOfBothPages)
{
    // Maps each field item of a layout's first section by name.
    const auto pola = [](const report::Report& r) {
        std::map<QString, const report::Item*> p;
        for (const report::Item& i : r.sections.front().items)
            if (i.kind == report::ItemKind::Field)
                p[i.name] = &i;
        return p;
    };
    const auto p1 = pola(dtrPIT8B());
    const auto p2 = pola(dtrPIT8B_2());
    EXPECT_EQ(30u, p1.size());
    EXPECT_EQ(42u, p2.size());
    EXPECT_EQ("Wydruk PIT-8B (strona 1)", dtrPIT8B().caption);
    EXPECT_EQ("Wydruk PIT-8B (strona 2)", dtrPIT8B_2().caption);
    EXPECT_EQ(QSize(10330, 14440), QSize(dtrPIT8B().width, dtrPIT8B().sections.front().height));
    EXPECT_EQ(QSize(10370, 14980), QSize(dtrPIT8B_2().width, dtrPIT8B_2().sections.front().height));
    EXPECT_EQ(QRect(680, 5726, 9477, 639), p1.at("txtNAZWAPELNA")->rect);
    EXPECT_EQ(QRect(2935, 5215, 186, 240), p1.at("txtOSOBANIEFIZ")->rect);
    EXPECT_EQ(QRect(4762, 7994, 1474, 227), p1.at("txtKOD")->rect);
    EXPECT_EQ(QRect(7030, 2098, 1418, 227), p2.at("txtDOCH1")->rect);
    EXPECT_EQ(QRect(7087, 3005, 1361, 227), p2.at("txtDOCH2")->rect);
    EXPECT_EQ(QRect(5613, 6633, 1361, 227), p2.at("txtSKUZ")->rect);
    EXPECT_EQ(QRect(7083, 9751, 186, 240), p2.at("txtPITRNIE")->rect);
    // Page 2 has no txtKUZ2 box.
    EXPECT_EQ(0u, p2.count("txtKUZ2"));
    EXPECT_EQ(11.25, p1.at("txtNIP")->font->size);
    EXPECT_EQ(11.25, p1.at("txtROK")->font->size);
    EXPECT_EQ(9.0, p1.at("txtNIPPODAT")->font->size);
    EXPECT_EQ(report::Align::Right, p1.at("txtNIPPODAT")->align);
    EXPECT_EQ(report::Align::Center, p2.at("txtPITRTAK")->align);
    EXPECT_EQ(report::Align::Left, p1.at("txtADRESUS")->align);
}

TEST_F(PIT8BTest, PrintingCommitsTheRecordAndReadsTheTotalsFromTheCommand)
{
    frmPIT8B w(ctx, rekord());
    // Printing stores the pending text first.
    w.txtPrzychod[0]->setText("1234,5"); // typed, the box not yet left
    // The printed total comes from the stored rows, 3500 + 1234,50 = 4734,50, not from this box.
    w.txtPrzychod[8]->setText("777");    // a total box only shows
    dialogs.expectQuestion(Strona1, true).withIcon(ui::Icon::Question);
    dialogs.expectQuestion(NaPewno, true);
    dialogs.expectQuestion(Strona2, true);
    dialogs.expectQuestion(NaPewno, true);
    // Yes to both pages gives two printouts, each starting at the first page.
    w.ui.Command3->click();
    EXPECT_EQ(zl("1234,5"), pole("przy1").toMoney());
    ASSERT_EQ(2u, drukarka->wydruki.size());
    EXPECT_EQ(report::PageRange::firstPage(), drukarka->wydruki[0].zakres);
    EXPECT_EQ(report::PageRange::firstPage(), drukarka->wydruki[1].zakres);
    const QString nbsp(QChar(0x00A0));
    const QStringList t1 = testsupport::teksty(wydrukowane(0).pages.at(0));
    // Page 1 carries the birth date and today's year.
    EXPECT_TRUE(t1.contains("05-03-1970")) << t1.join('|').toStdString();
    EXPECT_TRUE(t1.contains("2003"));
    const QStringList t2 = testsupport::teksty(wydrukowane(1).pages.at(0));
    EXPECT_TRUE(t2.contains("1" + nbsp + "234,50")) << t2.join('|').toStdString();
    EXPECT_TRUE(t2.contains("4" + nbsp + "734,50")); // SPRZY
    EXPECT_FALSE(t2.contains("777"));
    EXPECT_TRUE(t2.contains("15-01-2003"));
    testreport::expectDumpFile(report::dump(wydrukowane(0)), QStringLiteral("dtrPIT8B.txt"));
    testreport::expectDumpFile(report::dump(wydrukowane(1)), QStringLiteral("dtrPIT8B_2.txt"));
}

TEST_F(PIT8BTest, NoToAPageSkipsItOnly)
{
    frmPIT8B w(ctx, rekord());
    wpisz(w.strona0.txtImie, "Ewa");
    // A no to the confirmation prints nothing, yet the pending Kos is stored.
    w.strona0.txtNaz->setText("Kos"); // typed, the box not yet left
    dialogs.expectQuestion(Strona1, false);
    dialogs.expectQuestion(Strona2, true);
    dialogs.expectQuestion(NaPewno, false);
    w.ui.Command3->click();
    EXPECT_TRUE(drukarka->wydruki.empty());
    EXPECT_EQ("Kos", pole("oswnaz").toText());

    // Yes to page 1 only gives a single printout.
    dialogs.expectQuestion(Strona1, true);
    dialogs.expectQuestion(NaPewno, true);
    dialogs.expectQuestion(Strona2, false);
    w.ui.Command3->click();
    ASSERT_EQ(1u, drukarka->wydruki.size());
    EXPECT_TRUE(testsupport::teksty(wydrukowane(0).pages.at(0)).contains("Żak"));
}

} // namespace
