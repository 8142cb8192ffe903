#include "ui/KlawiszeOkna.h"

#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>

namespace ui {

namespace {

class RegulaKlawiszy : public QObject {
public:
    RegulaKlawiszy(QDialog& okno, std::function<void()> esc) : QObject(&okno), okno_(okno), esc_(std::move(esc))
    {
        bezDomyslnych();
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
            return false;
        }
        if (e->type() != QEvent::KeyPress)
            return false;
        auto* klawisz = static_cast<QKeyEvent*>(e);
        const Qt::KeyboardModifiers mod = klawisz->modifiers() & ~Qt::KeypadModifier;
        if (mod != Qt::NoModifier)
            return false;
        switch (klawisz->key()) {
        case Qt::Key_Escape:
            if (esc_)
                esc_();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return true;
        default:
            return false;
        }
    }

private:
    static bool enter(QEvent* e)
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto* k = static_cast<QKeyEvent*>(e);
        return (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
               && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    }

    // Enter on a focused button presses it, as a click does.
    static bool przycisk(QObject* o, QEvent* e)
    {
        auto* b = qobject_cast<QPushButton*>(o);
        if (!b || !enter(e))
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
