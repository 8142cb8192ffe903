#include "db/DataError.h"
#include "db/Database.h"
#include "db/Kind.h"
#include "db/Recordset.h"
#include "db/Transaction.h"
#include "employees/EmployeeSchema.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

namespace {

struct DeclaredColumn {
    QString name;
    QString type;
};

std::vector<DeclaredColumn> declared(db::Database& db, const QString& table)
{
    std::vector<DeclaredColumn> out;
    for (const auto& row :
         db.query(QStringLiteral("SELECT name, type FROM pragma_table_info(?) ORDER BY cid"), {table}))
        out.push_back({row[0].toText(), row[1].toText()});
    return out;
}

TEST(EmployeeTables, NewDatabaseHasTheFiveTablesWithTheirColumnsInOrder)
{
    auto db = testdb::full();
    for (const QString& table : employees::EmployeeTables) {
        SCOPED_TRACE(table.toStdString());
        const auto cols = declared(*db, table);
        const auto expected = employees::employeeColumns(table);
        ASSERT_EQ(expected.size(), cols.size());
        for (size_t i = 0; i < cols.size(); ++i) {
            EXPECT_EQ(QString::fromUtf16(expected[i].name), cols[i].name);
            EXPECT_EQ(db::declaration(expected[i].kind, expected[i].size), cols[i].type);
        }
    }
}

TEST(EmployeeTables, ColumnsTheRestOfTheProgramReliesOn)
{
    auto db = testdb::full();
    const auto dp = declared(*db, QStringLiteral("PRACDP"));
    EXPECT_EQ(59u, dp.size());
    EXPECT_EQ(QStringLiteral("Naz"), dp[1].name);
    EXPECT_EQ(QStringLiteral("TEXT(20)"), dp[1].type);
    EXPECT_EQ(QStringLiteral("snip"), dp.back().name);

    // PRACSK: position 0 the key, 1-30 plus components, 31-45 minus components.
    const auto sk = declared(*db, QStringLiteral("PRACSK"));
    ASSERT_EQ(52u, sk.size());
    EXPECT_EQ(QStringLiteral("PRC_ID"), sk[0].name);
    for (int pos = 1; pos <= 45; ++pos)
        EXPECT_EQ(QStringLiteral("CURRENCY"), sk[pos].type) << pos;
    EXPECT_EQ(QStringLiteral("dod"), sk[46].name);
    EXPECT_EQ(QStringLiteral("INTEGER"), sk[46].type);
    EXPECT_EQ(QStringLiteral("pot"), sk[47].name);

    const auto inf = declared(*db, QStringLiteral("PRACINF"));
    ASSERT_EQ(2u, inf.size());
    EXPECT_EQ(QStringLiteral("MEMO TEXT"), inf[1].type);

    EXPECT_EQ(59u, declared(*db, QStringLiteral("PRACPR")).size());
    const auto zus = declared(*db, QStringLiteral("PRACZUS"));
    EXPECT_EQ(57u, zus.size());
    EXPECT_EQ(QStringLiteral("niezd_prdo"), zus.back().name);
}

TEST(EmployeeTables, NewEmployeeValuesFollowTheRecord)
{
    using S = employees::NewValue::Source;
    auto find = [](const QString& table, const QString& name) {
        for (const auto& c : employees::employeeColumns(table))
            if (QString::fromUtf16(c.name) == name)
                return c.newValue;
        ADD_FAILURE() << name.toStdString();
        return employees::NewValue{};
    };
    EXPECT_EQ(S::Text, find(QStringLiteral("PRACDP"), QStringLiteral("plec")).source);
    EXPECT_EQ(QStringLiteral("M"), QString::fromUtf16(find(QStringLiteral("PRACDP"), QStringLiteral("plec")).str));
    EXPECT_EQ(5, find(QStringLiteral("PRACDP"), QStringLiteral("stan_cyw")).number);
    EXPECT_EQ(7, find(QStringLiteral("PRACPR"), QStringLiteral("wyksz")).number);
    EXPECT_EQ(QStringLiteral("T"), QString::fromUtf16(find(QStringLiteral("PRACPR"), QStringLiteral("czy_kuz")).str));
    EXPECT_EQ(QString(), QString::fromUtf16(find(QStringLiteral("PRACZUS"), QStringLiteral("zwua_z")).str));
    EXPECT_EQ(S::Setting, find(QStringLiteral("PRACZUS"), QStringLiteral("wsk_ubzdr")).source);
    EXPECT_EQ(25, find(QStringLiteral("PRACZUS"), QStringLiteral("wsk_ubzdr")).number);
    EXPECT_EQ(S::ActiveMask, find(QStringLiteral("PRACSK"), QStringLiteral("pot")).source);
    EXPECT_EQ(S::Null, find(QStringLiteral("PRACPR"), QStringLiteral("data_zatr")).source);
}

TEST(EmployeeTables, OneRowPerEmployeeInEachTable)
{
    auto db = testdb::full();
    db->exec(QStringLiteral("INSERT INTO PRACINF (PRC_ID, inf_opis) VALUES (7, '')"));
    EXPECT_THROW(db->exec(QStringLiteral("INSERT INTO PRACINF (PRC_ID, inf_opis) VALUES (7, '')")), db::DataError);
}

// A guard that sends the new personal-data row and then fails on the component row (an
// employee number PRACSK already holds): both tables and both shared recordsets stay as
// they were, with no ghost row in rsPRACDP.
TEST(EmployeeTables, AGuardFailingOnPRACSKLeavesBothTablesAndRecordsetsAsTheyWere)
{
    auto db = testdb::full();
    for (const QString& table : employees::EmployeeTables)
        db->exec(QStringLiteral("INSERT INTO %1 (PRC_ID) VALUES (3)").arg(table));
    const QString PRC_ID = QStringLiteral("PRC_ID");
    db::Recordset rsPRACDP(QStringLiteral("rsPRACDP")), rsPRACSK(QStringLiteral("rsPRACSK"));
    for (auto [rs, table] : {std::pair{&rsPRACDP, "PRACDP"}, {&rsPRACSK, "PRACSK"}}) {
        rs->openTable(*db, QString::fromLatin1(table));
        rs->setSort(PRC_ID);
    }
    {
        db::Transaction tx(*db);
        rsPRACDP.addNew();
        rsPRACDP.setValue(PRC_ID, 5);
        rsPRACDP.setValue(QStringLiteral("Naz"), QStringLiteral("Nowak"));
        rsPRACDP.updateBatch();
        rsPRACSK.addNew();
        rsPRACSK.setValue(PRC_ID, 3); // already there
        EXPECT_THROW(rsPRACSK.updateBatch(), db::DataError);
    }
    for (const char* table : {"PRACDP", "PRACSK"})
        EXPECT_EQ(db::Value(1), db->scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QString::fromLatin1(table))))
            << table;
    for (db::Recordset* rs : {&rsPRACDP, &rsPRACSK}) {
        SCOPED_TRACE(rs->name().toStdString());
        EXPECT_EQ(1, rs->recordCount());
        ASSERT_TRUE(rs->onRow());
        EXPECT_EQ(3, rs->integer(PRC_ID));
        EXPECT_FALSE(rs->hasPending());
    }
    EXPECT_FALSE(rsPRACDP.findFirst(db::eq(PRC_ID, 5)));
}

} // namespace
