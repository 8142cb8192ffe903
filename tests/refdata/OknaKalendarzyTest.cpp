#include "KalendarzDane.h"
#include "app/Wejscia.h"
#include "core/AppContext.h"
#include "refdata/ui/frmDniWolne.h"
#include "refdata/ui/frmDniWolnePr.h"
#include "refdata/ui/frmTrDoPr.h"
#include "support/InEventLoop.h"
#include "support/ScriptedDialogsGTest.h"
#include "support/TestDb.h"
#include "support/WindowTest.h"
#include "ui/DlugoscPola.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using refdata::KluczMiesiaca;
using testkal::kody;
using testkal::pole;
using testkal::wstaw;

class OknaKalendarzy : public testsupport::DialogsTest {
protected:
    void SetUp() override
    {
        ctx.Polaczenie = testdb::full();
        ctx.dialogs = &dialogs;
        ctx.dataEnv = std::make_unique<core::DataEnvironment>(ctx.db());
    }
    db::Database& db() { return ctx.db(); }

    template <class T = QWidget>
    static T* c(QWidget& w, const QString& nazwa)
    {
        return &windowtest::control<T>(w, nazwa);
    }
    static QLabel* labNr(QWidget& w, int d) { return c<QLabel>(w, QStringLiteral("labNr_%1").arg(d)); }
    static QCheckBox* chk(QWidget& w, int d) { return c<QCheckBox>(w, QStringLiteral("chkWolny_%1").arg(d)); }
    static QLineEdit* opis(QWidget& w, int d) { return c<QLineEdit>(w, QStringLiteral("txtOpis_%1").arg(d)); }
    static QLineEdit* symb(QWidget& w, int d) { return c<QLineEdit>(w, QStringLiteral("txtSymb_%1").arg(d)); }
    static QString licznik(QWidget& w, const char* nazwa) { return c<QLabel>(w, QString::fromLatin1(nazwa))->text(); }
    // The days shown and the days ticked.
    static std::vector<int> widoczne(QWidget& w)
    {
        std::vector<int> d;
        for (int i = 1; i <= 31; ++i)
            if (!labNr(w, i)->isHidden())
                d.push_back(i);
        return d;
    }
    static std::vector<int> zaznaczone(QWidget& w)
    {
        std::vector<int> d;
        for (int i = 1; i <= 31; ++i)
            if (!chk(w, i)->isHidden() && chk(w, i)->isChecked())
                d.push_back(i);
        return d;
    }
    static std::vector<int> dni(int od, int doDnia)
    {
        std::vector<int> d;
        for (int i = od; i <= doDnia; ++i)
            d.push_back(i);
        return d;
    }
    static QStringList wpisy(QTreeWidget* lista)
    {
        QStringList t;
        for (int i = 0; i < lista->topLevelItemCount(); ++i)
            t << lista->topLevelItem(i)->text(0) + QLatin1Char(' ') + lista->topLevelItem(i)->text(1);
        return t;
    }
    static void kliknij(QTreeWidget* lista, const QString& tekst0, const QString& tekst1 = {})
    {
        for (int i = 0; i < lista->topLevelItemCount(); ++i) {
            QTreeWidgetItem* it = lista->topLevelItem(i);
            if (it->text(0) == tekst0 && (tekst1.isEmpty() || it->text(1) == tekst1)) {
                lista->setCurrentItem(it);
                return;
            }
        }
        ADD_FAILURE() << "no entry " << tekst0.toStdString();
    }
    // The month dialog with month and year typed and "&Dalej".
    void miesiac(int mies, int rok)
    {
        dialogs.expectWindow(QStringLiteral("frmInputData"), [=](QDialog& w) {
            EXPECT_TRUE(c<QLineEdit>(w, QStringLiteral("txtDzien"))->isHidden());
            c<QLineEdit>(w, QStringLiteral("txtMies"))->setText(QString::number(mies));
            c<QLineEdit>(w, QStringLiteral("txtRok"))->setText(QString::number(rok));
            c<QPushButton>(w, QStringLiteral("cmdDalej"))->click();
        });
    }
    static void esc(QWidget& w)
    {
        QKeyEvent ev(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&w, &ev);
    }
    static QColor tlo(QWidget* w) { return w->palette().color(QPalette::Window); }
    static QColor tekst(QWidget* w) { return w->palette().color(QPalette::WindowText); }
    static QColor tloPola(QWidget* w) { return w->palette().color(QPalette::Base); }

