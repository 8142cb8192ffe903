#include "ui/ZamykanieOkien.h"

#include "ui/DateEdit.h"
#include "ui/OptionalDateEdit.h"
#include "ui/ZgloszoneBledy.h"

#include <QAbstractButton>
#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QHash>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <utility>
#include <vector>

namespace ui {

namespace {

// Set on a box while the clerk is in it: from its focus-in until it is left for another
// control (focus that goes away and comes back with the window keeps it). A box of a window
// that was never active never has it.
constexpr const char* Wszedl = "ui_wszedl";

// The line of text of a box: the box itself, or the line of a spin box or combo box.
QLineEdit* liniaPola(QWidget& pole)
{
    if (auto* l = qobject_cast<QLineEdit*>(&pole))
        return l;
    if (qobject_cast<QAbstractSpinBox*>(&pole) || qobject_cast<QComboBox*>(&pole))
        return pole.findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    return nullptr;
}

// What a line edit shows of the clerk's place in it: the text, the selection, the caret.
struct Zaznaczenie {
    QPointer<QLineEdit> linia;
    QString tekst;
    int poczatek = -1, dlugosc = 0, kursor = 0;

    explicit Zaznaczenie(QLineEdit* l) : linia(l)
    {
        if (!l)
            return;
        tekst = l->text();
        poczatek = l->selectionStart();
        dlugosc = int(l->selectedText().size());
        kursor = l->cursorPosition();
    }

