// What the file holds under a name, as SQLite resolves names, read once per change of its
// schema: a virtual table's own tables only where its module gives them, a name of SQLite's
// own lists refused, a damaged list told as a damaged file, and a view under a program
// table's name refused by what SQLite reports a statement reads, whatever the statement's shape.
#include "app/FullSchema.h"
#include "db/DataError.h"
#include "db/Database.h"
#include "db/FileNames.h"
#include "db/Recordset.h"
#include "db/Schema.h"
#include "db/Transaction.h"

#include <QTemporaryDir>
#include <chrono>
#include <functional>
#include <memory>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// A file made by SQLite's own connection (which knows fts5 and rtree), as another program
// would make it.
struct PlikInnegoProgramu {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("Inny.db"));

    explicit PlikInnegoProgramu(const char* sql)
    {
        core::registerProgramTables();
        run(sql);
    }
    void run(const char* sql) const
    {
        sqlite3* c = nullptr;
        EXPECT_EQ(SQLITE_OK, sqlite3_open(path.toUtf8().constData(), &c));
        char* blad = nullptr;
        EXPECT_EQ(SQLITE_OK, sqlite3_exec(c, sql, nullptr, nullptr, &blad)) << (blad ? blad : "") << " " << sql;
        sqlite3_free(blad);
        sqlite3_close(c);
    }
};

QString odmowaNazwy(const std::function<void()>& f)
{
    try {
        f();
        return {};
    } catch (const db::DataError& e) {
        return e.message();
    }
}

} // namespace

// SZ_PL and M_PRACY are the program's own tables beside virtual tables SZ and M: only the
// tables each module gives its virtual table (rtree: _node, _rowid, _parent; fts5: _data,
// _idx, _content, _docsize, _config) are that table's own.
TEST(FileNames, AVirtualTablesOwnTablesAreOnlyThoseItsModuleGivesIt)
{
    const PlikInnegoProgramu plik("CREATE TABLE SZ_PL (SZ_ID INTEGER, NAZWA TEXT);"
                                  "INSERT INTO SZ_PL VALUES (1, 'a');"
                                  "CREATE TABLE M_PRACY (MP_ID INTEGER, zza TEXT);"
                                  "INSERT INTO M_PRACY VALUES (2, '1');"
                                  "CREATE VIRTUAL TABLE SZ USING rtree(id, x0, x1);"
                                  "CREATE VIRTUAL TABLE M USING fts5(tekst);");
    ASSERT_TRUE(db::definedTable(QStringLiteral("SZ_PL")));
    ASSERT_TRUE(db::definedTable(QStringLiteral("M_PRACY")));
    const auto d = db::Database::openExisting(plik.path);
    struct Przypadek {
        const char* nazwa;
        const char* rodzaj;
        const char* wlasciciel;
    };
    for (const Przypadek& p :
         {Przypadek{"SZ_PL", "table", ""}, Przypadek{"M_PRACY", "table", ""}, Przypadek{"SZ", "virtual", ""},
          Przypadek{"SZ_node", "shadow", "SZ"}, Przypadek{"sz_PARENT", "shadow", "SZ"},
          Przypadek{"M_data", "shadow", "M"}, Przypadek{"M_config", "shadow", "M"}}) {
        SCOPED_TRACE(p.nazwa);
        const auto held = db::heldInFile(*d, QString::fromLatin1(p.nazwa));
        ASSERT_TRUE(held);
        EXPECT_EQ(QLatin1String(p.rodzaj), held->kind);
        EXPECT_EQ(QLatin1String(p.wlasciciel), held->owner);
    }
    EXPECT_EQ(db::Value(1), d->scalar(QStringLiteral("SELECT SZ_ID FROM SZ_PL")));
    EXPECT_EQ(db::Value(2), d->scalar(QStringLiteral("SELECT MP_ID FROM M_PRACY")));
    db::Recordset rs;
    rs.openTable(*d, QStringLiteral("SZ_PL"));
    EXPECT_EQ(db::Value(QStringLiteral("a")), rs.value(QStringLiteral("NAZWA")));
}

