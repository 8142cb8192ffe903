#pragma once
// The family members of an employee (table RODZINA), as the social-insurance family
// documents need them: identity, address and contact, the kinship code, the degree of
// disability, the household and maintenance flags, the date of obtaining or losing the
// health-insurance entitlement and what ZUS ZCNA and ZUS ZCZA do with the member (0 left
// off, 1 registration, 2 deregistration).
//
// Identity history: when a save changes the surname, first name, date of birth, identity
// card series or number, PESEL or NIP, the value stored until then goes first into its
// s-field (snaz, simie, sdata_ur, sdowod_ser, sdowod_nr, spesel, snip), so each s-field
// holds the value from just before the latest change. Texts compare exactly (case counts);
// a Null date of birth on either side counts as no change.
//
// The family window holds the employee's rows in the shared recordset rsRODZINA and writes
// the member it shows by its key (PRC_ID, ROD_ID); each send is one db::Transaction.
#include <QDate>
#include <QString>
#include <functional>

namespace db {
class Database;
class Recordset;
class Value;
} // namespace db

namespace hrdocs {

// The member as the window's controls hold him. zcna and zcza: the chosen option 0-2, -1
// for none chosen (stored as 0).
struct DaneCzlonka {
    QString Naz, Imie;
    QDate data_ur;
    QString pesel, Nip, dowod_ser, dowod_nr;
    QString ulica, nr_domu, nr_miesz, miasto, Kod, telefon, faks;
    QString kod_pokr, st_niespr;
    bool wyl_utrz = false, wsp_gosp = false;
    QDate d_ub_zdr;
    int zcna = 0, zcza = 0;
    QString inf_opis;
};

// The option of a stored zcna or zcza: 0, 1, 2 choose their option, any other value and
// Null option 0.
int OpcjaZUS(const db::Value& v);
// A stored flag shows ticked when it is "T" in either case.
bool Zaznaczone(const db::Value& v);

// The list row of a member: first name, a blank and surname, trimmed at both ends.
QString WierszRodziny(const QString& imie, const QString& nazwisko);

// Opens `rs` on the RODZINA rows of employee `prcId`, filtered to him and sorted by ROD_ID.
void OtworzRodzine(db::Database& db, db::Recordset& rs, int prcId);

// The member of the current row as the window shows him (Null texts as "").
DaneCzlonka OdczytajCzlonka(const db::Recordset& rs);

// The next free member number of employee `prcId` in `rs`: {} -> 1, {1, 2, 4} -> 3.
int WolnyNumer(const db::Recordset& rs, int prcId);

// Adds a member to `rs` under the lowest number free among the employee's members in the
// file (NumerWPliku, read in the adding transaction) with surname `nazwisko`, every other text "" (the s-fields,
// gm_dz and both flags too), the dates Null and zcna, zcza 0, and sends it. Returns his
// number; `rs` stands on him. Throws db::DataError when the send fails (nothing kept).
int NowyCzlonek(db::Database& db, db::Recordset& rs, int prcId, const QString& nazwisko);

// Writes `d` into member (prcId, rodId) of `rs`, keeping the identity history, and sends
// it; flags as "T"/"N". False, with nothing written, when there is no such member. Throws
// db::DataError when the send fails (nothing kept).
// `jakPokazane(kolumna)`: the window's boxes of that column are left as shown (ui::PolaOkna::
// jakPokazane). Such a field is no change of the clerk's: it is written only where the file
// still holds what was read (db::Write::IfStillAsRead), so it is never the cause of a refusal
// and another desk's value of it stays; every other field (all of them without it) is
// checked. An s-field is written only with a change of its field by the clerk, and only where
// the file still holds it as read.
bool ZapiszCzlonka(db::Database& db, db::Recordset& rs, int prcId, int rodId, const DaneCzlonka& d,
                   const std::function<bool(const QString& kolumna)>& jakPokazane = {});

// Deletes member (prcId, rodId) of `rs` and sends it; false when there is no such row.
bool UsunCzlonka(db::Database& db, db::Recordset& rs, int prcId, int rodId);

} // namespace hrdocs
