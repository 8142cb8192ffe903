#include "DbFixture.h"

#include "db/DataError.h"
#include "db/NetworkJournal.h"
#include "db/Schema.h"
#include "db/Storage.h"
#include "db/TempTable.h"
#include "db/Transaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <bit>
#include <functional>
#include <sqlite3.h>
#include "support/JakoNobody.h"
#include "ui/ErrorBoundary.h"
#include <gtest/gtest.h>

#include <sys/stat.h>

using db::DataError;
using db::Kind;
using db::Recordset;
using db::Value;
using dbtest::col;
using dbtest::table;

namespace {

TEST(Database, OpeningAMissingFileIsAnErrorAndCreatesNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Morwik.db"));
    EXPECT_THROW(db::Database::openExisting(path), DataError);
    EXPECT_FALSE(QFile::exists(path));

    db::Database::openOrCreate(path)->exec(QStringLiteral("CREATE TABLE KON (NUM SHORT)"));
    auto d = db::Database::openExisting(path);
    EXPECT_TRUE(d->tableExists(QStringLiteral("kon")));
    EXPECT_EQ(QStringList{QStringLiteral("KON")}, d->tables());

    const QString notADatabase = dir.filePath(QStringLiteral("notatka.txt"));
    QFile f(notADatabase);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    f.close();
    EXPECT_THROW(db::Database::openExisting(notADatabase), DataError);
}

TEST(Database, InMemoryDatabasesArePrivate)
{
    auto a = db::Database::openMemory();
    auto b = db::Database::openMemory();
    a->exec(QStringLiteral("CREATE TABLE T (A SHORT)"));
    EXPECT_TRUE(a->tableExists(QStringLiteral("T")));
    EXPECT_FALSE(b->tableExists(QStringLiteral("T")));
}

TEST(Database, DefinitionStatementsDeclareKindsThatKeepValuesExact)
{
    auto d = db::Database::openMemory();
    d->Polecenie(QStringLiteral("CREATE TABLE X (A MEMO, B CURRENCY, C DATE, [D E] TEXT(5), \"F\" CHAR(2) NOT NULL);"));
    d->exec(QStringLiteral("INSERT INTO X (A, B, C, F) VALUES (?, ?, ?, ?)"),
            {"007", Currency::fromRaw(1250), QDate(2002, 3, 5), "01"});
    Recordset rs;
    rs.openTable(*d, QStringLiteral("X"));
    EXPECT_EQ(Kind::Memo, rs.fieldInfo(0).kind);
    EXPECT_EQ(Kind::Text, rs.fieldInfo(3).kind);
    EXPECT_EQ(5, rs.fieldInfo(3).size);
    EXPECT_EQ(Kind::Char, rs.fieldInfo(4).kind);
    EXPECT_EQ(Value("007"), rs.value(QStringLiteral("A")));
    EXPECT_EQ(Value(Currency::fromRaw(1250)), rs.value(QStringLiteral("B")));
    EXPECT_EQ(QStringLiteral("0,125"), rs.text(QStringLiteral("B")));
    EXPECT_EQ(Value(QDate(2002, 3, 5)), rs.value(QStringLiteral("C")));
    EXPECT_EQ(Value("2002-03-05"), d->scalar(QStringLiteral("SELECT CAST(C AS TEXT) FROM X"))); // no time
    EXPECT_EQ(Value(QStringLiteral("MEMO TEXT")),
              d->scalar(QStringLiteral("SELECT type FROM pragma_table_info('X') WHERE name = 'A'")));

    d->Polecenie(QStringLiteral("ALTER TABLE X ADD G MEMO"));
    d->Polecenie(QStringLiteral("ALTER TABLE X ADD COLUMN H SHORT"));
    d->exec(QStringLiteral("UPDATE X SET G = '0012'"));
    EXPECT_EQ(Value("0012"), d->scalar(QStringLiteral("SELECT G FROM X")));
    d->Polecenie(QStringLiteral("DROP TABLE X"));
    EXPECT_FALSE(d->tableExists(QStringLiteral("X")));
    EXPECT_THROW(d->Polecenie(QStringLiteral("DROP TABLE X")), DataError);
    try {
        d->Polecenie(QStringLiteral("CREATE TABLE 'Y (A SHORT)"));
        FAIL();
    } catch (const DataError& e) {
        EXPECT_EQ(QStringLiteral("CREATE TABLE 'Y (A SHORT)"), e.statement());
    }
}

TEST(Database, TheStructureUpdateCanCreateATableAndThenAddAndWidenColumns)
{
    auto d = db::Database::openMemory();
    d->Polecenie(QStringLiteral("CREATE TABLE NOWA;"));
    d->Polecenie(QStringLiteral("ALTER TABLE NOWA ADD NAZWA TEXT(50);"));
    d->Polecenie(QStringLiteral("ALTER TABLE NOWA ADD KWOTA CURRENCY;"));
    d->exec(QStringLiteral("CREATE INDEX NOWA_NAZWA ON NOWA (NAZWA)"));
    d->exec(QStringLiteral("INSERT INTO NOWA (NAZWA, KWOTA) VALUES ('Żółw', 5)"));
    Recordset rs;
    rs.openTable(*d, QStringLiteral("NOWA"));
    ASSERT_EQ(2, rs.fieldCount()); // the stand-in column is gone
    rs.setValue(QStringLiteral("KWOTA"), 7);

    d->Polecenie(QStringLiteral("ALTER TABLE NOWA ALTER COLUMN NAZWA TEXT(100);"));
    const auto t = d->query(QStringLiteral("SELECT type FROM pragma_table_info('NOWA') ORDER BY cid"));
    EXPECT_EQ(Value("TEXT(100)"), t[0][0]);
    EXPECT_EQ(Value("CURRENCY"), t[1][0]);
    EXPECT_EQ(Value("Żółw"), d->scalar(QStringLiteral("SELECT NAZWA FROM NOWA")));
    EXPECT_EQ(Value(1), d->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'NOWA_NAZWA'")));
    rs.updateBatch(); // the row keeps its row id through the rebuild
    EXPECT_EQ(Value(Currency::fromUnits(7)), d->scalar(QStringLiteral("SELECT KWOTA FROM NOWA")));
    EXPECT_THROW(d->Polecenie(QStringLiteral("ALTER TABLE NOWA ALTER COLUMN BRAK SHORT")), DataError);
    // a column without a type word (a yes/no column of the dump) is refused, not added untyped
    EXPECT_THROW(d->Polecenie(QStringLiteral("ALTER TABLE NOWA ADD TAK_NIE ;")), DataError);
    EXPECT_THROW(d->Polecenie(QStringLiteral("CREATE TABLE INNA (A SHORT, B)")), DataError);
    EXPECT_EQ(2, d->query(QStringLiteral("SELECT name FROM pragma_table_info('NOWA')")).size());
}

// The names of a query's columns come from its kept statement: a column added afterwards is
// among them the next time they are asked for, and the query reads rows as before.
TEST(Database, AQueryNamesItsColumnsInTableOrderAndSeesAnAddedColumn)
{
    auto d = db::Database::openMemory();
    d->Polecenie(QStringLiteral("CREATE TABLE PLA (PRC_ID INTEGER, Lista TEXT(1), Kup CURRENCY)"));
    d->exec(QStringLiteral("INSERT INTO PLA (PRC_ID, Lista, Kup) VALUES (7, 'A', 12)"));
    const QString sql = QStringLiteral("SELECT * FROM PLA WHERE PRC_ID = ?");
    EXPECT_EQ(QStringList({"PRC_ID", "Lista", "Kup"}), d->columnNames(sql));
    EXPECT_EQ(3, d->query(sql, {7}).front().size());
    EXPECT_EQ(QStringList({"n"}), d->columnNames(QStringLiteral("SELECT count(*) AS n FROM PLA")));

    d->Polecenie(QStringLiteral("ALTER TABLE PLA ADD Podatek CURRENCY;"));
    EXPECT_EQ(QStringList({"PRC_ID", "Lista", "Kup", "Podatek"}), d->columnNames(sql));
    EXPECT_EQ(4, d->query(sql, {7}).front().size());
    EXPECT_THROW(d->columnNames(QStringLiteral("SELECT * FROM BRAK")), DataError);
}

TEST(Database, AKeyWidenedToIntegerKeepsEveryRowIdAndEveryRowItsOwnValues)
{
    auto d = db::Database::openMemory();
    d->Polecenie(QStringLiteral("CREATE TABLE KON (Num SHORT NOT NULL, Wart TEXT(20), PRIMARY KEY (Num))"));
    // row ids 1, 2, 3 hold settings 6, 5, 700
    for (const auto& [num, wart] : {std::pair{6, "szósty"}, {5, "piąty"}, {700, "archiwum"}})
        d->exec(QStringLiteral("INSERT INTO KON (Num, Wart) VALUES (?, ?)"), {num, wart});
    Recordset kon;
    kon.openTable(*d, QStringLiteral("KON"));

    d->Polecenie(QStringLiteral("ALTER TABLE KON ALTER COLUMN Num INTEGER;"));
    EXPECT_EQ(Value("6,5,700"),
              d->scalar(QStringLiteral("SELECT group_concat(Num) FROM (SELECT Num FROM KON ORDER BY rowid)")));
    // the key did not become the row id: a row can still be numbered apart from its key
    d->exec(QStringLiteral("INSERT INTO KON (rowid, Num, Wart) VALUES (10, 7, 'siódmy')"));
    EXPECT_EQ(Value(10), d->scalar(QStringLiteral("SELECT rowid FROM KON WHERE Num = 7")));

    // the recordset opened before the rebuild, and one opened after it, write each setting to its own row
    ASSERT_TRUE(kon.findFirst(db::eq(QStringLiteral("Num"), 5)));
    kon.setValue(QStringLiteral("Wart"), "5 nowy");
    kon.updateBatch();
    Recordset po;
    po.openTable(*d, QStringLiteral("KON"));
    ASSERT_TRUE(po.findFirst(db::eq(QStringLiteral("Num"), 6)));
    po.setValue(QStringLiteral("Wart"), "6 nowy");
    po.updateBatch();
    EXPECT_EQ(Value("5 nowy"), d->scalar(QStringLiteral("SELECT Wart FROM KON WHERE Num = 5")));
    EXPECT_EQ(Value("6 nowy"), d->scalar(QStringLiteral("SELECT Wart FROM KON WHERE Num = 6")));
    EXPECT_EQ(Value(4), d->scalar(QStringLiteral("SELECT count(*) FROM KON")));

    // a table created with a lone INTEGER key, by either way, keeps row ids of its own too
    d->Polecenie(QStringLiteral("CREATE TABLE NOWA (ID INTEGER PRIMARY KEY, A TEXT(5))"));
    db::ensureSchema(*d, {{QStringLiteral("INNA"), {{QStringLiteral("ID"), Kind::Integer, 0, true, true}}, {}, {}}});
    for (const QString t : {"NOWA", "INNA"}) {
        d->exec(QStringLiteral("INSERT INTO %1 (rowid, ID) VALUES (3, 9)").arg(t));
        EXPECT_EQ(Value(3), d->scalar(QStringLiteral("SELECT rowid FROM %1 WHERE ID = 9").arg(t))) << t.toStdString();
        Recordset rs;
        rs.openTable(*d, t);
        EXPECT_EQ(Kind::Integer, rs.fieldInfo(0).kind);
    }
}

TEST(Database, AFileDatabaseWritesAheadToALogThatANormalCloseRemoves)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Welmar.mdb"));
    {
        auto d = db::Database::openOrCreate(path);
        d->exec(QStringLiteral("CREATE TABLE KON (Num SHORT, Wart TEXT(20))"));
        d->exec(QStringLiteral("INSERT INTO KON VALUES (1, 'a')"));
        EXPECT_EQ(Value("wal"), d->scalar(QStringLiteral("PRAGMA journal_mode")));
        EXPECT_EQ(Value(2), d->scalar(QStringLiteral("PRAGMA synchronous"))); // FULL
        EXPECT_EQ(Value(5000), d->scalar(QStringLiteral("PRAGMA busy_timeout")));
        EXPECT_TRUE(QFile::exists(path + QStringLiteral("-wal")));
    }
    EXPECT_FALSE(QFile::exists(path + QStringLiteral("-wal")));
    EXPECT_FALSE(QFile::exists(path + QStringLiteral("-shm")));
    EXPECT_EQ(Value(1), db::Database::openExisting(path)->scalar(QStringLiteral("SELECT count(*) FROM KON")));
}

TEST(Database, MoneySumsAreExact)
{
    auto d = dbtest::with({table("PLA", {col("PRC_ID", Kind::Short), col("BRUTTO", Kind::Currency)})});
    {
        Recordset rs;
        rs.openTable(*d, QStringLiteral("PLA"));
        for (int i = 0; i < 10000; ++i) {
            rs.addNew();
            rs.setValue(QStringLiteral("PRC_ID"), i % 7);
            rs.setValue(QStringLiteral("BRUTTO"), "0,01");
        }
        rs.updateBatch();
    }
    Recordset sum;
    sum.openQuery(*d, QStringLiteral("SELECT SUM(BRUTTO) AS RAZEM FROM PLA"), {},
                  {{QStringLiteral("RAZEM"), Kind::Currency, 0}});
    EXPECT_EQ(Value(Currency::fromUnits(100)), sum.value(QStringLiteral("RAZEM")));
    EXPECT_EQ(QStringLiteral("100,00"), sum.money(QStringLiteral("RAZEM")).toString(2));
    // a plain column of a query reads as its declared kind
    EXPECT_EQ(Value(Currency::fromCents(1)), d->scalar(QStringLiteral("SELECT BRUTTO FROM PLA LIMIT 1")));
}

// A walk's cursor gives every column's value as eachRow gives it, and in parts the same:
// its type, its whole number, its floating-point number and its text, one by one or all in
// one step. The rows hold values of every kind, stored as their kind keeps them and as
// another class (a text in a number column, a number in a text column, a date that is
// none), texts with Polish letters, a first U+FEFF, U+FFFE/U+FFFF and bytes that are no
// UTF-8, and a computed column of no kind.
TEST(Database, AWalksCursorReadsEveryColumnAsTheRowsValues)
{
    auto d = dbtest::with(
        {table("T", {col("N", Kind::Integer), col("B", Kind::Byte), col("K", Kind::Currency), col("D", Kind::Date),
                     col("X", Kind::Double), col("T", Kind::Text, 50), col("M", Kind::Memo)})});
    const QString bom(QChar(0xFEFF));
    const std::vector<std::vector<Value>> rows = {
        {7, 255, Currency::fromRaw(123456789), QDate(2002, 3, 31), 2.5, "Łukasz", "Wiśniewski-1"},
        {Value(), Value(), Value(), Value(), Value(), Value(), Value()},
        {-(std::int64_t(1) << 40), 0, Currency::fromRaw(-1), "05-03-2002", -0.0, "", " "},
        {"abc", "12", "12,50", "zła data", "3,25", 7, 2.5},
        {2.5, 3.5, 0.5, "2002-02-30", 4, bom + QStringLiteral("Nowak"),
         QStringLiteral("a") + QChar(0xFFFE) + "b" + QChar(0xFFFF)},
        {"007", Value(), Value(), "2000-02-29", Value(), QStringLiteral("Żółć") + bom + "€", "😀 x"},
    };
    for (const auto& r : rows)
        d->exec(QStringLiteral("INSERT INTO T VALUES (?, ?, ?, ?, ?, ?, ?)"), r);
    // texts that are no UTF-8: a lone continuation byte, a sequence cut short, an overlong form
    d->exec(QStringLiteral("INSERT INTO T (N, T, M) VALUES (1, CAST(X'41FF42' AS TEXT), CAST(X'C5' AS TEXT)), "
                           "(2, CAST(X'C0AF' AS TEXT), CAST(X'EFBBBF41C581' AS TEXT))"));
    const QString sql = QStringLiteral("SELECT *, N || 'x' AS Z, N * 2 AS W, X / 2 AS R FROM T ORDER BY rowid");
    const std::vector<std::vector<Value>> expected = d->query(sql);
    ASSERT_EQ(rows.size() + 2, expected.size());
    std::size_t row = 0;
    QString texts;
    const int n = d->eachRowTyped(sql, {}, [&](const db::RowCursor& c) {
        ASSERT_LT(row, expected.size());
        for (int i = 0; i < c.size(); ++i) {
            const Value& v = expected[row][std::size_t(i)];
            SCOPED_TRACE(testing::Message() << "row " << row << ", column " << i);
            EXPECT_EQ(v, c.value(i));
            EXPECT_EQ(v.type(), c.type(i));
            switch (v.type()) {
            case db::ValueType::Int:
                EXPECT_EQ(v.toInt(), c.whole(i));
                break;
            case db::ValueType::Money:
                EXPECT_EQ(v.toMoney().raw(), c.whole(i));
                break;
            case db::ValueType::Date:
                EXPECT_EQ(v.toDate().toJulianDay(), c.whole(i));
                break;
            case db::ValueType::Double:
                EXPECT_EQ(v.toDouble(), c.real(i));
                break;
            default:
                EXPECT_EQ(0, c.whole(i));
            }
            // the value's text, whole number and money without a value made
            EXPECT_EQ(v.toText(), c.text(i));
            EXPECT_EQ(v.toInt(), c.integer(i));
            EXPECT_EQ(v.toMoney(), c.money(i));
            // appended after what the buffer holds, which stays as it was
            const QString before = texts;
            c.appendText(i, texts);
            EXPECT_EQ(before + v.toText(), texts);
            // all in one step: the text appended only for a text, its length the number
            std::int64_t number = -1;
            QString taken = before;
            EXPECT_EQ(v.type(), c.take(i, number, taken));
            EXPECT_EQ(v.isText() ? texts : before, taken);
            EXPECT_EQ(v.isText()     ? std::int64_t(v.toText().size())
                      : v.isDouble() ? std::bit_cast<std::int64_t>(v.toDouble())
                                     : c.whole(i),
                      number);
        }
        ++row;
    });
    EXPECT_EQ(10, n);
    EXPECT_EQ(expected.size(), row);
}

// The texts and dates of one run are bound without a copy each, into room the statement
// keeps for the run; those that do not fit are bound from memory of their own. Every value
// comes back as bound, however the run's texts share that room, and a statement left with
// its values bound (Statement::reuse, for a caller that binds every value before each run)
// comes to any other caller without them.
TEST(Database, AStatementsBoundValuesServeTheRunTheyWereBoundFor)
{
    auto d = db::Database::openMemory();
    const QString bom(QChar(0xFEFF));
    // lengths around what the room holds (a text takes up to 3 bytes a UTF-16 unit there)
    const std::vector<Value> values = {QString(682, QChar(u'ł')),
                                       QDate(2002, 3, 31),
                                       bom + QStringLiteral("Nowak"),
                                       QString(683, QChar(u'a')),
                                       QString(5000, QChar(u'ż')),
                                       QStringLiteral(""),
                                       QDate(1, 1, 1),
                                       QStringLiteral("😀 Łódź"),
                                       QDate(10000, 1, 2),
                                       Value(),
                                       7,
                                       Currency::fromRaw(-1),
                                       2.5,
                                       QStringLiteral("Nowak-Żółć"),
                                       QStringLiteral("A")};
    const QString sql = QStringLiteral("SELECT ?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15");
    const auto row = [&](db::detail::Statement& st) {
        std::vector<Value> r;
        for (int i = 0; i < st.columnCount(); ++i)
            r.push_back(st.column(i));
        return r;
    };
    std::vector<Value> expected;
    for (const Value& v : values)
        expected.push_back(v.isMoney()  ? Value(v.toMoney().raw())
                           : v.isDate() ? Value(db::detail::dateText(v.toDate()))
                                        : v);
    db::Database::KeptStatement kept;
    for (int run = 0; run < 3; ++run) { // bound anew each run, the room reused
        db::detail::Reusing st(d->preparedStatement(sql, kept, true));
        for (size_t i = 0; i < values.size(); ++i)
            st->bind(int(i), values[(i + size_t(run)) % values.size()]);
        ASSERT_TRUE(st->step());
        std::vector<Value> shifted;
        for (size_t i = 0; i < values.size(); ++i)
            shifted.push_back(expected[(i + size_t(run)) % values.size()]);
        EXPECT_EQ(shifted, row(*st)) << run;
    }
    EXPECT_EQ(std::vector<std::vector<Value>>{expected}, d->query(sql, values));
    // left with its values by the binding caller: any other caller finds none bound
    for (const bool throughKept : {false, true}) {
        {
            db::detail::Reusing st(d->preparedStatement(sql, kept, true));
            st->bindAll(values);
            ASSERT_TRUE(st->step());
        }
        db::detail::Finishing st(throughKept ? d->preparedStatement(sql, kept) : d->preparedStatement(sql));
        ASSERT_TRUE(st->step());
        EXPECT_EQ(std::vector<Value>(values.size()), row(*st)) << throughKept;
    }
}

// A statement reused row after row holds, at every run, each value as that run bound it
// (one by one, or a row's values together leaving one out): whether the value before it at
// that place was the same (a NULL, a number, money of the same ten-thousandths, an empty or
// short text, a date) or another, and also after its values were cleared for another
// caller, bound from a stored value or prepared again, each of which leaves it holding other
// values than the run before.
TEST(Database, AReusedStatementHoldsEachValueAsItsRunBoundIt)
{
    auto d = db::Database::openMemory();
    const Value none;
    const QString empty = QStringLiteral("");
    // each place's values, run by run
    const std::vector<std::vector<Value>> places = {
        {none, none, none, none, none, none},
        {7, 7, 7, 8, 7, 7},
        {7, Currency::fromRaw(7), 7, none, 7, 0},
        {0, none, 0, empty, 0, 0},
        {empty, empty, none, empty, empty, QStringLiteral("N")},
        {QStringLiteral("T"), QStringLiteral("T"), empty, 7, QDate(2002, 3, 31), 20020331},
        {QStringLiteral("ABCDEFGH"), QStringLiteral("ABCDEFG"), QStringLiteral("ABCDEFGHI"), QStringLiteral("Ł"),
         QStringLiteral("ABCDEFGH"), QStringLiteral("ABCDEFGH")},
        {2.5, 2.5, 2, none, 2.5, Currency::fromRaw(25000)},
        {QDate(2002, 3, 31), none, QDate(2002, 3, 31), QDate(2002, 3, 31), empty, none},
        {QDate(2002, 3, 1), QDate(2002, 3, 1), QDate(2002, 3, 2), QDate(10000, 1, 1), QDate(2002, 3, 2),
         QDate(2002, 3, 1)},
    };
    const int runs = int(places[0].size());
    QStringList marks;
    for (size_t i = 0; i < places.size(); ++i)
        marks << QStringLiteral("?");
    const QString sql = QStringLiteral("SELECT ") + marks.join(QStringLiteral(", "));
    const auto asStored = [](const Value& v) {
        return v.isMoney() ? Value(v.toMoney().raw()) : v.isDate() ? Value(db::detail::dateText(v.toDate())) : v;
    };
    db::Database::KeptStatement kept;
    for (int run = 0; run < runs; ++run) {
        // between runs, what leaves the statement with other values than the run before
        if (run == 2) { // another caller finds it cleared
            db::detail::Finishing st(d->preparedStatement(sql));
            ASSERT_TRUE(st->step());
        } else if (run == 3) { // bound from a stored value and left
            db::detail::Reusing st(d->preparedStatement(sql, kept, true));
            db::detail::Finishing one(d->preparedStatement(QStringLiteral("SELECT 'x'")));
            ASSERT_TRUE(one->step());
            for (size_t i = 0; i < places.size(); ++i)
                st->bindStored(int(i), sqlite3_column_value(one->handle(), 0));
            ASSERT_TRUE(st->step());
        } else if (run == 4) { // prepared again: SQLite holds none of its values
            d->preparedStatement(sql, kept, true).prepareAgain();
        }
        db::detail::Reusing st(d->preparedStatement(sql, kept, true));
        std::vector<Value> expected, row{QStringLiteral("left out")};
        for (size_t i = 0; i < places.size(); ++i) {
            if (run % 2 == 0)
                st->bind(int(i), places[i][size_t(run)]);
            row.push_back(places[i][size_t(run)]);
            expected.push_back(asStored(places[i][size_t(run)]));
        }
        if (run % 2 == 1)
            st->bindRow(row, 0);
        ASSERT_TRUE(st->step());
        std::vector<Value> read;
        for (int i = 0; i < st->columnCount(); ++i)
            read.push_back(st->column(i));
        EXPECT_EQ(expected, read) << "run " << run;
    }
}

// A date or short text a reused statement holds from the run before stays bound from its own
// place: the texts of the next run, bound into the room for a run's texts, never take its
// bytes, however long they are and wherever it stands among them.
TEST(Database, AValueHeldFromTheRunBeforeKeepsItsBytesWhileTheNextRunsTextsAreBound)
{
    auto d = db::Database::openMemory();
    const QString sql = QStringLiteral("SELECT ?1, ?2, ?3, ?4");
    db::Database::KeptStatement kept;
    for (int run = 0; run < 4; ++run) {
        const QString text(20 + run, QChar(u'a' + run));
        const std::vector<Value> row = {QDate(2002, 3, 31), text, QStringLiteral("T"), text + text};
        db::detail::Reusing st(d->preparedStatement(sql, kept, true));
        if (run % 2 == 0)
            st->bindRow(row);
        else
            for (int i = 0; i < int(row.size()); ++i)
                st->bind(i, row[size_t(i)]);
        ASSERT_TRUE(st->step());
        EXPECT_EQ(Value(QStringLiteral("2002-03-31")), st->column(0)) << run;
        EXPECT_EQ(Value(text), st->column(1)) << run;
        EXPECT_EQ(Value(QStringLiteral("T")), st->column(2)) << run;
        EXPECT_EQ(Value(text + text), st->column(3)) << run;
    }
}

// A column read as a kind straight from SQLite's value is what the stored value converted to
// that kind is, for every storage class and every kind (and none): numbers whole, negative
// and real, texts empty, of one letter, Polish, of digits, of a date, that are no UTF-8, a
// BLOB and no value.
TEST(Database, AColumnReadAsAKindIsItsStoredValueConverted)
{
    auto d = db::Database::openMemory();
    d->exec(QStringLiteral("CREATE TABLE S (V)"));
    d->exec(QStringLiteral(
        "INSERT INTO S VALUES (NULL), (7), (-1099511627776), (0), (2.5), (-0.0), (1e300), (''), ('T'), ('t'), (' '), "
        "('Łukasz'), ('12'), ('12,50'), ('2002-03-31'), ('05-03-2002'), (CAST(X'41FF42' AS TEXT)), (X'4142'), "
        "(CAST(X'C5' AS TEXT))"));
    std::vector<std::optional<Kind>> kinds = {std::nullopt};
    for (const Kind k : {Kind::Text, Kind::Char, Kind::Memo, Kind::Byte, Kind::Short, Kind::Integer, Kind::Single,
                         Kind::Double, Kind::Currency, Kind::Date})
        kinds.push_back(k);
    db::detail::Statement st(db::detail::handleOf(*d), QStringLiteral("SELECT V FROM S ORDER BY rowid"));
    int rows = 0;
    for (; st.step(); ++rows)
        for (const std::optional<Kind>& k : kinds) {
            SCOPED_TRACE(testing::Message() << "row " << rows << ", kind " << (k ? int(*k) : -1));
            const Value raw = db::detail::storedColumn(st.handle(), 0);
            const Value expected = k ? db::detail::fromStored(raw, *k) : raw;
            const Value read = db::detail::storedColumn(st.handle(), 0, k);
            EXPECT_EQ(expected, read);
            EXPECT_EQ(expected.type(), read.type());
            EXPECT_EQ(expected.toText(), read.toText());
        }
    st.finish();
    EXPECT_EQ(19, rows);
}

TEST(Schema, EnsureSchemaCreatesOnlyMissingTablesWithTheirStartingRows)
{
    const std::vector<db::TableDef> defs{
        table("KON", {col("NUM", Kind::Short, 0, true), col("WARTOSC", Kind::Text, 50)}, {{652, "O'Neil"}, {1, "007"}}),
        table("US", {col("US_ID", Kind::Short), col("NAZWA", Kind::Text, 40)}),
    };
    auto d = db::Database::openMemory();
    d->exec(QStringLiteral("CREATE TABLE US (US_ID SHORT)"));
    EXPECT_EQ(QStringList{QStringLiteral("KON")}, db::ensureSchema(*d, defs));
    EXPECT_EQ(Value("007"), d->scalar(QStringLiteral("SELECT WARTOSC FROM KON WHERE NUM = 1")));
    EXPECT_EQ(Value(1), d->scalar(QStringLiteral("SELECT count(*) FROM pragma_table_info('US')"))); // left as it was
    EXPECT_TRUE(db::ensureSchema(*d, defs).isEmpty());

    db::TableDef bad = table("ZLE", {col("A", Kind::Short)}, {{1, 2}});
    EXPECT_THROW(db::ensureSchema(*d, {bad}), DataError);
    EXPECT_FALSE(d->tableExists(QStringLiteral("ZLE"))); // one transaction
    EXPECT_EQ(QStringLiteral("CREATE TABLE KON (NUM SHORT NOT NULL, WARTOSC TEXT(50))"), db::createTableSql(defs[0]));
}

TEST(Database, RecordsetsCloseWithTheirDatabase)
{
    Recordset rs;
    {
        auto d = dbtest::with({table("US", {col("US_ID", Kind::Short)}, {{1}})});
        rs.openTable(*d, QStringLiteral("US"));
        EXPECT_TRUE(rs.isOpen());
    }
    EXPECT_FALSE(rs.isOpen());
}

} // namespace

