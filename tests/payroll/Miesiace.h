#pragma once
// Fixtures of the payroll tests: a fresh database with the pay components open in rsSZ_PL
// and the three header recordsets of the payroll months; rows of a query as texts.
#include "db/Database.h"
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
