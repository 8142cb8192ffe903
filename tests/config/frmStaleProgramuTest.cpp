/*
 * Widget tests of the program-constants window frmStaleProgramu over a full test database. SetUp
 * loads the KON settings into ctx.stale. Each test then opens the window with otworz and drives
 * its controls by object name, and any message a step shows must first be queued on the scripted
 * dialog layer. The tests check the defaults shown on opening, typed text surviving tab switches,
 * OK writing both ctx.stale and the KON rows, Anuluj and Esc writing nothing, a read-only database
 * refusing OK, the correction each box applies when left, OK refusing values a setting cannot
 * hold, the two overtime layouts, the tax-office list, and OK reloading the run's formula set.
 */
#include "config/ui/frmStaleProgramu.h"

#include "app/frmMain.h"
#include "config/modKonfig.h"
#include "config/ui/PanelStalych.h"
#include "config/ui/PoleDaty.h"
#include "core/AppContext.h"
#include "db/Schema.h"
#include "support/InEventLoop.h"
#include "support/ScriptedDialogsGTest.h"
#include "support/TestDb.h"
#include "support/WindowTest.h"
#include "ui/ZapisPrzyWyjsciu.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

using config::frmStaleProgramu;

namespace {

// Given as the application folder; the three path boxes show it by default.
const QString Folder = QStringLiteral("/opt/morwik");

class StaleProgramu : public testsupport::DialogsTest {
protected:
    void SetUp() override
    {
        // The database, the dialog layer and the data environment must be in place before KON is
        // opened and WczytajStale reads it into ctx.stale; the window opened later shows these
        // settings.
        ctx.Polaczenie = testdb::full();
        ctx.dialogs = &dialogs;
        ctx.dataEnv = std::make_unique<core::DataEnvironment>(ctx.db());
        ctx.appDir = Folder;
        ctx.de().command(QStringLiteral("KON")).openIfClosed();
        config::WczytajStale(ctx.de().rsKON, ctx.stale, Folder);
    }

    frmStaleProgramu& otworz()
    {
        // Runs when cmdNowyUs is pressed: it counts the call and runs poUS, which a test sets to
        // change table US at that moment; each call to otworz destroys the previous window.
        okno = std::make_unique<frmStaleProgramu>(ctx, [this] {
            ++pokazanoUS;
            if (poUS)
                poUS();
        });
        return *okno;
    }

    template <class T = QLineEdit>
    T* pole(const QString& nazwa)
    {
        return &windowtest::control<T>(*okno, nazwa);
    }

    void wpisz(const QString& nazwa, const QString& tekst)
    {
        QLineEdit* p = pole(nazwa);
        p->setText(tekst);
        // Leaving the box applies its leave rule, so text read back afterwards is the corrected
        // text.
        opusc(p);
    }
    static void opusc(QWidget* w) { windowtest::focusOut(*w); }
    static void wejdz(QWidget* w) { windowtest::focusIn(*w); }
    void kliknij(const QString& nazwa) { pole<QPushButton>(nazwa)->click(); }

    QString wart(int num)
    {
        // Reads KON row num straight from the database, so what OK wrote is checked apart from
        // ctx.stale.
        return ctx.db().scalar(QStringLiteral("SELECT Wart FROM KON WHERE Num = ?"), {num}).toText();
    }
    void dodajUrzedy(std::initializer_list<std::pair<int, const char*>> urzedy)
    {
        for (const auto& [id, nazwa] : urzedy)
            ctx.db().exec(QStringLiteral("INSERT INTO US (US_ID, Nazwa) VALUES (?, ?)"),
                          {id, QString::fromUtf8(nazwa)});
    }
    // Every entry of cboUS in order, the empty entry included.
    QStringList wpisyUS()
    {
        QStringList t;
        auto* cbo = pole<QComboBox>(QStringLiteral("cboUS"));
        for (int i = 0; i < cbo->count(); ++i)
            t << cbo->itemText(i);
        return t;
    }

