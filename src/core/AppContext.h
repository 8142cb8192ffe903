#pragma once
// What the windows and procedures of one run share: the main connection, the dialog
// layer, the 30 shared recordsets, the pay-component arrays and the run-wide globals.
// Windows receive it by reference; nothing reaches it through a global.
#include "common/Clock.h"
#include "common/Currency.h"
#include "config/Stale.h"
#include "config/ZestawWzorow.h"
#include "core/DaneInputData.h"
#include "core/DataEnvironment.h"
#include "core/LimityHasla.h"
#include "core/ObliczeniaHasel.h"
#include "db/Database.h"
#include "db/SharedRecordsets.h"
#include "payroll/Skladniki.h"
#include "payroll/SkladnikiMiesiaca.h"
#include "ui/Dialogs.h"
#include "ui/ZegarOkien.h"

#include <QDate>
#include <QString>
#include <memory>
#include <optional>

namespace report {
class PrinterAccess;
}

namespace core {

class OknoGlowne;

struct AppContext {
    std::unique_ptr<db::Database> Polaczenie; // the main connection
    ui::Dialogs* dialogs = nullptr;
    std::unique_ptr<DataEnvironment> dataEnv; // the report connection (rsKON, rsKALENDARZ, ...)
    db::SharedRecordsets rs;
    payroll::Skladniki skladniki;
    // The component copy of the month read last (WczytajSkladnikiMiesiaca), for the
    // printouts and declarations of that month.
    payroll::SkladnikiMiesiaca skladnikiMies;
    config::Stale stale; // the numbered settings
    // The run's formulas (config/ZestawWzorow.h): the evaluator whose DOCH and SGP live for
    // the run, on the shared recordsets, and the formula texts in use. Loaded at start after
    // the settings and again whenever the settings are saved: WczytajWzory(ctx).
    config::ZestawWzorow wzory{config::ZrodlaWspolne(rs)};
    common::Clock zegar;              // today's date and time for the whole run; tests set the day
    ui::ZegarOkien zegarOkien{zegar}; // the shared controls propose today from it too

    QString appDir;      // the application folder
    QString SciezkaBazy; // full path of the database file
    bool PrzelacznikAKTUA = false;
    int FormatDaty = 2; // the program's short date is dd-mm-yyyy on every machine
    bool ZamknijCicho = false;

    // The login: the account's name as stored (found at login, without regard to case),
    // the login window's cancel flag and the account's `Typ` (0 the administrator,
    // otherwise bits 1 personnel and 2 payroll). No password is kept after the login.
    QString BiezacyUzytkownik;
    bool LogowanieAnulowano = false;
    int PrawaUzytkownika = 0;
    // The cost of every password hash the program writes.
    LimityHasla limityHasla = LimityProgramu;
    // The computations that check the login's password; nullptr: the program's own
    // (libsodium's Argon2id). Tests put in theirs to count the checks.
    const ObliczeniaHasel* obliczeniaHasel = nullptr;

    // The tax-form windows' parameters, set by the main window's PIT sequences: employee
    // and period (first year and month, last year and month) of each analysis, and whether
    // the PIT-8B selection window was cancelled. AnalizaPIT11Prc is the picker's choice.
    int AnalizaPIT11Prc = -1;
    int AnalizaPIT11OdRok = 0, AnalizaPIT11OdMies = 0, AnalizaPIT11DoRok = 0, AnalizaPIT11DoMies = 0;
    int AnalizaPIT40Prc = -1;
    int AnalizaPIT40OdRok = 0, AnalizaPIT40OdMies = 0, AnalizaPIT40DoRok = 0, AnalizaPIT40DoMies = 0;
    int AnalizaPIT8BPrc = -1;
    bool AnalizaPIT8BAnulowano = false;
    // The PIT-8B selection (frmPIT8BAnaliza): each date range end open when it holds no
    // date, each amount bound none when not above 0. Contract date, start of realisation,
    // payout date, gross amount.
    std::optional<QDate> AnalizaPIT8BUmowyOd, AnalizaPIT8BUmowyDo;
    std::optional<QDate> AnalizaPIT8BRealizacjaOd, AnalizaPIT8BRealizacjaDo;
    std::optional<QDate> AnalizaPIT8BNaleznosciOd, AnalizaPIT8BNaleznosciDo;
    Currency AnalizaPIT8BBruttoOd, AnalizaPIT8BBruttoDo;

    // The day, month and year dialog's values (core/dialogs/PokazInputData.h), one set for
    // the whole run: every caller shows the dialog with it, so a caller that proposes
    // nothing of its own opens it with the values last entered in any of them.
    DaneInputData inputData;

    // The main window while it is open (core/OknoGlowne.h): its help display, its
    // information label, its title lines and the rights on its menus. Null before it opens.
    OknoGlowne* oknoGlowne = nullptr;

    // Printing (every printout takes them through core::UslugiDruku, core/UslugiDruku.h):
    // the printer of direct prints, the system's default printer unless a test puts in its
    // own; the form pictures are in the folder "Formularze" of the application folder.
    std::shared_ptr<report::PrinterAccess> drukarka;
    QString FolderFormularzy() const { return appDir + QStringLiteral("/Formularze"); }

    // Loads the formula set from the settings in use, with the run's dialog layer.
    void WczytajWzory() { wzory.Wczytaj(stale, dialogs); }

    db::Database& db() { return *Polaczenie; }
    ui::Dialogs& dlg() { return *dialogs; }
    DataEnvironment& de() { return *dataEnv; }
};

} // namespace core
