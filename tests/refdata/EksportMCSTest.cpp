/*
 * Runs the MultiCash transfer export, PrzelewyMCS, with scripted dialogs and a temporary directory
 * as its path. Each test supplies an EksportMCS with two callbacks: wybierz returns the transfers
 * for the chosen parameters, and oznaczWyslane records the employee ids the export reports as
 * written. SetUp seeds one ordering account and three employees, one without an account. The
 * dialog helper scripts package 7 issued 28-02-2002, for which the tests expect the file
 * 02022807.pli. The tests check the file's lines, the list of skipped payees, and that a refused
 * account or amount leaves no new file and marks nobody.
 */
#include "core/AppContext.h"
#include "db/Database.h"
#include "refdata/ui/MultiCashEksport.h"
#include "support/Kwoty.h"
#include "support/ScriptedDialogsGTest.h"
#include "support/TestDb.h"
#include "support/WindowTest.h"

#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using refdata::PozycjaMCS;

using testsupport::zl;

class EksportMCS : public testsupport::DialogsTest {
protected:
    // The database comes from the virtual polaczenie, so the two-desk subclass can keep it in a
    // file inside dir.
    void SetUp() override
    {
        // dir must exist before its path becomes the export path and the database's home.
        ASSERT_TRUE(dir.isValid());
        ctx.Polaczenie = polaczenie();
        ctx.dialogs = &dialogs;
        ctx.stale.MCSSciezka = dir.path();
        ctx.db().exec("INSERT INTO KONTA (Nr, skrot, Nazwa, konto, zba) VALUES (2, 'PKO', 'PKO BP', '10201010-99', 1)");
        const struct {
            int nr;
            const char* naz;
            const char* konto;
        } osoby[] = {{1, "Kowalski", "11112222-333"}, {2, "Nowak", ""}, {3, "Wiśniewski", "44445555-666"}};
        for (const auto& o : osoby) {
            ctx.db().exec("INSERT INTO PRACDP (PRC_ID, Imie_1, Naz) VALUES (?, 'Jan', ?)", {o.nr, o.naz});
            ctx.db().exec("INSERT INTO PRACPR (PRC_ID, konto) VALUES (?, ?)", {o.nr, o.konto});
        }
    }
    virtual std::unique_ptr<db::Database> polaczenie() { return testdb::full(); }
    // The dialog: package 7, issued 28-02-2002, the account chosen in the picker.
    void dialog(bool zKontem = true)
    {
        // With zKontem, the picker is opened and the file created. Without it, Utwórz is refused
        // while the dialog stays open, and the dialog is then cancelled.
        dialogs.expectWindow("frmMCS", [zKontem, this](QDialog& d) {
            EXPECT_EQ(dir.path(), d.findChild<QLineEdit*>("txtKatalog")->text());
            EXPECT_EQ("0", d.findChild<QLineEdit*>("txtNrP")->text());
            d.findChild<QLineEdit*>("txtNrP")->setText("7");
            d.findChild<QDateEdit*>("dtpWyst")->setDate(QDate(2002, 2, 28));
            d.findChild<QPlainTextEdit*>("txtSzczegoly")->setPlainText("Pensja");
            if (zKontem) {
                d.findChild<QPushButton*>("cmdBank")->click();
                EXPECT_EQ("PKO BP", d.findChild<QLineEdit*>("txtNazwaBanku")->text());
                d.findChild<QPushButton*>("cmdUtworz")->click();
            } else {
                d.findChild<QPushButton*>("cmdUtworz")->click();
                EXPECT_TRUE(d.isVisible()); // refused: still open
                d.findChild<QPushButton*>("cmdAnuluj")->click();
            }
        });
        // shown from inside the dialog
        if (zKontem)
            dialogs.expectWindow("frmWybKonta", [](QDialog& w) { w.findChild<QPushButton*>("cmdWybierz")->click(); });
        else
            dialogs.expectMessage("Nie wybrano rachunku zleceniodawcy.").withIcon(ui::Icon::Exclamation);
    }
    refdata::EksportMCS eksport(std::vector<PozycjaMCS> pozycje)
    {
        // wybierz checks the package number the dialog passed and returns the fixed list;
        // oznaczWyslane appends each marked employee to oznaczone.
        return {.wybierz =
                    [pozycje](const refdata::ParametryMCS& p) {
                        EXPECT_EQ(7, p.NrPaczkiMCS);
                        return pozycje;
                    },
                .oznaczWyslane =
                    [this](const std::vector<PozycjaMCS>& z) {
                        for (const PozycjaMCS& poz : z)
                            oznaczone << poz.prcId;
                    }};
    }
    QString plik() const { return dir.filePath("02022807.pli"); }

    QTemporaryDir dir;
    core::AppContext ctx;
    QList<int> oznaczone;
};

