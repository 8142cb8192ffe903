#pragma once
// The database structure of an installation kept up to that of the reference database.
// The dump ("Pobierz strukturę bazy"), run on the reference database, writes its tables
// (Tabele.rec: ID, NAZWA) and their columns with type word and size (Pola.rec: ID, POLE,
// TYP, ROZMIAR) into the application folder; the update ("Aktualizuj bazę danych", or the
// start switch AKTUA) reads both files, creates the missing tables, adds the missing
// columns and widens the columns whose type or size differs. It never drops a table or a
// column, never moves rows (a changed column's table keeps its rows and their row ids, so
// the shared recordsets open during the update still write to the right rows), and never
// executes a change that could lose stored values. Every statement and every error goes
// into the report Aktua.log (UTF-8, CR LF line ends), rewritten by each update.
//
// The two files are in-memory recordsets saved in the data layer's own text form (UTF-8).
// The type words are the column kinds: TEXT, CHAR (with a size), MEMO, BYTE, SHORT,
// INTEGER, SINGLE, DOUBLE, CURRENCY, DATE; a column of any other declared type is dumped
// with the empty word. The per-month tables (a 9-character name whose last 6 characters
// form a number, NADG + yyyymm, NADGN + yyyymm) are left out of both lists.
#include <QDateTime>
#include <QString>
#include <functional>

namespace db {
class Database;
class Recordset;
} // namespace db

namespace ui {
class Dialogs;
}

namespace core {

inline const QString PlikTabel = QStringLiteral("Tabele.rec");
inline const QString PlikPol = QStringLiteral("Pola.rec");
inline const QString PlikRaportu = QStringLiteral("Aktua.log");

// The type word of a column declared as `deklaracja` ("TEXT(20)" -> "TEXT", "MEMO TEXT" ->
// "MEMO", "currency" -> "CURRENCY"); empty for a declaration that is no column kind.
QString NazwaTypuPola(const QString& deklaracja);
// The size of such a column: n for TEXT(n) and CHAR(n), 0 for every other declaration.
int RozmiarPola(const QString& deklaracja);
// The type clause of a statement: "TEXT(" + size + ")", "CHAR(" + size + ")", or the word
// itself for the other kinds ("MEMO", "CURRENCY", ...). The word is trimmed and upper-cased
// first; empty for a word that is no column kind (the empty word included).
QString TypPolaSQL(const QString& typ, int rozmiar);

// A name taken from the structure files may reach a statement only when it is 1 to 50
// letters, digits (0-9) and underscores.
bool NazwaDozwolona(const QString& nazwa);
// SQLite's names of the row id ("rowid", "oid", "_rowid_", any letter case): a field of that
// name would hide the row identity the recordsets write by, so the field list refuses them.
bool NazwaWierszaSQLite(const QString& nazwa);
// The dump leaves out the per-month tables: every name of exactly 9 characters whose last 6
// form a number (PLA200011, ...), and NADG or NADGN followed by 6 digits.
bool TabelaMiesieczna(const QString& nazwa);
// Whether changing a column from the installation's type to the file's type could change or
// lose stored values, so that the update must not execute it. Safe changes only: a text
// (TEXT, CHAR, MEMO) to a text at least as wide (MEMO and a text without size are unbounded);
// BYTE -> SHORT -> INTEGER; BYTE or SHORT -> SINGLE; BYTE, SHORT, INTEGER or SINGLE ->
// DOUBLE; the same kind and size. Anything else (narrowing, between texts, numbers, money and
// dates, or from a type with no word) could lose data.
bool ZmianaGroziUtrataDanych(const QString& typBazy, int rozmiarBazy, const QString& typPliku, int rozmiarPliku);

// Fills the two lists (closed or open; reopened empty in memory) with the structure of the
// open database, read from its own catalogue: tables in catalogue order (SQLite's own and the
// per-month tables left out) numbered 1, 2, 3 ...; their columns in column order. False on any
// error while reading. Hourglass while it runs.
bool CzytajStruktureBazy(db::Database& db, ui::Dialogs& dialogs, db::Recordset& tabele, db::Recordset& pola);

// The dump: the structure of the open database into Tabele.rec and Pola.rec of `appDir`
// (replacing older copies, both together), then "Pliki: Tabele.rec i Pola.rec zostały
// zapisane.". When the structure cannot be read: "Nastąpił błąd podczas pobierania struktury
// bazy danych!" and no file is touched. When either file cannot be written completely,
// common::FileWriteError is thrown and both previous files stay as they were.
void PobierzStruktureBazy(db::Database& db, ui::Dialogs& dialogs, const QString& appDir);

// Shows the written report (its full path); false when it cannot be shown.
using PokazRaport = std::function<bool(const QString& sciezka)>;

// The update of the open database from Tabele.rec and Pola.rec of `appDir`, with the report
// Aktua.log written there. A missing, unreadable or empty file, a file holding a name that
// is not allowed, or a database whose structure cannot be read stops it before any
// statement, with a message and one ERROR line in the report. Each statement runs in a
// transaction of its own; a failed statement shows its error text and the pass goes on. After
// a complete pass it asks whether to show the report and calls `pokaz` on Yes
// ("Nie udało się otworzyć pliku " + path when that fails). `teraz` (the run's clock) dates
// the report. A report that cannot be written throws common::FileWriteError (after the
// statements of a complete pass have run; then the question is not asked).
void AktualizujBaze(db::Database& db, ui::Dialogs& dialogs, const QString& appDir, const QDateTime& teraz,
                    const PokazRaport& pokaz);

// Writes `tekst` followed by one CR LF into Aktua.log of `appDir` (UTF-8), replacing an
// older report whole. Throws common::FileWriteError when it cannot be written; the older
// report then stays.
void ZapiszRaport(const QString& appDir, const QString& tekst);

} // namespace core