    // Puts it back: the same selection over the same text, the caret at its end as before;
    // the whole text selected again where the leave rule rewrote a text that was selected whole.
    void przywroc() const
    {
        if (!linia)
            return;
        if (linia->text() == tekst) {
            if (poczatek < 0)
                linia->setCursorPosition(kursor);
            else if (kursor == poczatek)
                linia->setSelection(poczatek + dlugosc, -dlugosc);
            else
                linia->setSelection(poczatek, dlugosc);
        } else if (poczatek == 0 && dlugosc == tekst.size() && dlugosc > 0) {
            linia->selectAll();
        }
    }
};

// The box the clerk is in, of `okno`: the focus box, entered and not left since; none
// otherwise.
QWidget* wpisywanePole(QWidget& okno)
{
    QWidget* pole = okno.focusWidget();
    return pole && pole != &okno && pole->property(Wszedl).toBool() ? pole : nullptr;
}

// The cell editor of an item view that `pole` is, or is in: the widget the view has open over
// its current cell for the clerk to type in, with its view; none otherwise.
struct EdytorKomorki {
    QAbstractItemView* widok = nullptr;
    QWidget* edytor = nullptr;
};
EdytorKomorki edytorKomorki(QWidget& okno, QWidget& pole)
{
    for (QWidget* w = &pole; w && w != &okno; w = w->parentWidget()) {
        QWidget* obszar = w->parentWidget();
        auto* widok = obszar ? qobject_cast<QAbstractItemView*>(obszar->parentWidget()) : nullptr;
        if (!widok || obszar != widok->viewport())
            continue;
        const QModelIndex komorka = widok->currentIndex();
        if (komorka.isValid() && widok->indexWidget(komorka) == w)
            return {widok, w};
        return {};
    }
    return {};
}

// Ends the edit of a cell as its view's delegate ends it when the clerk leaves the cell for
// another control: the value typed goes to the model (whose store then runs, or is refused
// and shown), and the editor closes, the focus going to the view. (The delegate itself takes a
// focus-out for the end only when the focus has really gone elsewhere.)
void zakonczEdycje(const EdytorKomorki& e)
{
    QPointer<QWidget> edytor(e.edytor);
    QPointer<QAbstractItemDelegate> delegat(e.widok->itemDelegateForIndex(e.widok->currentIndex()));
    if (!delegat)
        return;
    emit delegat->commitData(edytor);
    if (edytor && delegat)
        emit delegat->closeEditor(edytor, QAbstractItemDelegate::NoHint);
}

// Ends the entry of `pole`, the box the clerk is in, as Tab would, without moving the focus:
// a date picker's pending run of digits is taken, then its leave rules run; a cell's editor
// gives its value to its view's model and closes, the focus going to the view. Gives the
// failure those rules (or the model's store) reported (null: none); false in `zyje` when they
// tore `okno` down. `koniecWpisu` is true while the focus-out it sends is delivered: the box
// stays marked as entered.
QString zakonczWpis(QWidget& okno, QWidget& pole, bool& zyje, bool& koniecWpisu)
{
    const OdpowiedzZapisu odpowiedz;
    QPointer<QWidget> o(&okno);
    QPointer<QWidget> p(&pole);
    for (QWidget* w = &pole; w && w != &okno; w = w->parentWidget()) {
        if (auto* d = qobject_cast<DateEdit*>(w)) {
            d->zakonczWpis();
            break;
        }
        if (auto* d = qobject_cast<OptionalDateEdit*>(w)) {
            d->zakonczWpis();
            break;
        }
    }
    if (const EdytorKomorki e = p && o ? edytorKomorki(okno, *p) : EdytorKomorki{}; e.widok) {
        zakonczEdycje(e);
    } else if (p) {
        koniecWpisu = true;
        QFocusEvent wyjscie(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(p, &wyjscie);
        koniecWpisu = false;
    }
    zyje = !o.isNull();
    return odpowiedz.tekst();
}

class RegulaOkna;

// Each window's rule by its window: found from any widget's window at once, never looked up
// among the window's children by name.
QHash<const QWidget*, RegulaOkna*>& regulyOkien()
{
    static QHash<const QWidget*, RegulaOkna*> r;
    return r;
}

// The rule of one window: everything the closing and the keys of that window keep while they
// handle an event, and the one place that ends the clerk's entry before an action of the
// window runs (`przedAkcja`). Made once for the window, in its constructor (UstawZamykanie);
// a window without it gets none of this.
class RegulaOkna : public QObject {
public:
    explicit RegulaOkna(QWidget& okno) : QObject(&okno), okno_(okno)
    {
        setObjectName(QStringLiteral("RegulaOkna")); // named for a reader of the window's children
        regulyOkien().insert(&okno, this);
    }
    ~RegulaOkna() override { regulyOkien().remove(&okno_); }

    // An event of the window or of one of its widgets, before the widget's own filters. True:
    // the event goes no further.
    bool zdarzenie(QWidget& w, QEvent* e)
    {
        switch (e->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            return fokus(w, *static_cast<QFocusEvent*>(e));
        case QEvent::Close:
            return zamkniecie(w, *static_cast<QCloseEvent*>(e));
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            return klikPoOdmowie(w);
        default:
            return false;
        }
    }

    // The one place: the box the clerk is in (a grid's cell being typed into) ends its entry
    // and is left as by Tab, the focus staying, then `akcja` runs where the leave reported no
    // failure or where the action leaves the window.
    void przedAkcja(const std::function<void()>& akcja, bool wychodzi)
    {
        QPointer<QWidget> pole = wpisywanePole(okno_);
        if (!pole) {
            akcja();
            return;
        }
        const Zaznaczenie zaznaczenie(liniaPola(*pole));
        QPointer<QWidget> o(&okno_);
        QPointer<RegulaOkna> ta(this);
        bool zyje = true;
        const QString odmowa = zakonczWpis(okno_, *pole, zyje, koniecWpisu_);
        if (!zyje || !ta)
            return;
        // The box has been left: the window's closing, which the action may begin, does not
        // leave it (and store) again. A window that stays keeps the clerk in it, as a close
        // refused does.
        if (pole)
            pole->setProperty(Wszedl, QVariant());
        // a refused store ends there whatever the key would have done, but leaving the window
        if (odmowa.isNull() || wychodzi)
            zOdmowa(nullptr, odmowa, akcja);
        if (o && o->isVisible() && pole && o->focusWidget() == pole) {
            pole->setProperty(Wszedl, true);
            zaznaczenie.przywroc();
        }
    }

    // Whether a close or a key's action of the window is being handled, and the failure the
    // leave rules of its box reported as it began (null: none).
    bool obsluguje() const { return !zamkniecia_.empty(); }
    void porzucajWpis() { porzucaWpis_ = true; }
    QString odmowaPrzyZamykaniu() const { return zamkniecia_.empty() ? QString() : zamkniecia_.back().odmowa; }
    QString odmowaPrzyWyjsciu() const { return odmowaWyjscia_.tekst; }

private:
    // Runs `akcja` with `odmowa` as the failure of the close `zdarzenie` (none: a key's action).
    void zOdmowa(const QEvent* zdarzenie, const QString& odmowa, const std::function<void()>& akcja)
    {
        zamkniecia_.push_back({zdarzenie, odmowa});
        QPointer<RegulaOkna> ta(this);
        const struct Zdejmij {
            QPointer<RegulaOkna>& r;
            ~Zdejmij()
            {
                if (r)
                    r->zamkniecia_.pop_back();
            }
        } zdejmij{ta};
        akcja();
    }

    // True: the event goes no further.
    bool fokus(QWidget& pole, const QFocusEvent& e)
    {
        const bool wszedl = pole.property(Wszedl).toBool();
        const bool doInnego = e.reason() != Qt::ActiveWindowFocusReason && e.reason() != Qt::PopupFocusReason;
        // A dialog being shown tells its focus box of the focus before the window is active
        // (and it may never be): the box is entered only when it has the focus.
        if (e.type() == QEvent::FocusIn && pole.hasFocus())
            pole.setProperty(Wszedl, true);
        else if (doInnego && !koniecWpisu_)
            pole.setProperty(Wszedl, QVariant());
        if (e.type() != QEvent::FocusOut || &e == wyjscieZPola_)
            return false;
        // the box the clerk is in left for another control (a cell's editor, whatever took it)
        if (edytorKomorki(okno_, pole).edytor == &pole || (wszedl && doInnego && !koniecWpisu_))
            return wyjscie(pole, e);
        return false;
    }

    // The focus-out of the box the clerk is in, delivered here: its leave rules run (a cell's
    // editor: its view's delegate ends the edit, and the model's store runs), and the failure
    // they report is kept, with the control that took the focus, while the event that moved
    // the focus is handled. True: delivered.
    bool wyjscie(QWidget& pole, const QFocusEvent& e)
    {
        QPointer<QWidget> cel = QApplication::focusWidget();
        QPointer<RegulaOkna> ta(this);
        const QEvent* poprzednie = std::exchange(wyjscieZPola_, &e);
        QString odmowa;
        {
            const OdpowiedzZapisu odpowiedz;
            QCoreApplication::sendEvent(&pole, const_cast<QFocusEvent*>(&e));
            odmowa = odpowiedz.tekst();
        }
        if (!ta)
            return true;
        wyjscieZPola_ = poprzednie;
        if (!odmowa.isNull() && cel) {
            odmowaWyjscia_ = {odmowa, cel};
            QTimer::singleShot(0, this, [this] { odmowaWyjscia_ = {}; });
        }
        return true;
    }

    // A mouse press on `w` that took the focus from the box the clerk was in, whose leave rules
    // reported a failure: the click goes no further. On the window's leaving button it leaves
    // as that button's key does after a refusal (the window's closing rule asks its question
    // at once). True: the press is taken.
    bool klikPoOdmowie(QWidget& w)
    {
        QWidget* cel = odmowaWyjscia_.cel;
        if (odmowaWyjscia_.tekst.isNull() || !cel || (&w != cel && !cel->isAncestorOf(&w)))
            return false;
        const QString odmowa = std::exchange(odmowaWyjscia_, {}).tekst;
        if (auto* b = qobject_cast<QAbstractButton*>(&w); b && b->isEnabled() && PrzyciskWyjscia(*b)) {
            QPointer<QAbstractButton> p(b);
            zOdmowa(nullptr, odmowa, [p] {
                if (p)
                    p->click();
            });
        }
        return true;
    }

    // The Close event of the window, before the window sees it: the box the clerk is in ends
    // what it holds and is left as by Tab, without the focus moving; then the window gets the
    // event here, and a close it refuses gives the box back its selection and caret. True: the
    // event has been delivered.
    bool zamkniecie(QWidget& okno, QCloseEvent& e)
    {
        if (&okno != &okno_ || !okno.isVisible() || porzucaWpis_
            || (!zamkniecia_.empty() && zamkniecia_.back().zdarzenie == &e))
            return false;
        QPointer<QWidget> pole = wpisywanePole(okno);
        if (!pole)
            return false;
        const Zaznaczenie zaznaczenie(liniaPola(*pole));
        QPointer<QWidget> o(&okno);
        QPointer<RegulaOkna> ta(this);
        // The box stays marked: a close refused leaves the clerk in it, and the next close
        // takes what was typed since.
        bool zyje = true;
        const QString odmowa = zakonczWpis(okno, *pole, zyje, koniecWpisu_);
        if (!zyje || !ta)
            return true; // the leave rule tore the window down
        zOdmowa(&e, odmowa, [&] { QCoreApplication::sendEvent(&okno, &e); });
        if (!e.isAccepted() && o && o->isVisible() && pole && o->focusWidget() == pole)
            zaznaczenie.przywroc();
        return true;
    }

    QWidget& okno_;
    // The closes and key actions of the window being handled, the innermost last: the failure
    // the leave rules of its box reported as it began.
    struct Zamkniecie {
        const QEvent* zdarzenie; // none: a key's action (przedAkcja)
        QString odmowa;          // null: none
    };
    std::vector<Zamkniecie> zamkniecia_;
    // True while the close or a key's action ends the entry of a box: the focus-out it sends
    // leaves the box marked as entered.
    bool koniecWpisu_ = false;
    // The failure the leave rules of the clerk's box (or the store of a grid's cell) reported
    // as the focus left it for another control, kept while the event that moved the focus
    // (his click) is handled: its text (null: none) and the control that took the focus.
    struct OdmowaWyjscia {
        QString tekst;
        QPointer<QWidget> cel;
    };
    OdmowaWyjscia odmowaWyjscia_;
    const QEvent* wyjscieZPola_ = nullptr; // the focus-out being delivered
    bool porzucaWpis_ = false;             // ZamknieciePorzucaWpis
};

// The rule of the window `w` is in; none for a window that has none.
RegulaOkna* regula(const QWidget& w) { return regulyOkien().value(w.window()); }

// The application's part: it hands each event of a window's widgets to that window's rule
// before the widget's own filters see it (only the application's filter comes first), and
// keeps nothing; a box of a window the program is closing gets no focus event; quitting
// closes the windows first.
class Doreczanie : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            if (o->isWidgetType() && OknoZamykane(*static_cast<QWidget*>(o)))
                return true;
            return doRegulyOkna(o, e);
        case QEvent::Close:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            return doRegulyOkna(o, e);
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
    static bool doRegulyOkna(QObject* o, QEvent* e)
    {
        if (!o->isWidgetType())
            return false;
        auto& w = *static_cast<QWidget*>(o);
        RegulaOkna* r = regula(w);
        return r && r->zdarzenie(w, e);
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
};

} // namespace

void UstawZamykanieOkien(QCoreApplication& aplikacja) { aplikacja.installEventFilter(new Doreczanie(&aplikacja)); }

void UstawZamykanie(QWidget& okno)
{
    if (!regula(okno))
        new RegulaOkna(okno);
}

void ZamknieciePorzucaWpis(QWidget& okno)
{
    UstawZamykanie(okno);
    regula(okno)->porzucajWpis();
}

QString OdmowaPrzyZamykaniu(const QWidget& okno)
{
    const RegulaOkna* r = regula(okno);
    return r && r->obsluguje() ? r->odmowaPrzyZamykaniu() : QString();
}

void PoWyjsciuZPola(QWidget& okno, const std::function<void()>& akcja, bool wychodzi)
{
    if (RegulaOkna* r = regula(okno))
        r->przedAkcja(akcja, wychodzi);
    else
        akcja();
}

void OznaczWyjscie(QAbstractButton& przycisk) { przycisk.setProperty(RolaWyjscia, true); }

bool PrzyciskWyjscia(const QAbstractButton& przycisk) { return przycisk.property(RolaWyjscia).toBool(); }

QString OdmowaPrzyWyjsciu(const QWidget& okno)
{
    const RegulaOkna* r = regula(okno);
    return r ? r->odmowaPrzyWyjsciu() : QString();
}

bool OknoZamykane(const QWidget& pole)
{
    const QWidget* okno = pole.window();
    // A window the program has hidden: shown and closed, or hidden by its destructor (a
    // window never shown is hidden too, but not explicitly, and gets no focus anyway).
    return okno->isHidden() && okno->testAttribute(Qt::WA_WState_ExplicitShowHide);
}

} // namespace ui
