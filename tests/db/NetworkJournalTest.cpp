// The journal of a database file shared by two computers: a file on a local disk keeps the
// mode it has; one reached over a network filesystem is never opened in the write-ahead
// log, and one whose log is beside it (kept by a program on the computer that holds it) is
// not opened there at all, nothing of the log touched.
#include "db/DataError.h"
#include "db/Database.h"
#include "db/NetworkJournal.h"
#include "support/NetworkView.h"
#include "ui/ErrorBoundary.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using db::HeaderJournal;
using db::JournalOnOpening;
using db::Value;

namespace {

constexpr std::uint32_t Ext4 = 0xEF53, Tmpfs = 0x01021994, Btrfs = 0x9123683E, Xfs = 0x58465342;
constexpr std::uint32_t Nfs = 0x6969, Cifs = 0xFF534D42, Smb2 = 0xFE534D42, Fuse = 0x65735546, P9 = 0x01021997,
                        Ceph = 0x00C36400, Afs = 0x5346414F;

TEST(NetworkJournal, TheDecisionOfAnOpeningFromTheFileSystemTheHeaderAndTheLogFiles)
{
    struct Przypadek {
        std::uint32_t system;
        HeaderJournal naglowek;
        bool wal;
        bool shm;
        JournalOnOpening wynik;
    };
    using enum HeaderJournal;
    using enum JournalOnOpening;
    const Przypadek przypadki[] = {
        // a local disk: a new file starts in the log, any other keeps its mode, its log files
        // whatever they are (SQLite on the same computer reads them)
        {Ext4, None, false, false, StartInWal},
        {Tmpfs, None, true, false, StartInWal},
        {Ext4, Wal, false, false, Keep},
        {Btrfs, Wal, true, true, Keep},
        {Xfs, Rollback, false, false, Keep},
        {Ext4, Rollback, true, true, Keep},
        {Ext4, Unknown, false, false, Keep},
        // a network: the rollback journal as it is, a new file too
        {Nfs, Rollback, false, false, Keep},
        {Cifs, Rollback, false, true, Keep}, // SQLite in the rollback journal never reads a -shm
        {Smb2, None, false, false, Keep},
        {Fuse, Unknown, false, false, Keep}, // SQLite tells what the file is
        // the log with no log files: left for the rollback journal
        {Nfs, Wal, false, false, LeaveWal},
        {Cifs, Wal, false, false, LeaveWal},
        {Smb2, Wal, false, false, LeaveWal},
        {Fuse, Wal, false, false, LeaveWal},
        {P9, Wal, false, false, LeaveWal},
        {Ceph, Wal, false, false, LeaveWal},
        {Afs, Wal, false, false, LeaveWal},
        // the log with a log file beside it: refused
        {Nfs, Wal, true, true, Refuse},
        {Fuse, Wal, true, false, Refuse},
        {Cifs, Wal, false, true, Refuse},
        // a -wal beside any other file: SQLite would enter it (or remove it beside an empty file)
        {Nfs, Rollback, true, false, Refuse},
        {Fuse, None, true, false, Refuse},
        {Smb2, Unknown, true, true, Refuse},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(testing::Message() << std::hex << p.system << std::dec << " header " << int(p.naglowek) << " wal "
                                        << p.wal << " shm " << p.shm);
        EXPECT_EQ(p.wynik, db::journalOnOpening(p.system, p.naglowek, p.wal, p.shm));
    }
}

QByteArray naglowek(char zapis, char odczyt)
{
    QByteArray h(100, '\0');
    h.replace(0, 16, QByteArray("SQLite format 3\0", 16));
    h[18] = zapis;
    h[19] = odczyt;
    return h;
}

TEST(NetworkJournal, TheHeaderNamesTheJournal)
{
    EXPECT_EQ(HeaderJournal::None, db::headerJournal({}, 0));
    EXPECT_EQ(HeaderJournal::Rollback, db::headerJournal(naglowek(1, 1), 4096));
    EXPECT_EQ(HeaderJournal::Wal, db::headerJournal(naglowek(2, 2), 4096));
    EXPECT_EQ(HeaderJournal::Unknown, db::headerJournal(QByteArray(100, 'x'), 4096));
    EXPECT_EQ(HeaderJournal::Unknown, db::headerJournal(naglowek(2, 2).left(16), 16));
}

// The journal the file's own header names, read while no connection has it open.
HeaderJournal dziennikPliku(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return HeaderJournal::Unknown;
    return db::headerJournal(f.read(100), f.size());
}

Value tryb(db::Database& d) { return d.scalar(QStringLiteral("PRAGMA journal_mode")); }

bool jestLog(const QString& path)
{
    return QFile::exists(path + QStringLiteral("-wal")) || QFile::exists(path + QStringLiteral("-shm"));
}

std::unique_ptr<db::Database> nowaBaza(const QString& path)
{
    auto d = db::Database::openOrCreate(path);
    d->exec(QStringLiteral("CREATE TABLE KON (Num SHORT)"));
    d->exec(QStringLiteral("INSERT INTO KON VALUES (1)"));
    return d;
}

Value liczba(db::Database& d) { return d.scalar(QStringLiteral("SELECT count(*) FROM KON")); }

TEST(NetworkJournal, ALocalOpeningKeepsTheModeTheFileHas)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Welmar.mdb"));
    EXPECT_EQ(Value("wal"), tryb(*nowaBaza(path))); // a new file starts in the log
    EXPECT_EQ(Value("wal"), tryb(*db::Database::openExisting(path)));
    EXPECT_EQ(HeaderJournal::Wal, dziennikPliku(path));

