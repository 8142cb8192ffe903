// A table whose structure another program changes while this one runs (a second copy
// running the structure update on a shared file, or a tool): every read of this connection
// follows the table as it is now, whatever it kept from before.
#include "DbFixture.h"

#include "db/DataError.h"
#include "ui/ErrorBoundary.h"

#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using db::Kind;
using db::Recordset;
using db::Value;

namespace {

Value zl(std::int64_t units) { return Value(Currency::fromUnits(units)); }

// One file open in this program (`d`) and in a second program (`other`), its tables made
// by `make` before the second opens it.
struct TwoPrograms {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("Morwik.db"));
    std::unique_ptr<db::Database> d = db::Database::openOrCreate(path);
    std::unique_ptr<db::Database> other;

    explicit TwoPrograms(const std::function<void(db::Database&)>& make)
    {
        make(*d);
        other = db::Database::openExisting(path);
    }
    // The same rows and row ids in a table of the same name rebuilt by the second program
    // with `columns`, filled with `values` read from the old table.
    void rebuild(const QString& table, const QString& columns, const QString& names, const QString& values)
    {
        other->Polecenie(QStringLiteral("CREATE TABLE %1_NEW (%2)").arg(table, columns));
        other->exec(
            QStringLiteral("INSERT INTO %1_NEW (rowid, %2) SELECT rowid, %3 FROM %1").arg(table, names, values));
        other->Polecenie(QStringLiteral("DROP TABLE %1").arg(table));
        other->exec(QStringLiteral("ALTER TABLE %1_NEW RENAME TO %1").arg(table));
    }
};

