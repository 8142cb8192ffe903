// A table whose structure another program changes while this one runs (a second copy
// running the structure update on a shared file, or a tool): every read of this connection
// follows the table as it is now, whatever it kept from before.
#include "DbFixture.h"

#include "db/DataError.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using db::Kind;
using db::Recordset;
using db::Value;

namespace {

Value zl(std::int64_t units) { return Value(Currency::fromUnits(units)); }

// One file, the table T (K, M, Z) with two rows, open in this program (`d`); `other` is
// the second program on the same file.
struct ChangedElsewhere {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("Morwik.db"));
    std::unique_ptr<db::Database> d = db::Database::openOrCreate(path);
    std::unique_ptr<db::Database> other;

    ChangedElsewhere()
    {
        d->Polecenie(QStringLiteral("CREATE TABLE T (K SHORT, M CURRENCY, Z CURRENCY)"));
        d->exec(QStringLiteral("INSERT INTO T VALUES (?, ?, ?)"), {1, zl(1), zl(5)});
        d->exec(QStringLiteral("INSERT INTO T VALUES (?, ?, ?)"), {2, zl(3), zl(1)});
        other = db::Database::openExisting(path);
    }
    void addColumn() { other->Polecenie(QStringLiteral("ALTER TABLE T ADD COLUMN N SHORT")); }
    // The same rows and row ids in a table of the same name with its columns (Z, K, M).
    void rebuildInAnotherOrder()
    {
        other->Polecenie(QStringLiteral("CREATE TABLE T_NEW (Z CURRENCY, K SHORT, M CURRENCY)"));
        other->exec(QStringLiteral("INSERT INTO T_NEW (rowid, Z, K, M) SELECT rowid, Z, K, M FROM T"));
        other->Polecenie(QStringLiteral("DROP TABLE T"));
        other->exec(QStringLiteral("ALTER TABLE T_NEW RENAME TO T"));
    }
};

struct Change {
    const char* name;
    void (ChangedElsewhere::*make)();
    QStringList names;                    // SELECT * FROM T afterwards
    std::vector<std::vector<Value>> rows; // in those columns
};

const Change changes[] = {
    {"a column added",
     &ChangedElsewhere::addColumn,
     {"K", "M", "Z", "N"},
     {{1, zl(1), zl(5), Value()}, {2, zl(3), zl(1), Value()}}},
    {"rebuilt as (Z, K, M)",
     &ChangedElsewhere::rebuildInAnotherOrder,
     {"Z", "K", "M"},
     {{zl(5), 1, zl(1)}, {zl(1), 2, zl(3)}}},
};

// A statement the connection keeps: each path is run once before the change, so the
// connection holds its statement, and once after.
struct Path {
    const char* name;
    std::function<std::vector<std::vector<Value>>(db::Database&, const QString&)> read;
};

const QString everything = QStringLiteral("SELECT * FROM T ORDER BY rowid");

std::vector<std::vector<Value>> split(const std::vector<Value>& flat, int columns)
{
    std::vector<std::vector<Value>> rows;
    for (std::size_t i = 0; columns > 0 && i < flat.size(); i += std::size_t(columns))
        rows.emplace_back(flat.begin() + std::ptrdiff_t(i), flat.begin() + std::ptrdiff_t(i) + columns);
    return rows;
}

const std::vector<Path> paths = {
    {"query", [](db::Database& d, const QString& sql) { return d.query(sql); }},
    {"queryFlat",
     [](db::Database& d, const QString& sql) {
         std::vector<Value> flat;
         const int n = d.queryFlat(sql, flat);
         return split(flat, n);
     }},
    {"eachRow",
     [](db::Database& d, const QString& sql) {
         std::vector<std::vector<Value>> rows;
         d.eachRow(sql, {}, [&](std::span<Value> r) { rows.emplace_back(r.begin(), r.end()); });
         return rows;
     }},
    {"eachRowTyped",
     [](db::Database& d, const QString& sql) {
         std::vector<std::vector<Value>> rows;
         d.eachRowTyped(sql, {}, [&](const db::RowCursor& c) {
             auto& r = rows.emplace_back();
             for (int i = 0; i < c.size(); ++i) {
                 r.push_back(c.value(i));
                 // the same value in parts
                 EXPECT_EQ(c.value(i).isMoney() ? c.value(i).toMoney().raw() : c.value(i).toInt(), c.whole(i));
             }
         });
         return rows;
     }},
};

