// The set-up tool run as a shell runs it, in an empty folder: an option is answered with the
// usage and never becomes a database file's name.
#include "app/FullSchema.h"
#include "db/DataError.h"
#include "db/Database.h"
#include "db/MonthDefinition.h"
#include "db/MonthTables.h"
#include "db/NetworkJournal.h"
#include "db/Recordset.h"
#include "db/Schema.h"
#include "db/TempTable.h"
#include "support/CrashedProgram.h"
#include "support/JakoNobody.h"
#include "support/NetworkView.h"
#include "support/PlikInnegoProgramu.h"
#include "support/SmallFileSystem.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <iostream>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Uruchomienie {
    int status = -1;
    QString wyjscie;
    QString bledy;
    QStringList pliki; // what the folder holds afterwards
};

Uruchomienie uruchom(const QStringList& argumenty)
{
    QTemporaryDir folder;
    EXPECT_TRUE(folder.isValid());
    QProcess p;
    p.setWorkingDirectory(folder.path());
    p.start(QStringLiteral(MORWIK_DB_SETUP), argumenty);
    EXPECT_TRUE(p.waitForFinished(60000));
    Uruchomienie u;
    u.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    u.wyjscie = QString::fromUtf8(p.readAllStandardOutput());
    u.bledy = QString::fromUtf8(p.readAllStandardError());
    u.pliki = QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    return u;
}

// The tool run on `argumenty`; `jakoNobody` runs it as the user nobody (the test runs as
// root), a child that could not change its user ending with status 99.
Uruchomienie uruchomNa(const QStringList& argumenty, bool jakoNobody = false)
{
    QProcess p;
    if (jakoNobody)
        p.setChildProcessModifier([] {
            if (!testsupport::detail::zostanNobody())
                ::_exit(99);
        });
    p.start(QStringLiteral(MORWIK_DB_SETUP), argumenty);
    EXPECT_TRUE(p.waitForFinished(60000));
    Uruchomienie u;
    u.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    u.wyjscie = QString::fromUtf8(p.readAllStandardOutput());
    u.bledy = QString::fromUtf8(p.readAllStandardError());
    return u;
}

const QString TrybJednegoKomputera =
    QStringLiteral(": tryb pracy: dziennik zapisu z wyprzedzeniem (baza dla jednego komputera)\n");
const QString Kompletna = QStringLiteral(": baza danych jest kompletna, niczego nie dodano\n");

// The tables the set-up keys, with their key's columns, as pragma_index_info names them.
const std::vector<std::pair<QString, QStringList>> Klucze = {
    {QStringLiteral("SZ_PL"), {QStringLiteral("NR")}},
    {QStringLiteral("PLACE"), {QStringLiteral("Rok"), QStringLiteral("Mies")}},
    {QStringLiteral("PLACEN"), {QStringLiteral("Rok"), QStringLiteral("Mies")}},
    {QStringLiteral("PLACEK"), {QStringLiteral("Rok"), QStringLiteral("Mies")}},
    {QStringLiteral("KALENDARZ"), {QStringLiteral("PrcId"), QStringLiteral("Rok"), QStringLiteral("Mies")}},
    {QStringLiteral("UZYTKOWNICY"), {QStringLiteral("Nazwa")}},
};

// The columns of the table's unique index named after it ("SZ_PL_KLUCZ"); none without one.
QStringList kluczTabeli(db::Database& d, const QString& tabela)
{
    QStringList kolumny;
    for (const auto& w : d.query(QStringLiteral("SELECT c.name FROM pragma_index_list(?) AS i, "
                                                "pragma_index_info(i.name) AS c WHERE i.name = ? AND i.\"unique\" "
                                                "ORDER BY c.seqno"),
                                 {tabela, tabela + QStringLiteral("_KLUCZ")}))
        kolumny << w[0].toText();
    return kolumny;
}

// A file made before the tables had keys: the full schema without them.
void staryPlik(const QString& plik)
{
    std::vector<db::TableDef> tabele = core::fullSchema();
    for (db::TableDef& t : tabele)
        t.key.clear();
    db::ensureSchema(*db::Database::openOrCreate(plik), tabele);
}

// The four tables of each month PLACE is given in a test, with their indexes, as the register
// makes them: a month the register holds without them is one the program refuses.
void tabeleMiesiecy(db::Database& d, std::initializer_list<std::pair<int, int>> miesiace)
{
    for (const auto& [rok, mies] : miesiace)
        for (db::MonthTable t : {db::MonthTable::PLA, db::MonthTable::PLB, db::MonthTable::PLS, db::MonthTable::PLD}) {
            d.Polecenie(db::createTableSql({db::monthTableName(t, rok, mies), db::monthColumns(t), {}, {}}));
            d.exec(db::monthKeyIndexSql(t, rok, mies));
        }
}

db::HeaderJournal dziennikPliku(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? db::headerJournal(f.read(100), f.size()) : db::HeaderJournal::Unknown;
}

// The tool's standard output and error read as one, as a terminal or a script's log shows
// them: its status and the lines in the order it printed them.
std::pair<int, QStringList> uruchomRazem(const QStringList& argumenty)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(MORWIK_DB_SETUP), argumenty);
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)};
}

} // namespace

TEST(MorwikDbSetup, AnOptionPrintsTheUsageAndCreatesNothing)
{
    struct Przypadek {
        QStringList argumenty;
        int status;
        bool naWyjsciu; // the usage on standard output (else on standard error)
    };
    const Przypadek przypadki[] = {
        {{QStringLiteral("--help")}, 0, true},
        {{QStringLiteral("--help"), QStringLiteral("Welmar.mdb")}, 0, true},
        {{QStringLiteral("--pomoc")}, 2, false},
        {{QStringLiteral("-h")}, 2, false},
        {{QStringLiteral("-")}, 2, false},
        {{QStringLiteral("Welmar.mdb"), QStringLiteral("--force")}, 2, false},
        {{}, 2, false},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.argumenty.join(QLatin1Char(' ')).toStdString());
        const Uruchomienie u = uruchom(p.argumenty);
        EXPECT_EQ(p.status, u.status);
        EXPECT_EQ(QStringList(), u.pliki);
        EXPECT_TRUE(
            (p.naWyjsciu ? u.wyjscie : u.bledy).contains(QStringLiteral("użycie: morwik-db-setup <plik bazy danych>")))
            << u.wyjscie.toStdString() << u.bledy.toStdString();
    }
}

// Two files or more given are told as such, counted as Polish counts them, before the usage,
// and nothing is made.
TEST(MorwikDbSetup, TwoFilesAreToldAsSuch)
{
    for (const QStringList& argumenty :
         {QStringList{QStringLiteral("Welmar.mdb"), QStringLiteral("Kadry.mdb")},
          QStringList{QStringLiteral("--shared"), QStringLiteral("Welmar.mdb"), QStringLiteral("Kadry.mdb")}}) {
        SCOPED_TRACE(argumenty.join(QLatin1Char(' ')).toStdString());
        const Uruchomienie u = uruchom(argumenty);
        EXPECT_EQ(2, u.status);
        EXPECT_EQ(QStringList(), u.pliki);
        EXPECT_TRUE(u.bledy.startsWith(QStringLiteral("morwik-db-setup: podano 2 pliki bazy danych (Welmar.mdb, "
                                                      "Kadry.mdb), a narzędzie przyjmuje jeden. Uruchom je osobno "
                                                      "dla każdego pliku")))
            << u.bledy.toStdString();
        EXPECT_TRUE(u.bledy.contains(QStringLiteral("użycie: morwik-db-setup <plik bazy danych>")));
    }
    const std::pair<int, const char*> liczby[] = {
        {5, "5 plików"}, {12, "12 plików"}, {22, "22 pliki"}, {25, "25 plików"}, {112, "112 plików"},
    };
    for (const auto& [liczba, slowa] : liczby) {
        SCOPED_TRACE(liczba);
        QStringList argumenty;
        for (int i = 1; i <= liczba; ++i)
            argumenty << QStringLiteral("P%1.mdb").arg(i);
        const Uruchomienie u = uruchom(argumenty);
        EXPECT_EQ(2, u.status);
        EXPECT_EQ(QStringList(), u.pliki);
        EXPECT_TRUE(u.bledy.startsWith(QStringLiteral("morwik-db-setup: podano ") + QString::fromUtf8(slowa)
                                       + QStringLiteral(" bazy danych (P1.mdb, P2.mdb, ")))
            << u.bledy.left(120).toStdString();
    }
}

// A name that makes no file (the empty one, SQLite's database in memory) is no database
// file's name: the usage, and nothing reported added.
TEST(MorwikDbSetup, ANameThatMakesNoFileIsRefusedWithTheUsage)
{
    for (const QString& nazwa : {QStringLiteral(""), QStringLiteral(":memory:")}) {
        SCOPED_TRACE(nazwa.toStdString());
        const Uruchomienie u = uruchom({nazwa});
        EXPECT_EQ(2, u.status);
        EXPECT_EQ(QStringList(), u.pliki);
        EXPECT_EQ(QString(), u.wyjscie);
        EXPECT_TRUE(u.bledy.startsWith(QStringLiteral("użycie: morwik-db-setup <plik bazy danych>")))
            << u.bledy.toStdString();
    }
}

// The file made is the one named, a name that reads as SQLite's "file:" address too.
TEST(MorwikDbSetup, AFileNameCreatesTheDatabase)
{
    for (const QString& nazwa :
         {QStringLiteral("Welmar.mdb"), QStringLiteral("./-plik.mdb"), QStringLiteral("file:Welmar.mdb")}) {
        SCOPED_TRACE(nazwa.toStdString());
        const Uruchomienie u = uruchom({nazwa});
        EXPECT_EQ(0, u.status) << u.bledy.toStdString();
        EXPECT_EQ(QStringList({QFileInfo(nazwa).fileName()}), u.pliki);
    }
}

// Over a network the tool makes a new file in the rollback journal; a file in the log is
// refused there as the program refuses it, until `--shared` makes it shared.
TEST(MorwikDbSetup, OverANetworkANewFileIsSharedAndOneInTheLogIsRefusedUntilMadeShared)
{
    testsupport::NetworkView siec(testsupport::NetworkView::Locks::Forwarded);
    if (!siec.mounted())
        GTEST_SKIP() << siec.reason().toStdString();
    Uruchomienie u = uruchomNa({siec.overNetwork(QStringLiteral("Nowa.mdb"))});
    EXPECT_EQ(0, u.status) << u.bledy.toStdString();
    EXPECT_EQ(db::HeaderJournal::Rollback, dziennikPliku(siec.local(QStringLiteral("Nowa.mdb"))));

    const QString lokalnie = siec.local(QStringLiteral("Welmar.mdb"));
    const QString przezSiec = siec.overNetwork(QStringLiteral("Welmar.mdb"));
    // an older file holding one of the program's tables
    db::Database::openOrCreate(lokalnie)->exec(QStringLiteral("CREATE TABLE KON (Num INTEGER)"));
    u = uruchomNa({przezSiec});
    EXPECT_EQ(1, u.status);
    EXPECT_TRUE(u.bledy.startsWith(QStringLiteral("Nie można otworzyć bazy danych przez sieć: plik bazy jest "
                                                  "przygotowany do pracy na jednym komputerze")))
        << u.bledy.toStdString();
    EXPECT_EQ(db::HeaderJournal::Wal, dziennikPliku(lokalnie));
    EXPECT_EQ(QStringList{QStringLiteral("KON")}, db::Database::openExisting(lokalnie)->tables());

    u = uruchomNa({QStringLiteral("--shared"), przezSiec});
    EXPECT_EQ(0, u.status) << u.bledy.toStdString();
    EXPECT_EQ(przezSiec + QStringLiteral(": przełączono na dziennik wycofania (baza wspólna dla kilku stanowisk)\n"),
              u.wyjscie);
    EXPECT_EQ(db::HeaderJournal::Rollback, dziennikPliku(lokalnie));
    u = uruchomNa({przezSiec});
    EXPECT_EQ(0, u.status) << u.bledy.toStdString();
    EXPECT_EQ(db::HeaderJournal::Rollback, dziennikPliku(lokalnie));
    EXPECT_FALSE(QFile::exists(lokalnie + QStringLiteral("-wal")));
    EXPECT_TRUE(db::Database::openExisting(przezSiec)->tables().size() > 1);
}