    core::AppContext ctx;
    std::unique_ptr<frmStaleProgramu> okno;
    // Counts how often the window's cmdNowyUs callback ran.
    int pokazanoUS = 0;
    std::function<void()> poUS;
};

TEST_F(StaleProgramu, OpensOnTheFirstTabWithTheDefaultsOfANewDatabase)
{
    frmStaleProgramu& w = otworz();
    EXPECT_EQ(QStringLiteral("Stałe programu"), w.windowTitle());
    auto* tab = pole<QTabBar>(QStringLiteral("tabOpcje"));
    // 18 tabs; on opening only panel 0 is shown and enabled, and every other panel is hidden and
    // disabled.
    ASSERT_EQ(18, tab->count());
    EXPECT_EQ(QStringLiteral("Grupy podatkowe"), tab->tabText(0));
    EXPECT_EQ(QStringLiteral("Karta ewidencji"), tab->tabText(17));
    EXPECT_EQ(0, tab->currentIndex());
    for (int i = 0; i < 18; ++i) {
        EXPECT_EQ(i != 0, w.panel(i)->isHidden()) << i;
        EXPECT_EQ(i == 0, w.panel(i)->isEnabled()) << i;
    }
    EXPECT_EQ(QStringLiteral("0,20"), pole(QStringLiteral("txtFEPRD"))->text());
    EXPECT_EQ(QStringLiteral("1,20"), pole(QStringLiteral("txtFRPRD"))->text());
    EXPECT_EQ(QStringLiteral("2,20"), pole(QStringLiteral("txtFWprd"))->text());
    EXPECT_EQ(QStringLiteral("29624,00"), pole(QStringLiteral("txtGranicaG12"))->text());
    EXPECT_EQ(QStringLiteral("59248,00"), pole(QStringLiteral("txtGranicaG23"))->text());
    EXPECT_EQ(QStringLiteral("436,20"), pole(QStringLiteral("txtRKwPZ"))->text());
    EXPECT_EQ(QStringLiteral("1"), pole(QStringLiteral("txtZaokZal"))->text());
    EXPECT_TRUE(pole<QCheckBox>(QStringLiteral("chkPytajArch"))->isChecked());
    for (const char* folder : {"txtPathKDU", "txtMCSPath", "txtArchPath"})
        EXPECT_EQ(Folder, pole(QString::fromLatin1(folder))->text()) << folder;
    EXPECT_EQ(QStringLiteral("w"), pole(QStringLiteral("txtSymbol_1"))->text());
    EXPECT_EQ(QString(), pole(QStringLiteral("txtSymbol_0"))->text());
    EXPECT_FALSE(pole<config::PoleDaty>(QStringLiteral("dtpUSERDataUr"))->wartosc().has_value());
    EXPECT_TRUE(pole<QRadioButton>(QStringLiteral("optOsFizyczna_0"))->isChecked());
    EXPECT_EQ(250, w.property("tematPomocy").toInt());
}

TEST_F(StaleProgramu, LeaveSickPayAndCardSettingsCarryTheirOwnCaptions)
{
    frmStaleProgramu& w = otworz();
    EXPECT_EQ(QStringLiteral("Wliczaj do urlopu soboty pracujące"), pole<QCheckBox>("chkWliczSobDoUrl")->text());
    EXPECT_EQ(QStringLiteral("Aktywne osobne harmonogramy dni wolnych dla pracowników"),
              pole<QCheckBox>("chkOsobHarPrac")->text());
    // each box is named by its caption (the refusal message names it so), and the caption stands beside it
    const std::pair<const char*, const char*> pola[] = {
        {"txtSymbol_0", "Symbol dla dnia roboczego:"},
        {"txtSymbol_1", "Symbol dla dnia wolnego:"},
        {"txtSymbol_2", "Symbol dla zwolnienia L4:"},
        {"txtSymbol_3", "Symbol dla urlopu wypoczynkowego:"},
        {"txtSymbol_4", "Symbol dla urlopu bezpłatnego:"},
        {"txtSymbol_5", "Symbol dla urlopu okolicznościowego:"},
        {"txtSymbol_6", "Symbol dla urlopu innego:"},
        {"txtSymbol_7", "Symbol dla urlopu wychowawczego:"},
        {"txtSymbol_8", "Symbol dla urlopu opieki:"},
        {"txtSymbol_9", "Symbol dla innej przerwy:"},
        {"txtL4Prd_0", "Numery składników L-4 płaconego przez pracodawcę:"},
        {"txtL4Prd_3", "Numery składników L-4 płaconego przez pracodawcę:"},
        {"txtL4ZUS_0", "Numery składników L-4 płaconego przez ZUS:"},
        {"txtL4ZUS_3", "Numery składników L-4 płaconego przez ZUS:"},
        {"txtSklSrL4_0", "Numery składników sumowanych podczas liczenia średniej za L-4:"},
        {"txtSklSrL4_19", "Numery składników sumowanych podczas liczenia średniej za L-4:"},
    };
    // Every label's text, so each caption can be confirmed to appear in the window.
    QStringList etykiety;
    for (QLabel* l : w.findChildren<QLabel*>())
        etykiety << l->text();
    for (const auto& [nazwa, napis] : pola) {
        EXPECT_EQ(QString::fromUtf8(napis), pole(QString::fromLatin1(nazwa))->accessibleName()) << nazwa;
        EXPECT_TRUE(etykiety.contains(QString::fromUtf8(napis))) << napis;
    }
}

TEST_F(StaleProgramu, ATypedValueSurvivesTabSwitchesAndOkSavesIt)
{
    core::frmMain glowne(ctx);
    frmStaleProgramu& w = otworz();
    // Opening the window sets the main window's info area; OK clears it again.
    EXPECT_EQ(QStringLiteral("Konfiguracja stałych programu"), glowne.ui.labInfoArea->text());

    // "18" typed and left reads back as "18,00".
    wpisz(QStringLiteral("txtPodatekG1"), QStringLiteral("18"));
    EXPECT_EQ(QStringLiteral("18,00"), pole(QStringLiteral("txtPodatekG1"))->text());
    auto* tab = pole<QTabBar>(QStringLiteral("tabOpcje"));
    // Switching to tab 6 shows only panel 6; the name is typed there without leaving the box.
    tab->setCurrentIndex(6);
    for (int i = 0; i < 18; ++i)
        EXPECT_EQ(i != 6, w.panel(i)->isHidden()) << i;
    pole<QLineEdit>(QStringLiteral("txtNazwaUzCz1"))->setText(QStringLiteral("Firma Sp. z o.o."));
    tab->setCurrentIndex(0);
    EXPECT_EQ(QStringLiteral("18,00"), pole(QStringLiteral("txtPodatekG1"))->text());

    // Command1 is OK: PodatekG1 goes to ctx.stale and to KON row 42, the name to KON row 300 and
    // to the main window's title label.
    kliknij(QStringLiteral("Command1"));
    EXPECT_EQ(QDialog::Accepted, w.result());
    EXPECT_EQ(Currency::fromUnits(18), ctx.stale.PodatekG1);
    EXPECT_EQ(QStringLiteral("18,00"), wart(42));
    EXPECT_EQ(QStringLiteral("Firma Sp. z o.o."), wart(300));
    EXPECT_EQ(QStringLiteral("Firma Sp. z o.o."), glowne.ui.labTitle1->text());
    EXPECT_EQ(QString(), glowne.ui.labInfoArea->text());
}

TEST_F(StaleProgramu, OkOnADatabaseThatRefusesWritesReportsItAndKeepsTheWindowAndTheSettings)
{
    frmStaleProgramu& w = otworz();
    w.show();
    wpisz(QStringLiteral("txtPodatekG1"), QStringLiteral("18"));
    const Currency przed = ctx.stale.PodatekG1;
    ctx.db().exec(QStringLiteral("PRAGMA query_only = ON"));
    dialogs
        .expectMessageStartingWith(QStringLiteral("Operacja nie została wykonana: baza danych jest tylko do odczytu."))
        .withIcon(ui::Icon::Critical)
        .withTitle(QStringLiteral("Błąd !"));
    testsupport::inEventLoop([&] { kliknij(QStringLiteral("Command1")); });
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(QStringLiteral("18,00"), pole(QStringLiteral("txtPodatekG1"))->text());
    EXPECT_EQ(przed, ctx.stale.PodatekG1);

    // With writes allowed again, a second OK saves the same typed value.
    ctx.db().exec(QStringLiteral("PRAGMA query_only = OFF"));
    testsupport::inEventLoop([&] { kliknij(QStringLiteral("Command1")); });
    EXPECT_EQ(QDialog::Accepted, w.result());
    EXPECT_EQ(QStringLiteral("18,00"), wart(42));
}

// "&Anuluj", and Esc in a box, which presses it.
TEST_F(StaleProgramu, AnulujAndEscWriteNothing)
{
    // Each way out runs on a freshly opened window, and SCOPED_TRACE names the way that failed.
    const std::pair<const char*, std::function<void()>> sposoby[] = {
        {"Anuluj", [this] { kliknij(QStringLiteral("Command2")); }},
        {"Esc", [this] { QTest::keyClick(pole(QStringLiteral("txtUlica")), Qt::Key_Escape); }},
    };
    for (const auto& [nazwa, anuluj] : sposoby) {
        SCOPED_TRACE(nazwa);
        // Copied before opening, so PodatekG1 can be compared after the cancel.
        const config::Stale przed = ctx.stale;
        frmStaleProgramu& w = otworz();
        w.show();
        wpisz(QStringLiteral("txtPodatekG1"), QStringLiteral("18"));
        pole<QCheckBox>(QStringLiteral("chkPytajArch"))->setChecked(false);
        pole(QStringLiteral("txtUlica"))->setText(QStringLiteral("Długa 1"));
        anuluj();
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(QDialog::Rejected, w.result());
        EXPECT_EQ(przed.PodatekG1, ctx.stale.PodatekG1);
        EXPECT_TRUE(ctx.stale.PytajArch);
        EXPECT_EQ(QStringLiteral("19"), wart(42)); // the default as a new database holds it
        // KON row 700 still reads "True" although chkPytajArch was unchecked before the cancel.
        EXPECT_EQ(QStringLiteral("True"), wart(700));

        // Reopening reads the stored settings, so the cancelled typing is gone from both boxes.
        otworz();
        EXPECT_EQ(QStringLiteral("19,00"), pole(QStringLiteral("txtPodatekG1"))->text());
        EXPECT_EQ(QString(), pole(QStringLiteral("txtUlica"))->text());
    }
}

// After an "&OK" the file refused, which kept the typing, every way out ("&Anuluj", Esc, the
// close box) asks whether to close without storing: "Nie" keeps the window and the typing,
// "Tak" closes and nothing is written. (Before a refusal none asks: AnulujAndEscWriteNothing.)
TEST_F(StaleProgramu, AfterARefusedOkEveryWayOutAsksBeforeTheTypingGoes)
{
    const std::pair<const char*, std::function<void(frmStaleProgramu&)>> sposoby[] = {
        {"Anuluj", [this](frmStaleProgramu&) { kliknij(QStringLiteral("Command2")); }},
        {"Esc", [this](frmStaleProgramu&) { QTest::keyClick(pole(QStringLiteral("txtUlica")), Qt::Key_Escape); }},
        {"the close box", [](frmStaleProgramu& w) { w.close(); }},
    };
    for (const auto& [nazwa, wyjdz] : sposoby) {
        SCOPED_TRACE(nazwa);
        frmStaleProgramu& w = otworz();
        w.show();
        wpisz(QStringLiteral("txtPodatekG1"), QStringLiteral("18"));
        ctx.db().exec(QStringLiteral("PRAGMA query_only = ON"));
        dialogs.expectMessageStartingWith(QStringLiteral("Operacja nie została wykonana")).withIcon(ui::Icon::Critical);
        testsupport::inEventLoop([&] { kliknij(QStringLiteral("Command1")); });
        ctx.db().exec(QStringLiteral("PRAGMA query_only = OFF"));
        // The question is answered "Nie" first, which keeps the window, then "Tak", which closes
        // it; either way the box still shows 18,00 and KON row 42 keeps 19.
        for (const bool tak : {false, true}) {
            dialogs.expectQuestion(ui::PytanieBezZapisu, tak);
            testsupport::inEventLoop([&] { wyjdz(w); });
            // Confirms the question was asked on this way out.
            EXPECT_TRUE(dialogs.verifyAllUsed());
            EXPECT_EQ(!tak, w.isVisible());
            EXPECT_EQ(QStringLiteral("18,00"), pole(QStringLiteral("txtPodatekG1"))->text());
        }
        EXPECT_EQ(QStringLiteral("19"), wart(42));
    }
}

TEST_F(StaleProgramu, OkWithdrawsASwitchedOffModuleFromTheMainWindowAtOnce)
{
    // The module is switched on before the main window is built, so its menu entry starts out
    // visible.
    ctx.stale.AktywneUmowyZlecenia = true;
    core::frmMain glowne(ctx);
    QAction* uzl = glowne.pozycjaMenu(QStringLiteral("mnuZlecenia_uzl"));
    ASSERT_NE(nullptr, uzl);
    ASSERT_TRUE(uzl->isVisible());

    otworz();
    pole<QCheckBox>(QStringLiteral("chkAktywneUmowyZlecenia"))->setChecked(false);
    // OK writes "False" to KON row 90 and hides the menu entry at once.
    kliknij(QStringLiteral("Command1"));
    EXPECT_FALSE(ctx.stale.AktywneUmowyZlecenia);
    EXPECT_EQ(QStringLiteral("False"), wart(90));
    EXPECT_FALSE(uzl->isVisible());
}

TEST_F(StaleProgramu, OkRefusesANumberItsSettingCannotHoldAndChangesNothing)
{
    frmStaleProgramu& w = otworz();
    wpisz(QStringLiteral("txtPodatekG1"), QStringLiteral("18"));
    // Leaving the box keeps 40000, but OK refuses it: the message names the box by its caption,
    // tab 5 with its panel comes forward, and nothing is saved, so PodatekG1 stays 19.
    wpisz(QStringLiteral("txtMiesSrBr"), QStringLiteral("40000"));
    EXPECT_EQ(QStringLiteral("40000"), pole(QStringLiteral("txtMiesSrBr"))->text());
    dialogs.expectMessage(QStringLiteral("Nieprawidłowa wartość w polu: Z ilu miesięcy liczyć średnią płacę brutto:"))
        .withIcon(ui::Icon::Exclamation);
    kliknij(QStringLiteral("Command1"));
    EXPECT_EQ(5, pole<QTabBar>(QStringLiteral("tabOpcje"))->currentIndex());
    EXPECT_FALSE(w.panel(5)->isHidden());
    EXPECT_EQ(Currency::fromUnits(19), ctx.stale.PodatekG1);
    EXPECT_EQ(QStringLiteral("19"), wart(42));

    // "2,9" typed into a decimal-digits box and OK pressed (Alt+O) before the box is left:
    // it would round to 3, outside 0-2. Leaving the box refuses it the same way.
    wpisz(QStringLiteral("txtMiesSrBr"), QStringLiteral("6"));
    // setText alone does not leave the box, so only OK's own check sees "2,9"; OK brings tab 0
    // forward, and leaving afterwards shows "2".
    pole(QStringLiteral("txtZaokWyp"))->setText(QStringLiteral("2,9"));
    dialogs.expectMessage(QStringLiteral("Nieprawidłowa wartość w polu: Kwota do wypłaty:"));
    kliknij(QStringLiteral("Command1"));
    EXPECT_EQ(0, pole<QTabBar>(QStringLiteral("tabOpcje"))->currentIndex());
    opusc(pole(QStringLiteral("txtZaokWyp")));
    EXPECT_EQ(QStringLiteral("2"), pole(QStringLiteral("txtZaokWyp"))->text());

    // A cost box of PIT (4) has no leave rule; OK refuses what is no amount.
    wpisz(QStringLiteral("txtZaokWyp"), QStringLiteral("2"));
    wpisz(QStringLiteral("txtPITKuz1"), QStringLiteral("abc"));
    dialogs.expectMessage(
        QStringLiteral("Nieprawidłowa wartość w polu: Miesięczne koszty uzyskania przychodu (art. 22 ust. 2):"));
    kliknij(QStringLiteral("Command1"));

    // Once the amount is valid OK succeeds, saving MiesSrBrL4 = 6 and PITKuz1 together.
    wpisz(QStringLiteral("txtPITKuz1"), QStringLiteral("111,25"));
    kliknij(QStringLiteral("Command1"));
    EXPECT_EQ(QDialog::Accepted, w.result());
    EXPECT_EQ(6, ctx.stale.MiesSrBrL4);
    EXPECT_EQ(Currency::parse(u"111,25"), ctx.stale.PITKuz1);
}

TEST_F(StaleProgramu, OkNamesEveryRefusedBoxByItsCaptionAndSavesWhatTheLeaveRuleShows)
{
    frmStaleProgramu& w = otworz();
    // Every named line edit except Qt's internal "qt_" children must carry an accessible name.
    for (QLineEdit* p : w.findChildren<QLineEdit*>())
        if (!p->objectName().isEmpty() && !p->objectName().startsWith(QLatin1String("qt_")))
            EXPECT_FALSE(p->accessibleName().isEmpty()) << p->objectName().toStdString();

    // Neither box has been left.
    pole(QStringLiteral("txtFEPRD"))->setText(QStringLiteral("0,12501"));
    pole(QStringLiteral("txtSklSrL4_12"))->setText(QStringLiteral("31"));
    dialogs.expectMessage(
        QStringLiteral("Nieprawidłowa wartość w polu: Numery składników sumowanych podczas liczenia średniej za L-4:"));
    // Only the L-4 list box is reported, not the unrounded txtFEPRD, and the only panel left shown
    // is the one that contains that box.
    kliknij(QStringLiteral("Command1"));
    for (int i = 0; i < frmStaleProgramu::LiczbaPaneli; ++i)
        EXPECT_EQ(w.panel(i)->isAncestorOf(pole(QStringLiteral("txtSklSrL4_12"))), !w.panel(i)->isHidden()) << i;

    // Leaving turns 31 into 0; OK then saves, and the untouched "0,12501" is stored as 13 cents,
    // the value its leave rule shows.
    wpisz(QStringLiteral("txtSklSrL4_12"), QStringLiteral("31"));
    EXPECT_EQ(QStringLiteral("0"), pole(QStringLiteral("txtSklSrL4_12"))->text());
    kliknij(QStringLiteral("Command1"));
    EXPECT_EQ(QDialog::Accepted, w.result());
    EXPECT_EQ(Currency::fromCents(13), ctx.stale.StawkaFEPrd);
}

TEST_F(StaleProgramu, BoxesAreCorrectedWhenLeft)
{
    otworz();
    // Each row is typed and left in order on one window, so a later row for the same box starts
    // from the earlier one's result; "0,125" goes to 0,12 while "0,12501" goes to 0,13, an empty
    // month box becomes 3, and 31 in a component box becomes 0.
    const struct {
        const char* pole;
        const char* wpis;
        const char* wynik;
    } przypadki[] = {
        {"txtFEPRD", "0,125", "0,12"},
        {"txtFEPRD", "abc", "0,00"},
        {"txtMiesSrBr", "2,5", "2"},
        {"txtZIluMSrDn", "", "3"},
        {"txtZaokPod", "3", "2"},
        {"txtNPZl_0", "200", "200 zł"},
        {"txtNPGr_3", "0", ""},
        {"txtZas_chor", "31", "0"},
        {"txtFC_zas_4", " 12 ", " 12 "},
        {"txtSklUrlz_1", "31", "0"},
        {"txtSklSrL4_2", "07", "7"},
        // exact decimals rounded once; an exponent; what OK would refuse is refused on leaving
        {"txtFEPRD", "0,12501", "0,13"},
        {"txtMiesSrBr", "1e3", "1000"},
        {"txtFEPRD", "1,5E2", "150,00"},
        {"txtZaokWyp", "2,9", "2"},
        {"txtZaokWyp", "1,5", "1,5"},
    };
    for (const auto& p : przypadki) {
        wpisz(QString::fromLatin1(p.pole), QString::fromUtf8(p.wpis));
        EXPECT_EQ(QString::fromUtf8(p.wynik), pole(QString::fromLatin1(p.pole))->text()) << p.pole << " " << p.wpis;
    }
}

TEST_F(StaleProgramu, AComponentNumberAlreadyInAnotherSlotRevertsToTheStoredValue)
{
    otworz(); // base pay 1, bonus 2, 13th salary 0, leave pay 3
    // 2 already belongs to the bonus, so the box goes back to its stored 1.
    wpisz(QStringLiteral("txtPlZas"), QStringLiteral("2"));
    EXPECT_EQ(QStringLiteral("1"), pole(QStringLiteral("txtPlZas"))->text());
    wpisz(QStringLiteral("txtNrNGS_4"), QStringLiteral("3"));
    EXPECT_EQ(QStringLiteral("0"), pole(QStringLiteral("txtNrNGS_4"))->text());
    // "2.5", written with a point, also goes back to the stored 0.
    wpisz(QStringLiteral("txtNr13"), QStringLiteral("2.5"));
    EXPECT_EQ(QStringLiteral("0"), pole(QStringLiteral("txtNr13"))->text());
    wpisz(QStringLiteral("txtNrAKS_1"), QStringLiteral("12"));
    EXPECT_EQ(QStringLiteral("12"), pole(QStringLiteral("txtNrAKS_1"))->text());
    // The 12 just typed into txtNrAKS_1 is not saved yet, but it still counts as taken, so
    // txtSklUrl goes back to 3.
    wpisz(QStringLiteral("txtSklUrl"), QStringLiteral("12"));
    EXPECT_EQ(QStringLiteral("3"), pole(QStringLiteral("txtSklUrl"))->text());
    // The lists take no part: the base-pay component may stand among the sick-pay average.
    wpisz(QStringLiteral("txtSklSrL4_0"), QStringLiteral("1"));
    EXPECT_EQ(QStringLiteral("1"), pole(QStringLiteral("txtSklSrL4_0"))->text());
}

TEST_F(StaleProgramu, FormulaBoxesShowHelpAndAreCheckedWhenLeft)
{
    otworz();
    // picWzorHelp_1 shows while the formula box has focus and hides when it is left, and leaving
    // also upper-cases the formula.
    QLineEdit* wzor = pole(QStringLiteral("txtWzorUrl"));
    QWidget* pomoc = pole<QWidget>(QStringLiteral("picWzorHelp_1"));
    EXPECT_TRUE(pomoc->isHidden());
    wejdz(wzor);
    EXPECT_FALSE(pomoc->isHidden());
    wzor->setText(QStringLiteral("stz*1,5"));
    opusc(wzor);
    EXPECT_TRUE(pomoc->isHidden());
    EXPECT_EQ(QStringLiteral("STZ*1,5"), wzor->text());

    // Leaving checks the formula, so the syntax message is queued before typing; the faulty text
    // stays in the box.
    dialogs.expectMessageStartingWith(QStringLiteral("BŁĄD SKŁADNI"));
    wpisz(QStringLiteral("txtRowAKSob_2"), QStringLiteral("(STZ+1"));
    EXPECT_EQ(QStringLiteral("(STZ+1"), pole(QStringLiteral("txtRowAKSob_2"))->text());
}

TEST_F(StaleProgramu, AFormulaNumberTooLongForMoneyIsASyntaxErrorNotAnUnknownName)
{
    otworz();
    // These three formulas also set BitSkladnia in the evaluator's own table; here each must bring
    // the syntax message when its box is left.
    for (const char* wzor : {"1E40", "2^200-1", "10^40*0+5"}) {
        dialogs.expectMessageStartingWith(QStringLiteral("BŁĄD SKŁADNI")).withIcon(ui::Icon::Exclamation);
        wpisz(QStringLiteral("txtRowAKSob_2"), QString::fromLatin1(wzor));
        dialogs.verifyAllUsed();
    }
}

TEST_F(StaleProgramu, OvertimeGridHasTwoLayouts)
{
    // RowNG4 gets SGP*1,1..SGP*1,7; the simple layout spreads these seven in order over Rob_0..2,
    // Sob_0..2 and Nie_0, so [2] lands in Rob_2, [3] in Sob_0 and [6] in Nie_0.
    for (int k = 0; k < 7; ++k)
        ctx.stale.RowNG4[k] = QStringLiteral("SGP*1,%1").arg(k + 1);
    ctx.stale.RowNGRob = {QStringLiteral("R1"), QStringLiteral("R2"), QStringLiteral("R3")};
    ctx.stale.RowNGSob = {QStringLiteral("S1"), QStringLiteral("S2"), QStringLiteral("S3")};
    ctx.stale.RowNGNie = {QStringLiteral("N1"), QStringLiteral("N2"), QStringLiteral("N3")};
    otworz();
    EXPECT_EQ(QStringLiteral("Grupy 1-3:"), pole<QLabel>(QStringLiteral("labA_0"))->text());
    EXPECT_EQ(QStringLiteral("SGP*1,3"), pole(QStringLiteral("txtRowNGRob_2"))->text());
    EXPECT_EQ(QStringLiteral("SGP*1,4"), pole(QStringLiteral("txtRowNGSob_0"))->text());
    EXPECT_EQ(QStringLiteral("SGP*1,7"), pole(QStringLiteral("txtRowNGNie_0"))->text());
    EXPECT_TRUE(pole(QStringLiteral("txtRowNGNie_1"))->isHidden());
    EXPECT_FALSE(pole(QStringLiteral("txtNrNGS_6"))->isHidden());

    auto* szczeg = pole<QCheckBox>(QStringLiteral("chkSzczegRejNadg"));
    // Switching layouts drops "lost": the detailed layout loads R1 from RowNGRob into the same
    // box.
    pole(QStringLiteral("txtRowNGRob_0"))->setText(QStringLiteral("lost"));
    szczeg->setChecked(true);
    EXPECT_EQ(QStringLiteral("Dni robocze:"), pole<QLabel>(QStringLiteral("labA_0"))->text());
    EXPECT_EQ(QStringLiteral("Niedziele:"), pole<QLabel>(QStringLiteral("labA_2"))->text());
    EXPECT_EQ(QStringLiteral("R1"), pole(QStringLiteral("txtRowNGRob_0"))->text());
    EXPECT_EQ(QStringLiteral("N3"), pole(QStringLiteral("txtRowNGNie_2"))->text());
    EXPECT_FALSE(pole(QStringLiteral("txtRowNGNie_1"))->isHidden());
    EXPECT_TRUE(pole(QStringLiteral("txtNrNGS_3"))->isHidden());

    pole(QStringLiteral("txtRowNGSob_1"))->setText(QStringLiteral("SGP*2"));
    kliknij(QStringLiteral("Command1"));
    EXPECT_TRUE(ctx.stale.SzczegRejNadg);
    EXPECT_EQ(QStringLiteral("SGP*2"), ctx.stale.RowNGSob[1]);
    EXPECT_EQ(QStringLiteral("SGP*1,5"), ctx.stale.RowNG4[4]); // the other layout's settings stay
}

TEST_F(StaleProgramu, TaxOfficeListKeepsTheOfficeNumbersAsData)
{
    // With UsPlatnika 12, office 12 is selected at index 1; each entry reads "number. name", and
    // an empty entry comes last.
    dodajUrzedy({{12, "Kraków-Krowodrza"}, {3, "2 Urząd w Łodzi"}});
    ctx.stale.UsPlatnika = 12;
    otworz();
    EXPECT_EQ((QStringList{QStringLiteral("3. 2 Urząd w Łodzi"), QStringLiteral("12. Kraków-Krowodrza"), QString()}),
              wpisyUS());
    auto* cbo = pole<QComboBox>(QStringLiteral("cboUS"));
    EXPECT_EQ(1, cbo->currentIndex());

    // Another office chosen, then "&Nowy": the list is read again and the stored office returns.
    pole<QTabBar>(QStringLiteral("tabOpcje"))->setCurrentIndex(7);
    cbo->setCurrentIndex(0);
    // Stands in for the new-office window by adding office 7; afterwards the list is read again
    // (four entries) and the stored office 12 is selected again in place of the chosen index 0.
    poUS = [this] {
        ctx.db().exec(QStringLiteral("INSERT INTO US (US_ID, Nazwa) VALUES (?, ?)"), {7, QStringLiteral("Nowy")});
    };
    kliknij(QStringLiteral("cmdNowyUs"));
    EXPECT_EQ(1, pokazanoUS);
    EXPECT_EQ(4, cbo->count());
    EXPECT_EQ(QStringLiteral("12. Kraków-Krowodrza"), cbo->currentText());

    cbo->setCurrentIndex(0); // "3. 2 Urząd w Łodzi": its number is 3, not 32
    kliknij(QStringLiteral("Command1"));
    EXPECT_EQ(3, ctx.stale.UsPlatnika);
    // KON row 663 receives "3".
    EXPECT_EQ(QStringLiteral("3"), wart(663));
}

TEST_F(StaleProgramu, AnOfficeNotInTheTableSelectsTheEmptyEntryAndSavesZero)
{
    ctx.stale.UsPlatnika = 5; // no table US at all
    otworz();
    EXPECT_EQ(QStringList{QString()}, wpisyUS());
    // OK with the empty entry selected saves 0.
    kliknij(QStringLiteral("Command1"));
    EXPECT_EQ(0, ctx.stale.UsPlatnika);
}

TEST_F(StaleProgramu, OpeningCorrectsAnOptionIndexOutOfRange)
{
    // 5 is outside the options: opening selects option 0 and writes 0 into ctx.stale at once, so
    // it stays 0 even after Anuluj; a true DanePlatnikaPIT[3] selects optOsFizyczna_1.
    ctx.stale.SposobPrzelSr = 5;
    ctx.stale.DanePlatnikaPIT[3] = config::Wartosc(true);
    otworz();
    EXPECT_TRUE(pole<QRadioButton>(QStringLiteral("optSposobPrzelSr_0"))->isChecked());
    EXPECT_TRUE(pole<QRadioButton>(QStringLiteral("optOsFizyczna_1"))->isChecked());
    EXPECT_EQ(0, ctx.stale.SposobPrzelSr);
    kliknij(QStringLiteral("Command2"));
    EXPECT_EQ(0, ctx.stale.SposobPrzelSr);

    otworz();
    pole<QRadioButton>(QStringLiteral("optOsFizyczna_0"))->setChecked(true);
    pole<QRadioButton>(QStringLiteral("optStZasUrl_1"))->setChecked(true);
    kliknij(QStringLiteral("Command1"));
    // optOsFizyczna_0 stores false in DanePlatnikaPIT[3], and optStZasUrl_1 stores 1.
    EXPECT_FALSE(ctx.stale.DanePlatnikaPIT[3].flaga());
    EXPECT_EQ(1, ctx.stale.SposobStZasUrl);
}

TEST_F(StaleProgramu, DatesAndDenominationsRoundTrip)
{
    // txtNPZl_0 shows NominalyZl[1], so box k shows entry k+1 and entry 0 comes through OK
    // unchanged; "5" typed into txtNPZl_9 is stored in entry 10 as "5 zł".
    ctx.stale.NominalyZl[0] = QStringLiteral("hidden");
    ctx.stale.NominalyZl[1] = QStringLiteral("500 zł");
    otworz();
    EXPECT_EQ(QStringLiteral("500 zł"), pole(QStringLiteral("txtNPZl_0"))->text());
    pole<config::PoleDaty>(QStringLiteral("dtpPITOkresOd"))->ustaw(QDate(2024, 3, 5));
    wpisz(QStringLiteral("txtNPZl_9"), QStringLiteral("5"));
    kliknij(QStringLiteral("Command1"));
    EXPECT_EQ(QDate(2024, 3, 5), ctx.stale.PITOkresOd);
    EXPECT_FALSE(ctx.stale.DanePlatnikaOsoby[4].data().has_value());
    EXPECT_EQ(QString(), wart(315));
    EXPECT_EQ(QStringLiteral("hidden"), ctx.stale.NominalyZl[0]);
    EXPECT_EQ(QStringLiteral("5 zł"), ctx.stale.NominalyZl[10]);
}

TEST_F(StaleProgramu, FolderButtonsPutTheConfirmedFolderInTheBox)
{
    // An existing folder in native separators, which the scripted frmPath types into its Path box.
    const QString wybrany = QDir::toNativeSeparators(QDir::tempPath());
    otworz();
    pole<QTabBar>(QStringLiteral("tabOpcje"))->setCurrentIndex(16);
    // Cancelling frmPath leaves the box at Folder.
    dialogs.expectWindow(QStringLiteral("frmPath"),
                         [](QDialog& w) { w.findChild<QPushButton*>(QStringLiteral("cmdAnuluj"))->click(); });
    kliknij(QStringLiteral("cmdArch"));
    EXPECT_EQ(Folder, pole(QStringLiteral("txtArchPath"))->text());

    dialogs.expectWindow(QStringLiteral("frmPath"), [&](QDialog& w) {
        w.findChild<QLineEdit*>(QStringLiteral("Path"))->setText(wybrany);
        w.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    });
    kliknij(QStringLiteral("cmdMCS"));
    EXPECT_EQ(wybrany, pole(QStringLiteral("txtMCSPath"))->text());
    EXPECT_EQ(Folder, ctx.stale.MCSSciezka); // the setting changes only with OK
    kliknij(QStringLiteral("Command1"));
    EXPECT_EQ(wybrany, ctx.stale.MCSSciezka);
    // The archive path was never changed, so it keeps Folder.
    EXPECT_EQ(Folder, ctx.stale.SciezkaArch);
}

} // namespace