TEST(ChangedElsewhere, EveryKeptStatementReadsTheTableAsItIsNow)
{
    for (const Change& change : changes) {
        for (const Path& path : paths) {
            SCOPED_TRACE(testing::Message() << change.name << ", " << path.name);
            ChangedElsewhere f;
            EXPECT_EQ(QStringList({"K", "M", "Z"}), f.d->columnNames(everything));
            path.read(*f.d, everything);
            (f.*change.make)();
            EXPECT_EQ(change.rows, path.read(*f.d, everything));
            EXPECT_EQ(change.names, f.d->columnNames(everything));
        }
        // the names asked first, then the rows read by the same kept statement
        SCOPED_TRACE(change.name);
        ChangedElsewhere f;
        EXPECT_EQ(QStringList({"K", "M", "Z"}), f.d->columnNames(everything));
        EXPECT_EQ(3u, f.d->query(everything).front().size());
        (f.*change.make)();
        EXPECT_EQ(change.names, f.d->columnNames(everything));
        EXPECT_EQ(change.rows, f.d->query(everything));
        EXPECT_EQ(change.names, f.d->columnNames(everything));
    }
}

// A statement asked for its names only, never run, before and after the change: SQLite
// alone would prepare it again only when it is run.
TEST(ChangedElsewhere, TheNamesOfAStatementNeverRunFollowTheChange)
{
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        ChangedElsewhere f;
        const QString sql = QStringLiteral("SELECT * FROM T WHERE K = ?");
        EXPECT_EQ(QStringList({"K", "M", "Z"}), f.d->columnNames(sql));
        (f.*change.make)();
        EXPECT_EQ(change.names, f.d->columnNames(sql));
        // the change seen by another statement first, which reloads the connection's schema
        ChangedElsewhere g;
        EXPECT_EQ(QStringList({"K", "M", "Z"}), g.d->columnNames(sql));
        (g.*change.make)();
        g.d->query(everything);
        EXPECT_EQ(change.names, g.d->columnNames(sql));
    }
}

// Kept positions belong to the recordset's opening: a reopening or a requery after the
// change finds the fields again, by name.
TEST(ChangedElsewhere, FieldPositionsAreFoundAgainAtEveryOpening)
{
    for (const Change& change : changes) {
        for (const bool reopen : {true, false}) {
            SCOPED_TRACE(testing::Message() << change.name << (reopen ? ", reopened" : ", read again"));
            ChangedElsewhere f;
            db::FieldPositions at({QStringLiteral("K"), QStringLiteral("M"), QStringLiteral("Z")});
            Recordset rs;
            rs.openQuery(*f.d, everything);
            EXPECT_EQ(std::vector<int>({0, 1, 2}), at.in(rs));
            (f.*change.make)();
            if (reopen) {
                rs.close();
                rs.openQuery(*f.d, everything);
            } else {
                rs.requery();
            }
            const std::vector<int> pos = at.in(rs);
            ASSERT_EQ(3u, pos.size());
            std::vector<std::vector<Value>> read;
            for (rs.moveFirst(); !rs.eof(); rs.moveNext())
                read.push_back({rs.value(pos[0]), rs.value(pos[1]), rs.value(pos[2])});
            EXPECT_EQ((std::vector<std::vector<Value>>{{1, zl(1), zl(5)}, {2, zl(3), zl(1)}}), read);
        }
    }
    // a query read again keeps its sort and its filter on the fields they named
    {
        ChangedElsewhere f;
        Recordset rs;
        rs.openQuery(*f.d, everything);
        rs.setSort(QStringLiteral("Z"));
        rs.setFilter(db::Cond{QStringLiteral("M"), db::Op::Gt, zl(0)});
        f.rebuildInAnotherOrder();
        rs.requery();
        EXPECT_EQ((std::vector<Value>{zl(3), zl(1)}), dbtest::column(rs, QStringLiteral("M")));
        rs.setFilter(db::Cond{QStringLiteral("K"), db::Op::Gt, 1});
        f.addColumn();
        rs.requery();
        EXPECT_EQ((std::vector<Value>{zl(3)}), dbtest::column(rs, QStringLiteral("M")));
        EXPECT_EQ(4, rs.fieldCount());
    }
    // a table's recordset reopened after the table was rebuilt with the same number of columns
    ChangedElsewhere f;
    db::FieldPositions zk({QStringLiteral("Z"), QStringLiteral("K")});
    Recordset rs;
    rs.openTable(*f.d, QStringLiteral("T"));
    EXPECT_EQ(std::vector<int>({2, 0}), zk.in(rs));
    rs.close();
    f.rebuildInAnotherOrder();
    rs.openTable(*f.d, QStringLiteral("T"));
    EXPECT_EQ(std::vector<int>({0, 1}), zk.in(rs));
    EXPECT_EQ(zl(5), rs.value(zk.in(rs)[0]));
}

