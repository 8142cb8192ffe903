// A change of a row as read is kept beside the row in the recordset's store, field by
// field: its first change copies no row, its values as read stay readable for the check of
// the save, and the undo of a change, a cancel and a send each leave the row as before.
#include "DbFixture.h"

#include "db/DataError.h"
#include "db/RecordsetCounts.h"
#include "db/Transaction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using db::Kind;
using db::Recordset;
using db::Value;
using dbtest::col;
using dbtest::table;

namespace {

const QString PRC_ID = QStringLiteral("PRC_ID");
const QString NAZWISKO = QStringLiteral("NAZWISKO");
const QString BRUTTO = QStringLiteral("BRUTTO");

Currency zl(int units) { return Currency::fromUnits(units); }

// 600 employees (more than two blocks of the store), each with a name and an amount.
std::unique_ptr<db::Database> payroll()
{
    std::vector<std::vector<Value>> rows;
    for (int i = 1; i <= 600; ++i)
        rows.push_back({i, QStringLiteral("Nowak %1").arg(i), zl(1000 + i)});
    return dbtest::with({table(
        "PLA", {col("PRC_ID", Kind::Short, 0, true), col("NAZWISKO", Kind::Text, 30), col("BRUTTO", Kind::Currency)},
        std::move(rows))});
}

// The same with employee 5's amount missing, opened, and its fields' positions.
struct OpenPayroll {
    OpenPayroll()
    {
        d->exec(QStringLiteral("UPDATE PLA SET BRUTTO = NULL WHERE PRC_ID = 5"));
        rs.openTable(*d, QStringLiteral("PLA"));
        prcId = rs.fieldIndex(PRC_ID);
        nazwisko = rs.fieldIndex(NAZWISKO);
        brutto = rs.fieldIndex(BRUTTO);
    }
    std::unique_ptr<db::Database> d = payroll();
    Recordset rs;
    int prcId = -1;
    int nazwisko = -1;
    int brutto = -1;
};

Value fileBrutto(db::Database& d, int prc)
{
    return d.scalar(QStringLiteral("SELECT BRUTTO FROM PLA WHERE PRC_ID = ?"), {prc});
}

TEST(RowChange, AFirstChangeCopiesNoRowAndASendWritesOnlyWhatChanged)
{
    auto d = payroll();
    Recordset rs;
    rs.openTable(*d, QStringLiteral("PLA"));
    const long long copies = db::rowCopiesForChanges();
    for (int prc : {1, 300, 600}) { // in three blocks
        ASSERT_TRUE(rs.findFirst(db::eq(PRC_ID, prc)));
        rs.setValue(BRUTTO, zl(5000 + prc));
        EXPECT_EQ(Value(zl(5000 + prc)), rs.value(BRUTTO));
        EXPECT_EQ(Value(QStringLiteral("Nowak %1").arg(prc)), rs.value(NAZWISKO)); // still the store's
    }
    EXPECT_EQ(copies, db::rowCopiesForChanges());
    EXPECT_TRUE(rs.hasPending());
    rs.updateBatch();
    EXPECT_FALSE(rs.hasPending());
    for (int prc : {1, 300, 600})
        EXPECT_EQ(Value(zl(5000 + prc)), fileBrutto(*d, prc));
    EXPECT_EQ(Value(zl(1002)), fileBrutto(*d, 2));
    // changed again after its send: checked against what the send wrote, not against the store
    ASSERT_TRUE(rs.findFirst(db::eq(PRC_ID, 300)));
    rs.setValue(BRUTTO, zl(7));
    rs.setValue(NAZWISKO, QStringLiteral("Kowalska"));
    rs.updateBatch();
    EXPECT_EQ(Value(zl(7)), fileBrutto(*d, 300));
    EXPECT_EQ(Value(QStringLiteral("Kowalska")),
              d->scalar(QStringLiteral("SELECT NAZWISKO FROM PLA WHERE PRC_ID = 300")));
    EXPECT_EQ(copies, db::rowCopiesForChanges());
    // a change back to the value as read leaves nothing to send
    rs.setValue(BRUTTO, zl(8));
    rs.setValue(BRUTTO, zl(7));
    EXPECT_FALSE(rs.hasPending());
}

TEST(RowChange, AFieldReadAsMoneyIsItsValueAsMoneyWhereverTheValueStands)
{
    OpenPayroll p;
    auto& [d, rs, prcId, nazwisko, brutto] = p;
    const auto same = [&](int prc, Currency brut) {
        SCOPED_TRACE(prc);
        EXPECT_EQ(brut, rs.money(brutto));
        EXPECT_EQ(rs.value(brutto).toMoney(), rs.money(brutto));
        EXPECT_EQ(zl(prc), rs.money(prcId)); // a whole number as units, as Value::toMoney gives it
        EXPECT_EQ(Currency(), rs.money(nazwisko));
    };
    for (int prc : {1, 300, 600}) { // in the store, in three blocks
        ASSERT_TRUE(rs.findFirst(db::eq(PRC_ID, prc)));
        same(prc, zl(1000 + prc));
    }
    ASSERT_TRUE(rs.findFirst(db::eq(PRC_ID, 5)));
    same(5, Currency()); // no value
    ASSERT_TRUE(rs.findFirst(db::eq(PRC_ID, 300)));
    rs.setValue(BRUTTO, zl(77)); // changed beside the row
    same(300, zl(77));
    rs.setValue(BRUTTO, Value());
    same(300, Currency());
    rs.addNew({601, QStringLiteral("Nowa"), zl(3)}); // a row of its own values
    same(601, zl(3));
    EXPECT_THROW(rs.money(3), db::DataError);
}

// The amounts of the current row read together, and an amount set as money, are what a
// value read and set one field at a time gives, wherever the row's values stand.
TEST(RowChange, AmountsReadTogetherAndSetAsMoneyAreWhatValuesGive)
{
    OpenPayroll p;
    auto& [d, rs, prcId, nazwisko, brutto] = p;
    // each row's fields read together, money alone and among fields of other kinds
    const auto same = [&](const char* where) {
        SCOPED_TRACE(where);
        const std::vector<std::vector<int>> sets = {{brutto}, {brutto, prcId}, {nazwisko, brutto, brutto}};
        for (const std::vector<int>& pos : sets) {
            std::vector<Currency> got(pos.size(), zl(-1));
            rs.money(pos, got.data());
            for (std::size_t k = 0; k < pos.size(); ++k)
                EXPECT_EQ(rs.value(pos[k]).toMoney(), got[k]) << "field " << pos[k];
        }
    };
    ASSERT_TRUE(rs.findFirst(db::eq(PRC_ID, 300)));
    same("as read");
    ASSERT_TRUE(rs.findFirst(db::eq(PRC_ID, 5)));
    same("no value as read");
    {
        db::Transaction t(*d);
        rs.setMoney(brutto, zl(12));
        EXPECT_EQ(Value(zl(12)), rs.value(brutto));
        same("changed beside the row");
        rs.setMoney(prcId, zl(7)); // not money: converted as setValue converts it
        EXPECT_EQ(Value(std::int64_t(7)), rs.value(prcId));
        rs.setMoney(prcId, zl(5));
        rs.setMoney(brutto, zl(13), db::Write::IfStillAsRead); // as setValue with that write
        EXPECT_EQ(Value(zl(13)), rs.value(brutto));
        same("changed twice");
        EXPECT_THROW(rs.setMoney(3, zl(1)), db::DataError);
    }
    same("after the undo");
    EXPECT_EQ(Value(), rs.value(brutto));
    EXPECT_FALSE(rs.hasPending());
    rs.addNew({601, QStringLiteral("Nowa"), Value()});
    same("added with no value");
    rs.setMoney(brutto, zl(3));
    same("added");
    rs.updateBatch();
    same("added and sent");
    ASSERT_TRUE(rs.findFirst(db::eq(PRC_ID, 300)));
    rs.deleteRow();
    std::vector<Currency> out(1);
    EXPECT_THROW(rs.money(std::vector<int>{brutto}, out.data()), db::DataError); // no current row
    EXPECT_THROW(rs.setMoney(brutto, zl(1)), db::DataError);
    EXPECT_EQ(Value(zl(3)), fileBrutto(*d, 601));
    EXPECT_EQ(Value(), fileBrutto(*d, 5));
}

// Each guard puts back what was changed under it: a field's first change (its value as read
// kept beside the row), a later one, and a send that made the changes the file's values.
TEST(RowChange, NestedGuardsPutBackTheChangesMadeUnderEach)
{
    auto d = payroll();
    Recordset rs;
    rs.openTable(*d, QStringLiteral("PLA"));
    const int brutto = rs.fieldIndex(BRUTTO);
    ASSERT_TRUE(rs.findFirst(db::eq(PRC_ID, 7)));
    {
        db::Transaction outer(*d);
        rs.setMoney(brutto, zl(1));
        {
            db::Transaction inner(*d);
            rs.setMoney(brutto, zl(2));
            rs.setValue(NAZWISKO, QStringLiteral("Zmieniony"));
            rs.updateBatch();
            EXPECT_EQ(Value(zl(2)), fileBrutto(*d, 7));
            rs.setMoney(brutto, zl(3)); // checked against what the send wrote
            EXPECT_TRUE(rs.hasPending());
        }
        EXPECT_EQ(Value(zl(1)), rs.value(brutto));
        EXPECT_EQ(Value(QStringLiteral("Nowak 7")), rs.value(NAZWISKO));
        EXPECT_TRUE(rs.hasPending());
        {
            db::Transaction inner(*d);
            rs.updateBatch();
            inner.commit();
        }
        EXPECT_EQ(Value(zl(1)), fileBrutto(*d, 7));
        EXPECT_FALSE(rs.hasPending());
    }
    EXPECT_EQ(Value(zl(1007)), fileBrutto(*d, 7));
    EXPECT_EQ(Value(zl(1007)), rs.value(brutto));
    EXPECT_FALSE(rs.hasPending());
    // the row's values as read are the file's again: a change is saved against them
    rs.setMoney(brutto, zl(4));
    rs.updateBatch();
    EXPECT_EQ(Value(zl(4)), fileBrutto(*d, 7));
}

// A field's index built while a change of the field is under a guard finds the row by its
// value as read again once the guard is rolled back, and no longer by the changed value.
TEST(RowChange, AnIndexBuiltDuringAChangeFollowsItsUndo)
{
    auto d = payroll();
    Recordset rs;
    rs.openTable(*d, QStringLiteral("PLA"));
    ASSERT_TRUE(rs.findFirst(db::eq(PRC_ID, 9)));
    {
        db::Transaction t(*d);
        rs.setValue(BRUTTO, zl(1));
        rs.setValue(NAZWISKO, QStringLiteral("Nowy"));
        EXPECT_TRUE(rs.findFirst(db::eq(BRUTTO, zl(1)))); // the indexes are built now
        EXPECT_TRUE(rs.findFirst(db::eq(NAZWISKO, QStringLiteral("Nowy"))));
        EXPECT_FALSE(rs.findFirst(db::eq(BRUTTO, zl(1009))));
    }
    EXPECT_FALSE(rs.findFirst(db::eq(BRUTTO, zl(1))));
    EXPECT_FALSE(rs.findFirst(db::eq(NAZWISKO, QStringLiteral("Nowy"))));
    ASSERT_TRUE(rs.findFirst(db::eq(BRUTTO, zl(1009))));
    EXPECT_EQ(9, rs.value(PRC_ID).toInt());
    ASSERT_TRUE(rs.findFirst(db::eq(NAZWISKO, QStringLiteral("Nowak 9"))));
    EXPECT_EQ(9, rs.value(PRC_ID).toInt());
    EXPECT_FALSE(rs.hasPending());
}

TEST(RowChange, UndoAndCancelPutTheFieldsBackAndLeaveNothingPending)
{
    auto d = payroll();
    Recordset rs;
    rs.openTable(*d, QStringLiteral("PLA"));
    rs.setSort(BRUTTO); // an index and a sorted view follow every change
    ASSERT_TRUE(rs.findFirst(db::eq(PRC_ID, 10)));
    {
        db::Transaction t(*d);
        rs.setValue(BRUTTO, zl(1));
        rs.setValue(NAZWISKO, QStringLiteral("Zmieniony"));
        rs.updateBatch();
        EXPECT_EQ(Value(zl(1)), fileBrutto(*d, 10));
        // not committed: the send and the change are undone
    }
    EXPECT_EQ(Value(zl(1010)), fileBrutto(*d, 10));
    ASSERT_TRUE(rs.findFirst(db::eq(PRC_ID, 10)));
    EXPECT_EQ(Value(zl(1010)), rs.value(BRUTTO));
    EXPECT_EQ(Value(QStringLiteral("Nowak 10")), rs.value(NAZWISKO));
    EXPECT_FALSE(rs.hasPending());
    EXPECT_EQ(10, rs.absolutePosition()); // its sorted place again

    rs.setValue(BRUTTO, zl(99999));
    ASSERT_TRUE(rs.findFirst(db::eq(PRC_ID, 20)));
    rs.setValue(NAZWISKO, QStringLiteral("Inny"));
    EXPECT_TRUE(rs.hasPending());
    rs.cancelBatch();
    EXPECT_FALSE(rs.hasPending());
    ASSERT_TRUE(rs.findFirst(db::eq(PRC_ID, 10)));
    EXPECT_EQ(Value(zl(1010)), rs.value(BRUTTO));
    ASSERT_TRUE(rs.findFirst(db::eq(PRC_ID, 20)));
    EXPECT_EQ(Value(QStringLiteral("Nowak 20")), rs.value(NAZWISKO));
    rs.updateBatch(); // nothing to send
    EXPECT_EQ(Value(QStringLiteral("Nowak 20")),
              d->scalar(QStringLiteral("SELECT NAZWISKO FROM PLA WHERE PRC_ID = 20")));
}

TEST(RowChange, ARowChangedElsewhereRefusesTheSaveAgainstItsValuesAsRead)
{
    auto d = payroll();
    Recordset rs;
    rs.openTable(*d, QStringLiteral("PLA"));
    ASSERT_TRUE(rs.findFirst(db::eq(PRC_ID, 42)));
    rs.setValue(BRUTTO, zl(1));
    d->exec(QStringLiteral("UPDATE PLA SET BRUTTO = ? WHERE PRC_ID = 42"), {zl(2)}); // another desk
    EXPECT_THROW(rs.updateBatch(), db::DataError);
    EXPECT_EQ(Value(zl(2)), fileBrutto(*d, 42));
}

// A row of 70 amounts (more fields than the bits that tell a field never changed) changed
// field by field in an order that puts each before those changed already, so that its list
// of changes grows past the room it was given and takes every field in its place: each
// value reads as set, a guard's rollback puts every one back, and the send writes them.
TEST(RowChange, ManyFieldsChangedInAnyOrderReadAsSetAndAreUndoneAndSentWhole)
{
    constexpr int Amounts = 70;
    std::vector<db::ColumnDef> cols{col("PRC_ID", Kind::Short, 0, true)};
    std::vector<QByteArray> names;
    for (int k = 0; k < Amounts; ++k)
        names.push_back("K" + QByteArray::number(k));
    for (const QByteArray& n : names)
        cols.push_back(col(n.constData(), Kind::Currency));
    std::vector<std::vector<Value>> rows;
    for (int prc = 1; prc <= 3; ++prc) {
        rows.push_back({prc});
        for (int k = 0; k < Amounts; ++k)
            rows.back().push_back(zl(100 * prc + k));
    }
    auto d = dbtest::with({table("PLK", std::move(cols), std::move(rows))});
    Recordset rs;
    rs.openTable(*d, QStringLiteral("PLK"));
    const auto amount = [](int k) { return 1 + k; }; // field of amount k
    // the order: every third field from the last down, then the rest from the first up
    std::vector<int> order;
    for (int k = Amounts - 1; k >= 0; k -= 3)
        order.push_back(k);
    for (int k = 0; k < Amounts; ++k)
        if (std::find(order.begin(), order.end(), k) == order.end())
            order.push_back(k);
    const auto expectRow = [&](int prc, const std::function<Currency(int)>& want, const char* where) {
        SCOPED_TRACE(where);
        ASSERT_TRUE(rs.findFirst(db::eq(PRC_ID, prc)));
        const auto file = d->query(QStringLiteral("SELECT * FROM PLK WHERE PRC_ID = ?"), {prc});
        for (int k = 0; k < Amounts; ++k) {
            EXPECT_EQ(Value(want(k)), rs.value(amount(k))) << "K" << k;
            EXPECT_EQ(Value(want(k)), file.at(0).at(size_t(amount(k)))) << "K" << k << " in the file";
        }
    };
    const auto asRead = [](int prc) { return [prc](int k) { return zl(100 * prc + k); }; };
    {
        db::Transaction t(*d);
        for (int prc : {2, 3}) { // the second row takes room at once for as many as the first had
            ASSERT_TRUE(rs.findFirst(db::eq(PRC_ID, prc)));
            for (std::size_t i = 0; i < order.size(); ++i) {
                rs.setMoney(amount(order[i]), zl(9000 + order[i]));
                if (i == order.size() / 2) // changed again while the list grows
                    rs.setMoney(amount(order.front()), zl(8000));
                EXPECT_EQ(Value(zl(9000 + order[i])), rs.value(amount(order[i])));
            }
            rs.updateBatchCurrent();
        }
        expectRow(
            2, [](int k) { return k == Amounts - 1 ? zl(8000) : zl(9000 + k); }, "sent under the guard");
        expectRow(1, asRead(1), "another row left as read");
    }
    expectRow(2, asRead(2), "the guard rolled back");
    expectRow(3, asRead(3), "the guard rolled back");
    EXPECT_FALSE(rs.hasPending());
    ASSERT_TRUE(rs.findFirst(db::eq(PRC_ID, 3)));
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        rs.setMoney(amount(*it), zl(7000 + *it));
    rs.updateBatch();
    expectRow(
        3, [](int k) { return zl(7000 + k); }, "sent without a guard");
}

// A pass over every row of a table, each changed and sent under one guard (the month's
// "Przelicz"), takes the memory of its rows' changes and of their undo records in a few
// blocks, not a block per row. The second pass notes the changes the first one sent in its
// undo records too; after it, passes committed or rolled back, and a pass after the table
// was read again, take no more: they use what the passes before gave back.
TEST(RowChange, PassesOverEveryRowTakeTheirChangeRecordsInAFewBlocksOnce)
{
    auto d = payroll();
    Recordset rs;
    rs.openTable(*d, QStringLiteral("PLA"));
    const int brutto = rs.fieldIndex(BRUTTO);
    const int nazwisko = rs.fieldIndex(NAZWISKO);
    const auto pass = [&](int n, bool commit) {
        db::Transaction t(*d);
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            const int prc = int(rs.value(PRC_ID).toInt());
            rs.setMoney(brutto, zl(100 * n + prc));
            rs.setValue(nazwisko, QStringLiteral("Nowak %1 %2").arg(prc).arg(n));
            rs.updateBatchCurrent();
        }
        if (commit)
            t.commit();
    };
    const long long before = db::changeRecordChunks();
    pass(1, true);
    pass(2, true);
    const long long taken = db::changeRecordChunks();
    EXPECT_GT(taken - before, 0);
    EXPECT_LE(taken - before, 16); // 600 rows: not a block for each
    pass(3, false);
    pass(4, true);
    EXPECT_EQ(taken, db::changeRecordChunks());
    EXPECT_EQ(Value(zl(400 + 7)), fileBrutto(*d, 7));
    EXPECT_EQ(Value(zl(400 + 600)), fileBrutto(*d, 600));
    rs.requery();
    pass(5, true);
    EXPECT_EQ(taken, db::changeRecordChunks());
    ASSERT_TRUE(rs.findFirst(db::eq(PRC_ID, 300)));
    EXPECT_EQ(Value(zl(500 + 300)), rs.value(brutto));
    EXPECT_EQ(Value(QStringLiteral("Nowak 300 5")), rs.value(nazwisko));
    EXPECT_EQ(Value(QStringLiteral("Nowak 300 5")),
              d->scalar(QStringLiteral("SELECT NAZWISKO FROM PLA WHERE PRC_ID = 300")));
}

} // namespace
