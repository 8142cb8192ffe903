#include "ui/ZaznaczTekst.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

namespace ui {

namespace {

// The focus that enters a box by the user's doing: Tab, a click, a shortcut, the program
// moving it. Focus that returns with the window itself (a message box closing, another
// application) or leaves a popup does not enter the box anew.
bool wejscie(const QEvent* e)
{
    if (e->type() != QEvent::FocusIn)
        return false;
    const Qt::FocusReason powod = static_cast<const QFocusEvent*>(e)->reason();
    return powod != Qt::ActiveWindowFocusReason && powod != Qt::PopupFocusReason;
}

class Zaznaczanie : public QObject {
public:
    explicit Zaznaczanie(QLineEdit& box) : QObject(&box), box_(box) { box.installEventFilter(this); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == &box_ && wejscie(e))
            ZaznaczPoWejsciu(box_);
        return false;
    }

private:
    QLineEdit& box_;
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

} // namespace

void ZaznaczTekst(QLineEdit& box) { box.setSelection(0, int(box.text().size())); }

void ZaznaczPoWejsciu(QLineEdit& box)
{
    ZaznaczTekst(box);
    QTimer::singleShot(0, &box, [&box] { ZaznaczTekst(box); });
}

void ZaznaczPrzyWejsciu(QLineEdit& box) { new Zaznaczanie(box); }

void BezZaznaczaniaPrzyWejsciu(QLineEdit& box) { new BezZaznaczania(box); }

void PokazPoczatek(QLineEdit& box) { box.setCursorPosition(0); }

void ZaznaczPoWejsciu(QPlainTextEdit& box)
{
    box.selectAll();
    QTimer::singleShot(0, &box, [&box] { box.selectAll(); });
}

void ZaznaczDate(QLineEdit& box) { box.setSelection(0, 10); }

void PoprawTekst(QLineEdit& box, const QString& tekst, int kursor)
{
    box.setText(tekst);
    box.setCursorPosition(kursor);
}

} // namespace ui
