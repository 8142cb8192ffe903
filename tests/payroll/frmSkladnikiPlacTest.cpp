#include "Miesiace.h"
#include "Okna.h"
#include "payroll/ui/frmSkladnikiPlac.h"
#include "ui/DlugoscPola.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

using payroll::frmSkladnikiPlac;

const QString PytanieZapisu = QStringLiteral("Czy zapisać wprowadzone zmiany?");

class frmSkladnikiPlacTest : public testpayroll::OknoTest {
protected:
    QStringList tabela() { return testpayroll::wiersze(db(), QStringLiteral("SELECT * FROM SZ_PL ORDER BY NR")); }
    template <class T>
    static T* c(QWidget& w, const QString& nazwa, int n)
    {
        T* x = w.findChild<T*>(nazwa + QLatin1Char('_') + QString::number(n));
        EXPECT_NE(nullptr, x) << nazwa.toStdString() << n;
        return x;
    }
    static QCheckBox* akt(QWidget& w, int n) { return c<QCheckBox>(w, QStringLiteral("chkAkt"), n); }
};

TEST_F(frmSkladnikiPlacTest, ShowsTheTableAndClosingWithoutEditsAsksAndWritesNothing)
{
    db().exec("UPDATE SZ_PL SET Zus = 't', KodZUS = '07', kodswprz = '151' WHERE NR = 7");
    db().exec("UPDATE SZ_PL SET naz_sk = 'Zaliczka', Ubzdr = 'T' WHERE NR = 31");
    ctx.rs.rsSZ_PL.requery();
    const QStringList przed = tabela();
    frmSkladnikiPlac w(ctx);
    EXPECT_EQ("Składniki zmienne płac", w.windowTitle());
    EXPECT_EQ(90, w.property("tematPomocy").toInt());
    EXPECT_EQ(0, w.findChild<QTabWidget*>("tabSkladniki")->currentIndex());
    EXPECT_EQ("Płaca zasadnicza", c<QLineEdit>(w, "txtNazwa", 1)->text());
    EXPECT_TRUE(akt(w, 1)->isChecked());
    EXPECT_TRUE(c<QCheckBox>(w, "chkZUS", 7)->isChecked()); // "t" is set
    EXPECT_EQ("07", c<QLineEdit>(w, "txtK1", 7)->text());
    EXPECT_EQ("151", c<QLineEdit>(w, "txtK2", 7)->text());
    EXPECT_EQ("Zaliczka", c<QLineEdit>(w, "txtNazwa", 31)->text());
    EXPECT_TRUE(c<QCheckBox>(w, "chkUbzdr", 31)->isChecked());
    EXPECT_EQ(nullptr, w.findChild<QLineEdit*>("txtK1_31")); // minus components carry no codes
    EXPECT_EQ(20, ui::DlugoscPola(*c<QLineEdit>(w, "txtNazwa", 45)));
    EXPECT_FALSE(w.Zmiany);
    windowtest::click(w, "Command1");
    EXPECT_EQ(przed, tabela());
}

TEST_F(frmSkladnikiPlacTest, TheActiveToggleFlipsTheShownPageAndNoDropsTheEdits)
{
    db().exec("UPDATE SZ_PL SET Akt = 'T' WHERE NR BETWEEN 16 AND 30");
    ctx.rs.rsSZ_PL.requery();
    const QStringList przed = tabela();
    const payroll::Skladniki tablice = ctx.skladniki;
    frmSkladnikiPlac w(ctx);
    w.findChild<QTabWidget*>("tabSkladniki")->setCurrentIndex(1);
    windowtest::click(w, "Command2");
    for (int n = 16; n <= 30; ++n)
        EXPECT_FALSE(akt(w, n)->isChecked()) << n;
    windowtest::click(w, "Command2");
    for (int n = 16; n <= 30; ++n)
        EXPECT_TRUE(akt(w, n)->isChecked()) << n;
    EXPECT_TRUE(akt(w, 1)->isChecked()); // the other pages keep theirs
    EXPECT_FALSE(akt(w, 3)->isChecked());
    EXPECT_TRUE(w.Zmiany);
    c<QLineEdit>(w, "txtNazwa", 5)->setText("Wysługa lat");
    dialogs.expectQuestion(PytanieZapisu, false);
    windowtest::click(w, "Command1");
    EXPECT_EQ(przed, tabela());
    EXPECT_EQ(tablice.NazSp, ctx.skladniki.NazSp);
    EXPECT_EQ(tablice.AktSp, ctx.skladniki.AktSp);
}

TEST_F(frmSkladnikiPlacTest, YesWritesEveryRowAndTheRunTakesTheNewDefinitionsAtOnce)
{
    db().exec("UPDATE SZ_PL SET Brutto = 't' WHERE NR = 4");
    db().exec("UPDATE SZ_PL SET KodZUS = '99' WHERE NR = 40");
    ctx.rs.rsSZ_PL.requery();
    frmSkladnikiPlac w(ctx);
    c<QLineEdit>(w, "txtNazwa", 5)->setText("Wysługa lat");
    c<QLineEdit>(w, "txtK1", 5)->setText("21");
    akt(w, 5)->setChecked(true);
    c<QCheckBox>(w, "chkBr", 2)->setChecked(false);
    akt(w, 45)->setChecked(true);
    dialogs.expectQuestion(PytanieZapisu, true);
    w.reject(); // Esc and the close box end here too

    const QStringList t = tabela();
    EXPECT_EQ("2|Premia|N|T|T|T||", t[1]);
    EXPECT_EQ("4||T|N|N|N||", t[3]); // a lower-case flag is written back as "T"
    EXPECT_EQ("5|Wysługa lat|N|N|N|T|21|", t[4]);
    EXPECT_EQ("40||N|N|N|N|99|", t[39]);
    EXPECT_EQ("45||N|N|N|T||", t[44]);
    EXPECT_EQ("Wysługa lat", ctx.skladniki.NazSp[5]);
    EXPECT_TRUE(ctx.skladniki.AktSp[5]);
    EXPECT_FALSE(ctx.skladniki.BrSp[2]);
    EXPECT_TRUE(ctx.skladniki.AktSm[15]);
}

TEST_F(frmSkladnikiPlacTest, AFailedSaveKeepsTheWindowUnlessTheUserClosesWithoutSaving)
{
    const QStringList przed = tabela();
    db().exec("CREATE TRIGGER odmowa BEFORE UPDATE ON SZ_PL BEGIN SELECT RAISE(ABORT, 'odmowa'); END");
    frmSkladnikiPlac w(ctx);
    w.show();
    c<QLineEdit>(w, "txtNazwa", 5)->setText("Wysługa lat");
    for (const bool zamknij : {false, true}) {
        dialogs.expectQuestion(PytanieZapisu, true);
        dialogs.expectMessageStartingWith("Operacja nie została wykonana").withTitle("Błąd !");
        dialogs.expectQuestion("Zmiany nie zostały zapisane. Czy zamknąć okno bez zapisywania ?", zamknij);
        windowtest::click(w, "Command1");
        EXPECT_EQ(!zamknij, w.isVisible());
        EXPECT_EQ("Wysługa lat", c<QLineEdit>(w, "txtNazwa", 5)->text());
    }
    EXPECT_EQ(przed, tabela());
}

} // namespace
