#include "DbFixture.h"

#include "db/DataError.h"
#include "db/Kind.h"
#include "db/MonthTables.h"

#include <gtest/gtest.h>

using db::Kind;
using db::Value;

namespace {

TEST(Value, ReadsAsTheProgramReadsFields)
{
    EXPECT_EQ(QStringLiteral("0,125"), Value(Currency::fromRaw(1250)).toText());
    EXPECT_EQ(QStringLiteral("12"), Value(Currency::fromUnits(12)).toText());
    EXPECT_EQ(QStringLiteral("-2,5"), Value(Currency::fromRaw(-25000)).toText());
    EXPECT_EQ(QStringLiteral("2,5"), Value(2.5).toText());
    EXPECT_EQ(QStringLiteral("05-03-2002"), Value(QDate(2002, 3, 5)).toText());
    EXPECT_EQ(QStringLiteral("007"), Value("007").toText());
    EXPECT_EQ(QString(), Value().toText());

    EXPECT_EQ(2, Value(Currency::fromRaw(25000)).toInt()); // half to even
    EXPECT_EQ(4, Value(Currency::fromRaw(35000)).toInt());
    EXPECT_EQ(2, Value(2.5).toInt());
    EXPECT_EQ(3, Value("03").toInt());
    EXPECT_EQ(0, Value("abc").toInt());
    EXPECT_EQ(Currency::fromCents(1250), Value("12,50").toMoney());
    EXPECT_EQ(QDate(2002, 3, 5), Value("2002-03-05").toDate());
    EXPECT_EQ(QDate(2002, 3, 5), Value("05-03-2002").toDate());
    EXPECT_FALSE(Value(QDate()).isDate()); // an invalid date is no value
    EXPECT_FALSE(Value("").isNull());
}

struct Conversion {
    const char* name;
    Value in;
    Kind kind;
    Value expected;
};

TEST(Value, AssignedValuesTakeTheFieldsKind)
{
    const Conversion cases[] = {
        {"decimal comma into money", Value("12,50"), Kind::Currency, Value(Currency::fromCents(1250))},
        {"whole number into money", Value(7), Kind::Currency, Value(Currency::fromUnits(7))},
        {"double into money", Value(0.1), Kind::Currency, Value(Currency::fromRaw(1000))},
        {"money into a whole number, half to even", Value(Currency::fromRaw(125000)), Kind::Integer, Value(12)},
        {"text with a leading zero into a number", Value("03"), Kind::Short, Value(3)},
        {"number into text", Value(3), Kind::Text, Value("3")},
        {"text kept exactly", Value(" "), Kind::Char, Value(" ")},
        {"text into a date, day first", Value("29-02-2000"), Kind::Date, Value(QDate(2000, 2, 29))},
        {"text into a date, year first", Value("2000-02-29"), Kind::Date, Value(QDate(2000, 2, 29))},
        {"no value stays no value", Value(), Kind::Currency, Value()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, db::convertToKind(c.in, c.kind)) << c.name;
}

TEST(Value, ValuesThatDoNotFitAreErrors)
{
    EXPECT_THROW(db::convertToKind(Value("abc"), Kind::Integer), db::DataError);
    EXPECT_THROW(db::convertToKind(Value(""), Kind::Currency), db::DataError);
    EXPECT_THROW(db::convertToKind(Value("31-02-2002"), Kind::Date), db::DataError);
    EXPECT_THROW(db::convertToKind(Value(QDate(2002, 1, 1)), Kind::Double), db::DataError);
    EXPECT_THROW(db::convertToKind(Value(40000), Kind::Short), db::DataError);
    EXPECT_THROW(db::convertToKind(Value(256), Kind::Byte), db::DataError);
}

TEST(Kind, DeclarationsReadBack)
{
    for (auto [k, size] : {std::pair{Kind::Text, 20},
                           {Kind::Char, 1},
                           {Kind::Memo, 0},
                           {Kind::Byte, 0},
                           {Kind::Short, 0},
                           {Kind::Integer, 0},
                           {Kind::Single, 0},
                           {Kind::Double, 0},
                           {Kind::Currency, 0},
                           {Kind::Date, 0}}) {
        const auto back = db::parseDeclaration(db::declaration(k, size));
        ASSERT_TRUE(back.has_value()) << db::declaration(k, size).toStdString();
        EXPECT_EQ(k, back->kind);
        EXPECT_EQ(size, back->size);
    }
    EXPECT_EQ(QStringLiteral("MEMO TEXT"), db::declaration(Kind::Memo));
    EXPECT_EQ(Kind::Short, db::parseDeclaration(QStringLiteral("Short"))->kind);
    EXPECT_EQ(15, db::parseDeclaration(QStringLiteral("text (15)"))->size);
    EXPECT_FALSE(db::parseDeclaration(QStringLiteral("YESNO")).has_value());
}

TEST(MonthTables, NamesComeFromValidatedNumbersOnly)
{
    EXPECT_EQ(QStringLiteral("PLA200203"), db::monthTableName(db::MonthTable::PLA, 2002, 3));
    EXPECT_EQ(QStringLiteral("NADGN200212"), db::monthTableName(db::MonthTable::NADGN, 2002, 12));
    EXPECT_THROW(db::monthTableName(db::MonthTable::PLA, 1899, 1), db::DataError);
    EXPECT_THROW(db::monthTableName(db::MonthTable::PLA, 10000, 1), db::DataError);
    EXPECT_THROW(db::monthTableName(db::MonthTable::PLB, 2002, 0), db::DataError);
    EXPECT_THROW(db::monthTableName(db::MonthTable::PLB, 2002, 13), db::DataError);
}

} // namespace
