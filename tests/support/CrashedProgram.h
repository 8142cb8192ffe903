#pragma once
// A program that stored a row in the write-ahead log of a database file and ended without
// closing it (killed, a power cut): its -wal and -shm are left beside the file, held by no
// one, the row in the log only. Run in a child process; the file must be in the log, and the
// table written must exist: KON of one number column for `value`, any for `sql`.
#include <QFile>
#include <QString>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

inline bool leaveLogOfACrashedProgram(const QString& path, const QByteArray& sql)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        sqlite3* c = nullptr;
        sqlite3_open_v2(QFile::encodeName(path).constData(), &c, SQLITE_OPEN_READWRITE, nullptr);
        const int rc = sqlite3_exec(c, sql.constData(), nullptr, nullptr, nullptr);
        ::_exit(rc == SQLITE_OK ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && QFile::exists(path + QStringLiteral("-wal"));
}

inline bool leaveLogOfACrashedProgram(const QString& path, int value)
{
    return leaveLogOfACrashedProgram(path, QByteArray("INSERT INTO KON VALUES (") + QByteArray::number(value) + ")");
}

} // namespace testsupport
