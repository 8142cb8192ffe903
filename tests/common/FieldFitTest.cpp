#include "common/FieldFit.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

Currency zl(const char* t) { return *Currency::parse(QString::fromLatin1(t)); }

TEST(KwotaWPolu, AnAmountIsTakenOnlyWhenItFitsWhole)
{
    const struct {
        const char* name;
        const char* amount;
        int width;
        bool negativeAllowed;
        const char* expected; // nullptr: does not fit
    } cases[] = {
        {"fits", "12.34", 4, false, "1234"},
        {"one digit too many", "123.45", 4, false, nullptr},
        {"fifteen digits of grosze", "9999999999999.99", 15, false, "999999999999999"},
        {"sixteen digits of grosze", "10000000000000", 15, false, nullptr},
        {"a fraction of a grosz does not count", "99.999", 4, false, "9999"},
        {"negative", "-1", 15, false, nullptr},
        {"negative where allowed, the sign a character", "-1", 4, true, "-100"},
        {"negative too wide with its sign", "-10", 4, true, nullptr},
        {"negative with zeros in front of its sign", "-1.5", 6, true, "00-150"},
        {"a fraction of a grosz below zero counts down", "-0.001", 6, true, "0000-1"},
    };
    for (const auto& c : cases) {
        const std::optional<QString> pole = conv::KwotaWPolu(zl(c.amount), c.width, c.negativeAllowed);
        if (c.expected)
            EXPECT_EQ(QString::fromLatin1(c.expected), pole.value_or("brak")) << c.name;
        else
            EXPECT_FALSE(pole) << c.name;
    }
    EXPECT_EQ("Wartość 1,5 nie mieści się w polu: przelew.", conv::NieMiesciSie("1,5", "przelew"));
}

} // namespace
