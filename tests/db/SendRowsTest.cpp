// A batch update's three steps, each alone: what is to be sent, sending it inside a
// savepoint, and the rows in memory following the database.
#include "DbFixture.h"

#include "db/RecordsetSend.h"

#include <gtest/gtest.h>

using db::DataError;
using db::Kind;
using db::Value;
using db::rsdetail::Row;
using db::rsdetail::Send;
using db::rsdetail::SendStep;
using dbtest::col;
using dbtest::table;

namespace {

// PLA: a row id column of its own (PRC_ID), a list mark and an amount.
std::shared_ptr<db::rsdetail::Meta> plaMeta()
{
    auto m = std::make_shared<db::rsdetail::Meta>();
    m->table = QStringLiteral("PLA");
    m->fields = {{QStringLiteral("PRC_ID"), Kind::Integer, 0},
                 {QStringLiteral("LISTA"), Kind::Text, 1},
                 {QStringLiteral("BRUTTO"), Kind::Currency, 0}};
    m->defaults.assign(3, Value());
    m->notNull.assign(3, false);
    m->alias = 0;
    m->key = {1, 0, 0}; // PRC_ID
    m->writable = true;
    db::rsdetail::indexNames(*m);
    return m;
}

Row asRead(qint64 rowid, std::vector<Value> vals)
{
    Row r;
    r.rowid = rowid;
    r.vals = std::move(vals);
    return r;
}

Row changed(qint64 rowid, std::vector<Value> orig, std::vector<Value> vals)
{
    Row r = asRead(rowid, std::move(vals));
    r.orig = std::move(orig);
    return r;
}

Row added(std::vector<Value> vals)
{
    Row r;
    r.vals = std::move(vals);
    r.added = true;
    return r;
}

Row deleted(qint64 rowid)
{
    Row r = asRead(rowid, {Value(std::int64_t(rowid)), Value("1"), Value(Currency::fromUnits(10))});
    r.deleted = true;
    return r;
}

Currency zl(int units) { return Currency::fromUnits(units); }

} // namespace

// Deletions first, then changes, then additions, each in the order given; an update sets
// only the fields that changed, and a text is made once per shape.
TEST(SendRows, WhatIsSentDeletesThenChangesThenAddsEachTextMadeOncePerShape)
{
    const auto m = plaMeta();
    const std::vector<Row> rows = {
        changed(1, {1, "1", zl(10)}, {1, "1", zl(20)}), // the amount
        deleted(2),
        added({Value(), "2", zl(5)}),                   // numbered by SQLite
        changed(3, {3, "1", zl(10)}, {3, "2", zl(30)}), // the mark and the amount
        added({9, "1", zl(7)}),
        changed(4, {4, "1", zl(10)}, {4, "1", zl(40)}), // the amount, as row 0
        deleted(5),
    };
    const std::vector<Send> sends = db::rsdetail::buildSends(*m, rows, {0, 1, 2, 3, 4, 5, 6}, {});
    // a change checks the key and the fields it sets as they were read, a deletion every field,
    // each compared as stored (a field outside the key also as no value where the empty text or
    // 0 was read, or the other way round); values numbered: ?1 the row id, ?2.. as read, ?5..
    // the new ones
    const QString lista =
        QStringLiteral("(\"LISTA\" IS ?3 COLLATE BINARY OR (coalesce(\"LISTA\", '') = '' AND coalesce(?3, '') = ''))");
    const QString brutto =
        QStringLiteral("(\"BRUTTO\" IS ?4 COLLATE BINARY OR (coalesce(\"BRUTTO\", 0) = 0 AND coalesce(?4, 0) = 0))");
    const QString klucz = QStringLiteral("rowid = ?1 AND \"PRC_ID\" IS ?2 COLLATE BINARY AND ");
    const QString amount = QStringLiteral("UPDATE \"PLA\" SET \"BRUTTO\" = ?7 WHERE ") + klucz + brutto;
    const QString deletion =
        QStringLiteral("DELETE FROM \"PLA\" WHERE ") + klucz + lista + QStringLiteral(" AND ") + brutto;
    const std::vector<std::tuple<QString, SendStep, int>> expected = {
        {deletion, SendStep::Delete, 1},
        {deletion, SendStep::Delete, 6},
        {amount, SendStep::Update, 0},
        {QStringLiteral("UPDATE \"PLA\" SET \"LISTA\" = ?6, \"BRUTTO\" = ?7 WHERE ") + klucz + lista
             + QStringLiteral(" AND ") + brutto,
         SendStep::Update, 3},
        {amount, SendStep::Update, 5},
        {QStringLiteral("INSERT INTO \"PLA\" (\"LISTA\", \"BRUTTO\") VALUES (?, ?)"), SendStep::InsertNumbered, 2},
        {QStringLiteral("INSERT INTO \"PLA\" (\"PRC_ID\", \"LISTA\", \"BRUTTO\") VALUES (?, ?, ?)"), SendStep::Insert,
         4},
    };
    ASSERT_EQ(expected.size(), sends.size());
    for (size_t i = 0; i < sends.size(); ++i) {
        EXPECT_EQ(std::get<0>(expected[i]), sends[i].sql) << i;
        EXPECT_EQ(std::get<1>(expected[i]), sends[i].step) << i;
        EXPECT_EQ(std::get<2>(expected[i]), sends[i].row) << i;
    }
    EXPECT_EQ(5, m->sendTexts.size()); // D, two update shapes, I, IN
    EXPECT_TRUE(sends[2].sql.isSharedWith(sends[4].sql));

    // a row id column that must have a value refuses an addition without one, before
    // anything is built
    auto strict = plaMeta();
    strict->notNull[0] = true;
    try {
        db::rsdetail::buildSends(*strict, rows, {2}, QStringLiteral("rsPLA"));
        ADD_FAILURE() << "no error";
    } catch (const DataError& e) {
        EXPECT_EQ(QStringLiteral("rsPLA: pole PRC_ID nie może być puste"), e.message());
    }
    EXPECT_TRUE(strict->sendTexts.isEmpty());
}

