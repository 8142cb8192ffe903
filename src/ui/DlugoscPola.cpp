#include "ui/DlugoscPola.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QValidator>

#include <algorithm>

namespace ui {

namespace {

constexpr const char* kDlugosc = "dlugosc";

// The limiter of one box. Its event filter refuses a key that does not fit before the box
// sees it (so the box's history, redo included, stays as it was) and cuts a paste to what
// fits; its validator (wrapping the one the box had) refuses whatever else would make the
// text longer (a drop, a composed letter), whole.
class Ogranicznik : public QValidator {
public:
    static Ogranicznik* z(QLineEdit& pole)
    {
        for (QObject* o : pole.children())
            if (auto* p = dynamic_cast<Ogranicznik*>(o))
                return p;
        return nullptr;
    }

    explicit Ogranicznik(QLineEdit& pole) : QValidator(&pole), pole_(pole), przed_(pole.text())
    {
        connect(&pole, &QLineEdit::textChanged, this, [this](const QString& t) { przed_ = t; });
        pole.installEventFilter(this);
    }

    // Puts this before the box's own validator (again where the window replaced it).
    void obejmij()
    {
        if (pole_.validator() == this)
            return;
        wlasny_ = const_cast<QValidator*>(pole_.validator());
        pole_.setValidator(this);
    }

    State validate(QString& tekst, int& kursor) const override
    {
        // Only a change that adds to the history and leaves nothing to redo is the clerk's
        // new edit: a text the program sets has no history, and an undo or a redo gives back
        // what the box held.
        if (pole_.isUndoAvailable() && !pole_.isRedoAvailable()
            && tekst.size() > std::max<qsizetype>(maks(), przed_.size()))
            return Invalid;
        return wlasny_ ? wlasny_->validate(tekst, kursor) : Acceptable;
    }

    void fixup(QString& tekst) const override
    {
        if (wlasny_)
            wlasny_->fixup(tekst);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o != &pole_ || pole_.isReadOnly())
            return false;
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::InputMethod:
        case QEvent::Drop:
        case QEvent::MouseButtonRelease:
            // what the box holds before the clerk's change (a text the program set with the
            // box's signals blocked raised no change signal)
            przed_ = pole_.text();
            break;
        default:
            break;
        }
        switch (e->type()) {
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(e);
            if (piszacy(*k))
                return !miesciSie(k->text()); // refused before it reaches the text
            if (!k->matches(QKeySequence::Paste))
                return false;
            return wklej(k->key() == Qt::Key_Insert && k->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier)
                                 && QGuiApplication::clipboard()->supportsSelection()
                             ? QClipboard::Selection
                             : QClipboard::Clipboard);
        }
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(e)->button() == Qt::MiddleButton
                && QGuiApplication::clipboard()->supportsSelection()) {
                pole_.deselect();
                return wklej(QClipboard::Selection);
            }
            return false;
        case QEvent::InputMethod: {
            const auto* im = static_cast<QInputMethodEvent*>(e);
            return !im->commitString().isEmpty() && im->preeditString().isEmpty() && im->replacementLength() == 0
                   && !miesciSie(im->commitString());
        }
        case QEvent::ContextMenu:
            menu(static_cast<QContextMenuEvent*>(e)->globalPos());
            return true;
        default:
            return false;
        }
    }

