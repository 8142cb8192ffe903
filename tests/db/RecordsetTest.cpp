// The recordset contract, case by case, on small tables named after the program's own.
#include "DbFixture.h"

#include "db/DataError.h"
#include "db/RowStore.h"
#include "db/Transaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <gtest/gtest.h>

using db::Cond;
using db::DataError;
using db::Filter;
using db::Kind;
using db::Op;
using db::Recordset;
using db::Value;
using dbtest::col;
using dbtest::column;
using dbtest::ints;
using dbtest::table;

namespace {

const QString PRC_ID = QStringLiteral("PRC_ID");
const QString LISTA = QStringLiteral("LISTA");
const QString BRUTTO = QStringLiteral("BRUTTO");

db::TableDef pracdp(std::vector<std::vector<Value>> rows)
{
    return table("PRACDP", {col("PRC_ID", Kind::Short, 0, true), col("NAZWISKO", Kind::Text, 30)}, std::move(rows));
}

db::TableDef pla(std::vector<std::vector<Value>> rows)
{
    return table("PLA",
                 {col("PRC_ID", Kind::Short, 0, true), col("LISTA", Kind::Text, 1), col("BRUTTO", Kind::Currency)},
                 std::move(rows));
}

Currency zl(int units) { return Currency::fromUnits(units); }

// --- positions

TEST(RecordsetPositions, OpenSortedWalkToTheEnd)
{
    auto d = dbtest::with({pracdp({{12, "C"}, {3, "A"}, {7, "B"}})});
    Recordset rs;
    rs.openTable(*d, QStringLiteral("PRACDP"));
    rs.setSort(PRC_ID);
    EXPECT_EQ(12, rs.integer(PRC_ID)); // the sort keeps the cursor on its row
    rs.moveFirst();
    ASSERT_TRUE(rs.onRow());
    EXPECT_EQ(3, rs.integer(PRC_ID));
    EXPECT_EQ(3, rs.recordCount());
    EXPECT_EQ(1, rs.absolutePosition());
    rs.moveNext();
    rs.moveNext();
    EXPECT_EQ(12, rs.integer(PRC_ID));
    EXPECT_FALSE(rs.bof());
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    EXPECT_FALSE(rs.onRow());
    EXPECT_EQ(0, rs.absolutePosition());
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
}

TEST(RecordsetPositions, AnEmptyViewIsBeforeTheStartAndAtTheEndWithoutErrors)
{
    auto d = dbtest::with({table("PRACZUS", {col("PRC_ID", Kind::Short)})});
    Recordset rs;
    rs.openTable(*d, QStringLiteral("PRACZUS"));
    EXPECT_TRUE(rs.bof());
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(0, rs.recordCount());
    rs.moveFirst();
    EXPECT_TRUE(rs.eof());
    EXPECT_FALSE(rs.findFirst(db::eq(PRC_ID, 7)));
    EXPECT_FALSE(rs.locate({db::eq(PRC_ID, 7)}));
    EXPECT_TRUE(rs.eof());
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
}

TEST(RecordsetPositions, NoCurrentRowMeansNoReadAndNoWrite)
{
    auto d =
        dbtest::with({table("PLB", {col("PRC_ID", Kind::Short), col("FEPRC", Kind::Currency)}, {{7, Value(zl(5))}})});
    Recordset rs(QStringLiteral("rsPLB"));
    rs.openTable(*d, QStringLiteral("PLB"));
    rs.moveNext();
    ASSERT_TRUE(rs.eof());
    EXPECT_THROW(rs.value(QStringLiteral("FEPRC")), DataError);
    EXPECT_THROW(rs.setValue(QStringLiteral("FEPRC"), zl(1)), DataError);
    EXPECT_THROW(rs.bookmark(), DataError);
    EXPECT_FALSE(rs.hasPending());
    rs.updateBatch();
    EXPECT_EQ(Value(zl(5)), d->scalar(QStringLiteral("SELECT FEPRC FROM PLB")));
}

TEST(RecordsetPositions, ColumnsArePositionsInTableOrderAndTheRowIdIsNone)
{
    std::vector<db::ColumnDef> cols{col("PRC_ID", Kind::Short), col("LISTA", Kind::Text, 1)};
    for (int n = 1; n <= 3; ++n) {
        cols.push_back(col(qPrintable(QStringLiteral("SOD_%1").arg(n)), Kind::Date));
        cols.push_back(col(qPrintable(QStringLiteral("SDO_%1").arg(n)), Kind::Date));
    }
    auto d = dbtest::with({table(
        "PLD", cols,
        {{7, "A", QDate(2002, 3, 1), QDate(2002, 3, 2), Value(), Value(), QDate(2002, 3, 5), QDate(2002, 3, 6)}})});
    Recordset rs;
    rs.openTable(*d, QStringLiteral("PLD"));
    ASSERT_EQ(8, rs.fieldCount());
    EXPECT_EQ(QStringLiteral("SOD_3"), rs.fieldInfo(6).name);
    EXPECT_EQ(Value(QDate(2002, 3, 5)), rs.value(6));
    EXPECT_EQ(Value(7), rs.value(0));
    EXPECT_EQ(Kind::Date, rs.fieldInfo(6).kind);
    EXPECT_THROW(rs.value(8), DataError);
}

TEST(RecordsetPositions, FieldNamesIgnoreLetterCase)
{
    auto d = dbtest::with({pracdp({{7, "Nowak"}})});
    Recordset rs;
    rs.openTable(*d, QStringLiteral("PRACDP"));
    EXPECT_EQ(Value(7), rs.value(QStringLiteral("prc_id")));
    EXPECT_EQ(Value(7), rs.value(QStringLiteral("Prc_Id")));
    EXPECT_EQ(0, rs.fieldIndex(QStringLiteral("PRC_ID")));
    EXPECT_THROW(rs.value(QStringLiteral("PRC_IDX")), DataError);
    EXPECT_FALSE(rs.hasField(QStringLiteral("PRC_IDX")));
}

// --- values

TEST(RecordsetValues, RoundTripExactly)
{
    auto d = dbtest::with(
        {table("ZUS", {col("ID_DEKL", Kind::Text, 2), col("SYMBOL", Kind::Char, 1), col("UWAGI", Kind::Memo),
                       col("KWOTA", Kind::Currency), col("DATA", Kind::Date), col("STAWKA", Kind::Double)})});
    Recordset rs;
    rs.openTable(*d, QStringLiteral("ZUS"));
    rs.addNew();
    rs.setValue(QStringLiteral("ID_DEKL"), "03");
    rs.setValue(QStringLiteral("SYMBOL"), " ");
    rs.setValue(QStringLiteral("UWAGI"), "");
    rs.setValue(QStringLiteral("KWOTA"), "0,0001");
    rs.setValue(QStringLiteral("DATA"), QDate(2002, 3, 5));
    rs.setValue(QStringLiteral("STAWKA"), 0.0245);
    rs.addNew(); // a row of no values
    rs.updateBatch();
    rs.close();

    rs.openTable(*d, QStringLiteral("ZUS"));
    EXPECT_EQ(Value("03"), rs.value(QStringLiteral("ID_DEKL")));
    EXPECT_EQ(Value(" "), rs.value(QStringLiteral("SYMBOL")));
    EXPECT_TRUE(rs.value(QStringLiteral("UWAGI")).isText()); // "" is a value
    EXPECT_EQ(Value(Currency::fromRaw(1)), rs.value(QStringLiteral("KWOTA")));
    EXPECT_EQ(Value(QDate(2002, 3, 5)), rs.value(QStringLiteral("DATA")));
    EXPECT_EQ(Value(0.0245), rs.value(QStringLiteral("STAWKA")));
    rs.moveNext();
    for (int i = 0; i < rs.fieldCount(); ++i)
        EXPECT_TRUE(rs.value(i).isNull()) << i;
}

// A text comes back as it was written, whichever way it was written (a recordset's
// addition, a statement with bound values, a table's starting rows, which Qt's driver
// binds) and whichever way it is read (a table, a query packed, the same query read again,
// a query read value by value, a statement's rows): a U+FEFF stays
// wherever it stands, the first letter included. U+FFFE and U+FFFF, which no one types,
// read as U+FFFD on every way alike; the file keeps what was written.
TEST(RecordsetValues, TextsReadBackAsWritten)
{
    const QChar bom(0xFEFF);
    const QString fffd(QChar(0xFFFD));
    struct Case {
        QString written;
        QString read;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("Nowak") + bom + QStringLiteral("-Kowalska"), {}},
        {bom + QStringLiteral("Nowak"), {}},
        {QString(bom), {}},
        {QString(bom) + bom + QStringLiteral("Łódź"), {}},
        {QStringLiteral("Łódź") + bom, {}},
        {QStringLiteral("a") + QChar(0xFFFE) + QStringLiteral("b") + QChar(0xFFFF),
         QStringLiteral("a") + fffd + QStringLiteral("b") + fffd},
        {QString(QChar(0xFFFE)) + QStringLiteral("x"), fffd + QStringLiteral("x")},
        {QString(QChar(0xFFFF)), fffd},
    };
    const auto cols = {col("ID", Kind::Integer), col("NAZWISKO", Kind::Text, 50), col("UWAGI", Kind::Memo)};
    std::vector<std::vector<Value>> seeded; // the starting rows: bound by Qt's driver
    for (size_t i = 0; i < cases.size(); ++i)
        seeded.push_back({Value(int(i)), Value(cases[i].written), Value("x")});
    auto d = dbtest::with({table("START", cols, seeded), table("PRACDP", cols), table("KOPIA", cols)});
    Recordset added;
    added.openTable(*d, QStringLiteral("PRACDP"));
    for (size_t i = 0; i < cases.size(); ++i) {
        added.addNew();
        added.setValue(QStringLiteral("ID"), int(i));
        added.setValue(QStringLiteral("NAZWISKO"), cases[i].written);
        d->exec(QStringLiteral("INSERT INTO PRACDP VALUES (?, ?, ?)"), {int(i) + 100, cases[i].written, "x"});
    }
    added.updateBatch();
    const auto expected = [&](const Value& id) {
        const Case& c = cases[size_t(id.toInt() % 100)];
        return c.read.isNull() ? c.written : c.read;
    };
    const auto utf8 = [&](const Value& id) {
        return QString::fromLatin1(cases[size_t(id.toInt() % 100)].written.toUtf8().toHex().toUpper());
    };
    for (const QString& t : {QStringLiteral("START"), QStringLiteral("PRACDP")}) {
        SCOPED_TRACE(t.toStdString());
        for (const auto& row : d->query(QStringLiteral("SELECT ID, hex(NAZWISKO), NAZWISKO FROM ") + t)) {
            EXPECT_EQ(utf8(row[0]), row[1].toText()) << "stored, row " << row[0].toInt();
            EXPECT_EQ(expected(row[0]), row[2].toText()) << "statement, row " << row[0].toInt();
        }
        Recordset table, packed, byValue;
        table.openTable(*d, t);
        packed.openQuery(*d, QStringLiteral("SELECT ID, NAZWISKO FROM ") + t);
        byValue.openQuery(*d, QStringLiteral("SELECT ID, NAZWISKO, ID + 0 AS Z FROM ") + t); // value by value
        for (int pass = 0; pass < 2; ++pass) {
            ASSERT_EQ(table.recordCount(), packed.recordCount());
            ASSERT_EQ(table.recordCount(), byValue.recordCount());
            for (Recordset* rs : {&table, &packed, &byValue})
                for (rs->moveFirst(); !rs->eof(); rs->moveNext())
                    EXPECT_EQ(expected(rs->value(QStringLiteral("ID"))), rs->text(QStringLiteral("NAZWISKO")))
                        << "pass " << pass << ", row " << rs->integer(QStringLiteral("ID"));
            packed.requery();
            table.requery();
        }
        // the written text is found, in memory and by a bound value of a query read value by value
        for (const Case& c : cases) {
            if (!c.read.isNull())
                continue;
            EXPECT_TRUE(table.findFirst(db::eq(QStringLiteral("NAZWISKO"), c.written)));
            Recordset found;
            found.openQuery(
                *d, QStringLiteral("SELECT NAZWISKO, ID + 0 AS Z FROM ") + t + QStringLiteral(" WHERE NAZWISKO = ?"),
                {c.written});
            EXPECT_EQ(t == QStringLiteral("START") ? 1 : 2, found.recordCount());
        }
        // an edit of the rows keeps the text; the text as read, written into a copy of the
        // row, is the text written
        Recordset copy;
        copy.openTable(*d, QStringLiteral("KOPIA"));
        for (table.moveFirst(); !table.eof(); table.moveNext()) {
            table.setValue(QStringLiteral("UWAGI"), "zmiana");
            table.setValue(QStringLiteral("NAZWISKO"), table.text(QStringLiteral("NAZWISKO")));
            copy.addNew();
            for (const QString& f : {QStringLiteral("ID"), QStringLiteral("NAZWISKO")})
                copy.setValue(f, table.value(f));
        }
        table.updateBatch();
        copy.updateBatch();
        for (const QString& of : {t, QStringLiteral("KOPIA")})
            for (const auto& row : d->query(QStringLiteral("SELECT ID, hex(NAZWISKO) FROM ") + of))
                if (cases[size_t(row[0].toInt() % 100)].read.isNull())
                    EXPECT_EQ(utf8(row[0]), row[1].toText()) << of.toStdString() << ", row " << row[0].toInt();
        EXPECT_EQ(
            table.recordCount(),
            d->scalar(QStringLiteral("SELECT count(*) FROM ") + t + QStringLiteral(" WHERE UWAGI = 'zmiana'")).toInt());
        d->exec(QStringLiteral("DELETE FROM KOPIA"));
    }
}