    core::AppContext ctx;
};

// --- the general calendar ---

TEST_F(OknaKalendarzy, AddingFebruaryShowsItsDaysWithTheWeekendsOff)
{
    wstaw(db(), {{0, 2000, 1}});
    wstaw(db(), {{5, 2001, 2}}); // an employee's month is not in the general list
    refdata::frmDniWolne w(ctx);
    auto* lista = c<QTreeWidget>(w, "lvwLista");
    EXPECT_EQ(QStringList{"01 2000"}, wpisy(lista));

    miesiac(2, 2001);
    c<QPushButton>(w, "Command2")->click();
    EXPECT_EQ((QStringList{"01 2000", "02 2001"}), wpisy(lista));
    EXPECT_EQ("Dni Wolne (lista ogólna) Luty 2001", w.windowTitle());
    EXPECT_EQ(dni(1, 28), widoczne(w));
    EXPECT_EQ((std::vector<int>{3, 4, 10, 11, 17, 18, 24, 25}), zaznaczone(w));
    EXPECT_EQ("28", licznik(w, "labDniWM"));
    EXPECT_EQ("8", licznik(w, "labDniW"));
    const auto k = kody(db(), {0, 2001, 2});
    EXPECT_EQ((std::vector<int>{-1, -1, -1}), std::vector<int>(k.begin() + 28, k.end()));

    // February of a leap year; added before the newest month, so the newest stays shown.
    miesiac(2, 2000);
    c<QPushButton>(w, "Command2")->click();
    EXPECT_EQ("Dni Wolne (lista ogólna) Luty 2001", w.windowTitle());
    kliknij(lista, "02", "2000");
    EXPECT_EQ(dni(1, 29), widoczne(w));
    EXPECT_EQ("29", licznik(w, "labDniWM"));
}

TEST_F(OknaKalendarzy, SundaysTakeTheirColoursWhetherFreeOrNot)
{
    // June 2002 begins on a Saturday; Sunday the 9th marked as a working day.
    wstaw(db(), {{0, 2002, 6}, {{9, 0}}});
    refdata::frmDniWolne w(ctx);
    EXPECT_EQ("Dni Wolne (lista ogólna) Czerwiec 2002", w.windowTitle());
    EXPECT_EQ("30", licznik(w, "labDniWM"));
    EXPECT_EQ("9", licznik(w, "labDniW"));
    for (int d : {2, 9, 16, 23, 30}) {
        EXPECT_EQ(QColor(208, 0, 0), tlo(labNr(w, d))) << d;
        EXPECT_EQ(QColor(255, 255, 255), tekst(c<QLabel>(w, QStringLiteral("labDzien_%1").arg(d)))) << d;
        EXPECT_EQ(QColor(255, 208, 208), tloPola(opis(w, d))) << d;
    }
    EXPECT_FALSE(chk(w, 9)->isChecked());
    EXPECT_EQ(QColor(255, 221, 187), tlo(labNr(w, 1)));
    EXPECT_EQ(QColor(0, 0, 0), tekst(labNr(w, 1)));
    EXPECT_EQ(QColor(255, 238, 221), tloPola(opis(w, 1)));
    EXPECT_EQ(QColor(255, 255, 255), tloPola(opis(w, 3)));
    EXPECT_NE(QColor(255, 221, 187), tlo(labNr(w, 3)));
    EXPECT_EQ("Niedziela", c<QLabel>(w, "labDzien_2")->text());
    EXPECT_TRUE(labNr(w, 31)->isHidden());
    EXPECT_EQ(20, ui::DlugoscPola(*opis(w, 1)));
    EXPECT_EQ(nullptr, w.findChild<QLineEdit*>("txtSymb_1")); // no symbols in the general calendar
}

