// A table whose structure another program changes while this one runs (a second copy
// running the structure update on a shared file, or a tool): every read of this connection
// follows the table as it is now, whatever it kept from before.
#include "DbFixture.h"

#include "app/FullSchema.h"
#include "db/DataError.h"
#include "db/MonthDefinition.h"
#include "ui/ErrorBoundary.h"

#include "db/Storage.h"

#include <QDir>
#include <QTemporaryDir>
#include <chrono>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

using db::Kind;
using db::Recordset;
using db::Value;

namespace {

Value zlote(std::int64_t units) { return Value(Currency::fromUnits(units)); }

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
              d.exec(QStringLiteral("INSERT INTO T VALUES (?, ?, ?)"), {1, zlote(1), zlote(5)});
              d.exec(QStringLiteral("INSERT INTO T VALUES (?, ?, ?)"), {2, zlote(3), zlote(1)});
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
     {{1, zlote(1), zlote(5), Value()}, {2, zlote(3), zlote(1), Value()}}},
    {"rebuilt as (Z, K, M)",
     &ChangedElsewhere::rebuildInAnotherOrder,
     {"Z", "K", "M"},
     {{zlote(5), 1, zlote(1)}, {zlote(1), 2, zlote(3)}}},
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
            EXPECT_EQ((std::vector<std::vector<Value>>{{1, zlote(1), zlote(5)}, {2, zlote(3), zlote(1)}}), read);
        }
    }
    // a query read again keeps its sort and its filter on the fields they named
    {
        ChangedElsewhere f;
        Recordset rs;
        rs.openQuery(*f.d, everything);
        rs.setSort(QStringLiteral("Z"));
        rs.setFilter(db::Cond{QStringLiteral("M"), db::Op::Gt, zlote(0)});
        f.rebuildInAnotherOrder();
        rs.requery();
        EXPECT_EQ((std::vector<Value>{zlote(3), zlote(1)}), dbtest::column(rs, QStringLiteral("M")));
        rs.setFilter(db::Cond{QStringLiteral("K"), db::Op::Gt, 1});
        f.addColumn();
        rs.requery();
        EXPECT_EQ((std::vector<Value>{zlote(3)}), dbtest::column(rs, QStringLiteral("M")));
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
    EXPECT_EQ(zlote(5), rs.value(zk.in(rs)[0]));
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
    EXPECT_EQ(zlote(5), rs.value(QStringLiteral("Z")));
    rs.close();
    f.rebuildInAnotherOrder(); // K moves from the first column to the second; Z = 1 stands first in row 2
    rs.openTable(*d, QStringLiteral("T"));
    ASSERT_TRUE(rs.findFirst(db::eq(K, 1)));
    EXPECT_EQ(zlote(5), rs.value(QStringLiteral("Z")));
    EXPECT_TRUE(rs.locate({db::eq(K, 2)}));
    EXPECT_EQ(zlote(3), rs.value(QStringLiteral("M")));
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
        EXPECT_EQ(zlote(1), rs.value(QStringLiteral("M")));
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
                     {2, zlote(3), Value(QDate(2002, 3, 6)), Value()});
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
        const auto odmowa = [&](const std::function<void()>& read) {
            try {
                read();
                ADD_FAILURE() << "read without UWAGI";
            } catch (const db::DataError& e) {
                EXPECT_EQ(common::FailureCause::MissingColumn, e.cause());
                EXPECT_EQ(QStringLiteral("R.UWAGI"), e.missingColumn());
                // one sentence naming the column and its table, then the file
                const QString tekst = QStringLiteral("brak pola UWAGI w tabeli R");
                EXPECT_EQ(tekst, e.message());
                EXPECT_EQ(QStringLiteral("Operacja nie została wykonana: %1.\n\n%2").arg(tekst, f.d->path()),
                          ui::failureText(std::current_exception()));
            }
        };
        odmowa([&] { f.d->query(named); });
        odmowa([&] { f.d->query(QStringLiteral("SELECT K FROM R WHERE \"UWAGI\" = 'pilne'")); });
        odmowa([&] { f.d->exec(QStringLiteral("INSERT INTO R (K, UWAGI) VALUES (3, 'x')")); });
        odmowa([&] { query.requery(); });
        odmowa([&] { table.requery(); });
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
        rs.setFilter(db::Cond{QStringLiteral("M"), db::Op::Gt, zlote(2)});
        EXPECT_EQ((std::vector<Value>{zlote(3)}), dbtest::column(rs, QStringLiteral("M")));
        f.retype();
        rs.requery();
        EXPECT_EQ(Kind::Double, rs.fieldInfo(rs.fieldIndex(QStringLiteral("M"))).kind);
        EXPECT_EQ(Kind::Integer, rs.fieldInfo(rs.fieldIndex(QStringLiteral("D"))).kind);
        EXPECT_EQ((std::vector<Value>{Value(10001.0), Value(30000.0)}), dbtest::column(rs, QStringLiteral("M")));
        EXPECT_EQ((std::vector<Value>{Value(20020305), Value(20020306)}), dbtest::column(rs, QStringLiteral("D")));
    }
}

