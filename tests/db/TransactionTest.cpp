#include "DbFixture.h"

#include "db/DataError.h"
#include "db/Transaction.h"

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <latch>
#include <map>
#include <optional>
#include <thread>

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

TEST_F(TransactionTest, AJoinedGuardIsPartOfTheOuterOneAndAFailedOneLeavesTheOuterOnlyARollback)
{
    {
        Transaction outer(*d);
        {
            Transaction joined(*d, Transaction::Nesting::Joined);
            EXPECT_EQ(&outer, d->currentTransaction());
            prac.addNew();
            prac.setValue(PRC_ID, 1);
            prac.updateBatch();
            joined.commit();
        }
        {
            Transaction joined(*d, Transaction::Nesting::Joined);
            rodz.deleteRow();
            rodz.updateBatch();
            // left without commit: nothing is undone yet, and the outer guard cannot commit
        }
        EXPECT_EQ(Value(1), count("RODZINA"));
        EXPECT_THROW(outer.commit(), DataError);
        EXPECT_EQ(&outer, d->currentTransaction());
    }
    // the outer guard rolled back both joined parts
    EXPECT_EQ(Value(3), count("PRACDP"));
    EXPECT_EQ(Value(2), count("RODZINA"));
    EXPECT_EQ(ints({3, 7, 12}), column(prac, PRC_ID));
    EXPECT_EQ(2, rodz.recordCount());
    EXPECT_EQ(nullptr, d->currentTransaction());

    {
        Transaction outer(*d);
        {
            Transaction joined(*d, Transaction::Nesting::Joined);
            prac.addNew();
            prac.setValue(PRC_ID, 1);
            prac.updateBatch();
            joined.commit();
        }
        outer.commit();
    }
    EXPECT_EQ(Value(4), count("PRACDP"));

    // without an outer guard a joined guard is a whole one
    {
        Transaction alone(*d, Transaction::Nesting::Joined);
        EXPECT_EQ(&alone, d->currentTransaction());
        rodz.moveFirst();
        rodz.deleteRow();
        rodz.updateBatch();
    }
    EXPECT_EQ(Value(2), count("RODZINA"));
    EXPECT_EQ(2, rodz.recordCount());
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

TEST_F(TransactionTest, ARollbackPutsBackChangesThatWereNeverSent)
{
    ASSERT_TRUE(prac.findFirst(db::eq(PRC_ID, 7)));
    {
        Transaction tx(*d);
        rodz.setValue(NR, 9); // edited, not sent
        prac.deleteRow();     // deleted, not sent
        prac.moveFirst();
        prac.addNew(); // added, not sent
        prac.setValue(PRC_ID, 1);
        rodz.addNew();
        rodz.setValue(PRC_ID, 5);
        rodz.updateBatch(); // sent
        prac.moveNext();
    }
    EXPECT_FALSE(prac.hasPending());
    EXPECT_FALSE(rodz.hasPending());
    EXPECT_EQ(7, prac.integer(PRC_ID));
    EXPECT_EQ(2, prac.absolutePosition());
    EXPECT_EQ(ints({3, 7, 12}), column(prac, PRC_ID));
    EXPECT_EQ(ints({1, 1}), column(rodz, NR));
    // A later, unrelated save writes only its own change.
    {
        Transaction tx(*d);
        prac.moveFirst();
        prac.setValue(PRC_ID, 4);
        prac.updateBatch();
        rodz.updateBatch();
        tx.commit();
    }
    EXPECT_EQ(Value(1), d->scalar(QStringLiteral("SELECT max(NR) FROM RODZINA")));
    EXPECT_EQ(Value(2), count("RODZINA"));
    EXPECT_EQ(Value("4,7,12"),
              d->scalar(QStringLiteral("SELECT group_concat(PRC_ID) FROM (SELECT PRC_ID FROM PRACDP ORDER BY 1)")));
}

TEST_F(TransactionTest, ARollbackReopensWhatWasClosedAndClosesWhatWasOpened)
{
    prac.setFilter(db::Cond{PRC_ID, db::Op::Gt, 3});
    ASSERT_TRUE(prac.findFirst(db::eq(PRC_ID, 12)));
    Recordset later(QStringLiteral("rsPLA"));
    {
        Transaction tx(*d);
        prac.close();
        prac.openTable(*d, QStringLiteral("RODZINA")); // the same object on another table
        later.openTable(*d, QStringLiteral("PRACDP"));
        later.setSort(PRC_ID);
    }
    EXPECT_FALSE(later.isOpen());
    ASSERT_TRUE(prac.isOpen());
    EXPECT_EQ(QStringLiteral("PRACDP"), prac.table());
    EXPECT_TRUE(prac.hasFilter());
    EXPECT_EQ(12, prac.integer(PRC_ID));
    EXPECT_EQ(2, prac.recordCount());
    // a bookmark of the restored opening works; it belongs to this recordset's own rows
    const auto b = prac.bookmark();
    prac.moveFirst();
    prac.setBookmark(b);
    EXPECT_EQ(12, prac.integer(PRC_ID));
    // the reopened recordset is attached again: closing the database closes it
    d->close();
    EXPECT_FALSE(prac.isOpen());
}

TEST_F(TransactionTest, KeyedLookupsAfterARollbackSeeTheRestoredValues)
{
    ASSERT_TRUE(prac.findFirst(db::eq(PRC_ID, 7))); // builds the index of PRC_ID
    {
        Transaction tx(*d);
        prac.setValue(PRC_ID, 8);
        prac.updateBatch(); // placed again by its new key
        prac.addNew();
        prac.setValue(PRC_ID, 7);
        prac.updateBatch();
        ASSERT_EQ(1, prac.count({db::eq(PRC_ID, 7)}));
        ASSERT_EQ(1, prac.count({db::eq(PRC_ID, 8)}));
    }
    EXPECT_EQ(1, prac.count({db::eq(PRC_ID, 7)}));
    EXPECT_FALSE(prac.exists({db::eq(PRC_ID, 8)}));
    EXPECT_TRUE(prac.findFirst(db::eq(PRC_ID, 12)));
    EXPECT_EQ(3, prac.absolutePosition());
    EXPECT_EQ(ints({3, 7, 12}), column(prac, PRC_ID));
}

// A row added under a guard keeps no record of the values set on it (its rollback removes
// it whole), but an inner guard still puts back what it changed on a row the outer one added.
TEST_F(TransactionTest, AnInnerGuardPutsBackTheValuesOfARowTheOuterOneAdded)
{
    ASSERT_TRUE(prac.findFirst(db::eq(PRC_ID, 7))); // keyed lookups kept in step throughout
    Transaction outer(*d);
    prac.addNew();
    prac.setValue(PRC_ID, 1);
    prac.updateBatch();
    {
        Transaction inner(*d);
        ASSERT_TRUE(prac.findFirst(db::eq(PRC_ID, 1)));
        prac.setValue(PRC_ID, 2);
        prac.updateBatch();
        prac.addNew();
        prac.setValue(PRC_ID, 5);
        prac.setValue(PRC_ID, 6);
        prac.updateBatch();
    }
    EXPECT_EQ(ints({1, 3, 7, 12}), column(prac, PRC_ID));
    EXPECT_FALSE(prac.hasPending());
    EXPECT_EQ(1, prac.count({db::eq(PRC_ID, 1)}));
    for (int gone : {2, 5, 6})
        EXPECT_FALSE(prac.exists({db::eq(PRC_ID, gone)})) << gone;
    outer.commit();
    EXPECT_EQ(Value(4), count("PRACDP"));
    EXPECT_EQ(Value(1), d->scalar(QStringLiteral("SELECT count(*) FROM PRACDP WHERE PRC_ID = 1")));
}

// Rows added by the hundred, each sent on its own under a batch's guard, are packed among
// the rows read once the guard commits; a change of them later, under a guard that fails
// or one that commits, must behave as on any row read: every value of every kind read
// back exactly, keyed lookups in step, the table as the recordset says. The table holds
// three rows at the opening (a first block not full) or none; the rows are added under a
// guard or, sent together, under none.
TEST(TransactionBatch, RowsAddedInBatchesReadBackExactlyThroughLaterChangesAndRollbacks)
{
    const auto nazwisko = [](int i) -> Value {
        if (i % 11 == 0)
            return Value("");
        if (i % 13 == 0)
            return Value(QStringLiteral("Wiśniewska-Żółkiewska ") + QString(50, QChar(u'ą' + i % 3)));
        return Value(QStringLiteral("Łęcki %1").arg(i % 5)); // repeated texts
    };
    const auto values = [&](int i) {
        return std::vector<Value>{
            Value(i),
            i % 7 == 0 ? Value() : Value(i % 2 ? "A" : "B"),
            nazwisko(i),
            i % 5 == 0 ? Value() : Value(Currency::fromRaw(std::int64_t(i) * 123457 - 5000000)),
            i % 9 == 0 ? Value() : Value(QDate(2002, 3, 1).addDays(i % 40)),
            i == 42 ? Value(-0.0) : Value(0.0245 * i - 1),
            i == 300 ? Value(QString(40000, QChar(u'ź'))) : Value(), // a text longer than a block of texts
        };
    };
    for (const int read : {3, 0}) {
        SCOPED_TRACE(read);
        auto d = dbtest::with(
            {table("PLA", {col("PRC_ID", Kind::Integer, 0, true), col("LISTA", Kind::Text, 1),
                           col("NAZWISKO", Kind::Text, 80), col("BRUTTO", Kind::Currency), col("OD", Kind::Date),
                           col("STAWKA", Kind::Double), col("UWAGI", Kind::Memo)})});
        std::map<int, std::vector<Value>> expected;
        for (int i = 1; i <= read; ++i) {
            d->exec(QStringLiteral("INSERT INTO PLA (PRC_ID, LISTA, NAZWISKO, BRUTTO) VALUES (?, ?, ?, ?)"),
                    {10000 + i, "A", "Nowak", Currency::fromUnits(i)});
            expected[10000 + i] = {Value(10000 + i), Value("A"), Value("Nowak"), Value(Currency::fromUnits(i)),
                                   Value(),          Value(),    Value()};
        }
        Recordset rs(QStringLiteral("rsPLA"));
        rs.openTable(*d, QStringLiteral("PLA"));
        rs.setSort(PRC_ID);
        EXPECT_EQ(read ? 1 : 0, rs.count({db::eq(PRC_ID, 10001)})); // keyed lookups kept from here on
        const auto readBack = [&] {
            std::map<int, std::vector<Value>> out;
            for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
                std::vector<Value> row;
                for (int f = 0; f < rs.fieldCount(); ++f)
                    row.push_back(rs.value(f));
                out[int(rs.integer(PRC_ID))] = row;
            }
            return out;
        };
        const auto inTable = [&] {
            return d->scalar(QStringLiteral("SELECT group_concat(PRC_ID || ':' || ifnull(LISTA, '-') || ':' || "
                                            "ifnull(BRUTTO, '-'), ',') FROM (SELECT * FROM PLA ORDER BY PRC_ID)"));
        };
        // with rows read: a batch's guard, each row sent as it is made; without: no guard,
        // the rows sent together
        const auto add = [&](int from, int to) {
            std::optional<Transaction> tx;
            if (read)
                tx.emplace(*d);
            for (int i = from; i <= to; ++i) {
                rs.addNew();
                const auto v = values(i);
                for (int f = 0; f < int(v.size()); ++f)
                    rs.setValue(f, v[std::size_t(f)]);
                if (read) {
                    Transaction one(*d, Transaction::Nesting::Joined);
                    rs.updateBatchCurrent();
                    one.commit();
                }
                expected[i] = v;
            }
            if (tx)
                tx->commit();
            else
                rs.updateBatch();
        };
        add(1, 300);
        add(301, 700);
        ASSERT_EQ(expected, readBack());
        for (const int i : {1, 256, 300, 302, 699})
            EXPECT_EQ(1, rs.count({db::eq(PRC_ID, i), db::eq(QStringLiteral("LISTA"), values(i)[1])})) << i;

        // changed, deleted and added under a guard that fails: as before, in memory and in the table
        const auto table = inTable();
        {
            Transaction tx(*d);
            ASSERT_TRUE(rs.findFirst(db::eq(PRC_ID, 300)));
            rs.setValue(PRC_ID, 1300);
            rs.setValue(QStringLiteral("UWAGI"), "krótko");
            rs.updateBatch();
            ASSERT_TRUE(rs.findFirst(db::eq(PRC_ID, 42)));
            rs.setValue(QStringLiteral("STAWKA"), 1.5);
            ASSERT_TRUE(rs.findFirst(db::eq(PRC_ID, 600)));
            rs.deleteRow();
            rs.addNew();
            rs.setValue(PRC_ID, 600);
            rs.updateBatch();
            add(701, 1000);
        }
        for (int i = 701; i <= 1000; ++i)
            expected.erase(i);
        EXPECT_EQ(table, inTable());
        ASSERT_EQ(expected, readBack());
        EXPECT_FALSE(rs.hasPending());
        EXPECT_FALSE(rs.exists({db::eq(PRC_ID, 1300)}));
        EXPECT_EQ(1, rs.count({db::eq(PRC_ID, 300)}));
        EXPECT_EQ(1, rs.count({db::eq(PRC_ID, 600)}));

        // the same under a guard that commits; the table agrees with the recordset
        {
            Transaction tx(*d);
            ASSERT_TRUE(rs.findFirst(db::eq(PRC_ID, 300)));
            rs.setValue(PRC_ID, 1300);
            rs.setValue(QStringLiteral("BRUTTO"), Currency::fromRaw(-1));
            rs.updateBatch();
            ASSERT_TRUE(rs.findFirst(db::eq(PRC_ID, 600)));
            rs.deleteRow();
            rs.updateBatch();
            tx.commit();
        }
        expected[1300] = values(300);
        expected[1300][0] = Value(1300);
        expected[1300][3] = Value(Currency::fromRaw(-1));
        expected.erase(300);
        expected.erase(600);
        ASSERT_EQ(expected, readBack());
        EXPECT_EQ(1, rs.count({db::eq(PRC_ID, 1300)}));
        EXPECT_FALSE(rs.exists({db::eq(PRC_ID, 600)}));
        rs.requery();
        ASSERT_EQ(expected, readBack());
    }
}

