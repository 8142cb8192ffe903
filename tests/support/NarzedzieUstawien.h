#pragma once
// The built set-up tool run on a file, as an administrator runs it: its status and what it
// wrote. For the tests of a target that defines MORWIK_DB_SETUP (the tool's path).
#include <QProcess>
#include <QString>
#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>

namespace testy {

struct Uruchomienie {
    int status = -1;
    QString wyjscie, bledy;
};

// `limitPliku`, where given, is the largest file the tool may write (RLIMIT_FSIZE): a write
// beyond it fails as on a disk with no room left (EFBIG) instead of stopping the tool.
inline Uruchomienie narzedzie(const QString& plik, qint64 limitPliku = 0)
{
    QProcess p;
    if (limitPliku > 0)
        p.setChildProcessModifier([limitPliku] {
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{rlim_t(limitPliku), rlim_t(limitPliku)};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        });
    p.start(QStringLiteral(MORWIK_DB_SETUP), {plik});
    EXPECT_TRUE(p.waitForFinished(120000));
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

} // namespace testy