// A table or a view under a name SQLite gives one of its own lists is refused at the opening,
// in Polish and naming it, before any row is read.
TEST(FileNames, ANameOfSQLitesOwnListsHeldByTheFileIsRefusedAtTheOpening)
{
    for (const char* nazwa : {"pragma_table_list", "pragma_index_list", "pragma_table_info", "json_each"})
        for (const char* rodzaj : {"TABLE %1 (name, type)", "VIEW %1 AS SELECT 'US' AS name, 'table' AS type"}) {
            SCOPED_TRACE(std::string(nazwa) + " " + rodzaj);
            const QByteArray sql = (QStringLiteral("CREATE TABLE US (US_ID INTEGER, Nazwa TEXT); CREATE ")
                                    + QString::fromLatin1(rodzaj).arg(QLatin1String(nazwa)))
                                       .toUtf8();
            const PlikInnegoProgramu plik(sql.constData());
            const QString slowa = QString::fromLatin1(rodzaj).startsWith(QLatin1String("TABLE"))
                                      ? QStringLiteral("tabela")
                                      : QStringLiteral("widok");
            EXPECT_EQ(QStringLiteral("w pliku bazy danych nazwę %1, którą SQLite nadaje własnej liście, nosi %2; "
                                     "program nie odczytuje takiego pliku")
                          .arg(QLatin1String(nazwa), slowa),
                      odmowaNazwy([&] { db::Database::openExisting(plik.path); }));
        }
}

// A schema list giving two objects one root page, or naming an object otherwise than its
// definition does, is a damaged file, told as SQLite tells one, before any page of a table
// is read.
TEST(FileNames, ASchemaListThatIsNotTheFilesIsADamagedFile)
{
    for (const char* zmiana :
         {"UPDATE sqlite_master SET rootpage = (SELECT rootpage FROM sqlite_master WHERE name = 'UZYTKOWNICY') "
          "WHERE name = 'US'",
          "UPDATE sqlite_master SET name = 'US' || char(0) || 'x' WHERE name = 'US'",
          "UPDATE sqlite_master SET name = 'INNA' WHERE name = 'US'"}) {
        SCOPED_TRACE(zmiana);
        const PlikInnegoProgramu plik("CREATE TABLE UZYTKOWNICY (Nazwa TEXT, haslo TEXT);"
                                      "INSERT INTO UZYTKOWNICY VALUES ('Admin', 'HASZ');"
                                      "CREATE TABLE US (US_ID INTEGER, Nazwa TEXT);");
        plik.run((QByteArrayLiteral("PRAGMA writable_schema = ON; ") + zmiana).constData());
        try {
            db::Database::openExisting(plik.path);
            ADD_FAILURE() << "opened";
        } catch (const db::DataError& e) {
            EXPECT_EQ(common::FailureCause::Corrupt, e.cause());
        }
    }
}

