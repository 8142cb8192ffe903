#pragma once
// The entries of the structure dump and update for the main window's administrator
// submenu and for the start switch AKTUA; the callers ask their questions first. From the
// menu the work runs under the wait notice frmInform; after an update the report is shown,
// on request, in frmAktuaLog.
#include <QString>

class QWidget;

namespace ui {
class Dialogs;
}

namespace core {

struct AppContext;

// The update of the open database from the structure files of the application folder.
// From the menu (`zawiadomienie`): under the wait notice, the shared recordsets open (rows
// keep their row ids), a database error shown and the program going on. At start-up
// (without the notice, before any shared recordset is open) a database error is left to
// the start-up's own error report.
void UruchomAktualizacjeBazy(AppContext& ctx, bool zawiadomienie, QWidget* parent = nullptr);
// The dump into the application folder, under the wait notice; a database error (a file
// that cannot be written) is shown and the program goes on.
void UruchomPobieranieStruktury(AppContext& ctx, QWidget* parent = nullptr);

// Shows the report file read-only in frmAktuaLog (modal, through the dialog layer); false
// when the file cannot be read.
bool PokazRaportAktualizacji(ui::Dialogs& dialogs, const QString& sciezka, QWidget* parent = nullptr);

} // namespace core
