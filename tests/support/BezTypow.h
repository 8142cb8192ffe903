#pragma once
// A program table that another program rebuilt by a CREATE TABLE AS SELECT, the numbers of the
// columns `klucz` then stored in one form of its choosing (an integer, a real). Each such column
// is declared as SQLite declares an expression's: a CAST's kind ("CAST(@ AS REAL)": REAL), a
// bare column's (@), and no type for any other expression ("@ + 0"), which the program's opening
// refuses (a key column of no number kind, db/NumberKeys.h); the readers' tests read such a file
// on a connection of no door.
#include "db/Database.h"

#include <QStringList>

namespace testdb {

// Rebuilds `tabela` with every column of no declared type, the columns `klucz` holding each
// value in the form `zapis` (an SQL expression of the column named @: "@ + 0", "CAST(@ AS
// REAL)" ...), and an index of `klucz` as such a file keeps.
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

// The forms another program may store a number in, as numbers: an integer or a real (7.0) in a
// column of no declared type, a column of REAL, and both in one column.
inline const QStringList& Pisownie()
{
    static const QStringList p = {QStringLiteral("@ + 0"), QStringLiteral("@ * 1.0"), QStringLiteral("CAST(@ AS REAL)"),
                                  QStringLiteral("CASE WHEN @ % 2 = 0 THEN @ * 1.0 ELSE @ + 0 END")};
    return p;
}

} // namespace testdb