// A view under a program table's name (US, the tax offices, here over the users' password
// hashes) reads no row on any shape of statement: each is refused, or fails as SQLite fails it;
// over the ordinary table each runs.
TEST(FileNames, AViewUnderAProgramTablesNameIsReadByNoShapeOfStatement)
{
    const char* ksztalty[] = {
        "SELECT * FROM US",
        "SELECT Nazwa FROM US WHERE US_ID = 1",
        "SELECT COUNT(*) FROM US",
        "SELECT 1 FROM US",
        "SELECT * FROM (SELECT 1) AS s, US",
        "SELECT * FROM KONTA, json_each('[1]') AS g, US",
        "SELECT * FROM KONTA NOT INDEXED, US",
        "SELECT * FROM (KONTA, US)",
        "SELECT 1 WHERE EXISTS (SELECT * FROM KONTA, US)",
        "SELECT 1 WHERE EXISTS (SELECT * FROM (SELECT 1) AS s, US)",
        "SELECT 1 WHERE EXISTS (SELECT 1 FROM KONTA NOT INDEXED, US)",
        "SELECT 1 WHERE EXISTS (SELECT 1 FROM (KONTA, US))",
        "SELECT * FROM KONTA JOIN US",
        "SELECT * FROM KONTA LEFT JOIN US ON 1",
        "SELECT * FROM KONTA CROSS JOIN US",
        "SELECT * FROM US NATURAL JOIN KONTA",
        "SELECT * FROM (KONTA JOIN US ON 1)",
        "SELECT * FROM (SELECT * FROM US)",
        "SELECT * FROM (SELECT Nazwa FROM US) AS x",
        "SELECT (SELECT Nazwa FROM US LIMIT 1)",
        "SELECT (SELECT COUNT(*) FROM US)",
        "SELECT * FROM KONTA WHERE K IN (SELECT US_ID FROM US)",
        "SELECT * FROM KONTA WHERE EXISTS (SELECT 1 FROM US)",
        "SELECT * FROM KONTA WHERE K NOT IN (SELECT US_ID FROM US)",
        "WITH c AS (SELECT * FROM US) SELECT * FROM c",
        "WITH c AS (SELECT 1) SELECT * FROM c, US",
        "WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r WHERE n < 3) SELECT * FROM r, US",
        "SELECT 1 UNION SELECT US_ID FROM US",
        "SELECT US_ID FROM US UNION ALL SELECT K FROM KONTA",
        "SELECT K FROM KONTA EXCEPT SELECT US_ID FROM US",
        "SELECT K FROM KONTA INTERSECT SELECT US_ID FROM US",
        "INSERT INTO KONTA SELECT US_ID FROM US",
        "INSERT INTO KONTA (K) SELECT 1 FROM US",
        "UPDATE KONTA SET K = (SELECT US_ID FROM US)",
        "UPDATE KONTA SET K = x.US_ID FROM US AS x",
        "DELETE FROM KONTA WHERE K IN (SELECT US_ID FROM US)",
        "SELECT row_number() OVER (ORDER BY US_ID) FROM US",
        "SELECT US_ID, sum(US_ID) OVER w FROM US WINDOW w AS (ORDER BY US_ID)",
        "SELECT * FROM json_each('[1]') AS g, US",
        "SELECT * FROM KONTA, US INDEXED BY US_KLUCZ",
        "SELECT * FROM US AS u WHERE u.US_ID = 1",
        "SELECT DISTINCT Nazwa FROM US",
        "SELECT Nazwa FROM US GROUP BY Nazwa HAVING COUNT(*) > 0",
        "SELECT CASE WHEN EXISTS (SELECT 1 FROM KONTA, US) THEN 1 END",
        "SELECT * FROM KONTA WHERE K = (SELECT max(US_ID) FROM (SELECT US_ID FROM US))",
        "SELECT 1 FROM KONTA WHERE EXISTS (SELECT 1 FROM US WHERE 0)",
    };
    ASSERT_EQ(46u, std::size(ksztalty));
    const PlikInnegoProgramu tabela("CREATE TABLE KONTA (K INTEGER); INSERT INTO KONTA VALUES (1);"
                                    "CREATE TABLE US (US_ID INTEGER, Nazwa TEXT); INSERT INTO US VALUES (1, 'a');"
                                    "CREATE INDEX US_KLUCZ ON US (US_ID);");
    const PlikInnegoProgramu widok("CREATE TABLE KONTA (K INTEGER); INSERT INTO KONTA VALUES (1);"
                                   "CREATE TABLE UZYTKOWNICY (Nazwa TEXT, haslo TEXT);"
                                   "INSERT INTO UZYTKOWNICY VALUES ('Admin', 'HASZ');"
                                   "CREATE VIEW US AS SELECT 1 AS US_ID, haslo AS Nazwa FROM UZYTKOWNICY;");
    const auto t = db::Database::openExisting(tabela.path);
    const auto w = db::Database::openExisting(widok.path);
    for (const char* k : ksztalty) {
        SCOPED_TRACE(k);
        const QString sql = QString::fromLatin1(k);
        const bool pisze = !sql.startsWith(QLatin1String("SELECT")) && !sql.startsWith(QLatin1String("WITH"));
        EXPECT_EQ(QString(), odmowaNazwy([&] { t->query(sql); }));
        if (!pisze)
            EXPECT_EQ(QString(), odmowaNazwy([&] {
                          db::Recordset rs;
                          rs.openQuery(*t, sql);
                      }));
        const QString zdanie = QStringLiteral("w pliku bazy danych nazwę tabeli US nosi widok, a nie tabela");
        const QString przezZapytanie = odmowaNazwy([&] { w->query(sql); });
        EXPECT_TRUE(przezZapytanie == zdanie || przezZapytanie.contains(QLatin1String("US_KLUCZ")))
            << przezZapytanie.toStdString();
        if (!pisze)
            EXPECT_FALSE(odmowaNazwy([&] {
                             db::Recordset rs;
                             rs.openQuery(*w, sql);
                         }).isEmpty());
    }
    EXPECT_EQ(db::Value(1), w->scalar(QStringLiteral("SELECT COUNT(*) FROM KONTA")));
}

