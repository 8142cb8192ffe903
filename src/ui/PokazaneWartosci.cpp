/*
 * Reads and writes the value of each kind of box as a QVariant, and keeps a hash from box to the
 * value noted at the last showing. zapamietaj fills the hash, zmienione compares the present
 * values with it, and pokazPonownie takes the changed values, lets the caller refill and note the
 * boxes, then writes the taken values back. etykieta finds a box's label by searching the grid
 * layouts of the box's parent.
 */
#include "ui/PokazaneWartosci.h"

#include "ui/OptionalDateEdit.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace ui {

namespace {

// A part of another box (the date of an optional date, a list's or a picker's own line): that
// box stands for it.
bool czescPola(const QWidget* pole)
{
    // The picker of an optional date and the line of a combo or spin box have such a parent;
    // wartosc gives nothing for them, so each value is noted once, under the outer box.
    const QWidget* rodzic = pole->parentWidget();
    return qobject_cast<const OptionalDateEdit*>(rodzic) || qobject_cast<const QComboBox*>(rodzic)
           || qobject_cast<const QAbstractSpinBox*>(rodzic);
}

bool zawiera(const QLayout& l, const QWidget* pole)
{
    // Recurses into nested layouts, so a box held in a sub-layout of a cell is found.
    for (int i = 0; i < l.count(); ++i) {
        QLayoutItem* it = l.itemAt(i);
        if (it->widget() == pole || (it->layout() && zawiera(*it->layout(), pole)))
            return true;
    }
    return false;
}

QString etykietaWSiatce(const QLayout& l, const QWidget* pole)
{
    // Only a grid has cells; the first item that is the box or holds it decides, and the label
    // must sit in the same row, one column left: a box at (2, 1) takes the QLabel at (2, 0).
    if (const auto* g = qobject_cast<const QGridLayout*>(&l))
        for (int i = 0; i < g->count(); ++i) {
            QLayoutItem* it = g->itemAt(i);
            if (it->widget() != pole && !(it->layout() && zawiera(*it->layout(), pole)))
                continue;
            int wiersz = 0, kolumna = 0, wierszy = 0, kolumn = 0;
            g->getItemPosition(i, &wiersz, &kolumna, &wierszy, &kolumn);
            // A box in column 0 has nothing on its left.
            QLayoutItem* obok = kolumna > 0 ? g->itemAtPosition(wiersz, kolumna - 1) : nullptr;
            const auto* opis = obok ? qobject_cast<const QLabel*>(obok->widget()) : nullptr;
            // The box was found here without a label, so the search ends with "" instead of going
            // on into other layouts.
            if (!opis)
                return {};
            // "&Nazwisko: " loses the accelerator, is trimmed, loses its colon and is trimmed
            // again, giving "Nazwisko".
            QString t = opis->text().remove(QLatin1Char('&')).trimmed();
            if (t.endsWith(QLatin1Char(':')))
                t.chop(1);
            return t.trimmed();
        }
    // Not a grid, or the grid does not hold the box: nested layouts are searched depth first and
    // the first label found wins.
    for (int i = 0; i < l.count(); ++i)
        if (const QLayout* w = l.itemAt(i)->layout())
            if (QString t = etykietaWSiatce(*w, pole); !t.isEmpty())
                return t;
    return {};
}

} // namespace

QString PokazaneWartosci::etykieta(const QWidget* pole)
{
    const QWidget* rodzic = pole ? pole->parentWidget() : nullptr;
    // Only the layout of the box's direct parent is searched; a box with no parent, or a parent
    // with no layout, gets "".
    return rodzic && rodzic->layout() ? etykietaWSiatce(*rodzic->layout(), pole) : QString();
}

QVariant PokazaneWartosci::wartosc(const QWidget* pole)
{
    if (!pole || czescPola(pole))
        return {};
    if (const auto* t = qobject_cast<const QLineEdit*>(pole))
        return t->isReadOnly() ? QVariant() : QVariant(t->text());
    if (const auto* t = qobject_cast<const QPlainTextEdit*>(pole))
        return t->isReadOnly() ? QVariant() : QVariant(t->toPlainText());
    if (const auto* d = qobject_cast<const OptionalDateEdit*>(pole))
        return d->date(); // an invalid date for no date
    if (const auto* d = qobject_cast<const QDateEdit*>(pole))
        return d->date();
    // A button that cannot be ticked holds no value.
    if (const auto* b = qobject_cast<const QAbstractButton*>(pole))
        return b->isCheckable() ? QVariant(b->isChecked()) : QVariant();
    if (const auto* c = qobject_cast<const QComboBox*>(pole))
        return QStringList{QString::number(c->currentIndex()), c->currentText()};
    return {};
}

void PokazaneWartosci::ustaw(QWidget* pole, const QVariant& w)
{
    if (auto* t = qobject_cast<QLineEdit*>(pole)) {
        t->setText(w.toString());
    } else if (auto* t = qobject_cast<QPlainTextEdit*>(pole)) {
        t->setPlainText(w.toString());
    } else if (auto* d = qobject_cast<OptionalDateEdit*>(pole)) {
        d->setDate(w.toDate());
    } else if (auto* d = qobject_cast<QDateEdit*>(pole)) {
        d->setDate(w.toDate());
    } else if (auto* b = qobject_cast<QAbstractButton*>(pole)) {
        b->setChecked(w.toBool());
    } else if (auto* c = qobject_cast<QComboBox*>(pole)) {
        const QStringList s = w.toStringList();
        // A value of any other shape leaves the list as it is.
        if (s.size() == 2) {
            c->setCurrentIndex(s[0].toInt());
            if (c->isEditable())
                c->setEditText(s[1]);
        }
    }
}

void PokazaneWartosci::zapamietaj(const QList<QWidget*>& pola)
{
    // Cleared first, so a box that holds no value now loses any earlier note.
    pokazane_.clear();
    for (const QWidget* p : pola)
        if (const QVariant v = wartosc(p); v.isValid())
            pokazane_.insert(p, v);
}

QList<QWidget*> PokazaneWartosci::zmienione(const QList<QWidget*>& pola) const
{
    QList<QWidget*> out;
    for (QWidget* p : pola)
        if (const auto it = pokazane_.constFind(p); it != pokazane_.constEnd() && wartosc(p) != *it)
            out << p;
    return out;
}

bool PokazaneWartosci::pokazPonownie(const QList<QWidget*>& pola, const std::function<void()>& pokaz)
{
    // QPointer because pokaz may destroy boxes; those are skipped when putting values back.
    std::vector<std::pair<QPointer<QWidget>, QVariant>> wpisane;
    for (QWidget* p : zmienione(pola))
        wpisane.emplace_back(p, wartosc(p));
    pokaz();
    // the options of one group: the one the clerk chose is set last, so it stays chosen
    std::stable_partition(wpisane.begin(), wpisane.end(), [](const auto& w) { return !w.second.toBool(); });
    for (const auto& [p, w] : wpisane)
        if (p)
            ustaw(p, w);
    // True when some box had changed, even if pokaz destroyed every such box.
    return !wpisane.empty();
}

} // namespace ui
