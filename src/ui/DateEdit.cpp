#include "ui/DateEdit.h"

#include "common/LataDat.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>

#include <algorithm>
#include <utility>

namespace ui {

namespace {

constexpr int CyfrDaty = 8; // ddMMyyyy
// The years Qt's date picker can hold.
constexpr int NajwczesniejszyRok = 100;
constexpr int NajpozniejszyRok = 9999;

// A digit the clerk typed (from the main keys or the keypad; Shift where the keyboard
// layout wants it for digits), no shortcut.
bool cyfra(const QKeyEvent& ev)
{
    const Qt::KeyboardModifiers inne = ev.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    return inne == Qt::NoModifier && ev.text().size() == 1 && ev.text().at(0) >= QLatin1Char('0')
           && ev.text().at(0) <= QLatin1Char('9');
}

// A modifier pressed alone is no key of its own: it neither ends a run nor belongs to it.
bool modyfikator(const QKeyEvent& ev)
{
    switch (ev.key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return true;
    default:
        return false;
    }
}

} // namespace

DateEdit::DateEdit(QWidget* parent) : DateEdit(QDate(2000, 1, 1), parent) {}

DateEdit::DateEdit(const QDate& date, QWidget* parent) : QDateEdit(parent)
{
    // Every date Qt's picker can hold (Qt's own default minimum, 14/09/1752, would move an
    // earlier stored date); only what the clerk types is held to the program's years.
    setDateRange(QDate(NajwczesniejszyRok, 1, 1), QDate(NajpozniejszyRok, 12, 31));
    setDate(date);
    lineEdit()->installEventFilter(this);
}

std::vector<DateEdit::Czesc> DateEdit::czesci() const
{
    std::vector<Czesc> wynik;
    const QString f = displayFormat();
    bool dzien = false, miesiac = false, rok = false;
    for (int i = 0; i < f.size();) {
        const QChar z = f.at(i);
        int n = 1;
        while (i + n < f.size() && f.at(i + n) == z)
            ++n;
        if (z == QLatin1Char('d') && n == 2 && !dzien) {
            wynik.push_back({DaySection, i, 2});
            dzien = true;
        } else if (z == QLatin1Char('M') && n == 2 && !miesiac) {
            wynik.push_back({MonthSection, i, 2});
            miesiac = true;
        } else if (z == QLatin1Char('y') && n == 4 && !rok) {
            wynik.push_back({YearSection, i, 4});
            rok = true;
        } else if (z.isLetter() || z == QLatin1Char('\'')) {
            return {};
        }
        i += n;
    }
    if (!dzien || !miesiac || !rok)
        return {};
    return wynik;
}

QDateTimeEdit::Section DateEdit::sekcjaKursora() const
{
    // Read from the caret itself: Qt learns of a caret only when it moves, and a click where
    // the caret already stood does not move it. A selection counts from its start.
    const QLineEdit& tekst = *lineEdit();
    const int kursor = tekst.hasSelectedText() ? tekst.selectionStart() : tekst.cursorPosition();
    for (const Czesc& c : czesci())
        if (kursor >= c.od && kursor <= c.od + c.dlugosc)
            return c.sekcja;
    return currentSection();
}

void DateEdit::zacznijSerie()
{
    seria_ = false;
    cyfry_.clear();
    if (isReadOnly())
        return;
    const auto c = czesci();
    for (int i = 0; i < int(c.size()); ++i)
        if (c[i].sekcja == currentSection()) {
            kliknieta_ = i;
            seria_ = true;
        }
}

// The run's digits over the shown date; the rest of the section being typed (or the next
// section) selected, as Qt shows a section that takes the next digit.
void DateEdit::pokazSerie()
{
    const auto c = czesci();
    QString tekst = textFromDateTime(dateTime());
    int poz = 0, zaznaczOd = -1, zaznaczDo = -1;
    for (int i = kliknieta_; i < int(c.size()); ++i) {
        const int n = std::min<int>(c[i].dlugosc, int(cyfry_.size()) - poz);
        if (n > 0)
            tekst.replace(c[i].od, n, cyfry_.mid(poz, n));
        poz += n;
        if (n < c[i].dlugosc) {
            zaznaczOd = c[i].od + std::max(n, 0);
            zaznaczDo = c[i].od + c[i].dlugosc;
            break;
        }
    }
    // The text is not the picker's edit: Qt neither reads it nor is told of it.
    const QSignalBlocker cicho(lineEdit());
    lineEdit()->setText(tekst);
    if (zaznaczOd >= 0)
        lineEdit()->setSelection(zaznaczOd, zaznaczDo - zaznaczOd);
    else
        lineEdit()->setCursorPosition(int(tekst.size()));
}

void DateEdit::zakonczSerie()
{
    if (!seria_)
        return;
    seria_ = false;
    const QString cyfry = std::exchange(cyfry_, QString());
    if (cyfry.isEmpty())
        return;
    const QDate przed = date();
    int dzien = przed.day(), miesiac = przed.month(), rok = przed.year();
    if (cyfry.size() == CyfrDaty) {
        dzien = cyfry.mid(0, 2).toInt();
        miesiac = cyfry.mid(2, 2).toInt();
        rok = cyfry.mid(4, 4).toInt();
    } else {
        const auto c = czesci();
        int poz = 0;
        for (int i = kliknieta_; i < int(c.size()) && poz < cyfry.size(); ++i) {
            const int wartosc = cyfry.mid(poz, c[i].dlugosc).toInt();
            poz += c[i].dlugosc;
            (c[i].sekcja == DaySection ? dzien : c[i].sekcja == MonthSection ? miesiac : rok) = wartosc;
        }
    }
    const QDate nowa(rok, miesiac, dzien);
    const bool dobra = nowa.isValid() && rok >= common::PierwszyRok && rok <= common::OstatniRok;
    // Either way the picker shows its date again in place of the run's digits.
    setDate(dobra ? nowa : przed);
    lineEdit()->setCursorPosition(int(lineEdit()->text().size()));
}

bool DateEdit::event(QEvent* ev)
{
    // A shortcut (Alt+letter of a button) is matched before its key reaches the picker:
    // the run ends first, so the button reads the date typed.
    if (ev->type() == QEvent::ShortcutOverride && seria_) {
        const auto* k = static_cast<QKeyEvent*>(ev);
        if (!cyfra(*k) && !modyfikator(*k))
            zakonczSerie();
    }
    return QDateEdit::event(ev);
}

void DateEdit::keyPressEvent(QKeyEvent* ev)
{
    // A digit while no run lasts starts one in the section the caret (or the selection) stands
    // in, however the picker got the focus: Tab selects the first section, Shift+Tab the last,
    // a window opening on the picker the first.
    if (!seria_ && cyfra(*ev)) {
        setSelectedSection(sekcjaKursora());
        zacznijSerie();
    }
    if (seria_ && cyfra(*ev)) {
        cyfry_ += ev->text();
        if (cyfry_.size() == CyfrDaty)
            zakonczSerie();
        else
            pokazSerie();
        ev->accept();
        return;
    }
    if (!modyfikator(*ev))
        zakonczSerie();
    QDateEdit::keyPressEvent(ev);
}

void DateEdit::focusOutEvent(QFocusEvent* ev)
{
    zakonczSerie();
    QDateEdit::focusOutEvent(ev);
}

void DateEdit::mousePressEvent(QMouseEvent* ev)
{
    zakonczSerie(); // the arrows or the calendar's button
    QDateEdit::mousePressEvent(ev);
}

void DateEdit::wheelEvent(QWheelEvent* ev)
{
    zakonczSerie();
    QDateEdit::wheelEvent(ev);
}

bool DateEdit::eventFilter(QObject* obj, QEvent* ev)
{
    if (obj == lineEdit()) {
        switch (ev->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            zakonczSerie();
            break;
        case QEvent::MouseButtonRelease:
            // The release ends the click: the caret has been placed, and a drag has made its
            // own selection, which stays (and starts no run).
            if (static_cast<QMouseEvent*>(ev)->button() == Qt::LeftButton && !lineEdit()->hasSelectedText()) {
                setSelectedSection(sekcjaKursora());
                zacznijSerie();
            }
            break;
        default:
            break;
        }
    }
    return QDateEdit::eventFilter(obj, ev);
}

} // namespace ui
