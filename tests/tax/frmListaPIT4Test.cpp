#include "Miesiac.h"
#include "core/AppContext.h"
#include "support/Kwoty.h"
#include "support/ScriptedDialogsGTest.h"
#include "support/TestDb.h"
#include "support/WindowTest.h"
#include "tax/ui/frmListaPIT4.h"
#include "tax/ui/frmListaPIT4Nowy.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

using namespace tax;

using testsupport::zl;

QStringList pozycje(const QListWidget& l)
{
    QStringList t;
    for (int i = 0; i < l.count(); ++i)
        t << l.item(i)->text();
    return t;
}

class Rejestr : public testsupport::DialogsTest {
protected:
    void SetUp() override
    {
        ctx.Polaczenie = testdb::full();
        ctx.dialogs = &dialogs;
        ctx.zegar.setToday(QDate(2002, 3, 15));
    }
    void dekl(int rok, int mies, int nr, const char* us = "US Kraków")
    {
        ctx.db().exec("INSERT INTO PIT4 (Rok, Mies, id_dekl, us, kup_1, przy_1, przekazano, nr_p_1) "
                      "VALUES (?, ?, ?, ?, ?, 3, 7, 1)",
                      {rok, mies, nr, us ? db::Value(us) : db::Value(db::null), zl("10")});
    }
    db::Value pole(const char* nazwa, int rok, int mies, int nr)
    {
        return ctx.db().scalar(QStringLiteral("SELECT %1 FROM PIT4 WHERE Rok = ? AND Mies = ? AND id_dekl = ?")
                                   .arg(QString::fromLatin1(nazwa)),
                               {rok, mies, nr});
    }
    static void wybierz(frmListaPIT4& w, const QString& tekst)
    {
        w.ui.lstLista->setCurrentItem(w.ui.lstLista->findItems(tekst, Qt::MatchExactly).value(0));
    }
    static void opusc(QLineEdit* p, const QString& tekst)
    {
        p->setText(tekst);
        windowtest::focusOut(*p);
    }
    core::AppContext ctx;
};

TEST_F(Rejestr, AnEmptyRegisterDisablesThePagesButCreates)
{
    frmListaPIT4 w(ctx);
    EXPECT_EQ(0, w.ui.lstLista->count());
    EXPECT_FALSE(w.ui.cmdUsun->isEnabled());
    EXPECT_FALSE(w.ui.cmdDrukuj->isEnabled());
    EXPECT_FALSE(w.strona0.txtRok->isEnabled());
    EXPECT_FALSE(w.txtSumaWyplat[0]->isEnabled());
    EXPECT_FALSE(w.txtNalZaliczki2[7]->isEnabled());

    dialogs.expectWindow("frmListaPIT4Nowy", [](QDialog& d) {
        windowtest::click(d, "cmdDalej");
        return ui::ScriptedDialogs::WindowResult;
    });
    dialogs.expectQuestion("Brak miesiąca na Liście Płac. Czy utworzyć pustą deklarację ?", true);
    w.ui.cmdNowy->click();
    EXPECT_EQ(QStringList{"20020300"}, pozycje(*w.ui.lstLista));
    EXPECT_EQ("20020300", w.ui.lstLista->currentItem()->text());
    EXPECT_EQ("0", w.strona0.txtNumer->text());
    EXPECT_TRUE(w.ui.cmdUsun->isEnabled());
    EXPECT_TRUE(w.strona0.txtRok->isEnabled());
}

TEST_F(Rejestr, OpensOnTheLatestDeclarationUnchanged)
{
    dekl(2002, 3, 1);
    dekl(2002, 3, 0);
    dekl(2001, 12, 5);
    frmListaPIT4 w(ctx);
    EXPECT_EQ((QStringList{"20011205", "20020300", "20020301"}), pozycje(*w.ui.lstLista));
    EXPECT_EQ("20020301", w.ui.lstLista->currentItem()->text());
    EXPECT_FALSE(w.Zmiana());
    EXPECT_EQ("1", w.strona0.txtNumer->text());
    EXPECT_EQ("10,00", w.txtSumaWyplat[0]->text());
    EXPECT_EQ("3", w.txtLiczbaPod[0]->text());
    EXPECT_EQ("01", w.txtNr[0]->text());
    // przekazano 7 shows "0 - "; the payment section is never editable
    EXPECT_TRUE(w.strona1.optSposob_0->isChecked());
    EXPECT_FALSE(w.strona1.txtKwotaPrzek->isEnabled());
    EXPECT_FALSE(w.strona1.dtpDataPrzek->isEnabled());
    EXPECT_FALSE(w.strona1.optSposob_1->isEnabled());
    EXPECT_TRUE(w.txtNr[0]->isReadOnly());
}

