#pragma once
// Compares the text dump of a printout's pages with its checked-in file, line by line;
// with MORWIK_UPDATE_EXPECTED set, writes the file instead.
#include <QFile>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>

namespace testsupport {

inline void porownajZrzut(const QString& zrzut, const QString& plik)
{
    if (qEnvironmentVariableIsSet("MORWIK_UPDATE_EXPECTED")) {
        QFile out(plik);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(zrzut.toUtf8());
        return;
    }
    QFile in(plik);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << plik.toStdString();
    const QStringList oczekiwane = QString::fromUtf8(in.readAll()).split('\n');
    const QStringList linie = zrzut.split('\n');
    for (qsizetype i = 0; i < std::max(oczekiwane.size(), linie.size()); ++i)
        ASSERT_EQ(oczekiwane.value(i, "<end>"), linie.value(i, "<end>")) << "line " << i + 1;
}

} // namespace testsupport