TEST_F(EksportMCS, WrittenPayeesAreMarkedAndSkippedOnesListed)
{
    dialog();
    dialogs.expectMessage("Plik 02022807 został utworzony.").withIcon(ui::Icon::Information);
    dialogs.expectMessage("Pominięte przelewy (brak lub błędny numer konta):\n002 Nowak Jan")
        .withIcon(ui::Icon::Exclamation);
    // Employee 9 has no row and Nowak no account, so only 1 and 3 are written, counted and marked.
    // The warning names only Nowak, with his number padded to three digits.
    EXPECT_EQ(2, refdata::PrzelewyMCS(ctx, eksport({{1, zl("100")}, {2, zl("200")}, {9, zl("1")}, {3, zl("300")}})));
    EXPECT_EQ((QList<int>{1, 3}), oznaczone);
    QFile f(plik());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> linie = f.readAll().split('\n');
    ASSERT_EQ(3, linie.size()); // two lines and nothing after the last line end
    EXPECT_TRUE(linie[0].startsWith("110,")) << linie[0].toStdString();
    // The line holds the ordering account's part before the dash, then its quoted rest "99", then
    // the payee's text after his dash, "333".
    EXPECT_TRUE(linie[0].contains(",10201010,0,\"99\",\"333\","));
    // Wiśniewski's 300 is written as 30000 in a fifteen-digit zero-padded field.
    EXPECT_TRUE(linie[1].contains("000000000030000"));
}

// Payee accounts may have spaces after the dash or a second dash; one with no dash or with letters
// is skipped.
TEST_F(EksportMCS, AccountsGroupedWithBlanksArePaidAndMalformedOnesSkippedAndListed)
{
    const struct {
        int nr;
        const char* naz;
        const char* konto;
    } osoby[] = {{4, "Grupowy", "10201026-1234 5678 9012 3456 7890"},
                 {5, "Kreska", "1234-5678-901"},
                 {6, "Bezkreski", "1020102612345678"},
                 {8, "Litery", "10201026-ABC"}};
    for (const auto& o : osoby) {
        ctx.db().exec("INSERT INTO PRACDP (PRC_ID, Imie_1, Naz) VALUES (?, 'Jan', ?)", {o.nr, o.naz});
        ctx.db().exec("INSERT INTO PRACPR (PRC_ID, konto) VALUES (?, ?)", {o.nr, o.konto});
    }
    dialog();
    dialogs.expectMessage("Plik 02022807 został utworzony.").withIcon(ui::Icon::Information);
    dialogs.expectMessage("Pominięte przelewy (brak lub błędny numer konta):\n006 Bezkreski Jan\n008 Litery Jan")
        .withIcon(ui::Icon::Exclamation);
    EXPECT_EQ(2, refdata::PrzelewyMCS(ctx, eksport({{4, zl("100")}, {5, zl("200")}, {6, zl("300")}, {8, zl("400")}})));
    EXPECT_EQ((QList<int>{4, 5}), oznaczone);
    QFile f(plik());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> linie = f.readAll().split('\n');
    ASSERT_EQ(3, linie.size());
    const QList<QByteArray> pierwsza = linie[0].split(',');
    // Spaces are dropped from the part after the dash, and the ordering bank's part sits in field
    // 10.
    EXPECT_EQ("\"12345678901234567890\"", pierwsza[6]);
    EXPECT_EQ("10201026", pierwsza[10]);
    // Only the first dash splits; the rest keeps its dash.
    EXPECT_EQ("\"5678-901\"", linie[1].split(',')[6]);
}

TEST_F(EksportMCS, AnAmountThatDoesNotFitStopsTheFileMarksNothingAndKeepsThePreviousFile)
{
    {
        QFile f(plik());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("stary plik\r\n");
    }
    const struct {
        const char* kwota;
        const char* komunikat;
    } cases[] = {
        {"10000000000000", "Wartość 10000000000000 nie mieści się w polu: przelew, pracownik nr 3. Plik nie został "
                           "zapisany."},
        {"-1,00", "Wartość -1 nie mieści się w polu: przelew, pracownik nr 3. Plik nie został zapisany."},
    };
    for (const auto& c : cases) {
        dialog();
        // The replace question comes before writing; even after Yes, a failing amount leaves the
        // old bytes in place.
        dialogs.expectQuestion("Plik " + plik() + " już istnieje. Czy zastąpić podany plik ?", true);
        dialogs.expectMessage(QString::fromUtf8(c.komunikat)).withIcon(ui::Icon::Exclamation);
        // One transfer that does not fit stops the whole file: the count is 0 and employee 1,
        // listed before it, is not marked either.
        EXPECT_EQ(0, refdata::PrzelewyMCS(ctx, eksport({{1, zl("100")}, {3, zl(c.kwota)}}))) << c.kwota;
        QFile f(plik());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(QByteArray("stary plik\r\n"), f.readAll()) << c.kwota;
    }
    EXPECT_TRUE(oznaczone.isEmpty());
}