    db::Database::openExisting(path)->exec(QStringLiteral("PRAGMA journal_mode = DELETE"));
    {
        auto d = db::Database::openExisting(path);
        EXPECT_EQ(Value("delete"), tryb(*d));
        EXPECT_EQ(Value(2), d->scalar(QStringLiteral("PRAGMA synchronous"))); // FULL
        d->exec(QStringLiteral("INSERT INTO KON VALUES (2)"));
        EXPECT_FALSE(jestLog(path));
    }
    EXPECT_EQ(HeaderJournal::Rollback, dziennikPliku(path));
}

// Runs `test` on the file Welmar.mdb of a fresh folder, reached locally and over a view that
// passes locks on and over one that does not; skipped where no view can be mounted.
void naObuWidokach(const std::function<void(const QString& lokalnie, const QString& przezSiec)>& test)
{
    using Locks = testsupport::NetworkView::Locks;
    for (const Locks blokady : {Locks::Forwarded, Locks::NotForwarded}) {
        SCOPED_TRACE(blokady == Locks::Forwarded ? "locks passed on" : "locks not passed on");
        testsupport::NetworkView siec(blokady);
        if (!siec.mounted())
            GTEST_SKIP() << siec.reason().toStdString();
        test(siec.local(QStringLiteral("Welmar.mdb")), siec.overNetwork(QStringLiteral("Welmar.mdb")));
    }
}

