#include "ui/DlugoscTekstu.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace ui {

namespace {

// The box's own step of a paste or drop (protected in QPlainTextEdit): it puts a text at the
// caret as the clipboard's paste does, one undo step.
struct Wstawianie : QPlainTextEdit {
    using QPlainTextEdit::insertFromMimeData;
};

// How many UTF-16 units of `tekst` make at most `miejsce` characters of the box's text. Put in
// as plain text, "\r\n" becomes one line break; it and a letter held as two units (a surrogate
// pair) are taken whole or not at all.
qsizetype mieszczace(QStringView tekst, qsizetype miejsce)
{
    qsizetype i = 0;
    qsizetype znaki = 0;
    while (i < tekst.size()) {
        const bool para = i + 1 < tekst.size()
                          && ((tekst[i] == u'\r' && tekst[i + 1] == u'\n')
                              || (tekst[i].isHighSurrogate() && tekst[i + 1].isLowSurrogate()));
        const qsizetype jednostki = para ? 2 : 1;
        const qsizetype ile = tekst[i] == u'\r' ? 1 : jednostki;
        if (znaki + ile > miejsce)
            break;
        znaki += ile;
        i += jednostki;
    }
    return i;
}

qsizetype zaznaczone(const QTextCursor& k) { return k.selectionEnd() - k.selectionStart(); }

// Whether the box's own handling puts the key's text in (the order of QPlainTextEdit's keys:
// its shortcuts first, then a text that can be typed).
bool wpisuje(const QPlainTextEdit& p, const QKeyEvent& k)
{
    for (const auto s :
         {QKeySequence::SelectAll, QKeySequence::Copy, QKeySequence::Undo, QKeySequence::Redo, QKeySequence::Cut,
          QKeySequence::Delete, QKeySequence::Backspace, QKeySequence::DeleteEndOfWord, QKeySequence::DeleteStartOfWord,
          QKeySequence::DeleteEndOfLine, QKeySequence::DeleteCompleteLine})
        if (k.matches(s))
            return false;
    if ((k.key() == Qt::Key_Tab || k.key() == Qt::Key_Backtab) && p.tabChangesFocus())
        return false;
    const QString tekst = k.text();
    if (tekst.isEmpty())
        return false;
    const QChar c = tekst.front();
    if (c.category() == QChar::Other_Format)
        return true;
    if (k.modifiers() == Qt::ControlModifier || k.modifiers() == (Qt::ShiftModifier | Qt::ControlModifier))
        return false;
    return c.isPrint() || c.category() == QChar::Other_PrivateUse
           || (c.isHighSurrogate() && tekst.size() > 1 && tekst[1].isLowSurrogate()) || c == u'\t';
}

class Ogranicznik : public QObject {
public:
    Ogranicznik(QPlainTextEdit& pole, int maks) : QObject(&pole), p_(pole), maks_(maks)
    {
        setObjectName(QStringLiteral("OgranicznikDlugosci")); // how a test finds the box's limit
        setProperty("maks", maks);
        pole.installEventFilter(this);
        pole.viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (przepusc_ || !(p_.textInteractionFlags() & Qt::TextEditable))
            return false;
        const bool obszar = o == p_.viewport();
        switch (e->type()) {
        case QEvent::KeyPress:
            return !obszar && klawisz(*static_cast<QKeyEvent*>(e));
        case QEvent::InputMethod:
            return !obszar && metodaWprowadzania(*static_cast<QInputMethodEvent*>(e));
        case QEvent::ContextMenu:
            return menu(*static_cast<QContextMenuEvent*>(e));
        case QEvent::Drop:
            return obszar && upuszczenie(*o, *static_cast<QDropEvent*>(e));
        case QEvent::MouseButtonRelease:
            return obszar && srodkowy(*static_cast<QMouseEvent*>(e));
        default:
            return false;
        }
    }

private:
    // Room for an edit that removes `usuniete` characters: up to the limit, or, in a stored text
    // longer than the limit, up to its length now.
    qsizetype miejsce(qsizetype usuniete) const
    {
        const qsizetype dlugosc = p_.document()->characterCount() - 1;
        return std::max<qsizetype>(maks_, dlugosc) - dlugosc + usuniete;
    }