// Any sequence of changes under a failed guard leaves the recordset as it was: its rows in
// view order, what is pending, its position, its filter, and the keyed lookups.
TEST(TransactionRollback, RandomChangesUnderAFailedGuardLeaveNoTrace)
{
    auto d = dbtest::with({table("KONTA", {col("NR", Kind::Integer, 0, true), col("ZBA", Kind::Short)})});
    {
        Transaction tx(*d);
        for (int i = 0; i < 60; ++i)
            d->exec(QStringLiteral("INSERT INTO KONTA (NR, ZBA) VALUES (?, ?)"), {(i * 37) % 101, i % 3});
        tx.commit();
    }
    Recordset rs(QStringLiteral("rsKONTA"));
    rs.openTable(*d, QStringLiteral("KONTA"));
    rs.setSort(NR);
    const auto state = [&] {
        std::vector<long long> out{rs.absolutePosition(), rs.recordCount(), rs.hasPending() ? 1 : 0};
        const auto here = rs.onRow() ? std::optional(rs.bookmark()) : std::nullopt;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            out.push_back(rs.integer(NR));
            out.push_back(rs.isNull(QStringLiteral("ZBA")) ? -1 : rs.integer(QStringLiteral("ZBA")));
        }
        for (int nr = 0; nr < 101; nr += 5)
            out.push_back(rs.count({db::eq(NR, nr)}));
        if (here)
            rs.setBookmark(*here);
        return out;
    };
    std::srand(17);
    for (int round = 0; round < 40; ++round) {
        rs.findFirst(db::eq(NR, (round * 7) % 101));
        if (round % 3 == 0) { // something pending from before the guard
            rs.moveFirst();
            rs.setValue(QStringLiteral("ZBA"), round);
        }
        const auto before = state();
        const auto rows = d->scalar(QStringLiteral("SELECT group_concat(NR || ':' || ZBA) FROM KONTA"));
        {
            Transaction tx(*d);
            for (int step = 0; step < 25; ++step) {
                const int r = std::rand() % 11;
                if (r < 2 && rs.onRow())
                    rs.setValue(NR, std::rand() % 120);
                else if (r == 10 && rs.onRow())
                    rs.setValue(QStringLiteral("ZBA"), std::rand() % 3);
                else if (r == 2)
                    rs.addNew(), rs.setValue(NR, std::rand() % 120);
                else if (r == 3 && rs.onRow())
                    rs.deleteRow();
                else if (r == 4)
                    rs.updateBatch();
                else if (r == 5)
                    rs.find(db::eq(NR, std::rand() % 101));
                else if (r == 6)
                    rs.setFilter(db::Cond{QStringLiteral("ZBA"), db::Op::Ne, std::rand() % 3});
                else if (r == 7)
                    rs.clearFilter();
                else if (r == 8)
                    rs.moveNext();
                else if (r == 9)
                    rs.setSort(std::rand() % 2 ? QStringLiteral("ZBA, NR") : NR);
            }
        }
        ASSERT_EQ(rows, d->scalar(QStringLiteral("SELECT group_concat(NR || ':' || ZBA) FROM KONTA")));
        ASSERT_EQ(before, state()) << "round " << round;
        rs.updateBatch();
        if (rs.hasFilter())
            rs.clearFilter();
    }
}

} // namespace

