// The set-up tool run as a shell runs it, in an empty folder: an option is answered with the
// usage and never becomes a database file's name.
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
