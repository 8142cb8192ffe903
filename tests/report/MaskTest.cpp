#include "report/Mask.h"
#include "report/ReportError.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using report::formatValue;

namespace {

db::Value money(const char* text) { return db::Value(*Currency::parse(QString::fromUtf8(text))); }
const QString nbsp(QChar(0x00A0));

// Expected texts write the no-break space between groups as "·".
struct MaskCase {
    const char* name;
    db::Value value;
    QString mask;
    QString expected;
};

TEST(Format, MasksGiveTheirTexts)
{
    const QDate march5(2024, 3, 5);
    const MaskCase cases[] = {
        {"amount", money("1234567,5"), QStringLiteral("# ##0,00 \"zł\""), QStringLiteral("1·234·567,50 zł")},
        {"amount rounds", money("1234567,891"), QStringLiteral("# ##0,00 \"zł\""), QStringLiteral("1·234·567,89 zł")},
        {"amount negative", money("-5"), QStringLiteral("# ##0,00 \"zł\""), QStringLiteral("-5,00 zł")},
        {"amount zero", money("0"), QStringLiteral("# ##0,00 \"zł\""), QStringLiteral("0,00 zł")},
        {"amount of a double", db::Value(1234567.5), QStringLiteral("# ##0,00 \"zł\""),
         QStringLiteral("1·234·567,50 zł")},
        {"rate", db::Value(9.76), QStringLiteral("0.00\"%\""), QStringLiteral("9,76%")},
        {"grouped", money("1234,5"), QStringLiteral("# ##0.00"), QStringLiteral("1·234,50")},
        {"fixed", money("123,5608"), QStringLiteral("0.00"), QStringLiteral("123,56")},
        {"fixed zł", money("1234,5"), QStringLiteral("0.00 zł"), QStringLiteral("1234,50 zł")},
        {"whole", db::Value(21), QStringLiteral("0"), QStringLiteral("21")},
        {"half away from zero", money("0,125"), QStringLiteral("0.00"), QStringLiteral("0,13")},
        {"half away from zero, negative", money("-0,125"), QStringLiteral("0.00"), QStringLiteral("-0,13")},
        {"negative rounding to zero keeps its minus", money("-0,001"), QStringLiteral("0.00"), QStringLiteral("-0,00")},
        {"whole rounds away from zero", money("2,5"), QStringLiteral("0"), QStringLiteral("3")},
        {"numeric text", db::Value("12,5"), QStringLiteral("0.00"), QStringLiteral("12,50")},
        {"other text stays", db::Value("brak"), QStringLiteral("0.00"), QStringLiteral("brak")},
        {"date", db::Value(march5), QStringLiteral("dd-mm-yyyy"), QStringLiteral("05-03-2024")},
        {"date, capital M", db::Value(march5), QStringLiteral("dd-MM-yyyy"), QStringLiteral("05-03-2024")},
        {"date with slashes", db::Value(march5), QStringLiteral("dd/MM/yyyy"), QStringLiteral("05/03/2024")},
        {"long date", db::Value(march5), QStringLiteral("Long Date"), QStringLiteral("5 marca 2024")},
        {"date text", db::Value("2024-03-05"), QStringLiteral("dd/mm/yyyy"), QStringLiteral("05/03/2024")},
        {"none: money", money("1234,50"), QString(), QStringLiteral("1234,5")},
        {"none: date", db::Value(march5), QString(), QStringLiteral("05-03-2024")},
        {"none: text", db::Value("Zażółć"), QString(), QStringLiteral("Zażółć")},
    };
    for (const MaskCase& c : cases) {
        EXPECT_EQ(QString(c.expected).replace(QChar(0x00B7), nbsp), formatValue(c.value, c.mask)) << c.name;
    }
}

TEST(Format, AmountHasNoBreakSpacesBetweenGroupsOnly)
{
    const QString text = formatValue(money("1234567,5"), QStringLiteral("# ##0,00 \"zł\""));
    EXPECT_EQ(QStringLiteral("1") + nbsp + QStringLiteral("234") + nbsp + QStringLiteral("567,50 zł"), text);
}

TEST(Format, NullIsEmptyUnderEveryMask)
{
    for (const char* mask : {"", "0", "0.00", "0.00 zł", "# ##0.00", "# ##0,00 \"zł\"", "0.00\"%\"", "dd-mm-yyyy",
                             "dd/MM/yyyy", "Long Date"})
        EXPECT_EQ(QString(), formatValue(db::Value(), QString::fromUtf8(mask))) << mask;
}

TEST(Format, UnknownMaskIsAnError)
{
    EXPECT_FALSE(report::Mask::parse(QStringLiteral("0.000.0")));
    EXPECT_FALSE(report::Mask::parse(QStringLiteral("hh:mm")));
    EXPECT_THROW(formatValue(money("1"), QStringLiteral("#,##0.00 $")), report::ReportError);
}

} // namespace