// Rows added whole with their values under a batch's guard and sent one at a time take
// their sorted place and their place in the lookups of every field (a key held by one row,
// a list symbol held by many); an inner guard that fails takes back only its own rows, and
// the outer one, failing, leaves the recordset and the table as they were, or, committing,
// as a fresh reading sees them.
TEST(TransactionBatch, RowsAddedWholeUnderAGuardTakeTheirPlacesAndLeaveWithIt)
{
    const QString LISTA = QStringLiteral("LISTA");
    for (const bool commits : {false, true}) {
        SCOPED_TRACE(commits ? "the outer guard commits" : "the outer guard fails");
        auto d = dbtest::with({table(
            "PLA", {col("PRC_ID", Kind::Short, 0, true), col("LISTA", Kind::Text, 1), col("BRUTTO", Kind::Currency)},
            {{40, "A", 1}, {10, "A", 2}, {30, "B", 3}})});
        Recordset rs(QStringLiteral("rsPLA"));
        rs.openTable(*d, QStringLiteral("PLA"));
        rs.setSort(QStringLiteral("PRC_ID, LISTA"));
        // both fields' lookups kept from here on
        ASSERT_TRUE(rs.locate({db::eq(PRC_ID, 30), db::eq(LISTA, "b")}));
        const auto state = [&] {
            std::vector<QString> out;
            for (rs.moveFirst(); !rs.eof(); rs.moveNext())
                out.push_back(QStringLiteral("%1%2@%3:%4")
                                  .arg(rs.integer(PRC_ID))
                                  .arg(rs.text(LISTA))
                                  .arg(rs.absolutePosition())
                                  .arg(rs.money(QStringLiteral("BRUTTO")).toString(2)));
            for (const char* lista : {"A", "B"})
                for (int nr : {5, 10, 20, 25, 30, 40, 50})
                    if (rs.locate({db::eq(PRC_ID, nr), db::eq(LISTA, lista)}))
                        out.push_back(QStringLiteral("%1%2 at %3").arg(nr).arg(lista).arg(rs.absolutePosition()));
            out.push_back(QString::number(rs.count({db::eq(LISTA, "a")})));
            return out;
        };
        const auto before = state();
        const auto add = [&](int nr, const char* lista, int brutto) {
            std::vector<Value> v = rs.newRow();
            v[0] = nr;
            v[1] = QString::fromLatin1(lista);
            v[2] = brutto; // converted to the column's kind, as setValue does
            rs.addNew(std::move(v));
            rs.updateBatchCurrent();
        };
        {
            Transaction outer(*d);
            add(50, "A", 4);
            add(20, "A", 5);
            add(30, "A", 6);
            {
                Transaction inner(*d);
                add(25, "A", 7);
                add(5, "B", 8);
                ASSERT_TRUE(rs.locate({db::eq(PRC_ID, 30), db::eq(LISTA, "A")}));
                rs.setValue(PRC_ID, 35); // a row the outer guard added, re-keyed and sent
                rs.updateBatchCurrent();
            }
            EXPECT_EQ(ints({10, 20, 30, 30, 40, 50}), column(rs, PRC_ID));
            EXPECT_EQ(5, rs.count({db::eq(LISTA, "A")}));
            ASSERT_TRUE(rs.locate({db::eq(PRC_ID, 30), db::eq(LISTA, "A")}));
            EXPECT_EQ(3, rs.absolutePosition());
            EXPECT_FALSE(rs.exists({db::eq(PRC_ID, 25)}));
            if (commits)
                outer.commit();
        }
        if (!commits) {
            EXPECT_EQ(before, state());
            EXPECT_EQ(Value(3), d->scalar(QStringLiteral("SELECT count(*) FROM PLA")));
            continue;
        }
        const auto after = state();
        rs.close();
        rs.openTable(*d, QStringLiteral("PLA"));
        rs.setSort(QStringLiteral("PRC_ID, LISTA"));
        EXPECT_EQ(state(), after);
        EXPECT_EQ(Value(6), d->scalar(QStringLiteral("SELECT count(*) FROM PLA")));
    }
}