// Tables the program defines: a payroll month's PLA, PLB, PLS and PLD and its overtime's NADGN
// and NADG of March 2002 by their names, and a table it declares; employee 2's row in each.
struct DefinedTables : TwoPrograms {
    static db::TableDef declared()
    {
        return dbtest::table("ZDEFINIOWANA", {dbtest::col("K", Kind::Short), dbtest::col("M", Kind::Currency),
                                              dbtest::col("D", Kind::Date), dbtest::col("UWAGI", Kind::Text, 20)});
    }
    static db::TableDef month(db::MonthTable t)
    {
        return {db::monthTableName(t, 2002, 3), db::monthColumns(t), {}, {}};
    }
    DefinedTables()
        : TwoPrograms([](db::Database& d) {
              db::declareTables({declared()});
              for (const auto t : {db::MonthTable::PLA, db::MonthTable::PLB, db::MonthTable::PLS, db::MonthTable::PLD,
                                   db::MonthTable::NADGN, db::MonthTable::NADG})
                  d.Polecenie(db::createTableSql(month(t)));
              d.Polecenie(db::createTableSql(declared()));
              d.exec(
                  QStringLiteral("INSERT INTO PLA200203 (PRC_ID, LISTA, NAZ, BRUTTO, ETAT) VALUES (2, 'A', ?, ?, 1)"),
                  {"007", zlote(5000)});
              d.exec(QStringLiteral("INSERT INTO PLB200203 (PRC_ID, LISTA, UBZDR) VALUES (2, 'A', ?)"), {zlote(388)});
              d.exec(QStringLiteral("INSERT INTO PLS200203 (PRC_ID, LISTA, SP_1) VALUES (2, 'A', ?)"), {zlote(5000)});
              d.exec(QStringLiteral("INSERT INTO PLD200203 (PRC_ID, LISTA, SOD_1) VALUES (2, 'A', ?)"),
                     {Value(QDate(2002, 3, 1))});
              d.exec(QStringLiteral("INSERT INTO NADGN200203 (PRC_ID, SP_C1, SP_K1, UWAGI) VALUES (2, ?, ?, ?)"),
                     {Value(1.5), zlote(120), "007"});
              d.exec(QStringLiteral("INSERT INTO NADG200203 (PRC_ID, DATA, K1) VALUES (2, ?, ?)"),
                     {Value(QDate(2002, 3, 1)), zlote(120)});
              d.exec(QStringLiteral("INSERT INTO ZDEFINIOWANA VALUES (?, ?, ?, ?)"),
                     {1, Value(Currency::fromRaw(10001)), Value(QDate(2002, 3, 5)), "007"});
          })
    {
    }
    // Rebuilt by another program with CREATE TABLE ... AS SELECT `columns`, which declares each
    // column by its value's affinity ("NUM", "INT", "TEXT") or, for a computed one, nothing.
    void rebuiltAsSelect(const QString& table, const QString& columns)
    {
        other->Polecenie(QStringLiteral("CREATE TABLE %1_NEW AS SELECT %2 FROM %1").arg(table, columns));
        other->Polecenie(QStringLiteral("DROP TABLE %1").arg(table));
        other->exec(QStringLiteral("ALTER TABLE %1_NEW RENAME TO %1").arg(table));
    }
};