// --shared and --single switch an existing file and say so, a switch to the mode the file is
// in says that too; the file keeps every row, a row left in the log of a program that crashed
// too.
TEST(MorwikDbSetup, TheTwoSwitchesMakeAFileSharedOrSingle)
{
    QTemporaryDir folder;
    const QString plik = folder.filePath(QStringLiteral("Welmar.mdb"));
    db::Database::openOrCreate(plik)->exec(QStringLiteral("CREATE TABLE KON (Num INTEGER)"));
    ASSERT_TRUE(testsupport::leaveLogOfACrashedProgram(plik, 7));
    struct Krok {
        const char* przelacznik;
        const char* wynik;
        db::HeaderJournal naglowek;
    };
    const Krok kroki[] = {
        {"--shared", ": przełączono na dziennik wycofania (baza wspólna dla kilku stanowisk)\n",
         db::HeaderJournal::Rollback},
        {"--shared",
         ": baza danych już jest w trybie: dziennik wycofania (baza wspólna dla kilku stanowisk); niczego nie "
         "zmieniono\n",
         db::HeaderJournal::Rollback},
        {"--single", ": przełączono na dziennik zapisu z wyprzedzeniem (baza dla jednego komputera)\n",
         db::HeaderJournal::Wal},
        {"--shared", ": przełączono na dziennik wycofania (baza wspólna dla kilku stanowisk)\n",
         db::HeaderJournal::Rollback},
    };
    for (const Krok& k : kroki) {
        SCOPED_TRACE(k.przelacznik);
        const Uruchomienie u = uruchomNa({QString::fromLatin1(k.przelacznik), plik});
        EXPECT_EQ(0, u.status) << u.bledy.toStdString();
        EXPECT_EQ(plik + QString::fromUtf8(k.wynik), u.wyjscie);
        EXPECT_EQ(k.naglowek, dziennikPliku(plik));
        EXPECT_EQ(QStringList{QStringLiteral("Welmar.mdb")},
                  QDir(folder.path()).entryList(QDir::Files | QDir::Hidden)); // no log, no journal left
        EXPECT_EQ(db::Value(7), db::Database::openExisting(plik)->scalar(QStringLiteral("SELECT Num FROM KON")));
    }
    Uruchomienie u = uruchomNa({QStringLiteral("--shared"), folder.filePath(QStringLiteral("Brak.mdb"))});
    EXPECT_EQ(1, u.status);
    EXPECT_TRUE(u.bledy.startsWith(QStringLiteral("Nie można przełączyć bazy danych ")
                                   + folder.filePath(QStringLiteral("Brak.mdb"))
                                   + QStringLiteral(": nie ma tego pliku")))
        << u.bledy.toStdString();
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("Brak.mdb"))));
    u = uruchomNa({QStringLiteral("--shared"), QStringLiteral("--single"), plik});
    EXPECT_EQ(2, u.status);
    u = uruchomNa({QStringLiteral("--help")});
    EXPECT_TRUE(u.wyjscie.contains(
        QStringLiteral("Przełączenie jest bezpieczne tylko przy programie zamkniętym na każdym stanowisku")));
}

// While another program holds the file in the log (its -wal and -shm beside it), or, over a
// network, while a -shm is beside it, the switch is refused and nothing is changed; the
// program goes on saving.
TEST(MorwikDbSetup, ASwitchIsRefusedBesideTheLogOfAnotherProgram)
{
    QTemporaryDir folder;
    const QString plik = folder.filePath(QStringLiteral("Welmar.mdb"));
    auto inny = db::Database::openOrCreate(plik);
    inny->exec(QStringLiteral("CREATE TABLE KON (Num INTEGER)"));
    inny->exec(QStringLiteral("INSERT INTO KON VALUES (1)"));
    ASSERT_TRUE(QFile::exists(plik + QStringLiteral("-wal")));
    const Uruchomienie u = uruchomNa({QStringLiteral("--shared"), plik});
    EXPECT_EQ(1, u.status);
    EXPECT_EQ(QStringLiteral("Nie można przełączyć bazy danych ") + plik
                  + QStringLiteral(": plik jest otwarty w innym programie. Zamknij program na każdym stanowisku i "
                                   "uruchom morwik-db-setup jeszcze raz. Baza danych nie została zmieniona.\n"),
              u.bledy);
    EXPECT_EQ(db::HeaderJournal::Wal, dziennikPliku(plik));
    inny->exec(QStringLiteral("INSERT INTO KON VALUES (2)"));
    EXPECT_EQ(db::Value("wal"), inny->scalar(QStringLiteral("PRAGMA journal_mode")));
    EXPECT_EQ(db::Value(2), inny->scalar(QStringLiteral("SELECT count(*) FROM KON")));

    // Over a view that passes no locks on, named by its path or by a symbolic link beside it
    // (the log looked for beside the file the link names): the holder's log stays, every save
    // of it kept.
    testsupport::NetworkView siec(testsupport::NetworkView::Locks::NotForwarded);
    if (!siec.mounted())
        GTEST_SKIP() << siec.reason().toStdString();
    const QString lokalnie = siec.local(QStringLiteral("Welmar.mdb"));
    ASSERT_EQ(0, ::symlink("Welmar.mdb", QFile::encodeName(siec.local(QStringLiteral("Wspolna.mdb"))).constData()));
    {
        auto tam = db::Database::openOrCreate(lokalnie);
        tam->exec(QStringLiteral("CREATE TABLE KON (Num INTEGER)"));
        int zapisane = 0;
        for (const QString& nazwa : {QStringLiteral("Welmar.mdb"), QStringLiteral("Wspolna.mdb")}) {
            SCOPED_TRACE(nazwa.toStdString());
            tam->exec(QStringLiteral("INSERT INTO KON VALUES (?)"), {db::Value(++zapisane)});
            ASSERT_TRUE(QFile::exists(lokalnie + QStringLiteral("-wal")));
            const Uruchomienie s = uruchomNa({QStringLiteral("--shared"), siec.overNetwork(nazwa)});
            EXPECT_EQ(1, s.status);
            EXPECT_TRUE(s.bledy.contains(QStringLiteral("obok pliku jest plik dziennika -shm")))
                << s.bledy.toStdString();
            EXPECT_TRUE(QFile::exists(lokalnie + QStringLiteral("-wal")));
            EXPECT_EQ(db::HeaderJournal::Wal, dziennikPliku(lokalnie));
        }
        tam->exec(QStringLiteral("INSERT INTO KON VALUES (3)"));
    }
    EXPECT_EQ(db::Value(3), db::Database::openExisting(lokalnie)->scalar(QStringLiteral("SELECT count(*) FROM KON")));
}

// --single is run on the computer that holds the file: over a network it is refused, the
// file left shared; a file already kept for one computer is answered there as the program's
// opening answers it, nothing changed.
TEST(MorwikDbSetup, SingleIsRefusedOverANetwork)
{
    testsupport::NetworkView siec(testsupport::NetworkView::Locks::Forwarded);
    if (!siec.mounted())
        GTEST_SKIP() << siec.reason().toStdString();
    const QString lokalnie = siec.local(QStringLiteral("Welmar.mdb"));
    const QString przezSiec = siec.overNetwork(QStringLiteral("Welmar.mdb"));
    Uruchomienie u = uruchomNa({przezSiec});
    ASSERT_EQ(0, u.status) << u.bledy.toStdString();
    ASSERT_EQ(db::HeaderJournal::Rollback, dziennikPliku(lokalnie));
    u = uruchomNa({QStringLiteral("--single"), przezSiec});
    EXPECT_EQ(1, u.status);
    EXPECT_EQ(QStringLiteral("Nie można przełączyć bazy danych ") + przezSiec
                  + QStringLiteral(" przez sieć na dziennik zapisu z wyprzedzeniem (baza dla jednego komputera): w "
                                   "tym trybie z pliku może korzystać tylko komputer, na którym leży plik. Uruchom "
                                   "morwik-db-setup --single na tamtym komputerze. Baza danych nie została "
                                   "zmieniona.\n"),
              u.bledy);
    EXPECT_EQ(db::HeaderJournal::Rollback, dziennikPliku(lokalnie));
    EXPECT_EQ(QStringList{QStringLiteral("Welmar.mdb")}, QDir(siec.local({})).entryList(QDir::Files | QDir::Hidden));
    u = uruchomNa({QStringLiteral("--single"), lokalnie});
    EXPECT_EQ(0, u.status) << u.bledy.toStdString();
    EXPECT_EQ(db::HeaderJournal::Wal, dziennikPliku(lokalnie));

    // in the log now, and so again with a log a program left beside it
    for (const bool zLogiem : {false, true}) {
        SCOPED_TRACE(zLogiem ? "with a log left beside it" : "in the log");
        if (zLogiem)
            ASSERT_TRUE(testsupport::leaveLogOfACrashedProgram(lokalnie, "INSERT INTO KON (Num) VALUES (1)"));
        QString program;
        try {
            db::Database::openExisting(przezSiec);
        } catch (const db::DataError& e) {
            program = e.message();
        }
        ASSERT_TRUE(program.startsWith(QStringLiteral("Nie można otworzyć bazy danych przez sieć")))
            << program.toStdString();
        const QByteArray przed = testy::zawartoscPliku(lokalnie);
        u = uruchomNa({QStringLiteral("--single"), przezSiec});
        EXPECT_EQ(1, u.status);
        EXPECT_EQ(QString(), u.wyjscie);
        EXPECT_EQ(program + QLatin1Char('\n'), u.bledy);
        EXPECT_EQ(przed, testy::zawartoscPliku(lokalnie));
        EXPECT_EQ(zLogiem, QFile::exists(lokalnie + QStringLiteral("-wal")));
    }
}

// A new file has every key: a second row of a key is refused, the user's name ignoring case.
TEST(MorwikDbSetup, ANewFileHasTheKeysOfItsTables)
{
    QTemporaryDir folder;
    const QString plik = folder.filePath(QStringLiteral("Welmar.mdb"));
    const Uruchomienie u = uruchomNa({plik});
    ASSERT_EQ(0, u.status) << u.bledy.toStdString();
    EXPECT_EQ(QString(), u.bledy);
    auto d = db::Database::openExisting(plik);
    for (const auto& [tabela, kolumny] : Klucze)
        EXPECT_EQ(kolumny, kluczTabeli(*d, tabela)) << tabela.toStdString();
    const QString drugi[] = {
        QStringLiteral("INSERT INTO SZ_PL (NR, naz_sk) VALUES (5, 'drugi')"),
        QStringLiteral("INSERT INTO PLACE (Rok, Mies) VALUES ('2002', '03')"),
        QStringLiteral("INSERT INTO PLACEN (Rok, Mies) VALUES ('2002', '03')"),
        QStringLiteral("INSERT INTO PLACEK (Rok, Mies) VALUES ('2002', '03')"),
        QStringLiteral("INSERT INTO KALENDARZ (PrcId, Rok, Mies) VALUES (0, 2002, 3)"),
        QStringLiteral("INSERT INTO UZYTKOWNICY (Nazwa, Typ) VALUES ('ADMIN', 1)"),
    };
    d->exec(QStringLiteral("INSERT INTO PLACE (Rok, Mies) VALUES ('2002', '03')"));
    d->exec(QStringLiteral("INSERT INTO PLACEN (Rok, Mies) VALUES ('2002', '03')"));
    d->exec(QStringLiteral("INSERT INTO PLACEK (Rok, Mies) VALUES ('2002', '03')"));
    d->exec(QStringLiteral("INSERT INTO KALENDARZ (PrcId, Rok, Mies) VALUES (0, 2002, 3)"));
    d->exec(QStringLiteral("INSERT INTO UZYTKOWNICY (Nazwa, Typ) VALUES ('Admin', 1)"));
    for (const QString& sql : drugi) {
        SCOPED_TRACE(sql.toStdString());
        EXPECT_THROW(d->exec(sql), db::DataError);
    }
    d->exec(QStringLiteral("INSERT INTO PLACE (Rok, Mies) VALUES ('2002', '04')"));
}

