#include "payroll/ui/frmNadg.h"

#include "Okna.h"
#include "db/Database.h"
#include "db/MonthTables.h"
#include "support/InEventLoop.h"

#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace wt = windowtest;
using payroll::frmNadg;

namespace {

class Nadgodziny : public testpayroll::OknoTest {
protected:
    void SetUp() override
    {
        OknoTest::SetUp();
        ctx.stale.NazwaNGS = {
            QStringLiteral("50%"), QStringLiteral("100%"), QString(), QString(), QString(), QString(), QString()};
        ctx.stale.RowNG4 = {QStringLiteral("SGP"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"),
                            QStringLiteral("1"),   QStringLiteral("1"), QStringLiteral("1")};
        ctx.WczytajWzory();
        ctx.zegar.setToday(QDate(2002, 1, 15));
    }
    // An employee the picker lists, with overtime rate 20.
    void pracownik(int nr)
    {
        db().exec(QStringLiteral("INSERT INTO PRACDP (PRC_ID, Naz, Imie_1) VALUES (?, 'Kowalski', 'Jan')"), {nr});
        db().exec(QStringLiteral("INSERT INTO PRACPR (PRC_ID, Zwoln, Sgp) VALUES (?, 'N', ?)"),
                  {nr, Currency::fromUnits(20)});
        db().exec(QStringLiteral("INSERT INTO PRACSK (PRC_ID, dod, pot) VALUES (?, 0, 0)"), {nr});
    }
    std::unique_ptr<frmNadg> otworz() { return std::make_unique<frmNadg>(ctx); }

    template <class T = QListWidget>
    static T& c(QWidget& w, const char* nazwa)
    {
        return wt::control<T>(w, QString::fromLatin1(nazwa));
    }
    static QStringList linie(QWidget& w, const char* lista)
    {
        QStringList t;
        for (int i = 0; i < c(w, lista).count(); ++i)
            t << c(w, lista).item(i)->text();
        return t;
    }
    // "Nowa &Lista" answered with the month and the year.
    void nowaLista(QWidget& w, int mies, int rok, const std::function<void()>& potem = {})
    {
        dialogs.expectQuestion(QStringLiteral("Czy na pewno utworzyć nową listę ?"), true);
        dialogs.expectWindow(QStringLiteral("frmInputData"), [=](QDialog& d) {
            d.findChild<QLineEdit*>(QStringLiteral("txtMies"))->setText(QString::number(mies));
            d.findChild<QLineEdit*>(QStringLiteral("txtRok"))->setText(QString::number(rok));
            d.findChild<QPushButton*>(QStringLiteral("cmdDalej"))->click();
        });
        if (potem)
            potem();
        c<QPushButton>(w, "Command2").click();
    }
    // "Nowa &Osoba" with the employee shown in the picker as `numer` ("007").
    void nowaOsoba(QWidget& w, const char* numer, const std::function<void()>& potem = {})
    {
        dialogs.expectWindow(QStringLiteral("frmWybPr"), [numer](QDialog& p) {
            auto* l = p.findChild<QTreeWidget*>(QStringLiteral("lvwLista"));
            l->findItems(QString::fromLatin1(numer), Qt::MatchExactly, 0).value(0)->setSelected(true);
            p.findChild<QPushButton*>(QStringLiteral("cmdWybierz"))->click();
        });
        if (potem)
            potem();
        c<QPushButton>(w, "Command3").click();
    }
};

TEST_F(Nadgodziny, AnEmptyRegisterOffersOnlyANewList)
{
    auto w = otworz();
    EXPECT_EQ(QStringLiteral("Nadgodzinowe listy płac"), w->windowTitle());
    EXPECT_EQ(80, w->property("tematPomocy").toInt());
    EXPECT_TRUE(c<QPushButton>(*w, "Command2").isEnabled());
    for (const char* b : {"Command3", "Command4", "Command5"})
        EXPECT_FALSE(c<QPushButton>(*w, b).isEnabled()) << b;
    EXPECT_TRUE(c<QTableView>(*w, "DataGrid1").isHidden());
    c<QPushButton>(*w, "Command6").click(); // nothing to refresh
    EXPECT_EQ(0, c(*w, "lstNData_0").count());
}

TEST_F(Nadgodziny, ANewListIsShownWithItsTotalsAndAMonthIsRefusedTwice)
{
    auto w = otworz();
    nowaLista(*w, 1, 2002);
    EXPECT_EQ(QStringList{"01.2002 Styczeń"}, linie(*w, "lstNData_0"));
    EXPECT_EQ(QStringList{"0,0"}, linie(*w, "lstNData_1"));
    EXPECT_EQ(QStringList{"0,00"}, linie(*w, "lstNData_2"));
    EXPECT_TRUE(db().tableExists(QStringLiteral("NADGN200201")));
    EXPECT_TRUE(c<QPushButton>(*w, "Command3").isEnabled());
    EXPECT_FALSE(c<QPushButton>(*w, "Command5").isEnabled());
    EXPECT_TRUE(c<QTableView>(*w, "DataGrid1").isHidden());

    nowaLista(*w, 1, 2002, [&] {
        dialogs.expectMessage(QStringLiteral("Podany miesiąc już istnieje!")).withIcon(ui::Icon::Exclamation);
    });
    // An earlier month: the latest stays chosen.
    nowaLista(*w, 12, 2001);
    EXPECT_EQ((QStringList{"12.2001 Grudzień", "01.2002 Styczeń"}), linie(*w, "lstNData_0"));
    EXPECT_EQ(1, c(*w, "lstNData_2").currentRow());

    dialogs.expectQuestion(QStringLiteral("Czy na pewno usunąć zaznaczony miesiąc ?"), true);
    c<QPushButton>(*w, "Command4").click();
    EXPECT_EQ(QStringList{"12.2001 Grudzień"}, linie(*w, "lstNData_0"));
    EXPECT_FALSE(db().tableExists(QStringLiteral("NADG200201")));
}

// "Odśwież" reads both lists from the file and chooses again the month and the person chosen
// before, wherever the lines another desk added since put them: a list of an earlier month
// and a person of a lower number.
TEST_F(Nadgodziny, OdswiezKeepsTheChosenMonthAndPersonWhereverOtherDesksLinesPutThem)
{
    for (int nr : {5, 7, 8})
        pracownik(nr);
    const payroll::WzoryListy wzory = payroll::WzoryZUstawien(ctx.wzory.teksty());
    ASSERT_EQ(payroll::WynikListyNadgodzin::Utworzono, payroll::UtworzListeNadgodzin(db(), 2002, 2, wzory));
    for (int nr : {7, 8})
        ASSERT_EQ(payroll::WynikOsobyNadgodzin::Dodano, payroll::DodajOsobeNadgodzin(db(), 2002, 2, nr, false));
    auto w = otworz();
    c(*w, "lstN2_0").setCurrentRow(0);
    ASSERT_EQ(QStringLiteral("7. Jan Kowalski"), c(*w, "lstN2_0").currentItem()->text());

    ASSERT_EQ(payroll::WynikListyNadgodzin::Utworzono, payroll::UtworzListeNadgodzin(db(), 2002, 1, wzory));
    ASSERT_EQ(payroll::WynikOsobyNadgodzin::Dodano, payroll::DodajOsobeNadgodzin(db(), 2002, 2, 5, false));
    c<QPushButton>(*w, "Command6").click();
    EXPECT_EQ((QStringList{"01.2002 Styczeń", "02.2002 Luty"}), linie(*w, "lstNData_0"));
    const auto wybrany = [&](const char* lista) {
        const QListWidgetItem* it = c(*w, lista).currentItem();
        return it ? it->text() : QString();
    };
    EXPECT_EQ(QStringLiteral("02.2002 Luty"), wybrany("lstNData_0"));
    EXPECT_EQ((QStringList{"5. Jan Kowalski", "7. Jan Kowalski", "8. Jan Kowalski"}), linie(*w, "lstN2_0"));
    EXPECT_EQ(QStringLiteral("7. Jan Kowalski"), wybrany("lstN2_0"));
    EXPECT_EQ(7, w->model().prcId()) << "the grid shows him";
}

TEST_F(Nadgodziny, APersonsHoursArePricedInTheGridByTheListsFormula)
{
    pracownik(7);
    auto w = otworz();
    nowaLista(*w, 1, 2002);
    nowaOsoba(*w, "007");
    EXPECT_EQ(QStringList{"7. Jan Kowalski"}, linie(*w, "lstN2_0"));
    EXPECT_EQ(QStringLiteral("LISTA PŁAC - 01.2002 Styczeń"), c<QGroupBox>(*w, "Frame2").title());
    EXPECT_EQ(QStringLiteral("NADGODZINY - Pracownik nr 7. Jan Kowalski - 01.2002 Styczeń"),
              c<QGroupBox>(*w, "Frame3").title());
    auto& g = c<QTableView>(*w, "DataGrid1");
    EXPECT_FALSE(g.isHidden());
    ASSERT_EQ(1, g.model()->rowCount());
    for (int k : {0, 1, 2, 10, 16})
        EXPECT_TRUE(g.isColumnHidden(k)) << k;
    for (int k : {3, 9, 17, 18, 19})
        EXPECT_FALSE(g.isColumnHidden(k)) << k;
    EXPECT_EQ(QStringLiteral("50%"), g.model()->headerData(3, Qt::Horizontal).toString());
    EXPECT_EQ(QStringLiteral("STAWKA"), g.model()->headerData(17, Qt::Horizontal).toString());
    EXPECT_EQ(QStringLiteral("20,00"), g.model()->index(0, 17).data().toString());

    EXPECT_TRUE(g.model()->setData(g.model()->index(0, 3), QStringLiteral("3")));
    EXPECT_EQ(QStringLiteral("3,0"), g.model()->index(0, 3).data().toString());
    EXPECT_EQ(QStringLiteral("60,00"), g.model()->index(0, 18).data().toString());
    // a value that is no number is refused with a message naming the box, and changes nothing
    const struct {
        int kolumna;
        const char* tekst;
        const char* komunikat;
    } bledne[] = {{3, "abc", "Nieprawidłowa wartość w polu: 50%"},
                  {3, "2.5", "Nieprawidłowa wartość w polu: 50%"},
                  {17, "x1", "Nieprawidłowa wartość w polu: STAWKA"}};
    for (const auto& b : bledne) {
        dialogs.expectMessage(QString::fromUtf8(b.komunikat)).withIcon(ui::Icon::Exclamation);
        EXPECT_FALSE(g.model()->setData(g.model()->index(0, b.kolumna), QString::fromLatin1(b.tekst))) << b.tekst;
    }
    EXPECT_EQ(QStringLiteral("3,0"), g.model()->index(0, 3).data().toString());
    EXPECT_EQ(QStringLiteral("20,00"), g.model()->index(0, 17).data().toString());
    EXPECT_EQ(QStringLiteral("60,00"), g.model()->index(0, 18).data().toString());
    EXPECT_FALSE(g.model()->flags(g.model()->index(0, 18)) & Qt::ItemIsEditable);

    // The settings changed afterwards do not reach the list.
    ctx.stale.RowNG4[0] = QStringLiteral("SGP*10");
    ctx.WczytajWzory();
    EXPECT_TRUE(g.model()->setData(g.model()->index(0, 3), QStringLiteral("4")));
    EXPECT_EQ(QStringLiteral("80,00"), g.model()->index(0, 18).data().toString());

    c<QPushButton>(*w, "Command6").click();
    EXPECT_EQ(QStringList{"80,00"}, linie(*w, "lstN2_2"));
    EXPECT_EQ(QStringList{"80,00"}, linie(*w, "lstNData_2"));
    EXPECT_EQ(QStringList{"4,0"}, linie(*w, "lstN2_1"));

    nowaOsoba(*w, "007", [&] {
        dialogs.expectMessage(QStringLiteral("Wybrany pracownik jest już na liście.")).withIcon(ui::Icon::Exclamation);
    });

    dialogs.expectQuestion(QStringLiteral("Czy na pewno usunąć zaznaczoną osobę ?"), true);
    c<QPushButton>(*w, "Command5").click();
    EXPECT_EQ(0, c(*w, "lstN2_0").count());
    EXPECT_EQ(0, db().scalar(QStringLiteral("SELECT COUNT(*) FROM NADG200201")).toInt());
}

TEST_F(Nadgodziny, DetailedRegistrationShowsADayRowPerDayWithThreeGroups)
{
    ctx.stale.SzczegRejNadg = true;
    pracownik(7);
    ctx.zegar.setToday(QDate(2004, 2, 10));
    auto w = otworz();
    nowaLista(*w, 2, 2004);
    nowaOsoba(*w, "007");
    auto& g = c<QTableView>(*w, "DataGrid1");
    ASSERT_EQ(29, g.model()->rowCount());
    EXPECT_EQ(QStringLiteral("29-02-2004"), g.model()->index(28, 1).data().toString());
    EXPECT_EQ(QStringLiteral("Niedziela"), g.model()->index(28, 2).data().toString());
    for (int k : {1, 2, 3, 5, 17, 18, 19})
        EXPECT_FALSE(g.isColumnHidden(k)) << k;
    for (int k : {0, 6, 9, 10})
        EXPECT_TRUE(g.isColumnHidden(k)) << k;
    EXPECT_EQ(QStringLiteral("DZIEN TYG"), g.model()->headerData(2, Qt::Horizontal).toString());
}

// Another desk changed the day row the grid showed, or another program added a day row of the
// person since: the deletion of the person is refused whole, in one box naming his overtime,
// with the field the other desk changed and the file's value, and a day row the grid never
// showed is never deleted unseen. Shown again, a changed day row is deleted with him.
TEST_F(Nadgodziny, APersonsDeletionIsRefusedWhereADayRowWasChangedOrAddedElsewhere)
{
    const QString odmowa = QString::fromUtf8(
        "Rekord nadgodzin pracownika nr 7 (Jan Kowalski) za 01.2002 został %1 przez innego użytkownika po "
        "odczytaniu. Rekord nie został usunięty.\n%2Okno pokazuje teraz rekord taki, jak jest w bazie: usuń go "
        "ponownie, jeśli nadal ma zostać usunięty.");
    const auto ile = [&](const char* tabela) {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(tabela)).toInt();
    };
    std::unique_ptr<frmNadg> w;
    const auto usun = [&](const QString& komunikat) {
        dialogs.expectQuestion(QStringLiteral("Czy na pewno usunąć zaznaczoną osobę ?"), true);
        if (!komunikat.isEmpty())
            dialogs.expectMessage(komunikat).withTitle("Błąd !");
        c<QPushButton>(*w, "Command5").click();
        dialogs.verifyAllUsed();
    };
    pracownik(7);
    w = otworz();
    nowaLista(*w, 1, 2002);
    nowaOsoba(*w, "007");
    ASSERT_EQ(1, ile("NADG200201"));
    db().exec(QStringLiteral("UPDATE NADG200201 SET UWAGI = 'z innego stanowiska' WHERE PRC_ID = 7"));
    usun(odmowa.arg(QStringLiteral("zmieniony"),
                    QString::fromUtf8("Inny użytkownik zmienił pole rekordu. W bazie jest teraz:\nUWAGI: z innego "
                                      "stanowiska\n")));
    EXPECT_EQ(QStringList{"7. Jan Kowalski"}, linie(*w, "lstN2_0"));
    EXPECT_EQ(1, ile("NADG200201"));
    EXPECT_EQ(1, ile("NADGN200201"));
    usun({});
    EXPECT_EQ(0, c(*w, "lstN2_0").count());
    EXPECT_EQ(0, ile("NADG200201"));