// A row given whole is the row addNew and a setValue of each field make: each value in its
// field's kind, pending until sent; a value its field cannot take, or a row of another
// length, is refused with nothing added.
TEST(TransactionBatch, ARowGivenWholeIsAddedAsFieldByFieldOrNotAtAll)
{
    auto d = dbtest::with(
        {table("PLA", {col("PRC_ID", Kind::Short, 0, true), col("LISTA", Kind::Text, 1), col("BRUTTO", Kind::Currency)},
               {{1, "A", 1}})});
    Recordset whole, byField;
    whole.openTable(*d, QStringLiteral("PLA"));
    byField.openTable(*d, QStringLiteral("PLA"));
    const std::vector<Value> values{Value(QStringLiteral("7")), Value(5), Value(QStringLiteral("12,5"))};
    std::vector<Value> v = whole.newRow();
    ASSERT_EQ(3u, v.size());
    v = values;
    whole.addNew(v);
    byField.addNew();
    for (int f = 0; f < 3; ++f)
        byField.setValue(f, values[std::size_t(f)]);
    for (int f = 0; f < 3; ++f) {
        EXPECT_EQ(byField.value(f), whole.value(f)) << f;
        EXPECT_EQ(byField.value(f).isText(), whole.value(f).isText()) << f;
    }
    EXPECT_TRUE(whole.hasPending());
    EXPECT_EQ(2, whole.recordCount());

    struct Refused {
        const char* why;
        std::vector<Value> row;
    };
    for (const Refused& c : {Refused{"a text where a number goes", {Value(QStringLiteral("x")), Value(), Value()}},
                             Refused{"a number out of the field's range", {Value(70000), Value(), Value()}},
                             Refused{"a row too short", {Value(8), Value()}}}) {
        SCOPED_TRACE(c.why);
        EXPECT_THROW(whole.addNew(c.row), DataError);
        EXPECT_EQ(2, whole.recordCount());
        EXPECT_EQ(Value(7), whole.value(0)); // still on the row added before
    }
    whole.updateBatch();
    EXPECT_EQ(Value(2), d->scalar(QStringLiteral("SELECT count(*) FROM PLA")));
    EXPECT_EQ(Currency::parse(QStringLiteral("12,5")).value(),
              d->scalar(QStringLiteral("SELECT BRUTTO FROM PLA WHERE PRC_ID = 7")).toMoney());
}

