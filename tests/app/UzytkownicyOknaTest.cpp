/*
 * Drives the account windows (login, password change, the account list and the new-account dialog)
 * through their widgets. It uses a program database prepared by testmain::Program, and SetUp adds
 * the account "jan" with password "stare". Message boxes and nested windows are scripted on the
 * fixture's dialogs before the action that shows them. Results are checked both on screen and
 * through the account functions that read the table. One test holds the file from a second
 * connection to see how refused writes are reported.
 */
#include "MainFixture.h"
#include "support/TanieHasla.h"
#include "app/Hasla.h"
#include "app/Uzytkownicy.h"
#include "app/frmHaslo.h"
#include "app/frmLogLista.h"
#include "app/frmLogNowy.h"
#include "app/frmLogowanie.h"
#include "db/Database.h"
#include "support/InEventLoop.h"
#include "support/WindowTest.h"
#include "ui/DlugoscPola.h"

#include <QTest>
#include <gtest/gtest.h>

namespace testuzytkownicyokna {

class Okna : public testmain::Program {
protected:
    void SetUp() override
    {
        Program::SetUp();
        // Every test starts with Admin and jan, and jan has the rights that core::DodajKonto gives
        // a new account: chkPlace checked and chkKadry not.
        core::DodajKonto(ctx.de(), testsupport::TanieHasla, QStringLiteral("jan"), QStringLiteral("stare"));
    }
    QStringList lista(core::frmLogLista& w)
    {
        QStringList n;
        for (int i = 0; i < w.ui.lvwLista->topLevelItemCount(); ++i)
            n << w.ui.lvwLista->topLevelItem(i)->text(0);
        return n;
    }
    static void wybierz(core::frmLogLista& w, const QString& nazwa)
    {
        // findItems gives an empty list for an unknown name, so value(0) yields a null item there.
        w.ui.lvwLista->setCurrentItem(w.ui.lvwLista->findItems(nazwa, Qt::MatchExactly).value(0));
    }
    static void wpisz(QLineEdit* pole, const QString& tekst)
    {
        // Focus and select-all come first, so the typed keys replace the whole text as the clerk's
        // typing would.
        pole->setFocus();
        pole->selectAll();
        windowtest::typeText(*pole, tekst);
    }
};

TEST_F(Okna, LoginWindowEnterMovesOnThenConfirmsEscCancels)
{
    core::frmLogowanie w(QStringLiteral("jan"));
    w.show();
    EXPECT_EQ(QStringLiteral("Logowanie"), w.windowTitle());
    EXPECT_EQ(QLineEdit::Password, w.ui.txtPass->echoMode());
    // Enter in the name box only moves on and the dialog stays open; only Enter in the password
    // box accepts it.
    QTest::keyClick(w.ui.txtUser, Qt::Key_Return);
    EXPECT_TRUE(w.isVisible());
    QTest::keyClicks(w.ui.txtPass, "x");
    QTest::keyClick(w.ui.txtPass, Qt::Key_Return);
    EXPECT_EQ(QDialog::Accepted, w.result());
    EXPECT_EQ(QStringLiteral("x"), w.haslo());

    // Built with a null user name; Esc from the name box rejects the dialog and hides it.
    core::frmLogowanie v{QString()};
    v.show();
    QTest::keyClick(v.ui.txtUser, Qt::Key_Escape);
    EXPECT_EQ(QDialog::Rejected, v.result());
    EXPECT_FALSE(v.isVisible());
}

TEST_F(Okna, EveryPasswordBoxShowsAStarForEachCharacter)
{
    ctx.BiezacyUzytkownik = QStringLiteral("jan");
    core::frmLogowanie logowanie(QStringLiteral("jan"));
    core::frmHaslo haslo(ctx);
    core::frmLogNowy nowy(dialogs);
    core::frmLogLista lista(ctx);
    // Each of the four dialogs must have at least one password box. Every such box is enabled
    // first so that a disabled one is checked too, and five typed characters must show as five
    // stars.
    for (QDialog* w : std::initializer_list<QDialog*>{&logowanie, &haslo, &nowy, &lista}) {
        w->show();
        int ile = 0;
        for (QLineEdit* pole : w->findChildren<QLineEdit*>()) {
            if (pole->echoMode() != QLineEdit::Password)
                continue;
            ++ile;
            pole->setEnabled(true);
            pole->setText(QStringLiteral("tajne"));
            EXPECT_EQ(QStringLiteral("*****"), pole->displayText()) << pole->objectName().toStdString();
        }
        EXPECT_GT(ile, 0) << w->metaObject()->className();
    }
}

TEST_F(Okna, PasswordChangeWrongOldKeepsTheWindowThenCancelSaysSo)
{
    ctx.BiezacyUzytkownik = QStringLiteral("jan");
    core::frmHaslo w(ctx);
    w.show();
    w.ui.txtHaslo1->setText(QStringLiteral("zle"));
    dialogs.expectMessage(QStringLiteral("Stare hasło jest nieprawidłowe! Nie można zmienić hasła."))
        .withIcon(ui::Icon::Exclamation);
    w.ui.cmdOK->click();
    EXPECT_TRUE(w.isVisible());
    // after a tried check the close box checks again
    w.ui.txtHaslo1->setText(QStringLiteral("stare"));
    w.ui.txtHaslo2->setText(QStringLiteral("a"));
    dialogs.expectMessage(QStringLiteral("Nowe hasło i hasło potwierdzone są różne! Nie można zmienić hasła."));
    // close() is refused because the new and confirmed passwords differ, and the window stays
    // open.
    EXPECT_FALSE(w.close());
    dialogs.expectMessage(QStringLiteral("Hasło nie zostało zmienione"))
        .withTitle(QStringLiteral("Hasło"))
        .withIcon(ui::Icon::Exclamation);
    w.ui.cmdAnuluj->click();
    EXPECT_FALSE(w.isVisible());
    // Neither the refused OK nor the cancel wrote anything: the old password still logs in.
    EXPECT_TRUE(core::SprawdzUzytkownika(ctx.de(), QStringLiteral("jan"), QStringLiteral("stare")));
}

TEST_F(Okna, PasswordChangeWorksOnTheAccountOfTheLogin)
{
    ctx.BiezacyUzytkownik = QStringLiteral("jan");
    core::frmHaslo w(ctx);
    w.show();
    // The old password is accepted with spaces around it, and Enter in the confirmation box
    // confirms the dialog.
    w.ui.txtHaslo1->setText(QStringLiteral(" stare "));
    w.ui.txtHaslo2->setText(QStringLiteral("Nowe"));
    w.ui.txtHaslo3->setText(QStringLiteral("Nowe"));
    dialogs.expectMessage(QStringLiteral("Hasło zostało zmienione.")).withIcon(ui::Icon::Information);
    QTest::keyClick(w.ui.txtHaslo3, Qt::Key_Return);
    EXPECT_EQ(QDialog::Accepted, w.result());
    // "JAN" logs in because names match without letter case, and the new password is now the
    // stored one.
    EXPECT_TRUE(core::SprawdzUzytkownika(ctx.de(), QStringLiteral("JAN"), QStringLiteral("Nowe")));

    ctx.BiezacyUzytkownik = QStringLiteral("ewa"); // the account is gone
    core::frmHaslo v(ctx);
    v.show();
    // With no row for the logged-in name, the change is refused with a critical message and the
    // window stays open.
    dialogs.expectMessage(QStringLiteral("Nie można odnaleźć danych o użytkowniku! Hasło nie zostanie zmienione"))
        .withIcon(ui::Icon::Critical);
    v.ui.cmdOK->click();
    EXPECT_TRUE(v.isVisible());
}

TEST_F(Okna, UserListShowsAdministratorLockedAndNeverAPassword)
{
    core::frmLogLista w(ctx);
    w.show();
    // The details panel opens on the last account in the table, and its password box is empty.
    EXPECT_EQ((QStringList{QStringLiteral("Admin"), QStringLiteral("jan")}), lista(w));
    EXPECT_EQ(QStringLiteral("jan"), w.ui.Text2->text()); // the last in the table
    EXPECT_TRUE(w.ui.Text3->text().isEmpty());
    EXPECT_EQ(QLineEdit::Password, w.ui.Text3->echoMode());
    EXPECT_FALSE(w.ui.chkKadry->isChecked());
    EXPECT_TRUE(w.ui.chkPlace->isChecked());
    EXPECT_TRUE(w.ui.labAdm->isHidden());

    // Choosing Admin shows both rights checked, chkKadry disabled, the name read-only and labAdm
    // shown. Deleting it is refused with a message and both items remain.
    wybierz(w, QStringLiteral("Admin"));
    EXPECT_EQ(QStringLiteral("Admin"), w.ui.Text2->text());
    EXPECT_TRUE(w.ui.Text3->text().isEmpty());
    EXPECT_TRUE(w.ui.chkKadry->isChecked());
    EXPECT_TRUE(w.ui.chkPlace->isChecked());
    EXPECT_FALSE(w.ui.chkKadry->isEnabled());
    EXPECT_TRUE(w.ui.Text2->isReadOnly());
    EXPECT_FALSE(w.ui.labAdm->isHidden());
    dialogs.expectMessage(QStringLiteral("Użytkownik Admin nie może zostać usunięty z listy."))
        .withIcon(ui::Icon::Exclamation);
    w.ui.cmdUsun->click();
    EXPECT_EQ(2, lista(w).size());
}

// The run reads the accounts at the login and keeps them: the list reads them again at its
// opening where the file changed since, so an account another desk added is listed and shown.
TEST_F(Okna, AnAccountAnotherDeskAddedIsListedAtTheNextOpening)
{
    {
        core::frmLogLista w(ctx);
        EXPECT_FALSE(lista(w).contains(QStringLiteral("ewa")));
    }
    auto inny = db::Database::openExisting(baza);
    // The row is written through a separate connection with typ 2, the value DodajKonto gives, so
    // it shows with chkPlace checked.
    inny->exec(QStringLiteral("INSERT INTO UZYTKOWNICY (Nazwa, haslo, Typ) VALUES (?, ?, 2)"),
               {QStringLiteral("ewa"), core::SkrotHasla(QStringLiteral("tajne"), testsupport::TanieHasla)});
    core::frmLogLista w(ctx);
    EXPECT_TRUE(lista(w).contains(QStringLiteral("ewa")));
    wybierz(w, QStringLiteral("ewa"));
    EXPECT_EQ(QStringLiteral("ewa"), w.ui.Text2->text());
    EXPECT_TRUE(w.ui.chkPlace->isChecked());
}

TEST_F(Okna, RenamedAccountIsSavedOnLeavingAndItsItemRefreshed)
{
    core::frmLogLista w(ctx);
    w.show();
    // Name, password and chkKadry are changed on jan; nothing is saved until another item is
    // chosen.
    wpisz(w.ui.Text2, QStringLiteral("Jan Kowalski"));
    wpisz(w.ui.Text3, QStringLiteral("haslo2"));
    w.ui.chkKadry->click();
    // Choosing Admin is the leave that saves jan. The item's text is refreshed, the new name logs
    // in without regard to case, and having both rights gives typ 3.
    wybierz(w, QStringLiteral("Admin"));
    EXPECT_EQ((QStringList{QStringLiteral("Admin"), QStringLiteral("Jan Kowalski")}), lista(w));
    const auto konto = core::SprawdzUzytkownika(ctx.de(), QStringLiteral("jan kowalski"), QStringLiteral("haslo2"));
    ASSERT_TRUE(konto);
    EXPECT_EQ(3, konto->typ);
    wybierz(w, QStringLiteral("Jan Kowalski"));
    EXPECT_EQ(QStringLiteral("Jan Kowalski"), w.ui.Text2->text());
}

TEST_F(Okna, AccountWithoutRightsOrWithATakenNameIsRefusedAndStaysShown)
{
    core::frmLogLista w(ctx);
    w.show();
    // jan had only chkPlace, so unchecking it leaves no right. Choosing Admin is then refused with
    // a message, and both the current item and the details stay on jan.
    w.ui.chkPlace->click(); // no right left
    dialogs.expectMessage(QStringLiteral("Użytkownik musi mieć zaznaczone co najmniej jedno uprawnienie."))
        .withIcon(ui::Icon::Exclamation);
    wybierz(w, QStringLiteral("Admin"));
    EXPECT_EQ(QStringLiteral("jan"), w.ui.lvwLista->currentItem()->text(0));
    EXPECT_EQ(QStringLiteral("jan"), w.ui.Text2->text());
    w.ui.chkPlace->click();
    // With the right restored, a name already taken in other letters blocks closing. Putting back
    // "jan" lets the window close, and its type stays 2.
    wpisz(w.ui.Text2, QStringLiteral("ADMIN"));
    dialogs.expectMessage(
        QStringLiteral("Użytkownik ADMIN jest już zarejestrowany w programie. Podaj inną nazwę użytkownika."));
    w.ui.cmdZamknij->click();
    EXPECT_TRUE(w.isVisible());
    wpisz(w.ui.Text2, QStringLiteral("jan"));
    w.ui.cmdZamknij->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(2, core::ZnajdzKonto(ctx.de(), QStringLiteral("jan"))->typ);
}

TEST_F(Okna, NewAccountGetsPayrollRightsAndIsShownPendingEditsSavedFirst)
{
    core::frmLogLista w(ctx);
    w.show();
    // Ticking chkKadry on jan leaves an unsaved edit; clicking cmdDodaj must save it (jan becomes
    // typ 3) before the new account is made.
    w.ui.chkKadry->click(); // pending edit of "jan"
    // Scripts the next frmLogNowy window: it fills the name and both password boxes, then presses
    // cmdUtworz.
    auto nowy = [this](const QString& nazwa, const QString& haslo) {
        dialogs.expectWindow(QStringLiteral("frmLogNowy"), [nazwa, haslo](QDialog& d) {
            d.findChild<QLineEdit*>(QStringLiteral("txtNazwa"))->setText(nazwa);
            d.findChild<QLineEdit*>(QStringLiteral("txtHaslo"))->setText(haslo);
            d.findChild<QLineEdit*>(QStringLiteral("txtPowt"))->setText(haslo);
            d.findChild<QPushButton*>(QStringLiteral("cmdUtworz"))->click();
        });
    };
    nowy(QStringLiteral("Ewa"), QStringLiteral("e"));
    w.ui.cmdDodaj->click();
    EXPECT_EQ(3, core::ZnajdzKonto(ctx.de(), QStringLiteral("jan"))->typ);
    // Ewa is listed between Admin and jan although added last. It becomes the shown and current
    // item, with only chkPlace ticked.
    EXPECT_EQ((QStringList{QStringLiteral("Admin"), QStringLiteral("Ewa"), QStringLiteral("jan")}), lista(w));
    EXPECT_EQ(QStringLiteral("Ewa"), w.ui.Text2->text());
    EXPECT_EQ(QStringLiteral("Ewa"), w.ui.lvwLista->currentItem()->text(0));
    EXPECT_FALSE(w.ui.chkKadry->isChecked());
    EXPECT_TRUE(w.ui.chkPlace->isChecked());
    EXPECT_TRUE(core::SprawdzUzytkownika(ctx.de(), QStringLiteral("ewa"), QStringLiteral("e")));

    // A name that differs only in case is refused inside the new-account window. The list keeps
    // three items and the shown account is still Ewa.
    nowy(QStringLiteral("JAN"), QString());
    dialogs.expectMessage(
        QStringLiteral("Użytkownik JAN jest już zarejestrowany w programie. Podaj inną nazę dla nowego użutkownika."));
    w.ui.cmdDodaj->click();
    EXPECT_EQ(3, lista(w).size());
    EXPECT_EQ(QStringLiteral("Ewa"), w.ui.Text2->text()); // the shown account stays

    // Answering Yes deletes the shown account, Ewa, and leaves jan.
    dialogs.expectQuestion(
        QStringLiteral("Usunięty użytkownik nie będzie mógł się więcej zalogować do programu. Usunąć ?"), true);
    w.ui.cmdUsun->click();
    EXPECT_EQ((QStringList{QStringLiteral("Admin"), QStringLiteral("jan")}), lista(w));
}

TEST_F(Okna, NewUserDialogRefusesAnEmptyNameAndDifferentPasswords)
{
    core::frmLogLista w(ctx);
    // The lambda runs while the frmLogNowy window opened by Nowy is shown, so its checks happen
    // inside that window before cmdAnuluj closes it.
    dialogs.expectWindow(QStringLiteral("frmLogNowy"), [this](QDialog& d) {
        auto* nazwa = d.findChild<QLineEdit*>(QStringLiteral("txtNazwa"));
        auto* haslo = d.findChild<QLineEdit*>(QStringLiteral("txtHaslo"));
        auto* utworz = d.findChild<QPushButton*>(QStringLiteral("cmdUtworz"));
        // ui::DlugoscPola reports the limits: 30 characters for the name, 20 for the password.
        EXPECT_EQ(30, ui::DlugoscPola(*nazwa));
        EXPECT_EQ(20, ui::DlugoscPola(*haslo));
        // A name of spaces only counts as empty.
        nazwa->setText(QStringLiteral("   "));
        dialogs.expectMessage(QStringLiteral("Nazwa użytkownika jest pusta. Musisz podać nazwę użytkownika"));
        utworz->click();
        EXPECT_TRUE(d.isVisible());
        nazwa->setText(QStringLiteral("Ola"));
        haslo->setText(QStringLiteral("a"));
        dialogs.expectMessage(QStringLiteral("Nowe hasło oraz hasło powtórzone są różne. Wpisz hasło jeszcze raz."));
        EXPECT_FALSE(d.close()); // the close box checks again after a tried "&Utworz"
        d.findChild<QPushButton*>(QStringLiteral("cmdAnuluj"))->click();
    });
    w.Nowy();
    // Cancelling adds nothing: the list still holds two accounts.
    EXPECT_EQ(2, lista(w).size());
}

TEST_F(Okna, WithTheDatabaseHeldByAnotherProgramAddingAUserAndChangingAPasswordReportItAndStayOpen)
{
    const QString zajeta =
        QStringLiteral(
            "Baza danych jest używana na innym stanowisku lub przez inny program. Operacja nie została wykonana.\n\n")
        + baza;
    // With a zero busy timeout, the held lock refuses a write at once instead of waiting.
    ctx.db().exec(QStringLiteral("PRAGMA busy_timeout = 0"));
    auto inny = db::Database::openExisting(baza);
    // BEGIN IMMEDIATE takes the write lock from the second connection, so every write by the
    // program is refused until ROLLBACK.
    inny->runControl(QStringLiteral("BEGIN IMMEDIATE"));

    core::frmLogLista lista(ctx);
    lista.show();
    dialogs.expectWindow(QStringLiteral("frmLogNowy"), [](QDialog& d) {
        d.findChild<QLineEdit*>(QStringLiteral("txtNazwa"))->setText(QStringLiteral("Ewa"));
        d.findChild<QPushButton*>(QStringLiteral("cmdUtworz"))->click();
    });
    dialogs.expectMessage(zajeta).withIcon(ui::Icon::Critical).withTitle(QStringLiteral("Błąd !"));
    testsupport::inEventLoop([&] { lista.ui.cmdDodaj->click(); });
    // The refused add names the database path in its message and leaves the list window open.
    EXPECT_TRUE(lista.isVisible());

    ctx.BiezacyUzytkownik = QStringLiteral("jan");
    core::frmHaslo haslo(ctx);
    haslo.show();
    haslo.ui.txtHaslo1->setText(QStringLiteral("stare"));
    haslo.ui.txtHaslo2->setText(QStringLiteral("nowe"));
    haslo.ui.txtHaslo3->setText(QStringLiteral("nowe"));
    dialogs.expectMessage(zajeta).withIcon(ui::Icon::Critical).withTitle(QStringLiteral("Błąd !"));
    testsupport::inEventLoop([&] { haslo.ui.cmdOK->click(); });
    EXPECT_TRUE(haslo.isVisible());
    // The refused change keeps the window and the typed new password, so the same click can be
    // tried again below.
    EXPECT_EQ(QStringLiteral("nowe"), haslo.ui.txtHaslo2->text());

    // Once the other program lets go, the same window saves.
    inny->runControl(QStringLiteral("ROLLBACK"));
    dialogs.expectMessage(QStringLiteral("Hasło zostało zmienione.")).withIcon(ui::Icon::Information);
    testsupport::inEventLoop([&] { haslo.ui.cmdOK->click(); });
    EXPECT_EQ(QDialog::Accepted, haslo.result());
    EXPECT_TRUE(core::SprawdzUzytkownika(ctx.de(), QStringLiteral("jan"), QStringLiteral("nowe")));
    // The refused new account was never written, even after the lock was let go.
    EXPECT_FALSE(core::ZnajdzKonto(ctx.de(), QStringLiteral("Ewa")));
}

} // namespace testuzytkownicyokna
