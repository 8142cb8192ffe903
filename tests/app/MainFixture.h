#pragma once
// Shared pieces of the main window's tests: a database file made from the full schema in a
// temporary application folder, a run's context opened on it as the start-up leaves it,
// and scripted answers of the login window.
#include "core/AppContext.h"
#include "support/ScriptedDialogsGTest.h"

#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace db {
class Database;
}

namespace testmain {

// Creates `sciezka` with every table of the full schema except those named in `bez`.
void utworzBaze(const QString& sciezka, const QStringList& bez = {});

// Employee `nr` "Jan `naz`" in the five employee tables: office 3, 20 + 6 days of leave, an
// hourly rate of 20 and base pay of 3000; component 1 active.
void pracownik(db::Database& d, int nr, const QString& naz);

// The overtime list of January 2002, every formula "1", with employees 8 and 7 (pracownik),
// added in summary mode.
void listaNadgodzin(db::Database& d);

// Scripts the login window: the name and password typed, then "&OK"; or "&Anuluj".
void zaloguj(ui::ScriptedDialogs& d, const QString& nazwa, const QString& haslo);
void anulujLogowanie(ui::ScriptedDialogs& d);

// Opens `ctx` on the database file `baza` of the application folder `folder` as the start-up
// leaves it (connection, report connection, start recordsets, settings): one copy of the
// program; two contexts on one file are two desks.
void otworzProgram(core::AppContext& ctx, const QString& folder, const QString& baza);

// An application folder holding Welmar.mdb and the shipped Help.hlp, and a context opened
// on it (connection, report connection, start recordsets, settings), logged in with
// `PrawaUzytkownika` as the test sets it.
class Program : public testsupport::DialogsTest {
protected:
    void SetUp() override;
    // Writes one setting into KON and into ctx.stale by reloading the settings.
    void ustaw(int numer, const QString& tekst);

    QTemporaryDir folder;
    QString baza;
    core::AppContext ctx;
};

} // namespace testmain
