#pragma once
// The program's start: from the command line to the moment the main window may open.
// Main reads the switch, shows the start-up picture with the hourglass, finds the
// database, opens it (PStart), loads the settings, has the user log in and probes the
// short-date format. The main window itself is opened by the caller when Main says the
// program runs. "The program ends" is an outcome, never an exit: the caller returns from
// its entry point, and every message on the way has gone through the dialog layer.
#include <QString>

namespace core {

struct AppContext;

enum class WynikStartu {
    Uruchomiony, // logged in; open the main window
    Zakonczony,  // the program ends (a message may have been shown; the connection is closed)
    Blad,        // the program ends after an error was reported: the database could not be
                 // opened for work, or the settings or the login failed (exit status 1)
};

// The program's exit status after a start that did not open the main window: 1 after an
// error, 0 otherwise.
inline int KodWyjscia(WynikStartu w) { return w == WynikStartu::Blad ? 1 : 0; }

// The start-up sequence. `ctx.dialogs` must be set; `ctx` receives the application folder,
// the database path, the connection, the report connection, the shared recordsets, the
// settings, the login and FormatDaty. `pokazObraz`: show the start-up picture.
WynikStartu Main(AppContext& ctx, const QString& folderAplikacji, const QString& wierszPolecen, bool pokazObraz = true);

enum class WynikPStart {
    Dalej,      // opened; the login is still to come
    Zalogowany, // opened, and the "AKTUA" login is the run's login
    Zakonczony, // the program ends after a cancelled or refused login
    Blad,       // the program ends after PStart's message
};

// Opens ctx.SciezkaBazy as the main connection (never creating a file), the report
// connection over it, asks for the structure update when "AKTUA" was given (see
// LogowanieAKTUA in Start.cpp), opens the six start recordsets and loads the pay
// components. A failure shows "Procedura 'PStart': błąd w lini: " with the number of the
// step (10 opening the file, 20 the report connection, 30 the update, 40 the start
// recordsets and pay components), followed, when the cause has the clerk's words (a
// read-only or locked database, a damaged file, ...), by the error boundary's text of it,
// and ends the program. A database file the program may not write (a read-only file)
// cannot be opened for work: step 10.
WynikPStart PStart(AppContext& ctx);

} // namespace core
