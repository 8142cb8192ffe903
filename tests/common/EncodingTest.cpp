/*
 * Checks conversion between QString and the single-byte Windows-1250 and ISO 8859-2 pages:
 * whole-text encoding with "?" for each character a page lacks, decoding back, finding the first
 * character a page cannot hold, and appending to a buffer only when the whole text fits.
 */
#include "common/Encoding.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace conv;

namespace {

const QString pangram = QString::fromUtf8("Zażółć gęślą jaźń");

TEST(Encoding, PangramInWindows1250)
{
    EXPECT_EQ(QByteArray::fromHex("5a61bff3b3e620 67ea9c6cb920 6a619ff1"), toWindows1250(pangram));
}

TEST(Encoding, PangramInIso88592)
{
    EXPECT_EQ(QByteArray::fromHex("5a61bff3b3e620 67eab66cb120 6a61bcf1"), toIso88592(pangram));
}

// Some capital Polish letters sit on different bytes in the two pages.
TEST(Encoding, CapitalPolishLettersDifferBetweenThePages)
{
    const QString capitals = QString::fromUtf8("ĄĆĘŁŃÓŚŹŻ");
    EXPECT_EQ(QByteArray::fromHex("a5c6caa3d1d38c8faf"), toWindows1250(capitals));
    EXPECT_EQ(QByteArray::fromHex("a1c6caa3d1d3a6acaf"), toIso88592(capitals));
}

TEST(Encoding, CharactersOutsideThePageBecomeQuestionMarks)
{
    EXPECT_EQ(QByteArray("a?b"), toWindows1250(QString::fromUtf8("aжb")));
    // The euro sign has a byte in Windows-1250 but not in ISO 8859-2.
    EXPECT_EQ(QByteArray::fromHex("80"), toWindows1250(QString::fromUtf8("€")));
    EXPECT_EQ(QByteArray("?"), toIso88592(QString::fromUtf8("€")));
    EXPECT_EQ(QByteArray("x?y"), toIso88592(QString::fromUtf8("x😀y"))); // one "?" for a pair of surrogates
    EXPECT_EQ(QByteArray(), toWindows1250(QString()));
}

TEST(Encoding, DecodingGivesTheTextBack)
{
    EXPECT_EQ(pangram, decode(toWindows1250(pangram), CodePage::Windows1250));
    EXPECT_EQ(pangram, decode(toIso88592(pangram), CodePage::Iso88592));
}

} // namespace

// Returns the UTF-16 index of the first character the page lacks, or −1; an emoji counts from its
// first surrogate.
TEST(Encoding, TheFirstCharacterThePageCannotHold)
{
    EXPECT_EQ(-1, conv::firstUnencodable(u"Zażółć gęślą jaźń € ?", conv::CodePage::Windows1250));
    EXPECT_EQ(1, conv::firstUnencodable(u"a\u20bdb", conv::CodePage::Windows1250));
    EXPECT_EQ(2, conv::firstUnencodable(u"ab\U0001F600", conv::CodePage::Windows1250)); // a surrogate pair
    EXPECT_EQ(0, conv::firstUnencodable(u"€", conv::CodePage::Iso88592));
}

// On failure appendEncoded returns that index and leaves out as "<>"; on success it returns −1 and
// appends.
TEST(Encoding, AnAppendedTextIsAppendedWholeOrNotAtAll)
{
    struct Case {
        const char16_t* text;
        qsizetype unencodable;
        QByteArray bytes; // what `out` holds afterwards
    };
    const Case cases[] = {
        {u"Zażółć", -1, QByteArray("<>Za\xbf\xf3\xb3\xe6")},
        {u"", -1, QByteArray("<>")},
        {u"ab€c", 2, QByteArray("<>")},
        {u"a\U0001F600", 1, QByteArray("<>")}, // a surrogate pair, at its first half
    };
    for (const Case& c : cases) {
        QByteArray out("<>");
        EXPECT_EQ(c.unencodable, conv::appendEncoded(out, c.text, conv::CodePage::Iso88592));
        EXPECT_EQ(c.bytes, out);
    }
    // many texts: the same bytes as encoded one by one
    QByteArray whole, oneByOne;
    // Appending 10000 texts onto one growing buffer must give the same bytes as encoding each
    // alone.
    for (int i = 0; i < 10000; ++i) {
        const QString t = QStringLiteral("Łódź %1 ").arg(i);
        EXPECT_EQ(-1, conv::appendEncoded(whole, t, conv::CodePage::Windows1250));
        oneByOne += conv::toWindows1250(t);
    }
    EXPECT_EQ(oneByOne, whole);
}
