#include "ui/DlugoscPola.h"

#include "ui/RegulaDlugosci.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>

namespace ui {

namespace {

constexpr const char* kDlugosc = "dlugosc";

using dlugosc::Wiersze;

// The limiter of one box, an event filter that sees the clerk's input before the box does: a
// key or an input method's letters that do not fit are refused (so the box's history, redo
// included, stays as it was), a paste is cut to what fits, a drop that does not fit is
// refused whole. Whatever undo or redo did to the caret, it stands within the text before
// anything is put in, so no blank pads the text up to it.
class Ogranicznik : public QObject {
public:
    static Ogranicznik* z(QLineEdit& pole)
    {
        for (QObject* o : pole.children())
            if (auto* p = dynamic_cast<Ogranicznik*>(o))
                return p;
        return nullptr;
    }

    explicit Ogranicznik(QLineEdit& pole) : QObject(&pole), pole_(pole) { pole.installEventFilter(this); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Only the events below are looked at: any other (the box's own tear-down among them)
        // passes without the box being touched.
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::InputMethod:
        case QEvent::DragMove:
        case QEvent::Drop:
        case QEvent::ContextMenu:
        case QEvent::MouseButtonRelease:
            break;
        default:
            return false;
        }
        if (przepusc_ || o != &pole_ || pole_.isReadOnly())
            return false;
        switch (e->type()) {
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(e);
            if (dlugosc::Piszacy(*k, Wiersze::Jeden))
                return klawisz(*k);
            if (!k->matches(QKeySequence::Paste))
                return false;
            return wklej(dlugosc::TrybWklejania(*k));
        }
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(e)->button() == Qt::MiddleButton
                && QGuiApplication::clipboard()->supportsSelection()) {
                pole_.deselect();
                return wklej(QClipboard::Selection);
            }
            return false;
        case QEvent::InputMethod:
            kursorWTekscie();
            return dlugosc::PrzytnijZatwierdzenie(static_cast<QInputMethodEvent&>(*e), miejsce(), Wiersze::Jeden);
        case QEvent::DragMove:
        case QEvent::Drop:
            if (dlugosc::UpuszczenieSieMiesci(static_cast<QDropEvent&>(*e), {&pole_}, pole_.text().size(),
                                              pole_.selectedText().size(), maks(), Wiersze::Jeden))
                return false;
            e->ignore();
            return true;
        case QEvent::ContextMenu:
            menu(static_cast<QContextMenuEvent*>(e)->globalPos());
            return true;
        default:
            return false;
        }
    }

private:
    int maks() const { return pole_.property(kDlugosc).toInt(); }

    // The room of what is put in over the selection.
    qsizetype miejsce() const { return dlugosc::Miejsce(pole_.text().size(), pole_.selectedText().size(), maks()); }

    // Qt 6.4's redo may leave the caret past the end of the text, where what is put in would
    // be padded with blanks: the caret goes to the end first.
    void kursorWTekscie()
    {
        if (pole_.cursorPosition() > pole_.text().size())
            pole_.setCursorPosition(int(pole_.text().size()));
    }

    // A key typing its text: taken whole where it fits, refused where nothing fits, otherwise
    // the box gets the key with the letters that fit.
    bool klawisz(QKeyEvent& k)
    {
        kursorWTekscie();
        const QString tekst = k.text();
        const qsizetype n = dlugosc::Mieszczace(tekst, miejsce(), Wiersze::Jeden);
        if (n == tekst.size())
            return false;
        if (n > 0) {
            QKeyEvent czesc(k.type(), k.key(), k.modifiers(), tekst.first(n), k.isAutoRepeat(), quint16(k.count()));
            przepusc_ = true;
            QCoreApplication::sendEvent(&pole_, &czesc);
            przepusc_ = false;
        }
        return true;
    }

    // A paste of the clipboard in `tryb`: false where it fits whole (the box pastes it as
    // usual), otherwise what fits is inserted as a paste inserts it, a step of its own.
    bool wklej(QClipboard::Mode tryb)
    {
        kursorWTekscie();
        const QString schowek = QGuiApplication::clipboard()->text(tryb);
        const qsizetype n = dlugosc::Mieszczace(schowek, miejsce(), Wiersze::Jeden);
        if (n == schowek.size())
            return false;
        if (n == 0)
            return true;
        if (!pole_.hasSelectedText()) // (removing a selection ends the previous step itself)
            zakonczKrok();
        pole_.insert(schowek.first(n)); // (the box's own validator may still refuse it)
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
        dlugosc::PodmienWklejanie(*m, [this] {
            if (!wklej(QClipboard::Clipboard))
                pole_.paste();
        });
        m->setAttribute(Qt::WA_DeleteOnClose);
        m->popup(gdzie);
    }

    QLineEdit& pole_;
    bool przepusc_ = false; // the key of the letters that fit, on its way to the box
};

void zainstaluj(QLineEdit& pole)
{
    if (!Ogranicznik::z(pole))
        new Ogranicznik(pole);
}

// Watches the whole application: a limited box that is given the clerk's input before its
// window has been shown gets its limiter before the box sees the event, since the box's own filters are read after the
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
        case QEvent::DragMove:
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

} // namespace ui
