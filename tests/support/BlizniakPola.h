#pragma once
// Random edits of a box of several lines with a length limit, each step compared with a twin
// box without the limit that is given only what the limited box took: letters typed (one of
// two UTF-16 units among them), Enter, Delete, Backspace, undo and redo by keys and by the
// context menu, pastes by keys and by the context menu, an input method's commit, caret moves
// and selections. What the limited box takes is the limit's rule: an edit makes the text at
// most as long as the limit, or as long as it was; a paste or a commit takes its first letters
// that fit ("\r\n" as one line break), never half a letter; a key takes its letter whole or
// not at all. A step the limited box refuses raises no change signal.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>

namespace testsupport {

// The first units of `tekst` that make at most `miejsce` characters of a box's text.
inline QString mieszczaceSie(const QString& tekst, qsizetype miejsce)
{
    qsizetype i = 0;
    while (i < tekst.size()) {
        const QStringView dalej = QStringView(tekst).sliced(i);
        const bool crlf = dalej.startsWith(u"\r\n");
        const bool para = dalej.size() > 1 && dalej[0].isHighSurrogate() && dalej[1].isLowSurrogate();
        const qsizetype znaki = crlf ? 1 : para ? 2 : 1;
        if (znaki > miejsce)
            break;
        miejsce -= znaki;
        i += crlf || para ? 2 : 1;
    }
    return tekst.first(i);
}

// A key bringing `tekst`, pressed and released as a keyboard sends it.
inline void nacisnij(QWidget& w, const QString& tekst, int klawisz = 0, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QKeyEvent wcisniecie(QEvent::KeyPress, klawisz, m, tekst);
    QApplication::sendEvent(&w, &wcisniecie);
    QKeyEvent puszczenie(QEvent::KeyRelease, klawisz, m, tekst);
    QApplication::sendEvent(&w, &puszczenie);
}

// The box's context menu opened by the mouse and `akcja` ("edit-undo", "edit-paste", ...)
// chosen in it where it is enabled.
inline void zMenu(QPlainTextEdit& p, const char* akcja)
{
    QWidget* obszar = p.viewport();
    const QPoint punkt(obszar->width() / 2, obszar->height() / 2);
    QContextMenuEvent e(QContextMenuEvent::Mouse, punkt, obszar->mapToGlobal(punkt));
    QApplication::sendEvent(obszar, &e);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(nullptr, menu) << "no context menu";
    auto* a = menu->findChild<QAction*>(QString::fromLatin1(akcja));
    ASSERT_NE(nullptr, a) << akcja;
    if (a->isEnabled())
        a->trigger();
    menu->close();
    QCoreApplication::processEvents();
}

inline void zatwierdzenie(QPlainTextEdit& p, const QString& tekst)
{
    QInputMethodEvent e;
    e.setCommitString(tekst);
    QApplication::sendEvent(&p, &e);
}

// Runs `kroki` random steps drawn from `ziarno` on `pole` (limited to `maks`) and on
// `blizniak` (no limit), both holding the same text and caret at the start. Fails the test at
// the first step after which the two differ in text, caret or selection, or at which the
// limited box signals a change for a step it refused.
inline void edytujZBlizniakiem(QPlainTextEdit& pole, int maks, QPlainTextEdit& blizniak, unsigned ziarno, int kroki)
{
    std::mt19937 los(ziarno);
    const auto z = [&los](int n) { return int(los() % unsigned(n)); };
    const QStringList litery{QStringLiteral("a"), QStringLiteral("ż"), QStringLiteral("Ł"),
                             QStringLiteral(" "), QStringLiteral("7"), QStringLiteral("😀")};
    const QStringList kawalki{QStringLiteral("xyz"), QStringLiteral("\r\n"), QStringLiteral("ąę"),
                              QStringLiteral("😀"),   QStringLiteral("\n"),   QStringLiteral("q")};
    const auto wklejany = [&] {
        QString t;
        for (int n = 1 + z(std::max(2, maks / 8)); n > 0; --n)
            t += kawalki[z(int(kawalki.size()))];
        return t;
    };
    int zmiany = 0;
    const auto polaczenie = QObject::connect(&pole, &QPlainTextEdit::textChanged, &pole, [&zmiany] { ++zmiany; });
    std::string dziennik;
    for (int krok = 0; krok < kroki; ++krok) {
        const QTextCursor k = blizniak.textCursor();
        const qsizetype dlugosc = blizniak.document()->characterCount() - 1;
        const qsizetype miejsce =
            std::max<qsizetype>(maks, dlugosc) - dlugosc + (k.selectionEnd() - k.selectionStart());
        // a step that puts `tekst` in: done to the limited box whole, to the twin as taken
        QString tekst;
        std::function<void(QPlainTextEdit&, const QString&)> wstaw;
        std::function<void(QPlainTextEdit&)> inny;
        std::string opis;
        const int r = z(100);
        if (r < 30) {
            tekst = litery[z(int(litery.size()))];
            wstaw = [](QPlainTextEdit& p, const QString& t) { nacisnij(p, t); };
            opis = "key " + tekst.toStdString();
        } else if (r < 34) {
            tekst = QStringLiteral("\n");
            wstaw = [](QPlainTextEdit& p, const QString&) { QTest::keyClick(&p, Qt::Key_Return); };
            opis = "Enter";
        } else if (r < 41) {
            inny = [](QPlainTextEdit& p) { QTest::keyClick(&p, Qt::Key_Delete); };
            opis = "Delete";
        } else if (r < 46) {
            inny = [](QPlainTextEdit& p) { QTest::keyClick(&p, Qt::Key_Backspace); };
            opis = "Backspace";
        } else if (r < 55) {
            inny = [](QPlainTextEdit& p) { QTest::keyClick(&p, Qt::Key_Z, Qt::ControlModifier); };
            opis = "Ctrl+Z";
        } else if (r < 61) {
            const bool y = z(2) == 0;
            inny = [y](QPlainTextEdit& p) {
                if (y)
                    QTest::keyClick(&p, Qt::Key_Y, Qt::ControlModifier);
                else
                    QTest::keyClick(&p, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            };
            opis = y ? "Ctrl+Y" : "Ctrl+Shift+Z";
        } else if (r < 63) {
            inny = [](QPlainTextEdit& p) { zMenu(p, "edit-undo"); };
            opis = "menu undo";
        } else if (r < 65) {
            inny = [](QPlainTextEdit& p) { zMenu(p, "edit-redo"); };
            opis = "menu redo";
        } else if (r < 73) {
            tekst = wklejany();
            wstaw = [](QPlainTextEdit& p, const QString& t) {
                QApplication::clipboard()->setText(t);
                QTest::keyClick(&p, Qt::Key_V, Qt::ControlModifier);
            };
            opis = "Ctrl+V";
        } else if (r < 76) {
            tekst = wklejany();
            wstaw = [](QPlainTextEdit& p, const QString& t) {
                QApplication::clipboard()->setText(t);
                zMenu(p, "edit-paste");
            };
            opis = "menu paste";
        } else if (r < 79) {
            tekst = wklejany();
            wstaw = [](QPlainTextEdit& p, const QString& t) { zatwierdzenie(p, t); };
            opis = "input method";
        } else {
            static const std::pair<Qt::Key, Qt::KeyboardModifiers> ruchy[] = {
                {Qt::Key_Left, Qt::NoModifier},
                {Qt::Key_Right, Qt::NoModifier},
                {Qt::Key_Left, Qt::ShiftModifier},
                {Qt::Key_Right, Qt::ShiftModifier},
                {Qt::Key_Home, Qt::ControlModifier},
                {Qt::Key_End, Qt::ControlModifier},
                {Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier},
                {Qt::Key_A, Qt::ControlModifier}};
            const auto [klawisz, mod] = ruchy[z(int(std::size(ruchy)))];
            inny = [klawisz, mod](QPlainTextEdit& p) { QTest::keyClick(&p, klawisz, mod); };
            opis = "move " + QKeySequence(klawisz | mod).toString().toStdString();
        }
        const int przed = zmiany;
        if (wstaw) {
            const QString wziete = mieszczaceSie(tekst, miejsce);
            opis += " (" + std::to_string(wziete.size()) + " of " + std::to_string(tekst.size()) + " taken)";
            wstaw(pole, tekst);
            if (!wziete.isEmpty())
                wstaw(blizniak, wziete);
            else if (zmiany != przed) {
                ADD_FAILURE() << "a refused step signals a change at step " << krok << ": " << opis << dziennik;
                break;
            }
        } else {
            inny(pole);
            inny(blizniak);
        }
        dziennik += "\n  " + std::to_string(krok) + ": " + opis;
        const QTextCursor a = pole.textCursor();
        const QTextCursor b = blizniak.textCursor();
        if (pole.toPlainText() != blizniak.toPlainText() || a.position() != b.position() || a.anchor() != b.anchor()) {
            ADD_FAILURE() << "differs from the twin after step " << krok << " (seed " << ziarno << ", limit " << maks
                          << ")\n  limited: " << pole.toPlainText().toStdString() << " [" << a.anchor() << ", "
                          << a.position() << "]\n  twin:    " << blizniak.toPlainText().toStdString() << " ["
                          << b.anchor() << ", " << b.position() << "]" << dziennik;
            break;
        }
    }
    QObject::disconnect(polaczenie);
}

} // namespace testsupport
