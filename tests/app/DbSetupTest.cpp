// The set-up tool run as a shell runs it, in an empty folder: an option is answered with the
// usage and never becomes a database file's name.
#include "db/Database.h"
#include "db/NetworkJournal.h"
#include "support/NetworkView.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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

Uruchomienie uruchomNa(const QString& plik)
{
    QProcess p;
    p.start(QStringLiteral(MORWIK_DB_SETUP), {plik});
    EXPECT_TRUE(p.waitForFinished(60000));
    Uruchomienie u;
    u.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    u.wyjscie = QString::fromUtf8(p.readAllStandardOutput());
    u.bledy = QString::fromUtf8(p.readAllStandardError());
    return u;
}

db::HeaderJournal dziennikPliku(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? db::headerJournal(f.read(100), f.size()) : db::HeaderJournal::Unknown;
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
            (p.naWyjsciu ? u.wyjscie : u.bledy).contains(QLatin1String("usage: morwik-db-setup <database file>")))
            << u.wyjscie.toStdString() << u.bledy.toStdString();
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
        EXPECT_TRUE(u.bledy.startsWith(QLatin1String("usage: morwik-db-setup <database file>")))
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

// Over a network the tool keeps the program's rule: a file it creates there starts in the
// rollback journal, one in the write-ahead log is moved to the rollback journal, and one
// whose log is beside it (held open on its own computer) is refused with the reason.
TEST(MorwikDbSetup, OverANetworkTheFileIsNeverInTheLog)
{
    testsupport::NetworkView siec(testsupport::NetworkView::Locks::NotForwarded);
    if (!siec.mounted())
        GTEST_SKIP() << siec.reason().toStdString();
    Uruchomienie u = uruchomNa(siec.overNetwork(QStringLiteral("Nowa.mdb")));
    EXPECT_EQ(0, u.status) << u.bledy.toStdString();
    EXPECT_EQ(db::HeaderJournal::Rollback, dziennikPliku(siec.local(QStringLiteral("Nowa.mdb"))));

    const QString lokalnie = siec.local(QStringLiteral("Welmar.mdb"));
    {
        auto d = db::Database::openOrCreate(lokalnie);
        d->exec(QStringLiteral("CREATE TABLE ZOSTAJE (A SHORT)"));
        u = uruchomNa(siec.overNetwork(QStringLiteral("Welmar.mdb")));
        EXPECT_EQ(1, u.status);
        EXPECT_TRUE(u.bledy.startsWith(QStringLiteral("Nie można otworzyć bazy danych przez sieć")))
            << u.bledy.toStdString();
        EXPECT_EQ(QStringList{QStringLiteral("ZOSTAJE")}, d->tables());
    }
    EXPECT_EQ(db::HeaderJournal::Wal, dziennikPliku(lokalnie));
    u = uruchomNa(siec.overNetwork(QStringLiteral("Welmar.mdb")));
    EXPECT_EQ(0, u.status) << u.bledy.toStdString();
    EXPECT_EQ(db::HeaderJournal::Rollback, dziennikPliku(lokalnie));
    EXPECT_FALSE(QFile::exists(lokalnie + QStringLiteral("-wal")));
    EXPECT_TRUE(db::Database::openExisting(lokalnie)->tables().size() > 1);
}
