#include "db/Backup.h"
#include "db/Database.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int RowsPerCommit = 200;

// Another program: its own process and connection, committing RowsPerCommit rows at a time
// (with an index to keep many pages moving) until `seconds` have passed.
[[noreturn]] void writeInChild(const QByteArray& path, double seconds)
{
    sqlite3* c = nullptr;
    if (sqlite3_open_v2(path.constData(), &c, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        _exit(2);
    sqlite3_busy_timeout(c, 5000);
    sqlite3_exec(c, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
    sqlite3_stmt* ins = nullptr;
    sqlite3_prepare_v2(c, "INSERT INTO PLA (PRC_ID, OPIS) VALUES (?, hex(randomblob(60)))", -1, &ins, nullptr);
    const double end = double(time(nullptr)) + seconds;
    for (int n = 0; double(time(nullptr)) < end; ++n) {
        if (sqlite3_exec(c, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
            continue;
        for (int i = 0; i < RowsPerCommit; ++i) {
            sqlite3_bind_int(ins, 1, n * RowsPerCommit + i);
            sqlite3_step(ins);
            sqlite3_reset(ins);
        }
        sqlite3_exec(c, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(ins);
    sqlite3_close(c);
    _exit(0);
}

// A database file with one indexed table.
std::unique_ptr<db::Database> tableWithIndex(const QString& path)
{
    auto d = db::Database::openOrCreate(path);
    d->exec(QStringLiteral("CREATE TABLE PLA (PRC_ID INTEGER, OPIS TEXT(200))"));
    d->exec(QStringLiteral("CREATE INDEX PLA_OPIS ON PLA (OPIS)"));
    return d;
}

TEST(Backup, CopiesTakenWhileAnotherProcessWritesAreWholeConsistentDatabases)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("Welmar.mdb"));
    tableWithIndex(source);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        writeInChild(QFile::encodeName(source), 3);

    int copies = 0;
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        const QString copy = dir.filePath(QStringLiteral("kopia%1.mdb").arg(copies++));
        db::backupDatabase(source, copy);
        ASSERT_TRUE(db::integrityOk(copy)) << copies;
        {
            // a database of its own, not one waiting for a log file (format bytes 18-19: 1, not 2)
            QFile f(copy);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(QByteArray("\x01\x01", 2), f.read(20).mid(18, 2));
        }
        // one state between two commits of the writer: whole transactions only
        EXPECT_EQ(0, db::Database::openExisting(copy)->scalar(QStringLiteral("SELECT count(*) FROM PLA")).toInt()
                         % RowsPerCommit);
        QFile::remove(copy);
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(0, WEXITSTATUS(status));
    EXPECT_GT(copies, 3);
}

TEST(Backup, ADamagedDatabaseFailsTheCheckAndAMissingOneCannotBeCopied)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Welmar.mdb"));
    tableWithIndex(path)->exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                              "WHERE i < 2000) INSERT INTO PLA SELECT i, hex(randomblob(40)) FROM n"));
    EXPECT_TRUE(db::integrityOk(path));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_GT(f.size(), 20 * 4096);
        f.seek(4 * 4096); // pages of the table and its index, past the schema page
        f.write(QByteArray(16 * 4096, '\x5a'));
    }
    EXPECT_FALSE(db::integrityOk(path));
    EXPECT_FALSE(db::integrityOk(dir.filePath(QStringLiteral("brak.mdb"))));
    EXPECT_THROW(db::backupDatabase(dir.filePath(QStringLiteral("brak.mdb")), dir.filePath(QStringLiteral("k.mdb"))),
                 std::exception);
}

} // namespace
