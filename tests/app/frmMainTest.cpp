/*
 * Drives the main window through the testmain::Program fixture, which supplies ctx, dialogs,
 * folder and ustaw. A test writes numbered settings with ustaw and opens the window for a rights
 * value through otworz. It then checks menu visibility, enabled toolbar buttons, the title labels
 * and the windows that menus and buttons open. Each expected dialog or question is registered with
 * dialogs before the call that shows it, because it appears inside that call; a handler may
 * register the next one. The window stands in ctx.oknoGlowne while open, and a confirmed close
 * clears it and closes ctx.Polaczenie.
 */
#include "app/frmMain.h"

#include "MainFixture.h"
#include "core/Niedostepne.h"
#include "app/frmPomoc.h"

#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>
#include <gtest/gtest.h>

namespace testoknoglowne {

const QString PytanieKoniec = QStringLiteral("Zakończyć pracę programu ?");
const QString Niedostepna = QStringLiteral("Funkcja nie jest jeszcze dostępna.");
const QString PytanieArchiwum = QStringLiteral("Czy utworzyć archiwum bazy danych programu ?");

class OknoGlowne : public testmain::Program {
protected:
    // Rights go into the shared ctx before the window is constructed from it; settings changed
    // after that only take effect through UstawUprawnienia.
    std::unique_ptr<core::frmMain> otworz(int prawa)
    {
        ctx.PrawaUzytkownika = prawa;
        auto okno = std::make_unique<core::frmMain>(ctx);
        // Shown so that layout, resizing, key presses and close() act as on a real window; the
        // returned unique_ptr keeps the window even after a close clears ctx.oknoGlowne.
        okno->show();
        return okno;
    }
    // The menu item or submenu is shown.
    static bool widac(core::frmMain& o, const char* nazwa)
    {
        // A missing name records a failure carrying the name, but returns false instead of
        // dereferencing null, so a loop over names goes on to the rest.
        QAction* a = o.pozycjaMenu(QString::fromLatin1(nazwa));
        EXPECT_TRUE(a) << nazwa;
        return a && a->isVisible();
    }
};

TEST_F(OknoGlowne, PersonnelRightsOnly)
{
    // Rights 1 gives the personnel menu and button 1 and hides every other working menu; file,
    // configuration, password, archive and help entries show regardless.
    auto o = otworz(1);
    EXPECT_EQ(QStringLiteral("Morwik 2001"), o->windowTitle());
    // 11880 x 5565 twips below the menu bar, the toolbar within them.
    EXPECT_EQ(792, o->width());
    // At 15 twips per pixel, 11880 / 15 = 792 wide and 5565 / 15 = 371 high; the menu bar's height
    // is subtracted because the twips figure excludes it.
    EXPECT_EQ(371, o->height() - o->menuBar()->sizeHint().height());
    EXPECT_TRUE(widac(*o, "mnuPrac"));
    for (const char* ukryte : {"mnuPlace", "mnuZlecenia", "mnuDniwolne", "mnuNieob", "mnuAdresy", "mnuAnalizy",
                               "mnuKonfig_stale", "mnuKonfig_admin"})
        EXPECT_FALSE(widac(*o, ukryte)) << ukryte;
    for (const char* zawsze : {"mnuPlik", "mnuKonfig", "mnuKonfig_haslo", "mnuKonfig_arch", "mnuPomoc", "mnuHelp"})
        EXPECT_TRUE(widac(*o, zawsze)) << zawsze;
    EXPECT_TRUE(o->przycisk(1)->isEnabled());
    for (int szary : {3, 4, 6, 7, 9, 11, 13})
        EXPECT_FALSE(o->przycisk(szary)->isEnabled()) << szary;
    EXPECT_TRUE(o->przycisk(15)->isEnabled());
    // Toolbar positions count separators too, so position 2 yields nullptr and must not be
    // dereferenced.
    EXPECT_EQ(nullptr, o->przycisk(2)); // a separator
}

TEST_F(OknoGlowne, BothRightsSeeAllButTheAdministratorMenuWhichOnlyTheAdministratorSees)
{
    // With these three settings on, rights 3 and 0 must agree on every menu and sub-item below.
    ustaw(90, QStringLiteral("True"));
    ustaw(250, QStringLiteral("True"));
    ustaw(67, QStringLiteral("True"));
    for (int prawa : {3, 0}) {
        SCOPED_TRACE(prawa);
        auto o = otworz(prawa);
        for (const char* widoczne : {"mnuPrac", "mnuPlace", "mnuPlace_nadg", "mnuZlecenia", "mnuZlecenia_uzl",
                                     "mnuDniwolne", "mnuNieob", "mnuAdresy", "mnuAnalizy", "mnuKonfig_stale"})
            EXPECT_TRUE(widac(*o, widoczne)) << widoczne;
        // The administrator menu is the one difference: visible exactly when the rights value is
        // 0.
        EXPECT_EQ(prawa == 0, widac(*o, "mnuKonfig_admin"));
        for (int b : {1, 3, 4, 6, 7, 9, 11, 13, 15})
            EXPECT_TRUE(o->przycisk(b)->isEnabled()) << b;
    }
    auto p = otworz(2);
    EXPECT_FALSE(widac(*p, "mnuPrac"));
    EXPECT_FALSE(p->przycisk(1)->isEnabled());
}

TEST_F(OknoGlowne, ContractSettingsDecideButtonFourAndItsItems)
{
    // With setting 91 on, button 4 is enabled but only its second item is, mnuZlecenia_uod
    // replaces mnuZlecenia_uzl, and AkcjaPrzycisku maps button 4 to UOD from the same settings, so
    // button and menu agree.
    ustaw(91, QStringLiteral("True"));
    auto o = otworz(0);
    EXPECT_TRUE(o->przycisk(4)->isEnabled());
    EXPECT_FALSE(o->pozycjaPrzycisku(4, 1)->isEnabled());
    EXPECT_TRUE(o->pozycjaPrzycisku(4, 2)->isEnabled());
    EXPECT_FALSE(widac(*o, "mnuZlecenia_uzl"));
    EXPECT_TRUE(widac(*o, "mnuZlecenia_uod"));
    EXPECT_EQ(core::Akcja::UOD, core::AkcjaPrzycisku(4, ctx.stale));

    ustaw(91, QStringLiteral("False"));
    o->UstawUprawnienia(); // set to the condition on every call, not only switched off
    EXPECT_FALSE(o->przycisk(4)->isEnabled());
    EXPECT_TRUE(widac(*o, "mnuZlecenia"));
    // Setting 92 on brings button 4 back with mnuZlecenia_hon, and a click opens frmHON.
    ustaw(92, QStringLiteral("True"));
    o->UstawUprawnienia();
    EXPECT_TRUE(o->przycisk(4)->isEnabled());
    EXPECT_TRUE(widac(*o, "mnuZlecenia_hon"));
    dialogs.expectWindow("frmHON", [](QDialog& w) { w.reject(); });
    o->przycisk(4)->click(); // the fees
}

TEST_F(OknoGlowne, RemovedPasswordWarningAtLoad)
{
    // The name stored under 998 is put into the warning after a CRLF break; the expectation
    // precedes otworz because the message appears during construction.
    ustaw(998, QStringLiteral("jan"));
    dialogs.expectMessage(QStringLiteral("UWAGA !\r\njan zostało usunięte hasło !")).withIcon(ui::Icon::Exclamation);
    otworz(0);
}

TEST_F(OknoGlowne, TitleLinesShowTheEmployerAndAreCentred)
{
    // Setting 303 goes to the fourth label and 304 to the third, so the postcode line sits below
    // the street line.
    ustaw(300, QStringLiteral("Przedsiębiorstwo"));
    ustaw(301, QStringLiteral("WELMAR sp. z o.o."));
    ustaw(303, QStringLiteral("00-950 Warszawa"));
    ustaw(304, QStringLiteral("ul. Długa 1"));
    auto o = otworz(0);
    EXPECT_EQ(QStringLiteral("Przedsiębiorstwo"), o->ui.labTitle1->text());
    EXPECT_EQ(QStringLiteral("WELMAR sp. z o.o."), o->ui.labTitle2->text());
    EXPECT_EQ(QStringLiteral("ul. Długa 1"), o->ui.labTitle3->text());
    EXPECT_EQ(QStringLiteral("00-950 Warszawa"), o->ui.labTitle4->text());
    o->resize(1200, 500);
    QCoreApplication::processEvents();
    // The first label's centre must lie within 2 pixels of half the work area's width, allowing
    // for integer halving of odd widths.
    const int srodek = o->ui.labTitle1->x() + o->ui.labTitle1->width() / 2;
    EXPECT_NEAR(o->ui.picWorkArea->width() / 2, srodek, 2);
    // a window narrower than the labels moves them right instead of centring them
    o->resize(400, 500);
    QCoreApplication::processEvents();
    // At 400 pixels the labels no longer fit, yet label 2 keeps a positive x and the information
    // area stays below the work area.
    EXPECT_GT(o->ui.labTitle2->x(), 0);
    EXPECT_GT(o->ui.picInfoArea->y(), o->ui.picWorkArea->y());
}

TEST_F(OknoGlowne, InformationLabelAndMenuEntriesOfLaterWindows)
{
    auto o = otworz(0);
    // ASSERT stops here because the following steps call through ctx.oknoGlowne.
    ASSERT_EQ(o.get(), ctx.oknoGlowne);
    ctx.oknoGlowne->UstawInformacje(QStringLiteral("Konfiguracja stałych programu"));
    EXPECT_EQ(QStringLiteral("Konfiguracja stałych programu"), o->ui.labInfoArea->text());
    dialogs.expectWindow(QStringLiteral("frmUS"), [](QDialog& w) { w.reject(); });
    o->pozycjaMenu(QStringLiteral("mnuAdresy_US"))->trigger();
    dialogs.expectWindow(QStringLiteral("frmKonta"), [](QDialog& w) {
        EXPECT_EQ(QStringLiteral("Konta bankowe użytkownika"), w.windowTitle());
        w.reject();
    });
    o->pozycjaPrzycisku(9, 3)->trigger(); // bank accounts
    // the PIT-4 register, its help button at topic 230
    dialogs.expectWindow(QStringLiteral("frmListaPIT4"), [this](QDialog& w) {
        EXPECT_EQ(QStringLiteral("Lista deklaracji PIT-4"), w.windowTitle());
        // Registered inside the register's handler, before cmdHelp is clicked, because help opens
        // from that click while the register is still open; PIT-4 asks for topic 230.
        dialogs.expectWindow(QStringLiteral("frmPomoc"), [](QDialog& p) {
            EXPECT_EQ(230, static_cast<core::frmPomoc&>(p).temat());
            p.accept();
        });
        w.findChild<QPushButton*>(QStringLiteral("cmdHelp"))->click();
        w.reject();
    });
    o->pozycjaMenu(QStringLiteral("mnuAnalizy_PIT4"))->trigger();
    // the DRA register, from the menu and the toolbar, its help button at topic 210
    const auto listaDRA = [this] {
        dialogs.expectWindow(QStringLiteral("frmListaDRA"), [this](QDialog& w) {
            EXPECT_EQ(QStringLiteral("Lista dokumentów ZUS DRA"), w.windowTitle());
            dialogs.expectWindow(QStringLiteral("frmPomoc"), [](QDialog& p) {
                EXPECT_EQ(210, static_cast<core::frmPomoc&>(p).temat());
                p.accept();
            });
            w.findChild<QPushButton*>(QStringLiteral("cmdHelp"))->click();
            w.reject();
        });
    };
    listaDRA();
    o->pozycjaMenu(QStringLiteral("mnuAnalizy_ListaDokDRA"))->trigger();
    listaDRA();
    o->pozycjaPrzycisku(11, 1)->trigger();
    // Answering No to the update question; only the question itself is checked.
    dialogs.expectQuestion(QStringLiteral("Czy na pewno aktualizować bazę danych ?"), false);
    o->pozycjaMenu(QStringLiteral("mnuKonfig_admin_aktua"))->trigger();
    dialogs.expectWindow(QStringLiteral("frmAbout"), [](QDialog& w) {
        EXPECT_EQ(QStringLiteral("O programie"), w.windowTitle());
        EXPECT_EQ(QStringLiteral("wersja 1.1.312"), w.findChild<QLabel*>(QStringLiteral("labWersja"))->text());
        // Only the name, the picture and the version, besides "OK".
        QStringList napisy;
        // Labels with empty text are skipped and the list sorted, so child order does not matter;
        // exactly the name and the version must remain.
        for (const QLabel* l : w.findChildren<QLabel*>())
            if (!l->text().isEmpty())
                napisy << l->text();
        napisy.sort();
        EXPECT_EQ((QStringList{"MORWIK", "wersja 1.1.312"}), napisy);
        w.accept();
    });
    o->pozycjaMenu(QStringLiteral("mnuPomoc_Oprog"))->trigger();
}

TEST_F(OknoGlowne, HelpOpensTheTopicOfTheWindowFromTheMenuAndWithF1)
{
    auto o = otworz(0);
    // The help window opens in front of the window that asked for it.
    auto temat = [this](int numer, QWidget* przed) {
        dialogs.expectWindow(QStringLiteral("frmPomoc"), [numer, przed](QDialog& w) {
            auto& p = static_cast<core::frmPomoc&>(w);
            EXPECT_EQ(numer, p.temat());
            EXPECT_EQ(przed, w.parentWidget());
            EXPECT_FALSE(p.ui.txtTemat->toPlainText().isEmpty());
            w.accept();
        });
    };
    temat(1, o.get());
    o->pozycjaMenu(QStringLiteral("mnuHelp"))->trigger();
    temat(1, o.get());
    QTest::keyClick(o.get(), Qt::Key_F1);
    // any other window carrying its topic as a property
    QDialog okno;
    okno.setProperty("tematPomocy", 250);
    auto* pole = new QLineEdit(&okno);
    okno.show();
    temat(250, &okno);
    QTest::keyClick(pole, Qt::Key_F1);
}

TEST_F(OknoGlowne, ClosingAnsweredNoKeepsTheProgramRunning)
{
    // With setting 700 off, closing asks only the quit question; No makes close() return false and
    // leaves the window and the connection open.
    ustaw(700, QStringLiteral("False"));
    auto o = otworz(0);
    dialogs.expectQuestion(PytanieKoniec, false);
    EXPECT_FALSE(o->close());
    EXPECT_TRUE(o->isVisible());
    EXPECT_TRUE(ctx.Polaczenie->isOpen());
    // Yes closes the connection and clears ctx.oknoGlowne.
    dialogs.expectQuestion(PytanieKoniec, true); // setting 700 off: the one question
    EXPECT_TRUE(o->close());
    EXPECT_FALSE(ctx.Polaczenie->isOpen());
    EXPECT_EQ(nullptr, ctx.oknoGlowne);
}

TEST_F(OknoGlowne, ClosingUnderSetting700OffersTheArchiveAndNoEndsWithoutIt)
{
    // With setting 700 on, Yes to quitting is followed by the archive question; No still ends the
    // program, and no ARCH* folder appears in the fixture's folder.
    ustaw(700, QStringLiteral("True"));
    auto o = otworz(0);
    dialogs.expectQuestion(PytanieKoniec, true);
    dialogs.expectQuestion(PytanieArchiwum, false);
    EXPECT_TRUE(o->close());
    EXPECT_FALSE(ctx.Polaczenie->isOpen());
    EXPECT_TRUE(QDir(folder.path()).entryList({QStringLiteral("ARCH*")}, QDir::Dirs).isEmpty());
}

} // namespace testoknoglowne
