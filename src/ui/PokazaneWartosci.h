#pragma once
// What the boxes of a window showed when it last showed its record from the file, so that the
// window can show the record again (after a save refused because another desk changed it, the
// rows read again) keeping what the clerk typed in the boxes he changed and showing the file's
// values in the others:
//
//     pokazane_.zapamietaj(pola);                          // at every showing of the record
//     ...
//     pokazane_.pokazPonownie(pola, [&] { Wypisz(); });     // Wypisz notes what it shows
//
// A box is a line edit, a multi-line text, a check box or option, a drop-down list, a date
// picker or an optional date; any other widget is left out, and so is a read-only box (a
// total the window computes), which the clerk never changes.
#include <QHash>
#include <QList>
#include <QPointer>
#include <QVariant>
#include <functional>

class QWidget;

namespace ui {

class PokazaneWartosci {
public:
    // Notes the value each of `pola` shows now as the value shown from the file.
    void zapamietaj(const QList<QWidget*>& pola);
    // Forgets what was noted (no record shown).
    void wyczysc() { pokazane_.clear(); }
    // The boxes of `pola` whose value differs from what was noted: those the clerk changed.
    QList<QWidget*> zmienione(const QList<QWidget*>& pola) const;
    // The value noted of a box (an invalid QVariant for none).
    QVariant pokazana(const QWidget* pole) const { return pokazane_.value(pole); }
    // Shows the record again with `pokaz` (which fills the boxes from the file and notes
    // them), then puts back what the clerk typed in each box he had changed. True when some
    // box was put back.
    bool pokazPonownie(const QList<QWidget*>& pola, const std::function<void()>& pokaz);

    // The label a window puts before a box: the label in the cell left of it (or of the layout
    // holding it) in a grid layout, without its colon and accelerator ("Nazwisko:" ->
    // "Nazwisko"); "" when there is none.
    static QString etykieta(const QWidget* pole);
    // A box's value (an invalid QVariant for a widget that is no box), and setting it.
    static QVariant wartosc(const QWidget* pole);
    static void ustaw(QWidget* pole, const QVariant& wartosc);

private:
    QHash<const QWidget*, QVariant> pokazane_;
};

} // namespace ui
