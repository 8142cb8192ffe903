// The length limit of a box of several lines, driven by real keys and a real paste.
#include "ui/DlugoscTekstu.h"

#include "support/BlizniakPola.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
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
    EXPECT_EQ(4, zmiany); // one signal per key taken, none for the refused ones
}

// A box whose clerk's edits are compared with a twin without the limit, given only what the
// limited box took.
struct Para {
    QPlainTextEdit pole, blizniak;
    explicit Para(int maks, const QString& tekst = {})
    {
        ui::OgraniczDlugosc(pole, maks);
        pole.setPlainText(tekst);
        blizniak.setPlainText(tekst);
        pole.show();
        pole.setFocus();
    }
    void obu(const std::function<void(QPlainTextEdit&)>& krok)
    {
        krok(pole);
        krok(blizniak);
    }
};

// The refused key leaves no undo step: Ctrl+Z undoes the letters taken, and the next Delete
// and letter act where a box without the limit acts.
TEST(DlugoscTekstu, UndoAfterARefusedKeyActsAsWithoutTheLimit)
{
    Para p(10);
    QTest::keyClicks(&p.pole, QStringLiteral("abcdefghijk"));
    QTest::keyClicks(&p.blizniak, QStringLiteral("abcdefghij"));
    EXPECT_EQ(QStringLiteral("abcdefghij"), p.pole.toPlainText());
    p.obu([](QPlainTextEdit& b) {
        QTest::keyClick(&b, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(&b, Qt::Key_Delete);
        QTest::keyClicks(&b, QStringLiteral("X"));
    });
    EXPECT_EQ(QStringLiteral("X"), p.blizniak.toPlainText()); // the undo took all ten letters
    EXPECT_EQ(p.blizniak.toPlainText(), p.pole.toPlainText());
    EXPECT_EQ(p.blizniak.textCursor().position(), p.pole.textCursor().position());
    p.obu([](QPlainTextEdit& b) { QTest::keyClick(&b, Qt::Key_Y, Qt::ControlModifier); });
    EXPECT_EQ(p.blizniak.toPlainText(), p.pole.toPlainText());
}

// A stored text longer than the limit: ten letters deleted and undone give back the stored
// text, never letters that did not stand together.
TEST(DlugoscTekstu, UndoingADeletionInAStoredTextLongerThanTheLimitGivesItBack)
{
    QString zapisany;
    for (int i = 0; i < 150; ++i)
        zapisany += QChar(u'a' + i % 26);
    Para p(130, zapisany);
    for (int i = 0; i < 10; ++i)
        QTest::keyClick(&p.pole, Qt::Key_Delete);
    EXPECT_EQ(zapisany.sliced(10), p.pole.toPlainText());
    QTest::keyClick(&p.pole, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&p.pole, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(zapisany, p.pole.toPlainText());
    QTest::keySequence(&p.pole, QKeySequence::Redo);
    EXPECT_EQ(zapisany.sliced(10), p.pole.toPlainText());
}

// A letter of two UTF-16 units is taken whole or refused whole, typed, pasted or committed by
// an input method; the rest of a paste or commit that does not fit is refused.
TEST(DlugoscTekstu, ALetterOfTwoUnitsIsNeverSplit)
{
    const QString emoji = QStringLiteral("😀");
    struct Wpis {
        const char* nazwa;
        std::function<void(QPlainTextEdit&, const QString&)> wpisz;
    };
    const Wpis wpisy[] = {
        {"typed", [](QPlainTextEdit& b, const QString& t) { testsupport::nacisnij(b, t); }},
        {"pasted",
         [](QPlainTextEdit& b, const QString& t) {
             QApplication::clipboard()->setText(t);
             QTest::keySequence(&b, QKeySequence::Paste);
         }},
        {"committed", [](QPlainTextEdit& b, const QString& t) { testsupport::zatwierdzenie(b, t); }},
    };
    for (const Wpis& w : wpisy) {
        SCOPED_TRACE(w.nazwa);
        Para p(5, QStringLiteral("abcd"));
        QTextCursor k = p.pole.textCursor();
        k.movePosition(QTextCursor::End);
        p.pole.setTextCursor(k);
        int zmiany = 0;
        QObject::connect(&p.pole, &QPlainTextEdit::textChanged, &p.pole, [&] { ++zmiany; });
        w.wpisz(p.pole, emoji);
        EXPECT_EQ(QStringLiteral("abcd"), p.pole.toPlainText());
        EXPECT_EQ(0, zmiany);
        k.setPosition(2);
        p.pole.setTextCursor(k);
        QTest::keyClick(&p.pole, Qt::Key_Delete);
        w.wpisz(p.pole, emoji + QStringLiteral("x"));
        EXPECT_EQ(QStringLiteral("ab") + emoji + QStringLiteral("d"), p.pole.toPlainText());
        EXPECT_EQ(4, p.pole.textCursor().position());
    }
}

// The context menu's paste takes what fits, as the keys' paste does; a pasted "\r\n" is one
// line break. (A drop is taken whole or refused whole: RegulaDlugosciTest.)
TEST(DlugoscTekstu, TheMenusPasteTakesWhatFits)
{
    Para p(6, QStringLiteral("ab"));
    QApplication::clipboard()->setText(QStringLiteral("1\r\n2345"));
    testsupport::zMenu(p.pole, "edit-paste");
    EXPECT_EQ(QStringLiteral("1\n23ab"), p.pole.toPlainText());
    testsupport::zMenu(p.pole, "edit-undo");
    EXPECT_EQ(QStringLiteral("ab"), p.pole.toPlainText());
    testsupport::zMenu(p.pole, "edit-redo");
    EXPECT_EQ(QStringLiteral("1\n23ab"), p.pole.toPlainText());
}

// Random edits of boxes: empty, nearly full and holding a stored text longer than the limit,
// each compared step by step with its twin.
TEST(DlugoscTekstu, RandomEditsMatchATwinGivenOnlyWhatTheBoxTook)
{
    struct Start {
        int maks;
        QString tekst;
    };
    const Start starty[] = {{12, {}},
                            {12, QStringLiteral("abcdefghi")},
                            {8, QStringLiteral("zapisany dłuższy tekst")},
                            {40, QStringLiteral("linia\ndruga linia")}};
    for (const Start& s : starty)
        for (unsigned ziarno = 1; ziarno <= 4; ++ziarno) {
            Para p(s.maks, s.tekst);
            testsupport::edytujZBlizniakiem(p.pole, s.maks, p.blizniak, ziarno, 300);
        }
}

} // namespace