// Bytes that are no UTF-8 read one way on every path: a statement's rows, a walk's values
// and texts, a table, a query packed and a query read value by value (a column whose kind
// only its values tell), each before and after it is read again. Each byte that begins no
// letter reads as U+FFFD, wherever it stands (first, after ASCII read eight bytes at a
// time, after a Polish letter, cut short at the end); a first U+FEFF stays a letter.
TEST(RecordsetValues, BytesThatAreNoUtf8ReadAlikeOnEveryPath)
{
    const QString fffd(QChar(0xFFFD));
    struct Case {
        const char* hex; // as stored
        QString read;
    };
    const std::vector<Case> cases = {
        {"80", fffd},
        {"41FF42", QStringLiteral("A") + fffd + QStringLiteral("B")},
        {"4142434445464780", QStringLiteral("ABCDEFG") + fffd},
        {"414243444546474880", QStringLiteral("ABCDEFGH") + fffd},
        {"C5818041", QStringLiteral("Ł") + fffd + QStringLiteral("A")},
        {"C581C5", QStringLiteral("Ł") + fffd},
        {"8080C581", fffd + fffd + QStringLiteral("Ł")},
        {"EFBBBF4180", QString(QChar(0xFEFF)) + QStringLiteral("A") + fffd},
        {"E282AC80F09F9880", QStringLiteral("€") + fffd + QStringLiteral("😀")},
        {"EFBFBE", fffd},
    };
    auto d = dbtest::with(
        {table("T", {col("ID", Kind::Integer), col("NAZWISKO", Kind::Text, 50), col("UWAGI", Kind::Memo)})});
    for (size_t i = 0; i < cases.size(); ++i)
        d->exec(QStringLiteral("INSERT INTO T VALUES (?, CAST(X'%1' AS TEXT), CAST(X'%1' AS TEXT))")
                    .arg(QString::fromLatin1(cases[i].hex)),
                {int(i)});
    const auto expect = [&](const Value& id, const Value& text, const char* path) {
        ASSERT_TRUE(id.isInt()) << path;
        const Case& c = cases[size_t(id.toInt())];
        EXPECT_EQ(Value(c.read), text) << path << ", stored " << c.hex;
    };
    for (const auto& row : d->query(QStringLiteral("SELECT ID, NAZWISKO, UWAGI, NAZWISKO || '' FROM T"))) {
        for (size_t f = 1; f < row.size(); ++f)
            expect(row[0], row[f], "statement");
    }
    d->eachRowTyped(QStringLiteral("SELECT ID, NAZWISKO, NAZWISKO || '' FROM T"), {}, [&](const db::RowCursor& c) {
        for (int f = 1; f < c.size(); ++f) {
            expect(c.value(0), c.value(f), "walk's value");
            QString appended;
            c.appendText(f, appended);
            expect(c.value(0), Value(appended), "walk's text");
        }
    });
    Recordset tableRs, packed, byValue;
    tableRs.openTable(*d, QStringLiteral("T"));
    packed.openQuery(*d, QStringLiteral("SELECT ID, NAZWISKO, UWAGI FROM T"));
    byValue.openQuery(*d, QStringLiteral("SELECT ID, NAZWISKO, UWAGI, NAZWISKO || '' AS Z FROM T"));
    ASSERT_EQ(Kind::Text, byValue.fieldInfo(3).kind);
    for (int pass = 0; pass < 2; ++pass) {
        for (Recordset* rs : {&tableRs, &packed, &byValue}) {
            ASSERT_EQ(int(cases.size()), rs->recordCount());
            for (rs->moveFirst(); !rs->eof(); rs->moveNext())
                for (int f = 1; f < rs->fieldCount(); ++f)
                    expect(rs->value(0), rs->value(f), pass == 0 ? "recordset" : "recordset read again");
        }
        for (Recordset* rs : {&tableRs, &packed, &byValue})
            rs->requery();
    }
}

// A table's rows are kept packed: numbers by the size a block of rows needs, texts once.
// Every stored value must read back as a query reads it value by value: over several
// blocks, numbers that need more room from some row on, values missing here and there or
// in a whole block, texts repeated, empty, long, with Polish letters and letters outside
// them (U+FEFF first, after ASCII or Polish letters, or first of all; U+FFFE and U+FFFF),
// and stored values of another class than the column's kind. The long texts of the first
// rows make the store large enough to keep its later blocks in large chunks.
TEST(RecordsetValues, ATableReadsBackEveryStoredValueAsAQueryReadsIt)
{
    auto d = dbtest::with(
        {table("T", {col("N", Kind::Integer), col("S", Kind::Short), col("K", Kind::Currency), col("D", Kind::Date),
                     col("X", Kind::Double), col("T", Kind::Text, 50), col("M", Kind::Memo)})});
    const QString longText = QString(40000, QChar(u'ż')) + QStringLiteral("koniec");
    const std::array<Value, 9> texts = {Value(""),       Value(" "),      Value("007"),
                                        Value("Łukasz"), Value("ŁUKASZ"), Value("€ i ünïcode"),
                                        Value("😀 x"),    Value(),         Value(QStringLiteral("Żółć %1").arg(7))};
    const QString bom(QChar(0xFEFF));
    const std::array<Value, 6> marks = {
        Value(QStringLiteral("Nowak") + bom + QStringLiteral("-Kowalska")),
        Value(bom + QStringLiteral("Nowak")),
        Value(QStringLiteral("Żółć") + bom + QStringLiteral("€")),
        Value(bom),
        Value(QStringLiteral("a") + QChar(0xFFFE) + QStringLiteral("b") + QChar(0xFFFF)),
        Value(QString(QChar(0xFFFE)) + QStringLiteral("x"))};
    const int rows = 700;
    for (int i = 0; i < rows; ++i) {
        Value n = i % 11 == 0 ? Value() : Value(i - 350);
        if (i == 300)
            n = Value(std::int64_t(1) << 40); // from here on the block needs eight bytes
        if (i == 5)
            n = Value("abc"); // no number: no value
        if (i == 6)
            n = Value(2.5);
        Value day = Value(QDate(1990, 1, 1).addDays(i * 37));
        if (i % 5 == 0)
            day = Value("05-03-2002");
        if (i % 7 == 0)
            day = Value("zła data");
        if (i % 13 == 0) { // days in the stored form at the edges of the calendar, some no days at all
            static const char* const edges[] = {"2000-02-29", "1900-02-29", "2001-02-29", "0000-01-01",
                                                "0001-01-01", "2002-13-01", "2002-04-31", "9999-12-31",
                                                "1600-02-29", "2002-00-10", "1582-10-10", "2024-12-31"};
            day = Value(edges[size_t(i / 13) % std::size(edges)]);
        }
        d->exec(QStringLiteral("INSERT INTO T VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {n,
                 i < 256   ? Value()
                 : i < 512 ? Value(7)
                           : Value(i % 3),
                 Value(Currency::fromRaw(std::int64_t(i) * 98765)), day,
                 i == 9  ? Value(-0.0)
                 : i % 4 ? Value(i * 0.25)
                         : Value(-1e300),
                 i % 17 == 3   ? Value("ul. Mickiewicza 12/4, 80-001 Gdańsk-Śródmieście")
                 : i % 19 == 5 ? marks[size_t(i / 19) % marks.size()]
                               : texts[size_t(i) % texts.size()],
                 i == 400 || i < 8 ? Value(longText)
                 : i % 23 == 9     ? marks[size_t(i / 23) % marks.size()]
                                   : texts[size_t(i * 7) % texts.size()]});
    }
    Recordset rs;
    rs.openTable(*d, QStringLiteral("T"));
    Recordset query; // packed as the table is: every column's kind is declared
    query.openQuery(*d, QStringLiteral("SELECT * FROM T"));
    // A column whose kind only its values tell has the query read value by value: the
    // reference both packed readings are held to.
    Recordset byValue;
    byValue.openQuery(*d, QStringLiteral("SELECT *, N + 0 AS Z FROM T"));
    ASSERT_EQ(rows, rs.recordCount());
    ASSERT_EQ(rows, query.recordCount());
    ASSERT_EQ(rows, byValue.recordCount());
    for (int i = 0; i < rows; ++i, rs.moveNext(), query.moveNext(), byValue.moveNext())
        for (int f = 0; f < rs.fieldCount(); ++f) {
            ASSERT_EQ(byValue.value(f), rs.value(f)) << "row " << i << ", field " << f;
            ASSERT_EQ(byValue.value(f), query.value(f)) << "row " << i << ", field " << f;
        }
    query.requery();   // read again, packed again
    Recordset settled; // read again with the kinds its first reading settled: packed
    settled.openQuery(*d, QStringLiteral("SELECT *, N + 0 AS Z FROM T"));
    settled.requery();
    byValue.close(); // opened again to be read value by value again
    byValue.openQuery(*d, QStringLiteral("SELECT *, N + 0 AS Z FROM T"));
    for (int i = 0; i < rows; ++i, query.moveNext(), byValue.moveNext(), settled.moveNext())
        for (int f = 0; f < byValue.fieldCount(); ++f) {
            if (f < query.fieldCount())
                ASSERT_EQ(byValue.value(f), query.value(f)) << "row " << i << ", field " << f;
            ASSERT_EQ(byValue.value(f), settled.value(f)) << "row " << i << ", field " << f;
        }

    rs.moveFirst();
    for (int i = 0; i < 300; ++i)
        rs.moveNext();
    EXPECT_EQ(Value(std::int64_t(1) << 40), rs.value(QStringLiteral("N")));
    EXPECT_EQ(Value(QStringLiteral("Łukasz")), rs.value(QStringLiteral("T")));
    EXPECT_EQ(Value(7), rs.value(QStringLiteral("S")));
    ASSERT_TRUE(rs.locate({db::eq(QStringLiteral("M"), longText)}));
    const Value kept = rs.value(QStringLiteral("M"));
    EXPECT_EQ(1, rs.count({db::eq(QStringLiteral("N"), 2)})); // 2.5 rounds to 2 (row 352 has no value)
    for (const Value& t : {marks[0], marks[1], marks[3]}) {   // a U+FEFF is read back where it was written
        ASSERT_TRUE(rs.findFirst(db::eq(QStringLiteral("T"), t))) << t.toText().toStdString();
        EXPECT_EQ(t.toText(), rs.text(QStringLiteral("T")));
    }
    rs.close();
    EXPECT_EQ(Value(longText), kept); // a value read outlives its recordset
}

