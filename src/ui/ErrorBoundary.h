#pragma once
// The error boundary of the windows. An exception must not cross Qt's event loop, so the
// database work of every window handler runs inside `ui::guarded`:
//
//     void frmX::cmdOK_Click()
//     {
//         if (!ui::guarded(dlg_, [&] { zapisz(...); }))
//             return; // reported; the window stays open with what was typed
//         accept();
//     }
//
// A failure is reported through the dialog layer in one critical box titled "Błąd !":
//  - a locked database: "Baza danych jest używana na innym stanowisku lub przez inny program. Operacja nie
//    została wykonana."
//  - a read-only file, a full disk, an I/O error, a damaged file, money out of range:
//    "Operacja nie została wykonana: " + the cause in the clerk's words + ".";
//  - a missing table: "Operacja nie została wykonana: brak tabeli " + its name + ".";
//    where the cause has the clerk's words (the cases above but money), the file it
//    concerns follows on the next lines when known, and SQLite's own text never does;
//  - a file that could not be written: its own text ("Nie można zapisać pliku ....");
//  - a record refused by a key or another rule of the file (the causes Taken and
//    Constraint): its own Polish text, never SQLite's nor the file's names of the table and
//    its columns: the record and fields as the window named them ("Rekord urzędu skarbowego
//    nr 03 (KRAKÓW) nie został zapisany: inny rekord ma już tę samą wartość pola „Numer”
//    ..."), or where the window named nothing, the record by the title of the window the
//    clerk works in ("W oknie „Rodzina pracownika” ten rekord nie został zapisany: ...");
//  - memory the system did not give (std::bad_alloc): "Operacja nie została wykonana:
//    zabrakło pamięci.";
//  - anything else: "Operacja nie została wykonana: " + the error's own text (SQLite's,
//    where no clerk's words exist for its cause).
// `main` reports what escapes everything else through `reportFailure` and ends.
#include "ui/Dialogs.h"

#include <exception>
#include <utility>

namespace ui {

inline const QString ErrorTitle = QStringLiteral("Błąd !");

// The text shown for a failure (the exception is rethrown and classified).
QString failureText(const std::exception_ptr& failure);
// Shows `failure` as described above.
void reportFailure(Dialogs& dlg, const std::exception_ptr& failure);

// Runs fn; true when it finished, false when it failed and `report` was handed the
// failure (a window that words some failures its own way passes its own reporter).
template <class Report, class Fn>
bool guardedBy(Report&& report, Fn&& fn)
{
    try {
        static_cast<void>(std::forward<Fn>(fn)());
        return true;
    } catch (...) {
        std::forward<Report>(report)(std::current_exception());
        return false;
    }
}

// Runs fn; true when it finished, false when it failed and the failure was reported.
template <class Fn>
bool guarded(Dialogs& dlg, Fn&& fn)
{
    return guardedBy([&dlg](const std::exception_ptr& e) { reportFailure(dlg, e); }, std::forward<Fn>(fn));
}

} // namespace ui