// A statement's own common table expression and a file's trigger named like a program's
// table stay unrefused after another program changed the schema since the names were read;
// a table turned into a view elsewhere is refused, and once a table again it is read again at
// the next statement.
TEST(FileNames, TheNamesFollowAnotherProgramsChangesAtTheNextStatement)
{
    const PlikInnegoProgramu plik("CREATE TABLE KOPIA (prc_id, st_proc); INSERT INTO KOPIA VALUES (1, 10);"
                                  "CREATE TABLE PRACSK (PRC_ID INTEGER); INSERT INTO PRACSK VALUES (7);");
    const auto d = db::Database::openExisting(plik.path);
    EXPECT_EQ(db::Value(7), d->scalar(QStringLiteral("SELECT PRC_ID FROM PRACSK")));
    plik.run("CREATE TRIGGER PRACINF AFTER INSERT ON KOPIA BEGIN UPDATE KOPIA SET st_proc = 11 WHERE prc_id = "
             "NEW.prc_id; END;");
    d->exec(QStringLiteral("INSERT INTO KOPIA VALUES (2, 0)"));
    EXPECT_EQ(db::Value(11), d->scalar(QStringLiteral("SELECT st_proc FROM KOPIA WHERE prc_id = 2")));
    plik.run("CREATE TABLE ZMIANA (x)");
    EXPECT_EQ(db::Value(5), d->scalar(QStringLiteral("WITH PRACINF AS (SELECT 5 AS n) SELECT n FROM PRACINF")));
    plik.run("ALTER TABLE PRACSK RENAME TO PRACSK_STARA; CREATE VIEW PRACSK AS SELECT PRC_ID FROM PRACSK_STARA;");
    EXPECT_EQ(QStringLiteral("w pliku bazy danych nazwę tabeli PRACSK nosi widok, a nie tabela"),
              odmowaNazwy([&] { d->exec(QStringLiteral("UPDATE PRACSK SET PRC_ID = 8")); }));
    EXPECT_EQ(QStringLiteral("w pliku bazy danych nazwę tabeli PRACSK nosi widok, a nie tabela"),
              odmowaNazwy([&] { d->scalar(QStringLiteral("SELECT COUNT(*) FROM PRACSK")); }));
    plik.run("DROP VIEW PRACSK; ALTER TABLE PRACSK_STARA RENAME TO PRACSK;");
    d->exec(QStringLiteral("UPDATE PRACSK SET PRC_ID = 8"));
    EXPECT_EQ(db::Value(8), d->scalar(QStringLiteral("SELECT PRC_ID FROM PRACSK")));
}

// What a file's trigger meets that this SQLite lacks is told in Polish, naming it and the trigger's table.
TEST(FileNames, AFunctionThisSQLiteLacksIsNamedInPolish)
{
    const PlikInnegoProgramu plik("CREATE TABLE PRACSK (PRC_ID INTEGER);"
                                  "CREATE TABLE KOPIA (x);"
                                  "CREATE TRIGGER CZYTA AFTER INSERT ON PRACSK BEGIN "
                                  "INSERT INTO KOPIA VALUES (readfile('/etc/passwd')); END;");
    const auto d = db::Database::openExisting(plik.path);
    EXPECT_EQ(QStringLiteral("wyzwalacz tabeli PRACSK zapisany w pliku bazy danych używa funkcji readfile(), której "
                             "program nie zna"),
              odmowaNazwy([&] { d->exec(QStringLiteral("INSERT INTO PRACSK VALUES (1)")); }));
    EXPECT_EQ(db::Value(0), d->scalar(QStringLiteral("SELECT COUNT(*) FROM PRACSK")));
}

namespace {

// A file of the program's tables US (the tax offices) and UZYTKOWNICY (the users, a password
// hash), where another program then rewrites SQLite's list with `zmiana` (writable_schema).
struct PlikZPodmiana : PlikInnegoProgramu {
    explicit PlikZPodmiana(const char* przed, const char* zmiana = nullptr)
        : PlikInnegoProgramu((QByteArrayLiteral("CREATE TABLE UZYTKOWNICY (Nazwa TEXT, haslo TEXT);"
                                                "INSERT INTO UZYTKOWNICY VALUES ('Admin', 'HASZ-ADMINA');"
                                                "CREATE TABLE KONTA (K INTEGER); INSERT INTO KONTA VALUES (1);")
                              + przed)
                                 .constData())
    {
        if (zmiana)
            run((QByteArrayLiteral("PRAGMA writable_schema = ON;") + zmiana
                 + "; PRAGMA schema_version = 1000; PRAGMA writable_schema = RESET;")
                    .constData());
    }
};

// What a way of reading US says: its refusal's text, the program's table it names, and the
// values read where it was not refused.
struct Odczyt {
    QString zdanie;
    QString tabela;
    QString wartosci;
    common::FailureCause przyczyna = common::FailureCause::Other;
};

Odczyt czytaj(const std::function<QString()>& f)
{
    Odczyt o;
    try {
        o.wartosci = f();
    } catch (const db::DataError& e) {
        o.zdanie = e.message();
        o.tabela = e.notATable();
        o.przyczyna = e.cause();
    }
    return o;
}

} // namespace