namespace {

common::FailureCause causeOf(const std::function<void()>& fn)
{
    try {
        fn();
    } catch (const DataError& e) {
        return e.cause();
    }
    return common::FailureCause::Other;
}

TEST(Database, AFailedStatementCarriesTheCauseTheClerkIsToldOf)
{
    using common::FailureCause;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Morwik.db"));
    auto d = db::Database::openOrCreate(path);
    d->exec(QStringLiteral("CREATE TABLE KON (NUM SHORT)"));
    d->exec(QStringLiteral("PRAGMA busy_timeout = 0"));

    // Another program holds the write lock.
    auto other = db::Database::openExisting(path);
    other->runControl(QStringLiteral("BEGIN IMMEDIATE"));
    EXPECT_EQ(FailureCause::Locked, causeOf([&] { d->exec(QStringLiteral("INSERT INTO KON VALUES (1)")); }));
    other->runControl(QStringLiteral("ROLLBACK"));

    d->exec(QStringLiteral("PRAGMA query_only = ON"));
    EXPECT_EQ(FailureCause::ReadOnly, causeOf([&] { d->exec(QStringLiteral("INSERT INTO KON VALUES (1)")); }));
    d->exec(QStringLiteral("PRAGMA query_only = OFF"));

    EXPECT_EQ(FailureCause::MissingTable, causeOf([&] { d->exec(QStringLiteral("INSERT INTO BRAK VALUES (1)")); }));

    const QString damaged = dir.filePath(QStringLiteral("uszkodzona.db"));
    QFile f(damaged);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    f.close();
    EXPECT_EQ(FailureCause::Corrupt, causeOf([&] { db::Database::openExisting(damaged); }));
}

// A row refused by a rule the file declares is told in Polish, never in SQLite's words nor by
// the file's names of its table and columns, which no window shows; whether a statement or a
// recordset's send wrote it. The table, the columns SQLite names and the rule are kept for a
// window that names them by its labels; nothing of the row is stored.
TEST(Database, ARowRefusedByARuleOfTheFileIsToldInPolishWithoutTheFilesNames)
{
    using common::FailureCause;
    using Rule = DataError::RuleBroken;
    auto d = db::Database::openMemory();
    d->exec(QStringLiteral(
        "CREATE TABLE R (PRC_ID SHORT, ROD_ID SHORT, NAZ TEXT(20) NOT NULL, ILE SHORT CHECK (ILE < 9))"));
    d->exec(QStringLiteral("CREATE UNIQUE INDEX R_KLUCZ ON R (PRC_ID, ROD_ID)"));
    d->exec(QStringLiteral("CREATE TABLE U (US_ID INTEGER PRIMARY KEY, NAZWA TEXT(20))"));
    d->exec(QStringLiteral("INSERT INTO R VALUES (7, 1, 'Nowak', 1)"));
    d->exec(QStringLiteral("INSERT INTO U VALUES (3, 'Urząd')"));
    const QString taken = QStringLiteral(
        "Ten rekord nie został zapisany: inny rekord ma już te same wartości pól, które nie mogą się powtarzać (mógł "
        "go przed chwilą zapisać inny użytkownik). Zmiany nie zostały zapisane.");
    const QString notStored = QStringLiteral(" Zmiany nie zostały zapisane.");
    const struct {
        const char* name;
        const char* table;
        std::vector<std::pair<const char*, Value>> row;
        FailureCause cause;
        QString text;
        Rule rule;
        QStringList columns;
    } cases[] = {
        {"a unique index",
         "R",
         {{"PRC_ID", 7}, {"ROD_ID", 1}, {"NAZ", "Kowal"}},
         FailureCause::Taken,
         taken,
         Rule::Taken,
         {QStringLiteral("PRC_ID"), QStringLiteral("ROD_ID")}},
        {"an integer primary key",
         "U",
         {{"US_ID", 3}, {"NAZWA", "Drugi"}},
         FailureCause::Taken,
         taken,
         Rule::Taken,
         {QStringLiteral("US_ID")}},
        {"a field that may not be empty",
         "R",
         {{"PRC_ID", 7}, {"ROD_ID", 2}},
         FailureCause::Constraint,
         QStringLiteral("Ten rekord nie został zapisany: pole, które nie może być puste, jest puste.") + notStored,
         Rule::Empty,
         {QStringLiteral("NAZ")}},
        {"a check",
         "R",
         {{"PRC_ID", 7}, {"ROD_ID", 3}, {"NAZ", "Kowal"}, {"ILE", 12}},
         FailureCause::Constraint,
         QStringLiteral("Ten rekord nie został zapisany: narusza regułę zapisaną w bazie danych.") + notStored,
         Rule::Other,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString table = QString::fromLatin1(c.table);
        const auto rows = [&] { return d->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(); };
        const std::int64_t before = rows();
        QStringList columns, marks;
        std::vector<Value> values;
        for (const auto& [column, value] : c.row) {
            columns << QString::fromLatin1(column);
            marks << QStringLiteral("?");
            values.push_back(value);
        }
        const auto check = [&](const std::function<void()>& write) {
            try {
                write();
                ADD_FAILURE() << "stored";
            } catch (const DataError& e) {
                EXPECT_EQ(c.cause, e.cause());
                const QString shown = ui::failureText(std::current_exception());
                EXPECT_EQ(c.text, shown);
                EXPECT_FALSE(shown.contains(QStringLiteral("constraint"), Qt::CaseInsensitive));
                EXPECT_EQ(table, e.ruleTable());
                EXPECT_EQ(c.columns, e.ruleColumns());
                EXPECT_EQ(c.rule, e.rule());
            }
            EXPECT_EQ(before, rows());
        };
        check([&] {
            d->exec(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + columns.join(QStringLiteral(", "))
                        + QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')'),
                    values);
        });
        db::Recordset rs;
        rs.openTable(*d, table);
        check([&] {
            rs.addNew();
            for (const auto& [column, value] : c.row)
                rs.setValue(QString::fromLatin1(column), value);
            rs.updateBatch();
        });
    }
}

TEST(Database, ADefinitionStatementKeepsTheCauseOfItsFailure)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Morwik.db"));
    auto d = db::Database::openOrCreate(path);
    d->Polecenie(QStringLiteral("CREATE TABLE KON (NUM SHORT)"));
    d->exec(QStringLiteral("PRAGMA busy_timeout = 0"));
    const auto tekst = [&](const QString& polecenie) {
        try {
            d->Polecenie(polecenie);
        } catch (const DataError& e) {
            EXPECT_EQ(polecenie, e.statement()); // the statement as it was given
            return ui::failureText(std::current_exception());
        }
        return QString();
    };
    const QString zablokowana =
        QStringLiteral(
            "Baza danych jest używana na innym stanowisku lub przez inny program. Operacja nie została wykonana.\n\n")
        + path;
    const QString tylkoDoOdczytu =
        QStringLiteral("Operacja nie została wykonana: baza danych jest tylko do odczytu.\n\n") + path;
    const QString polecenia[] = {QStringLiteral("CREATE TABLE PLA200203 (PRC_ID SHORT, Opis MEMO)"),
                                 QStringLiteral("ALTER TABLE KON ADD COLUMN Opis TEXT(20)"),
                                 QStringLiteral("ALTER TABLE KON ALTER COLUMN NUM INTEGER"),
                                 QStringLiteral("DROP TABLE KON")};
    auto other = db::Database::openExisting(path);
    other->runControl(QStringLiteral("BEGIN IMMEDIATE"));
    for (const QString& p : polecenia)
        EXPECT_EQ(zablokowana, tekst(p)) << p.toStdString();
    other->runControl(QStringLiteral("ROLLBACK"));
    d->exec(QStringLiteral("PRAGMA query_only = ON"));
    for (const QString& p : polecenia)
        EXPECT_EQ(tylkoDoOdczytu, tekst(p)) << p.toStdString();
    d->exec(QStringLiteral("PRAGMA query_only = OFF"));
    EXPECT_EQ(QStringList{QStringLiteral("KON")}, d->tables());
}