TEST_F(Rejestr, AnEditIsStoredWhenAnotherEntryIsChosenAndTheKeyMayChange)
{
    dekl(2002, 3, 1);
    dekl(2002, 3, 0);
    dekl(2001, 12, 5);
    frmListaPIT4 w(ctx);
    w.txtSumaWyplat[0]->setText("12");
    EXPECT_TRUE(w.Zmiana());
    wybierz(w, "20011205");
    EXPECT_EQ(db::Value(zl("12")), pole("kup_1", 2002, 3, 1));
    EXPECT_EQ("5", w.strona0.txtNumer->text());
    EXPECT_EQ("20011205", w.ui.lstLista->currentItem()->text());

    wybierz(w, "20020300");
    w.strona0.txtNumer->setText("2");
    wybierz(w, "20020301");
    EXPECT_EQ((QStringList{"20011205", "20020301", "20020302"}), pozycje(*w.ui.lstLista));
    EXPECT_EQ(db::Value("US Kraków"), pole("us", 2002, 3, 2));
    EXPECT_EQ("1", w.strona0.txtNumer->text());
}

// The file's PIT4 carries columns of another program's ("Opłata", "uwagi x"), each holding a
// value: the register opens, stores an edit and a changed key as on any file, with no box,
// and leaves those columns as they are.
TEST_F(Rejestr, ColumnsOfAnotherProgramAreLeftAsTheyAre)
{
    ctx.db().exec("ALTER TABLE PIT4 ADD COLUMN \"Opłata\" TEXT");
    ctx.db().exec("ALTER TABLE PIT4 ADD COLUMN \"uwagi x\" TEXT");
    dekl(2002, 3, 1);
    dekl(2001, 12, 5);
    ctx.db().exec("UPDATE PIT4 SET \"Opłata\" = 'zł ' || id_dekl, \"uwagi x\" = 'ręcznie'");
    const auto obce = [this] {
        QStringList t;
        for (const auto& w : ctx.db().query("SELECT id_dekl, \"Opłata\", \"uwagi x\" FROM PIT4 ORDER BY id_dekl"))
            t << w[0].toText() + ' ' + w[1].toText() + ' ' + w[2].toText();
        return t;
    };
    const QStringList przed = obce();
    frmListaPIT4 w(ctx);
    EXPECT_EQ("10,00", w.txtSumaWyplat[0]->text());
    w.txtSumaWyplat[0]->setText("12");
    wybierz(w, "20011205");
    EXPECT_EQ(db::Value(zl("12")), pole("kup_1", 2002, 3, 1));
    w.strona0.txtNumer->setText("6");
    wybierz(w, "20020301");
    EXPECT_EQ((QStringList{"20011206", "20020301"}), pozycje(*w.ui.lstLista));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.logText().toStdString();
    EXPECT_EQ((QStringList{"1 zł 1 ręcznie", "6 zł 5 ręcznie"}), obce());
    EXPECT_EQ((QStringList{"1 zł 1 ręcznie", "5 zł 5 ręcznie"}), przed);
}

