#pragma once
// A file as another program leaves it: statements run on a connection of SQLite's own, and
// the file's bytes, to tell that nothing of it was changed.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace testy {

inline void wykonajWPliku(const QString& plik, const QStringList& polecenia)
{
    sqlite3* h = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open(QFile::encodeName(plik).constData(), &h));
    for (const QString& sql : polecenia)
        EXPECT_EQ(SQLITE_OK, sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, nullptr))
            << sql.toStdString() << ": " << sqlite3_errmsg(h);
    sqlite3_close(h);
}

// A file whose list of objects another program rewrote: `przed` run as they are, then, where
// given, `zmiana` run on SQLite's own list (writable_schema) and the schema's version moved on.
inline void przepiszListe(const QString& plik, const QStringList& przed, const QString& zmiana)
{
    QStringList polecenia = przed;
    if (!zmiana.isEmpty())
        polecenia << QStringLiteral("PRAGMA writable_schema = ON") << zmiana
                  << QStringLiteral("PRAGMA schema_version = 900") << QStringLiteral("PRAGMA writable_schema = RESET");
    wykonajWPliku(plik, polecenia);
}

inline QByteArray zawartoscPliku(const QString& plik)
{
    QFile f(plik);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace testy