TEST_F(OknaKalendarzy, AnExistingMonthIsRefusedAndCancellingAddsNothing)
{
    wstaw(db(), {{0, 2002, 6}});
    refdata::frmDniWolne w(ctx);
    miesiac(6, 2002);
    dialogs.expectMessage("Taki miesiąc już istnieje !").withIcon(ui::Icon::Exclamation);
    c<QPushButton>(w, "Command2")->click();
    dialogs.expectWindow(QStringLiteral("frmInputData"),
                         [](QDialog& d) { c<QPushButton>(d, QStringLiteral("cmdAnuluj"))->click(); });
    c<QPushButton>(w, "Command2")->click();
    EXPECT_EQ(1, db().scalar("SELECT COUNT(*) FROM KALENDARZ").toInt());
    EXPECT_EQ(1, c<QTreeWidget>(w, "lvwLista")->topLevelItemCount());
}

TEST_F(OknaKalendarzy, EditsAreSavedIntoTheShownMonthWhenAnotherIsChosenAndSymbolsStay)
{
    wstaw(db(), {{0, 2002, 5}, {}, {}, {{6, "X"}}});
    wstaw(db(), {{0, 2002, 6}});
    refdata::frmDniWolne w(ctx);
    auto* lista = c<QTreeWidget>(w, "lvwLista");
    kliknij(lista, "05", "2002");
    chk(w, 6)->setChecked(true); // Monday 6 May
    opis(w, 6)->setText("Dzień wolny");
    EXPECT_TRUE(w.Zmiana);
    kliknij(lista, "06", "2002");
    EXPECT_FALSE(w.Zmiana);
    EXPECT_EQ(1, kody(db(), {0, 2002, 5})[5]);
    EXPECT_EQ(db::Value("Dzień wolny"), pole(db(), {0, 2002, 5}, "Opis6"));
    EXPECT_EQ(db::Value("X"), pole(db(), {0, 2002, 5}, "Sym6"));
    EXPECT_EQ(0, kody(db(), {0, 2002, 6})[5]);

    kliknij(lista, "05", "2002");
    EXPECT_EQ(QColor(255, 221, 187), tlo(labNr(w, 6)));
    EXPECT_EQ("9", licznik(w, "labDniW"));
}

TEST_F(OknaKalendarzy, EscWithPendingEditsSavesThemAndClosesTheCalendar)
{
    wstaw(db(), {{0, 2002, 6}});
    auto& rs = ctx.de().rsKALENDARZ;
    {
        refdata::frmDniWolne w(ctx);
        w.show();
        chk(w, 3)->setChecked(true);
        esc(w);
        EXPECT_FALSE(w.isVisible());
        EXPECT_FALSE(rs.isOpen());
    }
    EXPECT_EQ(1, kody(db(), {0, 2002, 6})[2]);
}

TEST_F(OknaKalendarzy, DeletingTheOnlyMonthEmptiesTheWindowAndLeavesEmployeesAlone)
{
    wstaw(db(), {{0, 2002, 6}});
    wstaw(db(), {{4, 2002, 6}});
    refdata::frmDniWolne w(ctx);
    chk(w, 3)->setChecked(true);
    dialogs.expectQuestion("Czy na pewno chcesz usunąć miesiąc z listy dni wolnych ?", false)
        .withIcon(ui::Icon::Question);
    c<QPushButton>(w, "Command3")->click();
    EXPECT_TRUE(w.Zmiana); // a refused deletion keeps the edit pending

    dialogs.expectQuestion("Czy na pewno chcesz usunąć miesiąc z listy dni wolnych ?", true);
    c<QPushButton>(w, "Command3")->click();
    EXPECT_EQ(0, testkal::ileMiesiecy(db(), {0, 2002, 6}));
    EXPECT_EQ(1, testkal::ileMiesiecy(db(), {4, 2002, 6}));
    EXPECT_EQ(0, c<QTreeWidget>(w, "lvwLista")->topLevelItemCount());
    EXPECT_TRUE(widoczne(w).empty());
    EXPECT_EQ("", licznik(w, "labDniWM"));
    EXPECT_EQ("Dni Wolne (lista ogólna)", w.windowTitle());
    c<QPushButton>(w, "Command3")->click(); // nothing to delete: no question
    w.reject();
}