// A definition statement is run as every other statement is: its values bound as many as it
// has placeholders (a named one whose name is no plain ASCII, its name again in a comment),
// one too few refused in Polish before anything runs, and a second statement refused, never
// run. None of it reaches Qt's driver.
TEST(Database, ADefinitionStatementTakesItsValuesAsEveryStatementDoes)
{
    auto d = db::Database::openMemory();
    const auto tekst = [&](const QString& sql, const std::vector<Value>& params) {
        try {
            d->query(sql, params);
        } catch (const DataError& e) {
            return e.message();
        }
        return QStringLiteral("no error");
    };
    const QString count = QStringLiteral("Liczba wartości nie zgadza się z liczbą znaków ?");
    EXPECT_EQ(count, tekst(QStringLiteral("CREATE TABLE U AS SELECT :a\u00E9 AS X -- :a"), {}));
    EXPECT_EQ(count, tekst(QStringLiteral("CREATE TABLE U AS SELECT :b AS X"), {}));
    EXPECT_EQ(count, tekst(QStringLiteral("CREATE TABLE U AS SELECT ? AS X"), {1, 2}));
    EXPECT_EQ(QStringLiteral("Nie można wykonać kilku poleceń naraz"),
              tekst(QStringLiteral("CREATE TABLE V (A); CREATE TABLE W (B)"), {}));
    EXPECT_EQ(QStringList{}, d->tables());
    EXPECT_EQ(QStringLiteral("no error"), tekst(QStringLiteral("CREATE TABLE U AS SELECT :a\u00E9 AS X -- :a"), {7}));
    d->exec(QStringLiteral("CREATE TABLE T AS SELECT ? AS X, ? AS Y"), {QStringLiteral("\u00E9"), Value()});
    EXPECT_EQ((std::vector<std::vector<Value>>{{7}}), d->query(QStringLiteral("SELECT X FROM U")));
    EXPECT_EQ((std::vector<std::vector<Value>>{{QStringLiteral("\u00E9"), Value()}}),
              d->query(QStringLiteral("SELECT X, Y FROM T")));
}