private:
    int maks() const { return pole_.property(kDlugosc).toInt(); }

    bool miesciSie(const QString& tekst) const
    {
        return CoSieZmiesci(pole_.text(), pole_.selectedText().size(), tekst, maks()).size() == tekst.size();
    }

    // A key the box takes as text typed (as QLineEdit judges it: a printable letter, not with
    // Ctrl), not one of its editing keys.
    static bool piszacy(const QKeyEvent& k)
    {
        const QString t = k.text();
        if (t.isEmpty())
            return false;
        const QChar c = t.front();
        if (c.category() != QChar::Other_Format) {
            if (k.modifiers() == Qt::ControlModifier || k.modifiers() == (Qt::ControlModifier | Qt::ShiftModifier))
                return false;
            if (!c.isPrint() && c.category() != QChar::Other_PrivateUse
                && !(c.isHighSurrogate() && t.size() > 1 && t[1].isLowSurrogate()))
                return false;
        }
        for (int s = QKeySequence::HelpContents; s <= QKeySequence::Cancel; ++s)
            if (k.matches(QKeySequence::StandardKey(s)))
                return false;
        return true;
    }

    // A paste of the clipboard in `tryb`: false where it fits whole (the box pastes it as
    // usual), otherwise what fits is inserted as a paste inserts it, a step of its own.
    bool wklej(QClipboard::Mode tryb)
    {
        przed_ = pole_.text();
        const QString schowek = QGuiApplication::clipboard()->text(tryb);
        const QString zmiesci = CoSieZmiesci(pole_.text(), pole_.selectedText().size(), schowek, maks());
        if (zmiesci.size() == schowek.size())
            return false;
        if (zmiesci.isEmpty())
            return true;
        if (!pole_.hasSelectedText()) // (removing a selection ends the previous step itself)
            zakonczKrok();
        pole_.insert(zmiesci); // (the box's own validator may still refuse it)
        zakonczKrok();
        return true;
    }

    // Ends the current undo step, so that the next change is undone apart, as a paste does:
    // a move of the caret does that; in an empty box, clear() does, changing nothing.
    void zakonczKrok()
    {
        if (pole_.text().isEmpty()) {
            pole_.clear();
            return;
        }
        const int k = pole_.cursorPosition();
        const int poczatek = pole_.selectionStart();
        const int zaznaczone = int(pole_.selectedText().size());
        pole_.setCursorPosition(k > 0 ? k - 1 : k + 1);
        pole_.setCursorPosition(k);
        if (zaznaczone > 0) // a selection a refused paste left stays
            pole_.setSelection(k == poczatek ? poczatek + zaznaczone : poczatek,
                               k == poczatek ? -zaznaczone : zaznaczone);
    }

    // The box's own menu, its "Paste" cut to what fits.
    void menu(const QPoint& gdzie)
    {
        QMenu* m = pole_.createStandardContextMenu();
        for (QAction* a : m->actions()) {
            // the menu's paste: the one action connected to the box's paste
            if (!disconnect(a, &QAction::triggered, &pole_, &QLineEdit::paste)
                && !disconnect(a, SIGNAL(triggered()), &pole_, SLOT(paste())))
                continue;
            connect(a, &QAction::triggered, this, [this] {
                if (!wklej(QClipboard::Clipboard))
                    pole_.paste();
            });
        }
        m->setAttribute(Qt::WA_DeleteOnClose);
        m->popup(gdzie);
    }

    QLineEdit& pole_;
    QString przed_; // the text before the change being judged: as the last change or input left it
    QPointer<QValidator> wlasny_;
};

void zainstaluj(QLineEdit& pole)
{
    Ogranicznik* o = Ogranicznik::z(pole);
    if (!o)
        o = new Ogranicznik(pole);
    o->obejmij();
}

// Watches the whole application: a limited box that is given the clerk's input before its
// window has been shown (or whose window set a validator of its own since) gets its limiter
// before the box sees the event, since the box's own filters are read after the
// application's.
class Straznik : public QObject {
public:
    static void pilnuj()
    {
        static QPointer<Straznik> jeden;
        if (jeden || !QCoreApplication::instance())
            return;
        jeden = new Straznik(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(jeden);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::InputMethod:
        case QEvent::ContextMenu:
        case QEvent::MouseButtonRelease:
        case QEvent::Drop:
            if (auto* p = qobject_cast<QLineEdit*>(o); p && p->property(kDlugosc).isValid())
                zainstaluj(*p);
            break;
        default:
            break;
        }
        return false;
    }

private:
    using QObject::QObject;
};

} // namespace

void OgraniczPole(QLineEdit& pole, int maks)
{
    pole.setProperty(kDlugosc, maks);
    zainstaluj(pole);
    Straznik::pilnuj();
}

void OgraniczPola(QWidget& okno)
{
    Straznik::pilnuj();
    for (QLineEdit* p : okno.findChildren<QLineEdit*>())
        if (p->property(kDlugosc).isValid())
            zainstaluj(*p);
}

int DlugoscPola(const QLineEdit& pole) { return pole.property(kDlugosc).toInt(); }

QString CoSieZmiesci(const QString& tekst, qsizetype zaznaczone, const QString& wstawiany, int maks)
{
    const qsizetype wolno = std::max<qsizetype>(maks, tekst.size()) - (tekst.size() - zaznaczone);
    if (wolno >= wstawiany.size())
        return wstawiany;
    qsizetype n = std::max<qsizetype>(wolno, 0);
    if (n > 0 && wstawiany[n - 1].isHighSurrogate() && wstawiany[n].isLowSurrogate())
        --n;
    return wstawiany.left(n);
}

} // namespace ui
