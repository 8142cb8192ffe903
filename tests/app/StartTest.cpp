#include "app/Start.h"
#include "support/JakoNobody.h"
#include "support/TanieHasla.h"
#include "support/BezTypow.h"
#include "support/PlikInnegoProgramu.h"

#include "LiczoneHasla.h"
#include "MainFixture.h"
#include "core/AppContext.h"
#include "app/Hasla.h"
#include "support/ScriptedDialogs.h"
#include "common/Currency.h"
#include "db/Database.h"
#include "db/NetworkJournal.h"

#include <QDir>
#include <QFile>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <future>
#include <thread>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using core::WynikStartu;

namespace teststart {

const QString Bledne =
    QStringLiteral("Podana nazwa użytkownika lub hasło są nieprawidłowe. Program nie zostanie uruchomiony.");
const QString PytanieAKTUA = QStringLiteral("Czy zaktualizować bezę danych programu ?");

class Start : public testsupport::DialogsTest {
protected:
    void SetUp() override
    {
        qunsetenv("MORWIK_ADMIN_PASSWORD");
        ctx.dialogs = &dialogs;
        ctx.limityHasla = testsupport::TanieHasla;
        baza = QDir(folder.path()).filePath(QStringLiteral("Welmar.mdb"));
    }
    WynikStartu uruchom(const QString& wiersz = {}) { return core::Main(ctx, folder.path(), wiersz, false); }
    std::unique_ptr<db::Database> otworz() { return db::Database::openExisting(baza); }
    void dodajKonto(const QString& nazwa, const QString& haslo, int typ)
    {
        auto db = otworz();
        db->exec(QStringLiteral("INSERT INTO UZYTKOWNICY (Nazwa, haslo, Typ) VALUES (?, ?, ?)"),
                 {nazwa, core::SkrotHasla(haslo, testsupport::TanieHasla), typ});
    }
    bool polaczenieOtwarte() const { return ctx.Polaczenie && ctx.Polaczenie->isOpen(); }