// --- the employees' calendars ---

class KalendarzePracownikow : public OknaKalendarzy {
protected:
    void osoba(int nr, const QString& naz)
    {
        testkal::pracownik(db(), nr, naz);
        db().exec("INSERT INTO PRACPR (PRC_ID, Zwoln) VALUES (?, 'N')", {nr});
    }
    void wybierz(int nr)
    {
        dialogs.expectWindow(QStringLiteral("frmWybPr"), [=](QDialog& w) {
            auto* l = c<QTreeWidget>(w, QStringLiteral("lvwLista"));
            l->setCurrentItem(
                l->findItems(QStringLiteral("%1").arg(nr, 3, 10, QLatin1Char('0')), Qt::MatchExactly, 0).value(0));
            c<QPushButton>(w, QStringLiteral("cmdWybierz"))->click();
        });
    }
};

TEST_F(KalendarzePracownikow, ANewMonthOfALeapFebruaryAndItsDuplicate)
{
    osoba(3, "Nowak");
    osoba(7, "Kowalski");
    wstaw(db(), {{7, 2004, 5}});
    refdata::frmDniWolnePr w(ctx);
    auto* listaP = c<QTreeWidget>(w, "lvwListaP");
    EXPECT_EQ(QStringList{"007 KOWALSKI"}, wpisy(listaP));

    wybierz(3);
    miesiac(2, 2004);
    c<QPushButton>(w, "Command2")->click();
    // The employee is listed, but the last one stays shown.
    EXPECT_EQ((QStringList{"003 NOWAK", "007 KOWALSKI"}), wpisy(listaP));
    EXPECT_EQ("Dni Wolne pracowników - Maj 2004 - pracownik KOWALSKI", w.windowTitle());
    const auto k = kody(db(), {3, 2004, 2});
    EXPECT_EQ(1, k[28]); // 29 February 2004 was a Sunday
    EXPECT_EQ((std::vector<int>{1, -1, -1}), std::vector<int>(k.begin() + 28, k.end()));
    EXPECT_EQ(db::Value(""), pole(db(), {3, 2004, 2}, "Sym1"));

    kliknij(listaP, "003");
    EXPECT_EQ("Dni Wolne pracowników - Luty 2004 - pracownik NOWAK", w.windowTitle());
    EXPECT_EQ(dni(1, 29), widoczne(w));
    EXPECT_EQ("Niedziela", c<QLabel>(w, "labDzien_29")->text());

    wybierz(3);
    miesiac(2, 2004);
    dialogs.expectMessage("Ten miesiąc dla wybranego pracownika już istnieje!").withIcon(ui::Icon::Exclamation);
    c<QPushButton>(w, "Command2")->click();
    EXPECT_EQ(1, testkal::ileMiesiecy(db(), {3, 2004, 2}));
    EXPECT_EQ("Dni Wolne pracowników - Luty 2004 - pracownik NOWAK", w.windowTitle());
}