// A recordset keeps the texts of a bounded number of shapes: past the bound, those least
// recently sent go before the next batch is built, and a text just sent stays.
TEST(SendRows, TheTextsOfTheShapesLeastRecentlySentGoPastTheBound)
{
    const auto m = plaMeta();
    const std::vector<Row> rows = {changed(1, {1, "1", zl(10)}, {1, "1", zl(20)})}; // the amount
    db::rsdetail::buildSends(*m, rows, {0}, {});
    ASSERT_EQ(1, m->sendTexts.size());
    const QByteArray amount = m->sendTexts.keys().front();
    // shapes of other batches, sent after it, up to the bound: nothing goes
    for (qsizetype i = 1; i < db::rsdetail::Meta::SendTextsKept; ++i)
        m->sendTexts.insert(QByteArray("X") + QByteArray::number(i), {.used = ++m->sendUses});
    db::rsdetail::buildSends(*m, rows, {0}, {}); // sends the amount again: its text is the latest
    EXPECT_EQ(db::rsdetail::Meta::SendTextsKept, m->sendTexts.size());
    // past the bound, the next batch keeps the latest half: the amount among them
    for (qsizetype i = 0; i < 10; ++i)
        m->sendTexts.insert(QByteArray("Y") + QByteArray::number(i), {.used = ++m->sendUses});
    const std::vector<Send> sends = db::rsdetail::buildSends(*m, rows, {0}, {});
    ASSERT_EQ(1u, sends.size());
    EXPECT_EQ(db::rsdetail::Meta::SendTextsKept / 2, m->sendTexts.size());
    EXPECT_TRUE(m->sendTexts.contains(amount));
    for (qsizetype i = 0; i < 10; ++i)
        EXPECT_TRUE(m->sendTexts.contains(QByteArray("Y") + QByteArray::number(i))) << i;
    EXPECT_FALSE(m->sendTexts.contains("X1")); // the oldest went
}

