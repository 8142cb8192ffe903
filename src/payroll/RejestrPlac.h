#pragma once
// The register of payroll months without its window: the months listed oldest first as
// "03.2002" with the month's name in capitals and its lock state, the totals of one month
// as the register shows them, its description, and the month's lock. Everything is written
// by the month's key (Rok "2002", Mies "03") through the shared header recordsets rsPLACE,
// rsPLACEN and rsPLACEK, each write one transaction. A locked month is read-only: only
// unlocking writes to it.
#include "db/Recordset.h"
#include "payroll/MiesiacPlac.h"

#include <QString>
#include <vector>

namespace db {
class Database;
} // namespace db

namespace payroll {

// Opens the three header recordsets on their whole tables (each closed first when open),
// sorted "ROK, MIES".
void OtworzRejestr(db::Database& db, db::Recordset& place, db::Recordset& placen, db::Recordset& placek);

// The three header recordsets read again from their tables (an open one with nothing
// pending requeried, a closed one opened as OtworzRejestr opens it), so they hold what the
// payroll-list window or another program stored since.
void OdswiezRejestr(db::Database& db, db::Recordset& place, db::Recordset& placen, db::Recordset& placek);

struct MiesiacRejestru {
    int rok = 0;
    int mies = 0;
    QString tekst;  // Mies "." Rok: "03.2002"
    QString nazwa;  // the month's name in capitals: "MARZEC"
    QString status; // "ZABLOKOWANY" for a locked month, otherwise empty
};

// The months of `place` in its order; the recordset is left at its end.
std::vector<MiesiacRejestru> MiesiaceRejestru(db::Recordset& place);

// The month of a list entry's text: mm from its first two characters, yyyy from its last
// four ("03.2002" -> 2002, 3).
struct KluczMiesiaca {
    int rok = 0;
    int mies = 0;
};
KluczMiesiaca MiesiacZTekstu(const QString& tekst);

// Puts each of the three recordsets on the month's row; true when PLACE has it (a
// recordset without the row is left at its end).
bool UstawNaMiesiacu(db::Recordset& place, db::Recordset& placen, db::Recordset& placek, int rok, int mies);

// The fourteen total boxes of the register: box name, PLACE column, and whether the value
// is an amount (shown "0,00") or the count of payments (shown as stored).
struct PoleSumy {
    const char* pole;
    const char* kolumna;
    bool kwota;
};
inline constexpr PoleSumy PolaSum[] = {
    {"txtIlewyplat", "il_wyplat", false}, {"txtBrutto", "sum_brutto", true}, {"txtKoszty", "sum_kup", true},
    {"txtNetto", "sum_netto", true},      {"txtPodatek", "sum_podat", true}, {"txtInne", "sum_inne", true},
    {"txtDowyp", "do_wyplaty", true},     {"txtFpracy", "sum_fp", true},     {"txtFGSP", "sum_fgsp", true},
    {"txtFemer", "sum_feprd", true},      {"txtFrent", "sum_frprd", true},   {"txtFchor", "sum_fc", true},
    {"txtFwyp", "sum_fw", true},          {"txtFubzdr", "sum_ubzdr", true},
};
// A box's text from the row `place` stands on; "0" when it stands on no row or the column
// holds no value.
QString TekstSumy(const db::Recordset& place, const PoleSumy& pole);

// Stores `opis` as the month's description. False, with nothing written, when the month
// has no row or is locked. `w`: how it is written (db::writeAsShown: a box the window left
// as shown only where the file still holds what was read, never refused; the clerk's text
// checked).
bool ZapiszOpis(db::Database& db, db::Recordset& place, int rok, int mies, const QString& opis,
                db::Write w = db::Write::Checked);

// Creates the month (UtworzMiesiac) with the current component definitions of rsSZ_PL as
// its snapshot, written inside the creation.
WynikMiesiaca NowyMiesiac(db::Database& db, db::Recordset& rsSZ_PL, db::Recordset& place, db::Recordset& placen,
                          db::Recordset& placek, int rok, int mies);

// Locks the month (akc "T"), first writing the current component definitions into its
// snapshot when `zapiszSkladniki`, and its totals summed from its rows as the file holds
// them (ZapiszSumyWPliku), so a locked month's register row always equals its rows; one
// transaction. Unlocking sets akc "N" and leaves the
// snapshot. Either returns false, with nothing written, when the month has no row; locking
// also when it is locked already, unlocking when it is not locked. The three recordsets
// stand on the month's rows afterwards.
bool ZablokujMiesiac(db::Database& db, db::Recordset& rsSZ_PL, db::Recordset& place, db::Recordset& placen,
                     db::Recordset& placek, int rok, int mies, bool zapiszSkladniki);
bool OdblokujMiesiac(db::Database& db, db::Recordset& place, db::Recordset& placen, db::Recordset& placek, int rok,
                     int mies);

} // namespace payroll