TEST_F(EksportMCS, AnOrderingAccountTheBankCannotTakeWritesNoFileAndMarksNothing)
{
    // Each account is refused: one has letters, one has no dash, and one has a bank part of seven
    // digits.
    for (const char* konto : {"10201026-ABC", "1020102612345678", "1020102-61234"}) {
        SCOPED_TRACE(konto);
        ctx.db().exec("UPDATE KONTA SET konto = ? WHERE Nr = 2", {konto});
        dialog();
        dialogs
            .expectMessage(QStringLiteral("Wartość \"") + QString::fromLatin1(konto)
                           + "\" nie mieści się w polu: rachunek zleceniodawcy. Plik nie został zapisany.")
            .withIcon(ui::Icon::Exclamation);
        EXPECT_EQ(0, refdata::PrzelewyMCS(ctx, eksport({{1, zl("100")}, {3, zl("300")}})));
        EXPECT_FALSE(QFile::exists(plik()));
        // Each case must use up its own scripted dialogs before the next case starts.
        dialogs.verifyAllUsed();
    }
    EXPECT_TRUE(oznaczone.isEmpty());
}

// The export's desk on a file another desk also works on.
class EksportMCSDwaStanowiska : public EksportMCS {
protected:
    // A file-based database, so a second connection acting as another desk sees the same rows.
    std::unique_ptr<db::Database> polaczenie() override
    {
        return testdb::fullFile(dir.filePath(QStringLiteral("Welmar.mdb")));
    }
};

// The ordering account chosen, then removed from the dictionary at another desk (or every
// account removed): "&Utwórz plik" tells it in a printed transfer's words, no longer shows
// the account and writes no file; with another account chosen the file is written from it.
TEST_F(EksportMCSDwaStanowiska, AnOrderingAccountRemovedAtAnotherDeskAfterItWasChosenWritesNoFile)
{
    struct Przypadek {
        const char* nazwa;
        const char* usun;
        QString komunikat;
    };
    // Another desk removes the chosen account, or every account, between the choice and Utwórz.
    // The refusal uses the printed transfer's messages.
    const Przypadek przypadki[] = {
        {"the account", "DELETE FROM KONTA WHERE Nr = 3", // the picker's first, chosen
         QStringLiteral("Brak danych do wydruku przelewu: numer konta")},
        {"every account", "DELETE FROM KONTA",
         QStringLiteral("Brak zarejestrowanych kont bankowych. Przelew nie może zostać wydrukowany.")},
    };
    const auto drugie = db::Database::openExisting(dir.filePath(QStringLiteral("Welmar.mdb")));
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        drugie->exec("INSERT INTO KONTA (Nr, skrot, Nazwa, konto, zba) VALUES (3, 'BPH', 'Bank BPH', "
                     "'10601076-77', 1)");
        dialogs.expectWindow("frmMCS", [&](QDialog& d) {
            d.findChild<QLineEdit*>("txtNrP")->setText("7");
            d.findChild<QDateEdit*>("dtpWyst")->setDate(QDate(2002, 2, 28));
            d.findChild<QPushButton*>("cmdBank")->click();
            // Removed after the picker has chosen it but before Utwórz.
            drugie->exec(QString::fromLatin1(p.usun));
            d.findChild<QPushButton*>("cmdUtworz")->click();
            EXPECT_TRUE(d.isVisible()) << "refused: still open";
            // The refused account's bank name is cleared from the dialog.
            EXPECT_EQ("", d.findChild<QLineEdit*>("txtNazwaBanku")->text());
            d.findChild<QPushButton*>("cmdAnuluj")->click();
        });
        dialogs.expectWindow("frmWybKonta", [](QDialog& w) { w.findChild<QPushButton*>("cmdWybierz")->click(); });
        dialogs.expectMessage(p.komunikat).withIcon(ui::Icon::Exclamation);
        EXPECT_EQ(0, refdata::PrzelewyMCS(ctx, eksport({{1, zl("100")}})));
        dialogs.verifyAllUsed();
        EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("*.pli")}).isEmpty()) << "no file written";
        // Restores SetUp's single account for the next case and the final run.
        drugie->exec("DELETE FROM KONTA");
        drugie->exec("INSERT INTO KONTA (Nr, skrot, Nazwa, konto, zba) VALUES (2, 'PKO', 'PKO BP', '10201010-99', 1)");
    }
    EXPECT_TRUE(oznaczone.isEmpty());

    // the file's text of the account chosen, as it is at "&Utwórz plik"
    dialogs.expectWindow("frmMCS", [&](QDialog& d) {
        d.findChild<QLineEdit*>("txtNrP")->setText("7");
        d.findChild<QDateEdit*>("dtpWyst")->setDate(QDate(2002, 2, 28));
        d.findChild<QPushButton*>("cmdBank")->click();
        // A changed number of the chosen account is read at Utwórz, so the file carries "55", not
        // the "99" the account had when chosen.
        drugie->exec("UPDATE KONTA SET konto = '10201010-55' WHERE Nr = 2");
        d.findChild<QPushButton*>("cmdUtworz")->click();
    });
    dialogs.expectWindow("frmWybKonta", [](QDialog& w) { w.findChild<QPushButton*>("cmdWybierz")->click(); });
    dialogs.expectMessage("Plik 02022807 został utworzony.").withIcon(ui::Icon::Information);
    EXPECT_EQ(1, refdata::PrzelewyMCS(ctx, eksport({{1, zl("100")}})));
    QFile f(plik());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains(",10201010,0,\"55\",\"333\","));
}