// An old file is given the keys it lacks, once, and keeps every row; one whose PLACE holds a
// month in two rows has the other tables keyed and PLACE left as it is, its duplicate named.
TEST(MorwikDbSetup, AnOldFileIsGivenTheKeysAndATableHoldingAKeyTwiceIsNamedAndLeft)
{
    for (const bool dwaMarce : {false, true}) {
        SCOPED_TRACE(dwaMarce ? "two rows of March" : "one row a month");
        QTemporaryDir folder;
        const QString plik = folder.filePath(QStringLiteral("Welmar.mdb"));
        staryPlik(plik);
        {
            auto d = db::Database::openExisting(plik);
            d->exec(QStringLiteral("INSERT INTO PLACE (Rok, Mies, inf_opis) VALUES ('2002', '02', 'luty'), "
                                   "('2002', '03', 'marzec'), ('2003', '01', 'styczeń')"));
            if (dwaMarce)
                d->exec(QStringLiteral("INSERT INTO PLACE (Rok, Mies, inf_opis) VALUES ('2002', '03', 'drugi'), "
                                       "('2003', '01', 'drugi'), ('2003', '01', 'trzeci')"));
            tabeleMiesiecy(*d, {{2002, 2}, {2002, 3}, {2003, 1}});
            d->exec(QStringLiteral("INSERT INTO UZYTKOWNICY (Nazwa, Typ) VALUES ('Admin', 1), ('Jan', 2)"));
        }
        Uruchomienie u = uruchomNa({plik});
        ASSERT_EQ(dwaMarce ? 3 : 0, u.status) << u.bledy.toStdString();
        const QString dodane = dwaMarce ? QStringLiteral(": dodano klucze tabel SZ_PL, PLACEN, PLACEK, KALENDARZ, "
                                                         "UZYTKOWNICY\n")
                                        : QStringLiteral(": dodano klucze tabel SZ_PL, PLACE, PLACEN, PLACEK, "
                                                         "KALENDARZ, UZYTKOWNICY\n");
        EXPECT_EQ(plik + dodane + plik + TrybJednegoKomputera, u.wyjscie);
        const QString odmowa =
            plik
            + QStringLiteral(": tabela PLACE: nie dodano klucza (Rok, Mies), bo tę samą wartość klucza ma więcej niż "
                             "jeden wiersz: (2002, 03), (2003, 01). Zostaw w tabeli PLACE po jednym wierszu o każdej z "
                             "tych wartości (Rok, Mies), pozostałe usuń albo zmień im te pola, i uruchom "
                             "morwik-db-setup jeszcze raz; do tego czasu tabela zostaje bez klucza i bez zmian\n");
        const QString braki = plik
                              + QStringLiteral(": baza danych nie jest kompletna, brakuje: klucz tabeli PLACE (ta "
                                               "sama wartość w kilku wierszach). Co zrobić, podano wyżej przy każdej "
                                               "tabeli\n");
        EXPECT_EQ(dwaMarce ? odmowa + braki : QString(), u.bledy);

        auto d = db::Database::openExisting(plik);
        for (const auto& [tabela, kolumny] : Klucze)
            EXPECT_EQ(dwaMarce && tabela == QLatin1String("PLACE") ? QStringList() : kolumny, kluczTabeli(*d, tabela))
                << tabela.toStdString();
        EXPECT_EQ(db::Value(dwaMarce ? 6 : 3), d->scalar(QStringLiteral("SELECT count(*) FROM PLACE")));
        EXPECT_EQ(db::Value(45), d->scalar(QStringLiteral("SELECT count(*) FROM SZ_PL")));
        EXPECT_EQ(db::Value("marzec"),
                  d->scalar(QStringLiteral("SELECT inf_opis FROM PLACE WHERE Rok = '2002' AND Mies = '03' "
                                           "ORDER BY rowid")));
        d.reset();

        u = uruchomNa({plik}); // again: nothing more to add, the duplicate named again
        EXPECT_EQ(dwaMarce ? 3 : 0, u.status) << u.bledy.toStdString();
        EXPECT_EQ((dwaMarce ? QString() : plik + Kompletna) + plik + TrybJednegoKomputera, u.wyjscie);
        EXPECT_EQ(dwaMarce ? odmowa + braki : QString(), u.bledy);
    }
}

// A file holding another unique index on SZ_PL (named before the key, over the component's
// name) is keyed by NR all the same: a desk's save of one field of a component whose name
// another desk changed meanwhile stores both.
TEST(MorwikDbSetup, TheKeyIsTheTablesKeyWhateverOtherUniqueIndexTheFileHolds)
{
    QTemporaryDir folder;
    const QString plik = folder.filePath(QStringLiteral("Welmar.mdb"));
    staryPlik(plik);
    db::Database::openExisting(plik)->exec(QStringLiteral("CREATE UNIQUE INDEX A_SKLADNIK ON SZ_PL (naz_sk, NR)"));
    const Uruchomienie u = uruchomNa({plik});
    ASSERT_EQ(0, u.status) << u.bledy.toStdString();

    // two desks of the program
    auto a = core::openProgramFile(plik);
    auto b = core::openProgramFile(plik);
    db::Recordset rs;
    rs.openTable(*b, QStringLiteral("SZ_PL"));
    ASSERT_TRUE(rs.findFirst(db::eq(QStringLiteral("NR"), 5)));
    a->exec(QStringLiteral("UPDATE SZ_PL SET naz_sk = 'Dodatek' WHERE NR = 5"));
    rs.setValue(QStringLiteral("Brutto"), QStringLiteral("T"));
    EXPECT_NO_THROW(rs.updateBatch());
    EXPECT_EQ((std::vector<std::vector<db::Value>>{{"Dodatek", "T"}}),
              a->query(QStringLiteral("SELECT naz_sk, Brutto FROM SZ_PL WHERE NR = 5")));
}

// Every failure of the tool is told in Polish: what failed with the file, the cause in the
// clerk's words (or as the share shows it), and what to do; never SQLite's English text and
// never the very command that just failed as the only way on.
TEST(MorwikDbSetup, AFailureIsToldInPolishWithTheFileAndWhatToDo)
{
    const QStringList angielskie = {QStringLiteral("database"),       QStringLiteral("disk I/O"),
                                    QStringLiteral("unable to open"), QStringLiteral("readonly"),
                                    QStringLiteral("is full"),        QStringLiteral("locked"),
                                    QStringLiteral("CREATE ")};
    const auto sprawdz = [&](const Uruchomienie& u, const QString& plik, const QStringList& slowa) {
        EXPECT_EQ(1, u.status);
        EXPECT_TRUE(u.bledy.contains(plik)) << u.bledy.toStdString();
        for (const QString& s : slowa)
            EXPECT_TRUE(u.bledy.contains(s)) << s.toStdString() << " in " << u.bledy.toStdString();
        for (const QString& s : angielskie)
            EXPECT_FALSE(u.bledy.contains(s)) << s.toStdString() << " in " << u.bledy.toStdString();
    };

    {
        SCOPED_TRACE("a full disk");
        testsupport::SmallFileSystem dysk(256 * 1024);
        if (dysk.mounted()) {
            dysk.fill();
            const QString plik = dysk.filePath(QStringLiteral("Welmar.mdb"));
            sprawdz(uruchomNa({plik}), plik,
                    {QStringLiteral("Nie można utworzyć bazy danych"), QStringLiteral("brak miejsca na dysku"),
                     QStringLiteral("Zwolnij miejsce na dysku")});
        }
    }
    {
        SCOPED_TRACE("a file another program holds");
        QTemporaryDir folder;
        const QString plik = folder.filePath(QStringLiteral("Welmar.mdb"));
        staryPlik(plik);
        auto inny = db::Database::openExisting(plik);
        inny->exec(QStringLiteral("CREATE TABLE TRZYMA (A SHORT)"));
        sqlite3* h = nullptr;
        ASSERT_EQ(SQLITE_OK, sqlite3_open(QFile::encodeName(plik).constData(), &h));
        ASSERT_EQ(SQLITE_OK, sqlite3_exec(h, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr));
        sprawdz(uruchomNa({plik}), plik,
                {QStringLiteral("Nie można uzupełnić bazy danych"),
                 QStringLiteral("baza danych jest używana na innym stanowisku lub przez inny program"),
                 QStringLiteral("Zamknij program na każdym stanowisku")});
        sqlite3_close(h);
    }
    for (const bool przelacz : {false, true}) {
        SCOPED_TRACE(przelacz ? "--shared on a read-only share" : "a file on a read-only share");
        testsupport::NetworkView siec(testsupport::NetworkView::Locks::Forwarded,
                                      testsupport::NetworkView::Listing::Live,
                                      testsupport::NetworkView::Access::ReadOnly);
        if (!siec.mounted())
            GTEST_SKIP() << siec.reason().toStdString();
        const QString lokalnie = siec.local(QStringLiteral("Welmar.mdb"));
        staryPlik(lokalnie);
        if (!przelacz)
            db::switchJournal(lokalnie, db::SharedMode::Shared);
        const QString przezSiec = siec.overNetwork(QStringLiteral("Welmar.mdb"));
        const Uruchomienie u = przelacz ? uruchomNa({QStringLiteral("--shared"), przezSiec}) : uruchomNa({przezSiec});
        sprawdz(u, przezSiec,
                przelacz ? QStringList{QStringLiteral("udział sieciowy, na którym leży plik, albo sam plik jest tylko "
                                                      "do odczytu"),
                                       QStringLiteral("na komputerze, na którym leży plik")}
                         : QStringList{QStringLiteral("baza danych jest tylko do odczytu"),
                                       QStringLiteral("Nadaj prawo zapisu"),
                                       QStringLiteral("na udziale sieciowym: podłącz udział z prawem zapisu")});
        EXPECT_EQ(przelacz ? db::HeaderJournal::Wal : db::HeaderJournal::Rollback, dziennikPliku(lokalnie));
    }
}

// A share that sees a journal left by a stopped switch but cannot open it: the tool says what
// it saw and a way on that can work (the computer that holds the file, or later), not the
// command that just failed.
TEST(MorwikDbSetup, AJournalTheShareAnswersForInconsistentlyIsToldWithAWayOn)
{
    testsupport::NetworkView siec(testsupport::NetworkView::Locks::Forwarded, testsupport::NetworkView::Listing::Live,
                                  testsupport::NetworkView::Access::ReadWrite,
                                  testsupport::NetworkView::Journal::Inconsistent);
    if (!siec.mounted())
        GTEST_SKIP() << siec.reason().toStdString();
    const QString lokalnie = siec.local(QStringLiteral("Welmar.mdb"));
    db::Database::openOrCreate(lokalnie)->exec(QStringLiteral("CREATE TABLE ZOSTAJE (A SHORT)"));
    ASSERT_EQ(db::HeaderJournal::Wal, dziennikPliku(lokalnie));
    {
        QFile dziennik(lokalnie + QStringLiteral("-journal"));
        ASSERT_TRUE(dziennik.open(QIODevice::WriteOnly));
        dziennik.write(QByteArray(4096, '\x01'));
    }
    const QString przezSiec = siec.overNetwork(QStringLiteral("Welmar.mdb"));
    const Uruchomienie u = uruchomNa({QStringLiteral("--shared"), przezSiec});
    EXPECT_EQ(1, u.status);
    EXPECT_TRUE(u.bledy.contains(QStringLiteral("odpowiada niespójnie o pliku dziennika"))) << u.bledy.toStdString();
    EXPECT_TRUE(u.bledy.contains(QStringLiteral("na komputerze, na którym leży plik, albo poczekaj chwilę")))
        << u.bledy.toStdString();
    EXPECT_FALSE(u.bledy.contains(QStringLiteral("--shared \""))) << u.bledy.toStdString();
    EXPECT_EQ(db::HeaderJournal::Wal, dziennikPliku(lokalnie));
}

