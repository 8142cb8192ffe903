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

#include <QTemporaryDir>
#include <functional>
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

// What a file's trigger meets that this SQLite lacks is told in Polish, naming it.
TEST(FileNames, AFunctionThisSQLiteLacksIsNamedInPolish)
{
    const PlikInnegoProgramu plik("CREATE TABLE PRACSK (PRC_ID INTEGER);"
                                  "CREATE TABLE KOPIA (x);"
                                  "CREATE TRIGGER CZYTA AFTER INSERT ON PRACSK BEGIN "
                                  "INSERT INTO KOPIA VALUES (readfile('/etc/passwd')); END;");
    const auto d = db::Database::openExisting(plik.path);
    EXPECT_EQ(QStringLiteral("widok lub wyzwalacz zapisany w pliku bazy danych używa funkcji readfile(), której "
                             "program nie zna"),
              odmowaNazwy([&] { d->exec(QStringLiteral("INSERT INTO PRACSK VALUES (1)")); }));
    EXPECT_EQ(db::Value(0), d->scalar(QStringLiteral("SELECT COUNT(*) FROM PRACSK")));
}