// A column of a table the program defines is read as the kind the program defines for it,
// whatever type the file declares: after another program rebuilt the tables by CREATE TABLE
// ... AS SELECT, employee 2's SP_1 stored as 50000000 is 5 000,00 zł (never 50 000 000 zł as a
// number), so is an amount of his overtime, a date stays a date, a short number a whole number, the name "007" a text, on every
// reading path; the kind of a computed column is its values' as before.
TEST(ChangedElsewhere, AColumnOfATableTheProgramDefinesIsReadAsItsKindWhateverTheFileDeclares)
{
    struct Case {
        const char* table;
        const char* rebuilt; // the CREATE TABLE ... AS SELECT's columns
        const char* columns; // as read
        std::vector<Value> row;
    };
    const Case cases[] = {
        {"PLS200203", "*", "SP_1, SP_2", {zlote(5000), Value()}},
        {"PLS200203", "PRC_ID, LISTA, SP_1 * 1 AS SP_1, SP_2", "SP_1", {zlote(5000)}},
        {"PLA200203", "*", "NAZ, BRUTTO, ETAT", {"007", zlote(5000), 1}},
        {"PLA200203", "PRC_ID, LISTA, NAZ + 0 AS NAZ, BRUTTO, ETAT * 1 AS ETAT", "NAZ, ETAT", {"7", 1}},
        {"PLB200203", "*", "UBZDR", {zlote(388)}},
        {"PLD200203", "*", "SOD_1, SDO_1", {Value(QDate(2002, 3, 1)), Value()}},
        // the overtime's amount of 120,00 zł, never 1 200 000 zł; its day a date
        {"NADGN200203", "*", "SP_C1, SP_K1, UWAGI", {Value(1.5), zlote(120), "007"}},
        {"NADG200203", "*", "DATA, K1", {Value(QDate(2002, 3, 1)), zlote(120)}},
        {"ZDEFINIOWANA", "*", "K, M, D, UWAGI", {1, Value(Currency::fromRaw(10001)), Value(QDate(2002, 3, 5)), "007"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + " AS SELECT " + c.rebuilt);
        DefinedTables f;
        f.rebuiltAsSelect(QString::fromLatin1(c.table), QString::fromLatin1(c.rebuilt));
        const QString table = QString::fromLatin1(c.table);
        const QStringList columns = QString::fromLatin1(c.columns).split(QStringLiteral(", "));
        const QString select = QStringLiteral("SELECT %1 FROM %2").arg(columns.join(QStringLiteral(", ")), table);
        // a statement's rows, and the same as a walk of typed rows
        EXPECT_EQ(std::vector<std::vector<Value>>{c.row}, f.d->query(select)) << "query";
        std::vector<Value> typed;
        f.d->eachRowTyped(select, {}, [&](const db::RowCursor& r) {
            for (int i = 0; i < r.size(); ++i)
                typed.push_back(r.value(i));
        });
        EXPECT_EQ(c.row, typed) << "eachRowTyped";
        // the recordsets: a table's, one on the program's columns, a query's
        const auto row = [&](Recordset& rs) {
            std::vector<Value> v;
            rs.moveFirst();
            for (const QString& k : columns)
                v.push_back(rs.value(k));
            return v;
        };
        Recordset whole, named, query;
        whole.openTable(*f.d, table);
        EXPECT_EQ(c.row, row(whole)) << "openTable";
        named.openTableColumns(*f.d, table, columns);
        EXPECT_EQ(c.row, row(named)) << "openTableColumns";
        query.openQuery(*f.d, select);
        EXPECT_EQ(c.row, row(query)) << "openQuery";
    }
    // a computed column has no table: its kind is its values'
    DefinedTables f;
    f.rebuiltAsSelect(QStringLiteral("PLS200203"), QStringLiteral("*"));
    EXPECT_EQ((std::vector<std::vector<Value>>{{Value(50000001)}}),
              f.d->query(QStringLiteral("SELECT SP_1 + 1 FROM PLS200203")));
}

// A column the program needs and the file lacks is refused with one sentence naming the
// column and the file's table, never an alias of the statement: qualified by an alias (with
// AS or without), by the table's name, named alone in a statement of one table, or in a join
// where only one of the tables is defined with it. Only where the statement cannot tell (two
// tables, neither defined with the column) is the column named alone.
TEST(ChangedElsewhere, AMissingColumnIsNamedWithItsTableNeverAnAlias)
{
    struct Case {
        const char* sql;
        const char* missing; // missingColumn()
    };
    const Case cases[] = {
        {"SELECT S.PRC_ID, S.SP_9 FROM PLS200203 S LEFT JOIN PLA200203 A ON A.PRC_ID = S.PRC_ID "
         "AND A.LISTA = S.LISTA LEFT JOIN PLB200203 B ON B.PRC_ID = S.PRC_ID",
         "PLS200203.SP_9"},
        {"SELECT a.Brutto, b.Ubzdr FROM PLA200203 a LEFT JOIN PLB200203 b ON b.PRC_ID = a.PRC_ID", "PLB200203.UBZDR"},
        {"SELECT A.BRUTTO, B.UBZDR FROM PLA200203 AS A, PLB200203 AS B WHERE B.PRC_ID = A.PRC_ID", "PLB200203.UBZDR"},
        {"SELECT PLB200203.UBZDR FROM main.PLB200203", "PLB200203.UBZDR"},
        {"SELECT PRC_ID, LISTA, Naz, il_z_piel FROM PLA200203 ORDER BY rowid", "PLA200203.IL_Z_PIEL"},
        {"SELECT A.BRUTTO, SP_9 FROM PLA200203 A JOIN PLS200203 S USING (PRC_ID, LISTA)", "PLS200203.SP_9"},
        {"SELECT Brutto FROM PLA200203 WHERE PRC_ID IN (SELECT PRC_ID FROM PLB200203 WHERE Ubzdr > 0)",
         "PLB200203.UBZDR"},
        {"UPDATE PLB200203 SET UBZDR = 0", "PLB200203.UBZDR"},
        {"SELECT K, UWAGI FROM ZDEFINIOWANA", "ZDEFINIOWANA.UWAGI"},
        {"SELECT UWAGI FROM PLA200203 JOIN PLS200203 USING (PRC_ID)", "UWAGI"},
        // never a common table expression: the file's table its body reads, or none
        {"WITH k AS (SELECT PRC_ID, SP_9 FROM PLS200203) SELECT SP_9 FROM k", "PLS200203.SP_9"},
        {"WITH k AS (SELECT 1 AS a) SELECT b FROM k", "b"},
        {"WITH PLA200203 AS (SELECT PRC_ID FROM PLS200203) SELECT IL_Z_PIEL FROM PLA200203", "IL_Z_PIEL"},
        // never an INSERT's target beside its SELECT, which holds the column
        {"INSERT INTO PLS200203 (PRC_ID, LISTA, SP_1) SELECT PRC_ID, LISTA, SP_1 FROM PLA200203", "PLA200203.SP_1"},
        // never a subquery's table seen from outside it, which holds the column
        {"SELECT SP_1 FROM PLA200203 a WHERE EXISTS (SELECT 1 FROM PLS200203 s WHERE s.PRC_ID = a.PRC_ID)",
         "PLA200203.SP_1"},
        // the earlier months' and the contracts' amounts: the one table that lacks it
        {"SELECT (SELECT SUM(b) FROM (SELECT BRUTTO AS b FROM PLA200203 WHERE PRC_ID = 2 UNION ALL "
         "SELECT BRUTTO AS b FROM PLA200202 WHERE PRC_ID = 2)), NULL",
         "PLA200202.BRUTTO"},
        {"SELECT (SELECT SUM(b) FROM (SELECT BRUTTO AS b FROM PLA200203 UNION ALL SELECT M AS b FROM ZDEFINIOWANA "
         "UNION ALL SELECT M AS b FROM KOPIA))",
         "KOPIA.M"},
    };
    DefinedTables f;
    // February's month, made without its gross pay, and a copy of the declared table without its amount
    f.other->Polecenie(QStringLiteral("CREATE TABLE PLA200202 AS SELECT PRC_ID, LISTA, ETAT FROM PLA200203"));
    f.other->Polecenie(QStringLiteral("CREATE TABLE KOPIA AS SELECT K, D FROM ZDEFINIOWANA"));
    f.other->exec(QStringLiteral("ALTER TABLE PLS200203 DROP COLUMN SP_9"));
    f.other->exec(QStringLiteral("ALTER TABLE PLB200203 DROP COLUMN UBZDR"));
    f.other->exec(QStringLiteral("ALTER TABLE PLA200203 DROP COLUMN IL_Z_PIEL"));
    f.other->exec(QStringLiteral("ALTER TABLE ZDEFINIOWANA DROP COLUMN UWAGI"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        const QString missing = QString::fromLatin1(c.missing);
        const QString sentence = missing.contains(QLatin1Char('.')) ? QStringLiteral("brak pola %1 w tabeli %2")
                                                                          .arg(missing.section(QLatin1Char('.'), 1),
                                                                               missing.section(QLatin1Char('.'), 0, 0))
                                                                    : QStringLiteral("brak pola ") + missing;
        for (const bool recordset : {false, true}) {
            try {
                if (recordset) {
                    Recordset rs;
                    rs.openQuery(*f.d, QString::fromLatin1(c.sql));
                } else {
                    f.d->exec(QString::fromLatin1(c.sql));
                }
                ADD_FAILURE() << "read without the column";
            } catch (const db::DataError& e) {
                EXPECT_EQ(common::FailureCause::MissingColumn, e.cause());
                EXPECT_EQ(missing, e.missingColumn());
                EXPECT_EQ(sentence, e.message());
            }
        }
    }
}

// A name of a table or a column is matched as SQLite matches it, ASCII letters in either
// case and no other letter folded: the program's definition of a month table's column and of
// a declared table's is found by "sp_1", never by "ſP_1" (a long s), which SQLite takes for
// another column.
TEST(ChangedElsewhere, TheProgramsDefinitionOfAColumnIsFoundByItsNameAsSQLiteMatchesIt)
{
    db::declareTables({DefinedTables::declared()});
    for (const char* table : {"PLS200203", "pls200203"}) {
        ASSERT_TRUE(db::definedColumn(QString::fromLatin1(table), QStringLiteral("sp_1")));
        EXPECT_EQ(QStringLiteral("SP_1"), db::definedColumn(QString::fromLatin1(table), QStringLiteral("sp_1"))->name);
        EXPECT_FALSE(db::definedColumn(QString::fromLatin1(table), QStringLiteral("\u017FP_1")));
    }
    EXPECT_TRUE(db::definedColumn(QStringLiteral("zdefiniowana"), QStringLiteral("uwagi")));
    EXPECT_FALSE(db::definedColumn(QStringLiteral("ZDEFINIOWANA"), QStringLiteral("UWAGı"))); // a dotless i
    EXPECT_FALSE(db::definedColumn(QStringLiteral("\u017FDEFINIOWANA"), QStringLiteral("UWAGI")));
}

// The program's tables are known to every connection by their definitions once the program
// registered them (as it opens its file), with no other step of the start: a connection
// opened on its own reads the sick-leave register ZW that another program rebuilt by CREATE
// TABLE ... AS SELECT (its rate declared "NUM") as the program defines it, st_proc 800000 the
// rate 80,00 %, never 800 000; the checked writes know its key.
TEST(ChangedElsewhere, AConnectionOpenedAnyWayReadsTheProgramsTablesAsTheProgramDefinesThem)
{
    core::registerProgramTables();
    TwoPrograms f([](db::Database& d) {
        d.Polecenie(QStringLiteral("CREATE TABLE ZW (prc_id SHORT, Data DATE, data_do DATE, st_proc NUM)"));
        d.exec(QStringLiteral("INSERT INTO ZW VALUES (1, '2002-03-04', '2002-03-08', 800000)"));
        d.Polecenie(QStringLiteral("CREATE TABLE ZW_NEW AS SELECT * FROM ZW"));
        d.Polecenie(QStringLiteral("DROP TABLE ZW"));
        d.exec(QStringLiteral("ALTER TABLE ZW_NEW RENAME TO ZW"));
    });
    EXPECT_TRUE(db::definedTable(QStringLiteral("zw")));
    EXPECT_TRUE(db::declaredKey(QStringLiteral("sz_pl")));
    const Value rate(Currency::fromUnits(80));
    EXPECT_EQ(rate, f.other->scalar(QStringLiteral("SELECT st_proc FROM ZW")));
    Recordset rs;
    rs.openTable(*f.other, QStringLiteral("ZW"));
    EXPECT_EQ(Kind::Currency, rs.fieldInfo(rs.fieldIndex(QStringLiteral("ST_PROC"))).kind);
    EXPECT_EQ(rate, rs.value(QStringLiteral("st_proc")));
}

// A name of one of the program's tables that the file gives to a view is refused, with one
// sentence naming it, as the statement that reads it is prepared: never read by the types its
// copy declares, never run (the view over an endless query ends nothing), on every way of
// reading; a view of another name is read as before.
TEST(ChangedElsewhere, AViewUnderAProgramTablesNameIsRefusedBeforeAnyRowIsRead)
{
    // ZW defined as a program defines its tables
    db::declareTables(
        {dbtest::table("ZW", {dbtest::col("prc_id", Kind::Short), dbtest::col("st_proc", Kind::Currency)})});
    TwoPrograms f([](db::Database& d) {
        d.Polecenie(QStringLiteral("CREATE TABLE KOPIA (prc_id NUM, st_proc NUM)"));
        d.exec(QStringLiteral("INSERT INTO KOPIA VALUES (1, 800000)"));
        d.Polecenie(QStringLiteral("CREATE VIEW ZW AS SELECT prc_id, st_proc FROM KOPIA"));
        d.Polecenie(QStringLiteral("CREATE VIEW PLS200203 AS WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL "
                                   "SELECT n + 1 FROM r) SELECT n AS PRC_ID, n AS SP_1 FROM r"));
        d.Polecenie(QStringLiteral("CREATE VIEW INNY AS SELECT prc_id, st_proc FROM KOPIA"));
    });
    struct Case {
        const char* sql;
        const char* view;
    };
    const Case cases[] = {
        {"SELECT st_proc FROM ZW", "ZW"},
        {"SELECT COUNT(*) FROM zw", "zw"}, // as the statement names it
        {"SELECT 1 WHERE EXISTS (SELECT 1 FROM ZW)", "ZW"},
        {"SELECT SUM(SP_1) FROM PLS200203 ORDER BY 1", "PLS200203"},
        {"SELECT * FROM INNY JOIN PLS200203 USING (PRC_ID)", "PLS200203"},
        // a write to it, which SQLite would refuse in its own words
        {"INSERT INTO ZW (prc_id, st_proc) VALUES (2, 0)", "ZW"},
        {"UPDATE zw SET st_proc = 0", "zw"},
        {"DELETE FROM ZW WHERE prc_id = 1", "ZW"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        const QString sentence =
            QStringLiteral("w pliku bazy danych nazwę tabeli %1 nosi widok, a nie tabela").arg(QLatin1String(c.view));
        const std::vector<std::function<void()>> ways{
            [&] { f.other->query(QString::fromLatin1(c.sql)); },
            [&] { f.other->eachRowTyped(QString::fromLatin1(c.sql), {}, [](const db::RowCursor&) {}); },
            [&] {
                Recordset rs;
                rs.openQuery(*f.other, QString::fromLatin1(c.sql));
            },
        };
        for (const auto& way : ways) {
            try {
                way();
                ADD_FAILURE() << "read";
            } catch (const db::DataError& e) {
                EXPECT_EQ(sentence, e.message());
                EXPECT_EQ(QString::fromLatin1(c.view), e.notATable());
            }
        }
    }
    Recordset rs;
    EXPECT_THROW(rs.openTable(*f.other, QStringLiteral("ZW")), db::DataError);
    EXPECT_EQ(Value(800000), f.other->scalar(QStringLiteral("SELECT st_proc FROM INNY")));
    EXPECT_EQ(Value(1), f.other->scalar(QStringLiteral("SELECT COUNT(*) FROM KOPIA")));
}

// A common table expression of a statement and a trigger of the file bear their own names:
// one named like a program's table is no view, whether the file holds no table of that name
// or a view of it, and is read and run as SQLite reads and runs it.
TEST(ChangedElsewhere, ACommonTableExpressionOrATriggerNamedLikeAProgramsTableIsNoView)
{
    core::registerProgramTables();
    TwoPrograms f([](db::Database& d) {
        d.Polecenie(QStringLiteral("CREATE TABLE KOPIA (prc_id NUM, st_proc NUM)"));
        d.exec(QStringLiteral("INSERT INTO KOPIA VALUES (1, 10)"));
        d.Polecenie(QStringLiteral("CREATE VIEW ZW AS SELECT prc_id, st_proc FROM KOPIA"));
        // PRACSK is a name of the program's tables, and the file holds no table of it
        d.Polecenie(QStringLiteral("CREATE TRIGGER PRACSK AFTER INSERT ON KOPIA BEGIN UPDATE KOPIA SET st_proc = "
                                   "(SELECT MAX(st_proc) FROM KOPIA) + 1 WHERE prc_id = NEW.prc_id; END"));
    });
    ASSERT_TRUE(db::definedTable(QStringLiteral("PRACSK")));
    EXPECT_EQ(Value(5),
              f.other->scalar(QStringLiteral("WITH PRACSK AS (SELECT 5 AS PRC_ID) SELECT PRC_ID FROM PRACSK")));
    EXPECT_EQ(Value(7), f.other->scalar(QStringLiteral("WITH ZW AS (SELECT 7 AS st_proc) SELECT st_proc FROM ZW")));
    Recordset rs;
    rs.openQuery(*f.other, QStringLiteral("WITH zw AS (SELECT prc_id FROM KOPIA) SELECT COUNT(*) AS n FROM zw"));
    EXPECT_EQ(Value(1), rs.value(QStringLiteral("n")));
    f.other->exec(QStringLiteral("INSERT INTO KOPIA VALUES (2, 0)"));
    EXPECT_EQ(Value(11), f.other->scalar(QStringLiteral("SELECT st_proc FROM KOPIA WHERE prc_id = 2")));
}

// A module of virtual tables of another program: each of its tables keeps its rows in an
// ordinary table named after it ("M_PRACY"), which SQLite reports as that virtual table's
// shadow table on a connection that knows the module. Counts the readings of its tables.
namespace innyModul {

int czytania = 0;

int polacz(sqlite3* c, void*, int, const char* const*, sqlite3_vtab** out, char**)
{
    const int rc = sqlite3_declare_vtab(c, "CREATE TABLE x (PRC_ID)");
    if (rc != SQLITE_OK)
        return rc;
    *out = static_cast<sqlite3_vtab*>(sqlite3_malloc(sizeof(sqlite3_vtab)));
    std::memset(*out, 0, sizeof(sqlite3_vtab));
    return SQLITE_OK;
}

int utworz(sqlite3* c, void* aux, int argc, const char* const* argv, sqlite3_vtab** out, char** blad)
{
    char* sql = sqlite3_mprintf("CREATE TABLE \"%w_PRACY\" (PRC_ID)", argv[2]);
    const int rc = sqlite3_exec(c, sql, nullptr, nullptr, nullptr);
    sqlite3_free(sql);
    return rc != SQLITE_OK ? rc : polacz(c, aux, argc, argv, out, blad);
}

int otworz(sqlite3_vtab*, sqlite3_vtab_cursor** k)
{
    ++czytania;
    *k = static_cast<sqlite3_vtab_cursor*>(sqlite3_malloc(sizeof(sqlite3_vtab_cursor)));
    std::memset(*k, 0, sizeof(sqlite3_vtab_cursor));
    return SQLITE_OK;
}

sqlite3_module definicja()
{
    sqlite3_module m{};
    m.iVersion = 3;
    m.xCreate = utworz;
    m.xConnect = polacz;
    m.xBestIndex = [](sqlite3_vtab*, sqlite3_index_info*) { return SQLITE_OK; };
    m.xDisconnect = [](sqlite3_vtab* v) {
        sqlite3_free(v);
        return SQLITE_OK;
    };
    m.xDestroy = m.xDisconnect;
    m.xOpen = otworz;
    m.xClose = [](sqlite3_vtab_cursor* k) {
        sqlite3_free(k);
        return SQLITE_OK;
    };
    m.xFilter = [](sqlite3_vtab_cursor*, int, const char*, int, sqlite3_value**) { return SQLITE_OK; };
    m.xNext = [](sqlite3_vtab_cursor*) { return SQLITE_OK; };
    m.xEof = [](sqlite3_vtab_cursor*) { return 1; };
    m.xColumn = [](sqlite3_vtab_cursor*, sqlite3_context*, int) { return SQLITE_OK; };
    m.xRowid = [](sqlite3_vtab_cursor*, sqlite3_int64* r) {
        *r = 0;
        return SQLITE_OK;
    };
    m.xShadowName = [](const char* nazwa) { return int(sqlite3_stricmp(nazwa, "PRACY") == 0); };
    return m;
}

const sqlite3_module modul = definicja();

} // namespace innyModul

// A file another program made with virtual tables under names of the program's tables, by
// SQLite's own connection: US, the tax offices, an FTS5 index whose rows are a view of the
// users' names and password hashes; PRACDP, the employees, one over a view of an endless
// query; INNA, of no name of the program's, over the same view; and M, of that program's own
// module, whose table M_PRACY bears the name of a table of the program's.
struct PlikZTabelamiWirtualnymi {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("Inny.db"));
    static inline const QString hasz = QStringLiteral("HASZ-HASLA-ADMINA");

    PlikZTabelamiWirtualnymi()
    {
        core::registerProgramTables(); // the program's definitions, as the program has them
        sqlite3* c = nullptr;
        EXPECT_EQ(SQLITE_OK, sqlite3_open(path.toUtf8().constData(), &c));
        sqlite3_create_module(c, "inny", &innyModul::modul, nullptr);
        const QString sql =
            QStringLiteral("CREATE TABLE UZYTKOWNICY (Nazwa TEXT, haslo TEXT, Typ SHORT);"
                           "INSERT INTO UZYTKOWNICY VALUES ('Admin', '%1', 0);"
                           "CREATE VIEW UZ_WIDOK AS SELECT 3 AS US_ID, haslo AS Nazwa FROM UZYTKOWNICY;"
                           "CREATE VIRTUAL TABLE US USING fts5(US_ID, Nazwa, content='UZ_WIDOK');"
                           "CREATE VIEW BEZ_KONCA AS WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) "
                           "SELECT n AS PRC_ID, 'x' AS Naz FROM r;"
                           "CREATE VIRTUAL TABLE PRACDP USING fts5(PRC_ID, Naz, content='BEZ_KONCA');"
                           "CREATE VIRTUAL TABLE INNA USING fts5(PRC_ID, content='BEZ_KONCA');"
                           "CREATE VIRTUAL TABLE M USING inny;"
                           "INSERT INTO M_PRACY VALUES (1);")
                .arg(hasz);
        char* blad = nullptr;
        EXPECT_EQ(SQLITE_OK, sqlite3_exec(c, sql.toUtf8().constData(), nullptr, nullptr, &blad)) << blad;
        sqlite3_free(blad);
        sqlite3_close(c);
    }
    // The program's connection on the file, knowing the other program's module too (the
    // program's own knows none): SQLite reports M_PRACY as M's shadow table once it reads the
    // file's structure knowing the module, here after the other program changed it.
    std::unique_ptr<db::Database> otworz() const
    {
        auto d = db::Database::openExisting(path);
        sqlite3_create_module(db::detail::handleOf(*d), "inny", &innyModul::modul, nullptr);
        sqlite3* c = nullptr;
        EXPECT_EQ(SQLITE_OK, sqlite3_open(path.toUtf8().constData(), &c));
        EXPECT_EQ(SQLITE_OK, sqlite3_exec(c, "CREATE TABLE ZMIANA (x)", nullptr, nullptr, nullptr));
        sqlite3_close(c);
        return d;
    }
};

// A statement or a recordset refused with the sentence that names the table (and nothing read);
// "" when it ran.
QString odmowa(const std::function<void()>& czytaj)
{
    try {
        czytaj();
        return {};
    } catch (const db::DataError& e) {
        return e.notATable() + QStringLiteral(": ") + e.message();
    }
}

// Only an ordinary table is read under a name of the program's tables: a virtual table or a
// virtual table's shadow table under one is refused with one sentence naming it before its
// module runs anything, on every way of reading and writing (the tax offices' FTS5 index over
// the users' password hashes shows none, the one over an endless query ends at once), and a
// virtual table of another name is never connected either: the connection knows no module of
// virtual tables.
TEST(ChangedElsewhere, AVirtualTableOrItsShadowTableUnderAProgramTablesNameIsRefusedBeforeItsModuleRuns)
{
    const PlikZTabelamiWirtualnymi plik;
    const auto d = plik.otworz();
    innyModul::czytania = 0;
    const QString wirtualna = QStringLiteral("%1: w pliku bazy danych nazwę tabeli %1 nosi tabela wirtualna, a nie "
                                             "zwykła tabela");
    const QString pomocnicza = QStringLiteral("M_PRACY: w pliku bazy danych nazwę tabeli M_PRACY nosi tabela "
                                              "pomocnicza tabeli wirtualnej M, a nie zwykła tabela");
    struct Przypadek {
        const char* sql;
        QString zdanie;
    };
    const Przypadek przypadki[] = {
        {"SELECT Nazwa FROM US WHERE US_ID = 3 LIMIT 1", wirtualna.arg(QStringLiteral("US"))},
        {"SELECT * FROM us WHERE us MATCH 'Admin'", wirtualna.arg(QStringLiteral("us"))},
        {"SELECT COUNT(*) FROM PRACDP", wirtualna.arg(QStringLiteral("PRACDP"))},
        {"SELECT 1 WHERE EXISTS (SELECT 1 FROM main.PRACDP)", wirtualna.arg(QStringLiteral("PRACDP"))},
        {"SELECT name FROM pragma_table_info('PRACDP')", wirtualna.arg(QStringLiteral("PRACDP"))},
        {"INSERT INTO US (US_ID, Nazwa) VALUES (4, 'x')", wirtualna.arg(QStringLiteral("US"))},
        {"UPDATE PRACDP SET Naz = 'y'", wirtualna.arg(QStringLiteral("PRACDP"))},
        {"DELETE FROM US", wirtualna.arg(QStringLiteral("US"))},
        {"SELECT PRC_ID FROM M_PRACY", pomocnicza},
        {"UPDATE M_PRACY SET PRC_ID = 2", pomocnicza},
    };
    const auto poczatek = std::chrono::steady_clock::now();
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.sql);
        const QString sql = QString::fromLatin1(p.sql);
        EXPECT_EQ(p.zdanie, odmowa([&] { d->query(sql); }));
        EXPECT_EQ(p.zdanie, odmowa([&] { d->eachRowTyped(sql, {}, [](const db::RowCursor&) {}); }));
        EXPECT_EQ(p.zdanie, odmowa([&] {
                      Recordset rs;
                      rs.openQuery(*d, sql);
                  }));
    }
    for (const QString& tabela : {QStringLiteral("US"), QStringLiteral("PRACDP"), QStringLiteral("M_PRACY")}) {
        SCOPED_TRACE(tabela.toStdString());
        EXPECT_EQ(tabela == QLatin1String("M_PRACY") ? pomocnicza : wirtualna.arg(tabela), odmowa([&] {
                      Recordset rs;
                      rs.openTable(*d, tabela);
                  }));
    }
    try {
        d->query(QStringLiteral("SELECT PRC_ID FROM INNA"));
        ADD_FAILURE() << "read";
    } catch (const db::DataError& e) {
        EXPECT_EQ(QStringLiteral("plik bazy danych używa tabeli wirtualnej modułu fts5, której program nie odczytuje "
                                 "ani nie zapisuje"),
                  e.message());
    }
    EXPECT_LT(std::chrono::steady_clock::now() - poczatek, std::chrono::seconds(10));
    EXPECT_EQ(0, innyModul::czytania);
    EXPECT_EQ(Value(1), d->scalar(QStringLiteral("SELECT COUNT(*) FROM UZYTKOWNICY")));
}

