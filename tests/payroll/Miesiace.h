#pragma once
// Fixtures of the payroll tests: a fresh database with the pay components open in rsSZ_PL
// and the three header recordsets of the payroll months; rows of a query as texts.
#include "db/Database.h"
#include "db/MonthDefinition.h"
#include "db/Recordset.h"
#include "payroll/RejestrPlac.h"
#include "support/TestDb.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace testpayroll {

// Each row of `sql` as "2|Premia|T|NULL".
inline QStringList wiersze(db::Database& db, const QString& sql)
{
    QStringList out;
    for (const auto& r : db.query(sql)) {
        QStringList f;
        for (const auto& v : r)
            f << (v.isNull() ? QStringLiteral("NULL") : v.toText());
        out << f.join(QLatin1Char('|'));
    }
    return out;
}

// A month table rebuilt as another program rebuilds it: its columns as `kolumny` declare them
// ("SP_1 CURRENCY", in any order, a column of its own among them, one of the program's left
// out), the rows copied column by column by name, the key index made again.
inline void przebuduj(db::Database& db, db::MonthTable t, int rok, int mies, const QStringList& kolumny)
{
    const QString tabela = db::monthTableName(t, rok, mies);
    QStringList wspolne;
    for (const db::ColumnDef& k : db::monthColumns(t))
        for (const QString& d : kolumny)
            if (d.section(QLatin1Char(' '), 0, 0) == k.name)
                wspolne << k.name;
    db.Polecenie(QStringLiteral("CREATE TABLE NOWA (%1)").arg(kolumny.join(QStringLiteral(", "))));
    db.exec(QStringLiteral("INSERT INTO NOWA (%1) SELECT %1 FROM %2").arg(wspolne.join(QStringLiteral(", ")), tabela));
    db.Polecenie(QStringLiteral("DROP TABLE ") + tabela);
    db.Polecenie(QStringLiteral("ALTER TABLE NOWA RENAME TO ") + tabela);
    db.exec(db::monthKeyIndexSql(t, rok, mies));
}
// A month table rebuilt as another program rebuilds it with CREATE TABLE ... AS SELECT *: the
// same columns, order and rows, each column declared by its values' affinity ("NUM", "INT",
// "TEXT") instead of the program's kind word; the key index made again.
inline void przebudujJakoWybor(db::Database& db, db::MonthTable t, int rok, int mies)
{
    const QString tabela = db::monthTableName(t, rok, mies);
    db.exec(QStringLiteral("CREATE TABLE NOWA AS SELECT * FROM ") + tabela);
    db.Polecenie(QStringLiteral("DROP TABLE ") + tabela);
    db.Polecenie(QStringLiteral("ALTER TABLE NOWA RENAME TO ") + tabela);
    db.exec(db::monthKeyIndexSql(t, rok, mies));
}
// The program's columns of a month table declared in the reverse order.
inline QStringList odwrotnie(db::MonthTable t)
{
    QStringList d;
    for (const db::ColumnDef& k : db::monthColumns(t))
        d.prepend(k.name + QLatin1Char(' ') + db::declaration(k.kind, k.size));
    return d;
}

class MiesiaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = testdb::full();
        szpl.openTable(*db, QStringLiteral("SZ_PL"));
        szpl.setSort(QStringLiteral("NR"));
    }
    payroll::WynikMiesiaca utworz(int rok, int mies)
    {
        return payroll::NowyMiesiac(*db, szpl, place, placen, placek, rok, mies);
    }

    std::unique_ptr<db::Database> db;
    db::Recordset szpl{QStringLiteral("rsSZ_PL")};
    db::Recordset place{QStringLiteral("rsPLACE")};
    db::Recordset placen{QStringLiteral("rsPLACEN")};
    db::Recordset placek{QStringLiteral("rsPLACEK")};
};

} // namespace testpayroll