// The table T (K, M, Z) with two rows.
struct ChangedElsewhere : TwoPrograms {
    ChangedElsewhere()
        : TwoPrograms([](db::Database& d) {
              d.Polecenie(QStringLiteral("CREATE TABLE T (K SHORT, M CURRENCY, Z CURRENCY)"));
              d.exec(QStringLiteral("INSERT INTO T VALUES (?, ?, ?)"), {1, zl(1), zl(5)});
              d.exec(QStringLiteral("INSERT INTO T VALUES (?, ?, ?)"), {2, zl(3), zl(1)});
          })
    {
    }
    void addColumn() { other->Polecenie(QStringLiteral("ALTER TABLE T ADD COLUMN N SHORT")); }
    // The same rows and row ids in a table of the same name with its columns (Z, K, M).
    void rebuildInAnotherOrder()
    {
        rebuild(QStringLiteral("T"), QStringLiteral("Z CURRENCY, K SHORT, M CURRENCY"), QStringLiteral("Z, K, M"),
                QStringLiteral("Z, K, M"));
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

// The table R (K SHORT, M CURRENCY, D DATE, UWAGI TEXT(20)), whose columns the second
// program drops, renames or rebuilds with other kinds.
struct ColumnsChangedElsewhere : TwoPrograms {
    ColumnsChangedElsewhere()
        : TwoPrograms([](db::Database& d) {
              d.Polecenie(QStringLiteral("CREATE TABLE R (K SHORT, M CURRENCY, D DATE, UWAGI TEXT(20))"));
              d.exec(QStringLiteral("INSERT INTO R VALUES (?, ?, ?, ?)"),
                     {1, Value(Currency::fromRaw(10001)), Value(QDate(2002, 3, 5)), "pilne"});
              d.exec(QStringLiteral("INSERT INTO R VALUES (?, ?, ?, ?)"),
                     {2, zl(3), Value(QDate(2002, 3, 6)), Value()});
          })
    {
    }
    void drop() { other->exec(QStringLiteral("ALTER TABLE R DROP COLUMN UWAGI")); }
    void rename() { other->exec(QStringLiteral("ALTER TABLE R RENAME COLUMN UWAGI TO OPIS")); }
    // Rebuilt as a structure update rebuilds it: the money now DOUBLE with the same stored
    // numbers, the date a whole number yyyymmdd.
    void retype()
    {
        rebuild(QStringLiteral("R"), QStringLiteral("K SHORT, M DOUBLE, D INTEGER, UWAGI TEXT(20)"),
                QStringLiteral("K, M, D, UWAGI"),
                QStringLiteral("K, M, CAST(strftime('%Y%m%d', D) AS INTEGER), UWAGI"));
    }
};

// A name that is no longer a column is an error on every path: a statement that names it
// (double-quoted too, never read as a text), a query recordset that names it, read again,
// and a table's recordset read again, which is refused and keeps its rows as read. Each is
// the one refusal of a missing column, told in Polish with the file, never SQLite's English.
TEST(ChangedElsewhere, AColumnDroppedOrRenamedElsewhereIsAnErrorOnEveryPath)
{
    for (auto change : {&ColumnsChangedElsewhere::drop, &ColumnsChangedElsewhere::rename}) {
        SCOPED_TRACE(change == &ColumnsChangedElsewhere::drop ? "dropped" : "renamed");
        ColumnsChangedElsewhere f;
        const QString named = QStringLiteral("SELECT K, \"UWAGI\" FROM R ORDER BY K");
        EXPECT_EQ(Value("pilne"), f.d->query(named).front()[1]); // the connection keeps the statement
        Recordset table;
        table.openTable(*f.d, QStringLiteral("R"));
        Recordset query;
        query.openQuery(*f.d, QStringLiteral("SELECT K, M, UWAGI FROM R"));
        (f.*change)();
        const auto odmowa = [&](const std::function<void()>& read, const QString& column) {
            try {
                read();
                ADD_FAILURE() << "read without " << column.toStdString();
            } catch (const db::DataError& e) {
                EXPECT_EQ(common::FailureCause::MissingColumn, e.cause());
                EXPECT_EQ(column, e.missingColumn());
                // one sentence, the table named where it is known ("R.UWAGI"), then the file
                const QString tekst =
                    column.contains(QLatin1Char('.'))
                        ? QStringLiteral("brak pola %1 w tabeli %2")
                              .arg(column.section(QLatin1Char('.'), 1), column.section(QLatin1Char('.'), 0, 0))
                        : QStringLiteral("brak pola %1").arg(column);
                EXPECT_EQ(tekst, e.message());
                EXPECT_EQ(QStringLiteral("Operacja nie została wykonana: %1.\n\n%2").arg(tekst, f.d->path()),
                          ui::failureText(std::current_exception()));
            }
        };
        odmowa([&] { f.d->query(named); }, QStringLiteral("UWAGI"));
        odmowa([&] { f.d->query(QStringLiteral("SELECT K FROM R WHERE \"UWAGI\" = 'pilne'")); },
               QStringLiteral("UWAGI"));
        odmowa([&] { f.d->exec(QStringLiteral("INSERT INTO R (K, UWAGI) VALUES (3, 'x')")); },
               QStringLiteral("R.UWAGI"));
        odmowa([&] { query.requery(); }, QStringLiteral("UWAGI"));
        odmowa([&] { table.requery(); }, QStringLiteral("R.UWAGI"));
        EXPECT_EQ((std::vector<Value>{"pilne", Value()}), dbtest::column(table, QStringLiteral("UWAGI")));
        // opened anew, the table is read as it is now
        table.close();
        table.openTable(*f.d, QStringLiteral("R"));
        EXPECT_THROW(table.fieldIndex(QStringLiteral("UWAGI")), db::DataError);
        EXPECT_EQ(dbtest::ints({1, 2}), dbtest::column(table, QStringLiteral("K")));
    }
}

// A column rebuilt elsewhere with another kind is read again under its kind of now, by a
// table's recordset and by a query's: never 1,0001 zł for the 10001 of a DOUBLE, never no
// value for the whole number of a column once a DATE; a filter set before compares in the
// kind of now.
TEST(ChangedElsewhere, AColumnRetypedElsewhereIsReadAgainUnderItsKindOfNow)
{
    for (const QString& sql : {QString(), QStringLiteral("SELECT * FROM R ORDER BY K"),
                               QStringLiteral("SELECT K, M, D FROM R ORDER BY K")}) {
        SCOPED_TRACE(sql.isEmpty() ? std::string("table") : sql.toStdString());
        ColumnsChangedElsewhere f;
        Recordset rs;
        if (sql.isEmpty())
            rs.openTable(*f.d, QStringLiteral("R"));
        else
            rs.openQuery(*f.d, sql);
        rs.setFilter(db::Cond{QStringLiteral("M"), db::Op::Gt, zl(2)});
        EXPECT_EQ((std::vector<Value>{zl(3)}), dbtest::column(rs, QStringLiteral("M")));
        f.retype();
        rs.requery();
        EXPECT_EQ(Kind::Double, rs.fieldInfo(rs.fieldIndex(QStringLiteral("M"))).kind);
        EXPECT_EQ(Kind::Integer, rs.fieldInfo(rs.fieldIndex(QStringLiteral("D"))).kind);
        EXPECT_EQ((std::vector<Value>{Value(10001.0), Value(30000.0)}), dbtest::column(rs, QStringLiteral("M")));
        EXPECT_EQ((std::vector<Value>{Value(20020305), Value(20020306)}), dbtest::column(rs, QStringLiteral("D")));
    }
}

} // namespace
