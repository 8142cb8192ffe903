#pragma once
// A row chosen on a list that another desk may have removed since the list was read (a
// register's entry, a contract, a family member, a calendar's month, a person of the
// picker). Before a window shows the row, opens another window on it or prints it, it asks
// the file for that row: one keyed read (core::JestWPliku, or the window's own reading of the
// row by its key). A row gone is never shown: the clerk reads one sentence naming the record
// (the window's own words where it has them, else TekstUsunietego) and the list is read again
// from the file, the record shown before still shown where it is still there. No window then
// opens empty, no save is later refused over it and nothing is written.
//
//     if (!core::WierszListy(ctx.dlg(), *this, core::JestWPliku(db, QStringLiteral("UMOP"), klucz),
//                            core::TekstUsunietego({opis}), [this, byla] { czytajListe(byla); }))
//         return;
#include "ui/Dialogs.h"

#include <QString>
#include <QStringList>
#include <functional>

class QObject;

namespace core {

// The sentence of records another desk removed, each named in the genitive as a refusal names
// it (OpisRekordu): "Rekord umowy o pracę nr 2 pracownika nr 1 (Kowalski Jan) został usunięty
// przez innego użytkownika."; with more than one "Rekordy ..., ... zostały usunięte przez
// innego użytkownika."
QString TekstUsunietego(const QStringList& opisy);

// Tells the clerk `komunikat` (with `ikona`): what he did met a record another desk removed
// or changed since it was read. Every such sentence is told through here, wherever the window
// finds it (a list's row, a picker's person, a month locked meanwhile): like a refused store
// it ends the key or click that caused it, whichever way it is shown (ui/ZamykanieOkien.h), no
// picker, question, menu or window following; the window's leaving button goes on to its
// closing question where typing is left to ask about.
void PowiedzOInnymUzytkowniku(ui::Dialogs& dialogs, const QString& komunikat, ui::Icon ikona = ui::Icon::Critical);

// Whether the chosen row is there, as the file was asked (`jest`). Where it is not, the clerk is
// told `komunikat` (critical icon) and false is returned: the caller shows nothing of the row
// and leaves what it shows as it is. `czytajListe` then reads the list again, once the event
// that chose the row is over (a list is never rebuilt under the click or key that is changing
// its current entry), while `okno` still exists, inside the error boundary; it takes what it
// needs by value (`dialogs` lives as long as the run). A row found
// gone again while its list is being read again is told, and the list is not read once more.
bool WierszListy(ui::Dialogs& dialogs, QObject& okno, bool jest, const QString& komunikat,
                 std::function<void()> czytajListe);

} // namespace core
