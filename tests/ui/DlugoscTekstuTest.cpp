// The length limit of a box of several lines, driven by real keys and a real paste.
#include "ui/DlugoscTekstu.h"

#include "support/QtPrinters.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

struct Przypadek {
    const char* nazwa;
    int maks;
    QString tekst;   // what the box holds (as the program shows it)
    int od, doZnaku; // the selection (the caret where equal)
    std::function<void(QPlainTextEdit&)> wpis;
    QString wynik;
    int kursor;
};

void PrintTo(const Przypadek& p, std::ostream* os) { *os << p.nazwa; }

auto pisz(const char* t)
{
    return [t](QPlainTextEdit& p) { QTest::keyClicks(&p, QString::fromUtf8(t)); };
}

auto wklej(const char* t)
{
    return [t](QPlainTextEdit& p) {
        QApplication::clipboard()->setText(QString::fromUtf8(t));
        QTest::keySequence(&p, QKeySequence::Paste);
    };
}

void enter(QPlainTextEdit& p) { QTest::keyClick(&p, Qt::Key_Return); }

class DlugoscTekstu : public ::testing::TestWithParam<Przypadek> {};

TEST_P(DlugoscTekstu, RefusesWhatDoesNotFitAndKeepsWhatWasThere)
{
    const Przypadek& c = GetParam();
    QPlainTextEdit box;
    ui::OgraniczDlugosc(box, c.maks);
    box.setPlainText(c.tekst);
    box.show();
    box.setFocus();
    QTextCursor k = box.textCursor();
    k.setPosition(c.od);
    k.setPosition(c.doZnaku, QTextCursor::KeepAnchor);
    box.setTextCursor(k);
    c.wpis(box);
    EXPECT_EQ(c.wynik, box.toPlainText());
    EXPECT_EQ(c.kursor, box.textCursor().position());
}

INSTANTIATE_TEST_SUITE_P(
    Przypadki, DlugoscTekstu,
    ::testing::Values(
        Przypadek{"TypingIntoTheMiddleOfAFullBox", 10, "0123456789", 2, 2, pisz("X"), "0123456789", 2},
        Przypadek{"TypingFillsTheRoomLeftAndNoMore", 10, "01234567", 3, 3, pisz("abcd"), "012ab34567", 5},
        Przypadek{"APasteAtTheStartTakesWhatFits", 10, "abcdefgh", 0, 0, wklej("PASTE"), "PAabcdefgh", 2},
        Przypadek{"APasteIntoAnEmptyBoxTakesItsStart", 5, "", 0, 0, wklej("abcdefgh"), "abcde", 5},
        Przypadek{"TypingOverASelectionCountsItRemoved", 10, "0123456789", 1, 4, pisz("abcdef"), "0abc456789", 4},
        Przypadek{"APasteOverASelectionCountsItRemoved", 10, "0123456789", 7, 10, wklej("xyzw"), "0123456xyz", 10},
        Przypadek{"ALineBreakIsOneCharacter", 5, "abc", 3, 3,
                  [](QPlainTextEdit& p) {
                      enter(p);
                      QTest::keyClicks(&p, QStringLiteral("de"));
                  },
                  "abc\nd", 5},
        Przypadek{"APastedLineBreakIsOneCharacter", 6, "ab", 2, 2, wklej("\nc\nde"), "ab\nc\nd", 6},
        Przypadek{"AStoredTextLongerThanTheLimitTakesNothingMore", 5, "0123456789", 3, 3, pisz("X"), "0123456789", 3},
        Przypadek{"AStoredTextLongerThanTheLimitMayBeShortened", 5, "0123456789", 3, 3,
                  [](QPlainTextEdit& p) { QTest::keyClick(&p, Qt::Key_Backspace); }, "013456789", 2},
        Przypadek{"AStoredTextLongerThanTheLimitNeverGrows", 5, "0123456789", 0, 2, pisz("abc"), "a23456789", 1}),
    [](const ::testing::TestParamInfo<Przypadek>& i) { return std::string(i.param.nazwa); });

TEST(DlugoscTekstu, TheProgramsTextIsShownWholeAndTheRefusalRaisesNoChange)
{
    QPlainTextEdit box;
    ui::OgraniczDlugosc(box, 4);
    int zmiany = 0;
    QObject::connect(&box, &QPlainTextEdit::textChanged, &box, [&] { ++zmiany; });
    box.setPlainText(QStringLiteral("zapisany tekst"));
    EXPECT_EQ(QStringLiteral("zapisany tekst"), box.toPlainText());
    box.clear();
    box.show();
    box.setFocus();
    zmiany = 0;
    QTest::keyClicks(&box, QStringLiteral("abcdef"));
    EXPECT_EQ(QStringLiteral("abcd"), box.toPlainText());
    EXPECT_EQ(6, zmiany); // one signal per key, the refused ones included, never a second one
}

} // namespace