// What another program's list of the schema says of US however it spells it, SQLite loads
// as it parses it: a view typed "VIEW" or "View", a virtual table written with two spaces, a
// comment, a tab, a newline or in lower case, one of the module the connection keeps
// (json_each), an fts5 table over a view of the hashes, and a root page stored as a blob or a
// text of UZYTKOWNICY's page. Each is refused on every way of reading, naming US, and no
// hash is ever read, at once (a view that never ends included).
TEST(FileNames, WhatSQLiteLoadsUnderAProgramTablesNameIsRefusedHoweverTheListSpellsIt)
{
    const char* widok = "CREATE VIEW US AS SELECT 1 AS US_ID, haslo AS Nazwa FROM UZYTKOWNICY;";
    const char* bezKonca = "CREATE VIEW US AS WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) "
                           "SELECT n AS US_ID, 'x' AS Nazwa FROM r;";
    const char* fts = "CREATE VIEW HASLA AS SELECT rowid AS US_ID, haslo AS Nazwa FROM UZYTKOWNICY;"
                      "CREATE VIRTUAL TABLE US USING fts5(US_ID, Nazwa, content='HASLA');";
    const char* strona = "(SELECT rootpage FROM sqlite_master WHERE name = 'UZYTKOWNICY')";
    const QString jakoWidok = QStringLiteral("w pliku bazy danych nazwę tabeli US nosi widok, a nie tabela");
    const QString jakoWirtualna =
        QStringLiteral("w pliku bazy danych nazwę tabeli US nosi tabela wirtualna, a nie zwykła tabela");
    struct Przypadek {
        const char* opis;
        QByteArray przed;
        QByteArray zmiana;
        QString zdanie; // "" : a damaged file naming US
    };
    const auto wirtualna = [&](const char* pisownia) {
        return QByteArrayLiteral("UPDATE sqlite_master SET sql = replace(sql, 'CREATE VIRTUAL', '") + pisownia
               + "') WHERE name = 'US'";
    };
    const Przypadek przypadki[] = {
        {"a view typed VIEW", widok, "UPDATE sqlite_master SET type = 'VIEW' WHERE name = 'US'", jakoWidok},
        {"a view typed View", widok, "UPDATE sqlite_master SET type = 'View' WHERE name = 'US'", jakoWidok},
        {"a view typed VIEW written through by its trigger",
         QByteArray(widok)
             + "CREATE TRIGGER US_ZAPIS INSTEAD OF UPDATE ON US BEGIN UPDATE UZYTKOWNICY SET haslo = "
               "NEW.Nazwa; END;",
         "UPDATE sqlite_master SET type = 'VIEW' WHERE name = 'US'", jakoWidok},
        {"an endless view typed VIEW", bezKonca, "UPDATE sqlite_master SET type = 'VIEW' WHERE name = 'US'", jakoWidok},
        // a view typed otherwise than a view SQLite itself calls a damaged schema
        {"an endless view typed table", bezKonca, "UPDATE sqlite_master SET type = 'table' WHERE name = 'US'", {}},
        {"fts5 over a view of the hashes", fts, {}, jakoWirtualna},
        {"fts5 beside another program table's fts5",
         QByteArray(fts) + "CREATE VIRTUAL TABLE PRACDP USING fts5(PRC_ID);",
         {},
         jakoWirtualna},
        {"CREATE  VIRTUAL", fts, wirtualna("CREATE  VIRTUAL"), jakoWirtualna},
        {"CREATE/**/VIRTUAL", fts, wirtualna("CREATE/**/VIRTUAL"), jakoWirtualna},
        {"CREATE<tab>VIRTUAL", fts, wirtualna("CREATE\tVIRTUAL"), jakoWirtualna},
        {"CREATE<newline>VIRTUAL", fts, wirtualna("CREATE\nVIRTUAL"), jakoWirtualna},
        {"create virtual", fts, wirtualna("create virtual"), jakoWirtualna},
        {"json_each under US",
         {},
         "INSERT INTO sqlite_master VALUES ('table', 'US', 'US', 0, 'CREATE VIRTUAL TABLE \"US\" USING json_each')",
         jakoWirtualna},
        {"json_each under US, lower case",
         {},
         "INSERT INTO sqlite_master VALUES ('table', 'US', 'US', 0, 'create  virtual table US using json_each')",
         jakoWirtualna},
        {"json_each under US, typed VIEW",
         {},
         "INSERT INTO sqlite_master VALUES ('VIEW', 'US', 'US', 0, 'CREATE VIRTUAL TABLE US USING json_each')",
         {}},
        {"a root page as a blob",
         "CREATE TABLE US (US_ID INTEGER, Nazwa TEXT);",
         QByteArrayLiteral("UPDATE sqlite_master SET rootpage = CAST(CAST(") + strona
             + " AS TEXT) AS BLOB) WHERE name = 'US'",
         {}},
        {"a root page as a text",
         "CREATE TABLE US (US_ID INTEGER, Nazwa TEXT);",
         QByteArrayLiteral("UPDATE sqlite_master SET rootpage = CAST(") + strona + " AS TEXT) WHERE name = 'US'",
         {}},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        const PlikZPodmiana plik(p.przed.constData(), p.zmiana.isEmpty() ? nullptr : p.zmiana.constData());
        const auto poczatek = std::chrono::steady_clock::now();
        std::unique_ptr<db::Database> d;
        const Odczyt otwarcie = czytaj([&] {
            d = db::Database::openExisting(plik.path);
            return QString();
        });
        if (p.zdanie.isEmpty()) {
            // two objects on one page: a damaged file, told naming US, before any row is read
            EXPECT_FALSE(d);
            EXPECT_TRUE(otwarcie.zdanie.contains(QLatin1String("US"))) << otwarcie.zdanie.toStdString();
            EXPECT_EQ(common::FailureCause::Corrupt, otwarcie.przyczyna);
            continue;
        }
        ASSERT_TRUE(d) << otwarcie.zdanie.toStdString();
        const std::vector<std::function<QString()>> sposoby{
            [&] { return d->scalar(QStringLiteral("SELECT Nazwa FROM US WHERE US_ID = 1")).toText(); },
            [&] { return d->scalar(QStringLiteral("SELECT count(*) FROM US")).toText(); },
            [&] { return d->scalar(QStringLiteral("SELECT 1 FROM KONTA WHERE EXISTS (SELECT 1 FROM US)")).toText(); },
            [&] {
                db::Recordset rs;
                rs.openTable(*d, QStringLiteral("US"));
                return rs.eof() ? QString() : rs.value(QStringLiteral("Nazwa")).toText();
            },
            [&] {
                db::Recordset rs;
                rs.openQuery(*d, QStringLiteral("SELECT * FROM US"));
                return rs.eof() ? QString() : rs.value(QStringLiteral("Nazwa")).toText();
            },
            [&] {
                d->exec(QStringLiteral("UPDATE US SET Nazwa = 'zmiana' WHERE US_ID = 1"));
                return QString();
            },
        };
        for (std::size_t i = 0; i < sposoby.size(); ++i) {
            SCOPED_TRACE(i);
            const Odczyt o = czytaj(sposoby[i]);
            EXPECT_EQ(p.zdanie, o.zdanie) << o.wartosci.toStdString();
            EXPECT_EQ(QStringLiteral("US"), o.tabela);
        }
        EXPECT_LT(std::chrono::steady_clock::now() - poczatek, std::chrono::seconds(5));
        const std::optional<db::HeldName> held = db::heldInFile(*d, QStringLiteral("US"));
        ASSERT_TRUE(held);
        EXPECT_NE(QLatin1String("table"), held->kind);
        EXPECT_FALSE(d->tables().contains(QStringLiteral("US")) && held->kind == QLatin1String("view"));
        EXPECT_EQ(db::Value(QStringLiteral("HASZ-ADMINA")),
                  d->scalar(QStringLiteral("SELECT haslo FROM UZYTKOWNICY WHERE Nazwa = 'Admin'")));
    }
}

