/*
 * GoogleTest checks of the office window (frmUS) and the business-address window (frmMPRACY), each
 * run on a fresh full test database. SetUp puts the connection and the scripted dialogs into the
 * shared AppContext before any window is built, and each window reads its table through that
 * context. The helpers insert rows, read one stored field back, and queue an answer for the
 * number-entry dialog. Each test queues the dialogs it expects before the click that raises them,
 * then checks the list, the boxes and the stored rows.
 */
#include "core/AppContext.h"
#include "db/Recordset.h"
#include "refdata/ui/frmMPRACY.h"
#include "refdata/ui/frmUS.h"
#include "support/ScriptedDialogsGTest.h"
#include "support/TestDb.h"
#include "ListaSlownika.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using namespace refdatatest;

using refdata::frmMPRACY;
using refdata::frmUS;

// The exact message shown when a typed number is already taken; it is compared by value.
const QString TekstIstnieje = QStringLiteral("Taki numer już istnieje. Musisz wprowadzić inny.");

class OknaSlownikow : public testsupport::DialogsTest {
protected:
    void SetUp() override
    {
        // Each test starts from a new full database, so rows from one test never reach the next.
        ctx.Polaczenie = testdb::full();
        // Every dialog the windows raise goes to the fixture's script.
        ctx.dialogs = &dialogs;
    }
    db::Database& db() { return ctx.db(); }
    // The name is a db::Value so a test can store NULL (see office 123); the town defaults to an
    // empty string.
    void urzad(int nr, const db::Value& nazwa, const QString& miasto = {})
    {
        db().exec(QStringLiteral("INSERT INTO US (US_ID, Nazwa, miasto) VALUES (?, ?, ?)"), {nr, nazwa, miasto});
    }
    // The zza code is a db::Value so a test can store NULL as well as any text, for example "X".
    void adres(int nr, const QString& nazwa, const db::Value& zza)
    {
        db().exec(QStringLiteral("INSERT INTO M_PRACY (MP_ID, Nazwa, zza) VALUES (?, ?, ?)"), {nr, nazwa, zza});
    }
    db::Value pole(const char* tabela, const char* klucz, int nr, const char* nazwa)
    {
        // Table and column names are spliced in with arg, and only the number is bound; pole("US",
        // "US_ID", 1, "bank") runs SELECT bank FROM US WHERE US_ID = ?.
        return db().scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                               .arg(QLatin1String(nazwa), QLatin1String(tabela), QLatin1String(klucz)),
                           {nr});
    }
    // The number dialog: checks the proposal and gives `nr`, or cancels.
    void numer(const QString& propozycja, std::optional<QString> nr)
    {
        // The check is only registered here and runs later, when a click opens the dialog, so the
        // proposal and the answer are captured by copy.
        dialogs.expectWindow("frmInputNumer", [=](QDialog& d) {
            auto* txtNr = d.findChild<QLineEdit*>("txtNr");
            EXPECT_EQ(propozycja, txtNr->text());
            // A number types it and presses OK; nullopt presses Cancel instead.
            if (nr) {
                txtNr->setText(*nr);
                d.findChild<QPushButton*>("cmdOK")->click();
            } else {
                d.findChild<QPushButton*>("cmdAnuluj")->click();
            }
        });
    }

    core::AppContext ctx;
};

TEST_F(OknaSlownikow, OfficesAreListedByNumberAndTheLastIsShownFirst)
{
    urzad(12, "Kraków-Krowodrza", "Kraków");
    urzad(5, "łódź");
    urzad(123, db::Value());
    // Names are upper-cased, Polish letters included, and numbers are padded to two digits; the
    // NULL name of office 123 leaves "123 " with a trailing space.
    frmUS w(ctx);
    auto* lista = c<QTreeWidget>(w, "lvwUS");
    EXPECT_EQ((QStringList{"05 ŁÓDŹ", "12 KRAKÓW-KROWODRZA", "123 "}), wpisy(lista));
    // The highest number, 123, is selected when the window opens, and its empty name fills
    // txtNazwa.
    EXPECT_EQ("123", wybrany(lista));
    EXPECT_EQ("", c<QLineEdit>(w, "txtNazwa")->text());
    kliknij(lista, "12");
    EXPECT_EQ("Kraków-Krowodrza", c<QLineEdit>(w, "txtNazwa")->text());
    EXPECT_EQ("Kraków", c<QLineEdit>(w, "txtMiasto")->text());
    EXPECT_EQ("", c<QLineEdit>(w, "txtKod")->text()); // no value
    // Showing a row through a click does not count as an edit.
    EXPECT_FALSE(w.Zmiana);
    // The office window's help topic is 180; the address window's is 190 (see the address tests).
    EXPECT_EQ(180, w.property("tematPomocy").toInt());
}

