#include "common/NumberReading.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using conv::cInt16;
using conv::cInt32;
using conv::isNumeric;
using conv::parseNumeric;
using conv::val;
using conv::valMoney;

namespace {

struct ValCase {
    const char* name;
    const char16_t* text;
    std::int64_t raw; // expected valMoney in ten-thousandths
    double asDouble;  // expected val
};
// The cases print as their names, so the tests' names stay the same from build to build.
void PrintTo(const ValCase& c, std::ostream* os) { *os << c.name; }

class LeadingNumber : public ::testing::TestWithParam<ValCase> {};

TEST_P(LeadingNumber, ReadsTheNumberAtTheStartOfTheText)
{
    const ValCase& c = GetParam();
    EXPECT_EQ(c.raw, valMoney(QStringView(c.text)).raw()) << c.name;
    EXPECT_EQ(c.asDouble, val(QStringView(c.text))) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, LeadingNumber,
    ::testing::Values(
        ValCase{"Decimal", u"12.5", 125000, 12.5}, ValCase{"BlanksAnywhere", u"  1 2\t3\nabc", 1230000, 123.0},
        ValCase{"CarriageReturnStopsTheReading", u"1\r2", 10000, 1.0},
        ValCase{"CommaStopsTheReading", u"1,5", 10000, 1.0}, ValCase{"TextReadsZero", u"abc", 0, 0.0},
        ValCase{"EmptyReadsZero", u"", 0, 0.0}, ValCase{"OnlyBlanks", u"   ", 0, 0.0},
        ValCase{"LeadingPoint", u".5", 5000, 0.5}, ValCase{"NegativeLeadingPoint", u"-.25", -2500, -0.25},
        ValCase{"BlankAfterSign", u"- 7", -70000, -7.0}, ValCase{"PlusSign", u"+2", 20000, 2.0},
        ValCase{"SecondPointStops", u"1.2.3", 12000, 1.2}, ValCase{"SecondSignStops", u"--5", 0, 0.0},
        ValCase{"SignAfterDigitsStops", u"5-3", 50000, 5.0}, ValCase{"LonelyPoint", u".", 0, 0.0},
        ValCase{"ExponentIsRead", u"1E3", 10000000, 1000.0}, ValCase{"CurrencySignStops", u"12zł", 120000, 12.0},
        ValCase{"NegativeExponent", u"2.5e-1x", 2500, 0.25}, ValCase{"ExponentWithoutDigits", u"7e", 70000, 7.0},
        ValCase{"ExponentAfterComma", u"1,5e3", 10000, 1.0},
        ValCase{"FourDecimalsHalfToEven", u"-3.33335", -33334, -3.33335},
        ValCase{"TinyHalfToEvenDown", u"0.00005", 0, 0.00005}, ValCase{"TinyHalfToEvenUp", u"0.00015", 2, 0.00015},
        ValCase{"LongTailExact", u"3.33333333333333", 33333, 3.33333333333333},
        ValCase{"TrailingPoint", u"7.", 70000, 7.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LeadingNumber, MoneyReadingSaturatesBeyondTheCurrencyRange)
{
    EXPECT_EQ(std::numeric_limits<std::int64_t>::max(), valMoney(u"99999999999999999999").raw());
    EXPECT_TRUE(valMoney(u"-99999999999999999999").isNegative());
    EXPECT_EQ(1e20, val(u"100000000000000000000"));
}

struct NumericCase {
    const char* name;
    const char16_t* text;
    std::optional<std::int64_t> raw; // nullopt: not numeric
};
void PrintTo(const NumericCase& c, std::ostream* os) { *os << c.name; }

class NumericTest : public ::testing::TestWithParam<NumericCase> {};

TEST_P(NumericTest, WholeTextIsOneNumberWithDecimalComma)
{
    const NumericCase& c = GetParam();
    EXPECT_EQ(c.raw.has_value(), isNumeric(QStringView(c.text))) << c.name;
    const auto v = parseNumeric(QStringView(c.text));
    ASSERT_EQ(c.raw.has_value(), v.has_value()) << c.name;
    if (c.raw) {
        EXPECT_EQ(*c.raw, v->raw()) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, NumericTest,
    ::testing::Values(
        NumericCase{"DecimalComma", u"1,5", 15000}, NumericCase{"DecimalPointIsNotNumeric", u"1.5", std::nullopt},
        NumericCase{"Empty", u"", std::nullopt}, NumericCase{"OnlyBlanks", u"  ", std::nullopt},
        NumericCase{"Letters", u"abc", std::nullopt}, NumericCase{"TrailingLetters", u"12abc", std::nullopt},
        NumericCase{"BlanksAround", u" -12 ", -120000}, NumericCase{"TabsAndNewlinesAround", u"\t7\r\n", 70000},
        NumericCase{"LeadingComma", u",5", 5000}, NumericCase{"TrailingComma", u"5,", 50000},
        NumericCase{"LoneComma", u",", std::nullopt}, NumericCase{"TwoCommas", u"1,2,3", std::nullopt},
        NumericCase{"TrailingMinus", u"12-", -120000}, NumericCase{"PlusSign", u"+3", 30000},
        NumericCase{"TwoSigns", u"-5-", std::nullopt}, NumericCase{"LoneSign", u"-", std::nullopt},
        NumericCase{"BlankInside", u"1 000", std::nullopt},
        NumericCase{"LongFractionRoundsAtFourth", u"3,33333333333333", 33333},
        NumericCase{"ThreeDecimalsExact", u"0,125", 1250}, NumericCase{"HalfToEvenAtFourth", u"0,00025", 2},
        NumericCase{"Exponent", u" 1e3 ", 10000000}, NumericCase{"ExponentWithSignAndComma", u"-1,5E-2", -150},
        NumericCase{"SignAfterExponent", u"1e+2-", -1000000}, NumericCase{"ExponentWithoutDigits", u"1e", std::nullopt},
        NumericCase{"OnlyExponent", u"e3", std::nullopt}, NumericCase{"CommaInExponent", u"1e3,5", std::nullopt},
        NumericCase{"TinyExponentReadsZero", u"5e-99999999999", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NumericTest, HugeNumberIsNumericButHasNoCurrencyValue)
{
    EXPECT_TRUE(isNumeric(u"99999999999999999999"));
    EXPECT_FALSE(parseNumeric(u"99999999999999999999").has_value());
    EXPECT_TRUE(isNumeric(u"1e99999999999"));
    EXPECT_FALSE(parseNumeric(u"1e99999999999").has_value());
}

// The typed decimal is rounded once, at the places asked for, never first to four.
TEST(NumericTest, RoundsTheExactValueOnceToTheDecimalsAskedFor)
{
    const struct {
        const char16_t* text;
        int decimals;
        std::int64_t raw;
    } cases[] = {
        {u"0,12501", 2, 1300},  {u"0,125", 2, 1200}, {u"0,135", 2, 1400},   {u"-0,12501", 2, -1300},
        {u"2,50001", 0, 30000}, {u"2,5", 0, 20000},  {u"1,25e-1", 2, 1200}, {u"0,1250000000001", 2, 1300},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.raw, parseNumeric(c.text, c.decimals)->raw()) << QString::fromUtf16(c.text).toStdString();
}

TEST(WholeNumber, HalfToEvenAndOverflowIsAnError)
{
    struct Row {
        std::int64_t raw;
        std::optional<int> i16;
        std::optional<long> i32;
    };
    const Row rows[] = {
        {25000, 2, 2},
        {35000, 4, 4},
        {-25000, -2, -2},
        {-35000, -4, -4},
        {5000, 0, 0},
        {25001, 3, 3},
        {327674000, 32767, 32767},
        {327675000, std::nullopt, 32768},
        {-327685000, -32768, -32768},
        {-327685001, std::nullopt, -32769},
        {21474836475000, std::nullopt, std::nullopt},
        {21474836465000, std::nullopt, 2147483646},
        // the ends of the money range: nothing to round to inside it, simply out of range
        {std::numeric_limits<std::int64_t>::max(), std::nullopt, std::nullopt},
        {std::numeric_limits<std::int64_t>::min(), std::nullopt, std::nullopt},
        {std::numeric_limits<std::int64_t>::max() - 4999, std::nullopt, std::nullopt},
    };
    for (const Row& r : rows) {
        const Currency c = Currency::fromRaw(r.raw);
        const auto a = cInt16(c);
        const auto b = cInt32(c);
        ASSERT_EQ(r.i16.has_value(), a.has_value()) << r.raw;
        ASSERT_EQ(r.i32.has_value(), b.has_value()) << r.raw;
        if (a) {
            EXPECT_EQ(*r.i16, *a) << r.raw;
        }
        if (b) {
            EXPECT_EQ(*r.i32, *b) << r.raw;
        }
    }
}

TEST(WholeNumber, ATypedNumberBeyondTheMoneyRangeIsOutOfRangeNotAMoneyError)
{
    for (const char* typed : {"1e308", "-1e308", "999999999999999999999"}) {
        const Currency c = conv::valMoney(QString::fromLatin1(typed));
        EXPECT_FALSE(cInt16(c).has_value()) << typed;
        EXPECT_FALSE(cInt32(c).has_value()) << typed;
    }
}

TEST(WholeNumber, DoublesRoundOnTheirExactValue)
{
    EXPECT_EQ(2, cInt16(2.5));
    EXPECT_EQ(4, cInt16(3.5));
    EXPECT_EQ(-2, cInt16(-2.5));
    EXPECT_EQ(1, cInt16(1.4999999999999998));
    EXPECT_EQ(-32768, cInt16(-32768.5));
    EXPECT_FALSE(cInt16(32767.5).has_value());
    EXPECT_FALSE(cInt16(40000.0).has_value());
    EXPECT_EQ(40000, cInt32(40000.0));
    EXPECT_FALSE(cInt32(2147483647.5).has_value());
    EXPECT_FALSE(cInt32(std::numeric_limits<double>::quiet_NaN()).has_value());
    EXPECT_FALSE(cInt16(std::numeric_limits<double>::infinity()).has_value());
}

} // namespace
