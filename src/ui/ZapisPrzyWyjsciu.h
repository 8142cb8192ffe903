#pragma once
// What a window that stores the shown record when the clerk moves on or leaves does when
// that store fails (a database held by another program, a read-only file, a full disk): the
// failure is shown by the error boundary ("Błąd !") and nothing typed is lost.
//  - Moving to another record (another employee, page, row of a register, declaration,
//    month of a card): the move is cancelled. The window puts its list or page back with
//    `CofnijWybor` / `CofnijStrone` and keeps the typed values, marked as changed, so the
//    next move or a return stores them again.
//  - Leaving ("&Powrót", the close box): `MoznaZamknac` asks the one question of every
//    window, "Zmiany nie zostały zapisane. Czy zamknąć okno bez zapisywania ?"; Yes closes
//    without storing (a store that can never succeed traps no one), No keeps the window.
//    A refusal is shown once: a store that the leave rule of the clerk's box ran, and that
//    was refused, as the close began (ui/ZamykanieOkien.h) is not run again, and after a
//    refusal whose text says "Zmiany nie zostały zapisane." already the question is only
//    "Czy zamknąć okno bez zapisywania ?".
#include "ui/Dialogs.h"

#include <QString>
#include <functional>

class QAbstractItemView;
class QListWidget;
class QModelIndex;
class QTabWidget;
class QWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace ui {

inline const QString PytanieBezZapisu =
    QStringLiteral("Zmiany nie zostały zapisane. Czy zamknąć okno bez zapisywania ?");

// Runs the store of window `okno` on leaving inside the error boundary. True when the window may
// close: the store finished, or it failed (its message shown) and the clerk answered Yes.
// `zapisz` returns false when its store failed and already said so (a store run inside its
// own error boundary); the clerk is then asked the same question. A refusal after which the
// window stays without asking (a key the register does not take) is the caller's to handle.
// `wpisane`, where given, tells whether typing is left to lose: after a refusal that left
// none (the record typed for removed at another desk) the store runs instead of the question.
bool MoznaZamknac(const QWidget& okno, Dialogs& dlg, const std::function<bool()>& zapisz,
                  const std::function<bool()>& wpisane = {});

// Runs `wybor(poprzedni)` once for each choice of an item of `lista`: when its current item
// changes (a click on another item, the keys, the program with the list's signals on;
// `poprzedni` is the item that was current) and when a click hits the item that was current
// already (`poprzedni` is that item), which stores what was typed into the shown record as
// any choice does. A click that moves the current item runs it once, on the press, and not
// again on the release, also when the choice was refused and the row put back.
void PrzyWyborze(QTreeWidget& lista, std::function<void(QTreeWidgetItem* poprzedni)> wybor);

// Puts the list's current row back on `wiersz` without running the list's handlers; once
// the mouse click that moved it has finished, the row is the one selected again.
void CofnijWybor(QAbstractItemView& lista, const QModelIndex& wiersz);
void CofnijWybor(QTreeWidget& lista, QTreeWidgetItem* wiersz);
void CofnijWybor(QListWidget& lista, int wiersz);
// Puts the page `strona` back in front without running the handlers of a page change.
void CofnijStrone(QTabWidget& strony, int strona);

} // namespace ui