// A new row made before it is added (newRow(values)) reads each field in its kind; a field
// set on it is converted and refused as setValue converts and refuses it; added, it is the
// row addNew and setValue make, in the same place of the view, and a rollback takes it away
// whole. A row made for another opening is converted for this one.
TEST(TransactionBatch, ARowMadeBeforeItIsAddedIsTheRowAddedThenSet)
{
    auto d = dbtest::with(
        {table("PLA", {col("PRC_ID", Kind::Short, 0, true), col("LISTA", Kind::Text, 1), col("BRUTTO", Kind::Currency)},
               {{1, "A", 1}, {9, "A", 2}})});
    Recordset made, byField;
    made.openTable(*d, QStringLiteral("PLA"));
    byField.openTable(*d, QStringLiteral("PLA"));
    made.setSort(QStringLiteral("PRC_ID"));
    byField.setSort(QStringLiteral("PRC_ID"));

    db::NewRow row = made.newRow({Value(QStringLiteral("5")), Value(QStringLiteral("A")), Value()});
    EXPECT_EQ(Value(5), row[0]); // in its field's kind already
    row.set(2, QStringLiteral("12,5"));
    EXPECT_EQ(Value(Currency::parse(QStringLiteral("12,5")).value()), row[2]);
    byField.addNew();
    byField.setValue(0, QStringLiteral("5"));
    byField.setValue(1, QStringLiteral("A"));
    byField.setValue(2, QStringLiteral("12,5"));
    // refused as setValue refuses it, the row as it was
    QString refusedBySet, refusedByRow;
    try {
        byField.setValue(0, 70000);
    } catch (const DataError& e) {
        refusedBySet = e.message();
    }
    try {
        row.set(0, 70000);
    } catch (const DataError& e) {
        refusedByRow = e.message();
    }
    EXPECT_FALSE(refusedByRow.isEmpty());
    EXPECT_EQ(refusedBySet, refusedByRow);
    EXPECT_EQ(Value(5), row[0]);

    {
        Transaction tr(*d);
        made.addNew(std::move(row));
        for (int f = 0; f < 3; ++f)
            EXPECT_EQ(byField.value(f), made.value(f)) << f;
        EXPECT_EQ(byField.absolutePosition(), made.absolutePosition()); // at the end until sent
        EXPECT_EQ(3, made.absolutePosition());
        made.updateBatch();
        EXPECT_EQ(2, made.absolutePosition()); // its sorted place, between 1 and 9
        EXPECT_EQ(Value(1), d->scalar(QStringLiteral("SELECT count(*) FROM PLA WHERE PRC_ID = 5")));
    } // rolled back: the row is gone from the file and from the recordset
    EXPECT_EQ(2, made.recordCount());
    EXPECT_FALSE(made.hasPending());
    EXPECT_EQ(Value(0), d->scalar(QStringLiteral("SELECT count(*) FROM PLA WHERE PRC_ID = 5")));

    // made for another opening: converted again for this one
    db::NewRow other = byField.newRow({Value(6), Value(QStringLiteral("B")), Value(3)});
    made.requery();
    db::NewRow earlier = made.newRow({Value(7), Value(QStringLiteral("B")), Value(3)});
    made.requery();
    made.addNew(std::move(other));
    made.addNew(std::move(earlier));
    made.updateBatch();
    EXPECT_EQ(Value(Currency::fromUnits(3)), d->scalar(QStringLiteral("SELECT BRUTTO FROM PLA WHERE PRC_ID = 6")));
    EXPECT_EQ(Value(Currency::fromUnits(3)), d->scalar(QStringLiteral("SELECT BRUTTO FROM PLA WHERE PRC_ID = 7")));
    EXPECT_EQ(4, made.recordCount());
}

