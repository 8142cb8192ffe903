#pragma once
// The rules of the dictionaries keyed by a number: the tax offices (`US`, key `US_ID`), the
// payer's business addresses (`M_PRACY`, key `MP_ID`) and the payer's bank accounts
// (`KONTA`, key `Nr`). Their
// windows list the rows by number, propose the lowest free number for a new row and create
// it with every text empty; the employee pages, the program constants and the contract
// windows choose a row from a list whose entries read "<number>. <name>" and end with an
// empty entry standing for "none" (number 0).
#include "db/Value.h"

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace db {
class Database;
class Recordset;
} // namespace db

namespace refdata {

struct OpisSlownika {
    QString tabela; // "US"
    QString klucz;  // "US_ID"
    QString nazwa;  // the name column shown in the lists: "Nazwa"
    // Every column of a new row but the key, with its value: the texts "" and the ZUS
    // codes of a new entry (ZAA "1" of a business address, ZBA 1 of a bank account).
    std::vector<std::pair<QString, db::Value>> nowyWiersz;
};

const OpisSlownika& SlownikUS();
const OpisSlownika& SlownikMPRACY();
const OpisSlownika& SlownikKONTA(); // the name shown in the lists is the short name `skrot`

// A number as the dictionary windows list it, at least two digits: 5 -> "05", 123 -> "123".
QString NumerNaLiscie(int nr);

// The lowest number from 1 up that none of `zajete` holds: {} -> 1, {1, 2, 4} -> 3, {2, 3} -> 1.
int WolnyNr(const std::vector<int>& zajete);

enum class Dodanie { Dodano, Istnieje };

// Adds row `nr` with the values of a new row to the dictionary open in `rs` and sends it
// (one transaction, core::DodajJesliWolny); Istnieje, with nothing changed, when the file
// already holds that number (another desk may have added it since `rs` was read).
// Afterwards `rs` stands on the new row. Throws db::DataError when the send fails.
Dodanie DodajPozycje(db::Recordset& rs, const OpisSlownika& opis, int nr);
// The same under the lowest number free in the file, read in the adding transaction (so
// two desks adding at once both store theirs); gives the number, 0 when the file's key
// refused it all the same.
int DodajPozycjeWolna(db::Recordset& rs, const OpisSlownika& opis);

// One entry of a choice list of dictionary rows; the number is kept beside the text.
struct PozycjaWyboru {
    int numer = 0;
    QString tekst;
};

// The entries of a choice list over the dictionary's rows: one per row in ascending
// number, text "<number>. <name>" (a row without a name gives "7. "), then the empty entry
// (number 0, text ""). A dictionary the file lacks, or holds as a view or a virtual table, is
// refused naming it (db::checkProgramTable), never read as an empty list.
std::vector<PozycjaWyboru> ListaWyboru(db::Database& db, const OpisSlownika& opis);

// Which entry of a choice list shows a stored number: the last entry whose number equals
// it; when none does, or the value is Null, the last entry (the empty one). -1 for no
// entries. The empty entry counts as number 0, so a stored 0 selects it.
int IndeksWyboru(const std::vector<int>& numery, const db::Value& zapisany);

// The ZUS ZAA code of a business address (`zza`) and its option 0-2: "0", "1", "2" select
// options 0, 1, 2; any other text, or none, option 0. Saving writes the option's digit,
// "0" when no option is chosen (-1).
int OpcjaZZA(const db::Value& zza);
QString KodZZA(int opcja);

} // namespace refdata