TEST(Database, AStoreIntoATableAnotherCopyDroppedNamesTheMissingTable)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Morwik.db"));
    auto d = db::Database::openOrCreate(path);
    d->Polecenie(QStringLiteral("CREATE TABLE PLA200203 (PRC_ID SHORT, LISTA TEXT(1), BRUTTO CURRENCY)"));
    d->exec(QStringLiteral("INSERT INTO PLA200203 VALUES (1, 'A', 0)"));
    Recordset rs;
    rs.openTable(*d, QStringLiteral("PLA200203"));
    db::Database::openExisting(path)->Polecenie(QStringLiteral("DROP TABLE PLA200203")); // the month deleted elsewhere
    rs.setValue(QStringLiteral("BRUTTO"), Currency::fromUnits(100));
    try {
        rs.updateBatch();
        ADD_FAILURE() << "stored into a table that is gone";
    } catch (const DataError& e) {
        EXPECT_EQ(common::FailureCause::MissingTable, e.cause());
        EXPECT_EQ(QStringLiteral("PLA200203"), e.missingTable());
        EXPECT_EQ(QStringLiteral("Operacja nie została wykonana: brak tabeli PLA200203.\n\n") + path,
                  ui::failureText(std::current_exception()));
    }
}

} // namespace

TEST(Database, AReadGuardReadsOneStateOfTheFileUntilItEnds)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Morwik.db"));
    auto d = db::Database::openOrCreate(path);
    d->exec(QStringLiteral("CREATE TABLE KON (NUM SHORT)"));
    d->exec(QStringLiteral("INSERT INTO KON VALUES (1)"));
    auto other = db::Database::openExisting(path);
    const auto count = [&] { return d->scalar(QStringLiteral("SELECT count(*) FROM KON")).toInt(); };
    {
        const db::ReadTransaction guard(*d);
        EXPECT_EQ(1, count());
        other->exec(QStringLiteral("INSERT INTO KON VALUES (2)")); // another program writes meanwhile
        EXPECT_EQ(1, count());
        {
            const db::ReadTransaction inner(*d); // nests: the outer one holds the file
        }
        EXPECT_EQ(1, count());
    }
    EXPECT_EQ(2, count()); // ended: the next read sees the write

    // Inside a transaction guard it does nothing: the guard's work stays the guard's.
    {
        db::Transaction t(*d);
        d->exec(QStringLiteral("INSERT INTO KON VALUES (3)"));
        {
            const db::ReadTransaction guard(*d);
            EXPECT_EQ(3, count());
        }
        t.rollback();
    }
    EXPECT_EQ(2, count());

    // A write made under a read guard is kept when the guard ends.
    {
        const db::ReadTransaction guard(*d);
        d->exec(QStringLiteral("INSERT INTO KON VALUES (4)"));
    }
    EXPECT_EQ(3, other->scalar(QStringLiteral("SELECT count(*) FROM KON")).toInt());
}

