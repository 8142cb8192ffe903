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
// The focus a box has when its window opens comes with the window (after the dialog's own
// entry): it is the program's as well, unless the box only gets back the focus it held when
// the window lost it (a message box closed).
class PierwszeKlikniecie : public QObject {
public:
    // The box's own (made on first use); `obszar` is the widget that receives its clicks.
    static PierwszeKlikniecie& dla(QWidget& box, QWidget& obszar, std::function<void()> zaznacz)
    {
        // (no meta-object of its own, so found by its C++ type)
        for (QObject* o : box.children())
            if (auto* p = dynamic_cast<PierwszeKlikniecie*>(o))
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
            odeszlaZOknem_ = zOknem(e);
            if (!odeszlaZOknem_)
                uzbrojone_ = false;
            break;
        case QEvent::FocusIn:
            if (static_cast<QFocusEvent*>(e)->reason() == Qt::ActiveWindowFocusReason && !odeszlaZOknem_) {
                zaznacz_();
                uzbrojone_ = true;
            }
            odeszlaZOknem_ = false;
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
    bool odeszlaZOknem_ = false;
};

void zaznacz(QLineEdit& box) { ZaznaczTekst(box); }
void zaznacz(QPlainTextEdit& box) { box.selectAll(); }
QWidget& obszar(QLineEdit& box) { return box; }
QWidget& obszar(QPlainTextEdit& box) { return *box.viewport(); }

// A box that selects on every entry: its first click is watched from the start, so the focus
// it has when its window opens counts as well.
template <class Box>
class Zaznaczanie : public QObject {
public:
    explicit Zaznaczanie(Box& box) : QObject(&box), box_(box)
    {
        box.installEventFilter(this);
        PierwszeKlikniecie::dla(box, obszar(box), [&box] { zaznacz(box); });
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == &box_ && e->type() == QEvent::FocusIn)
            ZaznaczPoWejsciu(box_, static_cast<QFocusEvent*>(e)->reason());
        return false;
    }

private:
    Box& box_;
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
    poWejsciu(box, obszar(box), powod, [&box] { zaznacz(box); });
}

void ZaznaczPoWejsciu(QPlainTextEdit& box, Qt::FocusReason powod)
{
    poWejsciu(box, obszar(box), powod, [&box] { zaznacz(box); });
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
