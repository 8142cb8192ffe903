#include "common/CompleteFile.h"
#include "common/Failure.h"
#include "support/SmallFileSystem.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
    EXPECT_EQ(QStringLiteral("Nie można zapisać pliku ") + pola + QStringLiteral("."),
              failureOf([&] { common::writeCompleteFiles({{tabele, "nowe tabele"}, {pola, big}}); }));
    EXPECT_EQ("stare tabele", readAll(tabele));
    EXPECT_EQ("stare pola", readAll(pola));

    fs.fill();
    EXPECT_FALSE(failureOf([&] { common::writeCompleteFile(tabele, QByteArray(8192, 't')); }).isEmpty());
    EXPECT_EQ("stare tabele", readAll(tabele));
    EXPECT_EQ((QStringList{QStringLiteral("Pola.rec"), QStringLiteral("Tabele.rec"), QStringLiteral("wypelnienie")}),
              QDir(fs.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name));
}

} // namespace
