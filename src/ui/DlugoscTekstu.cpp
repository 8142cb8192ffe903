#include "ui/DlugoscTekstu.h"

#include "ui/RegulaDlugosci.h"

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

namespace ui {

namespace {

// The box's own step of a paste or drop (protected in QPlainTextEdit): it puts a text at the
// caret as the clipboard's paste does, one undo step.
struct Wstawianie : QPlainTextEdit {
    using QPlainTextEdit::insertFromMimeData;
};

using dlugosc::Wiersze;

qsizetype zaznaczone(const QTextCursor& k) { return k.selectionEnd() - k.selectionStart(); }

class OgranicznikTekstu : public QObject {
public:
    OgranicznikTekstu(QPlainTextEdit& pole, int maks) : QObject(&pole), p_(pole), maks_(maks)
    {
        setObjectName(QStringLiteral("OgranicznikDlugosci")); // how a test finds the box's limit
        setProperty("maks", maks);
        pole.installEventFilter(this);
        pole.viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Only the events below are looked at: any other (the box's own tear-down among them)
        // passes without the box being touched.
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::InputMethod:
        case QEvent::ContextMenu:
        case QEvent::DragMove:
        case QEvent::Drop:
        case QEvent::MouseButtonRelease:
            break;
        default:
            return false;
        }
        if (przepusc_ || !(p_.textInteractionFlags() & Qt::TextEditable))
            return false;
        const bool obszar = o == p_.viewport();
        switch (e->type()) {
        case QEvent::KeyPress:
            return !obszar && klawisz(*static_cast<QKeyEvent*>(e));
        case QEvent::InputMethod:
            return !obszar
                   && dlugosc::PrzytnijZatwierdzenie(static_cast<QInputMethodEvent&>(*e),
                                                     miejsce(zaznaczone(p_.textCursor())), Wiersze::Wiele);
        case QEvent::ContextMenu:
            return menu(*static_cast<QContextMenuEvent*>(e));
        case QEvent::DragMove:
        case QEvent::Drop:
            if (!obszar
                || dlugosc::UpuszczenieSieMiesci(static_cast<QDropEvent&>(*e), {o, &p_}, znaki(),
                                                 zaznaczone(p_.textCursor()), maks_, Wiersze::Wiele))
                return false;
            e->ignore();
            return true;
        case QEvent::MouseButtonRelease:
            return obszar && srodkowy(*static_cast<QMouseEvent*>(e));
        default:
            return false;
        }
    }

private:
    // Room for an edit that removes `usuniete` characters: up to the limit, or, in a stored text
    // longer than the limit, up to its length now.
    qsizetype miejsce(qsizetype usuniete) const { return dlugosc::Miejsce(znaki(), usuniete, maks_); }
    qsizetype znaki() const { return p_.document()->characterCount() - 1; }

    // Whether the box types the key's text (Tab moves the focus where the box says so).
    bool wpisuje(const QKeyEvent& k) const
    {
        if ((k.key() == Qt::Key_Tab || k.key() == Qt::Key_Backtab) && p_.tabChangesFocus())
            return false;
        return dlugosc::Piszacy(k, Wiersze::Wiele);
    }

    bool klawisz(QKeyEvent& k)
    {
        if (k.matches(QKeySequence::Paste)) {
            wklej(dlugosc::TrybWklejania(k));
            return true;
        }
        QString tekst;
        if (k.matches(QKeySequence::InsertParagraphSeparator) || k.matches(QKeySequence::InsertLineSeparator))
            tekst = QStringLiteral("\n");
        else if (wpisuje(k))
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
        const qsizetype n = dlugosc::Mieszczace(tekst, miejsce(usuniete), Wiersze::Wiele);
        if (n == tekst.size())
            return false;
        if (n > 0 && tekst != QLatin1String("\n")) {
            // a key bringing several letters: its first ones that fit, as a key of its own
            QKeyEvent czesc(k.type(), k.key(), k.modifiers(), tekst.first(n), k.isAutoRepeat(), quint16(k.count()));
            przepuscDo(p_, czesc);
        }
        return true;
    }

    // The box's standard menu, whose "Paste" takes what fits.
    bool menu(QContextMenuEvent& e)
    {
        if (p_.contextMenuPolicy() != Qt::DefaultContextMenu)
            return false;
        QMenu* m = p_.createStandardContextMenu(e.pos());
        if (!m)
            return false;
        dlugosc::PodmienWklejanie(*m, [this] { wklej(QClipboard::Clipboard); });
        m->setAttribute(Qt::WA_DeleteOnClose);
        m->popup(e.globalPos());
        e.accept();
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
        const qsizetype n = dlugosc::Mieszczace(tekst, miejsce(zaznaczone(p_.textCursor())), Wiersze::Wiele);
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
    new OgranicznikTekstu(pole, maks);
}

} // namespace ui