// Transactions and savepoints are the guards' alone: a statement that begins or ends one is
// refused on every path of the connection, a text a guard keeps prepared included, and the
// guard it was sent under goes on. The file's state as the connection knows it moves on a
// change of the structure made on this connection and on a rollback SQLite makes by itself.
TEST(Database, TransactionStatementsAreTheGuardsAndTheFileStateMovesOnStructureAndRollback)
{
    QTemporaryDir dir;
    auto d = db::Database::openOrCreate(dir.filePath(QStringLiteral("Morwik.db")));
    d->exec(QStringLiteral("CREATE TABLE KON (NUM SHORT)"));
    {
        db::detail::Savepoint kept(*d); // its texts stay prepared on the connection
        kept.release();
    }
    const auto count = [&] { return d->scalar(QStringLiteral("SELECT count(*) FROM KON")).toInt(); };
    {
        db::Transaction t(*d);
        d->exec(QStringLiteral("INSERT INTO KON VALUES (1)"));
        for (const char* sql : {"BEGIN", "BEGIN IMMEDIATE", "COMMIT", "END", "ROLLBACK", "SAVEPOINT s", "RELEASE s",
                                "ROLLBACK TO s", "SAVEPOINT morwik_sp", "RELEASE morwik_sp", "rollback"}) {
            SCOPED_TRACE(sql);
            EXPECT_THROW(d->exec(QString::fromLatin1(sql)), DataError);
            EXPECT_THROW(d->query(QString::fromLatin1(sql)), DataError);
            EXPECT_FALSE(QSqlQuery(d->connection()).exec(QString::fromLatin1(sql)));
        }
        EXPECT_EQ(1, count());
        t.commit();
    }
    EXPECT_EQ(1, count());

    const db::FileState before = d->fileState();
    d->exec(QStringLiteral("CREATE INDEX KON_NUM ON KON (NUM)"));
    EXPECT_FALSE(d->fileState() == before) << "a definition statement of this connection";

    d->exec(QStringLiteral("CREATE TRIGGER odmowa BEFORE INSERT ON KON WHEN new.NUM = 9 "
                           "BEGIN SELECT RAISE(ROLLBACK, 'odmowa'); END"));
    {
        const db::ReadTransaction guard(*d);
        const db::FileState inGuard = d->fileState();
        EXPECT_THROW(d->exec(QStringLiteral("INSERT INTO KON VALUES (9)")), DataError);
        EXPECT_FALSE(d->fileState() == inGuard) << "the transaction SQLite rolled back";
    }
    EXPECT_EQ(1, count());
}

namespace {

// The statements a connection runs that ask the file's data version (PRAGMA data_version),
// while it lives.
class PytaniaOWersje {
public:
    explicit PytaniaOWersje(db::Database& d) : h_(db::detail::handleOf(d))
    {
        sqlite3_trace_v2(h_, SQLITE_TRACE_STMT, &PytaniaOWersje::slad, this);
    }
    ~PytaniaOWersje() { sqlite3_trace_v2(h_, 0, nullptr, nullptr); }
    PytaniaOWersje(const PytaniaOWersje&) = delete;
    PytaniaOWersje& operator=(const PytaniaOWersje&) = delete;
    int ile() const { return ile_; }

private:
    static int slad(unsigned, void* ja, void*, void* tekst)
    {
        if (QString::fromUtf8(static_cast<const char*>(tekst)).contains(QLatin1String("data_version")))
            ++static_cast<PytaniaOWersje*>(ja)->ile_;
        return 0;
    }
    sqlite3* h_;
    int ile_ = 0;
};

} // namespace

// Inside a write transaction the file's data version is asked once, at its first state: no
// other connection commits while it is held. The state still moves on everything this
// connection does to the file meanwhile (a row changed, a definition statement on any path,
// Qt's driver's included, a savepoint rolled back, a rollback of the whole transaction SQLite
// made by itself) and stays as the file's numbers would answer: after the commit it equals
// the state asked anew. After the transaction ends the numbers are asked anew, so another
// desk's commit between two write transactions is seen by the second.
TEST(Database, InAWriteTransactionTheDataVersionIsAskedOnceAndEveryChangeOfThisConnectionMovesTheState)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Morwik.db"));
    auto d = db::Database::openOrCreate(path);
    d->exec(QStringLiteral("CREATE TABLE KON (NUM SHORT)"));
    d->exec(QStringLiteral("CREATE TRIGGER odmowa BEFORE INSERT ON KON WHEN new.NUM = 9 "
                           "BEGIN SELECT RAISE(ROLLBACK, 'odmowa'); END"));
    auto other = db::Database::openExisting(path);

    db::FileState ostatni;
    {
        db::Transaction t(*d);
        const PytaniaOWersje pytania(*d);
        db::FileState s = d->fileState();
        EXPECT_EQ(1, pytania.ile()) << "the first state of the write transaction";
        EXPECT_TRUE(d->fileState() == s);
        const struct {
            const char* nazwa;
            std::function<void()> zmiana;
        } zmiany[] = {
            {"a row of this connection's", [&] { d->exec(QStringLiteral("INSERT INTO KON VALUES (1)")); }},
            {"a definition statement", [&] { d->exec(QStringLiteral("CREATE INDEX KON_NUM ON KON (NUM)")); }},
            {"a definition statement through Qt's driver",
             [&] { EXPECT_TRUE(QSqlQuery(d->connection()).exec(QStringLiteral("DROP INDEX KON_NUM"))); }},
            {"a definition statement in the program's words",
             [&] { d->Polecenie(QStringLiteral("ALTER TABLE KON ADD COLUMN OPIS TEXT(10)")); }},
            {"a savepoint rolled back",
             [&] {
                 db::Transaction wewnetrzna(*d);
                 d->exec(QStringLiteral("CREATE INDEX KON_OPIS ON KON (OPIS)"));
                 wewnetrzna.rollback();
             }},
        };
        for (const auto& z : zmiany) {
            SCOPED_TRACE(z.nazwa);
            z.zmiana();
            const db::FileState po = d->fileState();
            EXPECT_FALSE(po == s);
            EXPECT_TRUE(d->fileState() == po);
            s = po;
        }
        EXPECT_EQ(1, pytania.ile()) << "the data version is not asked again while the transaction is held";
        ostatni = s;
        t.commit();
    }
    EXPECT_TRUE(d->fileState() == ostatni) << "nothing changed since, the commit aside";

    // another desk's commit between two write transactions
    other->exec(QStringLiteral("INSERT INTO KON (NUM) VALUES (2)"));
    {
        db::Transaction t(*d);
        EXPECT_FALSE(d->fileState() == ostatni);
        t.commit();
    }
    {
        db::Transaction t(*d);
        const db::FileState s = d->fileState();
        EXPECT_THROW(d->exec(QStringLiteral("INSERT INTO KON (NUM) VALUES (9)")), DataError);
        EXPECT_FALSE(d->fileState() == s) << "the transaction SQLite rolled back";
    }
    {
        db::Transaction t(*d);
        const db::FileState s = d->fileState();
        t.commit();
        other->exec(QStringLiteral("INSERT INTO KON (NUM) VALUES (3)"));
        db::Transaction u(*d);
        EXPECT_FALSE(d->fileState() == s) << "another desk's commit after this one's";
        u.commit();
    }
}