// An opening finds a text it read before by the text's bytes, so that it decodes a
// repeated text once: every text must still read back as a query reads it value by value,
// whichever text it repeats and however far back. Thousands of different texts (more than
// the opening remembers, so that later ones take the places of earlier ones), each
// repeated in the next column of its row or again far later; texts of one length that
// differ in their last letter only; texts around the longest length looked for by bytes
// (48), in ASCII and in two-byte Polish letters; and empty texts.
TEST(RecordsetValues, TextsRepeatedAnywhereInAnOpeningReadBackAsAQueryReadsThem)
{
    auto d = dbtest::with({table("T", {col("ID", Kind::Integer), col("A", Kind::Text, 60), col("B", Kind::Text, 60),
                                       col("C", Kind::Text, 60), col("M", Kind::Memo)})});
    const int rows = 5000;
    const auto name = [](int i) { return QStringLiteral("Łukasz %1").arg(i); };
    {
        db::Transaction t(*d);
        for (int i = 0; i < rows; ++i) {
            const int k = i % 6;
            const QString edge = k < 3 ? QString(47 + k, QChar(u'x'))                      // 47, 48, 49 bytes
                                       : QString(23 + (k - 3), QChar(u'ż')) + QChar(u'a'); // 47, 49, 51 bytes
            d->exec(QStringLiteral("INSERT INTO T VALUES (?, ?, ?, ?, ?)"),
                    {i, name(i), i % 2 ? name(i) : name(i / 2), QStringLiteral("kod-%1").arg(QChar(u'A' + i % 26)),
                     i % 7 == 0 ? Value("") : Value(edge + QString::number(i % 3))});
        }
        t.commit();
    }
    Recordset rs;
    rs.openTable(*d, QStringLiteral("T"));
    Recordset byValue; // read value by value: the reference
    byValue.openQuery(*d, QStringLiteral("SELECT *, ID + 0 AS Z FROM T"));
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_EQ(rows, rs.recordCount());
        ASSERT_EQ(rows, byValue.recordCount());
        rs.moveFirst();
        byValue.moveFirst();
        for (int i = 0; i < rows; ++i, rs.moveNext(), byValue.moveNext())
            for (int f = 0; f < rs.fieldCount(); ++f)
                ASSERT_EQ(byValue.value(f), rs.value(f)) << "pass " << pass << ", row " << i << ", field " << f;
        rs.requery(); // read again into a new store
    }
    rs.moveFirst();
    EXPECT_EQ(name(0), rs.text(QStringLiteral("A")));
    ASSERT_TRUE(rs.findFirst(db::eq(QStringLiteral("ID"), 4998)));
    EXPECT_EQ(name(2499), rs.text(QStringLiteral("B")));
}

// A query is read packed where every column's kind is known before its first row (a
// table's column through a join or a view, a computed column with its kind given), with
// the names, kinds and values it has when read value by value (a computed column of no
// given kind makes a query so read).
TEST(RecordsetValues, AQueryOverAJoinOrAViewReadsAsItDoesValueByValue)
{
    auto d = dbtest::with(
        {pracdp({{1, "Żółkiewska"}, {2, ""}, {3, db::null}}), pla({{1, "1", zl(100)},
                                                                   {2, "2", Currency::fromRaw(-1)},
                                                                   {4, "3", zl(0)},
                                                                   {5, "", db::null},
                                                                   {3, "4", Currency::fromRaw(123456789)}})});
    d->exec(QStringLiteral("CREATE VIEW WYPLATY AS SELECT p.NAZWISKO, l.LISTA, l.BRUTTO FROM PLA AS l "
                           "LEFT JOIN PRACDP AS p ON p.PRC_ID = l.PRC_ID"));
    const QString join = QStringLiteral("SELECT p.NAZWISKO AS \"Na\"\"zwisko\", l.*, l.BRUTTO * 2 AS PODW, "
                                        "l.PRC_ID || '' AS ID_TEKST FROM PLA AS l LEFT JOIN PRACDP AS p "
                                        "ON p.PRC_ID = l.PRC_ID WHERE l.PRC_ID <> ? ORDER BY l.LISTA");
    const QString view = QStringLiteral("SELECT * FROM WYPLATY WHERE LISTA <> ? ORDER BY BRUTTO");
    const std::vector<db::FieldInfo> given = {{QStringLiteral("podw"), Kind::Currency, 0},
                                              {QStringLiteral("ID_TEKST"), Kind::Text, 10}};
    for (const QString& sql : {join, view}) {
        const std::vector<Value> params = {sql == join ? Value(4) : Value("2")};
        Recordset packed;
        packed.openQuery(*d, sql, params, given);
        const QString unpacked = QString(sql).replace(QStringLiteral(" FROM "), QStringLiteral(", 1 AS ZZ FROM "));
        Recordset byValue;
        byValue.openQuery(*d, unpacked, params, given);
        for (int pass = 0; pass < 2; ++pass) {
            ASSERT_EQ(packed.fieldCount() + 1, byValue.fieldCount());
            ASSERT_EQ(byValue.recordCount(), packed.recordCount());
            ASSERT_EQ(4, packed.recordCount() - pass);
            for (int f = 0; f < packed.fieldCount(); ++f) {
                EXPECT_EQ(byValue.fieldInfo(f).name, packed.fieldInfo(f).name);
                EXPECT_EQ(byValue.fieldInfo(f).kind, packed.fieldInfo(f).kind);
                EXPECT_EQ(byValue.fieldInfo(f).size, packed.fieldInfo(f).size);
            }
            for (packed.moveFirst(), byValue.moveFirst(); !packed.eof(); packed.moveNext(), byValue.moveNext())
                for (int f = 0; f < packed.fieldCount(); ++f)
                    EXPECT_EQ(byValue.value(f), packed.value(f)) << sql.toStdString() << ", field " << f;
            if (pass == 0) { // a row more, read again
                d->exec(QStringLiteral("INSERT INTO PLA VALUES (?, ?, ?)"), {6, "5", zl(7)});
                packed.requery();
                byValue.close();
                byValue.openQuery(*d, unpacked, params, given);
            }
        }
        d->exec(QStringLiteral("DELETE FROM PLA WHERE LISTA = '5'"));
    }
    Recordset rs;
    rs.openQuery(*d, join, {4}, given);
    EXPECT_EQ(QStringLiteral("Nazwisko"), rs.fieldInfo(0).name); // without its quote, as Qt's driver names it
    EXPECT_EQ(Kind::Currency, rs.fieldInfo(rs.fieldIndex(QStringLiteral("PODW"))).kind);
    rs.setSort(QStringLiteral("ID_TEKST"));
    rs.moveFirst();
    EXPECT_EQ(Value("Żółkiewska"), rs.value(QStringLiteral("Nazwisko")));
    ASSERT_TRUE(rs.findFirst(db::eq(QStringLiteral("ID_TEKST"), "3")));
    EXPECT_EQ(Value(Currency::fromRaw(123456789)), rs.value(QStringLiteral("BRUTTO")));
    EXPECT_EQ(Value(Currency::fromRaw(246913578)), rs.value(QStringLiteral("PODW")));
    EXPECT_TRUE(rs.isNull(QStringLiteral("Nazwisko")));
    EXPECT_EQ(1, rs.count({db::eq(QStringLiteral("NAZWISKO"), "ŻÓŁKIEWSKA")}));
}

// Statements a query recordset cannot read packed fail as before, in the words of Qt's
// driver; a text of no statement or of more than one is told by the connection, with what
// SQLite found in it, never as "not an error"; a statement that writes is run once.
TEST(RecordsetValues, AQueryThatFailsTellsWhyAsBefore)
{
    auto d = dbtest::with({pracdp({{1, "A"}})});
    const auto message = [&](const QString& sql, const std::vector<Value>& params) {
        Recordset rs;
        try {
            rs.openQuery(*d, sql, params);
        } catch (const DataError& e) {
            return e.message();
        }
        return QStringLiteral("no error");
    };
    EXPECT_EQ(QStringLiteral("brak pola X w tabeli PRACDP"), message(QStringLiteral("SELECT X FROM PRACDP"), {}));
    EXPECT_EQ(QStringLiteral("brak tabeli BRAK"), message(QStringLiteral("SELECT * FROM BRAK"), {}));
    // refused as Database::query refuses it, before anything runs
    const QString count = QStringLiteral("Liczba wartości nie zgadza się z liczbą znaków ?");
    EXPECT_EQ(count, message(QStringLiteral("SELECT * FROM PRACDP WHERE PRC_ID = ?"), {}));
    EXPECT_EQ(count, message(QStringLiteral("SELECT * FROM PRACDP WHERE PRC_ID = ?"), {1, 2}));
    // a named value whose name is no plain ASCII, and its name again in a comment
    EXPECT_EQ(count, message(QStringLiteral("SELECT :a\u00E9 -- :a"), {}));
    EXPECT_EQ(QStringLiteral("no error"), message(QStringLiteral("SELECT :a\u00E9 -- :a"), {1}));
    // what follows the statement: another one, a fault, or nothing to run
    const QString several = QStringLiteral("Nie można wykonać kilku poleceń naraz");
    EXPECT_EQ(several, message(QStringLiteral("SELECT * FROM PRACDP; SELECT 1"), {}));
    EXPECT_EQ(several, message(QStringLiteral("SELECT * FROM PRACDP;; SELECT 1"), {}));
    EXPECT_EQ(QStringLiteral("near \"nic\": syntax error"), message(QStringLiteral("SELECT * FROM PRACDP; nic"), {}));
    EXPECT_EQ(QStringLiteral("Puste polecenie"), message(QStringLiteral(" -- nic"), {}));
    for (const QString& sql :
         {QStringLiteral("SELECT * FROM PRACDP;;"), QStringLiteral("SELECT * FROM PRACDP; -- uwaga"),
          QStringLiteral("SELECT * FROM PRACDP; /* uwaga */ ;\n")}) {
        EXPECT_EQ(QStringLiteral("no error"), message(sql, {})) << sql.toStdString();
        EXPECT_EQ(1u, d->query(sql).size()) << sql.toStdString(); // the connection reads it alike
    }
    for (const QString& sql : {QStringLiteral("SELECT * FROM PRACDP; SELECT 1"), QStringLiteral("SELECT 1; nic")}) {
        try {
            d->query(sql);
            ADD_FAILURE() << sql.toStdString();
        } catch (const DataError& e) {
            EXPECT_EQ(message(sql, {}), e.message());
        }
    }
    EXPECT_EQ(QStringLiteral("no error"),
              message(QStringLiteral("INSERT INTO PRACDP VALUES (2, 'B') RETURNING PRC_ID"), {}));
    EXPECT_EQ(2, d->query(QStringLiteral("SELECT COUNT(*) FROM PRACDP"))[0][0].toInt());
}

TEST(RecordsetValues, AssigningConvertsToTheFieldsKind)
{
    auto d = dbtest::with(
        {table("PLA", {col("BRUTTO", Kind::Currency), col("ILOSC", Kind::Integer), col("MIES", Kind::Text, 2)})});
    Recordset rs;
    rs.openTable(*d, QStringLiteral("PLA"));
    rs.addNew();
    rs.setValue(QStringLiteral("BRUTTO"), "12,50");
    EXPECT_EQ(Value(Currency::fromCents(1250)), rs.value(QStringLiteral("BRUTTO")));
    rs.setValue(QStringLiteral("BRUTTO"), 3);
    EXPECT_EQ(Value(zl(3)), rs.value(QStringLiteral("BRUTTO")));
    rs.setValue(QStringLiteral("ILOSC"), Currency::fromRaw(25000));
    EXPECT_EQ(Value(2), rs.value(QStringLiteral("ILOSC")));
    rs.setValue(QStringLiteral("MIES"), 3);
    EXPECT_EQ(Value("3"), rs.value(QStringLiteral("MIES")));
    EXPECT_THROW(rs.setValue(QStringLiteral("BRUTTO"), "dwa"), DataError);
    EXPECT_EQ(Value(zl(3)), rs.value(QStringLiteral("BRUTTO")));
    rs.setValue(QStringLiteral("BRUTTO"), db::null);
    EXPECT_TRUE(rs.isNull(QStringLiteral("BRUTTO")));
}

