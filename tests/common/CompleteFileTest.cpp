#include "common/CompleteFile.h"
#include "common/Failure.h"
#include "support/SmallFileSystem.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <QFileInfo>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>

using common::FileWriteError;

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<brak pliku>");
}

void put(const QString& path, const QByteArray& content)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// The message of the error thrown by `write`, or "" when nothing was thrown.
template <class Fn>
QString failureOf(Fn&& write)
{
    try {
        write();
    } catch (const FileWriteError& e) {
        return e.detail();
    }
    return {};
}

TEST(CompleteFile, ReplacesTheFileKeepingItsModeAndLeavesNoTemporary)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Tabele.rec"));
    common::writeCompleteFile(path, "pierwszy");
    EXPECT_EQ("pierwszy", readAll(path));

    ::chmod(QFile::encodeName(path).constData(), 0640);
    common::writeCompleteFile(path, "drugi");
    EXPECT_EQ("drugi", readAll(path));
    struct stat st {};
    ASSERT_EQ(0, ::stat(QFile::encodeName(path).constData(), &st));
    EXPECT_EQ(0640u, st.st_mode & 07777);
    EXPECT_EQ(QStringList{QStringLiteral("Tabele.rec")}, QDir(dir.path()).entryList(QDir::Files | QDir::Hidden));
}

// Gives the file the modification time of an hour ago (an earlier run's), without
// following a link.
void postarz(const QString& path)
{
    timespec t[2];
    ::clock_gettime(CLOCK_REALTIME, &t[0]);
    t[0].tv_sec -= 3600;
    t[1] = t[0];
    ASSERT_EQ(0, ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), t, AT_SYMLINK_NOFOLLOW))
        << path.toStdString();
}

QStringList entries(const QTemporaryDir& dir)
{
    QStringList e = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    e.sort();
    return e;
}

TEST(CompleteFile, TheNextWriteRemovesStaleTemporariesButNeverOneARunningWriteHolds)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("przelewy.pli"));
    // a write of the same file running in another copy: its temporary locked, and as old
    common::TemporaryFile running(path);
    const QString held = QFileInfo(running.path()).fileName();
    const QString prefix = QStringLiteral(".przelewy.pli.") + QLatin1String(common::temporaryMarker);
    EXPECT_TRUE(held.startsWith(prefix)) << held.toStdString();
    EXPECT_EQ(prefix.size() + 6, held.size());
    postarz(running.path());
    // left by runs killed while writing: a temporary, and SQLite's files of one whose
    // database is gone already
    const QStringList stale = {prefix + QStringLiteral("Ab12Cd"), prefix + QStringLiteral("Ab12Cd-journal"),
                               prefix + QStringLiteral("Qw34Er-wal"), prefix + QStringLiteral("Qw34Er-shm")};
    // not temporaries of this file (a clerk's own copies among them, of the old shape of
    // a temporary), or just made by another copy that has not locked it yet
    const QStringList others = {QStringLiteral(".przelewy.pli.bak"),
                                QStringLiteral(".przelewy.pli.Ab12Cd"),
                                QStringLiteral(".przelewy.pli.Ab12Cd-journal"),
                                QStringLiteral(".przelewy.pli.kopia1-wal"),
                                QStringLiteral("przelewy.pli.Ab12Cd"),
                                prefix.mid(1) + QStringLiteral("Ab12Cd"),
                                prefix + QStringLiteral("Ab12Cde"),
                                QStringLiteral(".inny.pli.") + QLatin1String(common::temporaryMarker)
                                    + QStringLiteral("Ab12Cd"),
                                prefix + QStringLiteral("Mlody1")};
    for (const QString& n : stale + others) {
        put(dir.filePath(n), "stary");
        if (!n.endsWith(QLatin1String("Mlody1")))
            postarz(dir.filePath(n));
    }

    common::writeCompleteFile(path, "nowy");
    EXPECT_EQ("nowy", readAll(path));
    QStringList expected = others;
    expected << held << QStringLiteral("przelewy.pli");
    expected.sort();
    EXPECT_EQ(expected, entries(dir));

    // every temporary has a name of its own, never guessed in advance
    common::TemporaryFile second(path);
    EXPECT_NE(running.path(), second.path());
}

TEST(CompleteFile, AMissingFolderIsReportedWithThePath)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("brak/Pola.rec"));
    EXPECT_EQ(QStringLiteral("Nie można zapisać pliku ") + path + QStringLiteral("."),
              failureOf([&] { common::writeCompleteFile(path, "x"); }));
}

// A file written piece by piece is in place, with the target's mode, only once committed;
// left without a commit it leaves the old file and no temporary.
TEST(CompleteFile, AFileWrittenPieceByPieceReplacesTheTargetOnlyWhenCommitted)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("wydruk.pdf"));
    put(path, "stary");
    ::chmod(QFile::encodeName(path).constData(), 0640);
    {
        common::CompleteFileWriter w(path);
        w.device().write("strona 1;");
        EXPECT_EQ("stary", readAll(path));
    }
    EXPECT_EQ("stary", readAll(path));
    EXPECT_EQ(QStringList{QStringLiteral("wydruk.pdf")}, QDir(dir.path()).entryList(QDir::Files | QDir::Hidden));
    {
        common::CompleteFileWriter w(path);
        w.device().write("strona 1;");
        w.device().write("strona 2");
        w.commit();
    }
    EXPECT_EQ("strona 1;strona 2", readAll(path));
    struct stat st {};
    ASSERT_EQ(0, ::stat(QFile::encodeName(path).constData(), &st));
    EXPECT_EQ(0640u, st.st_mode & 07777);
    EXPECT_EQ(QStringList{QStringLiteral("wydruk.pdf")}, QDir(dir.path()).entryList(QDir::Files | QDir::Hidden));

    const QString missing = dir.filePath(QStringLiteral("brak/wydruk.pdf"));
    EXPECT_EQ(QStringLiteral("Nie można zapisać pliku ") + missing + QStringLiteral("."),
              failureOf([&] { common::CompleteFileWriter w(missing); }));
}

TEST(CompleteFile, AFullDiskLeavesEveryPreviousFileAsItWas)
{
    testsupport::SmallFileSystem fs(64 * 1024);
    if (!fs.mounted())
        GTEST_SKIP() << "mounting a small file system is not permitted here";
    const QString tabele = fs.filePath(QStringLiteral("Tabele.rec"));
    const QString pola = fs.filePath(QStringLiteral("Pola.rec"));
    put(tabele, "stare tabele");
    put(pola, "stare pola");

    // The first file fits, the second does not: neither may be replaced.
    const QByteArray big(128 * 1024, 'p');
    EXPECT_EQ(QStringLiteral("Nie można zapisać pliku ") + pola + QStringLiteral("."), failureOf([&] {
                  common::writeCompleteFiles({{tabele, "nowe tabele"}, {pola, big}});
              }));
    EXPECT_EQ("stare tabele", readAll(tabele));
    EXPECT_EQ("stare pola", readAll(pola));

    fs.fill();
    EXPECT_FALSE(failureOf([&] { common::writeCompleteFile(tabele, QByteArray(8192, 't')); }).isEmpty());
    EXPECT_EQ("stare tabele", readAll(tabele));
    EXPECT_EQ((QStringList{QStringLiteral("Pola.rec"), QStringLiteral("Tabele.rec"), QStringLiteral("wypelnienie")}),
              QDir(fs.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name));
}

} // namespace
