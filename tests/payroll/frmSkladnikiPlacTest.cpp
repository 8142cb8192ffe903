#include "Miesiace.h"
#include "Okna.h"
#include "payroll/ui/frmSkladnikiPlac.h"
#include "ui/DlugoscPola.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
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
    frmSkladnikiPlac w(ctx);
    const payroll::Skladniki tablice = ctx.skladniki; // as the window read them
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
        dialogs
            .expectMessage("Rekord składnika nr 5 nie został zapisany: narusza regułę zapisaną w bazie danych. "
                           "Zmiany nie zostały zapisane.")
            .withTitle("Błąd !");
        dialogs.expectQuestion("Czy zamknąć okno bez zapisywania ?", zamknij);
        windowtest::click(w, "Command1");
        EXPECT_EQ(!zamknij, w.isVisible());
        EXPECT_EQ("Wysługa lat", c<QLineEdit>(w, "txtNazwa", 5)->text());
    }
    EXPECT_EQ(przed, tabela());
}

// Two desks on one file: the window is desk B, whose run read the components at its start;
// desk A, another copy of the program, changes them meanwhile.
class DwaStanowiskaSkladnikow : public frmSkladnikiPlacTest {
protected:
    void SetUp() override
    {
        frmSkladnikiPlacTest::SetUp();
        ctx.rs.rsSZ_PL.close();
        ctx.Polaczenie = testdb::fullFile(katalog.filePath(QStringLiteral("Welmar.mdb")));
        ctx.rs.rsSZ_PL.openTable(db(), QStringLiteral("SZ_PL"));
        ctx.rs.rsSZ_PL.setSort(QStringLiteral("NR"));
        payroll::WczytajSkladnikiPlac(ctx.rs.rsSZ_PL, ctx.skladniki);
        deskA = db::Database::openExisting(katalog.filePath(QStringLiteral("Welmar.mdb")));
    }
    void przyA(int nr, const char* nazwa)
    {
        deskA->exec(QStringLiteral("UPDATE SZ_PL SET naz_sk = ? WHERE NR = ?"), {QString::fromUtf8(nazwa), nr});
    }
    QString nazwa(int nr)
    {
        return db().scalar(QStringLiteral("SELECT naz_sk FROM SZ_PL WHERE NR = ?"), {nr}).toText();
    }
    // Closing with Yes to the save, refused over component 5, then the closing question.
    void zamknijZOdmowa(frmSkladnikiPlac& w, bool zamknij);
    QTemporaryDir katalog;
    std::unique_ptr<db::Database> deskA;
};

// The refusal has just said that nothing was stored: the question does not say it again.
const QString PytanieZamkniecia = QStringLiteral("Czy zamknąć okno bez zapisywania ?");
const QString OdmowaSkladnika5 = QStringLiteral(
    "Rekord składnika nr 5 został zmieniony przez innego użytkownika po odczytaniu. Zmiany nie zostały zapisane.\n"
    "Inny użytkownik zmienił też pole zmienione tutaj. W bazie jest teraz:\nNazwa składnika: Dodatek A\nZapisz "
    "ponownie, aby wpisać swoją zmianę w miejsce zmiany innego użytkownika w tym samym polu (jego zmiany innych "
    "pól zostaną zachowane), albo wyjdź bez zapisywania, aby zachować jego zmiany.");

void DwaStanowiskaSkladnikow::zamknijZOdmowa(frmSkladnikiPlac& w, bool zamknij)
{
    dialogs.expectQuestion(PytanieZapisu, true);
    dialogs.expectMessage(OdmowaSkladnika5).withTitle("Błąd !");
    dialogs.expectQuestion(PytanieZamkniecia, zamknij);
    windowtest::click(w, "Command1");
    dialogs.verifyAllUsed();
}

// The window shows the file as it is when it opens; refused over the same component, it
// shows the file's values with the clerk's typed ones kept, and saving again stores his.
TEST_F(DwaStanowiskaSkladnikow, ARefusedSaveShowsTheFileAndASecondSaveStoresTheClerks)
{
    przyA(3, "Nagroda");
    {
        frmSkladnikiPlac w(ctx);
        EXPECT_EQ("Nagroda", c<QLineEdit>(w, "txtNazwa", 3)->text()) << "desk A's change after the start";
        EXPECT_EQ("Nagroda", ctx.skladniki.NazSp[3]);
        EXPECT_FALSE(w.Zmiany);
    }

    frmSkladnikiPlac w(ctx);
    w.show();
    przyA(5, "Dodatek A");
    przyA(6, "Dodatek 6");
    c<QLineEdit>(w, "txtNazwa", 5)->setText("Dodatek B");
    c<QLineEdit>(w, "txtNazwa", 8)->setText("Premia B");
    zamknijZOdmowa(w, false);
    ASSERT_TRUE(w.isVisible());
    EXPECT_EQ("Dodatek B", c<QLineEdit>(w, "txtNazwa", 5)->text());
    EXPECT_EQ("Dodatek 6", c<QLineEdit>(w, "txtNazwa", 6)->text()) << "the file's value in a box left alone";
    EXPECT_EQ("Premia B", c<QLineEdit>(w, "txtNazwa", 8)->text());
    EXPECT_TRUE(w.Zmiany);
    EXPECT_EQ("Dodatek A", nazwa(5));

    dialogs.expectQuestion(PytanieZapisu, true);
    windowtest::click(w, "Command1");
    dialogs.verifyAllUsed();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ("Dodatek B", nazwa(5));
    EXPECT_EQ("Dodatek 6", nazwa(6));
    EXPECT_EQ("Premia B", nazwa(8));
    EXPECT_EQ("Nagroda", nazwa(3));
    EXPECT_EQ("Dodatek 6", ctx.skladniki.NazSp[6]);
}