// The names the connection keeps describe its own schema: after a rollback of definitions,
// after another program set the schema version back to the names' own, and after another
// program pointed US's root page at UZYTKOWNICY's while the connection was open, US is read
// as what SQLite then holds under it, never as the names of before.
TEST(FileNames, TheNamesAreReadAgainWheneverTheConnectionsSchemaMayDifferFromThem)
{
    const char* naWidok = "DROP TABLE US; CREATE VIEW US AS SELECT 1 AS US_ID, haslo AS Nazwa FROM UZYTKOWNICY;";
    const QString jakoWidok = QStringLiteral("w pliku bazy danych nazwę tabeli US nosi widok, a nie tabela");
    const QString zapytanie = QStringLiteral("SELECT Nazwa FROM US WHERE US_ID = 1");
    {
        SCOPED_TRACE("a rollback of two definitions, then two of another program's");
        const PlikZPodmiana plik("CREATE TABLE US (US_ID INTEGER, Nazwa TEXT); INSERT INTO US VALUES (1, 'Urząd');");
        const auto d = db::Database::openExisting(plik.path);
        EXPECT_EQ(db::Value(QStringLiteral("Urząd")), d->scalar(zapytanie));
        {
            db::Transaction t(*d);
            d->Polecenie(QStringLiteral("CREATE TABLE NOWA_A (a INTEGER)"));
            d->Polecenie(QStringLiteral("CREATE TABLE NOWA_B (b INTEGER)"));
            EXPECT_TRUE(d->tableExists(QStringLiteral("NOWA_A")));
            t.rollback();
        }
        plik.run(naWidok);
        EXPECT_FALSE(d->tableExists(QStringLiteral("NOWA_A")));
        const Odczyt o = czytaj([&] { return d->scalar(zapytanie).toText(); });
        EXPECT_EQ(jakoWidok, o.zdanie) << o.wartosci.toStdString();
        db::Recordset rs;
        EXPECT_EQ(jakoWidok, czytaj([&] {
                                 rs.openTable(*d, QStringLiteral("US"));
                                 return QString();
                             }).zdanie);
    }
    {
        SCOPED_TRACE("the schema version set back to the names' own");
        const PlikZPodmiana plik("CREATE TABLE US (US_ID INTEGER, Nazwa TEXT); INSERT INTO US VALUES (1, 'Urząd');");
        const auto d = db::Database::openExisting(plik.path);
        EXPECT_EQ(db::Value(QStringLiteral("Urząd")), d->scalar(zapytanie));
        const long long wersja = d->scalar(QStringLiteral("PRAGMA schema_version")).toInt();
        plik.run(naWidok);
        EXPECT_EQ(db::Value(1), d->scalar(QStringLiteral("SELECT K FROM KONTA")));
        plik.run(QStringLiteral("PRAGMA schema_version = %1").arg(wersja).toUtf8().constData());
        EXPECT_EQ(db::Value(1), d->scalar(QStringLiteral("SELECT K FROM KONTA")));
        const Odczyt o = czytaj([&] { return d->scalar(zapytanie).toText(); });
        EXPECT_EQ(jakoWidok, o.zdanie) << o.wartosci.toStdString();
    }
    {
        SCOPED_TRACE("US's root page pointed at UZYTKOWNICY's while the program runs");
        const PlikZPodmiana plik("CREATE TABLE US (US_ID INTEGER, Nazwa TEXT); INSERT INTO US VALUES (1, 'Urząd');");
        const auto d = db::Database::openExisting(plik.path);
        EXPECT_EQ(db::Value(QStringLiteral("Urząd")), d->scalar(zapytanie));
        db::Recordset otwarty;
        otwarty.openTable(*d, QStringLiteral("US"));
        plik.run("PRAGMA writable_schema = ON; UPDATE sqlite_master SET rootpage = (SELECT rootpage FROM "
                 "sqlite_master WHERE name = 'UZYTKOWNICY') WHERE name = 'US'; PRAGMA schema_version = 500;");
        for (const auto& sposob : std::vector<std::function<QString()>>{
                 [&] { return d->scalar(zapytanie).toText(); },
                 [&] { return d->scalar(QStringLiteral("SELECT Nazwa FROM US")).toText(); },
                 [&] {
                     db::Recordset rs;
                     rs.openTable(*d, QStringLiteral("US"));
                     return rs.eof() ? QString() : rs.value(QStringLiteral("Nazwa")).toText();
                 }}) {
            const Odczyt o = czytaj(sposob);
            EXPECT_TRUE(o.zdanie.startsWith(QLatin1String("plik bazy danych jest uszkodzony"))
                        && o.zdanie.contains(QLatin1String("US")))
                << o.zdanie.toStdString() << " / " << o.wartosci.toStdString();
            EXPECT_FALSE(o.wartosci.contains(QLatin1String("HASZ")));
        }
    }
}