namespace {

// Loads the run's formula set first; Anuluj leaves RowNG4[0] empty, while OK loads it again, with
// txtRowNGRob_0 going to RowNG4[0] and txtRowNGSob_0 to RowNG4[3].
TEST_F(StaleProgramu, OkLoadsTheRunsFormulaSetAgainAndAnulujLeavesIt)
{
    ctx.WczytajWzory();
    otworz();
    pole(QStringLiteral("txtRowNGRob_0"))->setText(QStringLiteral("SGP*1,5"));
    kliknij(QStringLiteral("Command2"));
    EXPECT_EQ(QString(), ctx.wzory.teksty().RowNG4[0]);

    otworz();
    pole(QStringLiteral("txtRowNGRob_0"))->setText(QStringLiteral("SGP*1,5"));
    pole(QStringLiteral("txtRowNGSob_0"))->setText(QStringLiteral("SGP*2"));
    kliknij(QStringLiteral("Command1"));
    EXPECT_EQ(QStringLiteral("SGP*1,5"), ctx.wzory.teksty().RowNG4[0]);
    EXPECT_EQ(QStringLiteral("SGP*2"), ctx.wzory.teksty().RowNG4[3]);

    // The run's evaluator speaks through the run's dialogs.
    dialogs.expectMessage(QStringLiteral("Nieznana zmienna \"ABC\""));
    // With OpcjaNieznanaZmienna, the run's evaluator shows its unknown-name message through ctx's
    // scripted dialogs.
    std::int16_t opcje = config::OpcjaNieznanaZmienna;
    ctx.wzory.wzory().ObliczWzor(QStringLiteral("abc"), opcje);
    EXPECT_TRUE(opcje & config::BitNieznanaZmienna);
}

} // namespace
