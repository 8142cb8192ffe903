#pragma once
// The one rule of a box's length limit, for both kinds of limited box (one-line boxes:
// ui/DlugoscPola.h, boxes of several lines: ui/DlugoscTekstu.h): how much room an edit has,
// what of a text put in fits (never half of a letter held as two UTF-16 units), which key
// types its text, what an input method's commit keeps, whether a drop fits, and the paste of
// a box's standard menu. Each limiter only says what its box holds and puts in what fits.
#include <QClipboard>
#include <QString>
#include <QStringView>

#include <functional>
#include <initializer_list>

class QDropEvent;
class QInputMethodEvent;
class QKeyEvent;
class QMenu;
class QObject;

namespace ui::dlugosc {

// How a box counts a text put into it: a one-line box keeps every UTF-16 unit as it is; a
// box of several lines takes "\r\n" (and a lone "\r") as one line break and types a Tab.
enum class Wiersze { Jeden, Wiele };

// The room, in characters, of an edit that removes `usuniete` of the `dlugosc` characters a
// box limited to `maks` holds: up to the limit, or, in a stored text longer than the limit,
// up to its length now (never less than what is removed).
qsizetype Miejsce(qsizetype dlugosc, qsizetype usuniete, int maks);

// How many UTF-16 units of `tekst`, from its start, make at most `miejsce` characters; a
// letter of two units and a "\r\n" of a box of several lines are taken whole or not at all.
qsizetype Mieszczace(QStringView tekst, qsizetype miejsce, Wiersze wiersze);

// Whether the box's own handling types the key's text: a printable letter (a format
// character even with Ctrl), not with Ctrl alone, no standard key of the box's editing.
bool Piszacy(const QKeyEvent& k, Wiersze wiersze);

// The clipboard a paste key reads: the selection for Ctrl+Shift+Insert where the system has
// one.
QClipboard::Mode TrybWklejania(const QKeyEvent& k);

// An input method's commit into a box with `miejsce` characters of room before what the
// event replaces: keeps the commit's first letters that fit. True where nothing of it fits and
// the event brings nothing else (no text composed, nothing replaced): it is refused whole.
bool PrzytnijZatwierdzenie(QInputMethodEvent& e, qsizetype miejsce, Wiersze wiersze);

// Whether a drop (or the drag over the box that precedes it) fits whole into a box of
// `dlugosc` characters: text dragged within the box (`wlasne`: the box and its area) leaves
// its `zaznaczone` characters first. A drop that does not fit whole is refused whole.
bool UpuszczenieSieMiesci(const QDropEvent& e, std::initializer_list<const QObject*> wlasne, qsizetype dlugosc,
                          qsizetype zaznaczone, int maks, Wiersze wiersze);

// Replaces the "Paste" of a box's standard context menu by an action of the same text and
// state that runs `wklej` (the limiter's paste of what fits).
void PodmienWklejanie(QMenu& menu, const std::function<void()>& wklej);

} // namespace ui::dlugosc