// Two desks save at once, each through its own connection in its own thread, every save
// reading its rows and then changing them through the checked send: a guard that reads the
// desks' shared counter and adds one to it, and, without a guard, a batch of two rows of the
// desk's own read just before (the send's own savepoint checks them, then writes). Each
// holds the file far shorter than the 5 s wait, so each waits for the other: no save is
// refused (busy, or over a change of the other's), and none is lost. In the write-ahead log
// and in the rollback journal alike.
TEST(TransactionRace, TwoDesksSavingAtOnceWaitForEachOtherAndNoneIsRefused)
{
    constexpr int rounds = 60;
    for (const char* journal : {"WAL", "DELETE"}) {
        SCOPED_TRACE(journal);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("wyscig.mdb"));
        {
            auto d = db::Database::openOrCreate(path);
            d->exec(QStringLiteral("PRAGMA journal_mode = %1").arg(QLatin1String(journal)));
            d->exec(QStringLiteral("CREATE TABLE LICZNIK (ID INTEGER PRIMARY KEY, KTO INTEGER, N INTEGER)"));
            d->exec(QStringLiteral("INSERT INTO LICZNIK VALUES (1, 0, 0), (2, 1, 0), (3, 1, 0), (4, 2, 0), (5, 2, 0)"));
        }
        std::latch start(2);
        std::array<QStringList, 2> refused;
        const auto desk = [&](int kto) {
            auto d = db::Database::openExisting(path);
            const auto save = [&](const std::function<void()>& step) {
                try {
                    step();
                } catch (const DataError& e) {
                    refused[size_t(kto - 1)].append(e.message());
                }
            };
            start.arrive_and_wait();
            for (int i = 0; i < rounds; ++i) {
                save([&] {
                    Transaction t(*d);
                    Recordset r(QStringLiteral("rsLICZNIK"));
                    r.openTable(*d, QStringLiteral("LICZNIK"), QStringLiteral("ID = 1"));
                    r.setValue(QStringLiteral("N"), r.value(QStringLiteral("N")).toInt() + 1);
                    r.updateBatch();
                    t.commit();
                });
                save([&] {
                    Recordset r(QStringLiteral("rsWLASNE"));
                    r.openTable(*d, QStringLiteral("LICZNIK"), QStringLiteral("KTO = %1").arg(kto));
                    for (r.moveFirst(); !r.eof(); r.moveNext())
                        r.setValue(QStringLiteral("N"), r.value(QStringLiteral("N")).toInt() + 1);
                    r.updateBatch();
                });
            }
        };
        std::thread druga(desk, 2);
        desk(1);
        druga.join();
        EXPECT_EQ(QStringList(), refused[0] + refused[1]);
        auto d = db::Database::openExisting(path);
        EXPECT_EQ(Value(2 * rounds), d->scalar(QStringLiteral("SELECT N FROM LICZNIK WHERE ID = 1")));
        EXPECT_EQ(Value(4 * rounds), d->scalar(QStringLiteral("SELECT sum(N) FROM LICZNIK WHERE ID > 1")));
    }
}
