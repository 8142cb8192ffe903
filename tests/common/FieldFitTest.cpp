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

TEST(FieldFit, ANumberIsAppendedWithItsZerosInFrontAfterWhatTheFileHolds)
{
    const struct {
        std::int64_t value;
        int width;
        const char* expected; // appended after "AB"
    } cases[] = {
        {7, 3, "AB007"},       {0, 1, "AB0"},   {0, 4, "AB0000"},
        {12345, 3, "AB12345"},                                    // wider than its field: whole, never cut
        {-150, 6, "AB00-150"}, {42, 0, "AB42"}, {1, 70, nullptr}, // at most 64 characters
    };
    for (const auto& c : cases) {
        QByteArray bajty("AB");
        conv::DopiszZZerami(bajty, c.value, c.width);
        if (c.expected)
            EXPECT_EQ(QByteArray(c.expected), bajty) << c.value << " / " << c.width;
        else
            EXPECT_EQ(QByteArray("AB") + QByteArray(63, '0') + "1", bajty);
    }
}

TEST(FieldFit, ACharacterThatCannotBeSeenIsNamedByItsCodeAnyOtherQuoted)
{
    const struct {
        const char16_t* tekst; // the character at position 1
        const char* nazwa;
    } cases[] = {
        {u"a\uFEFFb", "U+FEFF"},             // zero width no-break space (format)
        {u"a\u200Bb", "U+200B"},             // zero width space (format)
        {u"a\u0007b", "U+0007"},             // control
        {u"a\u0085b", "U+0085"},             // control from the upper half
        {u"a\u00A0b", "U+00A0"},             // a space other than the blank
        {u"a\u2003b", "U+2003"},             // em space
        {u"a\u2028b", "U+2028"},             // line separator
        {u"a\u0301b", "U+0301"},             // combining acute accent, alone
        {u"a\uE000b", "U+E000"},             // private use
        {u"a\xD800", "U+D800"},              // a lone surrogate, at the end
        {u"a\U000E0001b", "U+E0001"},        // a format character outside the 16-bit range
        {u"a b", "\" \""},                   // the plain blank is quoted
        {u"a\u20ACb", "\"\u20AC\""},         // euro sign
        {u"a\u0418b", "\"\u0418\""},         // Cyrillic letter
        {u"a\U0001F600b", "\"\U0001F600\""}, // an emoji taken whole
    };
    for (const auto& c : cases)
        EXPECT_EQ(QString::fromUtf8(c.nazwa), conv::NazwaZnaku(QStringView(c.tekst), 1)) << c.nazwa;
    EXPECT_EQ("Znaku U+FEFF nie można zapisać w kodzie ISO 8859-2 (blok X).",
              conv::ZnakPozaKodem(u"\uFEFF", 0, conv::CodePage::Iso88592, "blok X"));
    EXPECT_EQ("Znaku \"€\" nie można zapisać w kodzie Windows-1250 (przelew %1).",
              conv::ZnakPozaKodem(u"€", 0, conv::CodePage::Windows1250, "przelew %1"));
}

} // namespace