    nowaOsoba(*w, "007");
    db().exec(QStringLiteral("INSERT INTO NADG200201 (PRC_ID, DATA, DZIEN, UWAGI) VALUES (7, ?, 'Środa', '')"),
              {QDate(2002, 1, 2)});
    usun(odmowa.arg(QStringLiteral("zmieniony lub usunięty"), QString()));
    EXPECT_EQ(QStringList{"7. Jan Kowalski"}, linie(*w, "lstN2_0"));
    EXPECT_EQ(2, ile("NADG200201"));
    EXPECT_EQ(1, ile("NADGN200201"));
}

// A person added in detailed registration has a day row per day; switched to summary
// registration the grid shows the first, and his deletion deletes every one of them.
TEST_F(Nadgodziny, APersonAddedInDetailedRegistrationIsDeletedWholeAfterTheSwitchToSummary)
{
    ctx.stale.SzczegRejNadg = true;
    pracownik(7);
    auto w = otworz();
    nowaLista(*w, 1, 2002);
    nowaOsoba(*w, "007");
    ASSERT_EQ(31, db().scalar(QStringLiteral("SELECT COUNT(*) FROM NADG200201")).toInt());
    ctx.stale.SzczegRejNadg = false;
    c(*w, "lstN2_0").setCurrentRow(-1);
    c(*w, "lstN2_0").setCurrentRow(0);
    ASSERT_EQ(1, c<QTableView>(*w, "DataGrid1").model()->rowCount());
    dialogs.expectQuestion(QStringLiteral("Czy na pewno usunąć zaznaczoną osobę ?"), true);
    c<QPushButton>(*w, "Command5").click();
    EXPECT_EQ(0, c(*w, "lstN2_0").count());
    EXPECT_EQ(0, db().scalar(QStringLiteral("SELECT COUNT(*) FROM NADG200201")).toInt());
    EXPECT_EQ(0, db().scalar(QStringLiteral("SELECT COUNT(*) FROM NADGN200201")).toInt());
}

// Two desks on one file: this window's connection and another desk's.
class NadgodzinyDwaStanowiska : public Nadgodziny {
protected:
    void SetUp() override
    {
        Nadgodziny::SetUp();
        ctx.rs.rsSZ_PL.close();
        const QString plik = katalog.filePath(QStringLiteral("Welmar.mdb"));
        ctx.Polaczenie = testdb::fullFile(plik);
        ctx.rs.rsSZ_PL.openTable(db(), QStringLiteral("SZ_PL"));
        ctx.rs.rsSZ_PL.setSort(QStringLiteral("NR"));
        inne = db::Database::openExisting(plik);
    }
    void TearDown() override
    {
        inne.reset();
        Nadgodziny::TearDown();
    }
    // Lists of `miesiace` (of 2002) holding persons `osoby`, each his month row.
    void listy(std::initializer_list<int> miesiace, std::initializer_list<int> osoby)
    {
        for (int nr : osoby)
            pracownik(nr);
        for (int m : miesiace) {
            ASSERT_EQ(payroll::WynikListyNadgodzin::Utworzono,
                      payroll::UtworzListeNadgodzin(db(), 2002, m, payroll::WzoryZUstawien(ctx.wzory.teksty())));
            for (int nr : osoby)
                ASSERT_EQ(payroll::WynikOsobyNadgodzin::Dodano, payroll::DodajOsobeNadgodzin(db(), 2002, m, nr, false));
        }
    }
    // The window shown and active, as the clerk has it.
    std::unique_ptr<frmNadg> pokaz()
    {
        auto w = otworz();
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        return w;
    }
    // A mouse click on line `wiersz` of a list, the list's work after it done.
    static void kliknij(QListWidget& l, int wiersz)
    {
        const QRect r = l.visualItemRect(l.item(wiersz));
        testsupport::inEventLoop([&] { QTest::mouseClick(l.viewport(), Qt::LeftButton, {}, r.center()); });
        QCoreApplication::processEvents();
    }
    // The chosen line of a list and the lines highlighted, as the clerk sees them.
    static QString wybrana(QListWidget& l)
    {
        QStringList t;
        for (const QListWidgetItem* it : l.selectedItems())
            t << it->text();
        return (l.currentItem() ? l.currentItem()->text() : QString()) + QStringLiteral(" | ") + t.join(',');
    }
    // The cell (person's month row, column `kolumna`) typed into through its editor, left open.
    static void wpisz(frmNadg& w, int kolumna, const QString& tekst)
    {
        auto& g = c<QTableView>(w, "DataGrid1");
        const QModelIndex i = g.model()->index(0, kolumna);
        g.setCurrentIndex(i);
        g.edit(i);
        auto* e = qobject_cast<QLineEdit*>(g.indexWidget(i));
        ASSERT_NE(nullptr, e);
        ASSERT_TRUE(e->hasFocus());
        e->setText(tekst);
    }
    payroll::DzienNadgodzin dzien(int mies, int nr) { return payroll::DniOsoby(db(), 2002, mies, nr, false).at(0); }
    // The other desk stores January's first group hours of person `nr` as its window stores
    // them, with his and the month's totals.
    void zapiszInnego(int nr, double godziny)
    {
        payroll::WartoscPola w;
        w.godziny = godziny;
        ASSERT_TRUE(payroll::ZapiszPoleDnia(*inne, ctx.wzory.wzory(), 2002, 1, nr, dzien(1, nr).data,
                                            payroll::PoleDnia::C1, w, false));
    }