TEST_F(KalendarzePracownikow, OddCodesAndMissingSymbolsAreShownAndSavedCleanly)
{
    osoba(2, "Lis");
    // Made by the transfer: symbols without value; day 4 stored as 2.
    wstaw(db(), {{2, 2002, 3}, {{4, 2}}});
    wstaw(db(), {{2, 2002, 1}});
    wstaw(db(), {{9, 2002, 3}}); // no such employee: listed without a surname
    refdata::frmDniWolnePr w(ctx);
    auto* listaP = c<QTreeWidget>(w, "lvwListaP");
    EXPECT_EQ((QStringList{"002 LIS", "009 "}), wpisy(listaP));
    EXPECT_EQ("Dni Wolne pracowników - Marzec 2002 - pracownik ", w.windowTitle());

    kliknij(listaP, "002");
    EXPECT_EQ((QStringList{"01 2002", "03 2002"}), wpisy(c<QTreeWidget>(w, "lvwListaM")));
    EXPECT_TRUE(chk(w, 4)->isChecked());
    EXPECT_EQ("", symb(w, 4)->text());
    EXPECT_EQ(1, ui::DlugoscPola(*symb(w, 4)));
    symb(w, 5)->setText("U");
    w.accept(); // "&Powrót"
    EXPECT_EQ(1, kody(db(), {2, 2002, 3})[3]);
    EXPECT_EQ(db::Value("U"), pole(db(), {2, 2002, 3}, "Sym5"));
    EXPECT_EQ(db::Value(""), pole(db(), {2, 2002, 3}, "Sym4"));
}

TEST_F(KalendarzePracownikow, AnEditGoesIntoTheMonthShownWhenAnotherEmployeeIsChosen)
{
    osoba(2, "Lis");
    osoba(5, "Wilk");
    wstaw(db(), {{2, 2002, 6}});
    wstaw(db(), {{5, 2002, 6}});
    refdata::frmDniWolnePr w(ctx);
    opis(w, 3)->setText("Szkolenie");
    kliknij(c<QTreeWidget>(w, "lvwListaP"), "002");
    EXPECT_EQ(db::Value("Szkolenie"), pole(db(), {5, 2002, 6}, "Opis3"));
    EXPECT_EQ(db::Value(""), pole(db(), {2, 2002, 6}, "Opis3"));
    EXPECT_EQ("", opis(w, 3)->text());
    EXPECT_FALSE(w.Zmiana);
}

TEST_F(KalendarzePracownikow, DeletingAMonthOrAllMonthsOfTheShownEmployee)
{
    osoba(2, "Lis");
    osoba(5, "Wilk");
    wstaw(db(), {{2, 2002, 1}});
    wstaw(db(), {{5, 2002, 1}});
    wstaw(db(), {{5, 2002, 2}});
    wstaw(db(), {{0, 2002, 1}});
    refdata::frmDniWolnePr w(ctx);
    dialogs.expectQuestion("Czy na pewno chcesz usunąć miesiąc z listy dni wolnych dla wybranego pracownika ?", true)
        .withIcon(ui::Icon::Question);
    c<QPushButton>(w, "Command3")->click();
    EXPECT_EQ(0, testkal::ileMiesiecy(db(), {5, 2002, 2}));
    EXPECT_EQ(QStringList{"01 2002"}, wpisy(c<QTreeWidget>(w, "lvwListaM")));

    dialogs.expectQuestion(
        "Czy na pewno chcesz usunąć wszystkie miesiące z listy dni wolnych dla wybranego pracownika ?", true);
    c<QPushButton>(w, "Command4")->click();
    EXPECT_EQ(QStringList{"002 LIS"}, wpisy(c<QTreeWidget>(w, "lvwListaP")));
    EXPECT_EQ(0, db().scalar("SELECT COUNT(*) FROM KALENDARZ WHERE PrcId = 5").toInt());
    EXPECT_EQ(2, db().scalar("SELECT COUNT(*) FROM KALENDARZ").toInt());
}

// --- the transfer ---

