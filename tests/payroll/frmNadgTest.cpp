#include "payroll/ui/frmNadg.h"

#include "Okna.h"
#include "support/InEventLoop.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>
#include <gtest/gtest.h>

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

} // namespace
