#pragma once
// The storage of a payroll month: its header rows in PLACE, PLACEN and PLACEK (Rok "2002",
// Mies "03") and its four tables PLA, PLB, PLS and PLD followed by yyyymm (PLA200203), one
// row per employee and payroll list in each. Creating and removing a month are each one
// transaction: a failure leaves neither a half-made nor a half-removed month, and the
// header recordsets go back to the rows they held.
//
// The header recordsets are the register's shared rsPLACE, rsPLACEN and rsPLACEK: they are
// opened on their whole tables when closed, and the new rows are added through them (the
// register lists the month at once). Creating refuses a month that exists and a month
// outside 1-12 or a year outside 1-9999; removing refuses a locked month (a locked month is
// read-only: only unlocking writes to it). Both decide by the file in their transaction,
// under its write lock, whatever the recordsets hold: a month another desk made since the
// register was read is refused as existing, one it removed or locked is found so.
#include "db/MonthTables.h"
#include "db/Schema.h"

#include <QString>
#include <functional>
#include <vector>

namespace db {
class Database;
class Recordset;
} // namespace db

namespace payroll {

// The columns of a month table, in the order every reader relies on (db::monthColumns).
std::vector<db::ColumnDef> kolumnyMiesiaca(db::MonthTable tabela);
// "CREATE TABLE PLA200203 (PRC_ID SHORT NOT NULL,LISTA TEXT(1),...,DO_WYPLATY CURRENCY)".
QString definicjaTabeliMiesiaca(db::MonthTable tabela, int rok, int miesiac);

// The four month tables in the order they are made and dropped.
inline constexpr db::MonthTable TabeleMiesiaca[] = {db::MonthTable::PLA, db::MonthTable::PLB, db::MonthTable::PLS,
                                                    db::MonthTable::PLD};

enum class MiesiacStatus : int {
    Gotowe = 0,          // created or removed
    Istnieje = 1,        // creating: the file holds the month's header rows; nothing done
    PozostalaTabela = 2, // creating: no header row, but something of a month table's name is left; nothing done
    BrakMiesiaca = 3,    // removing: the month has no header row; nothing done
    ZlyMiesiac = 4,      // creating: month outside 1-12 or year outside 1-9999; nothing done
    Zablokowany = 5,     // removing: the month is locked (akc "T" in either case); nothing done
};

// Whether the month whose PLACE row `place` stands on is locked: its akc, upper-cased, is
// "T". False when the recordset stands on no row.
bool MiesiacZablokowany(const db::Recordset& place);

struct WynikMiesiaca {
    MiesiacStatus status = MiesiacStatus::Gotowe;
    // For PozostalaTabela the message the register shows (exclamation), naming the table.
    QString komunikat;
};

// Writes the month's component snapshot into the three new header rows (positioned on
// them) and sends them; runs inside the creating transaction.
using ZapisSkladnikow = std::function<void(db::Recordset& place, db::Recordset& placen, db::Recordset& placek)>;

// What stops the month from being created, as the file holds it now: ZlyMiesiac, Istnieje
// (its PLACE row), PozostalaTabela (no PLACE row, but a table of its name, or a view, an
// index or a table of another kind under it, db::checkMonthTable; `komunikat` names it and,
// for what is no table, the way on); Gotowe when nothing does.
WynikMiesiaca PrzeszkodaMiesiaca(db::Database& db, int rok, int miesiac);

// Creates the month: the PLACE row (akc "N", every total, count and mask 0, empty
// description), the PLACEN and PLACEK rows with empty component columns, `migawka` when
// given, then the four tables. PLACEN and PLACEK rows of the month left in the file without
// their PLACE row are replaced. The header recordsets are left on the month's new rows.
// A database failure rolls everything back and throws db::DataError.
WynikMiesiaca UtworzMiesiac(db::Database& db, db::Recordset& place, db::Recordset& placen, db::Recordset& placek,
                            int rok, int miesiac, const ZapisSkladnikow& migawka = {});

// Removes the month as the file holds it: drops its four tables (those the file holds) and
// deletes its rows of PLACE, PLACEN and PLACEK by Rok and Mies. BrakMiesiaca, nothing
// removed, where the file holds no PLACE row of it; Zablokowany where its row there is
// locked. A table's name the file gives to a view, an index or a table of another kind is
// refused naming it (db::checkMonthTable's db::DataError), nothing removed. The header recordsets are read again afterwards (each with nothing pending), so
// that the register shows the months the file holds. A database failure rolls everything
// back and throws db::DataError.
WynikMiesiaca UsunMiesiac(db::Database& db, db::Recordset& place, db::Recordset& placen, db::Recordset& placek, int rok,
                          int miesiac);

} // namespace payroll