// SQLite keeps no NaN: a NaN sent through a recordset is stored as no value, and the
// recordset holds no value for it either, for a row added field by field, a row added
// whole and an edited row, before and after it is read again.
TEST(RecordsetValues, ANaNSentReadsBackAsTheFileKeepsIt)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    auto d = dbtest::with(
        {table("T", {col("ID", Kind::Integer), col("X", Kind::Double), col("Y", Kind::Single)}, {{1, 2.5, 1.5}})});
    Recordset rs;
    rs.openTable(*d, QStringLiteral("T"));
    rs.moveFirst();
    rs.setValue(QStringLiteral("X"), nan); // an edited row
    rs.addNew();                           // a row added field by field
    rs.setValue(QStringLiteral("ID"), 2);
    rs.setValue(QStringLiteral("X"), nan);
    rs.setValue(QStringLiteral("Y"), nan);
    std::vector<Value> whole = rs.newRow(); // a row added whole
    whole[0] = Value(3);
    whole[1] = Value(nan);
    whole[2] = Value(0.5);
    rs.addNew(std::move(whole));
    rs.updateBatch();
    for (int pass = 0; pass < 2; ++pass) {
        const auto stored = d->query(QStringLiteral("SELECT ID, X, Y FROM T ORDER BY ID"));
        ASSERT_EQ(3u, stored.size());
        for (const auto& row : stored) {
            ASSERT_TRUE(rs.findFirst(db::eq(QStringLiteral("ID"), row[0])));
            for (int f = 1; f < 3; ++f)
                EXPECT_EQ(row[size_t(f)], rs.value(f))
                    << "pass " << pass << ", row " << row[0].toInt() << ", field " << f;
        }
        EXPECT_TRUE(stored[0][1].isNull());
        EXPECT_EQ(Value(1.5), stored[0][2]);
        rs.requery();
    }
}

// The values that are no ordinary numbers set into a field of every kind: a whole-number
// field refuses a NaN and the infinities as it refuses 1e300, with the same message; money
// and dates refuse them too; whatever a field takes, the recordset holds exactly what the
// file holds (a -0,0 of a SINGLE or DOUBLE field is stored as 0), for a row added field by
// field and a row added whole, before and after it is read again.
TEST(RecordsetValues, NumbersBeyondTheOrdinaryInEveryKindHoldWhatTheFileHolds)
{
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<Value> odd = {Value(std::numeric_limits<double>::quiet_NaN()), Value(inf), Value(-inf),
                                    Value(-0.0), Value(1e300)};
    struct Column {
        const char* name;
        Kind kind;
        int size;
        std::array<const char*, 5> refusal; // of each odd value: a part of the message, or none if taken
    };
    const char* const overflow = "Przepełnienie: wartość ";
    const char* const noFit = "nie pasuje do pola typu";
    const Column columns[] = {
        {"T", Kind::Text, 20, {}},
        {"C", Kind::Char, 10, {}},
        {"MEM", Kind::Memo, 0, {}},
        {"B", Kind::Byte, 0, {overflow, overflow, overflow, nullptr, overflow}},
        {"S", Kind::Short, 0, {overflow, overflow, overflow, nullptr, overflow}},
        {"I", Kind::Integer, 0, {overflow, overflow, overflow, nullptr, overflow}},
        {"SG", Kind::Single, 0, {}},
        {"DB", Kind::Double, 0, {}},
        {"CU", Kind::Currency, 0, {noFit, noFit, noFit, nullptr, noFit}},
        {"DT", Kind::Date, 0, {noFit, noFit, noFit, noFit, noFit}},
    };
    std::vector<db::ColumnDef> defs = {col("ID", Kind::Integer)};
    for (const Column& c : columns)
        defs.push_back(col(c.name, c.kind, c.size));
    auto d = dbtest::with({table("T", defs)});
    Recordset rs;
    rs.openTable(*d, QStringLiteral("T"));
    int id = 0;
    for (int f = 0; f < int(std::size(columns)); ++f) {
        const Column& c = columns[f];
        for (size_t v = 0; v < odd.size(); ++v) {
            SCOPED_TRACE(testing::Message() << c.name << " = " << odd[v].toText().toStdString());
            QString message;
            rs.addNew(); // field by field
            rs.setValue(0, ++id);
            try {
                rs.setValue(f + 1, odd[v]);
            } catch (const DataError& e) {
                message = e.message();
            }
            std::vector<Value> whole = rs.newRow(); // whole
            whole[0] = Value(++id);
            whole[size_t(f) + 1] = odd[v];
            try {
                rs.addNew(std::move(whole));
                EXPECT_TRUE(message.isEmpty()) << "taken whole, refused by field: " << message.toStdString();
            } catch (const DataError& e) {
                EXPECT_EQ(message, e.message());
            }
            if (!c.refusal[v]) {
                EXPECT_EQ(QString(), message);
                continue;
            }
            EXPECT_TRUE(message.contains(QString::fromUtf8(c.refusal[v]))) << message.toStdString();
            if (c.refusal[v] == overflow) // the message of any value out of the field's range
                EXPECT_TRUE(message.endsWith(QStringLiteral(" poza zakresem pola typu ") + db::kindWord(c.kind)))
                    << message.toStdString();
        }
    }
    rs.updateBatch();
    // the same value, a zero with the same sign
    const auto same = [](const Value& a, const Value& b) {
        return a == b && (!a.isDouble() || std::signbit(a.toDouble()) == std::signbit(b.toDouble()));
    };
    for (int pass = 0; pass < 2; ++pass) {
        const auto stored = d->query(QStringLiteral("SELECT * FROM T ORDER BY ID"));
        ASSERT_EQ(size_t(rs.recordCount()), stored.size());
        for (const auto& row : stored) {
            ASSERT_TRUE(rs.findFirst(db::eq(QStringLiteral("ID"), row[0])));
            for (int f = 1; f < rs.fieldCount(); ++f)
                EXPECT_TRUE(same(row[size_t(f)], rs.value(f)))
                    << "pass " << pass << ", row " << row[0].toInt() << ", field " << columns[f - 1].name << ": file "
                    << row[size_t(f)].toText().toStdString() << ", recordset " << rs.value(f).toText().toStdString();
        }
        rs.requery();
    }
    // what the fields took, as the file keeps it
    ASSERT_TRUE(rs.findFirst(db::eq(QStringLiteral("SG"), Value(inf))));
    EXPECT_TRUE(rs.locate({db::eq(QStringLiteral("DB"), Value(-inf))}));
    EXPECT_TRUE(rs.locate({db::eq(QStringLiteral("T"), Value("NaN"))}));
    EXPECT_EQ(2, rs.count({db::eq(QStringLiteral("I"), Value(0))})); // -0,0 is 0
}

// --- comparing, find and locate

TEST(RecordsetFind, FindsForwardFromTheCurrentRowAndStopsAtTheEnd)
{
    auto d = dbtest::with({pracdp({{3, "A"}, {7, "B"}, {12, "C"}})});
    Recordset rs;
    rs.openTable(*d, QStringLiteral("PRACDP"));
    EXPECT_TRUE(rs.findFirst(db::eq(PRC_ID, 7)));
    EXPECT_EQ(7, rs.integer(PRC_ID));
    EXPECT_TRUE(rs.find(db::eq(PRC_ID, 7))); // the current row counts
    EXPECT_EQ(7, rs.integer(PRC_ID));
    EXPECT_FALSE(rs.find(db::eq(PRC_ID, 3))); // no backward search
    EXPECT_TRUE(rs.eof());
    EXPECT_FALSE(rs.find(db::eq(PRC_ID, 7))); // from the end: nothing, no error
    EXPECT_TRUE(rs.eof());
    EXPECT_FALSE(rs.findFirst(db::eq(PRC_ID, 8)));
    EXPECT_TRUE(rs.eof());
}

TEST(RecordsetFind, AFindAddNextWalkSumsEachRowOfTheEmployeeOnce)
{
    auto d = dbtest::with({pla({{8, "A", zl(100)}, {7, "B", zl(20)}, {7, "A", zl(3)}})});
    Recordset rs;
    rs.openTable(*d, QStringLiteral("PLA"));
    rs.setSort(QStringLiteral("PRC_ID, LISTA"));
    Currency sum;
    rs.moveFirst();
    while (rs.find(db::eq(PRC_ID, 7))) {
        sum += rs.money(BRUTTO);
        rs.moveNext();
    }
    EXPECT_EQ(zl(23), sum);
}

TEST(RecordsetFind, TextsCompareIgnoringLetterCaseOnly)
{
    auto d = dbtest::with(
        {table("UZYTKOWNICY", {col("NAZWA", Kind::Text, 30)}, {{"Admin"}, {"Łukasz"}, {"O'Neil"}, {"ŁÓDŹ"}})});
    Recordset rs;
    rs.openTable(*d, QStringLiteral("UZYTKOWNICY"));
    const QString NAZWA = QStringLiteral("NAZWA");
    struct Case {
        const char* sought;
        bool found;
    } cases[] = {{"admin", true}, {"ŁUKASZ", true},   {"łukasz", true},  {"O'Neil", true},
                 {"łódź", true},  {" Admin ", false}, {"Lukasz", false}, {"Admi", false}};
    for (const auto& c : cases) {
        const bool found = rs.findFirst(db::eq(NAZWA, c.sought));
        EXPECT_EQ(c.found, found) << c.sought;
        if (found) {
            EXPECT_EQ(0, QString::fromUtf8(c.sought).compare(rs.text(NAZWA), Qt::CaseInsensitive));
        }
    }
    EXPECT_EQ(1, rs.count({db::eq(NAZWA, "o'neil")}));
}

TEST(RecordsetFind, ValuesCompareInTheFieldsKindAndNoValueMatchesNothing)
{
    auto d = dbtest::with({table("PIT4", {col("ROK", Kind::Short), col("MIES", Kind::Short)}, {{2002, 2}, {2002, 3}}),
                           table("KALENDARZ", {col("PRCID", Kind::Short), col("ROK", Kind::Short)},
                                 {{0, 2002}, {5, 2002}, {Value(), 2002}})});
    Recordset pit4;
    pit4.openTable(*d, QStringLiteral("PIT4"));
    EXPECT_TRUE(pit4.locate({db::eq(QStringLiteral("ROK"), "2002"), db::eq(QStringLiteral("MIES"), "03")}));
    EXPECT_EQ(3, pit4.integer(QStringLiteral("MIES")));
    EXPECT_FALSE(pit4.findFirst(db::eq(QStringLiteral("MIES"), db::null))); // no error either
    EXPECT_THROW(pit4.findFirst(db::eq(QStringLiteral("MIES"), "marzec")), DataError);

    Recordset kal;
    kal.openTable(*d, QStringLiteral("KALENDARZ"));
    const QString PRCID = QStringLiteral("PRCID");
    kal.setFilter(db::eq(PRCID, 0));
    EXPECT_EQ(1, kal.recordCount());
    kal.setFilter(Cond{PRCID, Op::Ne, 0});
    EXPECT_EQ(1, kal.recordCount());
    EXPECT_EQ(5, kal.integer(PRCID));
    kal.clearFilter();
    EXPECT_EQ(3, kal.recordCount());
    EXPECT_EQ(1, kal.count({Cond{PRCID, Op::Ge, 0}, Cond{PRCID, Op::Le, 4}}));
}