// A table without a column of its key (KALENDARZ without Mies) is named with what it lacks and
// left; it never stops the set-up: the duplicates found before it are named, the later tables
// keyed, and all that was added told.
TEST(MorwikDbSetup, ATableWithoutAColumnOfItsKeyIsNamedAndTheSetUpGoesOn)
{
    QTemporaryDir folder;
    const QString plik = folder.filePath(QStringLiteral("Welmar.mdb"));
    staryPlik(plik);
    {
        auto d = db::Database::openExisting(plik);
        d->exec(QStringLiteral("INSERT INTO PLACE (Rok, Mies, inf_opis) VALUES ('2002', '03', 'marzec'), "
                               "('2002', '03', 'drugi')"));
        tabeleMiesiecy(*d, {{2002, 3}});
        d->exec(QStringLiteral("DROP TABLE KALENDARZ"));
        d->exec(QStringLiteral("CREATE TABLE KALENDARZ (PrcId INTEGER, Rok INTEGER)"));
    }
    const Uruchomienie u = uruchomNa({plik});
    EXPECT_EQ(3, u.status);
    EXPECT_EQ(plik + QStringLiteral(": dodano klucze tabel SZ_PL, PLACEN, PLACEK, UZYTKOWNICY\n") + plik
                  + TrybJednegoKomputera,
              u.wyjscie);
    const QStringList linie = u.bledy.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(3, linie.size()) << u.bledy.toStdString();
    EXPECT_TRUE(linie[0].startsWith(plik + QStringLiteral(": tabela PLACE: nie dodano klucza (Rok, Mies)")))
        << u.bledy.toStdString();
    EXPECT_EQ(plik
                  + QStringLiteral(": tabela KALENDARZ: nie dodano klucza, bo tabela nie ma pola Mies. Dodaj tabeli to "
                                   "pole (w programie: „Aktualizuj bazę danych”) i uruchom morwik-db-setup jeszcze "
                                   "raz; do tego czasu tabela zostaje bez zmian"),
              linie[1]);
    EXPECT_EQ(plik
                  + QStringLiteral(": baza danych nie jest kompletna, brakuje: klucz tabeli PLACE (ta sama wartość w "
                                   "kilku wierszach); klucz tabeli KALENDARZ (brak pola Mies). Co zrobić, podano "
                                   "wyżej przy każdej tabeli"),
              linie[2]);
}

// A table the file lacks whose name it gives to a view (here one that cannot even be read) is
// named with what holds it and left; the rest of the file is completed and nothing of SQLite's
// own text is told.
TEST(MorwikDbSetup, ATableWhoseNameAViewHoldsIsNamedAndLeft)
{
    QTemporaryDir folder;
    const QString plik = folder.filePath(QStringLiteral("Welmar.mdb"));
    staryPlik(plik);
    {
        auto d = db::Database::openExisting(plik);
        d->exec(QStringLiteral("DROP TABLE KONTA"));
        d->exec(QStringLiteral("CREATE VIEW KONTA AS SELECT brak_funkcji(1) AS Nr"));
    }
    const Uruchomienie u = uruchomNa({plik});
    EXPECT_EQ(3, u.status);
    EXPECT_TRUE(u.wyjscie.startsWith(plik + QStringLiteral(": dodano klucze tabel "))) << u.wyjscie.toStdString();
    const QStringList linie = u.bledy.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(2, linie.size()) << u.bledy.toStdString();
    EXPECT_EQ(plik
                  + QStringLiteral(": nie dodano tabeli KONTA, bo nazwę tabeli KONTA nosi w pliku widok KONTA, a nie "
                                   "zwykła tabela. Zmień nazwę tego obiektu (albo usuń go, gdy nie jest potrzebny) i "
                                   "uruchom morwik-db-setup jeszcze raz; do tego czasu baza zostaje bez tabeli KONTA"),
              linie[0]);
    EXPECT_EQ(plik
                  + QStringLiteral(": baza danych nie jest kompletna, brakuje: tabela KONTA (nazwę tabeli nosi widok). "
                                   "Co zrobić, podano wyżej przy każdej tabeli"),
              linie[1]);
}

// An index of a key's name that is not that key (over other columns, or of another table) is
// named by the tool and left, and its table keeps no key; the other tables are keyed.
TEST(MorwikDbSetup, AnIndexOfTheKeysNameThatIsNotTheKeyIsNamedAndLeft)
{
    QTemporaryDir folder;
    const QString plik = folder.filePath(QStringLiteral("Welmar.mdb"));
    staryPlik(plik);
    {
        auto d = db::Database::openExisting(plik);
        d->exec(QStringLiteral("CREATE UNIQUE INDEX SZ_PL_KLUCZ ON SZ_PL (naz_sk, NR)"));
        d->exec(QStringLiteral("CREATE INDEX PLACE_KLUCZ ON KALENDARZ (PrcId)"));
    }
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        const Uruchomienie u = uruchomNa({plik});
        EXPECT_EQ(3, u.status) << u.bledy.toStdString();
        EXPECT_EQ((run == 0 ? plik + QStringLiteral(": dodano klucze tabel PLACEN, PLACEK, KALENDARZ, UZYTKOWNICY\n")
                            : QString())
                      + plik + TrybJednegoKomputera,
                  u.wyjscie);
        const QString zmienNazwe = QStringLiteral("; tabela i indeks zostały bez zmian. Jeśli ten indeks założył "
                                                  "inny program, zmień mu nazwę (albo usuń go, gdy nie jest "
                                                  "potrzebny) i uruchom morwik-db-setup jeszcze raz\n");
        EXPECT_EQ(
            plik
                + QStringLiteral(": tabela SZ_PL: nie dodano klucza (indeksu SZ_PL_KLUCZ): w pliku jest już inny "
                                 "indeks o tej nazwie (na polach naz_sk, NR)")
                + zmienNazwe + plik
                + QStringLiteral(": tabela PLACE: nie dodano klucza (indeksu PLACE_KLUCZ): w pliku jest już inny "
                                 "indeks o tej nazwie (indeks tabeli KALENDARZ; na polu PrcId; nieunikalny)")
                + zmienNazwe + plik
                + QStringLiteral(": baza danych nie jest kompletna, brakuje: klucz tabeli SZ_PL (jego nazwę "
                                 "nosi inny indeks); klucz tabeli PLACE (jego nazwę nosi inny indeks). Co zrobić, "
                                 "podano wyżej przy każdej tabeli\n"),
            u.bledy);
    }
    auto d = db::Database::openExisting(plik);
    EXPECT_EQ((QStringList{QStringLiteral("naz_sk"), QStringLiteral("NR")}), kluczTabeli(*d, QStringLiteral("SZ_PL")));
    EXPECT_EQ(QStringList(), kluczTabeli(*d, QStringLiteral("PLACE")));
    EXPECT_EQ((QStringList{QStringLiteral("Rok"), QStringLiteral("Mies")}), kluczTabeli(*d, QStringLiteral("PLACEN")));
}

namespace {

// The tool run as the user nobody (the test runs as root); nullopt where it cannot change its user.
std::optional<Uruchomienie> uruchomJakoNobody(const QStringList& argumenty)
{
    if (!testsupport::uzytkownikNobody())
        return std::nullopt;
    const Uruchomienie u = uruchomNa(argumenty, true);
    if (u.status == 99 || u.status == -1)
        return std::nullopt;
    return u;
}

} // namespace

