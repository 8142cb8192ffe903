/*
 * Checks Currency, a signed 64-bit count of ten-thousandths (raw 1250 is 0,125), through parsing,
 * conversion from double, rounding, printing and multiplication by a rational rate. Rounding is
 * half to even unless Rounding::HalfUp is passed, and each conversion rounds once from the exact
 * value. Any step whose result would leave the 64-bit range, or that divides by zero, must throw
 * common::MoneyRangeError, while the range edges themselves stay valid.
 */
#include "common/Currency.h"
#include "common/Failure.h"

#include "support/QtPrinters.h"

#include <functional>
#include <gtest/gtest.h>
#include <utility>

namespace {

// One parse row: the text, and the raw value expected, or nullopt when parse must return no value.
struct ParseCase {
    const char* name;
    const char16_t* text;
    std::optional<std::int64_t> raw;
};
// A case prints as its name, so the test's name stays the same from build to build.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class CurrencyParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(CurrencyParse, ReadsTheExactDecimalRoundedHalfToEvenAtTheFourthDecimal)
{
    const ParseCase& c = GetParam();
    const auto v = Currency::parse(QStringView(c.text));
    // ASSERT stops a mismatched row, so v is never dereferenced when empty.
    ASSERT_EQ(c.raw.has_value(), v.has_value()) << c.name;
    if (c.raw) {
        EXPECT_EQ(*c.raw, v->raw()) << c.name;
    }
}

// Rows cover cutting past the fourth decimal (3,33333333333333 gives 33333), ties at the fifth
// (0,00015 is raw 1,5, going to the even 2), either decimal sign, and INT64_MAX as
// 922337203685477,5807 with one more overflowing; the last lambda names each instance after its
// row.
INSTANTIATE_TEST_SUITE_P(
    Table, CurrencyParse,
    ::testing::Values(
        ParseCase{"LongFractionIsCutExactly", u"3,33333333333333", 33333},
        ParseCase{"ThreeDecimalsStayExact", u"0,125", 1250}, ParseCase{"PointAsDecimalSign", u"12.5", 125000},
        ParseCase{"HalfAtFifthDecimalToEvenDown", u"0,00005", 0},
        ParseCase{"HalfAtFifthDecimalToEvenUp", u"0,00015", 2},
        ParseCase{"AboveHalfAfterLongTail", u"0,000050000001", 1}, ParseCase{"NegativeHalfToEven", u"-2,00025", -20002},
        ParseCase{"BlanksAround", u"  -7  ", -70000}, ParseCase{"OnlyFraction", u",5", 5000},
        ParseCase{"TrailingDecimalSign", u"5,", 50000}, ParseCase{"Largest", u"922337203685477,5807", INT64_MAX},
        ParseCase{"OutOfRange", u"922337203685477,5808", std::nullopt}, ParseCase{"Empty", u"", std::nullopt},
        ParseCase{"LoneComma", u",", std::nullopt}, ParseCase{"Grouping", u"1 234", std::nullopt},
        ParseCase{"Letters", u"12a", std::nullopt}, ParseCase{"TwoSigns", u"--1", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// roundTo(d) zeroes the last 4 − d raw digits: 12345 to 3 decimals is the tie 1,2345, going to the
// even 12340; with 4 decimals nothing changes.
TEST(CurrencyRoundTo, HalfToEvenOnlyThroughTheNamedCall)
{
    struct Row {
        std::int64_t raw;
        int decimals;
        std::int64_t expected;
    };
    const Row rows[] = {
        {1250, 2, 1200},     // 0,125 -> 0,12
        {3750, 2, 3800},     // 0,375 -> 0,38
        {123450, 2, 123400}, // 12,345 -> 12,34
        {-1250, 2, -1200},   // -0,125 -> -0,12
        {-1350, 2, -1400},   // -0,135 -> -0,14
        {1251, 2, 1300},     // above half
        {25000, 0, 20000},   // 2,5 -> 2
        {35000, 0, 40000},   // 3,5 -> 4
        {12345, 3, 12340},   // 1,2345 -> 1,234
        {12345, 4, 12345},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.expected, Currency::fromRaw(r.raw).roundTo(r.decimals).raw()) << r.raw << " to " << r.decimals;
}

TEST(CurrencyParse, ParsedThenRoundedToTwoDecimals)
{
    // Parsing keeps four decimals, so 0,125 prints as 0,1250 until roundTo(2) brings it to 12
    // cents.
    EXPECT_EQ(Currency::fromCents(12), Currency::parse(u"0,125")->roundTo(2));
    EXPECT_EQ(QStringLiteral("0,1250"), Currency::parse(u"0,125")->toString(4));
}

TEST(CurrencyToString, DecimalCommaNoGroupingHalfToEven)
{
    // fromCents scales by 100 raw units; toString defaults to two decimals, rounding half to even,
    // so raw 1250 prints 0,12.
    EXPECT_EQ(QStringLiteral("1234567,50"), Currency::fromCents(123456750).toString());
    EXPECT_EQ(QStringLiteral("0,12"), Currency::fromRaw(1250).toString());
    EXPECT_EQ(QStringLiteral("-0,13"), Currency::fromRaw(-1300).toString());
    EXPECT_EQ(QStringLiteral("0"), Currency::fromRaw(-4000).toString(0)); // -0,4 -> 0 without a sign
    // INT64_MIN prints at four decimals even though negating it throws.
    EXPECT_EQ(QStringLiteral("-922337203685477,5808"), Currency::fromRaw(INT64_MIN).toString(4));
    EXPECT_EQ(QStringLiteral("3.3333"), Currency::fromRaw(33333).toString(4, u'.'));
}

TEST(CurrencyFromDouble, RoundsOnceOnTheShortestDecimalForm)
{
    // Rounding happens once from the full decimal value: 0.1234500001 gives 1235, whereas going
    // first to six decimals would give the tie 0,123450 and then 1234. 1e300, beyond range, and
    // NaN give no value.
    EXPECT_EQ(1000, Currency::fromDouble(0.1)->raw());
    EXPECT_EQ(1200, Currency::fromDouble(0.12)->raw());
    EXPECT_EQ(1234, Currency::fromDouble(0.12345)->raw());      // half to even
    EXPECT_EQ(1235, Currency::fromDouble(0.1234500001)->raw()); // no double rounding through 6 decimals
    EXPECT_EQ(-33333, Currency::fromDouble(-1.0 / 0.3)->raw());
    EXPECT_FALSE(Currency::fromDouble(1e300).has_value());
    EXPECT_FALSE(Currency::fromDouble(std::numeric_limits<double>::quiet_NaN()).has_value());
}

TEST(CurrencyMulRate, ExactProductRoundedOnceHalfToEven)
{
    // mulRate(n, d) multiplies raw by n / d exactly and rounds once: 5 · 1/2 is 2,5, going to the
    // even 2; with d = −2 the tie −2,5 goes to −2.
    EXPECT_EQ(Currency::fromRaw(1250), Currency::fromRaw(2500).mulRate(1, 2));
    EXPECT_EQ(Currency::fromRaw(2), Currency::fromRaw(5).mulRate(1, 2)); // 2,5 ten-thousandths -> 2
    EXPECT_EQ(Currency::fromRaw(-2), Currency::fromRaw(5).mulRate(1, -2));
    // a product far beyond 64 bits in the middle
    EXPECT_EQ(Currency::fromUnits(900000000000000),
              Currency::fromUnits(900000000000000).mulRate(1000000007, 1000000007));
}

} // namespace

namespace {

// HalfUp moves ties away from zero for both signs (−2346,50 to −2347), HalfEven sends 2346,50 to
// 2346; roundTo and toString must agree on each row.
TEST(CurrencyRounding, HalfUpGoesAwayFromZeroForBothSignsHalfEvenStays)
{
    using R = Currency::Rounding;
    struct Row {
        const char16_t* value;
        int decimals;
        R mode;
        const char16_t* expected;
    };
    const Row rows[] = {
        {u"2346,50", 0, R::HalfUp, u"2347"},   {u"-2346,50", 0, R::HalfUp, u"-2347"},
        {u"0,125", 2, R::HalfUp, u"0,13"},     {u"-0,125", 2, R::HalfUp, u"-0,13"},
        {u"2346,49", 0, R::HalfUp, u"2346"},   {u"0,125", 2, R::HalfEven, u"0,12"},
        {u"2346,50", 0, R::HalfEven, u"2346"}, {u"-0,135", 2, R::HalfEven, u"-0,14"},
    };
    for (const Row& r : rows) {
        const Currency v = *Currency::parse(QStringView(r.value));
        EXPECT_EQ(*Currency::parse(QStringView(r.expected)), v.roundTo(r.decimals, r.mode))
            << QString::fromUtf16(r.value).toStdString() << " to " << r.decimals;
        EXPECT_EQ(QString::fromUtf16(r.expected), v.toString(r.decimals, u',', r.mode));
    }
    EXPECT_EQ(Currency::fromRaw(3), Currency::fromRaw(5).mulRate(1, 2, R::HalfUp));   // 2,5 -> 3
    EXPECT_EQ(Currency::fromRaw(-3), Currency::fromRaw(-5).mulRate(1, 2, R::HalfUp)); // -2,5 -> -3
    EXPECT_EQ(Currency::fromRaw(2), Currency::fromRaw(5).mulRate(1, 2));              // half to even
}

TEST(CurrencyRange, EveryStepThatWouldWrapRoundOrDivideByZeroThrows)
{
    const Currency max = Currency::fromRaw(INT64_MAX);
    const Currency min = Currency::fromRaw(INT64_MIN);
    // 900'000'000'000'000 units is raw 9·10^18, just under INT64_MAX ≈ 9,22·10^18, so doubling it
    // overflows.
    const Currency big = Currency::fromUnits(900'000'000'000'000);
    // Rounding 922337203685477,5807 to whole units would need 922337203685478, out of range, and
    // HalfUp on the smallest fails likewise below zero.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"sum", [&] { (void)(big + big); }},
        {"difference", [&] { (void)(-big - big); }},
        {"add in place",
         [&] {
             Currency c = max;
             c += Currency::fromRaw(1);
         }},
        {"subtract in place",
         [&] {
             Currency c = min;
             c -= Currency::fromRaw(1);
         }},
        {"negation of the smallest", [&] { (void)(-min); }},
        {"times a whole number", [&] { (void)(big * 2); }},
        {"whole units", [] { (void)Currency::fromUnits(1'000'000'000'000'000); }},
        {"hundredths", [] { (void)Currency::fromCents(INT64_MAX / 10); }},
        {"rounding the largest", [&] { (void)max.roundTo(0); }},
        {"rounding the smallest half up", [&] { (void)min.roundTo(0, Currency::Rounding::HalfUp); }},
        {"text of the largest", [&] { (void)max.toString(0); }},
        {"rate product", [&] { (void)big.mulRate(100, 1); }},
        {"zero denominator", [] { (void)Currency::fromUnits(5).mulRate(1, 0); }},
        {"absolute value of the smallest", [&] { (void)min.abs(); }},
    };
    for (const auto& [name, step] : cases)
        EXPECT_THROW(step(), common::MoneyRangeError) << name;

    // The edges themselves are fine.
    EXPECT_EQ(max, Currency::fromRaw(INT64_MAX - 1) + Currency::fromRaw(1));
    // Negating max fits; only INT64_MIN has no negation.
    EXPECT_EQ(Currency::fromRaw(-INT64_MAX), -max);
    EXPECT_EQ(QStringLiteral("922337203685477,5807"), max.toString(4));
    EXPECT_EQ(Currency::fromRaw(INT64_MAX), max.mulRate(-1, -1));
}

} // namespace