TEST_F(Rejestr, AmountAndCountBoxesAreMadeNumericWhenLeft)
{
    dekl(2002, 3, 1);
    dekl(2002, 3, 2);
    frmListaPIT4 w(ctx);
    opusc(w.txtSumaWyplat[0], "abc");
    EXPECT_EQ("0.00", w.txtSumaWyplat[0]->text());
    opusc(w.txtNalZaliczki2[3], "12");
    EXPECT_EQ("12", w.txtNalZaliczki2[3]->text());
    opusc(w.txtLiczbaPod[0], "x");
    EXPECT_EQ("0", w.txtLiczbaPod[0]->text());
    wybierz(w, "20020301");
    EXPECT_EQ(db::Value(Currency()), pole("kup_1", 2002, 3, 2));
    EXPECT_EQ(db::Value(zl("12")), pole("pob_zal_13", 2002, 3, 2));
    EXPECT_EQ(db::Value(0), pole("przy_1", 2002, 3, 2));
    wybierz(w, "20020302");
    EXPECT_EQ("12,00", w.txtNalZaliczki2[3]->text());
}

TEST_F(Rejestr, TheCloseBoxLosesAnEditAndReturnKeepsIt)
{
    dekl(2002, 3, 1);
    {
        frmListaPIT4 w(ctx);
        w.strona0.txtImie->setText("Jan");
        w.reject();
    }
    EXPECT_TRUE(pole("Imie", 2002, 3, 1).isNull());
    frmListaPIT4 w(ctx);
    w.strona0.txtImie->setText("Jan");
    w.ui.cmdPowrot->click();
    EXPECT_EQ(QDialog::Accepted, w.result());
    EXPECT_EQ(db::Value("Jan"), pole("Imie", 2002, 3, 1));
}

TEST_F(Rejestr, StoredTextsLongerThanTheirBoxesAreShownAndStoredBackWhole)
{
    dekl(2002, 3, 1);
    const QString us = QString(150, QLatin1Char('u'));                                        // the box takes 130
    const QString roznica = QStringLiteral("wyjaśnienie\n") + QString(600, QLatin1Char('r')); // the box takes 560
    ctx.db().exec("UPDATE PIT4 SET us = ?, roznica = ?", {us, roznica});
    frmListaPIT4 w(ctx);
    EXPECT_EQ(us, w.strona0.txtUS->toPlainText());
    EXPECT_EQ(roznica, w.strona1.txtWyjasnienie->toPlainText());
    w.strona0.txtImie->setText("Jan");
    w.ui.cmdPowrot->click();
    EXPECT_EQ(db::Value("Jan"), pole("Imie", 2002, 3, 1));
    EXPECT_EQ(db::Value(us), pole("us", 2002, 3, 1));
    EXPECT_EQ(db::Value(roznica), pole("roznica", 2002, 3, 1));
}