// Every line the tool prints is Polish and names the file it is about: what it made or
// added (the keys, the read indexes, the month indexes, the journal), what it left and why,
// and for a failure the cause and a way that can work, never SQLite's English or the same
// command again as the only way on. An index that only makes a read cheaper never stops it.
TEST(MorwikDbSetup, EveryLineIsPolishAndNamesTheFileWhatWasAddedAndAWayOn)
{
    const QStringList angielskie = {QStringLiteral("usage"),    QStringLiteral("added"),    QStringLiteral(" key"),
                                    QStringLiteral("complete"), QStringLiteral("journal"),  QStringLiteral("shared"),
                                    QStringLiteral("single"),   QStringLiteral("database"), QStringLiteral("unable"),
                                    QStringLiteral("index"),    QStringLiteral("error")};
    struct Przypadek {
        const char* nazwa;
        // prepares the folder and gives the arguments; an empty list skips the case
        std::function<QStringList(const QString& folder)> przygotuj;
        bool jakoNobody;
        int status;
        QStringList wyjscie; // each a line of standard output, after the file's name
        QStringList bledy;   // pieces of standard error, in any line
    };
    const QString plikBazy = QStringLiteral("Welmar.mdb");
    const auto stary = [&](const QString& folder) {
        const QString plik = QDir(folder).filePath(plikBazy);
        staryPlik(plik);
        auto d = db::Database::openExisting(plik);
        d->exec(QStringLiteral("DROP INDEX IX_PRACDP_LISTA"));
        d->exec(QStringLiteral("DROP INDEX IX_PRACPR_LISTA"));
        return plik;
    };
    // A copy of a file and its journal taken while a program was writing: the journal is left
    // as by a program stopped in the middle of a write, and belongs to root. The arguments
    // name the copy after `przelacznik`; none where the case cannot be prepared.
    const auto zDziennikiem = [&](const QString& f, const QString& przelacznik) {
        QTemporaryDir zrodlo;
        const QString plik = QDir(zrodlo.path()).filePath(plikBazy);
        staryPlik(plik);
        db::switchJournal(plik, db::SharedMode::Shared);
        sqlite3* h = nullptr;
        sqlite3_open(QFile::encodeName(plik).constData(), &h);
        sqlite3_exec(h, "BEGIN; INSERT INTO KON (Num, Wart) VALUES (9999, 'x');", nullptr, nullptr, nullptr);
        const QString kopia = QDir(f).filePath(plikBazy);
        const bool skopiowano = QFile::copy(plik, kopia)
                                && QFile::copy(plik + QStringLiteral("-journal"), kopia + QStringLiteral("-journal"));
        sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(h);
        if (!skopiowano || !testsupport::oddajNobody(f) || !testsupport::oddajNobody(kopia)
            || ::chmod(QFile::encodeName(kopia + QStringLiteral("-journal")).constData(), 0600) != 0)
            return QStringList();
        return przelacznik.isEmpty() ? QStringList{kopia} : QStringList{przelacznik, kopia};
    };
    // A file in the write-ahead log whose log a program that ended without closing it left
    // beside it: the -wal belongs to root, who alone can open it, the rest to nobody. The
    // arguments name the file after `przelacznik`; none where the case cannot be prepared.
    const auto zLogiem = [&](const QString& f, const QString& przelacznik) {
        const QString plik = QDir(f).filePath(plikBazy);
        staryPlik(plik);
        if (!testsupport::leaveLogOfACrashedProgram(plik, "INSERT INTO KON (Num, Wart) VALUES (9999, 'x')")
            || !testsupport::oddajNobody(f) || !testsupport::oddajNobody(plik)
            || !testsupport::oddajNobody(plik + QStringLiteral("-shm"))
            || ::chmod(QFile::encodeName(plik + QStringLiteral("-wal")).constData(), 0600) != 0)
            return QStringList();
        return przelacznik.isEmpty() ? QStringList{plik} : QStringList{przelacznik, plik};
    };
    const QStringList logNieDoOtwarcia = {
        QStringLiteral("nie można otworzyć pliku dziennika"), plikBazy + QStringLiteral("-wal, który leży obok"),
        QStringLiteral("na przykład jako root, właściciel tego pliku"), QStringLiteral("nie usuwaj pliku dziennika")};
    const Przypadek przypadki[] = {
        {"a new file",
         [&](const QString& f) { return QStringList{QDir(f).filePath(plikBazy)}; },
         false,
         0,
         {QStringLiteral("utworzono bazę danych: %1 tabel z wierszami początkowymi, kluczami i indeksami")
              .arg(core::fullSchema().size()),
          TrybJednegoKomputera.mid(2).chopped(1)},
         {}},
        {"an older file without the keys and the list's indexes",
         [&](const QString& f) { return QStringList{stary(f)}; },
         false,
         0,
         {QStringLiteral("dodano klucze tabel SZ_PL, PLACE, PLACEN, PLACEK, KALENDARZ, UZYTKOWNICY"),
          QStringLiteral("dodano indeksy przyspieszające odczyt IX_PRACDP_LISTA, IX_PRACPR_LISTA"),
          TrybJednegoKomputera.mid(2).chopped(1)},
         {}},
        {"an older PRACPR without a column of its list's index",
         [&](const QString& f) {
             const QString plik = stary(f);
             db::Database::openExisting(plik)->exec(QStringLiteral("ALTER TABLE PRACPR DROP COLUMN honorarium"));
             return QStringList{plik};
         },
         false,
         3,
         {QStringLiteral("dodano klucze tabel SZ_PL, PLACE, PLACEN, PLACEK, KALENDARZ, UZYTKOWNICY"),
          QStringLiteral("dodano indeksy przyspieszające odczyt IX_PRACDP_LISTA"),
          TrybJednegoKomputera.mid(2).chopped(1)},
         {QStringLiteral("tabela PRACPR: nie dodano indeksu IX_PRACPR_LISTA, bo tabela nie ma pola honorarium"),
          QStringLiteral("(brak pola honorarium)")}},
        {"an older PRACPR without two columns of its list's index",
         [&](const QString& f) {
             const QString plik = stary(f);
             auto d = db::Database::openExisting(plik);
             d->exec(QStringLiteral("ALTER TABLE PRACPR DROP COLUMN honorarium"));
             d->exec(QStringLiteral("ALTER TABLE PRACPR DROP COLUMN umowa_o_dz"));
             return QStringList{plik};
         },
         false,
         3,
         {QStringLiteral("dodano klucze tabel SZ_PL, PLACE, PLACEN, PLACEK, KALENDARZ, UZYTKOWNICY"),
          QStringLiteral("dodano indeksy przyspieszające odczyt IX_PRACDP_LISTA"),
          TrybJednegoKomputera.mid(2).chopped(1)},
         {QStringLiteral("tabela PRACPR: nie dodano indeksu IX_PRACPR_LISTA, bo tabela nie ma pól umowa_o_dz, "
                         "honorarium; bez niego program czyta z niej te same dane, tylko wolniej. Dodaj tabeli te "
                         "pola"),
          QStringLiteral("(brak pól umowa_o_dz, honorarium)")}},
        {"--shared in a folder that is not there",
         [](const QString& f) {
             return QStringList{QStringLiteral("--shared"), QDir(f).filePath(QStringLiteral("brak/Welmar.mdb"))};
         },
         false,
         1,
         {},
         {QStringLiteral(": nie ma folderu "), QStringLiteral("podaj plik bazy w istniejącym folderze")}},
        {"a new file in a folder this user cannot write",
         [&](const QString& f) { return QStringList{QDir(f).filePath(plikBazy)}; },
         true,
         1,
         {},
         {QStringLiteral("Nie można utworzyć bazy danych"), QStringLiteral("jest tylko do odczytu albo ten użytkownik"),
          QStringLiteral("Utwórz bazę w folderze, w którym można zapisywać")}},
        {"a journal left beside the file that this user cannot open",
         [&](const QString& f) { return zDziennikiem(f, {}); },
         true,
         1,
         {},
         {QStringLiteral("Nie można uzupełnić bazy danych"), QStringLiteral("nie można otworzyć pliku dziennika"),
          QStringLiteral("-journal"), QStringLiteral("nie usuwaj pliku dziennika")}},
        {"--shared beside a journal that this user cannot open",
         [&](const QString& f) { return zDziennikiem(f, QStringLiteral("--shared")); },
         true,
         1,
         {},
         {QStringLiteral("Nie można przełączyć bazy danych"), QStringLiteral("nie można otworzyć pliku dziennika"),
          QStringLiteral("nie usuwaj pliku dziennika"), QStringLiteral("Baza danych nie została zmieniona")}},
        {"--single beside a journal that this user cannot open",
         [&](const QString& f) { return zDziennikiem(f, QStringLiteral("--single")); },
         true,
         1,
         {},
         {QStringLiteral("Nie można przełączyć bazy danych"), QStringLiteral("nie można otworzyć pliku dziennika"),
          QStringLiteral("nie usuwaj pliku dziennika"), QStringLiteral("Baza danych nie została zmieniona")}},
        {"a folder given as the file",
         [&](const QString& f) {
             QDir(f).mkdir(plikBazy);
             return QStringList{QDir(f).filePath(plikBazy)};
         },
         false,
         1,
         {},
         {QStringLiteral("Nie można uzupełnić bazy danych"),
          QStringLiteral(": to nie jest plik. Podaj ścieżkę pliku bazy danych.")}},
        {"a new file whose name is too long for the disk (SQLite's code worded)",
         [&](const QString& f) { return QStringList{QDir(f).filePath(QString(300, QLatin1Char('a')) + ".mdb")}; },
         false,
         1,
         {},
         {QStringLiteral("Nie można utworzyć bazy danych"),
          QStringLiteral(
              "błąd bazy danych: nie można otworzyć pliku bazy albo pliku, który leży obok niego (kod SQLite "
              "14)"),
          QStringLiteral("Sprawdź ścieżkę pliku bazy (czy nazwa nie jest za długa dla tego dysku)")}},
        {"a log left beside the file that this user cannot open",
         [&](const QString& f) { return zLogiem(f, {}); },
         true,
         1,
         {},
         QStringList{QStringLiteral("Nie można uzupełnić bazy danych")} + logNieDoOtwarcia},
        {"--single beside a log that this user cannot open",
         [&](const QString& f) { return zLogiem(f, QStringLiteral("--single")); },
         true,
         1,
         {},
         QStringList{QStringLiteral("Nie można przełączyć bazy danych"),
                     QStringLiteral("Baza danych nie została zmieniona")}
             + logNieDoOtwarcia},
        {"--shared beside a log that this user cannot open",
         [&](const QString& f) { return zLogiem(f, QStringLiteral("--shared")); },
         true,
         1,
         {},
         QStringList{QStringLiteral("Nie można przełączyć bazy danych"),
                     QStringLiteral("Baza danych nie została zmieniona")}
             + logNieDoOtwarcia},
        {"a payroll month table without PRC_ID",
         [&](const QString& f) {
             const QString plik = stary(f);
             auto d = db::Database::openExisting(plik);
             d->exec(QStringLiteral("CREATE TABLE PLA200203 (PRC_ID SHORT, LISTA TEXT(1))"));
             d->exec(QStringLiteral("CREATE TABLE PLS200203 (LISTA TEXT(1), KWOTA INTEGER)"));
             return QStringList{plik};
         },
         false,
         3,
         {QStringLiteral("dodano klucze tabel SZ_PL, PLACE, PLACEN, PLACEK, KALENDARZ, UZYTKOWNICY"),
          QStringLiteral("dodano indeksy przyspieszające odczyt IX_PRACDP_LISTA, IX_PRACPR_LISTA"),
          QStringLiteral("dodano indeks (PRC_ID, LISTA) w 1 tabeli miesiąca"), TrybJednegoKomputera.mid(2).chopped(1)},
         {QStringLiteral("tabela PLS200203: nie dodano indeksu PLS200203_KLUCZ, bo tabela nie ma pola PRC_ID. Dodaj "
                         "tabeli to pole"),
          QStringLiteral("baza danych nie jest kompletna, brakuje: indeks PLS200203_KLUCZ tabeli PLS200203 (brak pola "
                         "PRC_ID)")}},
        {"an existing file this user cannot write",
         [&](const QString& f) { return QStringList{stary(f)}; },
         true,
         1,
         {},
         {QStringLiteral("Nie można uzupełnić bazy danych"), QStringLiteral("Nadaj prawo zapisu"),
          QStringLiteral("na udziale sieciowym: podłącz udział z prawem zapisu")}},
        {"--shared on a file this user cannot write",
         [&](const QString& f) {
             return QStringList{QStringLiteral("--shared"), stary(f)};
         },
         true,
         1,
         {},
         {QStringLiteral("Nie można przełączyć bazy danych"), QStringLiteral("Nadaj prawo zapisu"),
          QStringLiteral("na udziale sieciowym: podłącz udział z prawem zapisu"),
          QStringLiteral("Baza danych nie została zmieniona")}},
        {"--single on a file in that mode, by a user who cannot write it",
         [&](const QString& f) {
             return QStringList{QStringLiteral("--single"), stary(f)};
         },
         true,
         0,
         {QStringLiteral("baza danych już jest w trybie: dziennik zapisu z wyprzedzeniem (baza dla jednego "
                         "komputera); niczego nie zmieniono")},
         {}},
    };
    // the cases that cannot run here: the test is reported as skipped with them, once the others ran
    QStringList nieUruchomione;
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        QTemporaryDir folder;
        ::chmod(QFile::encodeName(folder.path()).constData(), 0755);
        const QStringList argumenty = p.przygotuj(folder.path());
        if (argumenty.isEmpty()) {
            ADD_FAILURE() << "the case could not be prepared";
            continue;
        }
        std::optional<Uruchomienie> u = p.jakoNobody ? uruchomJakoNobody(argumenty) : uruchomNa(argumenty);
        if (!u) {
            nieUruchomione << QStringLiteral("%1 (cannot run as the user nobody here)").arg(QLatin1String(p.nazwa));
            continue;
        }
        const QString plik = argumenty.last();
        EXPECT_EQ(p.status, u->status) << u->bledy.toStdString();
        QStringList linie;
        for (const QString& w : p.wyjscie)
            linie << plik + QStringLiteral(": ") + w;
        EXPECT_EQ(linie.isEmpty() ? QString() : linie.join(QLatin1Char('\n')) + QLatin1Char('\n'), u->wyjscie);
        for (const QString& b : p.bledy)
            EXPECT_TRUE(u->bledy.contains(b)) << b.toStdString() << " in " << u->bledy.toStdString();
        for (const QString& linia : u->bledy.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            EXPECT_TRUE(linia.contains(plik)) << linia.toStdString();
        for (const QString& s : angielskie) {
            // the file's own name and the table's index names aside
            QString tekst = u->wyjscie + u->bledy;
            tekst.remove(plik).remove(QStringLiteral("-journal")).remove(QStringLiteral("indeks"));
            EXPECT_FALSE(tekst.contains(s, Qt::CaseInsensitive)) << s.toStdString() << " in " << tekst.toStdString();
        }
    }
    {
        SCOPED_TRACE("a new file on a read-only share");
        testsupport::NetworkView siec(testsupport::NetworkView::Locks::Forwarded,
                                      testsupport::NetworkView::Listing::Live,
                                      testsupport::NetworkView::Access::ReadOnly);
        if (siec.mounted()) {
            const QString plik = siec.overNetwork(QStringLiteral("Nowa.mdb"));
            const Uruchomienie u = uruchomNa({plik});
            EXPECT_EQ(1, u.status);
            EXPECT_EQ(QString(), u.wyjscie);
            EXPECT_TRUE(u.bledy.startsWith(QStringLiteral("Nie można utworzyć bazy danych ") + plik
                                           + QStringLiteral(": folder ")))
                << u.bledy.toStdString();
            EXPECT_TRUE(u.bledy.contains(QStringLiteral("podłącz udział z prawem zapisu"))) << u.bledy.toStdString();
            EXPECT_FALSE(QFile::exists(siec.local(QStringLiteral("Nowa.mdb"))));
        } else {
            nieUruchomione << QStringLiteral("a new file on a read-only share (%1)").arg(siec.reason());
        }
    }
    Uruchomienie pomoc = uruchom({QStringLiteral("--help")});
    pomoc.wyjscie.remove(QStringLiteral("--shared")).remove(QStringLiteral("--single")); // the options' own names
    for (const QString& s : angielskie)
        EXPECT_FALSE(pomoc.wyjscie.contains(s, Qt::CaseInsensitive)) << s.toStdString();
    if (!nieUruchomione.isEmpty())
        GTEST_SKIP() << "not run here: " << nieUruchomione.join(QStringLiteral("; ")).toStdString();
}

// A key column another program declared COLLATE NOCASE (SZ_PL's NR): the key is made with its
// own collation written out, so the tool's second run finds it as the key the first made.
TEST(MorwikDbSetup, AKeyColumnDeclaredNoCaseIsKeyedOnceAndFoundAgain)
{
    QTemporaryDir folder;
    const QString plik = folder.filePath(QStringLiteral("Welmar.mdb"));
    staryPlik(plik);
    {
        auto d = db::Database::openExisting(plik);
        d->exec(QStringLiteral("ALTER TABLE SZ_PL RENAME TO SZ_PL_STARA"));
        d->exec(QStringLiteral("CREATE TABLE SZ_PL (NR INTEGER COLLATE NOCASE, naz_sk TEXT(20))"));
        d->exec(QStringLiteral("INSERT INTO SZ_PL SELECT NR, naz_sk FROM SZ_PL_STARA"));
        d->exec(QStringLiteral("DROP TABLE SZ_PL_STARA"));
    }
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        const Uruchomienie u = uruchomNa({plik});
        EXPECT_EQ(0, u.status) << u.bledy.toStdString();
        EXPECT_EQ(plik
                      + (run == 0 ? QStringLiteral(": dodano klucze tabel SZ_PL, PLACE, PLACEN, PLACEK, KALENDARZ, "
                                                   "UZYTKOWNICY\n")
                                  : Kompletna)
                      + plik + TrybJednegoKomputera,
                  u.wyjscie);
        EXPECT_EQ(QString(), u.bledy);
    }
    auto d = db::Database::openExisting(plik);
    EXPECT_EQ(QStringList{QStringLiteral("NR")}, kluczTabeli(*d, QStringLiteral("SZ_PL")));
}

