#pragma once
// The pieces of the program's start and end that decide without a window: the command
// line switch, the database file named by `Baza.ini` or the default one, the short-date
// probe and the closing of the main connection. The start-up sequence itself (Start.h)
// strings them together with the start-up picture and the login window.
#include <QString>
#include <QStringList>

namespace ui {
class Dialogs;
}

namespace core {

struct AppContext;

// The default database file in the application folder, and the name of every archive copy.
inline const QString NazwaBazy = QStringLiteral("Welmar.mdb");
inline const QString PlikBazaIni = QStringLiteral("Baza.ini");

// The command line as one text: the program's arguments (its own path left out) joined
// by single blanks, as the system hands them over.
QString WierszPolecen(const QStringList& argumentyBezProgramu);

// True when a piece of the command line that follows a "/" is "AKTUA" once trimmed and
// upper-cased: "/aktua" and "x / Aktua /y" are, "AKTUA" with no "/" before it is not.
bool CzyPrzelacznikAKTUA(const QString& wierszPolecen);

// The database file: the first line of `Baza.ini` in the application folder when that
// file exists, is not empty and names an existing file (a trailing CR of the line is
// dropped; nothing else is trimmed). When it names a missing file, shows "Nie można
// znaleźć bazy podadnej w pliku Baza.ini" (critical) and gives the default. Without a
// `Baza.ini`, or with an empty one, the default: the application folder's Welmar.mdb,
// whether it exists or not.
QString UstalSciezkeBazy(const QString& folderAplikacji, ui::Dialogs& dialogs);

// 2 when the program's short date writes 13 January 2000 as "13-01-2000", 1 otherwise;
// the program writes dd-mm-yyyy on every machine, so this is 2.
int FormatDatySystemu();

// Closes the main connection (and with it every recordset on it) when it is open; does
// nothing otherwise.
void ZamknijPolaczenie(AppContext& ctx);

} // namespace core