class TransportDoPracownikow : public OknaKalendarzy {
protected:
    void SetUp() override
    {
        OknaKalendarzy::SetUp();
        testkal::pracownik(db(), 1, "Adamski", "Piotr");
        testkal::pracownik(db(), 2, "Bąk", "Anna");
        testkal::pracownik(db(), 3, "Cichy", "Jan");
        wstaw(db(), {{0, 2002, 2}});
        wstaw(db(), {ogolny, {{1, 1}}, {{1, "Święto"}}});
        wstaw(db(), {{2, 2002, 3}, {{5, 1}}, {{5, "Urlop"}}, {{5, "U"}}});
    }
    // The month picker: checks its entries and picks `wpis` ("" cancels); `wczesniej` runs
    // while it is open.
    void wybierzMiesiac(const QString& wpis, std::function<void()> wczesniej = {})
    {
        dialogs.expectWindow(QStringLiteral("frmSort"), [=](QDialog& d) {
            auto* l = c<QTreeWidget>(d, QStringLiteral("lvwLista"));
            EXPECT_EQ("03.2002", l->currentItem()->text(0)); // the newest preselected
            EXPECT_EQ("02.2002", l->topLevelItem(0)->text(0));
            if (wczesniej)
                wczesniej();
            if (wpis.isEmpty()) {
                c<QPushButton>(d, QStringLiteral("cmdAnuluj"))->click();
                return;
            }
            l->setCurrentItem(l->findItems(wpis, Qt::MatchExactly, 0).value(0));
            c<QPushButton>(d, QStringLiteral("cmdOK"))->click();
        });
    }
    void nadpisac(bool tak)
    {
        dialogs.expectQuestion("Czy zmienić już istniejące kalendarze pracowników ?", tak).withIcon(ui::Icon::Question);
    }
    const KluczMiesiaca ogolny{0, 2002, 3};
};

TEST_F(TransportDoPracownikow, TheSelectedEmployeesGetTheMonthAndExistingOnesAreKeptOnNo)
{
    refdata::frmTrDoPr w(ctx);
    auto* lista = c<QTreeWidget>(w, "lvwLista");
    EXPECT_EQ((QStringList{"001 ADAMSKI", "002 BĄK", "003 CICHY"}), wpisy(lista));
    EXPECT_EQ("ANNA", lista->topLevelItem(1)->text(2));
    EXPECT_EQ(1, lista->selectedItems().size());
    EXPECT_TRUE(lista->topLevelItem(2)->isSelected());
    lista->topLevelItem(1)->setSelected(true);

    wybierzMiesiac("03.2002");
    nadpisac(false);
    dialogs.expectMessage("Transport dni wolnych do pracowników zakończony.").withIcon(ui::Icon::Information);
    c<QPushButton>(w, "cmdTransp")->click();
    EXPECT_EQ(kody(db(), ogolny), kody(db(), {3, 2002, 3}));
    EXPECT_EQ(db::Value("Święto"), pole(db(), {3, 2002, 3}, "Opis1"));
    EXPECT_TRUE(pole(db(), {3, 2002, 3}, "Sym1").isNull());
    EXPECT_EQ(db::Value("Urlop"), pole(db(), {2, 2002, 3}, "Opis5"));
    EXPECT_EQ(0, testkal::ileMiesiecy(db(), {1, 2002, 3}));
    EXPECT_EQ(2, lista->selectedItems().size()); // the selection stays for the next month

    // Again: both have it now and the answer is No.
    wybierzMiesiac("03.2002");
    nadpisac(false);
    dialogs.expectMessage("Nie przetransportowano dni wolnych do pracowników.").withIcon(ui::Icon::Information);
    c<QPushButton>(w, "cmdTransp")->click();
}

TEST_F(TransportDoPracownikow, ToEveryoneWithYesRewritesCodesAndDescriptionsButNotSymbols)
{
    refdata::frmTrDoPr w(ctx);
    wybierzMiesiac("03.2002");
    nadpisac(true);
    dialogs.expectMessage("Transport dni wolnych do pracowników zakończony.");
    c<QPushButton>(w, "cmdTranspAll")->click();
    for (int nr : {1, 2, 3})
        EXPECT_EQ(kody(db(), ogolny), kody(db(), {nr, 2002, 3})) << nr;
    EXPECT_EQ(db::Value(""), pole(db(), {2, 2002, 3}, "Opis5"));
    EXPECT_EQ(db::Value("U"), pole(db(), {2, 2002, 3}, "Sym5"));
    EXPECT_EQ(1, testkal::ileMiesiecy(db(), {2, 2002, 3}));

    // Cancelled picker: no question, nothing.
    wybierzMiesiac("");
    c<QPushButton>(w, "cmdTranspAll")->click();
}

