#include "DbFixture.h"

#include "db/DataError.h"
#include "db/Transaction.h"

#include <gtest/gtest.h>

using db::DataError;
using db::Kind;
using db::Recordset;
using db::Transaction;
using db::Value;
using dbtest::col;
using dbtest::column;
using dbtest::ints;
using dbtest::table;

namespace {

const QString PRC_ID = QStringLiteral("PRC_ID");
const QString NR = QStringLiteral("NR");

class TransactionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        d = dbtest::with(
            {table("PRACDP", {col("PRC_ID", Kind::Short, 0, true)}, {{3}, {7}, {12}}),
             table("RODZINA", {col("PRC_ID", Kind::Short, 0, true), col("NR", Kind::Short)}, {{3, 1}, {7, 1}})});
        prac.openTable(*d, QStringLiteral("PRACDP"));
        prac.setSort(PRC_ID);
        rodz.openTable(*d, QStringLiteral("RODZINA"));
    }
    Value count(const char* table)
    {
        return d->scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QString::fromUtf8(table)));
    }

    std::unique_ptr<db::Database> d;
    Recordset prac{QStringLiteral("rsPRACDP")};
    Recordset rodz{QStringLiteral("rsRODZINA")};
};

TEST_F(TransactionTest, AFailedGuardLeavesTablesAndRecordsetsAsTheyWere)
{
    ASSERT_TRUE(prac.findFirst(db::eq(PRC_ID, 7)));
    rodz.moveNext();
    rodz.setValue(NR, 5); // pending before the guard began
    {
        Transaction tx(*d);
        prac.addNew();
        prac.setValue(PRC_ID, 20);
        prac.updateBatch();
        ASSERT_EQ(Value(4), count("PRACDP"));
        rodz.addNew(); // PRC_ID left empty: NOT NULL
        EXPECT_THROW(rodz.updateBatch(), DataError);
        // no commit
    }
    EXPECT_EQ(Value(3), count("PRACDP"));
    EXPECT_EQ(Value(2), count("RODZINA"));
    // no ghost row: rows, position and pending changes as before the guard
    EXPECT_EQ(3, prac.recordCount());
    EXPECT_EQ(7, prac.integer(PRC_ID));
    EXPECT_FALSE(prac.hasPending());
    EXPECT_EQ(ints({3, 7, 12}), column(prac, PRC_ID));
    EXPECT_TRUE(rodz.hasPending()); // the change made before the guard
    EXPECT_EQ(2, rodz.absolutePosition());
    EXPECT_EQ(ints({1, 5}), column(rodz, NR));
    rodz.updateBatch();
    EXPECT_EQ(Value(5), d->scalar(QStringLiteral("SELECT NR FROM RODZINA WHERE PRC_ID = 7")));
}

TEST_F(TransactionTest, ACommittedGuardKeepsEverySend)
{
    prac.findFirst(db::eq(PRC_ID, 12));
    prac.deleteRow();
    {
        Transaction tx(*d);
        prac.updateBatch();
        d->Polecenie(QStringLiteral("CREATE TABLE NADGN200201 (PRC_ID SHORT NOT NULL, UWAGI MEMO)"));
        rodz.setValue(NR, 2);
        rodz.updateBatch();
        tx.commit();
    }
    EXPECT_EQ(Value(2), count("PRACDP"));
    EXPECT_TRUE(d->tableExists(QStringLiteral("nadgn200201")));
    EXPECT_EQ(Value(2), d->scalar(QStringLiteral("SELECT NR FROM RODZINA WHERE PRC_ID = 3")));
}

TEST_F(TransactionTest, GuardsNestAndTheOuterOneAnswersForTheInner)
{
    {
        Transaction outer(*d);
        {
            Transaction inner(*d);
            prac.addNew();
            prac.setValue(PRC_ID, 1);
            prac.updateBatch();
            d->Polecenie(QStringLiteral("CREATE TABLE PLA200201 (PRC_ID SHORT NOT NULL)"));
            inner.commit();
        }
        {
            Transaction inner(*d);
            rodz.deleteRow();
            rodz.updateBatch();
            // rolled back: only this inner part is undone
        }
        EXPECT_EQ(Value(2), count("RODZINA"));
        EXPECT_EQ(2, rodz.recordCount());
        EXPECT_EQ(Value(4), count("PRACDP"));
        outer.rollback();
    }
    EXPECT_EQ(Value(3), count("PRACDP"));
    EXPECT_FALSE(d->tableExists(QStringLiteral("PLA200201")));
    EXPECT_EQ(ints({3, 7, 12}), column(prac, PRC_ID));
    EXPECT_FALSE(prac.hasPending());
    EXPECT_EQ(nullptr, d->currentTransaction());
}

TEST_F(TransactionTest, ABookmarkTakenBeforeAFailedGuardStillWorks)
{
    prac.findFirst(db::eq(PRC_ID, 12));
    const auto b = prac.bookmark();
    {
        Transaction tx(*d);
        prac.setValue(PRC_ID, 1);
        prac.updateBatch();
    }
    prac.moveFirst();
    prac.setBookmark(b);
    EXPECT_EQ(12, prac.integer(PRC_ID));
    EXPECT_EQ(3, prac.absolutePosition());
}

} // namespace
