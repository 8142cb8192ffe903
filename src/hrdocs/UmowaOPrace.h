#pragma once
// The employment contracts (table UMOP): a contract is made from the record of an employee
// and the employer's settings, then kept as a document of its own, so later changes of the
// employee record do not reach it. Three texts of a contract are derived from its fields and
// stored with it for the printout: the period clause `najakiczas`, the working-time clause
// `etatstr` and the base pay in words `Slownie`; they are derived again at every save.
//
// The register window holds every contract in the shared recordset rsUmowyOPrace and writes
// the contract it shows by its key (prc_id, um_id); the functions here do the writing, each
// send in one db::Transaction, and leave the recordset on the contract they wrote.
#include "db/Value.h"

#include <QDate>
#include <QString>
#include <functional>

namespace config {
struct Stale;
}
namespace db {
class Database;
class Recordset;
} // namespace db

namespace hrdocs {

// The period clause from the first and the last day of the contract (dates dd-mm-yyyy):
//   none, none            -> ""
//   none, 31-12-2002      -> "na czas do 31-12-2002"
//   01-03-2002, 31-12-2002 -> "na czas określony od 01-03-2002 do 31-12-2002"
//   01-03-2002, none      -> "na czas nieokreślony od 01-03-2002"
QString NaJakiCzas(const QDate& od, const QDate& do_);

// A number in the sign-reserving form of the printed clauses: a blank before a number not
// below 0, a minus before a negative one, a point as the decimal sign without a zero before
// it, nothing for Null: 1 -> " 1", 0,5 -> " .5", -2 -> "-2", 1,25 -> " 1.25".
QString LiczbaZeZnakiem(const db::Value& liczba);

// The working-time clause from the fraction etat / etat2: "1 etat" for 1 / 1, otherwise
// both numbers in the sign-reserving form around "/" and " pełnego wymiaru czasu pracy":
// 1 / 2 -> " 1/ 2 pełnego wymiaru czasu pracy"; Null / 2 -> "/ 2 pełnego wymiaru czasu pracy".
QString EtatStr(const db::Value& etat, const db::Value& etat2);

// The base pay in words (KwotaSlownie) when it is above 0; "" for 0, a negative amount and
// Null.
QString SlowniePlacy(const db::Value& placa);

// The employer's name and address of a new contract: settings 300, 301, 304 and 303 joined
// by blanks, trimmed at both ends and cut to the 200 characters of `nazwafirmy`.
QString NazwaFirmy(const config::Stale& stale);

// The shown contract as its controls hold it: texts as typed (a Null text is ""), dates
// (invalid for none), the working-time numbers and the base pay as the texts of their boxes
// (etat "0,5", placa_zas "2500,00"), and the work location's number (0 for none).
struct DaneUmowy {
    QString Imie_1, Naz;
    QDate data_umowy, umowa_od, umowa_do, data_zatr;
    QString zawod_2, specjaln;
    QString etat, etat2, placa_zas;
    QString warzatr;
    QString ulica, nr_domu, nr_miesz, Kod, miasto;
    db::Value mp_id; // as stored (Null possible); written as a number
    QString nazwafirmy, regon, ekd, Opis;
};

// The contract of the current row as the window shows it: etat and etat2 in the regional
// general form ("0,5"), placa_zas with two decimals ("2500,00"), Null numbers as "".
DaneUmowy OdczytajUmowe(const db::Recordset& rs);

// The number a box's text stores: "" stores Null; a number with a decimal comma its value;
// any other text Null (the boxes' leave rules have corrected it before a save).
db::Value LiczbaZPola(const QString& tekst);
db::Value KwotaZPola(const QString& tekst);

// The next free contract number of employee `prcId` among the rows of `rs`: the lowest
// number from 1 up that none of his contracts holds. {} -> 1, {1, 2, 4} -> 3, {2} -> 1.
// The cursor does not move.
int WolnyNr(const db::Recordset& rs, int prcId);

// Creates a contract for employee `prcId` in `rs` (open on UMOP), numbered with the lowest
// number free among his contracts in the file (NumerWPliku), from his PRACDP and PRACPR
// rows, read by key (the shared employee recordsets do not move): names, address,
// occupation and speciality as texts ("" for none), the three dates, etat, etat2,
// placa_zas and mp_id as stored (Null stays Null); data_umowy `dzis`, placa_zasb 0, warzatr
// and Opis "", the employer data from the settings and the three derived texts. Returns its
// number; `rs` stands on it. Throws db::DataError when the send fails (nothing kept).
int NowaUmowa(db::Database& db, db::Recordset& rs, const config::Stale& stale, int prcId, const QDate& dzis);

// Writes `d` into contract (prcId, umId) of `rs` with the three derived texts and sends it.
// False, with nothing written, when `rs` holds no such contract. Throws db::DataError when
// the send fails (nothing kept).
// `jakPokazane(kolumna)`: the window's boxes of that column are left as shown (ui::PolaOkna::
// jakPokazane). Such a field is no change of the clerk's: it is written only where the file
// still holds what was read (db::Write::IfStillAsRead), never the cause of a refusal, and
// another desk's value of it stays; every other field (all of them without it) is checked.
// With it, the derived texts are then made, in the same transaction, from the row as the file
// holds it after the send (the recordset's copies of them are not read again).
bool ZapiszUmowe(db::Database& db, db::Recordset& rs, int prcId, int umId, const DaneUmowy& d,
                 const std::function<bool(const QString& kolumna)>& jakPokazane = {});

// Deletes contract (prcId, umId) of `rs` and sends it; false when there is no such row.
bool UsunUmowe(db::Database& db, db::Recordset& rs, int prcId, int umId);

// Whether work location `mpId` (Null and 0 are none) is a row of M_PRACY.
bool MiejscePracyIstnieje(db::Database& db, const db::Value& mpId);

} // namespace hrdocs