TEST_F(EksportMCS, AnExistingFileWithNothingQualifyingIsLeftByteIdentical)
{
    {
        QFile f(plik());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("stary plik\r\n");
    }
    dialog();
    dialogs.expectQuestion("Plik " + plik() + " już istnieje. Czy zastąpić podany plik ?", true);
    // After Yes to replacing, an empty selection only warns, and the old file keeps its exact
    // bytes.
    dialogs.expectMessage("Brak danych spełniających podane kryteria").withIcon(ui::Icon::Exclamation);
    EXPECT_EQ(0, refdata::PrzelewyMCS(ctx, eksport({})));
    QFile f(plik());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QByteArray("stary plik\r\n"), f.readAll());
    EXPECT_TRUE(oznaczone.isEmpty());
}

TEST_F(EksportMCS, NoToReplacingOrACancelledDialogEndsSilently)
{
    {
        // An empty existing file is enough to raise the replace question.
        QFile f(plik());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    dialog();
    dialogs.expectQuestion("Plik " + plik() + " już istnieje. Czy zastąpić podany plik ?", false);
    // No to replacing ends with no message and no export.
    EXPECT_EQ(0, refdata::PrzelewyMCS(ctx, eksport({{1, zl("100")}})));

    dialog(false); // refused without an ordering account, then cancelled
    EXPECT_EQ(0, refdata::PrzelewyMCS(ctx, eksport({{1, zl("100")}})));
    EXPECT_TRUE(oznaczone.isEmpty());
}

TEST_F(EksportMCS, TheDialogsBoxesKeepTheirRulesAndANegativePackageEndsTheExport)
{
    dialogs.expectWindow("frmMCS", [](QDialog& d) {
        auto* nr = d.findChild<QLineEdit*>("txtNrP");
        nr->setText("ab");
        // Non-digits fall back to "0" when the box loses focus.
        windowtest::focusOut(*nr);
        EXPECT_EQ("0", nr->text());
        auto* szczegoly = d.findChild<QPlainTextEdit*>("txtSzczegoly");
        windowtest::typeText(*szczegoly, QString(150, 'x'));
        // The details box stops taking text at 140 characters.
        EXPECT_EQ(140, szczegoly->toPlainText().size());
        // an account chosen, then the picker cancelled: no ordering account again
        d.findChild<QPushButton*>("cmdBank")->click();
        EXPECT_EQ("PKO", d.findChild<QLineEdit*>("txtSkrot")->text());
        // A second picker run that is cancelled clears the chosen account, so the next Utwórz is
        // refused.
        d.findChild<QPushButton*>("cmdBank")->click();
        EXPECT_EQ("", d.findChild<QLineEdit*>("txtSkrot")->text());
        d.findChild<QPushButton*>("cmdUtworz")->click(); // refused
        d.findChild<QPushButton*>("cmdBank")->click();
        nr->setText("-1");
        // A negative package number, after an account is chosen again, ends the export with no
        // message and no file.
        d.findChild<QPushButton*>("cmdUtworz")->click();
    });
    dialogs.expectWindow("frmWybKonta", [](QDialog& w) { w.findChild<QPushButton*>("cmdWybierz")->click(); });
    dialogs.expectWindow("frmWybKonta", [](QDialog& w) { w.findChild<QPushButton*>("cmdAnuluj")->click(); });
    dialogs.expectMessage("Nie wybrano rachunku zleceniodawcy.");
    dialogs.expectWindow("frmWybKonta", [](QDialog& w) { w.findChild<QPushButton*>("cmdWybierz")->click(); });
    EXPECT_EQ(0, refdata::PrzelewyMCS(ctx, eksport({{1, zl("100")}})));
    EXPECT_TRUE(QDir(dir.path()).isEmpty()); // no file of any name
}

} // namespace