TEST(RecordsetFind, LocateMatchesAllKeysAtOnceAndNeverSlides)
{
    auto d = dbtest::with(
        {pla({{7, "B", zl(1)}, {3, "A", zl(2)}, {7, "A", zl(3)}, {8, "B", zl(4)}}),
         table("PLACE", {col("ROK", Kind::Text, 4), col("MIES", Kind::Text, 2)}, {{"2002", "01"}, {"2003", "02"}}),
         table("KALENDARZ", {col("PRCID", Kind::Short), col("ROK", Kind::Short), col("MIES", Kind::Short)},
               {{5, 2002, 1}, {9, 2002, 3}})});
    Recordset rs;
    rs.openTable(*d, QStringLiteral("PLA"));
    EXPECT_TRUE(rs.locate({db::eq(PRC_ID, 7), db::eq(LISTA, "B")}));
    EXPECT_EQ(Value(zl(1)), rs.value(BRUTTO));
    EXPECT_TRUE(rs.locate({db::eq(PRC_ID, 8), db::eq(LISTA, "b")}));
    EXPECT_EQ(Value(zl(4)), rs.value(BRUTTO));
    EXPECT_FALSE(rs.locate({db::eq(PRC_ID, 7), db::eq(LISTA, "C")}));
    EXPECT_TRUE(rs.eof());
    EXPECT_FALSE(rs.locate({db::eq(PRC_ID, 3), db::eq(LISTA, "B")}));
    EXPECT_TRUE(rs.eof());

    Recordset place;
    place.openTable(*d, QStringLiteral("PLACE"));
    EXPECT_FALSE(place.locate({db::eq(QStringLiteral("ROK"), "2002"), db::eq(QStringLiteral("MIES"), "02")}));
    EXPECT_TRUE(place.eof());

    Recordset kal;
    kal.openTable(*d, QStringLiteral("KALENDARZ"));
    EXPECT_FALSE(kal.locate(
        {db::eq(QStringLiteral("PRCID"), 5), db::eq(QStringLiteral("ROK"), 2002), db::eq(QStringLiteral("MIES"), 3)}));
    EXPECT_TRUE(kal.eof());
}

TEST(RecordsetFind, LocateTakesTheFirstInSortOrderAndWorksOnTypedDates)
{
    auto d =
        dbtest::with({pla({{7, "A", zl(2)}, {7, "A", zl(1)}}),
                      table("URL", {col("PRC_ID", Kind::Short), col("DATA", Kind::Date), col("DATA_DO", Kind::Date)},
                            {{7, QDate(2002, 3, 5), QDate(2002, 3, 9)}, {7, QDate(2002, 5, 3), QDate(2002, 5, 3)}})});
    Recordset rs;
    rs.openTable(*d, QStringLiteral("PLA"));
    rs.setSort(BRUTTO);
    EXPECT_TRUE(rs.locate({db::eq(PRC_ID, 7), db::eq(LISTA, "A")}));
    EXPECT_EQ(Value(zl(1)), rs.value(BRUTTO));

    Recordset url;
    url.openTable(*d, QStringLiteral("URL"));
    EXPECT_TRUE(url.locate({db::eq(PRC_ID, 7), db::eq(QStringLiteral("DATA"), QDate(2002, 3, 5)),
                            db::eq(QStringLiteral("DATA_DO"), QDate(2002, 3, 9))}));
    EXPECT_EQ(1, url.absolutePosition());
    EXPECT_FALSE(url.locate(
        {db::eq(QStringLiteral("DATA"), QDate(2002, 5, 3)), db::eq(QStringLiteral("DATA_DO"), QDate(2002, 3, 5))}));
}

// An equality is tested on a row as read straight from the store, and on a changed field,
// an added row and a deleted one through their values: each condition finds the same rows
// either way, before and after the changes are sent. Texts compare ignoring case only
// (Polish letters too; a trailing blank is a letter), no value matches nothing, and a
// condition's value is taken as its field's kind ("2,00" as money, a date's text as a day).
TEST(RecordsetFind, EqualitiesFindTheRowsAsReadChangedAddedAndDeletedAlike)
{
    const auto k = [](int zl) { return Value(Currency::fromUnits(zl)); };
    auto d = dbtest::with({table("T",
                                 {col("ID", Kind::Integer), col("N", Kind::Integer), col("K", Kind::Currency),
                                  col("D", Kind::Date), col("S", Kind::Text, 20)},
                                 {{1, 1, k(1), QDate(2002, 3, 1), "Ala"},
                                  {2, 2, k(2), QDate(2002, 3, 2), "ala"},
                                  {3, Value(), Value(), Value(), Value()},
                                  {4, 4, k(4), QDate(2002, 3, 4), QStringLiteral("Żółw")},
                                  {5, 5, k(5), QDate(2002, 3, 5), "Ala "},
                                  {6, 1, k(1), QDate(2002, 3, 1), "ALA"},
                                  {8, 8, k(8), QDate(2002, 3, 8), QStringLiteral("żółw")}})});
    static const db::Field N(QStringLiteral("N"));
    static const db::Field S(QStringLiteral("S"));
    Recordset rs;
    rs.openTable(*d, QStringLiteral("T"));
    rs.setSort(QStringLiteral("ID"));
    ASSERT_TRUE(rs.locate({db::eq(QStringLiteral("ID"), 4)}));
    rs.setValue(QStringLiteral("N"), 40);
    rs.setValue(QStringLiteral("S"), "Kot");
    ASSERT_TRUE(rs.locate({db::eq(QStringLiteral("ID"), 6)}));
    rs.deleteRow();
    rs.addNew();
    for (const auto& [f, v] : std::vector<std::pair<const char*, Value>>{
             {"ID", 7}, {"N", 2}, {"K", k(2)}, {"D", QDate(2002, 3, 2)}, {"S", "ALA"}})
        rs.setValue(QLatin1String(f), v);

    struct Przypadek {
        std::vector<Cond> conds;
        long long count;
        int first; // the ID located, 0: none
    };
    const std::vector<Przypadek> cases = {
        {{db::eq(N, 1)}, 1, 1},
        {{db::eq(N, 4)}, 0, 0},
        {{db::eq(N, 40)}, 1, 4},
        {{db::eq(N, 2)}, 2, 2},
        {{db::eq(N, Value())}, 0, 0},
        {{db::eq(S, "ala")}, 3, 1},
        {{db::eq(S, QStringLiteral("ŻÓŁW"))}, 1, 8},
        {{db::eq(S, "kOT")}, 1, 4},
        {{db::eq(S, "ala ")}, 1, 5},
        {{db::eq(S, "al")}, 0, 0},
        {{db::eq(S, "")}, 0, 0},
        {{db::eq(QStringLiteral("K"), k(1))}, 1, 1},
        {{db::eq(QStringLiteral("K"), "2,00")}, 2, 2},
        {{db::eq(QStringLiteral("D"), QDate(2002, 3, 2))}, 2, 2},
        {{db::eq(QStringLiteral("D"), "2002-03-01")}, 1, 1},
        {{db::eq(N, 2), db::eq(S, "ALA")}, 2, 2},
        {{db::eq(S, "ALA"), db::eq(N, 1)}, 1, 1},
        {{db::eq(N, 2), db::eq(QStringLiteral("D"), QDate(2002, 3, 1))}, 0, 0},
        {{db::eq(N, 5), db::eq(S, "ala")}, 0, 0},
    };
    for (const bool sent : {false, true}) {
        if (sent)
            rs.updateBatch();
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const Przypadek& c = cases[i];
            SCOPED_TRACE(testing::Message() << "case " << i << (sent ? ", sent" : ", pending"));
            EXPECT_EQ(c.count, rs.count(c.conds));
            EXPECT_EQ(c.first != 0, rs.exists(c.conds));
            EXPECT_EQ(c.first != 0, rs.locate(c.conds));
            if (c.first != 0) {
                EXPECT_EQ(Value(c.first), rs.value(QStringLiteral("ID")));
                // a Field reads the same column as its name
                EXPECT_EQ(rs.value(QStringLiteral("N")), rs.value(N));
                EXPECT_EQ(rs.value(QStringLiteral("S")), rs.value(S));
            }
        }
    }
    // a Field follows its column into another opening, the columns in another order
    d->exec(QStringLiteral("CREATE TABLE T2 (S TEXT(20), ID INTEGER, N INTEGER)"));
    d->exec(QStringLiteral("INSERT INTO T2 VALUES ('Ola', 9, 90)"));
    rs.close();
    rs.openTable(*d, QStringLiteral("T2"));
    ASSERT_TRUE(rs.locate({db::eq(N, 90)}));
    EXPECT_EQ(Value(90), rs.value(N));
    EXPECT_EQ(Value("Ola"), rs.value(S));
}

TEST(RecordsetFind, ExistsAndCountDoNotMoveOrTouchFilterAndSort)
{
    auto d = dbtest::with(
        {table("KONTA", {col("NR", Kind::Short), col("ZBA", Kind::Short)}, {{5, 1}, {3, 1}, {1, 1}, {4, 2}})});
    Recordset rs;
    rs.openTable(*d, QStringLiteral("KONTA"));
    rs.setFilter(db::eq(QStringLiteral("ZBA"), 1));
    rs.setSort(QStringLiteral("NR"));
    ASSERT_TRUE(rs.findFirst(db::eq(QStringLiteral("NR"), 3)));
    EXPECT_TRUE(rs.exists({db::eq(QStringLiteral("NR"), 5)}));
    EXPECT_FALSE(rs.exists({db::eq(QStringLiteral("NR"), 4)})); // hidden by the filter
    EXPECT_EQ(2, rs.count({Cond{QStringLiteral("NR"), Op::Gt, 1}}));
    EXPECT_EQ(3, rs.integer(QStringLiteral("NR")));
    EXPECT_TRUE(rs.hasFilter());
    EXPECT_EQ(QStringLiteral("NR"), rs.sort());
    EXPECT_EQ(ints({1, 3, 5}), column(rs, QStringLiteral("NR")));
}

// --- filter and sort

TEST(RecordsetFilter, OneOfAndAllOfPutTheCursorOnTheFirstRow)
{
    auto d = dbtest::with(
        {table("KONTA", {col("NR", Kind::Short), col("ZBA", Kind::Short)}, {{1, 0}, {2, 2}, {3, Value()}, {4, 1}}),
         table("UMOWY", {col("UM_ID", Kind::Short), col("DATA_WYP", Kind::Date), col("PRZELEWEM", Kind::Currency)},
               {{1, QDate(2002, 1, 1), Value(zl(1))},
                {2, QDate(2002, 3, 31), Value(zl(0))},
                {3, QDate(2002, 4, 1), Value(zl(1))},
                {4, Value(), Value(zl(1))}})});
    Recordset rs;
    rs.openTable(*d, QStringLiteral("KONTA"));
    rs.setFilter(Filter{Filter::Mode::OneOf, {db::eq(QStringLiteral("ZBA"), 1), db::eq(QStringLiteral("ZBA"), 2)}});
    EXPECT_EQ(2, rs.recordCount());
    EXPECT_EQ(2, rs.integer(QStringLiteral("NR")));
    rs.clearFilter();
    EXPECT_EQ(4, rs.recordCount());
    EXPECT_EQ(1, rs.integer(QStringLiteral("NR")));
    rs.setFilter(db::eq(QStringLiteral("ZBA"), 9));
    EXPECT_TRUE(rs.eof());
    EXPECT_TRUE(rs.bof());

    Recordset um;
    um.openTable(*d, QStringLiteral("UMOWY"));
    const QString W = QStringLiteral("DATA_WYP");
    um.setFilter(
        Filter{Filter::Mode::AllOf, {Cond{W, Op::Ge, QDate(2002, 1, 1)}, Cond{W, Op::Le, QDate(2002, 3, 31)}}});
    EXPECT_EQ(ints({1, 2}), column(um, QStringLiteral("UM_ID")));
    um.setFilter(Filter{Filter::Mode::AllOf,
                        {Cond{W, Op::Ge, QDate(2002, 1, 1)}, Cond{QStringLiteral("PRZELEWEM"), Op::Gt, zl(0)}}});
    EXPECT_EQ(ints({1, 3}), column(um, QStringLiteral("UM_ID")));
}