// A file in the log that nothing holds, opened over the network, is in the rollback journal
// from its first read (no -wal or -shm ever made over the network), lets other programs in
// as soon as it is open, and stays in the rollback journal when its own computer opens it.
TEST(NetworkJournal, AFileInTheLogWithNoLogFilesLeavesItForGoodOverTheNetwork)
{
    naObuWidokach([](const QString& lokalnie, const QString& przezSiec) {
        nowaBaza(lokalnie);
        ASSERT_EQ(HeaderJournal::Wal, dziennikPliku(lokalnie));
        ASSERT_FALSE(jestLog(lokalnie));
        {
            auto d = db::Database::openExisting(przezSiec);
            EXPECT_EQ(Value("delete"), tryb(*d));
            EXPECT_EQ(Value("normal"), d->scalar(QStringLiteral("PRAGMA locking_mode")));
            EXPECT_EQ(Value(2), d->scalar(QStringLiteral("PRAGMA synchronous")));
            EXPECT_EQ(Value(5000), d->scalar(QStringLiteral("PRAGMA busy_timeout")));
            d->exec(QStringLiteral("INSERT INTO KON VALUES (2)"));
            EXPECT_FALSE(jestLog(lokalnie));
            // the exclusive lock of the switch is let go: the computer that holds the file
            // stores without waiting while the desk keeps it open
            auto u = db::Database::openExisting(lokalnie);
            u->exec(QStringLiteral("PRAGMA busy_timeout = 0"));
            u->exec(QStringLiteral("INSERT INTO KON VALUES (3)"));
            EXPECT_EQ(Value("delete"), tryb(*u));
        }
        EXPECT_EQ(HeaderJournal::Rollback, dziennikPliku(lokalnie));
        {
            auto u = db::Database::openExisting(lokalnie);
            EXPECT_EQ(Value("delete"), tryb(*u));
            EXPECT_EQ(Value(3), liczba(*u));
        }
        EXPECT_EQ(HeaderJournal::Rollback, dziennikPliku(lokalnie));
        EXPECT_FALSE(jestLog(lokalnie));
    });
}

struct StanPliku {
    qint64 rozmiar;
    QDateTime zmiana;
    bool operator==(const StanPliku&) const = default;
};
// Told without opening the file (closing a descriptor of it would drop the locks that this
// process's connections hold on it).
StanPliku stan(const QString& path)
{
    const QFileInfo fi(path);
    return {fi.exists() ? fi.size() : -1, fi.lastModified()};
}

// A file its own computer holds open in the log is refused at the desk over the network,
// told why and what to do; nothing of the file or its log is changed, and every save of the
// program that holds it is kept.
TEST(NetworkJournal, AFileInTheLogHeldOnItsOwnComputerIsRefusedOverTheNetwork)
{
    naObuWidokach([](const QString& lokalnie, const QString& przezSiec) {
        const QString folder = QFileInfo(lokalnie).path();
        {
            auto u = nowaBaza(lokalnie);
            u->exec(QStringLiteral("INSERT INTO KON VALUES (2)"));
            ASSERT_TRUE(QFile::exists(lokalnie + QStringLiteral("-wal")));
            const QStringList pliki = QDir(folder).entryList(QDir::Files | QDir::Hidden);
            const StanPliku baza = stan(lokalnie), wal = stan(lokalnie + QStringLiteral("-wal")),
                            shm = stan(lokalnie + QStringLiteral("-shm"));
            try {
                db::Database::openExisting(przezSiec);
                ADD_FAILURE() << "opened over the network";
            } catch (const db::DataError& e) {
                EXPECT_EQ(common::FailureCause::LogElsewhere, e.cause());
                const QString tekst = ui::failureText(std::make_exception_ptr(e));
                EXPECT_TRUE(tekst.startsWith(QStringLiteral("Nie można otworzyć bazy danych przez sieć")))
                    << tekst.toStdString();
                EXPECT_TRUE(tekst.contains(QStringLiteral("Zamknij program na komputerze, na którym leży plik bazy")));
                EXPECT_TRUE(tekst.endsWith(QStringLiteral("\n\n") + przezSiec)) << tekst.toStdString();
            }
            EXPECT_EQ(pliki, QDir(folder).entryList(QDir::Files | QDir::Hidden));
            EXPECT_EQ(baza, stan(lokalnie));
            EXPECT_EQ(wal, stan(lokalnie + QStringLiteral("-wal")));
            EXPECT_EQ(shm, stan(lokalnie + QStringLiteral("-shm")));
            u->exec(QStringLiteral("INSERT INTO KON VALUES (3)"));
            EXPECT_EQ(Value("wal"), tryb(*u));
        }
        auto u = db::Database::openExisting(lokalnie);
        EXPECT_EQ(Value(3), liczba(*u));
        EXPECT_EQ(Value("wal"), tryb(*u));
    });
}

} // namespace
