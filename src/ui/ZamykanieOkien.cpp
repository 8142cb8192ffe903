#include "ui/ZamykanieOkien.h"

#include "ui/DateEdit.h"
#include "ui/OptionalDateEdit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPointer>
#include <QWidget>

namespace ui {

namespace {

// Set on a box while the clerk is in it: from its focus-in until it is left for another
// control (focus that goes away and comes back with the window keeps it). A box of a window
// that was never active never has it.
constexpr const char* Wszedl = "ui_wszedl";

class ZamykanieOkien : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            return o->isWidgetType() && fokus(*static_cast<QWidget*>(o), *static_cast<QFocusEvent*>(e));
        case QEvent::Close:
            if (o->isWidgetType())
                zamkniecie(*static_cast<QWidget*>(o));
            return false;
        case QEvent::Quit:
            if (o == QCoreApplication::instance() && !zamknijOkna()) {
                e->ignore();
                return true;
            }
            return false;
        default:
            return false;
        }
    }

private:
    // True: the event goes no further (the box's window is closing).
    bool fokus(QWidget& pole, const QFocusEvent& e)
    {
        if (OknoZamykane(pole))
            return true;
        // A dialog being shown tells its focus box of the focus before the window is active
        // (and it may never be): the box is entered only when it has the focus.
        if (e.type() == QEvent::FocusIn && pole.hasFocus())
            pole.setProperty(Wszedl, true);
        else if (e.reason() != Qt::ActiveWindowFocusReason && e.reason() != Qt::PopupFocusReason && !koniecWpisu_)
            pole.setProperty(Wszedl, QVariant());
        return false;
    }

    // The Close event of `okno`, before the window sees it: the box the clerk is in ends
    // what it holds and is left as by Tab, without the focus moving.
    void zamkniecie(QWidget& okno)
    {
        if (!okno.isWindow() || !okno.isVisible())
            return;
        QPointer<QWidget> pole = okno.focusWidget();
        if (!pole || pole == &okno || !pole->property(Wszedl).toBool())
            return;
        for (QWidget* w = pole; w && w != &okno; w = w->parentWidget()) {
            if (auto* d = qobject_cast<DateEdit*>(w)) {
                d->zakonczWpis();
                break;
            }
            if (auto* d = qobject_cast<OptionalDateEdit*>(w)) {
                d->zakonczWpis();
                break;
            }
        }
        if (!pole)
            return;
        // The box stays marked: a close refused leaves the clerk in it, and the next close
        // takes what was typed since.
        koniecWpisu_ = true;
        QFocusEvent wyjscie(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(pole, &wyjscie);
        koniecWpisu_ = false;
    }

    // A visible window that belongs to `okno` (its parent, or its parent's, is `okno`).
    static bool maOknoNad(const QWidget& okno, const QWidgetList& okna)
    {
        for (const QWidget* w : okna) {
            if (w == &okno || !w->isVisible())
                continue;
            for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
                if (p == &okno)
                    return true;
        }
        return false;
    }

    // Closes the open windows, the topmost first. False when one stays open.
    static bool zamknijOkna()
    {
        QWidget* poprzedni = nullptr;
        while (QWidget* modalny = QApplication::activeModalWidget()) {
            if (modalny == poprzedni || !modalny->close())
                return false;
            poprzedni = modalny;
        }
        QWidgetList zamkniete; // each window is asked once
        for (bool dalej = true; dalej;) {
            dalej = false;
            const QWidgetList okna = QApplication::topLevelWidgets();
            for (QWidget* w : okna) {
                if (!w->isVisible() || zamkniete.contains(w) || maOknoNad(*w, okna))
                    continue;
                zamkniete << w;
                if (!w->close())
                    return false;
                dalej = true;
                break;
            }
        }
        return true;
    }

    bool koniecWpisu_ = false; // the focus-out sent on closing, which leaves the box marked
};

} // namespace

void UstawZamykanieOkien(QCoreApplication& aplikacja) { aplikacja.installEventFilter(new ZamykanieOkien(&aplikacja)); }

bool OknoZamykane(const QWidget& pole)
{
    const QWidget* okno = pole.window();
    // A window the program has hidden: shown and closed, or hidden by its destructor (a
    // window never shown is hidden too, but not explicitly, and gets no focus anyway).
    return okno->isHidden() && okno->testAttribute(Qt::WA_WState_ExplicitShowHide);
}

} // namespace ui