// In "Urząd Skarbowy" holding a stored text longer than its box, a letter the box refuses is no
// change, and ten letters deleted and undone give the stored text back: "&Powrót" stores it
// as it was, never letters that did not stand together.
TEST_F(Rejestr, UndoInAStoredTextLongerThanItsBoxGivesItBackWhole)
{
    dekl(2002, 3, 1);
    QString us;
    for (int i = 0; i < 150; ++i) // the box takes 130
        us += QChar(u'a' + i % 26);
    ctx.db().exec("UPDATE PIT4 SET us = ?", {us});
    frmListaPIT4 w(ctx);
    w.show();
    QPlainTextEdit* p = w.strona0.txtUS;
    p->setFocus();
    QTest::keyClicks(p, QStringLiteral("x"));
    EXPECT_EQ(us, p->toPlainText());
    EXPECT_FALSE(w.Zmiana());
    for (int i = 0; i < 10; ++i)
        QTest::keyClick(p, Qt::Key_Delete);
    QTest::keyClick(p, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(p, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(us, p->toPlainText());
    w.ui.cmdPowrot->click();
    EXPECT_EQ(db::Value(us), pole("us", 2002, 3, 1));
}

TEST_F(Rejestr, DeletingAsksAndShowsTheLastOneLeft)
{
    dekl(2002, 3, 1);
    dekl(2002, 2, 1);
    dekl(2002, 1, 1);
    frmListaPIT4 w(ctx);
    wybierz(w, "20020201");
    dialogs.expectQuestion("Czy na pewno usunąć wybraną pozycję ?", false).withIcon(ui::Icon::Question);
    w.ui.cmdUsun->click();
    EXPECT_EQ(3, ctx.db().scalar("SELECT COUNT(*) FROM PIT4").toInt());
    dialogs.expectQuestion("Czy na pewno usunąć wybraną pozycję ?", true);
    w.ui.cmdUsun->click();
    EXPECT_EQ((QStringList{"20020101", "20020301"}), pozycje(*w.ui.lstLista));
    EXPECT_EQ("20020301", w.ui.lstLista->currentItem()->text());
    EXPECT_EQ((KluczPIT4{2002, 3, 1}), *w.Pokazana());
}

TEST_F(Rejestr, AWrongOrTakenKeyIsRefusedAndNothingChanges)
{
    dekl(2002, 3, 1);
    dekl(2002, 3, 0);
    dekl(2002, 1, 1);
    frmListaPIT4 w(ctx);
    wybierz(w, "20020300");
    w.strona0.txtImie->setText("Jan");
    w.strona0.txtMiesiac->setText("13");
    QSignalSpy zamkniete(&w, &QDialog::finished);
    struct Przypadek {
        const char* mies;
        const char* nr;
        const char* komunikat;
    };
    for (const Przypadek& p : {Przypadek{"13", "0", "Nieprawidłowy rok, miesiąc lub numer deklaracji."},
                               {"3", "01", "Podana pozycja jest już na liście !"}}) {
        w.strona0.txtMiesiac->setText(p.mies);
        w.strona0.txtNumer->setText(p.nr);
        for (int krok = 0; krok < 3; ++krok)
            dialogs.expectMessage(p.komunikat).withIcon(ui::Icon::Exclamation);
        wybierz(w, "20020101");
        w.ui.cmdNowy->click(); // no dialog opens
        w.ui.cmdPowrot->click();
        EXPECT_EQ(0, zamkniete.count());
        EXPECT_EQ("20020300", w.ui.lstLista->currentItem()->text());
        EXPECT_EQ(p.nr, w.strona0.txtNumer->text());
        EXPECT_EQ("Jan", w.strona0.txtImie->text());
        EXPECT_EQ(3, ctx.db().scalar("SELECT COUNT(*) FROM PIT4").toInt());
        EXPECT_EQ(0, ctx.db().scalar("SELECT COUNT(*) FROM PIT4 WHERE Imie = 'Jan'").toInt());
    }
}

TEST_F(Rejestr, ANullFieldShowsAsTheClearedBox)
{
    dekl(2002, 3, 1);
    dekl(2002, 3, 2, nullptr);
    frmListaPIT4 w(ctx);
    wybierz(w, "20020301");
    EXPECT_EQ("US Kraków", w.strona0.txtUS->toPlainText());
    wybierz(w, "20020302");
    EXPECT_EQ("", w.strona0.txtUS->toPlainText());
    w.strona0.txtImie->setText("Jan");
    wybierz(w, "20020301");
    EXPECT_EQ(db::Value(""), pole("us", 2002, 3, 2));
}

TEST_F(Rejestr, TheNewDeclarationIsComputedAndShown)
{
    testtax::miesiac(ctx.db(), 2002, 3);
    ctx.db().exec("INSERT INTO PLA200203 (PRC_ID, LISTA, BRUTTO, PODATEK) VALUES (1, 'A', ?, ?)",
                  {zl("3000"), zl("200")});
    ctx.db().exec("INSERT INTO PLB200203 (PRC_ID, LISTA, UBZDR) VALUES (1, 'A', ?)", {zl("100")});
    ctx.stale.DanePlatnikaPIT[3] = config::Wartosc(true);
    dekl(2002, 3, 2);
    frmListaPIT4 w(ctx);
    // a cancelled dialog, then Enter in the number box accepts
    dialogs.expectWindow("frmListaPIT4Nowy", [](QDialog& d) {
        windowtest::press(windowtest::control(d, "txtNr"), Qt::Key_Escape);
        return ui::ScriptedDialogs::WindowResult;
    });
    w.ui.cmdNowy->click();
    EXPECT_EQ(1, ctx.db().scalar("SELECT COUNT(*) FROM PIT4").toInt());
    dialogs.expectWindow("frmListaPIT4Nowy", [](QDialog& d) {
        auto& nr = windowtest::control<QLineEdit>(d, "txtNr");
        nr.setText("1");
        windowtest::press(nr, Qt::Key_Return);
        return ui::ScriptedDialogs::WindowResult;
    });
    w.ui.cmdNowy->click();
    EXPECT_EQ((QStringList{"20020301", "20020302"}), pozycje(*w.ui.lstLista));
    EXPECT_EQ("20020301", w.ui.lstLista->currentItem()->text());
    EXPECT_EQ("200,00", w.txtNalZaliczki[0]->text()); // the advance withheld
    EXPECT_EQ("100,00", w.txtKwotyOdliczone[0]->text());
    EXPECT_EQ(db::Value("x"), pole("pla_fiz", 2002, 3, 1));
    EXPECT_EQ(db::Value(" "), pole("pla_niefiz", 2002, 3, 1));
    EXPECT_FALSE(w.Zmiana());
}

class DialogNowej : public ::testing::Test {
protected:
    const QDate dzis{2002, 3, 15};
};

TEST_F(DialogNowej, BoxesAreRewrittenWhenLeft)
{
    frmListaPIT4Nowy d(dzis, true);
    EXPECT_EQ("03", d.ui.txtMies->text());
    EXPECT_EQ("2002", d.ui.txtRok->text());
    EXPECT_EQ("00", d.ui.txtNr->text());
    struct Przypadek {
        QLineEdit* pole;
        const char* wpisano;
        const char* zostaje;
    };
    for (const Przypadek& p : {Przypadek{d.ui.txtMies, "13", "03"},
                               {d.ui.txtMies, "0", "03"},
                               {d.ui.txtMies, "x", "03"},
                               {d.ui.txtMies, "12", "12"},
                               {d.ui.txtMies, "7", "07"},
                               {d.ui.txtRok, "x", "2002"},
                               {d.ui.txtRok, "99", "2002"},
                               {d.ui.txtRok, "2003", "2003"},
                               {d.ui.txtNr, "x", "00"},
                               {d.ui.txtNr, "5", "05"}}) {
        p.pole->setText(p.wpisano);
        windowtest::focusOut(*p.pole);
        EXPECT_EQ(p.zostaje, p.pole->text()) << p.wpisano;
    }
    windowtest::typeText(*d.ui.txtListy, "abd");
    EXPECT_EQ("[a][b][d]", d.ui.labListy->text());
    windowtest::typeText(*d.ui.txtListy, "efgh");
    EXPECT_EQ("abdefg", d.ui.txtListy->text());
    windowtest::click(d, "cmdDalej");
    const DaneNowejPIT4 w = d.Wynik();
    EXPECT_EQ(7, w.mies);
    EXPECT_EQ(2003, w.rok);
    EXPECT_EQ(5, w.nr);
    EXPECT_EQ("abdefg", w.listy);
}

TEST_F(DialogNowej, WithoutSeveralListsTheSymbolsAreHiddenAndEmpty)
{
    frmListaPIT4Nowy d(dzis, false);
    EXPECT_TRUE(d.ui.txtListy->isHidden());
    EXPECT_TRUE(d.ui.labListy->isHidden());
    d.ui.txtListy->setText("A");
    windowtest::click(d, "cmdDalej");
    EXPECT_EQ("", d.Wynik().listy);
    EXPECT_EQ(3, d.Wynik().mies);
}

TEST_F(DialogNowej, CancellingHandsOverZeros)
{
    frmListaPIT4Nowy anuluj(dzis, true);
    anuluj.ui.txtListy->setText("A");
    windowtest::click(anuluj, "cmdAnuluj");
    frmListaPIT4Nowy esc(dzis, true);
    windowtest::press(*esc.ui.txtMies, Qt::Key_Escape);
    frmListaPIT4Nowy zamkniety(dzis, true);
    zamkniety.show();
    zamkniety.close();
    for (frmListaPIT4Nowy* d : {&anuluj, &esc, &zamkniety}) {
        const DaneNowejPIT4 w = d->Wynik();
        EXPECT_EQ(0, w.mies);
        EXPECT_EQ(0, w.rok);
        EXPECT_EQ(0, w.nr);
        EXPECT_EQ("", w.listy);
    }
}

// Two desks on one file: the window is desk B, desk A another copy of the program that
// stores into the shown declaration after desk B read it. Its boxes over fields that hold no
// value show 0 or 0,00.
class DwaStanowiskaPIT4 : public Rejestr {
protected:
    void SetUp() override
    {
        Rejestr::SetUp();
        ctx.Polaczenie = testdb::fullFile(katalog.filePath(QStringLiteral("Welmar.mdb")));
        dekl(2002, 3, 1);
        dekl(2002, 3, 2);
        deskA = db::Database::openExisting(katalog.filePath(QStringLiteral("Welmar.mdb")));
    }
    void przyA(const char* kolumna, const db::Value& v)
    {
        deskA->exec(QStringLiteral("UPDATE PIT4 SET %1 = ? WHERE Rok = 2002 AND Mies = 3 AND id_dekl = 2")
                        .arg(QLatin1String(kolumna)),
                    {v});
    }
    QTemporaryDir katalog;
    std::unique_ptr<db::Database> deskA;
};

TEST_F(DwaStanowiskaPIT4, ABoxLeftAsShownNeverRefusesAndOneDeskAloneStoresZero)
{
    frmListaPIT4 w(ctx);
    ASSERT_EQ("20020302", w.ui.lstLista->currentItem()->text());
    ASSERT_EQ("0.00", w.txtSumaWyplat[1]->text());
    przyA("kup_2", zl("5"));
    przyA("roznica", "wyjaśnienie A");
    w.txtSumaWyplat[0]->setText("12");
    wybierz(w, "20020301");
    dialogs.verifyAllUsed();
    EXPECT_EQ(db::Value(zl("12")), pole("kup_1", 2002, 3, 2));
    EXPECT_EQ(db::Value(zl("5")), pole("kup_2", 2002, 3, 2)) << "desk A's value over a box shown 0,00";
    EXPECT_EQ(db::Value("wyjaśnienie A"), pole("roznica", 2002, 3, 2));
    EXPECT_EQ(db::Value(Currency()), pole("kup_3", 2002, 3, 2)) << "0,00 over no value, at one desk alone";
    EXPECT_EQ(db::Value(""), pole("inf_opis", 2002, 3, 2));
}

TEST_F(DwaStanowiskaPIT4, TheSameBoxAtBothIsRefusedOnceNamingTheDeclarationAndASecondSaveStoresIt)
{
    frmListaPIT4 w(ctx);
    przyA("kup_1", zl("20"));
    przyA("kup_2", zl("5"));
    w.txtSumaWyplat[0]->setText("12");
    dialogs
        .expectMessage(QString::fromUtf8(
            "Rekord deklaracji PIT-4 20020302 został zmieniony przez innego użytkownika po odczytaniu. Zmiany nie "
            "zostały zapisane.\nInny użytkownik zmienił też pole zmienione tutaj. W bazie jest teraz:\nSuma wypłat "
            "podlegających opodatkowaniu z wyjątkiem zwol (01): 20,00\nZapisz ponownie, aby wpisać swoją zmianę w "
            "miejsce zmiany innego użytkownika w tym samym "
            "polu (jego zmiany innych pól zostaną zachowane), albo wyjdź bez zapisywania, aby zachować jego "
            "zmiany."))
        .withIcon(ui::Icon::Critical)
        .withTitle("Błąd !");
    wybierz(w, "20020301");
    dialogs.verifyAllUsed();
    EXPECT_EQ("20020302", w.ui.lstLista->currentItem()->text());
    EXPECT_EQ("12", w.txtSumaWyplat[0]->text());
    EXPECT_EQ("5,00", w.txtSumaWyplat[1]->text()) << "the file's value in a box desk B left alone";
    EXPECT_TRUE(w.Zmiana());
    EXPECT_EQ(db::Value(zl("20")), pole("kup_1", 2002, 3, 2));

    wybierz(w, "20020301");
    EXPECT_EQ("20020301", w.ui.lstLista->currentItem()->text());
    EXPECT_EQ(db::Value(zl("12")), pole("kup_1", 2002, 3, 2));
    EXPECT_EQ(db::Value(zl("5")), pole("kup_2", 2002, 3, 2));
}

} // namespace
