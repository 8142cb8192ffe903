// The length limit of a one-line box, driven by real keys, pastes, undo and redo. Each
// limited box is compared step by step with a twin without the limit that gets only what the
// limited box should take: the same text, caret, selection and history after every step.
#include "ui/DlugoscPola.h"

#include "support/QtPrinters.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpressionValidator>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <random>

namespace {

const QString Emotka = QString::fromUtf8("\xF0\x9F\x98\x80"); // two UTF-16 units

void klawisz(QLineEdit& p, int k, Qt::KeyboardModifiers m = Qt::NoModifier, const QString& tekst = {})
{
    QKeyEvent wcisniecie(QEvent::KeyPress, k, m, tekst);
    QApplication::sendEvent(&p, &wcisniecie);
    QKeyEvent puszczenie(QEvent::KeyRelease, k, m, tekst);
    QApplication::sendEvent(&p, &puszczenie);
}

// A letter as the keyboard gives it; a letter outside the basic plane as an input method
// commits it.
void pisz(QLineEdit& p, const QString& litera)
{
    if (litera.size() == 1) {
        klawisz(p, Qt::Key_unknown, Qt::NoModifier, litera);
        return;
    }
    QInputMethodEvent zdarzenie;
    zdarzenie.setCommitString(litera);
    QApplication::sendEvent(&p, &zdarzenie);
}

void wklej(QLineEdit& p, const QString& schowek)
{
    QApplication::clipboard()->setText(schowek);
    QTest::keySequence(&p, QKeySequence::Paste);
}

// What of `wstawiany` the limited box takes, worked out apart from the limiter.
QString zmiesci(const QLineEdit& p, int maks, const QString& wstawiany)
{
    const qsizetype n = p.text().size();
    const qsizetype miejsce = std::max<qsizetype>(maks, n) - (n - p.selectedText().size());
    if (wstawiany.size() <= miejsce)
        return wstawiany;
    QString wynik = wstawiany.left(std::max<qsizetype>(miejsce, 0));
    if (!wynik.isEmpty() && wynik.back().isHighSurrogate())
        wynik.chop(1);
    return wynik;
}

struct Przypadek {
    const char* nazwa;
    int maks;
    QString tekst; // what the program shows first
    bool walidator = false;
};

void PrintTo(const Przypadek& p, std::ostream* os) { *os << p.nazwa; }

class DlugoscPola : public ::testing::TestWithParam<Przypadek> {};

// Random sequences of letters, pastes, Delete, Backspace, caret moves, selections and undo.
// A key or paste that does not fit is refused before it reaches the text: no change signal, no
// undo step (the twin, which never got it, has none), the caret where it was. (Redo is left to
// the test below: Qt 6.4's own redo in a box without any limit may leave the caret past the
// end of the text or give back letters that were never there, so no twin can follow it.)
TEST_P(DlugoscPola, AnEditSequenceEndsAsInABoxWithoutTheLimitGivenWhatItTook)
{
    const Przypadek& c = GetParam();
    const QStringList litery{"a", "b", QString::fromUtf8("ż"), QString::fromUtf8("Ą"), "1", " ", ",", "X", Emotka};
    for (unsigned ziarno = 1; ziarno <= 200; ++ziarno) {
        SCOPED_TRACE(ziarno);
        std::mt19937 los(ziarno);
        const auto z = [&los](int n) { return int(los() % unsigned(n)); };
        QLineEdit pole, blizniak;
        if (c.walidator) {
            // the box's own validator goes on deciding: no "X"
            for (QLineEdit* p : {&pole, &blizniak})
                p->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^X]*")), p));
        }
        ui::OgraniczPole(pole, c.maks);
        pole.setText(c.tekst);
        blizniak.setText(c.tekst);
        ASSERT_EQ(c.tekst, pole.text());
        QSignalSpy edycje(&pole, &QLineEdit::textEdited);
        QSignalSpy zmiany(&pole, &QLineEdit::textChanged);
        QString kroki;
        for (int krok = 0; krok < 60; ++krok) {
            const QString przed = pole.text();
            const int kursorPrzed = pole.cursorPosition();
            const qsizetype edycjiPrzed = edycje.count(), zmianPrzed = zmiany.count();
            bool historia = false; // an undo gives back what the box held, at any length
            switch (z(11)) {
            case 0:
            case 1:
            case 2: {
                const QString l = litery[z(int(litery.size()))];
                kroki += QStringLiteral(" pisz(%1)").arg(l);
                const bool wejdzie = zmiesci(pole, c.maks, l) == l;
                pisz(pole, l);
                if (wejdzie) {
                    pisz(blizniak, l);
                } else {
                    EXPECT_EQ(przed, pole.text()) << kroki.toStdString();
                    EXPECT_EQ(kursorPrzed, pole.cursorPosition()) << kroki.toStdString();
                    EXPECT_EQ(edycjiPrzed, edycje.count()) << kroki.toStdString();
                    EXPECT_EQ(zmianPrzed, zmiany.count()) << kroki.toStdString();
                }
                break;
            }
            case 3: {
                QString schowek;
                for (int i = z(c.maks + 4); i > 0; --i)
                    schowek += litery[z(int(litery.size()))];
                kroki += QStringLiteral(" wklej(%1)").arg(schowek);
                const QString wchodzi = zmiesci(pole, c.maks, schowek);
                wklej(pole, schowek);
                if (!wchodzi.isEmpty() || schowek.isEmpty())
                    wklej(blizniak, wchodzi);
                else
                    EXPECT_EQ(zmianPrzed, zmiany.count()) << kroki.toStdString();
                break;
            }
            case 4:
                kroki += QStringLiteral(" Del");
                klawisz(pole, Qt::Key_Delete);
                klawisz(blizniak, Qt::Key_Delete);
                break;
            case 5:
                kroki += QStringLiteral(" BS");
                klawisz(pole, Qt::Key_Backspace);
                klawisz(blizniak, Qt::Key_Backspace);
                break;
            case 6:
            case 7:
                kroki += QStringLiteral(" undo");
                historia = true;
                QTest::keySequence(&pole, QKeySequence::Undo);
                QTest::keySequence(&blizniak, QKeySequence::Undo);
                break;
            case 8: {
                static const int ruchy[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End};
                const int k = ruchy[z(4)];
                const auto m = z(2) ? Qt::ShiftModifier : Qt::NoModifier;
                kroki += QStringLiteral(" ruch(%1,%2)").arg(k).arg(m == Qt::ShiftModifier);
                klawisz(pole, k, m);
                klawisz(blizniak, k, m);
                break;
            }
            case 9:
                kroki += QStringLiteral(" wszystko");
                QTest::keySequence(&pole, QKeySequence::SelectAll);
                QTest::keySequence(&blizniak, QKeySequence::SelectAll);
                break;
            default: {
                const int k = z(int(pole.text().size()) + 1);
                kroki += QStringLiteral(" kursor(%1)").arg(k);
                pole.setCursorPosition(k);
                blizniak.setCursorPosition(k);
                break;
            }
            }
            ASSERT_EQ(blizniak.text(), pole.text()) << kroki.toStdString();
            ASSERT_EQ(blizniak.cursorPosition(), pole.cursorPosition()) << kroki.toStdString();
            ASSERT_EQ(blizniak.selectedText(), pole.selectedText()) << kroki.toStdString();
            ASSERT_EQ(blizniak.isUndoAvailable(), pole.isUndoAvailable()) << kroki.toStdString();
            ASSERT_EQ(blizniak.isRedoAvailable(), pole.isRedoAvailable()) << kroki.toStdString();
            // an edit: never more than the limit, or than the text already was
            if (!historia)
                ASSERT_LE(pole.text().size(), std::max<qsizetype>(c.maks, przed.size())) << kroki.toStdString();
        }
        // undone to the start, step by step, it gives back what the program showed
        while (pole.isUndoAvailable()) {
            QTest::keySequence(&pole, QKeySequence::Undo);
            QTest::keySequence(&blizniak, QKeySequence::Undo);
            ASSERT_EQ(blizniak.text(), pole.text()) << kroki.toStdString();
            ASSERT_EQ(blizniak.cursorPosition(), pole.cursorPosition()) << kroki.toStdString();
        }
        EXPECT_EQ(c.tekst, pole.text()) << kroki.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Pola, DlugoscPola,
                         ::testing::Values(Przypadek{"Empty", 6, {}}, Przypadek{"Full", 8, QStringLiteral("abcdefgh")},
                                           Przypadek{"OneLetter", 1, {}},
                                           Przypadek{"StoredLongerThanTheLimit", 10,
                                                     QString::fromUtf8("Drugi Urząd Skarbowy")},
                                           Przypadek{"AnAmount", 14, QStringLiteral("12345678901234,56")},
                                           Przypadek{"WithAValidatorOfItsOwn", 7, QStringLiteral("abcdefghi"), true}),
                         [](const ::testing::TestParamInfo<Przypadek>& i) { return std::string(i.param.nazwa); });

// A stored text longer than the limit is shown whole; ten letters deleted and both steps
// undone give back the stored text, not a mix that never stood in the box.
TEST(DlugoscPolaZapisana, DeletingAndUndoingGivesBackTheStoredText)
{
    QLineEdit pole;
    ui::OgraniczPole(pole, 130);
    const QString zapisany = QString(150, QLatin1Char('u'));
    pole.setText(zapisany);
    EXPECT_EQ(zapisany, pole.text());
    EXPECT_EQ(QLineEdit().maxLength(), pole.maxLength());
    EXPECT_EQ(130, ui::DlugoscPola(pole));
    pole.setCursorPosition(20);
    for (int i = 0; i < 5; ++i)
        klawisz(pole, Qt::Key_Delete);
    pole.setCursorPosition(100);
    for (int i = 0; i < 5; ++i)
        klawisz(pole, Qt::Key_Delete);
    EXPECT_EQ(140, pole.text().size()); // stored as edited, though still over the limit
    pisz(pole, QStringLiteral("v"));
    EXPECT_EQ(140, pole.text().size()); // over the limit, typing adds nothing
    QTest::keySequence(&pole, QKeySequence::Undo);
    QTest::keySequence(&pole, QKeySequence::Undo);
    EXPECT_EQ(zapisany, pole.text());
    QTest::keySequence(&pole, QKeySequence::Redo);
    EXPECT_EQ(145, pole.text().size());
}

// The paste of the box's own menu takes what fits, as the paste key does.
TEST(DlugoscPolaZapisana, TheMenusPasteTakesWhatFits)
{
    QLineEdit pole;
    ui::OgraniczPole(pole, 6);
    pole.setText(QStringLiteral("abcd"));
    pole.setCursorPosition(2);
    QApplication::clipboard()->setText(QStringLiteral("XYZ"));
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(2, 2), pole.mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(&pole, &menu);
    auto* m = pole.findChild<QMenu*>();
    ASSERT_NE(nullptr, m);
    QAction* wklejanie = nullptr; // the menu's "Paste", whatever its language
    for (QAction* a : m->actions())
        if (a->text().contains(QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText)))
            wklejanie = a;
    ASSERT_NE(nullptr, wklejanie);
    wklejanie->trigger();
    m->close();
    EXPECT_EQ(QStringLiteral("abXYcd"), pole.text());
    EXPECT_EQ(4, pole.cursorPosition());
}

