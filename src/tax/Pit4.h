#pragma once
// The register of PIT-4 declarations (table PIT4): each declaration is reached by its key,
// year, month and number within the month, and listed as "yyyymmnn" ("20020301"), in order
// of year, month and number. The register window keeps the key with each list entry and
// reads, writes and deletes the declaration by it; a declaration is created only by the
// computation from its payroll month (ObliczeniePIT4.h).
//
// Keys: year 1900-9999, month 1-12, number 0-99, so that every key has its entry of eight
// characters. A key typed in the register is checked before anything is written, and a
// key another declaration holds is refused.
#include "db/Value.h"
#include "tax/RekordFormularza.h"

#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace db {
class Database;
}

namespace tax {

struct KluczPIT4 {
    int rok = 0;
    int mies = 0;
    int nr = 0;
    bool operator==(const KluczPIT4&) const = default;
};

// The list entry: year "0000", month "00", number "00" run together.   2002/3/1 -> "20020301"
QString PozycjaListy(const KluczPIT4& k);

// Every declaration's key, ascending by year, month and number.
std::vector<KluczPIT4> ListaDeklaracji(db::Database& db);
bool IstniejeDeklaracja(db::Database& db, const KluczPIT4& k);

// The fields of one declaration by name, letter case ignored; a field not set reads Null.
using RekordPIT4 = RekordFormularza;

// The declaration of the key with every field of the table; nullopt when there is none.
// `odczyt` (when given) takes what the file holds in the row, read first.
std::optional<RekordPIT4> CzytajDeklaracje(db::Database& db, const KluczPIT4& k, db::RowBaseline* odczyt = nullptr);

// The key of three typed texts: whole numbers within year 1900-9999, month 1-12, number
// 0-99 (read as the amount boxes read, "03" is 3); nullopt otherwise.
std::optional<KluczPIT4> KluczZTekstow(const QString& rok, const QString& mies, const QString& nr);

enum class Zapis {
    Zapisano,
    ZlyKlucz, // the typed key is not a key: nothing written
    Duplikat, // another declaration holds the typed key: nothing written
    Brak,     // the declaration is gone: nothing written
};

// The messages of the refusals (exclamation icon).
QString KomunikatZapisu(Zapis z);

struct WynikZapisu {
    Zapis status = Zapis::Zapisano;
    KluczPIT4 klucz; // the declaration's key after the write
};

// Writes the fields of `pola` (named as the table names them, key fields excluded) and the
// typed key into declaration `stary`, in one statement. With what the window read of it
// (`odczyt`), only the fields changed since, while the file holds them as read
// (db::DataError::conflict otherwise, the declaration gone included); `odczyt` then holds
// what was stored.
WynikZapisu ZapiszDeklaracje(db::Database& db, const KluczPIT4& stary, const QString& rok, const QString& mies,
                             const QString& nr, const RekordPIT4& pola, db::RowBaseline* odczyt = nullptr);
// Adds a new declaration with the fields of `rekord` (its key among them).
void DodajDeklaracje(db::Database& db, const RekordPIT4& rekord);
// With what the window read (`odczyt`), only while every field still holds it: a conflict
// otherwise, the declaration already gone included.
void UsunDeklaracje(db::Database& db, const KluczPIT4& k, const db::RowBaseline* odczyt = nullptr);

} // namespace tax