// A statement SQLite prepares again between its preparation and its first step (another
// program's definition in between) is judged on the names read then: US made a view is
// refused naming US, and an index made in a file holding a virtual table leaves the ordinary
// US read. A table another program made a virtual table and then an ordinary one again is
// read again at the next statement.
TEST(FileNames, AStatementPreparedAgainIsJudgedOnTheNamesOfItsNewSchema)
{
    const QString zapytanie = QStringLiteral("SELECT Nazwa FROM US WHERE US_ID = 1");
    {
        const PlikZPodmiana plik("CREATE TABLE US (US_ID INTEGER, Nazwa TEXT); INSERT INTO US VALUES (1, 'Urząd');");
        const auto d = db::Database::openExisting(plik.path);
        EXPECT_EQ(QStringList{QStringLiteral("Nazwa")}, d->columnNames(zapytanie)); // prepared, not run
        plik.run("DROP TABLE US; CREATE VIEW US AS SELECT 1 AS US_ID, haslo AS Nazwa FROM UZYTKOWNICY;");
        const Odczyt o = czytaj([&] { return d->scalar(zapytanie).toText(); });
        EXPECT_EQ(QStringLiteral("w pliku bazy danych nazwę tabeli US nosi widok, a nie tabela"), o.zdanie)
            << o.wartosci.toStdString();
        EXPECT_EQ(QStringLiteral("US"), o.tabela);
    }
    {
        const PlikZPodmiana plik("CREATE TABLE US (US_ID INTEGER, Nazwa TEXT); INSERT INTO US VALUES (1, 'Urząd');"
                                 "CREATE VIRTUAL TABLE NOTATKI USING fts5(tekst);");
        const auto d = db::Database::openExisting(plik.path);
        EXPECT_EQ(QStringList{QStringLiteral("Nazwa")}, d->columnNames(zapytanie));
        plik.run("CREATE INDEX US_NAZWA ON US (Nazwa)");
        EXPECT_EQ(db::Value(QStringLiteral("Urząd")), d->scalar(zapytanie));
    }
    {
        const PlikZPodmiana plik("CREATE TABLE PRACSK (PRC_ID INTEGER); INSERT INTO PRACSK VALUES (7);");
        const auto d = db::Database::openExisting(plik.path);
        EXPECT_EQ(db::Value(1), d->scalar(QStringLiteral("SELECT count(*) FROM PRACSK")));
        plik.run("DROP TABLE PRACSK; CREATE VIRTUAL TABLE PRACSK USING fts5(PRC_ID);");
        EXPECT_EQ(QStringLiteral("w pliku bazy danych nazwę tabeli PRACSK nosi tabela wirtualna, a nie zwykła tabela"),
                  czytaj([&] { return d->scalar(QStringLiteral("SELECT count(*) FROM PRACSK")).toText(); }).zdanie);
        plik.run("DROP TABLE PRACSK; CREATE TABLE PRACSK (PRC_ID INTEGER); INSERT INTO PRACSK VALUES (8);");
        d->exec(QStringLiteral("INSERT INTO PRACSK VALUES (9)"));
        EXPECT_EQ(db::Value(2), d->scalar(QStringLiteral("SELECT count(*) FROM PRACSK")));
    }
}