TEST_F(TransportDoPracownikow, AGeneralMonthDeletedWhileThePickerIsOpenIsReportedAndNothingIsWritten)
{
    refdata::frmTrDoPr w(ctx);
    wybierzMiesiac("03.2002",
                   [this] { db().exec("DELETE FROM KALENDARZ WHERE PrcId = 0 AND Rok = 2002 AND Mies = 3"); });
    nadpisac(true);
    dialogs.expectMessage("Nie znaleziono miesiąca 3.2002 w bazie danych! Dni nie zostały przetransoprtowane!")
        .withIcon(ui::Icon::Exclamation);
    c<QPushButton>(w, "cmdTranspAll")->click();
    EXPECT_EQ(2, db().scalar("SELECT COUNT(*) FROM KALENDARZ").toInt());
}

// An employee another desk removed since the list was read, among those the transfer is to
// reach ("Do w&szystkich" by the mouse, the event loop running): the clerk reads who is gone,
// nothing is written and the list is read again without him.
TEST_F(TransportDoPracownikow, AnEmployeeRemovedSinceTheListWasReadIsToldAndNothingIsWritten)
{
    refdata::frmTrDoPr w(ctx);
    w.show();
    const int przed = db().scalar("SELECT COUNT(*) FROM KALENDARZ").toInt();
    wybierzMiesiac("03.2002", [this] { db().exec("DELETE FROM PRACDP WHERE PRC_ID = 2"); });
    nadpisac(true);
    dialogs.expectMessage("Rekord pracownika nr 2 (BĄK ANNA) został usunięty przez innego użytkownika.")
        .withIcon(ui::Icon::Critical);
    testsupport::inEventLoop([&] { QTest::mouseClick(c<QPushButton>(w, "cmdTranspAll"), Qt::LeftButton); });
    QCoreApplication::processEvents();
    dialogs.verifyAllUsed();
    EXPECT_EQ(przed, db().scalar("SELECT COUNT(*) FROM KALENDARZ").toInt());
    EXPECT_EQ((QStringList{"001 ADAMSKI", "003 CICHY"}), wpisy(c<QTreeWidget>(w, "lvwLista")));
}

TEST_F(OknaKalendarzy, TransferWithoutEmployeesOrGeneralMonths)
{
    dialogs.expectMessage("Brak pracowników na liście.").withIcon(ui::Icon::None);
    refdata::frmTrDoPr w(ctx);
    dialogs.expectWindow(QStringLiteral("frmSort"), [](QDialog& d) {
        EXPECT_FALSE(c<QPushButton>(d, QStringLiteral("cmdOK"))->isEnabled());
        d.reject();
    });
    c<QPushButton>(w, "cmdTranspAll")->click();
}

TEST_F(OknaKalendarzy, TheMainWindowEntriesOpenTheCalendarWindows)
{
    const auto zamknij = [](QDialog& d) { d.reject(); };
    dialogs.expectWindow(QStringLiteral("frmDniWolne"), zamknij);
    dialogs.expectWindow(QStringLiteral("frmDniWolnePr"), zamknij);
    dialogs.expectMessage("Brak pracowników na liście.");
    dialogs.expectWindow(QStringLiteral("frmTrDoPr"), zamknij);
    core::PokazDniWolne(ctx);
    core::PokazDniWolnePr(ctx);
    core::PokazTrDoPr(ctx);
    EXPECT_FALSE(ctx.de().rsKALENDARZ.isOpen());
}

} // namespace
