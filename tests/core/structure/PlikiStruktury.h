#pragma once
// Test helper: a reference structure made by editing the dumped Tabele.rec / Pola.rec.
#include "core/structure/StrukturaBazy.h"
#include "db/Recordset.h"

#include <QDir>
#include <gtest/gtest.h>

namespace teststruktura {

// Gives column `column` of `table` in Pola.rec of `dir` the type word `typ` and size `rozmiar`.
inline void zmienWPliku(const QString& dir, const QString& table, const QString& column, const QString& typ,
                        double rozmiar)
{
    db::Recordset tabele, pola;
    tabele.openFile(QDir(dir).filePath(QStringLiteral("Tabele.rec")));
    pola.openFile(QDir(dir).filePath(QStringLiteral("Pola.rec")));
    ASSERT_TRUE(tabele.findFirst(db::eq(QStringLiteral("NAZWA"), table)));
    ASSERT_TRUE(pola.locate(
        {db::eq(QStringLiteral("ID"), tabele.value(QStringLiteral("ID"))), db::eq(QStringLiteral("POLE"), column)}));
    pola.setValue(QStringLiteral("TYP"), typ);
    pola.setValue(QStringLiteral("ROZMIAR"), rozmiar);
    pola.saveFile(QDir(dir).filePath(QStringLiteral("Pola.rec")));
}

} // namespace teststruktura