namespace {

// The database, its log and its index of the log (or the log files only) given `mode`.
void chmodBazy(const QString& path, mode_t mode, bool zBaza)
{
    for (const char* s : {"", "-wal", "-shm"})
        if (zBaza || *s)
            ::chmod(QFile::encodeName(path + QLatin1String(s)).constData(), mode);
}

// A store refused because the database file or its log could not be written is stored by
// a retry once they can be written again, on the same connection of a running program
// (SQLite alone would go on refusing until the program is started again). The refusal
// names the cause in the clerk's words and the file, without SQLite's English text.
TEST(Database, AStoreRefusedAsReadOnlyIsStoredByARetryOnceTheFilesCanBeWritten)
{
    struct Wiersz {
        const char* opis;
        bool zBaza; // the database file too, not only its log files
    };
    for (const Wiersz& w : {Wiersz{"the log files read-only", false}, Wiersz{"the database and its log", true}}) {
        SCOPED_TRACE(w.opis);
        QTemporaryDir dir;
        if (!testsupport::oddajNobody(dir.path()))
            GTEST_SKIP() << "the test must run as root to write as another user";
        const QString path = dir.filePath(QStringLiteral("Welmar.mdb"));
        // another copy of the program keeps the database open, so its log files stay
        testsupport::InnyProces inny([&] {
            auto d = db::Database::openOrCreate(path);
            d->exec(QStringLiteral("CREATE TABLE KONTA (Nr SHORT, Nazwa TEXT(50))"));
            d->exec(QStringLiteral("INSERT INTO KONTA VALUES (1, 'Bank 1')"));
            return d;
        });
        ASSERT_TRUE(inny.gotowy());

        const auto wynik = testsupport::jakoNobody([&] {
            QStringList out;
            chmodBazy(path, 0444, w.zBaza);
            auto d = db::Database::openExisting(path);
            d->exec(QStringLiteral("PRAGMA busy_timeout = 0"));
            Recordset rs;
            rs.openTable(*d, QStringLiteral("KONTA"));
            rs.addNew();
            rs.setValue(QStringLiteral("Nr"), 2);
            rs.setValue(QStringLiteral("Nazwa"), QStringLiteral("Bank 2"));
            const auto zapisz = [&] {
                try {
                    db::Transaction t(*d);
                    rs.updateBatch();
                    t.commit();
                    return QStringLiteral("zapisane");
                } catch (...) {
                    return ui::failureText(std::current_exception());
                }
            };
            out << zapisz() << zapisz(); // every try refused while the files cannot be written
            chmodBazy(path, 0644, w.zBaza);
            out << zapisz();
            out << d->scalar(QStringLiteral("SELECT group_concat(Nazwa, ', ') FROM KONTA")).toText();
            Recordset wiecej;
            wiecej.openTable(*d, QStringLiteral("KONTA"));
            wiecej.addNew();
            wiecej.setValue(QStringLiteral("Nr"), 3);
            wiecej.updateBatch(); // the recordsets and stored statements go on
            rs.requery();
            out << QString::number(rs.recordCount());
            try { // the connection opened again reads a double-quoted name as a name only
                out << d->scalar(QStringLiteral("SELECT \"Uwagi\" FROM KONTA")).toText();
            } catch (const db::DataError& e) {
                out << e.message();
            }
            return out;
        });
        if (!wynik)
            GTEST_SKIP() << "cannot write as the user nobody here";
        const QString odmowa =
            QStringLiteral("Operacja nie została wykonana: baza danych jest tylko do odczytu.\n\n") + path;
        EXPECT_EQ((QStringList{odmowa, odmowa, QStringLiteral("zapisane"), QStringLiteral("Bank 1, Bank 2"),
                               QStringLiteral("3"), QStringLiteral("brak pola Uwagi w tabeli KONTA")}),
                  *wynik);
    }
}

// A connection's own copy of a table of the file is made from SQLite's reading of the file's
// definition, whatever its text: each column as the file declares it (its type, whatever it
// holds, NOT NULL, its default and collation), its primary key and its unique indexes over
// columns; where that reading cannot be made again (a generated column, a collation the
// connection lacks, a default that is a bare name), nothing is made and the program's own
// definition is taken.
TEST(TabelaWlasna, AConnectionsCopyOfAFilesTableIsMadeFromSQLitesReadingOfItsDefinition)
{
    const struct {
        const char* name;
        QStringList definition;
        bool made;
        const char* twice; // a row the copy's keys refuse once a first is stored
    } cases[] = {
        {"a comment glued to its name",
         {"CREATE TABLE T-- komentarz\n(NR SHORT NOT NULL, NAZWA TEXT(20) COLLATE NOCASE, PRIMARY KEY (NR))"},
         true,
         "INSERT INTO temp.T (NR, NAZWA) VALUES (1, 'a')"},
        {"defaults of every form",
         {"CREATE TABLE T (A SHORT DEFAULT 5, B TEXT(2) DEFAULT 'x', C CURRENCY DEFAULT -1, D DATE DEFAULT "
          "CURRENT_DATE, E DOUBLE DEFAULT (1 + 2), \"F g\" /* typ */ TEXT (3) NOT NULL DEFAULT '')"},
         true,
         nullptr},
        {"keys of its own",
         {"CREATE TABLE T (NR SHORT, ROK TEXT(4) COLLATE NOCASE UNIQUE, MC SHORT, PRIMARY KEY (MC DESC, NR))",
          "CREATE UNIQUE INDEX T_NAZWA ON T (NR COLLATE NOCASE, ROK DESC)", "CREATE INDEX T_ZWYKLY ON T (MC)",
          "CREATE UNIQUE INDEX T_CZESC ON T (MC) WHERE MC > 5", "CREATE UNIQUE INDEX T_WYRAZ ON T (MC + 1)"},
         true,
         "INSERT INTO temp.T (NR, ROK, MC) VALUES (1, '2002', 3)"},
        {"a row-id key",
         {"CREATE TABLE T (ID INTEGER PRIMARY KEY, A TEXT(1))"},
         true,
         "INSERT INTO temp.T VALUES (1, 'a')"},
        {"a type that would end the definition written anew",
         {"CREATE TABLE T (A 'TEXT(20)) --', NR SHORT, B \"it's\", PRIMARY KEY (NR))"},
         true,
         "INSERT INTO temp.T (A, NR) VALUES ('a', 1)"},
        {"a generated column", {"CREATE TABLE T (A SHORT, B SHORT AS (A * 2))"}, false, nullptr},
        {"a collation of another program", {"CREATE TABLE T (A TEXT(2) COLLATE POLSKI)"}, false, nullptr},
        {"a bare name as a default", {"CREATE TABLE T (A TEXT(2) DEFAULT tak)"}, false, nullptr},
    };
    const auto readingOf = [](db::Database& d, const char* schema) {
        QStringList r;
        for (const auto& c : d.query("SELECT name, type, \"notnull\", quote(dflt_value), pk FROM "
                                     "pragma_table_xinfo('T', ?) ORDER BY cid",
                                     {QString::fromLatin1(schema)}))
            r << QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(c[0].toText(), c[1].toText(), c[2].toText(), c[3].toText(), c[4].toText());
        for (const auto& c : d.query("SELECT group_concat(x.name || ' ' || x.coll || ' ' || x.\"desc\", ', ') "
                                     "FROM pragma_index_list('T', ?1) AS i, pragma_index_xinfo(i.name, ?1) AS x "
                                     "WHERE i.\"unique\" AND NOT i.partial AND x.key GROUP BY i.name "
                                     "HAVING count(x.name) = count(*) ORDER BY 1",
                                     {QString::fromLatin1(schema)}))
            r << QStringLiteral("klucz ") + c[0].toText().toUpper();
        return r;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto d = db::Database::openMemory();
        if (c.name != std::string("a collation of another program")) {
            for (const QString& sql : c.definition)
                d->exec(sql);
        } else {
            // made by another program: a connection of the program knows no such collation
            sqlite3* h = db::detail::handleOf(*d);
            sqlite3_create_collation(h, "POLSKI", SQLITE_UTF8, nullptr,
                                     [](void*, int a, const void* x, int b, const void* y) {
                                         return QByteArray(static_cast<const char*>(x), a)
                                             .compare(QByteArray(static_cast<const char*>(y), b));
                                     });
            d->exec(c.definition.front());
            sqlite3_create_collation(h, "POLSKI", SQLITE_UTF8, nullptr, nullptr);
        }
        ASSERT_EQ(c.made, db::createTempLike(*d, *d, QStringLiteral("T"), QStringLiteral("T")));
        if (!c.made) {
            EXPECT_EQ(0, d->scalar("SELECT count(*) FROM temp.sqlite_master").toInt());
            continue;
        }
        EXPECT_EQ(readingOf(*d, "main"), readingOf(*d, "temp"));
        if (c.twice) {
            d->exec(QString::fromLatin1(c.twice));
            EXPECT_THROW(d->exec(QString::fromLatin1(c.twice)), DataError);
        }
    }

    // the program's own definition, read the same way
    auto d = db::Database::openMemory();
    db::TableDef t = table("WLASNA", {col("NR", Kind::Short, 0, true), col("NAZWA", Kind::Text, 20)});
    t.columns[0].primaryKey = true;
    t.indexes << QStringLiteral("CREATE UNIQUE INDEX WLASNA_NAZWA ON WLASNA (NAZWA)");
    db::createTempByDefinition(*d, t, QStringLiteral("wlasna"));
    EXPECT_EQ((QStringList{"NR", "NAZWA"}), d->columnNames("SELECT * FROM temp.wlasna"));
    d->exec("INSERT INTO temp.wlasna VALUES (1, 'a')");
    EXPECT_THROW(d->exec("INSERT INTO temp.wlasna VALUES (2, 'a')"), DataError);
    EXPECT_THROW(d->exec("INSERT INTO temp.wlasna VALUES (1, 'b')"), DataError);
}

} // namespace

