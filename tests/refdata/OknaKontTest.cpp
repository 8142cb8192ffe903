#include "core/AppContext.h"
#include "refdata/ui/WyborKonta.h"
#include "refdata/ui/frmKonta.h"
#include "support/ScriptedDialogsGTest.h"
#include "support/TestDb.h"
#include "ListaSlownika.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using namespace refdatatest;

using refdata::frmKonta;

class OknaKont : public testsupport::DialogsTest {
protected:
    void SetUp() override
    {
        ctx.Polaczenie = testdb::full();
        ctx.dialogs = &dialogs;
    }
    void konto(int nr, const QString& skrot, const db::Value& zba = 0)
    {
        ctx.db().exec(QStringLiteral("INSERT INTO KONTA (Nr, skrot, Nazwa, konto, zba) VALUES (?, ?, '', '', ?)"),
                      {nr, skrot, zba});
    }
    QStringList numery()
    {
        QStringList t;
        for (const auto& w : ctx.db().query(QStringLiteral("SELECT Nr FROM KONTA ORDER BY Nr")))
            t << w[0].toText();
        return t;
    }
    static void opusc(QWidget* box) { windowtest::focusOut(*box); }

    core::AppContext ctx;
};

TEST_F(OknaKont, ANewAccountTakesTheLowestFreeNumberAndStartsAsANewAccount)
{
    const struct {
        const char* name;
        std::vector<int> zajete;
        int nowy;
    } cases[] = {{"gap", {1, 2, 4}, 3}, {"none free below", {1, 2, 3}, 4}, {"one free", {2, 3}, 1}, {"empty", {}, 1}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        ctx.db().exec(QStringLiteral("DELETE FROM KONTA"));
        for (int nr : k.zajete)
            konto(nr, QStringLiteral("K%1").arg(nr));
        frmKonta w(ctx);
        c<QPushButton>(w, "cmdNowy")->click();
        EXPECT_EQ(1, ctx.db().scalar("SELECT zba FROM KONTA WHERE Nr = ?", {k.nowy}).toInt());
        EXPECT_EQ(QStringLiteral("%1").arg(k.nowy, 2, 10, QLatin1Char('0')),
                  c<QTreeWidget>(w, "lvwLista")->currentItem()->text(0));
        EXPECT_EQ(QString::number(k.nowy), c<QLineEdit>(w, "txtNrwew")->text());
        EXPECT_TRUE(c<QRadioButton>(w, "optZBA_1")->isChecked());
        EXPECT_TRUE(c<QLineEdit>(w, "txtSkrot")->isEnabled());
    }
}

TEST_F(OknaKont, RenumberingTakesOnlyAFreeNumber)
{
    konto(1, "Jeden");
    konto(2, "Dwa");
    frmKonta w(ctx);
    auto* lista = c<QTreeWidget>(w, "lvwLista");
    EXPECT_EQ((QStringList{"01 JEDEN", "02 DWA"}), wpisy(lista));
    EXPECT_EQ("02", lista->currentItem()->text(0)); // the last account is shown first
    EXPECT_EQ(200, w.property("tematPomocy").toInt());

    auto* nr = c<QLineEdit>(w, "txtNrwew");
    nr->setText("1");
    kliknij(lista, "01"); // saves the shown account: 1 is taken, it keeps 2
    EXPECT_EQ((QStringList{"1", "2"}), numery());
    EXPECT_EQ("Jeden", c<QLineEdit>(w, "txtSkrot")->text());

    kliknij(lista, "02");
    nr->setText("7");
    c<QLineEdit>(w, "txtNazwa")->setText("Bank Siedem");
    c<QPushButton>(w, "cmdPowrot")->click();
    EXPECT_EQ((QStringList{"1", "7"}), numery());
    EXPECT_EQ("Bank Siedem", ctx.db().scalar("SELECT Nazwa FROM KONTA WHERE Nr = 7").toText());

    frmKonta w2(ctx);
    EXPECT_EQ((QStringList{"01 JEDEN", "07 DWA"}), wpisy(c<QTreeWidget>(w2, "lvwLista")));
}

