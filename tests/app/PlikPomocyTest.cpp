/*
 * Tests the help-file reader: CzytajPomoc splits text into topics at lines of the form "@number
 * title", and WczytajPlikPomocy reads a file into such topics. The first test checks the parsing
 * rules on an inline text; the second checks that the shipped Help.hlp has exactly the 24 window
 * topics listed, each with a title and text.
 */
#include "app/PlikPomocy.h"

#include "support/QtPrinters.h"

#include <QDir>
#include <gtest/gtest.h>

TEST(PlikPomocy, TopicsWithTheirParagraphs)
{
    // Lines before the first "@" header and the "#" line are dropped. Blank lines end a paragraph
    // and the lines inside one are joined with a single space. CRLF endings are accepted.
    const auto t = core::CzytajPomoc(QStringLiteral("# komentarz\r\n"
                                                    "tekst przed pierwszym tematem\n"
                                                    "@1 Okno główne\n"
                                                    "\n"
                                                    "Pierwszy akapit\n"
                                                    "  ciąg dalszy.\n"
                                                    "\n\n"
                                                    "Drugi akapit.\n"
                                                    "@40   Pracownicy  \r\n"
                                                    "@ 7 nie nagłówek\n"));
    ASSERT_EQ(2u, t.size());
    EXPECT_EQ(1, t[0].numer);
    EXPECT_EQ(QStringLiteral("Okno główne"), t[0].tytul);
    EXPECT_EQ((QStringList{QStringLiteral("Pierwszy akapit ciąg dalszy."), QStringLiteral("Drugi akapit.")}),
              t[0].akapity);
    EXPECT_EQ(40, t[1].numer);
    EXPECT_EQ(QStringLiteral("Pracownicy"), t[1].tytul);
    // "@ 7" has a blank after the '@', so it stays a paragraph line of topic 40 and does not start
    // topic 7.
    EXPECT_EQ(QStringList{QStringLiteral("@ 7 nie nagłówek")}, t[1].akapity);
    EXPECT_FALSE(core::ZnajdzTemat(t, 60));
    // A missing file gives no topics instead of an error.
    EXPECT_TRUE(core::WczytajPlikPomocy(QStringLiteral("/nie/ma/Help.hlp")).empty());
}

TEST(PlikPomocy, TheShippedFileHasATextForEveryWindowTopic)
{
    const auto t =
        core::WczytajPlikPomocy(QDir(QStringLiteral(MORWIK_RESOURCES_DIR)).filePath(QStringLiteral("Help.hlp")));
    for (int numer : {1,   40,  41,  50,  60,  70,  80,  90,  100, 110, 120, 130,
                      140, 150, 160, 170, 180, 190, 200, 210, 220, 230, 240, 250}) {
        const auto temat = core::ZnajdzTemat(t, numer);
        ASSERT_TRUE(temat) << numer;
        EXPECT_FALSE(temat->tytul.isEmpty()) << numer;
        EXPECT_FALSE(temat->akapity.isEmpty()) << numer;
    }
    EXPECT_EQ(24u, t.size());
}
