#include "common/Format.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace conv;

namespace {

Currency money(const char16_t* text) { return *Currency::parse(QStringView(text)); }

const QString nbsp(QChar(0x00A0));

TEST(FormatFixed, DecimalCommaAndTheMasksRounding)
{
    struct Row {
        const char16_t* value;
        int decimals;
        const char16_t* expected;
    };
    const Row rows[] = {
        {u"12,5", 2, u"12,50"},
        {u"-0,13", 2, u"-0,13"},
        {u"0", 2, u"0,00"},
        {u"0,125", 2, u"0,13"}, // the mask rounds half away from zero
        {u"-0,125", 2, u"-0,13"},
        {u"0,1249", 2, u"0,12"},
        {u"-0,001", 2, u"-0,00"}, // the minus of a value that shows as zero stays
        {u"9,995", 2, u"10,00"},  // carry through all digits
        {u"-999,9999", 2, u"-1000,00"},
        {u"2,5", 0, u"3"},
        {u"1234567,891", 2, u"1234567,89"},
        {u"1,5", 4, u"1,5000"},
        {u"1,5", 1, u"1,5"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(QString::fromUtf16(r.expected), formatFixed(money(r.value), r.decimals))
            << QString::fromUtf16(r.value).toStdString();
}

TEST(FormatFixed, DoublesRoundOnFifteenSignificantDigits)
{
    EXPECT_EQ(QStringLiteral("12,50"), formatFixed(12.5));
    EXPECT_EQ(QStringLiteral("1,01"), formatFixed(1.005)); // 1.00499999999999989... shows as 1,005
    EXPECT_EQ(QStringLiteral("0,30"), formatFixed(0.1 + 0.2));
    EXPECT_EQ(QStringLiteral("-2,35"), formatFixed(-2.345));
    EXPECT_EQ(QStringLiteral("0,00"), formatFixed(0.0));
    EXPECT_EQ(QStringLiteral("0,00"), formatFixed(0.0001));
    EXPECT_EQ(QStringLiteral("123456789012345,00"), formatFixed(123456789012345.0));
    EXPECT_EQ(QStringLiteral("3"), formatFixed(2.5, 0));
}

TEST(FormatInt, LeadingZerosWithTheMinusInFront)
{
    EXPECT_EQ(QStringLiteral("005"), formatInt(5, 3));
    EXPECT_EQ(QStringLiteral("1234"), formatInt(1234, 3));
    EXPECT_EQ(QStringLiteral("-005"), formatInt(-5, 3));
    EXPECT_EQ(QStringLiteral("07"), formatInt(7, 2));
    EXPECT_EQ(QStringLiteral("0"), formatInt(0));
    EXPECT_EQ(QStringLiteral("-9223372036854775808"), formatInt(INT64_MIN));
}

TEST(GeneralForm, CurrencyWithoutTrailingZeros)
{
    EXPECT_EQ(QStringLiteral("2,5"), generalForm(money(u"2,5")));
    EXPECT_EQ(QStringLiteral("12"), generalForm(money(u"12")));
    EXPECT_EQ(QStringLiteral("-0,0001"), generalForm(Currency::fromRaw(-1)));
    EXPECT_EQ(QStringLiteral("0"), generalForm(Currency()));
    EXPECT_EQ(QStringLiteral("1234567,89"), generalForm(money(u"1234567,89")));
}

TEST(GeneralForm, DoublesWithFifteenSignificantDigits)
{
    struct Row {
        double value;
        const char* expected;
    };
    const Row rows[] = {
        {2.5, "2,5"},
        {12.0, "12"},
        {0.1 + 0.2, "0,3"},
        {1.0 / 3, "0,333333333333333"},
        {2.0 / 3, "0,666666666666667"},
        {-1234.5, "-1234,5"},
        {0.0, "0"},
        {-0.0, "0"},
        {0.0001, "0,0001"},
        {0.00001, "1E-05"},
        {0.000012345, "1,2345E-05"},
        {999999999999999.0, "999999999999999"},
        {1e15, "1E+15"},
        {1234567890123456.0, "1,23456789012346E+15"},
        {-1e100, "-1E+100"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(QString::fromUtf8(r.expected), generalForm(r.value)) << r.expected;
}

TEST(FormatAmount, GroupsWithNoBreakSpaceAndZloty)
{
    EXPECT_EQ(QStringLiteral("1") + nbsp + QStringLiteral("234") + nbsp + QStringLiteral("567,50 zł"),
              formatAmount(money(u"1234567,5")));
    EXPECT_EQ(QStringLiteral("-1") + nbsp + QStringLiteral("234,50"), formatAmount(money(u"-1234,5"), 2, true, false));
    EXPECT_EQ(QStringLiteral("999,00 zł"), formatAmount(money(u"999")));
    EXPECT_EQ(QStringLiteral("0,00 zł"), formatAmount(Currency()));
    EXPECT_EQ(QStringLiteral("100") + nbsp + QStringLiteral("000,00"),
              formatAmount(money(u"99999,999"), 2, true, false));
    EXPECT_EQ(QStringLiteral("1234567,50 zł"), formatAmount(money(u"1234567,5"), 2, false, true));
    EXPECT_EQ(QStringLiteral("1") + nbsp + QStringLiteral("235 zł"), formatAmount(money(u"1234,5"), 0));
    EXPECT_EQ(QStringLiteral("12,50%"), formatPercent(money(u"12,5")));
}

TEST(Dates, FormatAndLongForm)
{
    EXPECT_EQ(QStringLiteral("05-03-2024"), formatDate(QDate(2024, 3, 5)));
    EXPECT_EQ(QString(), formatDate(QDate()));
    EXPECT_EQ(QStringLiteral("5 marca 2024"), formatLongDate(QDate(2024, 3, 5)));
    EXPECT_EQ(QStringLiteral("31 grudnia 2001"), formatLongDate(QDate(2001, 12, 31)));
    EXPECT_EQ(QStringLiteral("1 października 2000"), formatLongDate(QDate(2000, 10, 1)));
}

TEST(Dates, MonthNames)
{
    const char* nominative[] = {"Styczeń", "Luty",     "Marzec",   "Kwiecień",    "Maj",      "Czerwiec",
                                "Lipiec",  "Sierpień", "Wrzesień", "Październik", "Listopad", "Grudzień"};
    const char* genitive[] = {"stycznia", "lutego",   "marca",    "kwietnia",     "maja",      "czerwca",
                              "lipca",    "sierpnia", "września", "października", "listopada", "grudnia"};
    for (int m = 1; m <= 12; ++m) {
        EXPECT_EQ(QString::fromUtf8(nominative[m - 1]), monthName(m));
        EXPECT_EQ(QString::fromUtf8(genitive[m - 1]), monthNameGenitive(m));
    }
    EXPECT_EQ(QString(), monthName(0));
    EXPECT_EQ(QString(), monthName(13));
    EXPECT_EQ(QString(), monthNameGenitive(13));
}

TEST(Dates, ParseTypedDatesStrictly)
{
    struct Row {
        const char16_t* text;
        QDate expected;
    };
    const Row rows[] = {
        {u"05-03-2024", QDate(2024, 3, 5)},
        {u"05/03/2024", QDate(2024, 3, 5)},
        {u"05.03.2024", QDate(2024, 3, 5)},
        {u"5.3.2024", QDate(2024, 3, 5)},
        {u"2024-03-05", QDate(2024, 3, 5)},
        {u" 29-02-2024 ", QDate(2024, 2, 29)},
        {u"29-02-2001", QDate()},
        {u"31/04/2024", QDate()},
        {u"00-01-2024", QDate()},
        {u"05-13-2024", QDate()},
        {u"05-03-24", QDate()},
        {u"05-03/2024", QDate()},
        {u"2024/03/05", QDate()},
        {u"2024-03-05x", QDate()},
        {u"", QDate()},
        {u"abc", QDate()},
    };
    for (const Row& r : rows) {
        const auto d = parseDate(QStringView(r.text));
        EXPECT_EQ(r.expected.isValid(), d.has_value()) << QString::fromUtf16(r.text).toStdString();
        if (d && r.expected.isValid()) {
            EXPECT_EQ(r.expected, *d) << QString::fromUtf16(r.text).toStdString();
        }
    }
}

TEST(Dates, DateSerialCarriesLikeThePlatform)
{
    struct Row {
        int y, m, d;
        QDate expected;
    };
    const Row rows[] = {
        {2001, 13, 1, QDate(2002, 1, 1)},
        {2024, 3, 0, QDate(2024, 2, 29)},
        {2023, 3, 0, QDate(2023, 2, 28)},
        {2024, 0, 15, QDate(2023, 12, 15)},
        {2024, 1, 32, QDate(2024, 2, 1)},
        {2024, -1, 1, QDate(2023, 11, 1)},
        {2024, -12, 1, QDate(2022, 12, 1)},
        {2024, 25, 1, QDate(2026, 1, 1)},
        {2024, 2, -1, QDate(2024, 1, 30)},
        {2001, 2, 29, QDate(2001, 3, 1)},
        {2024, 12, 400, QDate(2026, 1, 4)}, // 1 Dec 2024 + 399 days
        {1, 2, 29, QDate(2001, 3, 1)},
        {99, 13, 1, QDate(2000, 1, 1)},
        {9999, 13, 1, QDate()},
        {100, 1, 0, QDate()},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.expected, dateSerial(r.y, r.m, r.d)) << r.y << "-" << r.m << "-" << r.d;
}

TEST(Dates, DaysInMonthNormalisesTheMonth)
{
    EXPECT_EQ(29, daysInMonth(2000, 2));
    EXPECT_EQ(28, daysInMonth(1900, 2));
    EXPECT_EQ(28, daysInMonth(2001, 2));
    EXPECT_EQ(30, daysInMonth(2001, 4));
    EXPECT_EQ(31, daysInMonth(2001, 13));
    EXPECT_EQ(31, daysInMonth(2001, 0));
}

} // namespace
