/*
 * Tests the account functions on a full-schema test database: creating the administrator, checking
 * logins, changing passwords, and saving, adding and deleting accounts. The Konta fixture pairs
 * the database with a DataEnvironment whose UZYTKOWNICY recordset the functions use. Rows inserted
 * directly are hashed with the testsupport::TanieHasla settings and shown to an open recordset.
 * Results are checked through return values, the table's rows and the stored hashes. The types
 * seen are 0 for Admin, 1 for kadry alone, 2 for place alone and 3 for both.
 */
#include "app/Uzytkownicy.h"
#include "support/TanieHasla.h"

#include "core/DataEnvironment.h"
#include "app/FullSchema.h"
#include "app/Hasla.h"
#include "db/Database.h"
#include "db/Recordset.h"
#include "support/QtPrinters.h"
#include "support/TestDb.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <limits>
#include <time.h>

namespace testuzytkownicy {

using core::WynikZapisuKonta;
using core::WynikZmianyHasla;

// A database with an empty users table and its report connection.
class Konta : public ::testing::Test {
protected:
    // Declared before de, which refers to *db, so the environment is destroyed before the
    // database.
    std::unique_ptr<db::Database> db = testdb::full();
    core::DataEnvironment de{*db};

    // Rows of UZYTKOWNICY as "Nazwa:Typ", in table order.
    QStringList wiersze()
    {
        QStringList w;
        // Ordered by rowid, so the checks also show that saving an account keeps its row's
        // position.
        for (const auto& r : db->query(QStringLiteral("SELECT Nazwa, Typ FROM UZYTKOWNICY ORDER BY rowid")))
            w << r.at(0).toText() + QLatin1Char(':') + QString::number(r.at(1).toInt());
        return w;
    }
    QString skrot(const QString& nazwa)
    {
        return db->scalar(QStringLiteral("SELECT haslo FROM UZYTKOWNICY WHERE Nazwa = ?"), {nazwa}).toText();
    }
    void dodaj(const QString& nazwa, const QString& haslo, int typ)
    {
        db->exec(QStringLiteral("INSERT INTO UZYTKOWNICY (Nazwa, haslo, Typ) VALUES (?, ?, ?)"),
                 {nazwa, core::SkrotHasla(haslo, testsupport::TanieHasla), typ});
        if (de.rsUZYTKOWNICY.isOpen())
            de.rsUZYTKOWNICY.requery(); // the recordset is a snapshot: show it the new row
    }
};

TEST_F(Konta, EmptyTableGetsAdminWithTheInitialPasswordHashed)
{
    // The initial password is trimmed before hashing: " Start1 " is stored so that "Start1"
    // matches, as an argon2id hash.
    ASSERT_TRUE(core::UtworzAdministratora(de, testsupport::TanieHasla, QStringLiteral(" Start1 ")));
    EXPECT_EQ(QStringList{QStringLiteral("Admin:0")}, wiersze());
    EXPECT_TRUE(skrot(QStringLiteral("Admin")).startsWith(QStringLiteral("$argon2id$")));
    EXPECT_TRUE(core::HasloPasuje(QStringLiteral("Start1"), skrot(QStringLiteral("Admin"))));

    // a table with a row is left alone
    ASSERT_TRUE(core::UtworzAdministratora(de, testsupport::TanieHasla, QString()));
    EXPECT_EQ(1, wiersze().size());
}

TEST_F(Konta, MissingTableCreatesNothingAndAdmitsNobody)
{
    // testdb::with({}) gives a database without UZYTKOWNICY, so no administrator is created and no
    // name logs in.
    auto bez = testdb::with({});
    core::DataEnvironment pusta(*bez);
    EXPECT_FALSE(core::UtworzAdministratora(pusta, testsupport::TanieHasla, QString()));
    EXPECT_FALSE(core::SprawdzUzytkownika(pusta, QStringLiteral("Admin"), QString()));
}

TEST_F(Konta, LoginTrimsBothAndMatchesTheNameWithoutRegardToCase)
{
    core::UtworzAdministratora(de, testsupport::TanieHasla, QString());
    dodaj(QStringLiteral("Łucja O'Neil"), QStringLiteral("Tajne"), 1);
    struct Case {
        const char* nazwa;
        const char* haslo;
        const char* konto; // nullptr: refused
    };
    // Names are trimmed and matched without letter case, Polish letters included. Passwords are
    // trimmed but keep their case. A name prefix or an empty name is refused. Admin was made with
    // a null password, so empty and spaces-only passwords match it. A found account carries its
    // name as stored.
    const Case przypadki[] = {
        {"  admin ", "", "Admin"},
        {"ADMIN", "   ", "Admin"},
        {"Admin", "x", nullptr},
        {"łUCJA o'neil", " Tajne ", "Łucja O'Neil"},
        {"Łucja O'Neil", "tajne", nullptr}, // the password's letter case counts
        {"Łucja", "Tajne", nullptr},
        {"", "", nullptr},
    };
    for (const Case& c : przypadki) {
        const auto konto = core::SprawdzUzytkownika(de, QString::fromUtf8(c.nazwa), QString::fromUtf8(c.haslo));
        if (c.konto) {
            ASSERT_TRUE(konto) << c.nazwa;
            EXPECT_EQ(QString::fromUtf8(c.konto), konto->nazwa);
        } else {
            EXPECT_FALSE(konto) << c.nazwa << " / " << c.haslo;
        }
    }
    // The found account also carries its stored type, 1 here.
    EXPECT_EQ(1, core::SprawdzUzytkownika(de, QStringLiteral("łucja o'neil"), QStringLiteral("Tajne"))->typ);
}

TEST_F(Konta, PasswordChangeChecksInOrderAndWritesOnlyOnSuccess)
{
    dodaj(QStringLiteral("jan"), QStringLiteral("stare"), 2);
    const QString przed = skrot(QStringLiteral("jan"));
    struct Case {
        const char* konto;
        const char* stare;
        const char* nowe;
        const char* potw;
        WynikZmianyHasla wynik;
    };
    // The checks run in order: unknown account first, then the old password (its case counts),
    // then differing new passwords. After every case the stored hash is compared to confirm that
    // no failure wrote anything.
    for (const Case& c : {Case{"ewa", "stare", "a", "a", WynikZmianyHasla::BrakUzytkownika},
                          Case{"jan", "Stare", "a", "a", WynikZmianyHasla::StareNieprawidlowe},
                          Case{"jan", "stare", "a", "b", WynikZmianyHasla::RozneNowe}}) {
        EXPECT_EQ(c.wynik,
                  core::ZmienHaslo(de, testsupport::TanieHasla, QString::fromUtf8(c.konto), QString::fromUtf8(c.stare),
                                   QString::fromUtf8(c.nowe), QString::fromUtf8(c.potw)))
            << c.konto << " " << c.stare;
        EXPECT_EQ(przed, skrot(QStringLiteral("jan")));
    }

    // The account is found by "JAN", the old password is trimmed, and " Nowe1" and "Nowe1 " are
    // equal once trimmed, so the change succeeds.
    EXPECT_EQ(WynikZmianyHasla::Zmienione,
              core::ZmienHaslo(de, testsupport::TanieHasla, QStringLiteral("JAN"), QStringLiteral(" stare "),
                               QStringLiteral(" Nowe1"), QStringLiteral("Nowe1 ")));
    // The stored text is a hash, and the new password does not appear in it.
    EXPECT_FALSE(skrot(QStringLiteral("jan")).contains(QStringLiteral("Nowe1")));
    EXPECT_TRUE(core::SprawdzUzytkownika(de, QStringLiteral("jan"), QStringLiteral("Nowe1")));
    EXPECT_FALSE(core::SprawdzUzytkownika(de, QStringLiteral("jan"), QStringLiteral("stare")));
    // the next change takes the new password as the old one
    EXPECT_EQ(WynikZmianyHasla::Zmienione, core::ZmienHaslo(de, testsupport::TanieHasla, QStringLiteral("jan"),
                                                            QStringLiteral("Nowe1"), QString(), QString()));
    // An empty new password, confirmed empty, is accepted and then logs in.
    EXPECT_TRUE(core::SprawdzUzytkownika(de, QStringLiteral("jan"), QString()));
}

TEST_F(Konta, SavingAnAccountRefusesWhatWouldBreakTheTable)
{
    core::UtworzAdministratora(de, testsupport::TanieHasla, QString());
    dodaj(QStringLiteral("jan"), QStringLiteral("j"), 2);
    dodaj(QStringLiteral("Ewa"), QStringLiteral("e"), 1);
    struct Case {
        const char* nazwa;
        const char* nowaNazwa;
        bool kadry, place;
        WynikZapisuKonta wynik;
    };
    // Admin is refused before anything else, then an unknown account, a blank name, a name taken
    // by another account in any letter case, and no right ticked. None of these writes anything,
    // as the row list and jan's old password show next.
    for (const Case& c : {Case{"Admin", "Admin", true, true, WynikZapisuKonta::Administrator},
                          Case{"nikt", "nikt", true, true, WynikZapisuKonta::BrakKonta},
                          Case{"jan", "   ", true, true, WynikZapisuKonta::PustaNazwa},
                          Case{"jan", "EWA", true, true, WynikZapisuKonta::NazwaZajeta},
                          Case{"jan", "admin", true, true, WynikZapisuKonta::NazwaZajeta},
                          Case{"jan", "jan", false, false, WynikZapisuKonta::BrakUprawnien}}) {
        EXPECT_EQ(c.wynik, core::ZapiszKonto(de, testsupport::TanieHasla, QString::fromUtf8(c.nazwa),
                                             QString::fromUtf8(c.nowaNazwa), QStringLiteral("nowe"), c.kadry, c.place))
            << c.nazwa << " -> " << c.nowaNazwa;
    }
    EXPECT_EQ((QStringList{QStringLiteral("Admin:0"), QStringLiteral("jan:2"), QStringLiteral("Ewa:1")}), wiersze());
    EXPECT_TRUE(core::SprawdzUzytkownika(de, QStringLiteral("jan"), QStringLiteral("j")));

    // its own name in other letters, both rights; an empty password box keeps the password
    EXPECT_EQ(WynikZapisuKonta::Zapisane, core::ZapiszKonto(de, testsupport::TanieHasla, QStringLiteral("jan"),
                                                            QStringLiteral(" Jan "), QStringLiteral("  "), true, true));
    // Renaming to its own name in other letters is allowed. The name is trimmed, the row keeps its
    // place, both rights give typ 3, and a blank password box keeps "j".
    EXPECT_EQ((QStringList{QStringLiteral("Admin:0"), QStringLiteral("Jan:3"), QStringLiteral("Ewa:1")}), wiersze());
    EXPECT_TRUE(core::SprawdzUzytkownika(de, QStringLiteral("jan"), QStringLiteral("j")));
    // a typed password replaces it
    EXPECT_EQ(WynikZapisuKonta::Zapisane,
              core::ZapiszKonto(de, testsupport::TanieHasla, QStringLiteral("Jan"), QStringLiteral("Jan"),
                                QStringLiteral(" inne "), true, false));
    EXPECT_TRUE(core::SprawdzUzytkownika(de, QStringLiteral("jan"), QStringLiteral("inne")));
    EXPECT_EQ(1, core::ZnajdzKonto(de, QStringLiteral("JAN"))->typ);
}

TEST_F(Konta, AddedAccountsHavePayrollRightsAndUniqueNames)
{
    core::UtworzAdministratora(de, testsupport::TanieHasla, QString());
    // A new account's name is trimmed and it gets typ 2; a duplicate differing only in case and a
    // blank name are refused.
    EXPECT_EQ(WynikZapisuKonta::Zapisane,
              core::DodajKonto(de, testsupport::TanieHasla, QStringLiteral(" Żaneta "), QStringLiteral(" z ")));
    EXPECT_EQ(WynikZapisuKonta::NazwaZajeta,
              core::DodajKonto(de, testsupport::TanieHasla, QStringLiteral("żANETA"), QString()));
    EXPECT_EQ(WynikZapisuKonta::PustaNazwa,
              core::DodajKonto(de, testsupport::TanieHasla, QStringLiteral("  "), QString()));
    EXPECT_EQ((QStringList{QStringLiteral("Admin:0"), QStringLiteral("Żaneta:2")}), wiersze());
    EXPECT_TRUE(core::SprawdzUzytkownika(de, QStringLiteral("żaneta"), QStringLiteral("z")));
    // NazwyKont gives the names as stored, here in table order.
    EXPECT_EQ((QStringList{QStringLiteral("Admin"), QStringLiteral("Żaneta")}), core::NazwyKont(de));
}

TEST_F(Konta, OnlyOtherAccountsThanAdministratorsAreDeleted)
{
    core::UtworzAdministratora(de, testsupport::TanieHasla, QString());
    dodaj(QStringLiteral("jan"), QString(), 2);
    // The administrator cannot be deleted even when named in other letters; an unknown name gives
    // BrakKonta; jan is deleted by "JAN".
    EXPECT_EQ(WynikZapisuKonta::Administrator, core::UsunKonto(de, QStringLiteral("admin")));
    EXPECT_EQ(WynikZapisuKonta::BrakKonta, core::UsunKonto(de, QStringLiteral("ewa")));
    EXPECT_EQ(WynikZapisuKonta::Zapisane, core::UsunKonto(de, QStringLiteral("JAN")));
    EXPECT_EQ(QStringList{QStringLiteral("Admin:0")}, wiersze());
}

// The time of a refused login must not tell whether the name exists: an unknown name (and
// an account whose stored text is no hash) costs a full verification as a known one does.
TEST_F(Konta, AnUnknownNameTakesAsLongAsAWrongPassword)
{
    dodaj(QStringLiteral("Kasia"), QStringLiteral("tajne"), 1);
    // Stary's stored text is plain rather than a hash, so it must still cost a full verification
    // and must not match even the same text.
    db->exec(QStringLiteral("INSERT INTO UZYTKOWNICY (Nazwa, haslo, Typ) VALUES ('Stary', 'jawne', 1)"));
    // Closed so that the next lookup reads the table anew, Stary included, which was inserted
    // without a requery.
    de.rsUZYTKOWNICY.close();
    // The processor time of this thread, which a busy machine does not stretch.
    const auto procesor = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
    };
    // The first call is not timed, so one-time costs count against no name.
    EXPECT_FALSE(core::SprawdzUzytkownika(de, QStringLiteral("Nieznany"), QStringLiteral("zle"))); // warm-up
    const auto czas = [&](const QString& nazwa) {
        // The shortest of three runs is kept, which drops runs slowed by other work.
        qint64 najkrotszy = std::numeric_limits<qint64>::max();
        for (int i = 0; i < 3; ++i) {
            const qint64 poczatek = procesor();
            EXPECT_FALSE(core::SprawdzUzytkownika(de, nazwa, QStringLiteral("zle")));
            najkrotszy = std::min(najkrotszy, procesor() - poczatek);
        }
        return najkrotszy;
    };
    const qint64 znany = czas(QStringLiteral("Kasia"));
    // Each refused name must take more than half of the known name's time: if Kasia takes 40 ms,
    // each must take over 20 ms.
    EXPECT_GT(czas(QStringLiteral("Nieznany")), znany / 2);
    EXPECT_GT(czas(QStringLiteral("Stary")), znany / 2);
    EXPECT_TRUE(core::SprawdzUzytkownika(de, QStringLiteral("Kasia"), QStringLiteral("tajne")));
    // Plain stored text never matches, even when the same password is typed.
    EXPECT_FALSE(core::SprawdzUzytkownika(de, QStringLiteral("Stary"), QStringLiteral("jawne")));
}

} // namespace testuzytkownicy