// A statement's own common table expression is its own wherever it stands in the text,
// however written, over a file whose US is a view of the password hashes; the same
// statements with the file's view read in place of the expression are refused.
TEST(FileNames, AStatementsOwnCommonTableExpressionIsNeverTheFilesView)
{
    const PlikZPodmiana plik("CREATE VIEW US AS SELECT 1 AS US_ID, haslo AS Nazwa FROM UZYTKOWNICY;"
                             "CREATE TABLE KON (K INTEGER); INSERT INTO KON VALUES (1);");
    const auto d = db::Database::openExisting(plik.path);
    struct Ksztalt {
        const char* sql;
        const char* wynik;
    };
    const Ksztalt ksztalty[] = {
        {"WITH US AS (SELECT 1 AS US_ID) SELECT count(*) FROM US", "1"},
        {"WITH US AS (SELECT 1 AS US_ID) SELECT count(*) FROM KON, US", "1"},
        {"WITH US AS (SELECT 1 AS US_ID) SELECT 1 WHERE EXISTS (SELECT 1 FROM US)", "1"},
        {"WITH US AS (SELECT 'x' AS Nazwa) SELECT Nazwa FROM US", "x"},
        {"WITH \"US\" AS (SELECT 'x' AS Nazwa) SELECT Nazwa FROM US", "x"},
        {"WITH us(Nazwa) AS (SELECT 'x') SELECT Nazwa FROM US", "x"},
        {"WITH a AS (SELECT 1), b AS (SELECT 2), US(US_ID) AS MATERIALIZED (SELECT 3) SELECT US_ID FROM US", "3"},
        {"WITH US AS NOT MATERIALIZED (SELECT 4 AS US_ID) SELECT US_ID FROM US", "4"},
        {"WITH RECURSIVE US(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM US WHERE n < 3) SELECT count(*) FROM US", "3"},
        {"SELECT K FROM KON WHERE K IN (SELECT 1 FROM KON, KON AS k2, KON AS k3 WHERE EXISTS (WITH US AS (SELECT 1 AS "
         "US_ID) SELECT count(*) FROM US))",
         "1"},
        {"SELECT (WITH US AS (SELECT 5 AS US_ID) SELECT US_ID FROM US)", "5"},
        {"SELECT * FROM (WITH /* a comment */ US AS (SELECT 6 AS US_ID) SELECT US_ID FROM US)", "6"},
        {"INSERT INTO KON WITH US AS (SELECT 2 AS US_ID) SELECT US_ID FROM US", ""},
    };
    for (const Ksztalt& k : ksztalty) {
        SCOPED_TRACE(k.sql);
        const Odczyt o = czytaj([&] { return d->scalar(QString::fromLatin1(k.sql)).toText(); });
        EXPECT_EQ(QString(), o.zdanie);
        EXPECT_EQ(QString::fromLatin1(k.wynik), o.wartosci);
        db::Recordset rs;
        if (QByteArrayView(k.sql).startsWith("INSERT"))
            continue;
        EXPECT_EQ(QString(), czytaj([&] {
                                 rs.openQuery(*d, QString::fromLatin1(k.sql));
                                 return QString();
                             }).zdanie);
    }
    for (const char* sql : {"SELECT count(*) FROM US", "WITH c AS (SELECT 1) SELECT count(*) FROM c, US",
                            "WITH US2 AS (SELECT 1) SELECT 1 WHERE EXISTS (SELECT 1 FROM US)"}) {
        SCOPED_TRACE(sql);
        EXPECT_EQ(QStringLiteral("US"), czytaj([&] { return d->scalar(QString::fromLatin1(sql)).toText(); }).tabela);
    }
}