TEST(RecordsetFilter, MembershipIsFixedWhenTheFilterIsSet)
{
    auto d = dbtest::with({table("M_PRACY", {col("MP_ID", Kind::Short), col("ZZA", Kind::Text, 1)},
                                 {{1, "1"}, {2, "2"}, {3, "1"}, {4, "0"}})});
    Recordset rs;
    rs.openTable(*d, QStringLiteral("M_PRACY"));
    rs.setFilter(Filter{Filter::Mode::OneOf, {db::eq(QStringLiteral("ZZA"), "1"), db::eq(QStringLiteral("ZZA"), "2")}});
    int visited = 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        rs.setValue(QStringLiteral("ZZA"), "0");
        rs.updateBatch();
        ++visited;
    }
    EXPECT_EQ(3, visited);
    EXPECT_EQ(3, rs.recordCount());
    EXPECT_EQ(Value(4), d->scalar(QStringLiteral("SELECT count(*) FROM M_PRACY WHERE ZZA = '0'")));
    rs.addNew(); // an added row is visible under the filter
    EXPECT_EQ(4, rs.recordCount());
}

TEST(RecordsetSort, OrdersByFieldsThenReadOrderKeepingTheCursor)
{
    auto d = dbtest::with({table("PLA", {col("PRC_ID", Kind::Short), col("LISTA", Kind::Text, 1)},
                                 {{7, "B"}, {3, "A"}, {7, "A"}, {Value(), "A"}})});
    Recordset rs;
    rs.openTable(*d, QStringLiteral("PLA"));
    rs.moveNext(); // on (3, A)
    rs.setSort(QStringLiteral("PRC_ID, LISTA"));
    EXPECT_EQ(3, rs.integer(PRC_ID)); // the cursor stays on its row
    EXPECT_EQ(2, rs.absolutePosition());
    std::vector<Value> order;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        order.push_back(Value(rs.text(PRC_ID) + rs.text(LISTA)));
    EXPECT_EQ((std::vector<Value>{"A", "3A", "7A", "7B"}), order); // no value first
    rs.setSort(QStringLiteral("prc_id"));                          // equal keys keep the read order
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ((std::vector<Value>{"B", "A"}), [&] {
        std::vector<Value> l;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            if (rs.integer(PRC_ID) == 7)
                l.push_back(rs.value(LISTA));
        return l;
    }());
    rs.clearSort();
    EXPECT_EQ((std::vector<Value>{7, 3, 7, Value()}), column(rs, PRC_ID));
    EXPECT_THROW(rs.setSort(QStringLiteral("PRC_ID, NIE_MA")), DataError);
}

TEST(RecordsetSort, TextsSortInPolishOrderIgnoringCase)
{
    auto d = dbtest::with({table("US", {col("NAZWA", Kind::Text, 20)},
                                 {{"Żory"},
                                  {"zabrze"},
                                  {"Łódź"},
                                  {"lublin"},
                                  {"Ćmielów"},
                                  {"Cieszyn"},
                                  {"śrem"},
                                  {"Sopot"},
                                  {"Ostrów"},
                                  {"Ósemka"}})});
    Recordset rs;
    rs.openTable(*d, QStringLiteral("US"));
    rs.setSort(QStringLiteral("NAZWA"));
    EXPECT_EQ((std::vector<Value>{"Cieszyn", "Ćmielów", "lublin", "Łódź", "Ostrów", "Ósemka", "Sopot", "śrem", "zabrze",
                                  "Żory"}),
              column(rs, QStringLiteral("NAZWA")));
}

TEST(RecordsetSort, TextsEqualButForCaseKeepTheirReadOrderAndBlanksAndMarksComeBeforeLetters)
{
    auto d = dbtest::with({table("PRACDP", {col("NAZWISKO", Kind::Text, 30)},
                                 {{"Kowalska-Nowak"},
                                  {"Olek"},
                                  {"kowalska anna"},
                                  {"Łucja"},
                                  {"KOWALSKA ANNA"},
                                  {"O'Neil"},
                                  {"Lucyna"},
                                  {"Kowalska Anna"}})});
    Recordset rs;
    rs.openTable(*d, QStringLiteral("PRACDP"));
    rs.setSort(QStringLiteral("NAZWISKO"));
    EXPECT_EQ((std::vector<Value>{"kowalska anna", "KOWALSKA ANNA", "Kowalska Anna", "Kowalska-Nowak", "Lucyna",
                                  "Łucja", "O'Neil", "Olek"}),
              column(rs, QStringLiteral("NAZWISKO")));
}

TEST(RecordsetSort, SentRowsTakeTheirPlaceAndTheCursorFollows)
{
    auto d = dbtest::with(
        {table("KONTA", {col("NR", Kind::Short), col("NAZWA", Kind::Text, 20)}, {{5, "e"}, {1, "a"}, {4, "d"}})});
    Recordset rs;
    rs.openTable(*d, QStringLiteral("KONTA"));
    rs.setSort(QStringLiteral("NR"));
    ASSERT_TRUE(rs.findFirst(db::eq(QStringLiteral("NR"), 5)));
    rs.setValue(QStringLiteral("NR"), 2);
    rs.updateBatch();
    EXPECT_EQ(2, rs.integer(QStringLiteral("NR")));
    EXPECT_EQ(2, rs.absolutePosition());
    EXPECT_EQ(ints({1, 2, 4}), column(rs, QStringLiteral("NR")));

    rs.addNew();
    rs.setValue(QStringLiteral("NR"), 3);
    EXPECT_EQ(4, rs.absolutePosition()); // at the end until sent
    const auto added = rs.bookmark();
    EXPECT_EQ(ints({1, 2, 4, 3}), column(rs, QStringLiteral("NR")));
    rs.setBookmark(added);
    rs.updateBatch();
    EXPECT_EQ(3, rs.integer(QStringLiteral("NR")));
    EXPECT_EQ(3, rs.absolutePosition());
    EXPECT_EQ(ints({1, 2, 3, 4}), column(rs, QStringLiteral("NR")));
    EXPECT_EQ(Value(3), d->scalar(QStringLiteral("SELECT count(*) FROM KONTA WHERE NR < 4")));
}

// Opening and sorting build the order once, at its first use: an edit or a guard that
// comes first still sees the order the sort set.
TEST(RecordsetSort, WhatComesRightAfterASortSeesTheOrderItSet)
{
    auto d = dbtest::with(
        {table("KONTA", {col("NR", Kind::Short), col("NAZWA", Kind::Text, 20)}, {{5, "e"}, {1, "a"}, {4, "d"}})});
    Recordset rs;
    rs.openTable(*d, QStringLiteral("KONTA"));
    rs.setSort(QStringLiteral("NR"));
    rs.setValue(QStringLiteral("NR"), 0); // on (5, e), the first row read
    const auto edited = rs.bookmark();
    EXPECT_EQ(3, rs.absolutePosition()); // where the sort put it, until sent
    EXPECT_EQ(ints({1, 4, 0}), column(rs, QStringLiteral("NR")));
    rs.setBookmark(edited);
    rs.updateBatch();
    EXPECT_EQ(1, rs.absolutePosition());
    EXPECT_EQ(ints({0, 1, 4}), column(rs, QStringLiteral("NR")));

    Recordset again;
    again.openTable(*d, QStringLiteral("KONTA"));
    again.setSort(QStringLiteral("NAZWA"));
    {
        db::Transaction tx(*d);
        again.setSort(QStringLiteral("NR"));
        again.addNew();
        again.setValue(QStringLiteral("NR"), 2);
        again.updateBatch();
        again.clearSort();
    }
    EXPECT_EQ(QStringLiteral("NAZWA"), again.sort());
    EXPECT_EQ(ints({1, 4, 0}), column(again, QStringLiteral("NR"))); // a, d, e
    EXPECT_EQ(Value(3), d->scalar(QStringLiteral("SELECT count(*) FROM KONTA")));
}

// --- bookmarks

TEST(RecordsetBookmark, ReturnsToItsRowAcrossSortAndFilterButNotAcrossOpenings)
{
    auto d = dbtest::with(
        {table("UZL", {col("UZLID", Kind::Short), col("DATA_ZAW", Kind::Date)},
               {{5, QDate(2002, 5, 1)}, {4, QDate(2002, 4, 1)}, {1, QDate(2002, 1, 1)}, {2, QDate(2002, 2, 1)}})});
    Recordset rs(QStringLiteral("rsUmowyZlecenia"));
    rs.openTable(*d, QStringLiteral("UZL"));
    ASSERT_TRUE(rs.findFirst(db::eq(QStringLiteral("UZLID"), 4)));
    const auto b = rs.bookmark();
    rs.setSort(QStringLiteral("UZLID"));
    rs.moveFirst();
    rs.setBookmark(b);
    EXPECT_EQ(4, rs.integer(QStringLiteral("UZLID")));

    const QString Z = QStringLiteral("DATA_ZAW");
    rs.setFilter(
        Filter{Filter::Mode::AllOf, {Cond{Z, Op::Ge, QDate(2002, 1, 1)}, Cond{Z, Op::Le, QDate(2002, 3, 31)}}});
    EXPECT_THROW(rs.setBookmark(b), DataError); // hidden
    rs.clearFilter();
    rs.setBookmark(b);
    EXPECT_EQ(4, rs.integer(QStringLiteral("UZLID")));

    rs.requery();
    EXPECT_THROW(rs.setBookmark(b), DataError);
    rs.close();
    rs.openTable(*d, QStringLiteral("UZL"));
    EXPECT_THROW(rs.setBookmark(b), DataError);
    EXPECT_TRUE(rs.onRow()); // a failed restore does not move
}

TEST(RecordsetBookmark, AKeySurvivesAReopenInAnotherOrder)
{
    auto d = dbtest::with(
        {table("PLS", {col("PRC_ID", Kind::Short), col("LISTA", Kind::Text, 1), col("SP_1", Kind::Currency)},
               {{8, "A", Value(zl(1))}, {7, "B", Value(zl(2))}, {7, "A", Value(zl(3))}, {6, "B", Value(zl(4))}})});
    Recordset rs;
    rs.openTable(*d, QStringLiteral("PLS"));
    rs.setSort(QStringLiteral("LISTA, PRC_ID"));
    ASSERT_TRUE(rs.locate({db::eq(PRC_ID, 7), db::eq(LISTA, "B")}));
    const Value keyId = rs.value(PRC_ID), keyList = rs.value(LISTA);
    const long long ordinal = rs.absolutePosition();
    rs.close();
    rs.openTable(*d, QStringLiteral("PLS"));
    rs.setSort(QStringLiteral("PRC_ID, LISTA"));
    ASSERT_TRUE(rs.locate({db::eq(PRC_ID, keyId), db::eq(LISTA, keyList)}));
    EXPECT_EQ(Value(zl(2)), rs.value(QStringLiteral("SP_1")));
    EXPECT_NE(ordinal, rs.absolutePosition()); // an ordinal would have landed elsewhere
}

// --- adding, deleting, sending