    QTemporaryDir katalog;
    std::unique_ptr<db::Database> inne;
};

// A cell of the grid typed into, its editor still open, when the window closes, by
// "&Powrót"'s key or by the window's close: stored and priced as leaving the cell stores it
// (group 1 by SGP 20, group 2 by 1). Where another desk changed the same row's field since,
// refused with the question every window asks after a refusal; No keeps the window with the
// value typed in its cell, and closing again stores it.
TEST_F(NadgodzinyDwaStanowiska, ACellStillBeingTypedIsStoredWhenTheWindowClosesOrRefusedWithTheQuestion)
{
    listy({1}, {7});
    const struct {
        const char* jak;
        std::function<void(frmNadg&)> zamknij;
    } sposoby[] = {
        {"Alt+P", [](frmNadg& w) { QTest::keyClick(w.windowHandle(), Qt::Key_P, Qt::AltModifier); }},
        {"the window's close", [](frmNadg& w) { w.close(); }},
    };
    const struct {
        int kolumna;
        const char* tekst;
        double godziny;
        const char* kwota;
    } komorki[] = {{3, "31", 31, "620,00"}, {4, "2", 2, "2,00"}};
    const auto zamknij = [](const auto& sposob, frmNadg& w) {
        testsupport::inEventLoop([&] {
            sposob.zamknij(w);
            static_cast<void>(QTest::qWaitFor([&] { return !w.isVisible(); }, 500));
        });
    };
    for (const auto& sposob : sposoby) {
        SCOPED_TRACE(sposob.jak);
        for (const auto& k : komorki) {
            auto w = pokaz();
            wpisz(*w, k.kolumna, QString::fromLatin1(k.tekst));
            zamknij(sposob, *w);
            EXPECT_FALSE(w->isVisible());
            const std::size_t g = std::size_t(k.kolumna - 3);
            EXPECT_EQ(k.godziny, dzien(1, 7).c[g]) << k.tekst;
            EXPECT_EQ(QString::fromLatin1(k.kwota), dzien(1, 7).k[g].toString()) << k.tekst;
        }
        // another desk's change of the hours typed over: refused, No keeps the typing
        auto w = pokaz();
        wpisz(*w, 3, QStringLiteral("12"));
        inne->exec(QStringLiteral("UPDATE NADG200201 SET C1 = 5 WHERE PRC_ID = 7"));
        dialogs
            .expectMessageStartingWith(QStringLiteral("Rekord nadgodzin pracownika nr 7 (Jan Kowalski) za 01.2002 "
                                                      "został zmieniony"))
            .withTitle(QStringLiteral("Błąd !"));
        dialogs.expectQuestion(QStringLiteral("Czy zamknąć okno bez zapisywania ?"), false);
        zamknij(sposob, *w);
        EXPECT_TRUE(dialogs.verifyAllUsed());
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(QStringLiteral("12"), w->model().index(0, 3).data().toString());
        EXPECT_EQ(5, dzien(1, 7).c[0]);
        zamknij(sposob, *w);
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(12, dzien(1, 7).c[0]);
        EXPECT_EQ(QStringLiteral("240,00"), dzien(1, 7).k[0].toString());
    }
}

// A month list or a person another desk removed since the window read its lists is not
// opened when the clerk chooses it: "ERROR", and the lists are read again from the file, the
// month chosen before chosen again where the file holds it (else the latest), its person shown
// in the grid, the lines chosen highlighted. Adding a person to a month removed so adds
// nothing.
TEST_F(NadgodzinyDwaStanowiska, AMonthOrPersonRemovedAtAnotherDeskIsNotOpenedAndTheListsAreReadAgain)
{
    listy({1, 2, 3}, {7, 8});
    pracownik(9);
    auto w = pokaz();
    auto& miesiace = c(*w, "lstNData_0");
    auto& osoby = c(*w, "lstN2_0");
    ASSERT_EQ(QStringLiteral("03.2002 Marzec | 03.2002 Marzec"), wybrana(miesiace));
    const auto usunOsobe = [&](int mies, int nr) {
        payroll::UsunOsobeNadgodzin(*inne, 2002, mies, nr, payroll::DniOsoby(*inne, 2002, mies, nr, true));
    };
    const auto blad = [&] { dialogs.expectMessage(QStringLiteral("ERROR")).withIcon(ui::Icon::None); };

    // January removed; the clerk clicks it: March stays chosen, with its person 8
    payroll::UsunListeNadgodzin(*inne, 2002, 1);
    blad();
    kliknij(miesiace, 0);
    EXPECT_TRUE(dialogs.verifyAllUsed());
    EXPECT_EQ((QStringList{"02.2002 Luty", "03.2002 Marzec"}), linie(*w, "lstNData_0"));
    EXPECT_EQ(QStringLiteral("03.2002 Marzec | 03.2002 Marzec"), wybrana(miesiace));
    EXPECT_EQ(QStringLiteral("8. Jan Kowalski | 8. Jan Kowalski"), wybrana(osoby));
    EXPECT_EQ(8, w->model().prcId());

    // person 7 of March removed; the clerk clicks him: March read again, person 8 shown
    usunOsobe(3, 7);
    blad();
    kliknij(osoby, 0);
    EXPECT_TRUE(dialogs.verifyAllUsed());
    EXPECT_EQ(QStringList{"8. Jan Kowalski"}, linie(*w, "lstN2_0"));
    EXPECT_EQ(QStringLiteral("8. Jan Kowalski | 8. Jan Kowalski"), wybrana(osoby));
    EXPECT_EQ(QStringLiteral("NADGODZINY - Pracownik nr 8. Jan Kowalski - 03.2002 Marzec"),
              c<QGroupBox>(*w, "Frame3").title());

    // February chosen; March removed, then person 7 of February: the click on him reads the
    // lists again and stays on February
    kliknij(miesiace, 0);
    ASSERT_EQ(QStringLiteral("02.2002 Luty | 02.2002 Luty"), wybrana(miesiace));
    payroll::UsunListeNadgodzin(*inne, 2002, 3);
    usunOsobe(2, 7);
    blad();
    kliknij(osoby, 0);
    EXPECT_TRUE(dialogs.verifyAllUsed());
    EXPECT_EQ(QStringList{"02.2002 Luty"}, linie(*w, "lstNData_0"));
    EXPECT_EQ(QStringLiteral("02.2002 Luty | 02.2002 Luty"), wybrana(miesiace));
    EXPECT_EQ(QStringLiteral("8. Jan Kowalski | 8. Jan Kowalski"), wybrana(osoby));
    EXPECT_EQ(8, w->model().prcId());

    // February removed; "Nowa &Osoba" adds 9 to it: nothing added, the lists read again
    payroll::UsunListeNadgodzin(*inne, 2002, 2);
    nowaOsoba(*w, "009", blad);
    EXPECT_TRUE(dialogs.verifyAllUsed());
    EXPECT_EQ(0, miesiace.count());
    EXPECT_EQ(0, osoby.count());
    EXPECT_FALSE(db().tableExists(QStringLiteral("NADGN200202")));
    EXPECT_TRUE(c<QTableView>(*w, "DataGrid1").isHidden());
}

// The clerk clicks another person with a cell's editor open while another program holds the
// file: the cell's store, run as the click leaves the cell, is refused and told once; the
// person shown stays chosen, the value typed waiting in its cell. Once the file is free the
// click stores it and chooses the other person.
TEST_F(NadgodzinyDwaStanowiska, AClickOnAnotherPersonLeavesTheCellAndARefusalIsToldOnce)
{
    listy({1}, {7, 8});
    auto w = pokaz();
    auto& osoby = c(*w, "lstN2_0");
    wpisz(*w, 3, QStringLiteral("12"));
    db().exec(QStringLiteral("PRAGMA busy_timeout = 0"));
    inne->runControl(QStringLiteral("BEGIN IMMEDIATE"));
    dialogs.expectMessageStartingWith(QStringLiteral("Baza danych jest używana na innym stanowisku"))
        .withTitle(QStringLiteral("Błąd !"));
    kliknij(osoby, 0);
    EXPECT_TRUE(dialogs.verifyAllUsed());
    EXPECT_EQ(QStringLiteral("8. Jan Kowalski | 8. Jan Kowalski"), wybrana(osoby));
    EXPECT_EQ(8, w->model().prcId());
    EXPECT_EQ(QStringLiteral("12"), w->model().index(0, 3).data().toString());
    inne->runControl(QStringLiteral("ROLLBACK"));
    kliknij(osoby, 0);
    EXPECT_EQ(QStringLiteral("7. Jan Kowalski | 7. Jan Kowalski"), wybrana(osoby));
    EXPECT_EQ(12, dzien(1, 8).c[0]);
}

// A cell's store refused as the clerk left the cell (the editor closed, the value kept): "Nowa
// &Lista", by its key or by a click, tries that store first and, refused again, ends there: no
// question, no window. Once the file is free it stores the value, then asks.
TEST_F(NadgodzinyDwaStanowiska, NowaListaAfterARefusedCellTriesTheStoreBeforeItsQuestion)
{
    listy({1}, {7, 8});
    auto w = pokaz();
    auto& osoby = c(*w, "lstN2_0");
    wpisz(*w, 3, QStringLiteral("12"));
    db().exec(QStringLiteral("PRAGMA busy_timeout = 0"));
    inne->runControl(QStringLiteral("BEGIN IMMEDIATE"));
    const auto zajeta = [&] {
        dialogs.expectMessageStartingWith(QStringLiteral("Baza danych jest używana na innym stanowisku"))
            .withTitle(QStringLiteral("Błąd !"));
    };
    zajeta();
    kliknij(osoby, 0);
    ASSERT_TRUE(dialogs.verifyAllUsed());
    ASSERT_EQ(nullptr, qobject_cast<QLineEdit*>(c<QTableView>(*w, "DataGrid1").indexWidget(w->model().index(0, 3))));
    for (const bool klawisz : {true, false}) {
        SCOPED_TRACE(klawisz ? "by its key" : "by a click");
        zajeta();
        testsupport::inEventLoop([&] {
            if (klawisz)
                QTest::keyClick(w->windowHandle(), Qt::Key_L, Qt::AltModifier);
            else
                QTest::mouseClick(&c<QPushButton>(*w, "Command2"), Qt::LeftButton);
        });
        QCoreApplication::processEvents();
        EXPECT_TRUE(dialogs.verifyAllUsed());
        EXPECT_EQ(QStringLiteral("12"), w->model().index(0, 3).data().toString());
        EXPECT_EQ(8, w->model().prcId());
    }
    inne->runControl(QStringLiteral("ROLLBACK"));
    dialogs.expectQuestion(QStringLiteral("Czy na pewno utworzyć nową listę ?"), false);
    testsupport::inEventLoop([&] { QTest::mouseClick(&c<QPushButton>(*w, "Command2"), Qt::LeftButton); });
    EXPECT_TRUE(dialogs.verifyAllUsed());
    EXPECT_EQ(12, dzien(1, 8).c[0]);
}

// The clerk types into a cell, its editor still open, over a value another desk changed since,
// and presses a button of the window, by its key or by a click: the cell's store is refused
// and told once, and the button does nothing more (no picker, no question, no lists read);
// the file keeps the other desk's value, the lists show the file's totals, and the value
// typed waits in its cell. The button pressed again stores it first and acts. With nothing
// changed at the other desk, each key and click stores first and acts. "&Powrót" clicked over
// the refusal asks whether to close without storing, and No keeps the typing.
TEST_F(NadgodzinyDwaStanowiska, AButtonOverARefusedCellDoesNothingAndTheNextPressStoresTheTyping)
{
    listy({1}, {7, 8});
    const QString pytanieListy = QStringLiteral("Czy na pewno utworzyć nową listę ?");
    // what the button does once it acts, scripted; `przed` runs as its window is shown
    const auto anuluj = [](QDialog& d) { d.findChild<QPushButton*>(QStringLiteral("cmdAnuluj"))->click(); };
    struct Przycisk {
        const char* nazwa;
        const char* przycisk;
        Qt::Key klawisz; // Alt and it; none: a click only
        std::function<void(std::function<void()> przed)> dzialanie;
    };
    const std::vector<Przycisk> przyciski = {
        {"Nowa &Osoba", "Command3", Qt::Key_O,
         [&](std::function<void()> przed) {
             dialogs.expectWindow(QStringLiteral("frmWybPr"), [=](QDialog& d) {
                 przed();
                 anuluj(d);
             });
         }},
        {"Nowa &Lista", "Command2", Qt::Key_L,
         [&](std::function<void()> przed) {
             dialogs.expectQuestion(pytanieListy, true);
             dialogs.expectWindow(QStringLiteral("frmInputData"), [=](QDialog& d) {
                 przed();
                 anuluj(d);
             });
         }},
        {"Odśwież", "Command6", Qt::Key_unknown, [](std::function<void()>) {}},
    };
    const auto nacisnij = [](frmNadg& w, const Przycisk& p, bool klawisz) {
        testsupport::inEventLoop([&] {
            if (klawisz)
                QTest::keyClick(w.windowHandle(), p.klawisz, Qt::AltModifier);
            else
                QTest::mouseClick(&c<QPushButton>(w, p.przycisk), Qt::LeftButton);
        });
        QCoreApplication::processEvents();
    };
    QString wpis = QStringLiteral("10");
    for (const Przycisk& p : przyciski)
        for (const bool klawisz : {true, false}) {
            if (klawisz && p.klawisz == Qt::Key_unknown)
                continue;
            SCOPED_TRACE(std::string(p.nazwa) + (klawisz ? " by its key" : " by a click"));
            // one desk: stored first, then the button acts
            {
                auto w = pokaz();
                wpis = QString::number(wpis.toInt() + 1);
                wpisz(*w, 3, wpis);
                const int oczekiwane = wpis.toInt();
                int wTrakcie = -1;
                p.dzialanie([&] { wTrakcie = int(dzien(1, 8).c[0]); });
                nacisnij(*w, p, klawisz);
                EXPECT_TRUE(dialogs.verifyAllUsed());
                if (p.klawisz != Qt::Key_unknown)
                    EXPECT_EQ(oczekiwane, wTrakcie);
                EXPECT_EQ(oczekiwane, dzien(1, 8).c[0]);
            }
            // two desks: the other desk's value over the one this desk read
            auto w = pokaz();
            wpis = QString::number(wpis.toInt() + 1);
            const int inna = wpis.toInt() + 100;
            wpisz(*w, 3, wpis);
            zapiszInnego(8, inna);
            dialogs
                .expectMessageStartingWith(QStringLiteral("Rekord nadgodzin pracownika nr 8 (Jan Kowalski) za 01.2002 "
                                                          "został zmieniony przez innego użytkownika"))
                .withTitle(QStringLiteral("Błąd !"));
            nacisnij(*w, p, klawisz);
            EXPECT_TRUE(dialogs.verifyAllUsed());
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(inna, dzien(1, 8).c[0]);
            EXPECT_EQ(wpis, w->model().index(0, 3).data().toString());
            EXPECT_EQ(8, w->model().prcId());
            EXPECT_EQ(QStringLiteral("8. Jan Kowalski"), c(*w, "lstN2_0").currentItem()->text());
            const QString godziny = QString::number(inna) + QStringLiteral(",0");
            EXPECT_EQ(godziny, c(*w, "lstN2_1").item(1)->text());
            EXPECT_EQ(godziny, c(*w, "lstNData_1").item(0)->text());
            // pressed again: stored, then the button acts
            int wTrakcie = -1;
            p.dzialanie([&] { wTrakcie = int(dzien(1, 8).c[0]); });
            nacisnij(*w, p, klawisz);
            EXPECT_TRUE(dialogs.verifyAllUsed());
            if (p.klawisz != Qt::Key_unknown)
                EXPECT_EQ(wpis.toInt(), wTrakcie);
            EXPECT_EQ(wpis.toInt(), dzien(1, 8).c[0]);
        }

    // "&Powrót" clicked over the refusal: the question at once, No keeps the typing
    auto w = pokaz();
    wpisz(*w, 3, QStringLiteral("5"));
    zapiszInnego(8, 6);
    dialogs.expectMessageStartingWith(QStringLiteral("Rekord nadgodzin pracownika nr 8"))
        .withTitle(QStringLiteral("Błąd !"));
    dialogs.expectQuestion(QStringLiteral("Czy zamknąć okno bez zapisywania ?"), false);
    testsupport::inEventLoop([&] { QTest::mouseClick(&c<QPushButton>(*w, "Command1"), Qt::LeftButton); });
    EXPECT_TRUE(dialogs.verifyAllUsed());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(6, dzien(1, 8).c[0]);
    EXPECT_EQ(QStringLiteral("5"), w->model().index(0, 3).data().toString());
    testsupport::inEventLoop([&] { QTest::mouseClick(&c<QPushButton>(*w, "Command1"), Qt::LeftButton); });
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(5, dzien(1, 8).c[0]);
}

// What another program left under a name of February's overtime tables.
enum class Zamiast {
    Nic,       // the table dropped
    Widok,     // a view of its rows (kept in a table of another name)
    Wirtualna, // an fts5 table
    Tabela,    // the table itself, February's row of the register and its other table removed
};

class NadgodzinyPlikInnegoProgramu : public NadgodzinyDwaStanowiska {
protected:
    // The window's file made afresh as `nazwa`, its lists those of January and February 2002,
    // person 7 on both.
    QString nowyPlik(const QString& nazwa)
    {
        ctx.rs.rsSZ_PL.close();
        const QString plik = katalog.filePath(nazwa);
        ctx.Polaczenie = testdb::fullFile(plik);
        ctx.rs.rsSZ_PL.openTable(db(), QStringLiteral("SZ_PL"));
        ctx.rs.rsSZ_PL.setSort(QStringLiteral("NR"));
        listy({1, 2}, {7});
        return plik;
    }
    // Statements run on the file by another program: a connection of SQLite's own, which knows
    // fts5 (the program's connection knows no module). False where this SQLite lacks fts5.
    static bool wPliku(const QString& plik, const QString& sql)
    {
        sqlite3* h = nullptr;
        EXPECT_EQ(SQLITE_OK, sqlite3_open(QFile::encodeName(plik).constData(), &h));
        const int rc = sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
        const QString blad = QString::fromUtf8(sqlite3_errmsg(h));
        sqlite3_close(h);
        if (rc != SQLITE_OK && blad.contains(QLatin1String("no such module")))
            return false;
        EXPECT_EQ(SQLITE_OK, rc) << sql.toStdString() << ": " << blad.toStdString();
        return true;
    }
    // What the file holds under `nazwa`, as its schema tells it ("" for nothing).
    QString obiekt(const QString& nazwa)
    {
        return db()
            .scalar(QStringLiteral("SELECT type || ' ' || sql FROM sqlite_master WHERE name = ?"), {nazwa})
            .toText();
    }
};

// A month list whose table another program dropped, or replaced by a view or a virtual table,
// is refused naming the table when the window opens it (never shown as a list without
// persons), the window left usable: the other month opens, the list can be chosen again. Its
// removal is refused naming a view or a virtual table, nothing removed (the register keeps
// it, its other table stays); a table simply missing is no refusal, the list goes. Making
// the list again over what is left of its names (a view, a virtual table or the table
// itself, without the register's row) names it with the way on, nothing made; over nothing
// left it is made. Every box in Polish, never SQLite's text.
TEST_F(NadgodzinyPlikInnegoProgramu, AListsTableThatIsNoTableIsNamedOnOpeningRemovingAndMaking)
{
    struct Przypadek {
        Zamiast z;
        const char* tabela;
        const char* druga; // the list's other table
    };
    const Przypadek przypadki[] = {
        {Zamiast::Nic, "NADGN200202", "NADG200202"},       {Zamiast::Nic, "NADG200202", "NADGN200202"},
        {Zamiast::Widok, "NADGN200202", "NADG200202"},     {Zamiast::Widok, "NADG200202", "NADGN200202"},
        {Zamiast::Wirtualna, "NADGN200202", "NADG200202"}, {Zamiast::Wirtualna, "NADG200202", "NADGN200202"},
        {Zamiast::Tabela, "NADGN200202", "NADG200202"},    {Zamiast::Tabela, "NADG200202", "NADGN200202"},
    };
    const QString luty = QStringLiteral("SELECT COUNT(*) FROM NADG WHERE Rok = 2002 AND Mies = 2");
    const QString styczen = QStringLiteral("01.2002 Styczeń"), lutyLinia = QStringLiteral("02.2002 Luty");
    int nr = 0;
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(std::string(p.tabela) + " case " + std::to_string(int(p.z)));
        const QString plik = nowyPlik(QStringLiteral("Welmar%1.mdb").arg(++nr));
        const QString t = QString::fromLatin1(p.tabela), druga = QString::fromLatin1(p.druga);
        const QString usunLute = QStringLiteral("DELETE FROM NADG WHERE Rok = 2002 AND Mies = 2; DROP TABLE ") + druga;
        QString zamiana;
        QString slowa; // db::checkMonthTable's words
        switch (p.z) {
        case Zamiast::Nic:
            zamiana = QStringLiteral("DROP TABLE %1");
            slowa = QStringLiteral("brak tabeli %1");
            break;
        case Zamiast::Widok:
            zamiana = QStringLiteral("CREATE TABLE KOPIA AS SELECT * FROM %1; DROP TABLE %1; "
                                     "CREATE VIEW %1 AS SELECT * FROM KOPIA");
            slowa = QStringLiteral("w pliku bazy danych nazwę tabeli %1 nosi widok, a nie tabela");
            break;
        case Zamiast::Wirtualna:
            zamiana = QStringLiteral("DROP TABLE %1; CREATE VIRTUAL TABLE %1 USING fts5(PRC_ID, UWAGI)");
            slowa = QStringLiteral("w pliku bazy danych nazwę tabeli %1 nosi tabela wirtualna, a nie zwykła tabela");
            break;
        case Zamiast::Tabela:
            zamiana = usunLute;
            break;
        }
        if (!wPliku(plik, zamiana.replace(QLatin1String("%1"), t)))
            continue; // no fts5 in this SQLite
        slowa.replace(QLatin1String("%1"), t);
        const QString odmowa = QStringLiteral("Operacja nie została wykonana: ") + slowa + QLatin1Char('.')
                               + (p.z == Zamiast::Nic ? QStringLiteral("\n\n") + plik : QString());
        const auto odmowaSkrzynki = [&] { dialogs.expectMessage(odmowa).withIcon(ui::Icon::Critical); };

        if (p.z != Zamiast::Tabela)
            odmowaSkrzynki(); // February, the latest, chosen as the window opens
        auto w = pokaz();
        auto& miesiace = c(*w, "lstNData_0");
        auto& grid = c<QTableView>(*w, "DataGrid1");
        ASSERT_TRUE(dialogs.verifyAllUsed());
        if (p.z != Zamiast::Tabela) {
            EXPECT_EQ((QStringList{styczen, lutyLinia}), linie(*w, "lstNData_0"));
            EXPECT_EQ(0, c(*w, "lstN2_0").count());
            EXPECT_TRUE(grid.isHidden());
            EXPECT_FALSE(c<QPushButton>(*w, "Command5").isEnabled());
            // the window stays usable: January opens with its person, February is refused again
            kliknij(miesiace, 0);
            EXPECT_EQ(QStringList{"7. Jan Kowalski"}, linie(*w, "lstN2_0"));
            EXPECT_FALSE(grid.isHidden());
            EXPECT_TRUE(c<QPushButton>(*w, "Command5").isEnabled());
            odmowaSkrzynki();
            kliknij(miesiace, 1);
            EXPECT_TRUE(dialogs.verifyAllUsed());
            EXPECT_EQ(lutyLinia, miesiace.currentItem()->text());
            EXPECT_EQ(0, c(*w, "lstN2_0").count());
            EXPECT_TRUE(grid.isHidden());
            EXPECT_FALSE(c<QPushButton>(*w, "Command5").isEnabled());

            // removed: a table missing is nothing left; a view or a virtual table is refused
            const QString przed = obiekt(t);
            dialogs.expectQuestion(QStringLiteral("Czy na pewno usunąć zaznaczony miesiąc ?"), true);
            if (p.z != Zamiast::Nic)
                odmowaSkrzynki();
            c<QPushButton>(*w, "Command4").click();
            EXPECT_TRUE(dialogs.verifyAllUsed());
            if (p.z == Zamiast::Nic) {
                EXPECT_EQ(QStringList{styczen}, linie(*w, "lstNData_0"));
                EXPECT_EQ(0, db().scalar(luty).toInt());
                EXPECT_EQ(QString(), obiekt(druga));
            } else {
                EXPECT_EQ((QStringList{styczen, lutyLinia}), linie(*w, "lstNData_0"));
                EXPECT_EQ(1, db().scalar(luty).toInt()) << "nothing removed";
                EXPECT_TRUE(obiekt(druga).startsWith(QLatin1String("table CREATE TABLE"))) << "nothing removed";
                EXPECT_EQ(przed, obiekt(t));
                // the other program removes the rest of February, what it put in its place left
                ASSERT_TRUE(wPliku(plik, usunLute));
            }
        }

        // made again: over nothing left, made; over what is left, named with the way on
        const QString przed = obiekt(t);
        if (p.z == Zamiast::Nic) {
            nowaLista(*w, 2, 2002);
            EXPECT_TRUE(dialogs.verifyAllUsed());
            EXPECT_EQ((QStringList{styczen, lutyLinia}), linie(*w, "lstNData_0"));
            EXPECT_TRUE(db::checkMonthTable(db(), t));
            EXPECT_TRUE(db::checkMonthTable(db(), druga));
            continue;
        }
        QString sposob = p.z == Zamiast::Tabela ? QStringLiteral("W bazie danych pozostała tabela %1. Miesiąc nie "
                                                                 "został utworzony: zmień nazwę tej tabeli (albo usuń "
                                                                 "ją, gdy nie jest potrzebna) i utwórz miesiąc jeszcze "
                                                                 "raz.")
                                                      .arg(t)
                                                : slowa
                                                      + QStringLiteral(". Miesiąc nie został utworzony: zmień nazwę "
                                                                       "tego obiektu (albo usuń go, gdy nie jest "
                                                                       "potrzebny) i utwórz miesiąc jeszcze raz.");
        sposob[0] = sposob[0].toUpper();
        const QStringList liniePrzed = linie(*w, "lstNData_0");
        nowaLista(*w, 2, 2002, [&] { dialogs.expectMessage(sposob).withIcon(ui::Icon::Exclamation); });
        EXPECT_TRUE(dialogs.verifyAllUsed());
        EXPECT_EQ(0, db().scalar(luty).toInt()) << "nothing made";
        EXPECT_EQ(QString(), obiekt(druga)) << "nothing made";
        EXPECT_EQ(przed, obiekt(t));
        EXPECT_EQ(liniePrzed, linie(*w, "lstNData_0"));
    }
}

} // namespace