    QTemporaryDir folder;
    QString baza;
    core::AppContext ctx;
};

TEST_F(Start, EmptyUsersTableGetsAdminWhoLogsInTrimmedWithAnyLetterCase)
{
    testmain::utworzBaze(baza);
    testmain::zaloguj(dialogs, QStringLiteral("  admin "), QString());
    ASSERT_EQ(WynikStartu::Uruchomiony, uruchom());
    EXPECT_EQ(QStringLiteral("Admin"), ctx.BiezacyUzytkownik);
    EXPECT_EQ(0, ctx.PrawaUzytkownika);
    EXPECT_FALSE(ctx.LogowanieAnulowano);
    EXPECT_EQ(2, ctx.FormatDaty);
    EXPECT_EQ(baza, ctx.SciezkaBazy);
    EXPECT_TRUE(polaczenieOtwarte());
    EXPECT_TRUE(ctx.rs.rsPRACDP.isOpen());
    EXPECT_TRUE(ctx.rs.rsSZ_PL.isOpen());
    EXPECT_EQ(QStringLiteral("Płaca zasadnicza"), ctx.skladniki.NazSp[1]);
    EXPECT_EQ(QStringLiteral("DOCH*0,19-394,8"), ctx.wzory.teksty().Podatek[0]); // the formula set is loaded
    EXPECT_EQ(0, dialogs.waitDepth());                                           // the hourglass is gone
    EXPECT_EQ(1, dialogs.waitsBegun());
    // no row holds a password in the clear
    for (const auto& r : ctx.db().query(QStringLiteral("SELECT haslo FROM UZYTKOWNICY")))
        EXPECT_TRUE(r.at(0).toText().startsWith(QStringLiteral("$argon2id$")));
}

TEST_F(Start, TheFirstAdministratorsPasswordComesFromTheEnvironment)
{
    testmain::utworzBaze(baza);
    qputenv("MORWIK_ADMIN_PASSWORD", "Start1");
    testmain::zaloguj(dialogs, QStringLiteral("Admin"), QString());
    dialogs.expectMessage(Bledne).withIcon(ui::Icon::Exclamation);
    EXPECT_EQ(WynikStartu::Zakonczony, uruchom());
    qunsetenv("MORWIK_ADMIN_PASSWORD");
    core::AppContext drugi;
    drugi.dialogs = &dialogs;
    testmain::zaloguj(dialogs, QStringLiteral("Admin"), QStringLiteral("Start1"));
    EXPECT_EQ(WynikStartu::Uruchomiony, core::Main(drugi, folder.path(), QString(), false));
}

TEST_F(Start, CancelledLoginEndsSilentlyWithTheConnectionClosed)
{
    testmain::utworzBaze(baza);
    testmain::anulujLogowanie(dialogs);
    EXPECT_EQ(WynikStartu::Zakonczony, uruchom());
    EXPECT_TRUE(ctx.LogowanieAnulowano);
    EXPECT_TRUE(ctx.BiezacyUzytkownik.isEmpty());
    EXPECT_FALSE(polaczenieOtwarte());
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(0, dialogs.waitDepth());
}

TEST_F(Start, WrongPairIsReportedAndEndsTheProgram)
{
    testmain::utworzBaze(baza);
    dodajKonto(QStringLiteral("jan"), QStringLiteral("Tajne"), 1);
    testmain::zaloguj(dialogs, QStringLiteral("jan"), QStringLiteral("tajne"));
    dialogs.expectMessage(Bledne).withIcon(ui::Icon::Exclamation);
    EXPECT_EQ(WynikStartu::Zakonczony, uruchom());
    EXPECT_FALSE(polaczenieOtwarte());
}

TEST_F(Start, NoPasswordWorkBeforeTheLoginWindowAndOneCheckForAnyName)
{
    testmain::utworzBaze(baza);
    dodajKonto(QStringLiteral("jan"), QStringLiteral("Tajne"), 1);
    for (const char* nazwa : {"nieznany", "inny", "jan"}) {
        SCOPED_TRACE(nazwa);
        testapp::LiczoneHasla obliczenia;
        core::AppContext k;
        k.dialogs = &dialogs;
        k.limityHasla = testsupport::TanieHasla;
        k.obliczeniaHasel = &obliczenia;
        dialogs.expectWindow(QStringLiteral("frmLogowanie"), [&](QDialog& w) {
            EXPECT_EQ(0, obliczenia.ile()); // nothing computed before the login window
            w.findChild<QLineEdit*>(QStringLiteral("txtUser"))->setText(QString::fromLatin1(nazwa));
            w.findChild<QLineEdit*>(QStringLiteral("txtPass"))->setText(QStringLiteral("Zle"));
            w.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        });
        dialogs.expectMessage(Bledne).withIcon(ui::Icon::Exclamation);
        EXPECT_EQ(WynikStartu::Zakonczony, core::Main(k, folder.path(), QString(), false));
        EXPECT_EQ(0, obliczenia.skroty);
        ASSERT_EQ(1, obliczenia.sprawdzone.size());
        EXPECT_EQ(std::string_view(nazwa) != "jan", obliczenia.sprawdzone.front() == core::SkrotZastepczy);
        dialogs.verifyAllUsed();
    }
}

// The start reads its tables whole with a cache of a few pages; at the login window the
// start recordsets hold every row and the connection has the cache of pages it had.
TEST_F(Start, TheStartTablesAreReadWholeAndTheConnectionKeepsItsCacheOfPages)
{
    testmain::utworzBaze(baza);
    const int pracownicy = 600; // more pages than the small cache holds
    db::Value pamiec;
    {
        auto db = otworz();
        pamiec = db->scalar(QStringLiteral("PRAGMA cache_size"));
        for (int nr = 1; nr <= pracownicy; ++nr)
            db->exec(QStringLiteral("INSERT INTO PRACDP (PRC_ID, Naz) VALUES (?, ?)"),
                     {nr, QStringLiteral("Nazwisko %1").arg(nr)});
    }
    dialogs.expectWindow(QStringLiteral("frmLogowanie"), [&](QDialog& w) {
        EXPECT_EQ(pamiec.toInt(), ctx.db().scalar(QStringLiteral("PRAGMA cache_size")).toInt());
        EXPECT_EQ(pracownicy, ctx.rs.rsPRACDP.recordCount());
        ASSERT_TRUE(ctx.rs.rsPRACDP.findFirst(db::eq(QStringLiteral("PRC_ID"), pracownicy)));
        EXPECT_EQ(QStringLiteral("Nazwisko %1").arg(pracownicy), ctx.rs.rsPRACDP.text(QStringLiteral("Naz")));
        EXPECT_TRUE(ctx.rs.rsSZ_PL.isOpen());
        w.reject();
    });
    EXPECT_EQ(WynikStartu::Zakonczony, uruchom());
}

// The start opens the file as the program opens it, with the program's definitions of its
// tables registered first (nothing of a test's process registers them before it): the
// sick-leave register ZW that another program made with a rate declared "NUM" is read as the
// program defines it, st_proc 800000 the rate 80,00 %, never 800 000.
TEST_F(Start, TheStartReadsTheFileByTheProgramsDefinitionsOfItsTables)
{
    testmain::utworzBaze(baza, {QStringLiteral("ZW")});
    {
        auto db = otworz();
        db->Polecenie(QStringLiteral("CREATE TABLE ZW (prc_id SHORT, Data DATE, data_do DATE, st_proc NUM)"));
        db->exec(QStringLiteral("INSERT INTO ZW VALUES (1, '2002-03-04', '2002-03-08', 800000)"));
    }
    dialogs.expectWindow(QStringLiteral("frmLogowanie"), [&](QDialog& w) {
        EXPECT_EQ(db::Value(Currency::fromUnits(80)), ctx.db().scalar(QStringLiteral("SELECT st_proc FROM ZW")));
        w.reject();
    });
    EXPECT_EQ(WynikStartu::Zakonczony, uruchom());
}

TEST_F(Start, AktuaSwitchLeadsToTheAdministratorsLoginAndTheUpdateQuestion)
{
    for (const char* wiersz : {"/aktua", "x / Aktua /y"}) {
        SCOPED_TRACE(wiersz);
        QFile::remove(baza);
        testmain::utworzBaze(baza);
        core::AppContext c;
        c.dialogs = &dialogs;
        testmain::zaloguj(dialogs, QStringLiteral("admin"), QString()); // the run's only login
        dialogs.expectQuestion(PytanieAKTUA, false);
        EXPECT_EQ(WynikStartu::Uruchomiony, core::Main(c, folder.path(), QString::fromUtf8(wiersz), false));
        EXPECT_TRUE(c.PrzelacznikAKTUA);
        EXPECT_EQ(0, c.PrawaUzytkownika);
        EXPECT_TRUE(c.rs.rsPRACZUS.isOpen());
        dialogs.verifyAllUsed();
    }
}

TEST_F(Start, AktuaWithoutASlashIsNoSwitch)
{
    testmain::utworzBaze(baza);
    testmain::zaloguj(dialogs, QStringLiteral("Admin"), QString());
    EXPECT_EQ(WynikStartu::Uruchomiony, uruchom(QStringLiteral("AKTUA")));
    EXPECT_FALSE(ctx.PrzelacznikAKTUA);
}

TEST_F(Start, AktuaWithAnotherValidUserStartsWithoutTheQuestion)
{
    testmain::utworzBaze(baza);
    dodajKonto(QStringLiteral("Admin"), QString(), 0);
    dodajKonto(QStringLiteral("jan"), QStringLiteral("j"), 3);
    testmain::zaloguj(dialogs, QStringLiteral("jan"), QStringLiteral("j"));
    EXPECT_EQ(WynikStartu::Uruchomiony, uruchom(QStringLiteral("/aktua")));
    EXPECT_EQ(3, ctx.PrawaUzytkownika);
    EXPECT_EQ(QStringLiteral("jan"), ctx.BiezacyUzytkownik);
}

TEST_F(Start, AktuaWithAWrongPairEndsAsTheLoginDoes)
{
    testmain::utworzBaze(baza);
    testmain::zaloguj(dialogs, QStringLiteral("Admin"), QStringLiteral("x"));
    dialogs.expectMessage(Bledne);
    EXPECT_EQ(WynikStartu::Zakonczony, uruchom(QStringLiteral("/aktua")));
    EXPECT_FALSE(polaczenieOtwarte());
    EXPECT_FALSE(ctx.rs.rsPRACDP.isOpen()); // before the start recordsets
}

TEST_F(Start, AktuaWithoutAUsersTableAdmitsOnlyAdminForTheUpdateThenTheNormalLogin)
{
    testmain::utworzBaze(baza, {QStringLiteral("UZYTKOWNICY")});
    testmain::zaloguj(dialogs, QStringLiteral("Admin"), QString());
    dialogs.expectQuestion(PytanieAKTUA, false);
    testmain::anulujLogowanie(dialogs); // the normal login follows
    EXPECT_EQ(WynikStartu::Zakonczony, uruchom(QStringLiteral("/AKTUA")));

    core::AppContext drugi;
    drugi.dialogs = &dialogs;
    testmain::zaloguj(dialogs, QStringLiteral("jan"), QString());
    dialogs.expectMessage(Bledne);
    EXPECT_EQ(WynikStartu::Zakonczony, core::Main(drugi, folder.path(), QStringLiteral("/AKTUA"), false));
}

TEST_F(Start, BazaIniNamingAMissingFileIsReportedThenTheDefaultDatabase)
{
    testmain::utworzBaze(baza);
    QFile ini(QDir(folder.path()).filePath(QStringLiteral("Baza.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("/nie/ma/Firma.mdb\r\n");
    ini.close();
    dialogs.expectMessage(QStringLiteral("Nie można znaleźć bazy podadnej w pliku Baza.ini"))
        .withIcon(ui::Icon::Critical);
    testmain::zaloguj(dialogs, QStringLiteral("Admin"), QString());
    EXPECT_EQ(WynikStartu::Uruchomiony, uruchom());
    EXPECT_EQ(baza, ctx.SciezkaBazy);
}

TEST_F(Start, BazaIniNamingAnotherFileOpensIt)
{
    const QString inna = QDir(folder.path()).filePath(QStringLiteral("Firma 2.mdb"));
    testmain::utworzBaze(inna);
    QFile ini(QDir(folder.path()).filePath(QStringLiteral("Baza.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(inna.toUtf8() + "\n");
    ini.close();
    testmain::zaloguj(dialogs, QStringLiteral("Admin"), QString());
    EXPECT_EQ(WynikStartu::Uruchomiony, uruchom());
    EXPECT_EQ(inna, ctx.SciezkaBazy);
    EXPECT_FALSE(QFile::exists(baza));
}

TEST_F(Start, DatabaseThatCannotBeOpenedEndsWithPStartsMessage)
{
    struct Case {
        const char* nazwa;
        std::function<void()> przygotuj;
    };
    const Case przypadki[] = {
        {"no database at all", [] {}},
        {"no PRACZUS", [this] { testmain::utworzBaze(baza, {QStringLiteral("PRACZUS")}); }},
        {"no pay component 17",
         [this] {
             testmain::utworzBaze(baza);
             otworz()->exec(QStringLiteral("DELETE FROM SZ_PL WHERE NR = ?"), {17});
         }},
    };
    for (const Case& c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        QFile::remove(baza);
        c.przygotuj();
        core::AppContext k;
        k.dialogs = &dialogs;
        dialogs.expectMessageStartingWith(QStringLiteral("Procedura 'PStart': błąd w lini: "))
            .withIcon(ui::Icon::Critical);
        EXPECT_EQ(WynikStartu::Blad, core::Main(k, folder.path(), QString(), false));
        EXPECT_EQ(0, dialogs.waitDepth());
        dialogs.verifyAllUsed();
    }
    QFile::remove(baza);
    core::AppContext k;
    k.dialogs = &dialogs;
    dialogs.expectMessage(QStringLiteral("Procedura 'PStart': błąd w lini: 10"));
    core::Main(k, folder.path(), QString(), false);
    EXPECT_FALSE(QFile::exists(baza)); // nothing was created
}

// Another program replaced the employee file by a view of its name over an endless query:
// the start ends with PStart's message and the sentence naming it, at once, never reading a
// row of it.
TEST_F(Start, AViewUnderTheEmployeeFilesNameEndsTheStartWithASentenceNamingIt)
{
    testmain::utworzBaze(baza);
    {
        auto db = otworz();
        db->exec(QStringLiteral("CREATE TABLE PRACDP_KOPIA AS SELECT * FROM PRACDP"));
        db->exec(QStringLiteral("INSERT INTO PRACDP_KOPIA (PRC_ID) VALUES (1)"));
        db->exec(QStringLiteral("DROP TABLE PRACDP"));
        db->exec(QStringLiteral("CREATE VIEW PRACDP AS WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) "
                                "SELECT k.* FROM r, PRACDP_KOPIA AS k ORDER BY r.n"));
    }
    dialogs.expectMessageStartingWith(QStringLiteral("Procedura 'PStart': błąd w lini: ")).withIcon(ui::Icon::Critical);
    EXPECT_EQ(WynikStartu::Blad, uruchom());
    dialogs.verifyAllUsed();
    ASSERT_FALSE(dialogs.log().empty());
    EXPECT_TRUE(dialogs.log().back().text.endsWith(
        QStringLiteral("\n\nOperacja nie została wykonana: w pliku bazy danych nazwę tabeli PRACDP nosi widok, a nie "
                       "tabela.")))
        << dialogs.log().back().text.toStdString();
}

// Another program rebuilt the employees' file without declared kinds, their numbers stored as
// the texts '01', '02' ...: the start, at the file's opening and before any row is read, ends
// with PStart's message and the sentence naming the table, the column, the value and the
// set-up tool's command.
TEST_F(Start, NumbersStoredAsTextsEndTheStartWithASentenceNamingTheToolsCommand)
{
    testmain::utworzBaze(baza);
    {
        auto db = otworz();
        db->exec(QStringLiteral("INSERT INTO PRACPR (PRC_ID) VALUES (1)"));
        testdb::przebudujBezTypow(*db, QStringLiteral("PRACPR"), {QStringLiteral("PRC_ID")},
                                  QStringLiteral("printf('%02d', @)"));
    }
    dialogs.expectMessageStartingWith(QStringLiteral("Procedura 'PStart': błąd w lini: 10"))
        .withIcon(ui::Icon::Critical);
    EXPECT_EQ(WynikStartu::Blad, uruchom());
    dialogs.verifyAllUsed();
    ASSERT_FALSE(dialogs.log().empty());
    EXPECT_TRUE(dialogs.log().back().text.contains(
        QStringLiteral("wykonana: w pliku bazy danych tabela PRACPR trzyma w polu PRC_ID wartość '01' zapisaną jako "
                       "tekst")))
        << dialogs.log().back().text.toStdString();
    EXPECT_TRUE(dialogs.log().back().text.contains(QStringLiteral("uruchom narzędzie morwik-db-setup")));
}

// Another program made the employee file and the tax offices FTS5 indexes of their names, by
// SQLite's own connection: the employees' over a view of an endless query, the offices' over
// a view of the users' password hashes. The start ends at once with PStart's message and the
// sentence naming the employee file, and no box shows a hash.
TEST_F(Start, AVirtualTableUnderTheEmployeeFilesNameEndsTheStartWithASentenceNamingIt)
{
    testmain::utworzBaze(baza);
    dodajKonto(QStringLiteral("Kadry"), QStringLiteral("tajne"), 1);
    {
        sqlite3* c = nullptr;
        ASSERT_EQ(SQLITE_OK, sqlite3_open(baza.toUtf8().constData(), &c));
        char* blad = nullptr;
        EXPECT_EQ(SQLITE_OK,
                  sqlite3_exec(c,
                               "DROP TABLE PRACDP; DROP TABLE US;"
                               "CREATE VIEW BEZ_KONCA AS WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 "
                               "FROM r) SELECT n AS PRC_ID, 'x' AS Naz FROM r;"
                               "CREATE VIRTUAL TABLE PRACDP USING fts5(PRC_ID, Naz, content='BEZ_KONCA');"
                               "CREATE VIEW HASLA AS SELECT rowid AS US_ID, haslo AS Nazwa FROM UZYTKOWNICY;"
                               "CREATE VIRTUAL TABLE US USING fts5(US_ID, Nazwa, content='HASLA');",
                               nullptr, nullptr, &blad))
            << blad;
        sqlite3_free(blad);
        sqlite3_close(c);
    }
    dialogs.expectMessageStartingWith(QStringLiteral("Procedura 'PStart': błąd w lini: ")).withIcon(ui::Icon::Critical);
    const auto poczatek = std::chrono::steady_clock::now();
    EXPECT_EQ(WynikStartu::Blad, uruchom());
    EXPECT_LT(std::chrono::steady_clock::now() - poczatek, std::chrono::seconds(10));
    dialogs.verifyAllUsed();
    ASSERT_FALSE(dialogs.log().empty());
    EXPECT_TRUE(dialogs.log().back().text.endsWith(
        QStringLiteral("\n\nOperacja nie została wykonana: w pliku bazy danych nazwę tabeli PRACDP nosi tabela "
                       "wirtualna, a nie zwykła tabela.")))
        << dialogs.log().back().text.toStdString();
    const QString hash =
        otworz()->scalar(QStringLiteral("SELECT haslo FROM UZYTKOWNICY WHERE Nazwa = 'Kadry'")).toText();
    ASSERT_FALSE(hash.isEmpty());
    for (const auto& wpis : dialogs.log())
        EXPECT_FALSE(wpis.text.contains(hash));
}

// A file whose table bears the name of SQLite's own list, and one whose settings table is a
// view: the start ends with a sentence naming the table, after PStart's line where the opening
// refused the file (the settings' table too); never the bare line nor a closed recordset's words.
TEST_F(Start, AFileTheStartRefusesIsToldWithTheTableNamed)
{
    struct Przypadek {
        const char* nazwa;
        const char* polecenia;
        QString poczatek;
        QString tabela;
    };
    const Przypadek przypadki[] = {
        {"a table named as SQLite's own list", "CREATE TABLE pragma_table_list (a)",
         QStringLiteral("Procedura 'PStart': błąd w lini: 10\n\nOperacja nie została wykonana: "),
         QStringLiteral("pragma_table_list")},
        {"KON a view", "ALTER TABLE KON RENAME TO KON_KOPIA; CREATE VIEW KON AS SELECT * FROM KON_KOPIA",
         QStringLiteral("Procedura 'PStart': błąd w lini: 50\n\nOperacja nie została wykonana: w pliku bazy danych "
                        "nazwę tabeli KON nosi widok, a nie tabela."),
         QStringLiteral("KON")},
        {"PRACZUS missing", "DROP TABLE PRACZUS",
         QStringLiteral("Procedura 'PStart': błąd w lini: 40\n\nOperacja nie została wykonana: brak tabeli "
                        "PRACZUS."),
         QStringLiteral("PRACZUS")},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        QFile::remove(baza);
        testmain::utworzBaze(baza);
        {
            sqlite3* c = nullptr;
            ASSERT_EQ(SQLITE_OK, sqlite3_open(baza.toUtf8().constData(), &c));
            EXPECT_EQ(SQLITE_OK, sqlite3_exec(c, p.polecenia, nullptr, nullptr, nullptr)) << sqlite3_errmsg(c);
            sqlite3_close(c);
        }
        core::AppContext k;
        k.dialogs = &dialogs;
        k.limityHasla = testsupport::TanieHasla;
        dialogs.expectMessageStartingWith(p.poczatek).withIcon(ui::Icon::Critical);
        EXPECT_EQ(WynikStartu::Blad, core::Main(k, folder.path(), QString(), false));
        dialogs.verifyAllUsed();
        ASSERT_FALSE(dialogs.log().empty());
        EXPECT_TRUE(dialogs.log().back().text.contains(p.tabela)) << dialogs.log().back().text.toStdString();
        EXPECT_FALSE(dialogs.log().back().text.contains(QStringLiteral("zamknięty")));
    }
}

// What SQLite loads as no table under the employee file's name, however another program's
// list spells it: an endless view typed "VIEW" or "View", an FTS5 index over it whose head is
// written with two spaces, a comment, a tab or in lower case, a virtual table of json_each;
// and the employee file on UZYTKOWNICY's root page stored as a blob. The start ends at once
// with PStart's message and the sentence naming PRACDP (the damaged file told), never a hash.
TEST_F(Start, WhatIsNoTableUnderTheEmployeeFilesNameEndsTheStartHoweverTheFileSpellsIt)
{
    const char* bezKonca = "DROP TABLE PRACDP; CREATE VIEW PRACDP AS WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL "
                           "SELECT n + 1 FROM r) SELECT n AS PRC_ID, 'x' AS Naz FROM r;";
    const char* fts = "DROP TABLE PRACDP; CREATE VIEW BEZ_KONCA AS WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL "
                      "SELECT n + 1 FROM r) SELECT n AS PRC_ID, 'x' AS Naz FROM r;"
                      "CREATE VIRTUAL TABLE PRACDP USING fts5(PRC_ID, Naz, content='BEZ_KONCA');";
    const auto glowa = [](const char* pisownia) {
        return QByteArrayLiteral("UPDATE sqlite_master SET sql = replace(sql, 'CREATE VIRTUAL', '") + pisownia
               + "') WHERE name = 'PRACDP'";
    };
    const QString widok = QStringLiteral("nosi widok, a nie tabela.");
    const QString wirtualna = QStringLiteral("nosi tabela wirtualna, a nie zwykła tabela.");
    struct Przypadek {
        const char* opis;
        const char* przed;
        QByteArray zmiana; // with writable_schema
        QString koniec;    // "": a damaged file naming PRACDP
    };
    const Przypadek przypadki[] = {
        {"an endless view typed VIEW", bezKonca, "UPDATE sqlite_master SET type = 'VIEW' WHERE name = 'PRACDP'", widok},
        {"an endless view typed View", bezKonca, "UPDATE sqlite_master SET type = 'View' WHERE name = 'PRACDP'", widok},
        {"CREATE  VIRTUAL", fts, glowa("CREATE  VIRTUAL"), wirtualna},
        {"CREATE/**/VIRTUAL", fts, glowa("CREATE/**/VIRTUAL"), wirtualna},
        {"CREATE<tab>VIRTUAL", fts, glowa("CREATE\tVIRTUAL"), wirtualna},
        {"create virtual", fts, glowa("create virtual"), wirtualna},
        {"json_each", "DROP TABLE PRACDP;",
         "INSERT INTO sqlite_master VALUES ('table', 'PRACDP', 'PRACDP', 0, 'CREATE VIRTUAL TABLE PRACDP USING "
         "json_each')",
         wirtualna},
        {"a root page as a blob",
         "",
         "UPDATE sqlite_master SET rootpage = CAST(CAST((SELECT rootpage FROM sqlite_master WHERE name = "
         "'UZYTKOWNICY') AS TEXT) AS BLOB) WHERE name = 'PRACDP'",
         {}},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        QFile::remove(baza);
        testmain::utworzBaze(baza);
        dodajKonto(QStringLiteral("Kadry"), QStringLiteral("tajne"), 1);
        const QString hash =
            otworz()->scalar(QStringLiteral("SELECT haslo FROM UZYTKOWNICY WHERE Nazwa = 'Kadry'")).toText();
        testy::przepiszListe(baza, {QString::fromUtf8(p.przed)}, QString::fromUtf8(p.zmiana));
        const std::size_t przed = dialogs.log().size();
        dialogs.expectMessageStartingWith(p.koniec.isEmpty() ? QString() : QStringLiteral("Procedura 'PStart': "))
            .withIcon(ui::Icon::Critical);
        core::AppContext k;
        k.dialogs = &dialogs;
        k.limityHasla = testsupport::TanieHasla;
        const auto poczatek = std::chrono::steady_clock::now();
        EXPECT_EQ(WynikStartu::Blad, core::Main(k, folder.path(), QString(), false));
        EXPECT_LT(std::chrono::steady_clock::now() - poczatek, std::chrono::seconds(10));
        dialogs.verifyAllUsed();
        ASSERT_EQ(przed + 1, dialogs.log().size());
        const QString tekst = dialogs.log().back().text;
        if (!p.koniec.isEmpty())
            EXPECT_TRUE(tekst.endsWith(QStringLiteral("nazwę tabeli PRACDP ") + p.koniec)) << tekst.toStdString();
        else // the window's boundary words a damaged file by its cause alone
            EXPECT_TRUE(tekst.contains(QLatin1String("plik bazy danych jest uszkodzony"))) << tekst.toStdString();
        EXPECT_FALSE(tekst.contains(hash));
    }
}

// Runs the start as the user "nobody" in a child process (the test runs as root) and gives
// back the messages shown and the exit status the program would end with; nullopt where
// the test cannot change its user.
struct StartJakoInny {
    QStringList komunikaty;
    int kod = -1;
};

std::optional<StartJakoInny> uruchomJakoNobody(const QString& folder)
{
    const auto wynik = testsupport::jakoNobody([&] {
        ui::ScriptedDialogs d; // nothing scripted: every box is recorded and answered harmlessly
        d.setFailureHandler([](const QString&) {});
        core::AppContext k;
        k.dialogs = &d;
        const int kod = core::KodWyjscia(core::Main(k, folder, QString(), false));
        return QStringList{QString::number(kod)} + d.messages();
    });
    if (!wynik)
        return std::nullopt;
    StartJakoInny w;
    w.kod = wynik->front().toInt();
    w.komunikaty = wynik->mid(1);
    return w;
}

TEST_F(Start, AReadOnlyDatabaseFileEndsTheStartWithPStartsMessageAndTheCause)
{
    testmain::utworzBaze(baza);
    // the user's own folder and file, the file made read-only
    const passwd* nobody = ::getpwnam("nobody");
    if (::geteuid() != 0 || !nobody)
        GTEST_SKIP() << "the test must run as root to start the program as another user";
    ASSERT_EQ(0, ::chown(QFile::encodeName(folder.path()).constData(), nobody->pw_uid, nobody->pw_gid));
    ASSERT_EQ(0, ::chown(QFile::encodeName(baza).constData(), nobody->pw_uid, nobody->pw_gid));
    ASSERT_EQ(0, ::chmod(QFile::encodeName(baza).constData(), 0444));
    const auto w = uruchomJakoNobody(folder.path());
    if (!w)
        GTEST_SKIP() << "cannot start as the user nobody here";
    EXPECT_EQ(1, w->kod);
    EXPECT_EQ(QStringList{QStringLiteral("Procedura 'PStart': błąd w lini: 10\n\n"
                                         "Operacja nie została wykonana: baza danych jest tylko do odczytu.\n\n")
                          + baza},
              w->komunikaty);
}

// A desk starts while another program holds a write transaction longer than a desk waits for
// a lock: the start reads, and a read is not held up by a writer (in the write-ahead log at
// all, in the rollback journal until the writer commits), so it ends logged in.
class StartObokZapisu : public Start, public ::testing::WithParamInterface<db::SharedMode> {};

TEST_P(StartObokZapisu, ADeskStartsWhileAnotherHoldsAWriteTransactionLongerThanTheWaitForALock)
{
    testmain::utworzBaze(baza);
    if (GetParam() == db::SharedMode::Shared)
        db::switchJournal(baza, db::SharedMode::Shared);
    {
        // a first start fills the settings table
        core::AppContext pierwszy;
        pierwszy.dialogs = &dialogs;
        pierwszy.limityHasla = testsupport::TanieHasla;
        testmain::zaloguj(dialogs, QStringLiteral("Admin"), QString());
        ASSERT_EQ(WynikStartu::Uruchomiony, core::Main(pierwszy, folder.path(), QString(), false));
    }
    std::promise<bool> trzyma;
    std::thread inny([&] {
        sqlite3* h = nullptr;
        sqlite3_open(QFile::encodeName(baza).constData(), &h);
        sqlite3_busy_timeout(h, 60000);
        const bool zapis =
            sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK
            && sqlite3_exec(h, "UPDATE KON SET Wart = Wart WHERE Num = 0", nullptr, nullptr, nullptr) == SQLITE_OK;
        trzyma.set_value(zapis);
        std::this_thread::sleep_for(std::chrono::seconds(8));
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(h);
    });
    const bool zapis = trzyma.get_future().get();
    testmain::zaloguj(dialogs, QStringLiteral("Admin"), QString());
    const WynikStartu wynik = zapis ? uruchom() : WynikStartu::Blad;
    inny.join();
    ASSERT_TRUE(zapis) << "the other program could not begin its write";
    EXPECT_EQ(WynikStartu::Uruchomiony, wynik);
    EXPECT_EQ(QStringLiteral("Admin"), ctx.BiezacyUzytkownik);
}

INSTANTIATE_TEST_SUITE_P(BothJournals, StartObokZapisu,
                         ::testing::Values(db::SharedMode::Single, db::SharedMode::Shared), [](const auto& p) {
                             return std::string(p.param == db::SharedMode::Shared ? "RollbackJournal"
                                                                                  : "WriteAheadLog");
                         });

} // namespace teststart