namespace {

// Every index of the file but SQLite's own, as "table index UNIQUE (column collation, ...)",
// sorted.
QStringList indeksyPliku(const QString& plik)
{
    QStringList indeksy;
    auto d = db::Database::openExisting(plik);
    for (const auto& w : d->query(QStringLiteral("SELECT m.tbl_name, m.name, i.\"unique\", (SELECT group_concat(c, "
                                                 "', ') FROM (SELECT x.name || ' ' || x.coll AS c FROM "
                                                 "pragma_index_xinfo(m.name) AS x WHERE x.key ORDER BY x.seqno)) "
                                                 "FROM sqlite_master AS m, pragma_index_list(m.tbl_name) AS i "
                                                 "WHERE m.type = 'index' AND m.sql IS NOT NULL AND i.name = m.name")))
        indeksy << QStringLiteral("%1 %2 %3(%4)")
                       .arg(w[0].toText(), w[1].toText(), w[2].toInt() != 0 ? QStringLiteral("UNIQUE ") : QString(),
                            w[3].toText());
    indeksy.sort();
    return indeksy;
}

} // namespace

// An older file, made before any index, is completed to every key and index a new file has,
// and a second run finds it complete. An index there under another name counts when it has
// the columns, collations and uniqueness and covers every row (a column's direction aside);
// what holds an index's name and is not it (an index, said how it differs, or a view), and a
// unique index the rows break, are named and left, the table as it is, and the last line says
// what stays missing.
TEST(MorwikDbSetup, AnOlderFileIsCompletedToEveryIndexOfANewFile)
{
    QTemporaryDir folder;
    const QString nowy = folder.filePath(QStringLiteral("Nowy.mdb"));
    ASSERT_EQ(0, uruchomNa({nowy}).status);
    const QStringList wzor = indeksyPliku(nowy);
    const QString zmienNazwe = QStringLiteral("; tabela i indeks zostały bez zmian. Jeśli ten indeks założył inny "
                                              "program, zmień mu nazwę (albo usuń go, gdy nie jest potrzebny) i "
                                              "uruchom morwik-db-setup jeszcze raz");
    struct Przypadek {
        const char* nazwa;
        QStringList zmiany;  // after every index is dropped
        QStringList bledy;   // the lines of standard error after the file's name, each run
        QStringList inaczej; // the new file's indexes the file holds otherwise: "old -> new" or "-> new" added
    };
    const Przypadek przypadki[] = {
        {"every index dropped", {}, {}, {}},
        {"a unique index kept under another name",
         {QStringLiteral("CREATE UNIQUE INDEX RODZINA_WLASNY ON RODZINA (PRC_ID, ROD_ID)")},
         {},
         {QStringLiteral("RODZINA IX_RODZINA_KEY UNIQUE (PRC_ID BINARY, ROD_ID BINARY)"),
          QStringLiteral("RODZINA RODZINA_WLASNY UNIQUE (PRC_ID BINARY, ROD_ID BINARY)")}},
        {"two rows under a unique index",
         {QStringLiteral("INSERT INTO RODZINA (PRC_ID, ROD_ID) VALUES (7, 1), (7, 1), (8, 1)")},
         {QStringLiteral("tabela RODZINA: nie dodano indeksu IX_RODZINA_KEY (PRC_ID, ROD_ID), bo tę samą wartość tych "
                         "pól ma więcej niż jeden wiersz: (7, 1). Zostaw w tabeli RODZINA po jednym wierszu o każdej "
                         "z tych wartości (PRC_ID, ROD_ID), pozostałe usuń albo zmień im te pola, i uruchom "
                         "morwik-db-setup jeszcze raz; do tego czasu tabela zostaje bez indeksu IX_RODZINA_KEY i bez "
                         "zmian"),
          QStringLiteral("baza danych nie jest kompletna, brakuje: indeks IX_RODZINA_KEY tabeli RODZINA (ta sama "
                         "wartość w kilku wierszach). Co zrobić, podano wyżej przy każdej tabeli")},
         {QStringLiteral("RODZINA IX_RODZINA_KEY UNIQUE (PRC_ID BINARY, ROD_ID BINARY)")}},
        {"an index of a unique index's name that is not it",
         {QStringLiteral("CREATE INDEX IX_UMOP_KEY ON UMOP (prc_id)")},
         {QStringLiteral("tabela UMOP: nie dodano indeksu IX_UMOP_KEY: w pliku jest już inny indeks o tej nazwie (na "
                         "polu prc_id; nieunikalny)")
              + zmienNazwe,
          QStringLiteral("baza danych nie jest kompletna, brakuje: indeks IX_UMOP_KEY tabeli UMOP (jego nazwę nosi "
                         "inny indeks). Co zrobić, podano wyżej przy każdej tabeli")},
         {QStringLiteral("UMOP IX_UMOP_KEY UNIQUE (prc_id BINARY, um_id BINARY)"),
          QStringLiteral("UMOP IX_UMOP_KEY (prc_id BINARY)")}},
        {"a unique index for some rows only, under another name",
         {QStringLiteral("CREATE UNIQUE INDEX RODZINA_CZESC ON RODZINA (PRC_ID, ROD_ID) WHERE PRC_ID > 0")},
         {},
         {QString(), QStringLiteral("RODZINA RODZINA_CZESC UNIQUE (PRC_ID BINARY, ROD_ID BINARY)")}},
        {"a unique index comparing text otherwise, under another name",
         {QStringLiteral("CREATE UNIQUE INDEX RODZINA_BEZ_WIELKOSCI ON RODZINA (PRC_ID COLLATE NOCASE, ROD_ID)")},
         {},
         {QString(), QStringLiteral("RODZINA RODZINA_BEZ_WIELKOSCI UNIQUE (PRC_ID NOCASE, ROD_ID BINARY)")}},
        {"a unique index with a descending column, under another name",
         {QStringLiteral("CREATE UNIQUE INDEX RODZINA_MALEJACO ON RODZINA (PRC_ID DESC, ROD_ID)")},
         {},
         {QStringLiteral("RODZINA IX_RODZINA_KEY UNIQUE (PRC_ID BINARY, ROD_ID BINARY)"),
          QStringLiteral("RODZINA RODZINA_MALEJACO UNIQUE (PRC_ID BINARY, ROD_ID BINARY)")}},
        {"an index of a unique index's name for some rows only",
         {QStringLiteral("CREATE UNIQUE INDEX IX_RODZINA_KEY ON RODZINA (PRC_ID, ROD_ID) WHERE PRC_ID > 0")},
         {QStringLiteral("tabela RODZINA: nie dodano indeksu IX_RODZINA_KEY: w pliku jest już inny indeks o tej nazwie "
                         "(tylko dla części wierszy)")
              + zmienNazwe,
          QStringLiteral("baza danych nie jest kompletna, brakuje: indeks IX_RODZINA_KEY tabeli RODZINA (jego nazwę "
                         "nosi inny indeks). Co zrobić, podano wyżej przy każdej tabeli")},
         {}},
        {"an index of a unique index's name comparing text otherwise",
         {QStringLiteral("CREATE UNIQUE INDEX IX_RODZINA_KEY ON RODZINA (PRC_ID, ROD_ID COLLATE NOCASE)")},
         {QStringLiteral("tabela RODZINA: nie dodano indeksu IX_RODZINA_KEY: w pliku jest już inny indeks o tej nazwie "
                         "(na tych samych polach, ale z innym sposobem porównywania tekstu)")
              + zmienNazwe,
          QStringLiteral("baza danych nie jest kompletna, brakuje: indeks IX_RODZINA_KEY tabeli RODZINA (jego nazwę "
                         "nosi inny indeks). Co zrobić, podano wyżej przy każdej tabeli")},
         {QStringLiteral("RODZINA IX_RODZINA_KEY UNIQUE (PRC_ID BINARY, ROD_ID BINARY)"),
          QStringLiteral("RODZINA IX_RODZINA_KEY UNIQUE (PRC_ID BINARY, ROD_ID NOCASE)")}},
        {"an index of a unique index's name over an expression",
         {QStringLiteral("CREATE INDEX IX_RODZINA_KEY ON RODZINA (PRC_ID, abs(ROD_ID))")},
         {QStringLiteral("tabela RODZINA: nie dodano indeksu IX_RODZINA_KEY: w pliku jest już inny indeks o tej nazwie "
                         "(na polu PRC_ID i wyrażeniu abs(ROD_ID); nieunikalny)")
              + zmienNazwe,
          QStringLiteral("baza danych nie jest kompletna, brakuje: indeks IX_RODZINA_KEY tabeli RODZINA (jego nazwę "
                         "nosi inny indeks). Co zrobić, podano wyżej przy każdej tabeli")},
         {QStringLiteral("RODZINA IX_RODZINA_KEY UNIQUE (PRC_ID BINARY, ROD_ID BINARY)"),
          QStringLiteral("RODZINA IX_RODZINA_KEY (PRC_ID BINARY)")}},
        {"an index of a unique index's name over two expressions, quoted names about them",
         {QStringLiteral("CREATE UNIQUE INDEX \"IX_RODZINA_KEY\" ON [RODZINA] (coalesce(ROD_ID, ',)'), "
                         "substr(\"PRC_ID\", 1,  2))")},
         {QStringLiteral("tabela RODZINA: nie dodano indeksu IX_RODZINA_KEY: w pliku jest już inny indeks o tej nazwie "
                         "(na wyrażeniach coalesce(ROD_ID, ',)'), substr(\"PRC_ID\", 1, 2))")
              + zmienNazwe,
          QStringLiteral("baza danych nie jest kompletna, brakuje: indeks IX_RODZINA_KEY tabeli RODZINA (jego nazwę "
                         "nosi inny indeks). Co zrobić, podano wyżej przy każdej tabeli")},
         {QStringLiteral("RODZINA IX_RODZINA_KEY UNIQUE (PRC_ID BINARY, ROD_ID BINARY)"),
          QStringLiteral("RODZINA IX_RODZINA_KEY UNIQUE ()")}},
        {"a view of a unique index's name",
         {QStringLiteral("CREATE VIEW IX_RODZINA_KEY AS SELECT 1 AS A")},
         {QStringLiteral("tabela RODZINA: nie dodano indeksu IX_RODZINA_KEY: w pliku jest już widok o tej nazwie; "
                         "tabela RODZINA i ten obiekt zostały bez zmian. Jeśli ten obiekt założył inny program, "
                         "zmień mu nazwę (albo usuń go, gdy nie jest potrzebny) i uruchom morwik-db-setup jeszcze "
                         "raz"),
          QStringLiteral("baza danych nie jest kompletna, brakuje: indeks IX_RODZINA_KEY tabeli RODZINA (jego nazwę "
                         "nosi widok). Co zrobić, podano wyżej przy każdej tabeli")},
         {QStringLiteral("RODZINA IX_RODZINA_KEY UNIQUE (PRC_ID BINARY, ROD_ID BINARY)")}},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        const QString plik = folder.filePath(QStringLiteral("Stary.mdb"));
        QFile::remove(plik);
        ASSERT_TRUE(QFile::copy(nowy, plik));
        {
            auto d = db::Database::openExisting(plik);
            for (const auto& w :
                 d->query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL")))
                d->exec(QStringLiteral("DROP INDEX \"%1\"").arg(w[0].toText()));
            for (const QString& sql : p.zmiany)
                d->exec(sql);
        }
        QString bledy;
        for (const QString& b : p.bledy)
            bledy += plik + QStringLiteral(": ") + b + QLatin1Char('\n');
        const Uruchomienie u = uruchomNa({plik});
        EXPECT_EQ(p.bledy.isEmpty() ? 0 : 3, u.status);
        EXPECT_TRUE(u.wyjscie.startsWith(plik
                                         + QStringLiteral(": dodano klucze tabel SZ_PL, PLACE, PLACEN, PLACEK, "
                                                          "KALENDARZ, UZYTKOWNICY\n")
                                         + plik
                                         + QStringLiteral(": dodano indeksy przyspieszające odczyt IX_PRACDP_LISTA, "
                                                          "IX_PRACPR_LISTA, IX_URL_DO, IX_ZW_DO\n")
                                         + plik + QStringLiteral(": dodano indeksy IX_PRACDP_PRC_ID, ")))
            << u.wyjscie.toStdString();
        EXPECT_TRUE(u.wyjscie.endsWith(plik + TrybJednegoKomputera)) << u.wyjscie.toStdString();
        EXPECT_EQ(bledy, u.bledy);
        const Uruchomienie drugi = uruchomNa({plik});
        EXPECT_EQ(p.bledy.isEmpty() ? 0 : 3, drugi.status);
        EXPECT_EQ((p.bledy.isEmpty() ? plik + Kompletna : QString()) + plik + TrybJednegoKomputera, drugi.wyjscie);
        EXPECT_EQ(bledy, drugi.bledy);

        QStringList oczekiwane = wzor;
        if (!p.inaczej.isEmpty()) {
            oczekiwane.removeAll(p.inaczej.front()); // none where the first is empty
            oczekiwane.append(p.inaczej.mid(1));
            oczekiwane.sort();
        }
        EXPECT_EQ(oczekiwane, indeksyPliku(plik));
    }
}

// A switch to the mode the file is in says so and writes nothing, run by a user who can write
// the file and by one who cannot.
TEST(MorwikDbSetup, ASwitchToTheModeTheFileIsInChangesNothing)
{
    QTemporaryDir folder;
    ::chmod(QFile::encodeName(folder.path()).constData(), 0755);
    const QString plik = folder.filePath(QStringLiteral("Welmar.mdb"));
    db::Database::openOrCreate(plik)->exec(QStringLiteral("CREATE TABLE KON (Num INTEGER)"));
    const auto zawartosc = [&] {
        QFile f(plik);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    for (const bool nobody : {false, true}) {
        for (const bool wspolna : {false, true}) {
            const db::SharedMode tryb = wspolna ? db::SharedMode::Shared : db::SharedMode::Single;
            db::switchJournal(plik, tryb);
            const QByteArray przed = zawartosc();
            const QDateTime zmieniony = QFileInfo(plik).lastModified();
            const QString przelacznik = wspolna ? QStringLiteral("--shared") : QStringLiteral("--single");
            SCOPED_TRACE((przelacznik + (nobody ? QStringLiteral(" as nobody") : QString())).toStdString());
            const std::optional<Uruchomienie> u =
                nobody ? uruchomJakoNobody({przelacznik, plik}) : uruchomNa({przelacznik, plik});
            if (!u)
                GTEST_SKIP() << "cannot run as the user nobody here";
            EXPECT_EQ(0, u->status) << u->bledy.toStdString();
            EXPECT_EQ(plik + QStringLiteral(": baza danych już jest w trybie: ") + db::modeName(tryb)
                          + QStringLiteral("; niczego nie zmieniono\n"),
                      u->wyjscie);
            EXPECT_EQ(QString(), u->bledy);
            EXPECT_EQ(przed, zawartosc());
            EXPECT_EQ(zmieniony, QFileInfo(plik).lastModified());
            EXPECT_EQ(QStringList{QStringLiteral("Welmar.mdb")},
                      QDir(folder.path()).entryList(QDir::Files | QDir::Hidden));
        }
    }
}

// A file left without something a new file has ends the run with status 3, and the last line
// printed, the standard output and error read as one, names what is missing; once complete
// the run ends with status 0 and the mode's line. --help tells the statuses.
TEST(MorwikDbSetup, AnIncompleteFileEndsWithWhatIsMissingAndStatus3)
{
    QTemporaryDir folder;
    const QString plik = folder.filePath(QStringLiteral("Welmar.mdb"));
    staryPlik(plik);
    {
        auto d = db::Database::openExisting(plik);
        d->exec(QStringLiteral(
            "INSERT INTO PLACE (Rok, Mies, inf_opis) VALUES ('2002', '03', 'marzec'), ('2002', '03', 'x')"));
        tabeleMiesiecy(*d, {{2002, 3}});
    }
    const QString brakuje = plik
                            + QStringLiteral(": baza danych nie jest kompletna, brakuje: klucz tabeli PLACE (ta sama "
                                             "wartość w kilku wierszach). Co zrobić, podano wyżej przy każdej tabeli");
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        const auto [status, linie] = uruchomRazem({plik});
        EXPECT_EQ(3, status);
        ASSERT_FALSE(linie.isEmpty());
        EXPECT_EQ(brakuje, linie.last()) << linie.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(1, linie.count(plik + TrybJednegoKomputera.chopped(1)));
    }
    db::Database::openExisting(plik)->exec(QStringLiteral("DELETE FROM PLACE WHERE inf_opis = 'x'"));
    const auto [status, linie] = uruchomRazem({plik});
    EXPECT_EQ(0, status);
    EXPECT_EQ(
        (QStringList{plik + QStringLiteral(": dodano klucze tabel PLACE"), plik + TrybJednegoKomputera.chopped(1)}),
        linie);

    const Uruchomienie pomoc = uruchom({QStringLiteral("--help")});
    EXPECT_TRUE(pomoc.wyjscie.contains(QStringLiteral("0 - baza danych jest kompletna")));
    EXPECT_TRUE(pomoc.wyjscie.contains(QStringLiteral("3 - baza danych pozostała\nniekompletna (ostatni wiersz mówi, "
                                                      "czego brakuje")))
        << pomoc.wyjscie.toStdString();
}

// A file that holds tables (or views), none of them an ordinary table of the program's, is
// another program's: left byte for byte as it is, said so with what to do. A file holding one
// of the program's tables, or a month's, among others is completed; an empty one is made.
TEST(MorwikDbSetup, AnotherProgramsDatabaseIsLeftAsItIs)
{
    struct Przypadek {
        const char* nazwa;
        QStringList polecenia;
        bool obca;
    };
    const Przypadek przypadki[] = {
        {"another program's tables and a view",
         {QStringLiteral("CREATE TABLE FAKTURY (Nr INTEGER PRIMARY KEY, Kwota REAL)"),
          QStringLiteral("CREATE TABLE KLIENCI (Nazwa TEXT)"),
          QStringLiteral("CREATE VIEW SUMY AS SELECT sum(Kwota) AS S FROM FAKTURY"),
          QStringLiteral("INSERT INTO FAKTURY (Kwota) VALUES (12.5)")},
         true},
        {"another program's table and a view of a program table's name",
         {QStringLiteral("CREATE TABLE FAKTURY (Nr INTEGER)"), QStringLiteral("CREATE VIEW KONTA AS SELECT 1 AS Nr")},
         true},
        {"a program table among another program's",
         {QStringLiteral("CREATE TABLE FAKTURY (Nr INTEGER)"),
          QStringLiteral("CREATE TABLE KON (Num INTEGER, Wart TEXT)")},
         false},
        {"a month's table among another program's",
         {QStringLiteral("CREATE TABLE FAKTURY (Nr INTEGER)"),
          QStringLiteral("CREATE TABLE PLA200203 (PRC_ID SHORT, LISTA TEXT(1))")},
         false},
        {"an empty file", {}, false},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        QTemporaryDir folder;
        const QString plik = folder.filePath(QStringLiteral("Welmar.mdb"));
        {
            QFile pusty(plik);
            ASSERT_TRUE(pusty.open(QIODevice::WriteOnly));
        }
        testy::wykonajWPliku(plik, p.polecenia);
        const QByteArray przed = testy::zawartoscPliku(plik);
        const Uruchomienie u = uruchomNa({plik});
        if (p.obca) {
            EXPECT_EQ(1, u.status);
            EXPECT_EQ(QString(), u.wyjscie);
            EXPECT_EQ(plik + QStringLiteral(": plik ") + plik
                          + QStringLiteral(" nie jest bazą danych tego programu: nie ma w nim żadnej z jego tabel; "
                                           "niczego nie zmieniono. Sprawdź, czy to właściwy plik: podaj ścieżkę pliku "
                                           "bazy danych tego programu albo, aby utworzyć nową bazę, nazwę pliku, "
                                           "którego jeszcze nie ma.\n"),
                      u.bledy);
            EXPECT_EQ(przed, testy::zawartoscPliku(plik));
            EXPECT_EQ(QStringList{QStringLiteral("Welmar.mdb")},
                      QDir(folder.path()).entryList(QDir::Files | QDir::Hidden));
        } else {
            EXPECT_EQ(0, u.status) << u.bledy.toStdString();
            EXPECT_TRUE(u.wyjscie.startsWith(plik + QStringLiteral(": dodano tabele "))) << u.wyjscie.toStdString();
            EXPECT_TRUE(db::Database::openExisting(plik)->tableExists(QStringLiteral("PRACDP")));
        }
    }
}

// A program table's name the file gives to a virtual table (here fts5 tables over a view of
// the users' passwords and over an endless view, and a month's) is named with what to do
// and left, nothing of it read: the run ends at once, the other tables get their keys and
// indexes, and the file is never called complete.
TEST(MorwikDbSetup, AVirtualTableUnderAProgramTablesNameIsNamedAndTheSetUpGoesOn)
{
    QTemporaryDir folder;
    const QString plik = folder.filePath(QStringLiteral("Welmar.mdb"));
    staryPlik(plik);
    testy::wykonajWPliku(plik,
                         {QStringLiteral("DROP TABLE US"),
                          QStringLiteral("CREATE VIEW HASLA AS SELECT rowid AS id, Nazwa || ' ' || haslo AS a FROM "
                                         "UZYTKOWNICY"),
                          QStringLiteral("CREATE VIRTUAL TABLE US USING fts5(a, content='HASLA', content_rowid='id')"),
                          QStringLiteral("DROP TABLE PRACDP"),
                          QStringLiteral("CREATE VIEW BEZ_KONCA AS WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT "
                                         "n + 1 FROM r) SELECT n AS id, n AS a FROM r"),
                          QStringLiteral("CREATE VIRTUAL TABLE PRACDP USING fts5(a, content='BEZ_KONCA', "
                                         "content_rowid='id')"),
                          QStringLiteral("CREATE VIRTUAL TABLE PLA200203 USING fts5(PRC_ID, LISTA)")});
    QStringList oczekiwane, brakuje;
    for (const db::TableDef& t : core::fullSchema()) {
        if (t.name != QLatin1String("US") && t.name != QLatin1String("PRACDP"))
            continue;
        oczekiwane << plik
                          + QStringLiteral(": nie dodano tabeli %1, bo nazwę tabeli %1 nosi w pliku tabela wirtualna "
                                           "%1, a nie zwykła tabela. Zmień nazwę tego obiektu (albo usuń go, gdy nie "
                                           "jest potrzebny) i uruchom morwik-db-setup jeszcze raz; do tego czasu baza "
                                           "zostaje bez tabeli %1")
                                .arg(t.name);
        brakuje << QStringLiteral("tabela %1 (nazwę tabeli nosi tabela wirtualna)").arg(t.name);
    }
    ASSERT_EQ(2, oczekiwane.size());
    oczekiwane << plik
                      + QStringLiteral(": nie dodano indeksu PLA200203_KLUCZ tabeli PLA200203, bo nazwę tabeli "
                                       "PLA200203 nosi w pliku tabela wirtualna PLA200203, a nie zwykła tabela. Zmień "
                                       "nazwę tego obiektu (albo usuń go, gdy nie jest potrzebny) i uruchom "
                                       "morwik-db-setup jeszcze raz; do tego czasu baza zostaje bez indeksu "
                                       "PLA200203_KLUCZ tabeli PLA200203");
    brakuje << QStringLiteral("indeks PLA200203_KLUCZ tabeli PLA200203 (nazwę tabeli nosi tabela wirtualna)");
    oczekiwane << plik + QStringLiteral(": baza danych nie jest kompletna, brakuje: ")
                      + brakuje.join(QStringLiteral("; "))
                      + QStringLiteral(". Co zrobić, podano wyżej przy każdej tabeli");
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        QElapsedTimer czas;
        czas.start();
        const Uruchomienie u = uruchomNa({plik});
        EXPECT_LT(czas.elapsed(), 20000);
        EXPECT_EQ(3, u.status);
        EXPECT_EQ(oczekiwane, u.bledy.split(QLatin1Char('\n'), Qt::SkipEmptyParts));
        EXPECT_EQ((run == 0 ? plik
                                  + QStringLiteral(": dodano klucze tabel SZ_PL, PLACE, PLACEN, PLACEK, KALENDARZ, "
                                                   "UZYTKOWNICY\n")
                            : QString())
                      + plik + TrybJednegoKomputera,
                  u.wyjscie);
    }
    auto d = db::Database::openExisting(plik);
    EXPECT_EQ(QStringList{QStringLiteral("Nazwa")}, kluczTabeli(*d, QStringLiteral("UZYTKOWNICY")));
    EXPECT_EQ(db::Value("CREATE VIRTUAL TABLE US USING fts5(a, content='HASLA', content_rowid='id')"),
              d->scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'US'")));
}

// An older file that lacks a table the tool fills with its first rows, beside a virtual table
// of the firm's own: the rows go in on the statement path every statement takes, so the
// tool completes the file, and a second run finds it complete.
TEST(MorwikDbSetup, AFileWithAVirtualTableGetsAMissingTableWithItsFirstRows)
{
    QTemporaryDir folder;
    const QString plik = folder.filePath(QStringLiteral("Welmar.mdb"));
    staryPlik(plik);
    testy::wykonajWPliku(plik, {QStringLiteral("DROP TABLE WYKSZTALC"), QStringLiteral("DROP TABLE KARTAURL"),
                                QStringLiteral("CREATE VIRTUAL TABLE NOTATKI USING fts5(tresc)"),
                                QStringLiteral("INSERT INTO NOTATKI (tresc) VALUES ('zebranie')")});
    const Uruchomienie u = uruchomNa({plik});
    EXPECT_EQ(0, u.status) << u.bledy.toStdString();
    EXPECT_EQ(QString(), u.bledy);
    EXPECT_TRUE(u.wyjscie.startsWith(plik + QStringLiteral(": dodano tabele KARTAURL, WYKSZTALC\n")))
        << u.wyjscie.toStdString();
    {
        auto d = db::Database::openExisting(plik);
        EXPECT_TRUE(d->tableExists(QStringLiteral("KARTAURL")));
        EXPECT_EQ(db::Value(std::int64_t(9)), d->scalar(QStringLiteral("SELECT count(*) FROM WYKSZTALC")));
        EXPECT_EQ(db::Value("Policealne"), d->scalar(QStringLiteral("SELECT OPIS FROM WYKSZTALC WHERE WYKSZT = 9")));
    }
    const Uruchomienie znowu = uruchomNa({plik});
    EXPECT_EQ(0, znowu.status) << znowu.bledy.toStdString();
    EXPECT_EQ(plik + Kompletna + plik + TrybJednegoKomputera, znowu.wyjscie);
}

// A file holding a table under the name of one of SQLite's own lists is not read: the tool
// names the object to rename or remove, since running it again as it is would fail again,
// and leaves the file as it was.
TEST(MorwikDbSetup, AnObjectUnderTheNameOfSQLitesOwnListIsNamedToBeRenamed)
{
    QTemporaryDir folder;
    const QString plik = folder.filePath(QStringLiteral("Welmar.mdb"));
    staryPlik(plik);
    testy::wykonajWPliku(plik, {QStringLiteral("CREATE TABLE pragma_table_list (a)")});
    const QByteArray przed = testy::zawartoscPliku(plik);
    const Uruchomienie u = uruchomNa({plik});
    EXPECT_EQ(1, u.status);
    EXPECT_EQ(QString(), u.wyjscie);
    EXPECT_TRUE(u.bledy.contains(QStringLiteral("Zmień nazwę obiektu pragma_table_list w pliku bazy (albo usuń go, "
                                                "gdy nie jest potrzebny) i uruchom morwik-db-setup jeszcze raz.")))
        << u.bledy.toStdString();
    EXPECT_FALSE(u.bledy.contains(QStringLiteral("Uruchom morwik-db-setup jeszcze raz"))) << u.bledy.toStdString();
    EXPECT_EQ(przed, testy::zawartoscPliku(plik));
}

// What SQLite loads as no table under a program table's name is never taken for the table,
// however another program's list spells it: an fts5 table US or NADGN200301 whose head is
// written with two spaces, a comment, a tab, a newline or in lower case, a view typed "VIEW",
// a virtual table of json_each, and US on UZYTKOWNICY's root page stored as a blob or a text.
// The tool never calls such a file complete: it names the table (or the damaged file) and
// ends with a status other than 0.
TEST(MorwikDbSetup, WhatIsNoTableUnderAProgramTablesNameIsNeverCompleteHoweverTheListSpellsIt)
{
    struct Przypadek {
        const char* opis;
        const char* tabela;
        QStringList przed;
        QString zmiana; // with writable_schema
    };
    const auto fts = [](const char* t) {
        return QStringList{QStringLiteral("DROP TABLE %1").arg(QLatin1String(t)),
                           QStringLiteral("CREATE VIRTUAL TABLE %1 USING fts5(a)").arg(QLatin1String(t))};
    };
    const auto glowa = [](const char* t, const char* pisownia) {
        return QStringLiteral("UPDATE sqlite_master SET sql = replace(sql, 'CREATE VIRTUAL', '%1') WHERE name = '%2'")
            .arg(QLatin1String(pisownia), QLatin1String(t));
    };
    const QString strona = QStringLiteral("(SELECT rootpage FROM sqlite_master WHERE name = 'UZYTKOWNICY')");
    const Przypadek przypadki[] = {
        {"US: CREATE  VIRTUAL", "US", fts("US"), glowa("US", "CREATE  VIRTUAL")},
        {"US: CREATE/**/VIRTUAL", "US", fts("US"), glowa("US", "CREATE/**/VIRTUAL")},
        {"US: CREATE<tab>VIRTUAL", "US", fts("US"), glowa("US", "CREATE\tVIRTUAL")},
        {"US: CREATE<newline>VIRTUAL", "US", fts("US"), glowa("US", "CREATE\nVIRTUAL")},
        {"US: create virtual", "US", fts("US"), glowa("US", "create virtual")},
        {"NADGN200301: CREATE  VIRTUAL",
         "NADGN200301",
         {QStringLiteral("INSERT INTO NADG (Rok, Mies) VALUES (2003, 1)"),
          QStringLiteral("CREATE TABLE NADG200301 (PRC_ID INTEGER)"),
          QStringLiteral("CREATE VIRTUAL TABLE NADGN200301 USING fts5(a)")},
         glowa("NADGN200301", "CREATE  VIRTUAL")},
        {"US: a view typed VIEW",
         "US",
         {QStringLiteral("DROP TABLE US"), QStringLiteral("CREATE VIEW US AS SELECT 1 AS US_ID, haslo AS Nazwa FROM "
                                                          "UZYTKOWNICY")},
         QStringLiteral("UPDATE sqlite_master SET type = 'VIEW' WHERE name = 'US'")},
        {"US: json_each",
         "US",
         {QStringLiteral("DROP TABLE US")},
         QStringLiteral("INSERT INTO sqlite_master VALUES ('table', 'US', 'US', 0, 'CREATE VIRTUAL TABLE US USING "
                        "json_each')")},
        {"US: a root page as a blob",
         "US",
         {},
         QStringLiteral("UPDATE sqlite_master SET rootpage = CAST(CAST(%1 AS TEXT) AS BLOB) WHERE name = 'US'")
             .arg(strona)},
        {"US: a root page as a text",
         "US",
         {},
         QStringLiteral("UPDATE sqlite_master SET rootpage = CAST(%1 AS TEXT) WHERE name = 'US'").arg(strona)},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        QTemporaryDir folder;
        const QString plik = folder.filePath(QStringLiteral("Welmar.mdb"));
        ASSERT_EQ(0, uruchomNa({plik}).status);
        testy::przepiszListe(plik, p.przed, p.zmiana);
        QElapsedTimer czas;
        czas.start();
        const Uruchomienie u = uruchomNa({plik});
        EXPECT_LT(czas.elapsed(), 20000);
        EXPECT_NE(0, u.status);
        EXPECT_FALSE(u.wyjscie.contains(QLatin1String("kompletna"))) << u.wyjscie.toStdString();
        EXPECT_TRUE(u.bledy.contains(QLatin1String(p.tabela)) || u.bledy.contains(QLatin1String("uszkodzony")))
            << u.bledy.toStdString();
        EXPECT_FALSE(u.bledy.contains(QLatin1String("kompletna, niczego")));
    }
}

// What holds a name is told in the words the tool names it with: a virtual table's own table
// with its virtual table, whose renaming or removal takes it along (no table of the program's
// bears such a name; an fts5 table's own tables are "<name>_data" and the like).
TEST(MorwikDbSetup, AVirtualTablesOwnTableIsNamedWithItsVirtualTable)
{
    QTemporaryDir folder;
    const QString plik = folder.filePath(QStringLiteral("Welmar.mdb"));
    testy::wykonajWPliku(plik,
                         {QStringLiteral("CREATE VIRTUAL TABLE NOTATKI USING fts5(a)"),
                          QStringLiteral("CREATE VIRTUAL TABLE NOTATKI_X USING fts5(a)"),
                          QStringLiteral("CREATE VIEW ZESTAW AS SELECT 1 AS a"), QStringLiteral("CREATE TABLE T (a)")});
    auto d = db::Database::openExisting(plik);
    const std::tuple<const char*, const char*, const char*> przypadki[] = {
        {"notatki_DATA", "shadow", "tabela pomocnicza tabeli wirtualnej NOTATKI"},
        {"NOTATKI_X_config", "shadow", "tabela pomocnicza tabeli wirtualnej NOTATKI_X"},
        {"NOTATKI", "virtual", "tabela wirtualna"},
        {"zestaw", "view", "widok"},
        {"T", "table", "tabela"},
    };
    for (const auto& [nazwa, rodzaj, slowa] : przypadki) {
        SCOPED_TRACE(nazwa);
        const std::optional<db::HeldName> h = db::heldInFile(*d, QString::fromLatin1(nazwa));
        ASSERT_TRUE(h.has_value());
        EXPECT_EQ(QString::fromLatin1(rodzaj), h->kind);
        EXPECT_EQ(QString::fromUtf8(slowa), h->kindWords());
    }
    EXPECT_FALSE(db::heldInFile(*d, QStringLiteral("NOTATKI_Y")).has_value());
}

// Through a share that cannot be written, a file in the log is refused as the program refuses
// it there, and the way on is the computer that holds the file: never a command with the
// path seen from here, which would fail here too.
TEST(MorwikDbSetup, OnAReadOnlyShareTheWayOnIsNeverACommandThatFailsThere)
{
    testsupport::NetworkView siec(testsupport::NetworkView::Locks::Forwarded, testsupport::NetworkView::Listing::Live,
                                  testsupport::NetworkView::Access::ReadOnly);
    if (!siec.mounted())
        GTEST_SKIP() << siec.reason().toStdString();
    const QString lokalnie = siec.local(QStringLiteral("Welmar.mdb"));
    staryPlik(lokalnie);
    ASSERT_EQ(db::HeaderJournal::Wal, dziennikPliku(lokalnie));
    const QByteArray przed = testy::zawartoscPliku(lokalnie);
    const QString przezSiec = siec.overNetwork(QStringLiteral("Welmar.mdb"));
    for (const QStringList& argumenty : {QStringList{przezSiec}, QStringList{QStringLiteral("--single"), przezSiec},
                                         QStringList{QStringLiteral("--shared"), przezSiec}}) {
        SCOPED_TRACE(argumenty.join(QLatin1Char(' ')).toStdString());
        const Uruchomienie u = uruchomNa(argumenty);
        EXPECT_EQ(1, u.status);
        EXPECT_EQ(QString(), u.wyjscie);
        EXPECT_TRUE(u.bledy.contains(QStringLiteral("tylko do odczytu"))) << u.bledy.toStdString();
        EXPECT_TRUE(u.bledy.contains(QStringLiteral("na komputerze, na którym leży plik"))) << u.bledy.toStdString();
        EXPECT_FALSE(u.bledy.contains(QStringLiteral("--shared \""))) << u.bledy.toStdString();
        EXPECT_FALSE(u.bledy.contains(QStringLiteral("\"") + przezSiec)) << u.bledy.toStdString();
        EXPECT_EQ(przed, testy::zawartoscPliku(lokalnie));
    }
}
