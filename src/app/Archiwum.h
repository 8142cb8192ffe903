#pragma once
// The database archive: a copy of the database, always named Welmar.mdb, in a folder of
// its own under the archive root (setting 701, `SciezkaArch`), by default named after
// today's date. The copy is taken with both connections closed (so a completed copy always
// ends the program) through SQLite's online backup, which gives one consistent state of the
// database even while another program writes to it, and is checked before it is kept.
#include <QDate>
#include <QString>

namespace core {

struct AppContext;

enum class WynikArchiwum {
    BezKopii,  // refused, cancelled or answered No: the program goes on as before
    Utworzone, // the copy is made; both connections are closed; the program ends
    Blad,      // a folder could not be made or the copy failed (reported); the program ends
};

enum class WynikKopii {
    Zapisana,   // copied, checked and renamed to its final name
    Uszkodzona, // the copy failed PRAGMA integrity_check: removed, nothing kept
    Blad,       // the database could not be read or the copy written: nothing kept
};
// Copies the database `baza` with SQLite's online backup into a temporary beside `cel`
// (common::TemporaryFile: an unpredictable name created exclusively, locked while the copy
// runs; the stale temporaries an interrupted archive left beside `cel` removed first),
// checks the copy with PRAGMA integrity_check, and renames it to `cel`, which it never
// replaces. The copy is private while written and takes the mode of `baza`.
WynikKopii KopiujBaze(const QString& baza, const QString& cel);

// "ARCH" + yyyy_mm_dd of the date: "ARCH2002_02_26".
QString ProponowanaNazwaArchiwum(const QDate& dzis);

// A typed archive folder name names one folder inside the root: no "/" or "\", not "."
// and no "..".
bool NazwaArchiwumDozwolona(const QString& nazwa);

// Makes the archive, asking the folder name (proposed from `dzis`) and for consent. The
// root folder is created when missing (one level; an empty setting means the application
// folder), then the archive folder; an existing Welmar.mdb in it is never overwritten. The
// copy goes to a temporary name in the archive folder and is renamed when complete. On
// Utworzone and Blad `ZamknijCicho` is set: the caller closes the main window, which then
// asks nothing.
WynikArchiwum UtworzArchiwum(AppContext& ctx, const QDate& dzis);

// The questions of closing the main window, asked unless an archive is closing it
// (`ZamknijCicho`): "Zakończyć pracę programu ?", and on Yes, under setting 700
// (`PytajArch`), the offer of an archive, made on Yes. False: answered No, the program goes
// on. True: the window closes, whether or not an archive was made.
bool PytaniaZamkniecia(AppContext& ctx);

} // namespace core
