#include "ui/ZaznaczTekst.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

#include <functional>

namespace ui {

namespace {

// Focus that comes or goes with the window itself (a message box opening or closing over
// it, another application) or with a popup: the box is not entered or left anew.
bool zOknem(Qt::FocusReason powod) { return powod == Qt::ActiveWindowFocusReason || powod == Qt::PopupFocusReason; }

bool zOknem(const QEvent* e) { return zOknem(static_cast<const QFocusEvent*>(e)->reason()); }

// Focus the clerk brought into the box: Tab, Shift+Tab, a click, a label's shortcut.
bool wejscieUzytkownika(Qt::FocusReason powod)
{
    return powod == Qt::TabFocusReason || powod == Qt::BacktabFocusReason || powod == Qt::MouseFocusReason
           || powod == Qt::ShortcutFocusReason;
}

// The clerk's first click into a box that holds the focus because the program put it there:
// after the click has placed the caret, the whole text is selected again. Armed by the
// program's focus only; the clerk's click or key in the box, or the focus leaving it, disarms.
class PierwszeKlikniecie : public QObject {
public:
    // The box's own (made on first use); `obszar` is the widget that receives its clicks.
    static PierwszeKlikniecie& dla(QWidget& box, QWidget& obszar, std::function<void()> zaznacz)
    {
        if (auto* p = box.findChild<PierwszeKlikniecie*>(QString(), Qt::FindDirectChildrenOnly))
            return *p;
        return *new PierwszeKlikniecie(box, obszar, std::move(zaznacz));
    }

    void uzbroj(bool tak) { uzbrojone_ = tak; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::InputMethod:
            uzbrojone_ = false;
            break;
        case QEvent::FocusOut:
            if (!zOknem(e))
                uzbrojone_ = false;
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (o == obszar_ && uzbrojone_) {
                uzbrojone_ = false;
                klikniecie_ = true;
            }
            break;
        case QEvent::MouseButtonRelease:
            if (o == obszar_ && klikniecie_) {
                klikniecie_ = false;
                // after the box's own handling of the click, which places the caret
                QTimer::singleShot(0, this, zaznacz_);
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    PierwszeKlikniecie(QWidget& box, QWidget& obszar, std::function<void()> zaznacz)
        : QObject(&box), obszar_(&obszar), zaznacz_(std::move(zaznacz))
    {
        box.installEventFilter(this);
        if (&obszar != &box)
            obszar.installEventFilter(this);
    }

    QWidget* obszar_;
    std::function<void()> zaznacz_;
    bool uzbrojone_ = false;
    bool klikniecie_ = false;
};

// The focus a box gets when its window opens with the box focused comes with the window as
// well: it is the program's entry unless the box only gets back the focus it held when the
// window lost it.
template <class Box>
class Zaznaczanie : public QObject {
public:
    explicit Zaznaczanie(Box& box) : QObject(&box), box_(box) { box.installEventFilter(this); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o != &box_)
            return false;
        if (e->type() == QEvent::FocusOut) {
            odeszlaZOknem_ = zOknem(e);
        } else if (e->type() == QEvent::FocusIn) {
            const Qt::FocusReason powod = static_cast<QFocusEvent*>(e)->reason();
            if (!zOknem(powod))
                ZaznaczPoWejsciu(box_, powod);
            else if (!odeszlaZOknem_)
                ZaznaczPoWejsciu(box_, Qt::OtherFocusReason);
            odeszlaZOknem_ = false;
        }
        return false;
    }

private:
    Box& box_;
    bool odeszlaZOknem_ = false;
};

class BezZaznaczania : public QObject {
public:
    explicit BezZaznaczania(QLineEdit& box) : QObject(&box), box_(box) { box.installEventFilter(this); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o != &box_ || e->type() != QEvent::FocusIn)
            return false;
        // A line edit selects its text when Tab or a shortcut brings the focus: it is given
        // the focus for another reason instead, which leaves the caret alone.
        const Qt::FocusReason powod = static_cast<QFocusEvent*>(e)->reason();
        if (powod != Qt::TabFocusReason && powod != Qt::BacktabFocusReason && powod != Qt::ShortcutFocusReason)
            return false;
        QFocusEvent inne(QEvent::FocusIn, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(&box_, &inne);
        return true;
    }

private:
    QLineEdit& box_;
};

// Selects now and after the event that gave the focus; arms the first click where the
// program gave the focus.
void poWejsciu(QWidget& box, QWidget& obszar, Qt::FocusReason powod, const std::function<void()>& zaznacz)
{
    if (zOknem(powod))
        return;
    zaznacz();
    QTimer::singleShot(0, &box, zaznacz);
    PierwszeKlikniecie::dla(box, obszar, zaznacz).uzbroj(!wejscieUzytkownika(powod));
}

} // namespace

void ZaznaczTekst(QLineEdit& box) { box.setSelection(0, int(box.text().size())); }

void ZaznaczPoWejsciu(QLineEdit& box, Qt::FocusReason powod)
{
    poWejsciu(box, box, powod, [&box] { ZaznaczTekst(box); });
}

void ZaznaczPoWejsciu(QPlainTextEdit& box, Qt::FocusReason powod)
{
    poWejsciu(box, *box.viewport(), powod, [&box] { box.selectAll(); });
}

void ZaznaczPrzyWejsciu(QLineEdit& box) { new Zaznaczanie<QLineEdit>(box); }

void ZaznaczPrzyWejsciu(QPlainTextEdit& box) { new Zaznaczanie<QPlainTextEdit>(box); }

void BezZaznaczaniaPrzyWejsciu(QLineEdit& box) { new BezZaznaczania(box); }

void PokazPoczatek(QLineEdit& box) { box.setCursorPosition(0); }

void ZaznaczDate(QLineEdit& box) { box.setSelection(0, 10); }

void PoprawTekst(QLineEdit& box, const QString& tekst, int kursor)
{
    box.setText(tekst);
    box.setCursorPosition(kursor);
}

} // namespace ui
