#pragma once
// A program table that another program rebuilt without declared types, the numbers of some of
// its columns then stored in one spelling of its choosing.
#include "db/Database.h"

#include <QStringList>

namespace testdb {

// Rebuilds `tabela` with every column of no declared type, the columns `klucz` holding each
// value in the spelling `zapis` (an SQL expression of the column named @: "printf('%02d', @)",
// "' ' || @", "CAST(@ AS REAL)" ...), and an index of `klucz` as such a file keeps.
inline void przebudujBezTypow(db::Database& d, const QString& tabela, const QStringList& klucz, const QString& zapis)
{
    QStringList wartosci;
    for (const auto& w : d.query(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {tabela})) {
        const QString k = w[0].toText();
        wartosci << (klucz.contains(k, Qt::CaseInsensitive)
                         ? QString(zapis).replace(QLatin1Char('@'), k) + QStringLiteral(" AS ") + k
                         : k);
    }
    d.Polecenie(QStringLiteral("CREATE TABLE N AS SELECT %1 FROM %2").arg(wartosci.join(u','), tabela));
    d.Polecenie(QStringLiteral("DROP TABLE ") + tabela);
    d.Polecenie(QStringLiteral("ALTER TABLE N RENAME TO ") + tabela);
    d.exec(QStringLiteral("CREATE INDEX %1_K ON %1 (%2)").arg(tabela, klucz.join(u',')));
}

// The spellings another program may store a number in, each read by the program as it.
inline const QStringList& Pisownie()
{
    static const QStringList p = {QStringLiteral("printf('%02d', @)"), QStringLiteral("' ' || @"),
                                  QStringLiteral("@ || '.0'"),         QStringLiteral("CAST(@ AS TEXT)"),
                                  QStringLiteral("CAST(@ AS REAL)"),   QStringLiteral("CAST(CAST(@ AS TEXT) AS BLOB)")};
    return p;
}

} // namespace testdb
