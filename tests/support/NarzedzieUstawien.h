#pragma once
// The built set-up tool run on a file, as an administrator runs it: its status and what it
// wrote. For the tests of a target that defines MORWIK_DB_SETUP (the tool's path).
#include <QProcess>
#include <QString>
#include <gtest/gtest.h>

namespace testy {

struct Uruchomienie {
    int status = -1;
    QString wyjscie, bledy;
};

inline Uruchomienie narzedzie(const QString& plik)
{
    QProcess p;
    p.start(QStringLiteral(MORWIK_DB_SETUP), {plik});
    EXPECT_TRUE(p.waitForFinished(120000));
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

} // namespace testy