TEST_F(OknaSlownikow, AnOfficeNumberedZeroIsShownFirst)
{
    urzad(3, "A");
    urzad(0, "Zero");
    frmUS w(ctx);
    // Here 00 is selected rather than the highest number 03.
    EXPECT_EQ("00", wybrany(c<QTreeWidget>(w, "lvwUS")));
    EXPECT_EQ("Zero", c<QLineEdit>(w, "txtNazwa")->text());
}

TEST_F(OknaSlownikow, AnEmptyTableDisablesTheBoxesAndProposesOne)
{
    frmUS w(ctx);
    // With no rows, the edit boxes are disabled.
    EXPECT_FALSE(c<QLineEdit>(w, "txtNazwa")->isEnabled());
    EXPECT_FALSE(c<QPlainTextEdit>(w, "txtInformacje")->isEnabled());
    c<QPushButton>(w, "cmdUsun")->click(); // asks nothing
    // On an empty table the proposal is 1; cancelling it adds no row.
    numer("1", std::nullopt);
    c<QPushButton>(w, "cmdNowy")->click();
    EXPECT_EQ(0, db().scalar("SELECT COUNT(*) FROM US").toInt());
}

TEST_F(OknaSlownikow, ANewOfficeTakesAFreeNumberAndATakenOneIsRefused)
{
    // Numbers 1, 2 and 4 are taken, so the lowest free number 3 is proposed.
    for (int nr : {1, 2, 4})
        urzad(nr, QStringLiteral("U%1").arg(nr));
    frmUS w(ctx);
    auto* lista = c<QTreeWidget>(w, "lvwUS");
    kliknij(lista, "01");
    numer("3", "2");
    // The number dialog comes first and the warning second, so they are queued in that order.
    dialogs.expectMessage(TekstIstnieje).withIcon(ui::Icon::Exclamation);
    c<QPushButton>(w, "cmdNowy")->click();
    EXPECT_EQ(3, db().scalar("SELECT COUNT(*) FROM US").toInt());
    // The refused number leaves office 1 shown: an edit still goes there.
    c<QLineEdit>(w, "txtMiasto")->setText("Opole");
    // After this click, office 1 holds the town typed just before it.
    numer("3", "0");
    c<QPushButton>(w, "cmdNowy")->click();
    EXPECT_EQ("Opole", pole("US", "US_ID", 1, "miasto").toText());

    // Accepting the free number re-sorts the list, selects the new entry and enables its empty
    // boxes.
    numer("3", "3");
    c<QPushButton>(w, "cmdNowy")->click();
    EXPECT_EQ((QStringList{"01 U1", "02 U2", "03 ", "04 U4"}), wpisy(lista));
    EXPECT_EQ("03", wybrany(lista));
    EXPECT_TRUE(c<QLineEdit>(w, "txtNazwa")->isEnabled());
    EXPECT_EQ("", c<QLineEdit>(w, "txtNazwa")->text());
    // The new row's text fields hold empty strings, not NULL.
    EXPECT_EQ("", pole("US", "US_ID", 3, "konto").toText());
    EXPECT_FALSE(pole("US", "US_ID", 3, "inf_opis").isNull());
}

TEST_F(OknaSlownikow, EditsAreSavedOnMovingAndOnPowrotButDroppedByUsunAndByClosing)
{
    urzad(1, "A");
    urzad(2, "B");
    {
        frmUS w(ctx);
        auto* lista = c<QTreeWidget>(w, "lvwUS");
        kliknij(lista, "01");
        c<QLineEdit>(w, "txtNazwa")->setText("Nowa nazwa");
        // Moving to another entry stores the pending name, and the list text is rebuilt
        // upper-cased.
        kliknij(lista, "02");
        EXPECT_EQ("Nowa nazwa", pole("US", "US_ID", 1, "Nazwa").toText());
        EXPECT_EQ((QStringList{"01 NOWA NAZWA", "02 B"}), wpisy(lista));
        EXPECT_EQ("02", wybrany(lista));

        // "&Usuń" answered No: nothing is deleted, nothing stored, and the typing stays on the
        // entry shown
        kliknij(lista, "01");
        c<QPlainTextEdit>(w, "txtInformacje")->setPlainText("notatka");
        // The question is answered No.
        dialogs.expectQuestion("Czy na pewno usunąć informaję o tym Urzędzie Skarbowym z bazy danych programu?", false);
        c<QPushButton>(w, "cmdUsun")->click();
        EXPECT_EQ("", pole("US", "US_ID", 1, "inf_opis").toText());
        EXPECT_EQ("01", wybrany(lista));
        EXPECT_EQ("notatka", c<QPlainTextEdit>(w, "txtInformacje")->toPlainText());

        c<QLineEdit>(w, "txtBank")->setText("PKO");
        // reject() drops both the bank and the note, which were never stored.
        w.reject(); // closed by the frame: lost
    }
    EXPECT_EQ("", pole("US", "US_ID", 1, "bank").toText());
    EXPECT_EQ("", pole("US", "US_ID", 1, "inf_opis").toText());
    {
        // The reopened window shows office 2, the highest number, so the bank typed here goes to
        // office 2.
        frmUS w(ctx);
        c<QLineEdit>(w, "txtBank")->setText("PKO");
        c<QPushButton>(w, "cmdPowrot")->click();
    }
    EXPECT_EQ("PKO", pole("US", "US_ID", 2, "bank").toText());
    // Closing through Powrot leaves the shared US recordset closed.
    EXPECT_FALSE(ctx.rs.rsUS.isOpen());
}