// A view of the file that uses what the connection does not run for a file's own statements
// (a function or a virtual table SQLite does not call harmless) is told in Polish, naming the view.
TEST(ChangedElsewhere, AViewUsingWhatTheConnectionDoesNotRunForTheFileIsToldInPolish)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Inny.db"));
    sqlite3* c = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open(path.toUtf8().constData(), &c));
    EXPECT_EQ(SQLITE_OK, sqlite3_exec(c,
                                      "CREATE VIEW FUNKCJA AS SELECT load_extension('x') AS a;"
                                      "CREATE VIEW TABELE AS SELECT name FROM pragma_table_list;",
                                      nullptr, nullptr, nullptr));
    sqlite3_close(c);
    const auto d = db::Database::openExisting(path);
    const QString zdanie = QStringLiteral("widok %1 zapisany w pliku bazy danych używa %2, na co program nie "
                                          "pozwala poleceniom zapisanym w pliku");
    for (const auto& [widok, co] : {std::pair{"FUNKCJA", "funkcji load_extension()"},
                                    std::pair{"TABELE", "tabeli wirtualnej pragma_table_list"}}) {
        SCOPED_TRACE(widok);
        try {
            d->query(QStringLiteral("SELECT * FROM ") + QLatin1String(widok));
            ADD_FAILURE() << "read";
        } catch (const db::DataError& e) {
            EXPECT_EQ(zdanie.arg(QLatin1String(widok), QLatin1String(co)), e.message());
        }
    }
}