    bool klawisz(QKeyEvent& k)
    {
        if (k.matches(QKeySequence::Paste)) {
            const bool zaznaczenie = QGuiApplication::clipboard()->supportsSelection()
                                     && k.modifiers() == (Qt::ControlModifier | Qt::ShiftModifier)
                                     && k.key() == Qt::Key_Insert;
            wklej(zaznaczenie ? QClipboard::Selection : QClipboard::Clipboard);
            return true;
        }
        QString tekst;
        if (k.matches(QKeySequence::InsertParagraphSeparator) || k.matches(QKeySequence::InsertLineSeparator))
            tekst = QStringLiteral("\n");
        else if (wpisuje(p_, k))
            tekst = k.text();
        else
            return false;
        const QTextCursor kursor = p_.textCursor();
        qsizetype usuniete = zaznaczone(kursor);
        if (usuniete == 0 && p_.overwriteMode() && !kursor.atBlockEnd()) {
            QTextCursor nastepny = kursor;
            nastepny.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
            usuniete = zaznaczone(nastepny);
        }
        const qsizetype n = mieszczace(tekst, miejsce(usuniete));
        if (n == tekst.size())
            return false;
        if (n > 0 && tekst != QLatin1String("\n")) {
            // a key bringing several letters: its first ones that fit, as a key of its own
            QKeyEvent czesc(k.type(), k.key(), k.modifiers(), tekst.first(n), k.isAutoRepeat(), quint16(k.count()));
            przepuscDo(p_, czesc);
        }
        return true;
    }

    // An input method's commit keeps its first letters that fit; one that brings nothing else
    // (no text being composed, nothing replaced) and of which nothing fits is refused whole.
    bool metodaWprowadzania(QInputMethodEvent& e)
    {
        const QString tekst = e.commitString();
        if (tekst.isEmpty())
            return false;
        const qsizetype n = mieszczace(tekst, miejsce(zaznaczone(p_.textCursor()) + e.replacementLength()));
        if (n == tekst.size())
            return false;
        if (n == 0 && e.replacementLength() == 0 && e.preeditString().isEmpty() && e.attributes().isEmpty())
            return true;
        e.setCommitString(tekst.first(n), e.replacementStart(), e.replacementLength());
        return false;
    }

    // The box's standard menu, whose "Paste" takes what fits.
    bool menu(QContextMenuEvent& e)
    {
        if (p_.contextMenuPolicy() != Qt::DefaultContextMenu)
            return false;
        QMenu* m = p_.createStandardContextMenu(e.pos());
        if (!m)
            return false;
        if (auto* wklejenie = m->findChild<QAction*>(QStringLiteral("edit-paste"))) {
            QObject::disconnect(wklejenie, &QAction::triggered, nullptr, nullptr);
            QObject::connect(wklejenie, &QAction::triggered, this, [this] { wklej(QClipboard::Clipboard); });
        }
        m->setAttribute(Qt::WA_DeleteOnClose);
        m->popup(e.globalPos());
        e.accept();
        return true;
    }

    bool upuszczenie(QObject& obszar, QDropEvent& e)
    {
        const QMimeData* dane = e.mimeData();
        if (!dane || !dane->hasText())
            return false;
        // text dragged within the box leaves its place first
        const bool przeniesienie = e.dropAction() == Qt::MoveAction && (e.source() == &obszar || e.source() == &p_);
        const QString tekst = dane->text();
        const qsizetype n = mieszczace(tekst, miejsce(przeniesienie ? zaznaczone(p_.textCursor()) : 0));
        if (n == 0) {
            e.ignore();
            return true;
        }
        QMimeData czesc;
        czesc.setText(tekst.first(n));
        QDropEvent nowe(e.position(), e.possibleActions(), &czesc, e.buttons(), e.modifiers());
        nowe.setDropAction(e.dropAction());
        przepuscDo(obszar, nowe);
        e.setDropAction(nowe.dropAction());
        e.setAccepted(nowe.isAccepted());
        return true;
    }

    // The middle button pastes the selection where it is released (X11).
    bool srodkowy(const QMouseEvent& e)
    {
        if (e.button() != Qt::MiddleButton || !QGuiApplication::clipboard()->supportsSelection())
            return false;
        p_.setTextCursor(p_.cursorForPosition(e.position().toPoint()));
        wklej(QClipboard::Selection);
        return true;
    }

    // A paste of the clipboard's plain text, as much of it as fits.
    void wklej(QClipboard::Mode tryb)
    {
        const QMimeData* dane = QGuiApplication::clipboard()->mimeData(tryb);
        if (!dane || !dane->hasText())
            return;
        const QString tekst = dane->text();
        const qsizetype n = mieszczace(tekst, miejsce(zaznaczone(p_.textCursor())));
        if (n == 0)
            return;
        QMimeData czesc;
        czesc.setText(tekst.first(n));
        void (QPlainTextEdit::*wstaw)(const QMimeData*) = &Wstawianie::insertFromMimeData;
        (p_.*wstaw)(&czesc);
    }

    void przepuscDo(QObject& cel, QEvent& e)
    {
        przepusc_ = true;
        QCoreApplication::sendEvent(&cel, &e);
        przepusc_ = false;
    }

    QPlainTextEdit& p_;
    int maks_;
    bool przepusc_ = false;
};

} // namespace

void OgraniczDlugosc(QPlainTextEdit& pole, int maks)
{
    delete pole.findChild<QObject*>(QStringLiteral("OgranicznikDlugosci"), Qt::FindDirectChildrenOnly);
    new Ogranicznik(pole, maks);
}

} // namespace ui