TEST_F(OknaSlownikow, EscNeitherClosesTheWindowNorDropsTheEdit)
{
    urzad(1, "A");
    adres(1, "Zakład", db::Value());
    // The same steps run for both windows; the table name labels any failure.
    const auto sprawdz = [&](QDialog& w, const char* tabela, const char* klucz) {
        // The window is shown so the key clicks and the visibility check act on a real window.
        w.show();
        auto* nazwa = c<QLineEdit>(w, "txtNazwa");
        nazwa->setFocus();
        nazwa->setText("Zmieniona");
        // Esc is pressed once in the text box and once on the window.
        QTest::keyClick(nazwa, Qt::Key_Escape);
        QTest::keyClick(&w, Qt::Key_Escape);
        EXPECT_TRUE(w.isVisible()) << tabela;
        EXPECT_EQ("Zmieniona", nazwa->text()) << tabela;
        c<QPushButton>(w, "cmdPowrot")->click();
        EXPECT_EQ("Zmieniona", pole(tabela, klucz, 1, "Nazwa").toText()) << tabela;
    };
    {
        frmUS w(ctx);
        sprawdz(w, "US", "US_ID");
    }
    {
        frmMPRACY w(ctx);
        sprawdz(w, "M_PRACY", "MP_ID");
    }
}

TEST_F(OknaSlownikow, DeletingTheOnlyOfficeEmptiesTheWindow)
{
    urzad(5, "A");
    frmUS w(ctx);
    dialogs.expectQuestion("Czy na pewno usunąć informaję o tym Urzędzie Skarbowym z bazy danych programu?", true);
    // The only row is deleted after a Yes answer.
    c<QPushButton>(w, "cmdUsun")->click();
    EXPECT_EQ(0, db().scalar("SELECT COUNT(*) FROM US").toInt());
    EXPECT_EQ(0, c<QTreeWidget>(w, "lvwUS")->topLevelItemCount());
    EXPECT_FALSE(c<QLineEdit>(w, "txtNazwa")->isEnabled());
    EXPECT_EQ("", c<QLineEdit>(w, "txtNazwa")->text());
}

TEST_F(OknaSlownikow, ANewBusinessAddressStartsAsANewAddressForZaa)
{
    frmMPRACY w(ctx);
    // With an empty table the ZZA options start disabled.
    EXPECT_FALSE(c<QRadioButton>(w, "optZAA_1")->isEnabled());
    numer("1", "4");
    c<QPushButton>(w, "cmdNowy")->click();
    // A new address stores the code "1".
    EXPECT_EQ("1", pole("M_PRACY", "MP_ID", 4, "zza").toText());
    EXPECT_EQ("04", wybrany(c<QTreeWidget>(w, "lvwMP")));
    EXPECT_TRUE(c<QRadioButton>(w, "optZAA_1")->isChecked());
    EXPECT_TRUE(c<QRadioButton>(w, "optZAA_1")->isEnabled());
    EXPECT_EQ(190, w.property("tematPomocy").toInt());
}

TEST_F(OknaSlownikow, ZaaOptionShowsTheStoredCodeAndAClickIsSavedOnMoving)
{
    adres(1, "Biuro", "X");
    adres(2, "Magazyn", "2");
    adres(3, "Sklep", db::Value());
    frmMPRACY w(ctx);
    auto* lista = c<QTreeWidget>(w, "lvwMP");
    auto opt = [&](int i) { return c<QRadioButton>(w, QStringLiteral("optZAA_%1").arg(i)); };
    EXPECT_EQ((QStringList{"01 BIURO", "02 MAGAZYN", "03 SKLEP"}), wpisy(lista));
    // Office 3 has a NULL code and office 1 has "X"; both check option 0.
    EXPECT_TRUE(opt(0)->isChecked()); // 03: no code
    kliknij(lista, "02");
    EXPECT_TRUE(opt(2)->isChecked());
    kliknij(lista, "01");
    EXPECT_TRUE(opt(0)->isChecked());
    opt(1)->click();
    // Clicking an option marks the row as changed, and moving away stores its number as the code.
    EXPECT_TRUE(w.Zmiana);
    kliknij(lista, "02");
    EXPECT_EQ("1", pole("M_PRACY", "MP_ID", 1, "zza").toText());

    dialogs.expectQuestion("Czy na pewno usunąć ?", true);
    c<QPushButton>(w, "cmdUsun")->click();
    EXPECT_EQ((QStringList{"01 BIURO", "03 SKLEP"}), wpisy(lista));
    // After 02 is deleted, the next entry, 03, is selected.
    EXPECT_EQ("03", wybrany(lista));
}

} // namespace
