#pragma once
// How every window of the program closes, whatever closes it (its close box, Alt+F4,
// close(), the program quitting with windows open), so that nothing the clerk typed is lost
// and nothing runs on a window that is going away:
//  - Before a window sees its Close event (before its done() or closeEvent), the box that
//    has its focus ends what it holds pending (a run of digits in a date picker) and runs its
//    leave rules once, as Tab would. The window's changed flag, its question
//    ("Zmiany nie zostały zapisane. ...") and its store then see the value typed. A box that
//    never got the focus (a window never activated) runs nothing. A grid's cell being typed
//    into (its editor open) is left as leaving the cell leaves it: the value typed goes to
//    the grid's model, whose store runs (or is refused and shown), and the editor closes, the
//    focus staying in the grid; a close refused leaves the value typed in its cell.
//  - The window then sees the Close event. A close it refuses (its question answered No)
//    gives the box back the selection and caret it had, so the clerk types over the
//    selection as before the close. A store its leave rules refused (and showed) is not run
//    again by the window's close: the window asks its question at once (`MoznaZamknac`).
//  - A window's button pressed by its key (its shortcut, "&Powrót" by Alt+P) and Esc where the
//    window gives it a meaning (ui/KlawiszeOkna.h) end the box the clerk is in the same way
//    before the window acts (`PoWyjsciuZPola`; a grid's open cell editor too), as a click,
//    which takes the focus, does: the window's closing rule then sees the value typed, and a
//    store the box's leave rules refused is not run again by it: it asks its question at
//    once. The window's own close, which follows, does not leave the box again.
//  - A refused store ends the action that left the box, and only that action: where the leave
//    rules of the box the clerk is in (a cell's store) report a failure, or tell him his record
//    was removed or changed by another desk (core::PowiedzOInnymUzytkowniku: the leave's own
//    answer, as a failure is, ui/ZgloszoneBledy.h), a button's key or click that left it does
//    nothing, nor does a click that left it for a list, a grid's other
//    cell or another box; the window's leaving button (its role `RolaWyjscia`, given where it
//    is made) and Esc leave the window by its closing rule, which asks its question at once. What the
//    clerk typed stays where it was refused, for his next action to store.
//  - Once the window is hidden by the program (a close it accepted, after its store and its
//    question, or its destructor), focus entering or leaving its boxes reaches none of their
//    rules or handlers until it is shown again: no entry or leave rule runs, and so no message
//    is shown, on a window being torn down.
//  - Quitting the program closes its open windows first, the topmost first (the modal
//    windows from the top, then each window before the one it belongs to), each through its
//    own closing rule; a window that stays open (its question answered No) cancels the quit.
// Each window keeps this rule itself: its rule (UstawZamykanie, made by ui::UstawKlawisze in
// every window's constructor) holds what the window's closes and keys keep while they are
// handled, and is the one place that ends the clerk's entry and asks for its store before an
// action of the window runs (its keys, Esc, its close, a click after a refused leave); a
// window without it gets none of this. The application only hands each event of a window's
// widgets to that window's rule (reached from the window at once, never sought by name)
// before the widgets' own filters (only the application's filter comes first) and keeps nothing, keeps a window the program closes from its boxes' focus
// events, and closes the windows when the program quits: installed once at start
// (UstawZamykanieOkien), by the program's main and by the window tests' main.
#include <QString>

#include <functional>

class QAbstractButton;
class QCoreApplication;
class QWidget;

namespace ui {

void UstawZamykanieOkien(QCoreApplication& aplikacja);

// Gives window `okno` its rule (once; again does nothing).
void UstawZamykanie(QWidget& okno);

// For a window whose close box drops what the clerk typed (the payroll list window: only its
// leaving button stores): its Close event leaves no box first, so no box's leave rule stores
// anything as it closes; what the window asks, and stores, at its close is its own.
void ZamknieciePorzucaWpis(QWidget& okno);

// The text of the failure the leave rules of the clerk's box in window `okno` (the window of
// the widget given) reported when the window's close (or its key's action) being handled
// began, before the window saw it; null when none, or when the window handles no close or key
// (a window its key opened has a refusal of its own or none).
QString OdmowaPrzyZamykaniu(const QWidget& okno);

// Runs `akcja`, what a key of window `okno` does (its button's click, Esc's meaning), after the
// box the clerk is in has ended its entry and been left as by Tab, the focus staying: while it
// runs, OdmowaPrzyZamykaniu gives the failure the box's leave rules reported. Where they
// reported one, `akcja` runs only when it leaves the window (`wychodzi`: the leaving button,
// Esc). Not run when those rules tore the window down. Where no box is being typed into,
// `akcja` just runs.
void PoWyjsciuZPola(QWidget& okno, const std::function<void()>& akcja, bool wychodzi);

// The role of a window's leaving button ("&Powrót", "&Zamknij", "&Anuluj"), given where the
// button is made: the dynamic property `wyjscie` true (a form's <property name="wyjscie"
// stdset="0"><bool>true</bool></property>, code's OznaczWyjscie). After a refused store its
// key and its click leave the window by its closing rule; every other button's end there.
inline constexpr const char* RolaWyjscia = "wyjscie";
void OznaczWyjscie(QAbstractButton& przycisk);
// Whether `przycisk` has that role (never read from its caption).
bool PrzyciskWyjscia(const QAbstractButton& przycisk);

// The failure the leave rules of the clerk's box (a grid's cell: its store) in window `okno`
// reported when he left it for another control, while the event that moved the focus (his
// click into a list) is still being handled; null otherwise. A control whose choice stores
// the same values again does not run that store again: the refusal is told once.
QString OdmowaPrzyWyjsciu(const QWidget& okno);

// True while the window of `pole` is hidden by the program: closing, closed or being torn
// down. A box's rules run nothing then.
bool OknoZamykane(const QWidget& pole);

} // namespace ui