namespace {

// What a clerk's box must never hold of an error of the file: SQLite's English words or a word
// of its language of statements.
void expectNoEnglishNorKeywords(const QString& message)
{
    static const QRegularExpression english(
        QStringLiteral("\\b(?:SELECT|UNION|INTERSECT|EXCEPT|LIKE|GLOB|ESCAPE|ORDER|GROUP|BY|INSERT|UPDATE|DELETE|"
                       "TRIGGER|VIEW|JOIN|WHERE|FROM|term|column|columns|table|modified|ambiguous|expected|"
                       "overflow|misuse|misused)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    EXPECT_FALSE(english.match(message).hasMatch()) << message.toStdString();
}

// A file another program gave tables PRACDP, PRACPR, PRACINF, NUMERY and L and `definitions`
// (its triggers and views), opened by the program.
std::unique_ptr<db::Database> fileWith(const QTemporaryDir& dir, const std::vector<QByteArray>& definitions)
{
    const QString path = dir.filePath(QStringLiteral("Welmar.mdb"));
    sqlite3* h = nullptr;
    EXPECT_EQ(SQLITE_OK, sqlite3_open(QFile::encodeName(path).constData(), &h));
    std::vector<QByteArray> all{"CREATE TABLE PRACDP (PRC_ID INTEGER, Nazwisko TEXT)",
                                "CREATE TABLE PRACPR (PRC_ID INTEGER, Zwoln INTEGER)",
                                "CREATE TABLE PRACINF (PRC_ID INTEGER, inf TEXT)",
                                "CREATE TABLE NUMERY (id INTEGER PRIMARY KEY)", "CREATE TABLE L (x INTEGER)"};
    // a table of a thousand columns, which three times over no result can hold
    QByteArray wide = "CREATE TABLE SZEROKA (k0";
    for (int i = 1; i < 1000; ++i)
        wide += ", k" + QByteArray::number(i);
    all.push_back(wide + ")");
    all.insert(all.end(), definitions.begin(), definitions.end());
    for (const QByteArray& sql : all)
        EXPECT_EQ(SQLITE_OK, sqlite3_exec(h, sql.constData(), nullptr, nullptr, nullptr)) << sqlite3_errmsg(h);
    sqlite3_close(h);
    return db::Database::openExisting(path);
}

// An error SQLite raises inside a trigger of the file, as it prepares the statement or as it
// runs it, reaches the clerk in Polish naming the table whose trigger it was (never the table
// the statement writes, where that table's trigger fired another's), never in SQLite's words
// nor with a word of its language, and the write is not stored.
TEST(Database, ErrorsRaisedInsideTheFilesTriggersAreToldInPolishNamingTheTable)
{
    const QString triggerOf = QStringLiteral("wyzwalacz tabeli PRACINF zapisany w pliku bazy danych ");
    const QString ofPracpr = QStringLiteral("wyzwalacz tabeli PRACPR zapisany w pliku bazy danych ");
    // PRACDP's trigger writes PRACPR, whose trigger raises the error
    const QByteArray chain = "CREATE TRIGGER DP AFTER INSERT ON PRACDP BEGIN INSERT INTO PRACPR (PRC_ID) VALUES "
                             "(NEW.PRC_ID); END";
    struct Case {
        QByteArray body; // of PRACINF's trigger, or with `chained` of PRACPR's
        bool chained;    // the statement writes PRACDP
        QString words;
    };
    const Case cases[] = {
        {"SELECT substr(NEW.inf)", false,
         triggerOf + QStringLiteral("wywołuje funkcję substr() z niewłaściwą liczbą argumentów")},
        {"SELECT sum(x) FROM (SELECT 9223372036854775807 AS x UNION ALL SELECT NEW.PRC_ID)", false,
         triggerOf + QStringLiteral("zgłosił błąd: liczba całkowita przekroczyła dopuszczalny zakres")},
        {"SELECT zeroblob(2000000000 + NEW.PRC_ID)", false,
         triggerOf + QStringLiteral("zgłosił błąd: tekst albo wartość binarna przekroczyła dopuszczalną wielkość")},
        {"SELECT 1 WHERE NEW.PRC_ID IN (SELECT 1, 2)", false,
         triggerOf + QStringLiteral("podaje podzapytanie o innej liczbie kolumn (2) niż oczekiwana (1)")},
        {"SELECT NEW.inf = 'b' COLLATE nosuchcoll", false,
         triggerOf + QStringLiteral("używa porządku sortowania nosuchcoll, którego program nie zna")},
        {"SELECT NEW.inf LIKE 'b' ESCAPE 'xy'", false,
         triggerOf + QStringLiteral("w porównaniu tekstu ze wzorcem podaje znak ucieczki dłuższy niż jeden znak")},
        {"INSERT INTO NUMERY (id) VALUES (NEW.inf)", false,
         triggerOf + QStringLiteral("zgłosił błąd: wartość ma typ, którego pole nie przyjmuje")},
        {"SELECT 1 WHERE max(NEW.PRC_ID) > 0", false,
         triggerOf + QStringLiteral("używa funkcji max() w miejscu, w którym nie wolno jej użyć")},
        {"SELECT 1 WHERE (NEW.PRC_ID, 1) = 7", false,
         triggerOf + QStringLiteral("używa listy wartości w miejscu, w którym nie wolno jej użyć")},
        {"SELECT NEW.inf LIKE printf('%.60000c', 'a')", false,
         triggerOf + QStringLiteral("podaje zbyt złożony wzorzec porównania tekstu")},
        {"SELECT 1 FROM (SELECT 1, 2 UNION SELECT 3)", false,
         triggerOf + QStringLiteral("łączy zapytania o różnej liczbie kolumn")},
        {"INSERT INTO L SELECT PRC_ID FROM PRACINF ORDER BY 2", false,
         triggerOf + QStringLiteral("porządkuje lub grupuje wiersze według numeru pola spoza zakresu od 1 do 1")},
        {"INSERT INTO L SELECT PRC_ID FROM PRACINF, PRACDP", false,
         triggerOf + QStringLiteral("podaje nazwę pola PRC_ID, którą nosi pole więcej niż jednej tabeli")},
        {"SELECT count(*) FROM (SELECT * FROM SZEROKA, SZEROKA AS b, SZEROKA AS c)", false,
         triggerOf + QStringLiteral("podaje zbyt wiele pól")},
        {"INSERT INTO sqlite_master VALUES ('table', 'x', 'x', 0, '')", false,
         triggerOf + QStringLiteral("zapisuje własną listę SQLite sqlite_master, której nie wolno zmieniać")},
        // an error of no sentence of its own: the trigger named, SQLite's words left out
        {"SELECT 1 FROM PRACDP NATURAL JOIN L ON 1", false,
         triggerOf + QStringLiteral("zawiera błąd, przez który polecenie nie zostało wykonane")},
        // fired by PRACDP's trigger: told as PRACPR's, as it prepares and as it runs
        {"INSERT INTO L SELECT PRC_ID FROM PRACPR ORDER BY 2", true,
         ofPracpr + QStringLiteral("porządkuje lub grupuje wiersze według numeru pola spoza zakresu od 1 do 1")},
        {"INSERT INTO L VALUES (abs(-9223372036854775807 - 1 + 0 * NEW.PRC_ID))", true,
         ofPracpr + QStringLiteral("zgłosił błąd: liczba całkowita przekroczyła dopuszczalny zakres")},
        {"SELECT 1 WHERE NEW.PRC_ID IN (SELECT 1, 2)", true,
         ofPracpr + QStringLiteral("podaje podzapytanie o innej liczbie kolumn (2) niż oczekiwana (1)")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body.toStdString());
        QTemporaryDir dir;
        const QByteArray trigger = QByteArray("CREATE TRIGGER SPRAWDZ BEFORE INSERT ON ")
                                   + (c.chained ? "PRACPR" : "PRACINF") + " BEGIN " + c.body + "; END";
        auto d = fileWith(dir, c.chained ? std::vector<QByteArray>{chain, trigger} : std::vector<QByteArray>{trigger});
        const QString written = c.chained ? QStringLiteral("PRACDP") : QStringLiteral("PRACINF");
        // twice: a statement kept prepared names the trigger again as it runs
        for (int run = 0; run < 2; ++run)
            try {
                d->exec(QStringLiteral("INSERT INTO %1 VALUES (?, ?)").arg(written), {7, QStringLiteral("abc")});
                ADD_FAILURE() << "stored";
            } catch (const DataError& e) {
                EXPECT_EQ(c.words, e.message());
                EXPECT_EQ(DataError::Kind::FileObject, e.kind());
                EXPECT_EQ(QStringLiteral("Operacja nie została wykonana: ") + c.words + QLatin1Char('.'),
                          ui::failureText(std::make_exception_ptr(e)));
                expectNoEnglishNorKeywords(e.message());
            }
        EXPECT_EQ(Value(std::int64_t(0)), d->scalar(QStringLiteral("SELECT count(*) FROM %1").arg(written)));
    }
}

// Where an error came from is recorded as SQLite reports it: telling it runs no statement on the
// connection (which may be the very thing that cannot run now).
TEST(Database, TellingWhichTriggerRaisedAnErrorRunsNoStatement)
{
    QTemporaryDir dir;
    auto d = fileWith(dir, {"CREATE TRIGGER SPRAWDZ BEFORE INSERT ON PRACINF BEGIN INSERT INTO L VALUES "
                            "(abs(-9223372036854775807 - 1 + 0 * NEW.PRC_ID)); END"});
    const QString sql = QStringLiteral("INSERT INTO PRACINF VALUES (?, ?)");
    EXPECT_THROW(d->exec(sql, {7, QStringLiteral("abc")}), DataError);
    sqlite3* h = db::detail::handleOf(*d);
    int steps = 0;
    const auto counted = [&](const std::function<void()>& work) {
        steps = 0;
        sqlite3_progress_handler(
            h, 1,
            [](void* n) {
                ++*static_cast<int*>(n);
                return 0;
            },
            &steps);
        work();
        sqlite3_progress_handler(h, 0, nullptr, nullptr);
        return steps;
    };
    QString words;
    EXPECT_EQ(0, counted([&] {
                  words = DataError::fromSqlite(SQLITE_ERROR, QStringLiteral("integer overflow"), sql, d->path(), h,
                                                d->errorOrigin(sql))
                              .message();
              }));
    EXPECT_EQ(QStringLiteral("wyzwalacz tabeli PRACINF zapisany w pliku bazy danych zgłosił błąd: liczba całkowita "
                             "przekroczyła dopuszczalny zakres"),
              words);
    // the count sees a statement where one runs
    EXPECT_LT(0, counted([&] { d->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master")); }));
}

// The same kinds of error raised by a view of the file are told naming the view; raised by the
// statement's own part (its own subquery of the wrong width, its own compound), they are the
// statement's, never blamed on the file, even where the table it writes has a trigger.
TEST(Database, ErrorsOfAViewNameItAndAStatementsOwnFaultIsNeverBlamedOnTheFile)
{
    QTemporaryDir dir;
    auto d = fileWith(dir, {"CREATE VIEW PORZADEK AS SELECT PRC_ID FROM PRACPR ORDER BY 2",
                            "CREATE VIEW PODZAPYTANIE AS SELECT PRC_ID FROM PRACPR WHERE PRC_ID IN (SELECT 1, 2)",
                            "CREATE TRIGGER SPRAWDZ BEFORE UPDATE ON PRACINF BEGIN SELECT 1; END"});
    d->fileNames(); // as every opening of the program's file reads them
    const std::pair<const char*, QString> cases[] = {
        {"SELECT count(*) FROM PORZADEK",
         QStringLiteral("widok PORZADEK zapisany w pliku bazy danych porządkuje lub grupuje wiersze według numeru "
                        "pola spoza zakresu od 1 do 1")},
        {"SELECT PRC_ID FROM PRACDP WHERE PRC_ID IN (SELECT PRC_ID FROM PODZAPYTANIE)",
         QStringLiteral("widok PODZAPYTANIE zapisany w pliku bazy danych podaje podzapytanie o innej liczbie kolumn "
                        "(2) niż oczekiwana (1)")},
        {"UPDATE PRACINF SET inf = 'x' WHERE PRC_ID IN (SELECT PRC_ID, inf FROM PRACINF)",
         QStringLiteral("polecenie programu podaje podzapytanie o innej liczbie kolumn (2) niż oczekiwana (1)")},
        // the statement's own expression named like the file's view
        {"WITH PORZADEK AS (SELECT PRC_ID FROM PRACPR WHERE PRC_ID IN (SELECT 1, 2)) SELECT * FROM PORZADEK",
         QStringLiteral("polecenie programu podaje podzapytanie o innej liczbie kolumn (2) niż oczekiwana (1)")},
        {"SELECT PRC_ID FROM PRACDP UNION SELECT PRC_ID, Zwoln FROM PRACPR",
         QStringLiteral("polecenie programu łączy zapytania o różnej liczbie kolumn")},
        {"SELECT PRC_ID FROM PRACDP, PRACPR", QStringLiteral("polecenie programu podaje nazwę pola PRC_ID, którą nosi "
                                                             "pole więcej niż jednej tabeli")},
    };
    for (const auto& [sql, words] : cases) {
        SCOPED_TRACE(sql);
        try {
            d->query(QString::fromLatin1(sql));
            ADD_FAILURE() << "run";
        } catch (const DataError& e) {
            EXPECT_EQ(words, e.message());
            EXPECT_EQ(words.startsWith(QLatin1String("widok")) ? DataError::Kind::FileObject : DataError::Kind::Other,
                      e.kind());
            expectNoEnglishNorKeywords(e.message());
        }
    }
    // a view under a name of the program's tables, whose definition SQLite reads before the
    // authorizer is told of it: refused by its name, whether the names were read or not
    for (const bool namesRead : {false, true}) {
        SCOPED_TRACE(namesRead);
        QTemporaryDir other;
        auto o = fileWith(other, {"CREATE TABLE PLS_STARA (PRC_ID INTEGER)",
                                  "CREATE VIEW PLS200203 AS SELECT PRC_ID FROM PLS_STARA ORDER BY 2"});
        if (namesRead)
            o->fileNames();
        try {
            o->query(QStringLiteral("SELECT PRC_ID FROM PLS200203"));
            ADD_FAILURE() << "read";
        } catch (const DataError& e) {
            EXPECT_EQ(QStringLiteral("w pliku bazy danych nazwę tabeli PLS200203 nosi widok, a nie tabela"),
                      e.message());
            EXPECT_EQ(DataError::Kind::NotATable, e.kind());
        }
    }
}

// A refusal of the connection's own authorizer is the program's, never told as the system's
// access rights.
TEST(Database, TheAuthorizersRefusalIsNeverToldAsTheSystemsAccessRights)
{
    const DataError e =
        DataError::fromSqlite(SQLITE_AUTH, QStringLiteral("not authorized"), QStringLiteral("SELECT 1"));
    EXPECT_FALSE(e.message().contains(QStringLiteral("system"))) << e.message().toStdString();
    EXPECT_TRUE(e.message().startsWith(QStringLiteral("program nie dopuścił polecenia"))) << e.message().toStdString();
    EXPECT_EQ(-1, e.sqliteCode());
    EXPECT_FALSE(db::sqliteCodeWords(SQLITE_AUTH).contains(QStringLiteral("system")));
}

} // namespace

namespace {

// The program's own compaction of the file runs however its text is written (a comment before
// the word), and where SQLite will not run it (inside a transaction) it is told in Polish, never
// as the authorizer's refusal nor in SQLite's words; a transaction's statement sent past the
// guards is refused with the guards' sentence. Each is of the kind Guarded.
TEST(Database, TheProgramsOwnCompactionAndTransactionStatementsAreToldAsTheGuardsNeverAsTheAuthorizers)
{
    QTemporaryDir dir;
    auto d = db::Database::openOrCreate(dir.filePath(QStringLiteral("Welmar.mdb")));
    d->exec(QStringLiteral("CREATE TABLE PRACINF (PRC_ID INTEGER, inf TEXT)"));
    d->exec(QStringLiteral("INSERT INTO PRACINF VALUES (7, 'abc')"));
    for (const char* vacuum : {"VACUUM", "/* przed */ VACUUM", "-- przed\nvacuum main"}) {
        SCOPED_TRACE(vacuum);
        EXPECT_NO_THROW(d->exec(QString::fromLatin1(vacuum)));
    }
    EXPECT_EQ(Value(std::int64_t(1)), d->scalar(QStringLiteral("SELECT count(*) FROM PRACINF")));
    const auto refused = [&](const QString& sql) {
        try {
            d->exec(sql);
        } catch (const DataError& e) {
            return e;
        }
        return DataError(QStringLiteral("run"));
    };
    db::Transaction t(*d);
    const std::pair<const char*, QString> cases[] = {
        {"VACUUM", QStringLiteral("Pliku bazy danych nie można skompaktować w trakcie transakcji")},
        {"/* przed */ VACUUM", QStringLiteral("Pliku bazy danych nie można skompaktować w trakcie transakcji")},
        {"COMMIT", QStringLiteral("Transakcję rozpoczyna i kończy tylko strażnik transakcji")},
        {"/* przed */ SAVEPOINT s", QStringLiteral("Transakcję rozpoczyna i kończy tylko strażnik transakcji")},
    };
    for (const auto& [sql, words] : cases) {
        SCOPED_TRACE(sql);
        const DataError e = refused(QString::fromLatin1(sql));
        EXPECT_EQ(words, e.message());
        EXPECT_EQ(DataError::Kind::Guarded, e.kind());
        EXPECT_EQ(-1, e.sqliteCode());
    }
    t.commit();
}

} // namespace