// Qt 6.4's redo can leave the caret past the end of the text, where Qt pads what is put in
// with blanks. Whether typed, pasted or committed by an input method, the letter goes at the
// end, and no blank that no one typed enters the box.
TEST(DlugoscPolaZapisana, NoBlankEntersWhereRedoLeftTheCaretPastTheEnd)
{
    const QString o = QString::fromUtf8("ó");
    struct Wpis {
        const char* nazwa;
        std::function<void(QLineEdit&, const QString&)> wpisz;
    };
    const Wpis wpisy[] = {
        {"typed", [](QLineEdit& p, const QString& t) { klawisz(p, Qt::Key_unknown, Qt::NoModifier, t); }},
        {"pasted", [](QLineEdit& p, const QString& t) { wklej(p, t); }},
        {"committed",
         [](QLineEdit& p, const QString& t) {
             QInputMethodEvent e;
             e.setCommitString(t);
             QApplication::sendEvent(&p, &e);
         }},
    };
    for (const Wpis& w : wpisy) {
        SCOPED_TRACE(w.nazwa);
        QLineEdit pole;
        ui::OgraniczPole(pole, 6);
        wklej(pole, QStringLiteral(" b70"));
        wklej(pole, o);
        pisz(pole, QStringLiteral("x"));
        QTest::keySequence(&pole, QKeySequence::Undo);
        QTest::keySequence(&pole, QKeySequence::Undo);
        QTest::keySequence(&pole, QKeySequence::Redo);
        ASSERT_EQ(QStringLiteral(" b70") + o, pole.text());
        w.wpisz(pole, o);
        EXPECT_EQ(QStringLiteral(" b70") + o + o, pole.text());
        EXPECT_EQ(6, pole.cursorPosition());
    }
}

} // namespace
