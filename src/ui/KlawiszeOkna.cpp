#include "ui/KlawiszeOkna.h"

#include "ui/DlugoscPola.h"
#include "ui/ZamykanieOkien.h"

#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QShortcutEvent>

namespace ui {

namespace {

class RegulaKlawiszy : public QObject {
public:
    RegulaKlawiszy(QDialog& okno, std::function<void()> esc) : QObject(&okno), okno_(okno), esc_(std::move(esc))
    {
        setObjectName(QStringLiteral("RegulaKlawiszy")); // how a test finds that the window has it
        UstawZamykanie(okno);                            // the window's closing and the store before its actions
        bezDomyslnych();
        OgraniczPola(okno);
        okno.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o != &okno_)
            return przycisk(o, e);
        if (e->type() == QEvent::Show) {
            // Before the dialog picks a default button of its own (it does so after Show).
            bezDomyslnych();
            // The boxes' length limits, on every box the window's forms have built by now.
            OgraniczPola(okno_);
            return false;
        }
        if (wcisniety(e, Qt::Key_Escape)) {
            if (esc_)
                PoWyjsciuZPola(okno_, esc_, true); // Esc leaves the window or cancels it
            return true;
        }
        return enter(e);
    }

private:
    // A press of `klawisz` without Shift, Ctrl or Alt (the keypad's keys count).
    static bool wcisniety(QEvent* e, int klawisz)
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto* k = static_cast<QKeyEvent*>(e);
        return k->key() == klawisz && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    }
    static bool enter(QEvent* e) { return wcisniety(e, Qt::Key_Return) || wcisniety(e, Qt::Key_Enter); }

    // Enter on a focused button presses it, as a click does. A button's own key (its
    // shortcut, Alt and its letter) presses it after the box the clerk is in has been left,
    // as a click, which takes the focus, leaves it; where leaving it was refused, only the
    // window's leaving button acts.
    bool przycisk(QObject* o, QEvent* e)
    {
        auto* b = qobject_cast<QPushButton*>(o);
        if (!b)
            return false;
        if (e->type() == QEvent::Shortcut) {
            if (!b->isEnabled() || static_cast<QShortcutEvent*>(e)->isAmbiguous())
                return false;
            QPointer<QPushButton> p(b);
            PoWyjsciuZPola(
                okno_,
                [p] {
                    if (p && p->isEnabled() && p->isVisible())
                        p->click();
                },
                PrzyciskWyjscia(*b));
            return true;
        }
        if (!enter(e))
            return false;
        if (b->isEnabled())
            b->click();
        return true;
    }

    void bezDomyslnych()
    {
        for (QPushButton* b : okno_.findChildren<QPushButton*>()) {
            b->setAutoDefault(false);
            b->setDefault(false);
            b->installEventFilter(this); // once: installing again only moves it to the front
        }
    }

    QDialog& okno_;
    std::function<void()> esc_;
};

} // namespace

void UstawKlawisze(QDialog& okno, std::function<void()> esc) { new RegulaKlawiszy(okno, std::move(esc)); }

} // namespace ui
