#pragma once
// The names a refusal's box gives fields, checked against what the window shows: the texts a
// window shows as the name of something (its labels, frames' titles, buttons', check boxes'
// and options' texts, pages' titles, its controls' accessible names, a table's line numbers in
// locked boxes and the captions of its lists' and grids' visible columns, each without its
// accelerator and closing colon), and the fields a box lists after "W bazie jest teraz:".
#include "ui/EtykietaPola.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStringList>
#include <QTabWidget>
#include <QTableView>
#include <QTreeView>

namespace testsupport {

// A text as a refusal would name it: "&Miasto:" -> "Miasto", spaces and line breaks single.
inline QString bezOdstepow(const QString& t) { return ui::EtykietaPola(t).simplified(); }

// The texts `w` shows as the name of something.
inline QStringList etykietyOkna(QWidget& w)
{
    QStringList e;
    const auto dodaj = [&e](const QString& t) {
        if (const QString n = bezOdstepow(t); !n.isEmpty())
            e << n;
    };
    for (const QWidget* k : w.findChildren<QWidget*>())
        dodaj(k->accessibleName());
    for (const QLabel* l : w.findChildren<QLabel*>())
        dodaj(l->text());
    for (const QGroupBox* g : w.findChildren<QGroupBox*>())
        dodaj(g->title());
    // a locked box that takes no focus numbers a table's line ("01")
    for (const QLineEdit* l : w.findChildren<QLineEdit*>())
        if (l->isReadOnly() && l->focusPolicy() == Qt::NoFocus)
            dodaj(l->text());
    for (const QAbstractButton* b : w.findChildren<QAbstractButton*>())
        dodaj(b->text());
    for (const QTabWidget* t : w.findChildren<QTabWidget*>())
        for (int i = 0; i < t->count(); ++i)
            dodaj(t->tabText(i));
    const auto kolumny = [&dodaj](const QAbstractItemView& v, auto ukryta) {
        for (int k = 0; v.model() && k < v.model()->columnCount(); ++k)
            if (!ukryta(k))
                dodaj(v.model()->headerData(k, Qt::Horizontal, Qt::DisplayRole).toString());
    };
    for (const QTableView* v : w.findChildren<QTableView*>())
        kolumny(*v, [v](int k) { return v->isColumnHidden(k); });
    for (const QTreeView* v : w.findChildren<QTreeView*>())
        kolumny(*v, [v](int k) { return v->isColumnHidden(k); });
    return e;
}

// The fields a refusal's box lists after "W bazie jest teraz:", each "label: value": the labels,
// up to the box's advice.
inline QStringList polaOdmowy(const QString& tekst)
{
    const qsizetype od = tekst.indexOf(QStringLiteral("W bazie jest teraz:\n"));
    if (od < 0)
        return {};
    QStringList pola;
    for (const QString& linia : tekst.mid(od).split(QLatin1Char('\n')).mid(1)) {
        if (!linia.contains(QStringLiteral(": ")) || linia.startsWith(QStringLiteral("Zapisz ponownie"))
            || linia.startsWith(QStringLiteral("Okno pokazuje")))
            break;
        pola << linia.section(QStringLiteral(": "), 0, 0);
    }
    return pola;
}

// A field named by a refusal is a text of the window (etykietyOkna), or a table's box
// "header (line)" whose header and line are both texts of it.
inline bool etykietaOkna(const QString& pole, const QStringList& etykiety)
{
    if (etykiety.contains(bezOdstepow(pole)))
        return true;
    static const QRegularExpression komorka(QStringLiteral("^(.+) \\((.+)\\)$"));
    const auto m = komorka.match(pole);
    return m.hasMatch() && etykiety.contains(bezOdstepow(m.captured(1)))
           && etykiety.contains(bezOdstepow(m.captured(2)));
}

} // namespace testsupport