// A condition on a Field: its position is kept for one opening of one recordset only.
TEST(ChangedElsewhere, AFieldsPositionDoesNotOutliveItsOpening)
{
    ChangedElsewhere f;
    db::Database* d = f.d.get();
    static const db::Field K(QStringLiteral("K"));
    Recordset rs;
    rs.openTable(*d, QStringLiteral("T"));
    ASSERT_TRUE(rs.findFirst(db::eq(K, 1)));
    EXPECT_EQ(zl(5), rs.value(QStringLiteral("Z")));
    rs.close();
    f.rebuildInAnotherOrder(); // K moves from the first column to the second; Z = 1 stands first in row 2
    rs.openTable(*d, QStringLiteral("T"));
    ASSERT_TRUE(rs.findFirst(db::eq(K, 1)));
    EXPECT_EQ(zl(5), rs.value(QStringLiteral("Z")));
    EXPECT_TRUE(rs.locate({db::eq(K, 2)}));
    EXPECT_EQ(zl(3), rs.value(QStringLiteral("M")));
    EXPECT_EQ(1, rs.count({db::eq(K, 2)}));
    EXPECT_TRUE(rs.exists({db::Cond{K.name(), db::Op::Gt, 1, K.id()}}));
    rs.setFilter(db::Cond{K.name(), db::Op::Ne, 1, K.id()});
    EXPECT_EQ(1, rs.recordCount());
    EXPECT_EQ(2, rs.integer(QStringLiteral("K")));

    // The same Field in a second recordset where the field stands elsewhere, used in turn.
    d->Polecenie(QStringLiteral("CREATE TABLE U (Y SHORT, K SHORT)"));
    d->exec(QStringLiteral("INSERT INTO U VALUES (1, 2), (2, 1)"));
    Recordset u;
    u.openTable(*d, QStringLiteral("U"));
    for (int i = 0; i < 2; ++i) {
        rs.clearFilter();
        ASSERT_TRUE(rs.findFirst(db::eq(K, 1)));
        EXPECT_EQ(zl(1), rs.value(QStringLiteral("M")));
        ASSERT_TRUE(u.findFirst(db::eq(K, 1)));
        EXPECT_EQ(2, u.integer(QStringLiteral("Y")));
    }
    // closed: an error, not a position kept from before
    u.close();
    EXPECT_THROW(u.findFirst(db::eq(K, 1)), db::DataError);
    // a name the opening lacks is an error
    static const db::Field none(QStringLiteral("BRAK"));
    EXPECT_THROW(rs.findFirst(db::eq(none, 1)), db::DataError);
}

} // namespace