// The connection opened again after a write refused as read-only is opened as the first one
// was: SQLite's precautions for a file from elsewhere, no module of virtual tables but the
// program's json_each, and the same refusals.
TEST(ChangedElsewhere, AConnectionOpenedAgainIsConfiguredAsTheFirstAndRefusesTheSame)
{
    const PlikZTabelamiWirtualnymi plik;
    const auto d = db::Database::openExisting(plik.path);
    const auto jak = [&] {
        sqlite3* h = db::detail::handleOf(*d);
        QStringList s;
        for (const auto& [nazwa, opcja] :
             {std::pair{"defensive", SQLITE_DBCONFIG_DEFENSIVE},
              std::pair{"trusted_schema", SQLITE_DBCONFIG_TRUSTED_SCHEMA},
              std::pair{"dqs_dml", SQLITE_DBCONFIG_DQS_DML}, std::pair{"dqs_ddl", SQLITE_DBCONFIG_DQS_DDL}}) {
            int v = -1;
            sqlite3_db_config(h, opcja, -1, &v);
            s << QStringLiteral("%1=%2").arg(QLatin1String(nazwa)).arg(v);
        }
        for (const char* p : {"cell_size_check", "mmap_size", "busy_timeout"})
            s << QStringLiteral("%1=%2").arg(QLatin1String(p),
                                             d->scalar(QStringLiteral("PRAGMA %1").arg(QLatin1String(p))).toText());
        s << QStringLiteral("modules=")
                 + d->scalar(QStringLiteral("SELECT group_concat(name) FROM pragma_module_list "
                                            "WHERE name NOT LIKE 'pragma\\_%' ESCAPE '\\'"))
                       .toText();
        s << odmowa([&] { d->query(QStringLiteral("SELECT Nazwa FROM US")); });
        s << odmowa([&] {
            Recordset rs;
            rs.openTable(*d, QStringLiteral("PRACDP"));
        });
        return s;
    };
    const QStringList pierwsze = jak();
    EXPECT_EQ(
        (QStringList{QStringLiteral("defensive=1"), QStringLiteral("trusted_schema=0"), QStringLiteral("dqs_dml=0"),
                     QStringLiteral("dqs_ddl=0"), QStringLiteral("cell_size_check=1"), QStringLiteral("mmap_size=0"),
                     QStringLiteral("busy_timeout=5000"), QStringLiteral("modules=json_each"),
                     QStringLiteral("US: w pliku bazy danych nazwę tabeli US nosi tabela wirtualna, a nie zwykła "
                                    "tabela"),
                     QStringLiteral("PRACDP: w pliku bazy danych nazwę tabeli PRACDP nosi tabela wirtualna, a "
                                    "nie zwykła tabela")}),
        pierwsze);
    const long long otwarcie = d->fileState().opening;
    d->refusedAsReadOnly(); // as a write refused as read-only leaves it
    d->scalar(QStringLiteral("SELECT 1"));
    EXPECT_EQ(otwarcie + 1, d->fileState().opening);
    EXPECT_EQ(pierwsze, jak());
}

} // namespace