TEST_F(OknaKont, TheNumberBoxIsCorrectedWhenLeft)
{
    konto(3, "Trzy");
    frmKonta w(ctx);
    auto* nr = c<QLineEdit>(w, "txtNrwew");
    for (const char* zly : {"0", "-3", "ab"}) {
        nr->setText(zly);
        opusc(nr);
        EXPECT_EQ("3", nr->text()) << zly;
    }
    nr->setText("05");
    opusc(nr);
    EXPECT_EQ("5", nr->text());
}

TEST_F(OknaKont, ZbaOutsideItsCodesIsSavedAsLeftOut)
{
    konto(1, "A", 9);
    konto(2, "B", 2);
    frmKonta w(ctx);
    auto* lista = c<QTreeWidget>(w, "lvwLista");
    EXPECT_TRUE(c<QRadioButton>(w, "optZBA_2")->isChecked());
    kliknij(lista, "01");
    EXPECT_TRUE(c<QRadioButton>(w, "optZBA_0")->isChecked());
    c<QLineEdit>(w, "txtKonto")->setText("12345678-1");
    kliknij(lista, "02");
    EXPECT_EQ(0, ctx.db().scalar("SELECT zba FROM KONTA WHERE Nr = 1").toInt());
    EXPECT_EQ(2, ctx.db().scalar("SELECT zba FROM KONTA WHERE Nr = 2").toInt());
}

TEST_F(OknaKont, WithoutAccountsOnlyNowyPowrotAndHelpAct)
{
    frmKonta w(ctx);
    for (const char* n : {"txtSkrot", "txtNazwa", "txtKonto", "txtNrwew", "optZBA_0", "cmdUsun"})
        EXPECT_FALSE(c<QWidget>(w, n)->isEnabled()) << n;
    for (const char* n : {"cmdNowy", "cmdPowrot", "cmdHelp"})
        EXPECT_TRUE(c<QWidget>(w, n)->isEnabled()) << n;
}

TEST_F(OknaKont, DeletingAsksOnce)
{
    konto(1, "A");
    konto(2, "B");
    frmKonta w(ctx);
    dialogs.expectQuestion("Czy na pewno usunąć wybrane konto bankowe z listy kont ?", true);
    c<QPushButton>(w, "cmdUsun")->click();
    EXPECT_EQ((QStringList{"1"}), numery());
    EXPECT_EQ((QStringList{"01 A"}), wpisy(c<QTreeWidget>(w, "lvwLista")));
}

TEST_F(OknaKont, ThePickerGivesTheNumberOfTheChosenLineOrMinusOne)
{
    konto(3, "Abc");
    konto(12, "Xy");
    dialogs.expectWindow("frmWybKonta", [](QDialog& d) {
        auto* lista = d.findChild<QListWidget*>("lstLista");
        EXPECT_EQ(2, lista->count());
        EXPECT_EQ("12. Xy", lista->currentItem()->text()); // the last line is selected
        d.findChild<QPushButton*>("cmdWybierz")->click();
    });
    EXPECT_EQ(12, refdata::WybierzKonto(ctx));

    dialogs.expectWindow("frmWybKonta", [](QDialog& d) {
        d.findChild<QListWidget*>("lstLista")->setCurrentRow(0);
        d.findChild<QPushButton*>("cmdAnuluj")->click();
    });
    EXPECT_EQ(-1, refdata::WybierzKonto(ctx));

    dialogs.expectWindow("frmWybKonta", [](QDialog& d) { d.reject(); }); // the close box
    EXPECT_EQ(-1, refdata::WybierzKonto(ctx));
}

TEST_F(OknaKont, ThePickerWithoutAccountsSaysSoAndCanOnlyBeCancelled)
{
    dialogs.expectMessage("Brak zdefiniowanych kont bankowych").withIcon(ui::Icon::Exclamation);
    dialogs.expectWindow("frmWybKonta", [](QDialog& d) {
        EXPECT_FALSE(d.findChild<QPushButton*>("cmdWybierz")->isEnabled());
        d.findChild<QPushButton*>("cmdAnuluj")->click();
    });
    EXPECT_EQ(-1, refdata::WybierzKonto(ctx));
}

} // namespace