// Leaving without saving after the refusal keeps the other desk's value, and nothing of the
// clerk's is left to be sent later: the window opened again shows the file.
TEST_F(DwaStanowiskaSkladnikow, LeavingAfterARefusalKeepsTheOtherDesksValue)
{
    frmSkladnikiPlac w(ctx);
    w.show();
    przyA(5, "Dodatek A");
    c<QLineEdit>(w, "txtNazwa", 5)->setText("Dodatek B");
    zamknijZOdmowa(w, true);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ("Dodatek A", nazwa(5));
    EXPECT_FALSE(ctx.rs.rsSZ_PL.hasPending());
    frmSkladnikiPlac znowu(ctx);
    EXPECT_EQ("Dodatek A", c<QLineEdit>(znowu, "txtNazwa", 5)->text());
    EXPECT_FALSE(znowu.Zmiany);
}

// Other fields of the same components changed at both desks are all stored, with no
// refusal: desk A names component 5 and turns component 3's gross flag on, the clerk names
// component 3 and turns component 5's gross flag on.
TEST_F(DwaStanowiskaSkladnikow, OtherFieldsOfOneComponentChangedAtBothDesksAreBothStored)
{
    frmSkladnikiPlac w(ctx);
    w.show();
    przyA(5, "Dodatek A");
    deskA->exec(QStringLiteral("UPDATE SZ_PL SET Brutto = 'T' WHERE NR = 3"));
    c<QLineEdit>(w, "txtNazwa", 3)->setText("Nagroda");
    c<QCheckBox>(w, "chkBr", 5)->setChecked(true);
    dialogs.expectQuestion(PytanieZapisu, true);
    windowtest::click(w, "Command1");
    dialogs.verifyAllUsed();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ((std::vector<std::vector<db::Value>>{{3, "Nagroda", "T"}, {5, "Dodatek A", "T"}}),
              db().query(QStringLiteral("SELECT NR, naz_sk, Brutto FROM SZ_PL WHERE NR IN (3, 5) ORDER BY NR")));
}

// In a file whose SZ_PL the set-up could not key, a refusal over a field the clerk did not
// change, with two components changed, names no component rather than the wrong one.
TEST_F(DwaStanowiskaSkladnikow, WithoutTheKeyARefusalOfOneOfTwoChangedComponentsNamesNoWrongOne)
{
    ctx.rs.rsSZ_PL.close();
    deskA->exec(QStringLiteral("DROP INDEX IF EXISTS SZ_PL_KLUCZ"));
    ctx.Polaczenie = db::Database::openExisting(katalog.filePath(QStringLiteral("Welmar.mdb")));
    ctx.rs.rsSZ_PL.openTable(db(), QStringLiteral("SZ_PL"));
    ctx.rs.rsSZ_PL.setSort(QStringLiteral("NR"));
    frmSkladnikiPlac w(ctx);
    w.show();
    przyA(5, "Dodatek A");
    c<QCheckBox>(w, "chkBr", 3)->setChecked(true);
    c<QCheckBox>(w, "chkBr", 5)->setChecked(true);
    dialogs.expectQuestion(PytanieZapisu, true);
    dialogs
        .expectMessage(QStringLiteral("Rekord składnika został zmieniony przez innego użytkownika po odczytaniu. "
                                      "Zmiany nie zostały zapisane.\nZapisz ponownie, aby wpisać swoje zmiany w "
                                      "miejsce zmian innego użytkownika w tych samych polach (jego zmiany innych "
                                      "pól zostaną zachowane), albo wyjdź bez zapisywania, aby zachować jego "
                                      "zmiany."))
        .withTitle("Błąd !");
    dialogs.expectQuestion(PytanieZamkniecia, true);
    windowtest::click(w, "Command1");
    dialogs.verifyAllUsed();
    EXPECT_EQ("Dodatek A", nazwa(5));
}

} // namespace