TEST(RecordsetEdit, AnAddedRowIsCurrentVisibleAndThenInOrder)
{
    auto d =
        dbtest::with({table("KALENDARZ", {col("PRCID", Kind::Short), col("ROK", Kind::Short), col("MIES", Kind::Short)},
                            {{0, 2002, 3}, {5, 2002, 2}, {0, 2002, 1}})});
    Recordset rs;
    rs.openTable(*d, QStringLiteral("KALENDARZ"));
    rs.setSort(QStringLiteral("PRCID, ROK, MIES"));
    rs.setFilter(db::eq(QStringLiteral("PRCID"), 0));
    ASSERT_EQ(2, rs.recordCount());
    rs.addNew();
    rs.setValue(QStringLiteral("PRCID"), 0);
    rs.setValue(QStringLiteral("ROK"), 2002);
    rs.setValue(QStringLiteral("MIES"), 2);
    EXPECT_EQ(3, rs.recordCount());
    EXPECT_EQ(3, rs.absolutePosition());
    EXPECT_TRUE(rs.hasPending());
    rs.updateBatch();
    EXPECT_FALSE(rs.hasPending());
    EXPECT_EQ(2, rs.integer(QStringLiteral("MIES")));
    EXPECT_EQ(2, rs.absolutePosition());
    EXPECT_EQ(ints({1, 2, 3}), column(rs, QStringLiteral("MIES")));
    EXPECT_EQ(Value(4), d->scalar(QStringLiteral("SELECT count(*) FROM KALENDARZ")));
}

TEST(RecordsetEdit, ADeleteSendNextLoopDeletesEveryRow)
{
    auto d = dbtest::with(
        {table("RODZINA", {col("PRC_ID", Kind::Short), col("ROD_ID", Kind::Short)}, {{7, 1}, {7, 2}, {8, 1}, {7, 3}})});
    Recordset rs;
    rs.openTable(*d, QStringLiteral("RODZINA"));
    rs.setFilter(db::eq(PRC_ID, 7));
    rs.moveFirst();
    int deleted = 0;
    while (!rs.eof()) {
        rs.deleteRow();
        ++deleted;
        EXPECT_TRUE(rs.onDeleted());
        EXPECT_FALSE(rs.onRow());
        EXPECT_THROW(rs.value(PRC_ID), DataError);
        EXPECT_THROW(rs.setValue(PRC_ID, 1), DataError);
        rs.updateBatch();
        rs.moveNext();
    }
    EXPECT_EQ(3, deleted);
    EXPECT_EQ(0, rs.recordCount());
    EXPECT_EQ(Value(1), d->scalar(QStringLiteral("SELECT count(*) FROM RODZINA")));
    rs.clearFilter();
    EXPECT_EQ(1, rs.recordCount());
}

TEST(RecordsetEdit, DeletingMovesToTheFollowingRowAndFindSkipsTheDeletedOne)
{
    auto d = dbtest::with({pracdp({{3, "A"}, {7, "B"}, {12, "C"}})});
    Recordset rs;
    rs.openTable(*d, QStringLiteral("PRACDP"));
    rs.findFirst(db::eq(PRC_ID, 7));
    rs.deleteRow();
    EXPECT_EQ(2, rs.recordCount());
    EXPECT_TRUE(rs.find(db::eq(PRC_ID, 12)));
    rs.findFirst(db::eq(PRC_ID, 3));
    rs.deleteRow();
    rs.moveFirst();
    EXPECT_EQ(12, rs.integer(PRC_ID));
    EXPECT_EQ(Value(3), d->scalar(QStringLiteral("SELECT count(*) FROM PRACDP"))); // nothing sent yet
    rs.cancelBatch();
    EXPECT_EQ(ints({3, 7, 12}), column(rs, PRC_ID));
}

TEST(RecordsetEdit, AFailedBatchWritesNothingAndKeepsEverythingPending)
{
    auto d = dbtest::with({pla({{7, "A", zl(1)}, {8, "A", zl(2)}, {9, "A", zl(3)}})});
    Recordset rs(QStringLiteral("rsPLA"));
    rs.openTable(*d, QStringLiteral("PLA"));
    rs.setValue(BRUTTO, zl(10)); // (7, A)
    rs.moveNext();
    rs.setValue(PRC_ID, db::null); // (8, A): PRC_ID is NOT NULL
    rs.moveNext();
    try {
        rs.updateBatch();
        FAIL() << "expected a data error";
    } catch (const DataError& e) {
        EXPECT_EQ(common::FailureCause::Constraint, e.cause());
        EXPECT_TRUE(e.message().contains(QStringLiteral("pole, które nie może być puste, jest puste")))
            << e.message().toStdString();
        EXPECT_EQ(QStringList{PRC_ID}, e.ruleColumns());
        EXPECT_TRUE(e.statement().startsWith(QStringLiteral("UPDATE"))) << e.statement().toStdString();
    }
    EXPECT_EQ(Value(60000), d->scalar(QStringLiteral("SELECT sum(BRUTTO) FROM PLA"))); // ten-thousandths
    EXPECT_TRUE(rs.hasPending());
    EXPECT_EQ(9, rs.integer(PRC_ID)); // cursor unchanged
    EXPECT_EQ((std::vector<Value>{zl(10), zl(2), zl(3)}), column(rs, BRUTTO));
    EXPECT_TRUE(rs.findFirst(db::eq(BRUTTO, zl(2))));
    EXPECT_TRUE(rs.isNull(PRC_ID));

    // the current-row-only form sends (7, A) alone
    rs.findFirst(db::eq(PRC_ID, 7));
    rs.updateBatchCurrent();
    EXPECT_EQ(Value(zl(10)), d->scalar(QStringLiteral("SELECT BRUTTO FROM PLA WHERE PRC_ID = 7")));
    EXPECT_TRUE(rs.hasPending());
    rs.findFirst(db::eq(BRUTTO, zl(2)));
    rs.setValue(PRC_ID, 8);
    rs.updateBatch();
    EXPECT_FALSE(rs.hasPending());
}

TEST(RecordsetEdit, RowsAreWrittenByRowIdAmongDuplicates)
{
    auto d =
        dbtest::with({table("TEMP", {col("A", Kind::Short), col("B", Kind::Text, 5)}, {{1, "x"}, {1, "x"}, {1, "x"}})});
    Recordset rs;
    rs.openTable(*d, QStringLiteral("TEMP"));
    rs.moveNext();
    rs.setValue(QStringLiteral("B"), "y");
    rs.moveNext();
    rs.deleteRow();
    rs.updateBatch();
    const auto rows = d->query(QStringLiteral("SELECT B FROM TEMP ORDER BY rowid"));
    ASSERT_EQ(2u, rows.size());
    EXPECT_EQ(Value("x"), rows[0][0]);
    EXPECT_EQ(Value("y"), rows[1][0]);
}

TEST(RecordsetEdit, SnapshotAndClose)
{
    auto d = dbtest::with({pla({{7, "A", zl(1)}})});
    Recordset rsPLA, other;
    rsPLA.openTable(*d, QStringLiteral("PLA"));
    rsPLA.setValue(BRUTTO, zl(5));
    other.openTable(*d, QStringLiteral("PLA"));
    EXPECT_EQ(Value(zl(1)), other.value(BRUTTO));
    EXPECT_EQ(Value(zl(1)), d->scalar(QStringLiteral("SELECT BRUTTO FROM PLA")));
    EXPECT_THROW(rsPLA.requery(), DataError); // not with pending changes
    EXPECT_THROW(rsPLA.openTable(*d, QStringLiteral("PLA")), DataError);
    rsPLA.close();
    rsPLA.close();
    EXPECT_FALSE(rsPLA.hasPending());
    rsPLA.openTable(*d, QStringLiteral("PLA"));
    EXPECT_EQ(Value(zl(1)), rsPLA.value(BRUTTO));
}

TEST(RecordsetEdit, RequeryKeepsFilterAndSortAndSeesNewRows)
{
    auto d = dbtest::with({pla({{7, "B", zl(1)}, {7, "A", zl(2)}, {8, "A", zl(3)}})});
    Recordset rs;
    rs.openTable(*d, QStringLiteral("PLA"));
    rs.setFilter(db::eq(PRC_ID, 7));
    rs.setSort(LISTA);
    rs.moveNext();
    d->exec(QStringLiteral("INSERT INTO PLA (PRC_ID, LISTA, BRUTTO) VALUES (?, ?, ?)"), {7, "0", zl(4)});
    rs.requery();
    EXPECT_EQ(1, rs.absolutePosition());
    EXPECT_EQ((std::vector<Value>{"0", "A", "B"}), column(rs, LISTA));
}

// Additions sent by the hundred are packed among the rows read; a row added after that
// starts with no value in every column of the table as it is now: after rows of texts,
// money and days were packed, after the table gained a column elsewhere, and where a
// column has a default.
TEST(RecordsetEdit, ANewRowAfterAdditionsWerePackedHoldsOnlyItsDefaults)
{
    auto d = dbtest::with({pla({})});
    Recordset rs;
    rs.openTable(*d, QStringLiteral("PLA"));
    const auto nulls = [](std::size_t n) { return std::vector<Value>(n); };
    const auto addSent = [&](int from, int to) {
        for (int i = from; i <= to; ++i)
            rs.addNew({i, i % 2 ? "A" : "B", zl(i)});
        rs.updateBatch(); // more than a block of additions: packed at the send
    };
    addSent(1, 300);
    EXPECT_EQ(nulls(3), rs.newRow());
    rs.addNew(rs.newRow());
    EXPECT_EQ(Value(), rs.value(LISTA));
    EXPECT_EQ(Value(), rs.value(BRUTTO));
    rs.cancelBatch();
    addSent(301, 600); // the rows given back by the first packing taken again
    for (const int i : {1, 300, 301, 600}) {
        ASSERT_TRUE(rs.findFirst(db::eq(PRC_ID, i))) << i;
        EXPECT_EQ(Value(i % 2 ? "A" : "B"), rs.value(LISTA)) << i;
        EXPECT_EQ(Value(zl(i)), rs.value(BRUTTO)) << i;
    }

    d->Polecenie(QStringLiteral("ALTER TABLE PLA ADD COLUMN UWAGI TEXT"));
    rs.requery();
    EXPECT_EQ(nulls(4), rs.newRow());
    std::vector<Value> row = rs.newRow();
    row[0] = 700;
    row[3] = "nowy";
    rs.addNew(row);
    rs.updateBatch();
    EXPECT_EQ(Value("nowy"), d->scalar(QStringLiteral("SELECT UWAGI FROM PLA WHERE PRC_ID = 700")));

    d->Polecenie(QStringLiteral("ALTER TABLE PLA ADD COLUMN ILE SHORT DEFAULT 7"));
    rs.requery();
    std::vector<Value> withDefault = nulls(5);
    withDefault[4] = 7;
    EXPECT_EQ(withDefault, rs.newRow());
    rs.addNew();
    EXPECT_EQ(Value(7), rs.value(QStringLiteral("ILE")));
    EXPECT_EQ(Value(), rs.value(BRUTTO));
}

TEST(RecordsetEdit, OpenWithAWhereTextAndBoundValues)
{
    auto d = dbtest::with({pla({{7, "A", zl(1)}, {8, "A", zl(2)}, {7, "B", zl(3)}})});
    Recordset rs;
    rs.openTable(*d, QStringLiteral("PLA"), QStringLiteral("PRC_ID = ? AND LISTA <> ?"), {7, "B"});
    EXPECT_EQ(1, rs.recordCount());
    EXPECT_EQ(Value(zl(1)), rs.value(BRUTTO));
}

// --- read-only queries and lists in memory

TEST(RecordsetQuery, KindsComeFromDeclaredColumnsOrAreGiven)
{
    auto d = dbtest::with({pla({{7, "A", zl(1)}, {7, "B", Value(Currency::fromCents(250))}})});
    Recordset rs;
    rs.openQuery(*d,
                 QStringLiteral("SELECT p.PRC_ID, p.BRUTTO AS B, SUM(BRUTTO) AS S, COUNT(*) AS N FROM PLA p WHERE "
                                "PRC_ID = ? GROUP BY p.PRC_ID"),
                 {7}, {{QStringLiteral("s"), Kind::Currency, 0}});
    ASSERT_TRUE(rs.onRow());
    EXPECT_EQ(Kind::Currency, rs.fieldInfo(1).kind);
    EXPECT_EQ(Value(Currency::fromCents(350)), rs.value(QStringLiteral("S")));
    EXPECT_EQ(Value(2), rs.value(QStringLiteral("N")));
    EXPECT_EQ(Kind::Integer, rs.fieldInfo(3).kind);
    EXPECT_FALSE(rs.isWritable());
    EXPECT_THROW(rs.setValue(QStringLiteral("N"), 3), DataError);
    EXPECT_THROW(rs.addNew(), DataError);
}