// The statements run inside a savepoint: all of them, or, when one fails, none.
TEST(SendRows, SendingRunsAllOrNothingAndGivesTheAdditionsTheirRowIds)
{
    auto d = dbtest::with({});
    // PRC_ID is SQLite's row id
    d->exec(QStringLiteral("CREATE TABLE PLA (PRC_ID INTEGER PRIMARY KEY, LISTA TEXT(1), BRUTTO CURRENCY)"));
    for (int id : {1, 2, 3})
        d->exec(QStringLiteral("INSERT INTO PLA VALUES (?, '1', ?)"), {id, zl(10)});
    const auto m = db::rsdetail::tableMeta(*d, QStringLiteral("PLA"));
    ASSERT_EQ(0, m->alias);
    const auto content = [&] {
        return d->query(QStringLiteral("SELECT PRC_ID, LISTA, BRUTTO FROM PLA ORDER BY PRC_ID"));
    };
    const auto before = content();
    std::vector<Row> rows = {changed(1, {1, "1", zl(10)}, {1, "2", zl(10)}), deleted(2), added({Value(), "3", zl(5)}),
                             changed(7, {7, "1", zl(10)}, {7, "1", zl(70)})};
    const auto sends = db::rsdetail::buildSends(*m, rows, {0, 1, 2, 3}, {});
    try { // row 7 is no longer in the table: nothing of the batch stays
        db::rsdetail::runSends(*d, *m, rows, sends);
        ADD_FAILURE() << "no error";
    } catch (const DataError& e) {
        EXPECT_EQ(DataError::conflictMessage(), e.message());
        EXPECT_EQ(common::FailureCause::Conflict, e.cause());
    }
    EXPECT_EQ(before, content());

    const db::rsdetail::NewIds ids =
        db::rsdetail::runSends(*d, *m, rows, db::rsdetail::buildSends(*m, rows, {0, 1, 2}, {}), {});
    EXPECT_EQ((db::rsdetail::NewIds{{2, 4}}), ids);
    const std::vector<std::vector<Value>> after = {{1, "2", zl(10)}, {3, "1", zl(10)}, {4, "3", zl(5)}};
    EXPECT_EQ(after, content());
    // one statement alone is its own transaction
    rows.push_back(added({8, "4", zl(1)}));
    EXPECT_EQ((db::rsdetail::NewIds{{4, 8}}),
              db::rsdetail::runSends(*d, *m, rows, db::rsdetail::buildSends(*m, rows, {4}, {}), {}));
    EXPECT_EQ(Value(zl(1)), d->scalar(QStringLiteral("SELECT BRUTTO FROM PLA WHERE PRC_ID = 8")));
}

// With no database: the rows sent take the database's state, additions and rows whose sort
// key changed take their sorted place, and the rows leave the list of touched rows.
TEST(SendRows, SettlingTheRowsInMemoryFollowsTheDatabase)
{
    db::rsdetail::Core core;
    core.d.meta = plaMeta();
    core.d.rows = {asRead(1, {1, "B", zl(1)}), asRead(2, {2, "D", zl(2)}), asRead(3, {3, "C", zl(3)}),
                   asRead(4, {4, "F", zl(4)})};
    core.d.set.sortFields = {1};
    core.d.view = nullptr; // due: built from the rows at its first use
    core.invalidateIndexes();
    const auto order = [&] {
        std::vector<int> o(core.order().begin(), core.order().end());
        return o;
    };
    ASSERT_EQ((std::vector<int>{0, 2, 1, 3}), order()); // B C D F
    // row 1 deleted, row 2 re-keyed to "E", row 3 changed outside its key, one row added as "A"
    // and one by SQLite's number
    core.d.rows[1].deleted = true;
    core.viewErase(1);
    core.d.rows[2].orig = std::vector<Value>{3, "C", zl(3)};
    core.changeValue(2, 1, "E");
    core.d.rows[3].orig = std::vector<Value>{4, "F", zl(4)};
    core.changeValue(3, 2, zl(40));
    for (const char* mark : {"A", "G"}) {
        const int r = core.growRow(added({Value(), mark, zl(5)}));
        core.viewInsert(r);
    }
    core.d.dirty = {1, 2, 3, 4, 5, 0};
    ASSERT_EQ((std::vector<int>{0, 2, 3, 4, 5}), order()); // the additions at the end

    core.settleSent({1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}, {{4, 10}, {5, 11}});
    EXPECT_TRUE(core.d.rows[1].gone);
    for (int r : {2, 3, 4, 5}) {
        const Row& row = core.d.rows[size_t(r)];
        EXPECT_FALSE(row.added || row.deleted || row.gone || row.orig) << r;
    }
    EXPECT_EQ(10, core.d.rows[4].rowid);
    EXPECT_EQ(Value(11), core.cell(5, 0)); // the row id column holds SQLite's number
    EXPECT_EQ(Value(zl(40)), core.cell(3, 2));
    EXPECT_EQ((std::vector<int>{0}), core.d.dirty);        // row 0 was not among them
    EXPECT_EQ((std::vector<int>{4, 0, 2, 3, 5}), order()); // A B E F G

    core.forgetSent({0});
    EXPECT_TRUE(core.d.dirty.empty());
}