TEST(RecordsetMemory, AListIsEditedFoundAndKeptInAFile)
{
    const QString path =
        QDir::temp().filePath(QStringLiteral("morwik_db_test_%1.rec").arg(QCoreApplication::applicationPid()));
    {
        Recordset pola;
        pola.openInMemory({{QStringLiteral("ID"), Kind::Integer, 0},
                           {QStringLiteral("POLE"), Kind::Char, 50},
                           {QStringLiteral("ROZMIAR"), Kind::Single, 0},
                           {QStringLiteral("KWOTA"), Kind::Currency, 0}});
        for (auto [id, name] : {std::pair{1, "PRC_ID"}, {1, "Nazwisko"}, {2, "NR"}}) {
            pola.addNew();
            pola.setValue(QStringLiteral("ID"), id);
            pola.setValue(QStringLiteral("POLE"), name);
        }
        pola.setValue(QStringLiteral("ROZMIAR"), 2.5);
        pola.setValue(QStringLiteral("KWOTA"), "0,0001");
        pola.updateBatch();
        pola.setFilter(db::eq(QStringLiteral("ID"), 1));
        EXPECT_TRUE(pola.findFirst(db::eq(QStringLiteral("POLE"), "NAZWISKO")));
        pola.saveFile(path);
    }
    Recordset back;
    back.openFile(path);
    QFile::remove(path);
    EXPECT_EQ(3, back.recordCount());
    EXPECT_EQ(Kind::Char, back.fieldInfo(1).kind);
    EXPECT_EQ(50, back.fieldInfo(1).size);
    ASSERT_TRUE(back.findFirst(db::eq(QStringLiteral("POLE"), "nr")));
    EXPECT_EQ(Value(2.5), back.value(QStringLiteral("ROZMIAR")));
    EXPECT_EQ(Value(Currency::fromRaw(1)), back.value(QStringLiteral("KWOTA")));
    EXPECT_FALSE(back.hasPending());

    Recordset bad;
    EXPECT_THROW(bad.openFile(path), DataError);
}

// --- the per-field index behind find, locate, exists and count

TEST(RecordsetIndex, LookupsAgreeWithAWalkThroughEditsSendsAndMoves)
{
    auto d = dbtest::with({table("KONTA", {col("NR", Kind::Short), col("NAZWA", Kind::Text, 10)})});
    Recordset rs;
    rs.openTable(*d, QStringLiteral("KONTA"));
    rs.setSort(QStringLiteral("NR"));
    const QString NR = QStringLiteral("NR"), NAZWA = QStringLiteral("NAZWA");
    std::uint32_t seed = 12345;
    const auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 16) % std::uint32_t(n));
    };
    for (int step = 0; step < 400; ++step) {
        // an edit
        switch (next(6)) {
        case 0:
        case 1:
            rs.addNew();
            rs.setValue(NR, next(8));
            rs.setValue(NAZWA, next(2) ? "Ala" : "ala");
            break;
        case 2:
            if (rs.onRow())
                rs.setValue(NR, next(8));
            break;
        case 3:
            if (rs.onRow())
                rs.deleteRow();
            break;
        case 4:
            rs.updateBatch();
            break;
        default:
            if (rs.onRow() || rs.onDeleted())
                rs.updateBatchCurrent();
            break;
        }
        // lookups against the view as a walk sees it
        const auto nrs = column(rs, NR);
        const auto names = column(rs, NAZWA);
        for (int key = 0; key < 8; ++key) {
            const auto first = std::find(nrs.begin(), nrs.end(), Value(key));
            ASSERT_EQ(first != nrs.end(), rs.findFirst(db::eq(NR, key))) << step;
            if (first != nrs.end()) {
                ASSERT_EQ(first - nrs.begin() + 1, rs.absolutePosition()) << step;
            }
            ASSERT_EQ(std::count(nrs.begin(), nrs.end(), Value(key)), rs.count({db::eq(NR, key)})) << step;
        }
        ASSERT_EQ(static_cast<long long>(names.size()), rs.count({db::eq(NAZWA, "ALA")})) << step;
        // somewhere to continue from
        rs.moveFirst();
        for (int k = next(4); k > 0; --k)
            rs.moveNext();
    }
    rs.updateBatch();
    rs.close();
    rs.openTable(*d, QStringLiteral("KONTA"));
    EXPECT_GT(rs.recordCount(), 20);
}

// Hundreds of keys coming and going in every kind a keyed lookup serves: the lookups'
// table grows, and keys that collided with a removed one must still be found.
TEST(RecordsetIndex, ManyKeysAddedRekeyedAndDeletedAreFoundAsAWalkFindsThem)
{
    Recordset rs;
    rs.openInMemory({{QStringLiteral("ID"), Kind::Integer, 0},
                     {QStringLiteral("NR"), Kind::Integer, 0},
                     {QStringLiteral("KWOTA"), Kind::Currency, 0},
                     {QStringLiteral("DZIEN"), Kind::Date, 0},
                     {QStringLiteral("KOD"), Kind::Text, 10}});
    const std::vector<std::pair<QString, std::function<Value(int)>>> fields{
        {QStringLiteral("ID"), [](int k) { return Value(k * 7919); }},
        {QStringLiteral("NR"), [](int k) { return Value(k - 300); }}, // consecutive, below zero too
        {QStringLiteral("KWOTA"), [](int k) { return Value(Currency::fromRaw(std::int64_t(k) * 10000)); }},
        {QStringLiteral("DZIEN"), [](int k) { return Value(QDate(2020, 1, 1).addDays(k)); }},
        {QStringLiteral("KOD"), [](int k) { return Value(k % 50 == 0 ? QString() : QStringLiteral("k%1").arg(k)); }}};
    const auto setKey = [&](int k) {
        for (const auto& [name, of] : fields)
            rs.setValue(name, of(k));
    };
    std::uint32_t seed = 777;
    const auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 16) % std::uint32_t(n));
    };
    constexpr int Keys = 600;
    for (int round = 0; round < 6; ++round) {
        for (int i = 0; i < 150; ++i) {
            rs.addNew();
            setKey(next(Keys));
        }
        // every third row deleted, every fifth given another key
        int place = 0;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++place) {
            if (place % 3 == 0)
                rs.deleteRow();
            else if (place % 5 == 0)
                setKey(next(Keys));
        }
        rs.updateBatch();
        for (const auto& [name, of] : fields) {
            const auto values = column(rs, name);
            for (int k = 0; k < Keys; ++k) {
                const Value key = of(k);
                const auto first = std::find(values.begin(), values.end(), key);
                const bool expected = first != values.end() && !key.isNull();
                ASSERT_EQ(expected, rs.findFirst(db::eq(name, key))) << name.toStdString() << " " << k;
                if (expected) {
                    ASSERT_EQ(first - values.begin() + 1, rs.absolutePosition()) << name.toStdString() << " " << k;
                }
            }
        }
    }
}

// --- scale

TEST(RecordsetScale, KeyedLookupsStayFastOnTenThousandEmployees)
{
    auto d = db::Database::openMemory();
    const char* names[] = {"PRACDP", "PRACPR", "PRACZUS", "PRACSK", "PRACINF"};
    std::vector<db::TableDef> defs;
    for (const char* n : names)
        defs.push_back(table(n, {col("PRC_ID", Kind::Short, 0, true), col("UWAGI", Kind::Text, 20)}));
    db::ensureSchema(*d, defs);
    constexpr int employees = 10000;
    {
        Recordset fill;
        fill.openTable(*d, QStringLiteral("PRACDP"));
        for (int i = employees; i >= 1; --i) {
            fill.addNew();
            fill.setValue(PRC_ID, i);
        }
        fill.updateBatch();
    }
    for (int k = 1; k < 5; ++k)
        d->exec(QStringLiteral("INSERT INTO %1 (PRC_ID) SELECT PRC_ID FROM PRACDP").arg(QString::fromUtf8(names[k])));

    std::array<Recordset, 5> rs;
    for (int k = 0; k < 5; ++k) {
        rs[k].openTable(*d, QString::fromUtf8(names[k]));
        rs[k].setSort(PRC_ID);
    }
    QElapsedTimer t;
    t.start();
    for (int n = 1; n <= 4000; ++n) {
        const int wanted = (n * 7919) % employees + 1;
        for (auto& r : rs) {
            ASSERT_TRUE(r.findFirst(db::eq(PRC_ID, wanted)));
            ASSERT_EQ(wanted, r.integer(PRC_ID));
        }
        if (n % 500 == 0) { // an edit now and then keeps the index in step
            rs[0].setValue(QStringLiteral("UWAGI"), QString::number(n));
            rs[0].updateBatch();
        }
    }
    // A scan per lookup would check 10^8 rows; the index answers in well under a second.
    EXPECT_LT(t.elapsed(), 3000);
}

} // namespace

// Whole rows packed at once: each value of its column's kind, no value included, reads back
// as given, across blocks and after a reopen; a row with a value of another kind is refused
// whole, and the marks of no value it staged before the refusal do not reach the next row.
// Whole rows read back as added and a refused row leaves no trace, added as any caller adds
// them or by one that keeps their texts alive until the filling ends (a text then known by
// where its characters stand: one text shared by rows, and two texts over the same
// characters but of other lengths, each read back as itself).
TEST(RowStorePacking, WholeRowsReadBackAndARefusedRowLeavesNoTrace)
{
    static const char16_t name[] = u"Nowakowska";
    const QString shared = QStringLiteral("Wiśniewska");
    const QString shortName = QString::fromRawData(reinterpret_cast<const QChar*>(name), 5);
    const QString longName = QString::fromRawData(reinterpret_cast<const QChar*>(name), 10);
    auto rowOf = [&](int i) -> std::vector<Value> {
        // every third row has no values but its number; some texts repeat, some are empty
        if (i % 3 == 1)
            return {i, Value(), Value(), Value(), Value()};
        const QString text = i % 5 == 0   ? QString()
                             : i % 4 == 0 ? shared
                             : i % 4 == 2 ? shortName
                             : i % 4 == 3 ? longName
                                          : QStringLiteral("Kowalski %1").arg(i % 7);
        return {i, text, Currency::fromCents(std::int64_t(i) * 1234 - 50'000), QDate(2026, 1, 1).addDays(i), i * 0.25};
    };
    const std::vector<std::vector<Value>> refused = {
        {1, QStringLiteral("x"), Value(), Value(), QStringLiteral("not a number")}, // after a text and no values
        {1, Value(), Value(), Value(2), Value()},                                   // a number for a date
        {Value(), Value(), Value()},                                                // too few values
    };
    for (const bool keptAlive : {false, true}) {
        SCOPED_TRACE(keptAlive);
        db::rsdetail::RowStore store({Kind::Integer, Kind::Text, Kind::Currency, Kind::Date, Kind::Double});
        const auto add = [&](const std::vector<Value>& row) {
            return keptAlive ? store.addRowKeptAlive(row) : store.addRow(row);
        };
        std::vector<std::vector<Value>> kept;
        for (int i = 0; i < 600; ++i) {
            if (i == 300) {
                store.finish();
                store.reopen();
            }
            if (i % 97 == 5)
                for (const auto& bad : refused)
                    EXPECT_FALSE(add(bad));
            const int at = store.rowCount();
            std::vector<Value> row = rowOf(i);
            ASSERT_TRUE(add(row));
            row.insert(row.begin(), Value(at));
            kept.push_back(std::move(row));
        }
        store.finish();
        for (const auto& k : kept) {
            const int at = k[0].toInt();
            for (int c = 0; c < 5; ++c)
                EXPECT_EQ(k[size_t(c) + 1], store.value(at, c)) << "row " << k[1].toInt() << ", column " << c;
        }
    }
}
