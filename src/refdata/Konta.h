#pragma once
// The payer's own bank accounts (table KONTA), from which salaries, fees and taxes are
// paid: the rules of the account window's number box and ZUS ZBA options, the lines of
// the account picker, and the lookup of one account by its number for the transfer
// printouts and the Multicash file. An account text is "<8-digit bank number>-<account
// number>"; it is stored as typed and never validated here.
#include "db/Value.h"
#include "refdata/Slownik.h"

#include <QString>
#include <optional>
#include <vector>

namespace db {
class Database;
}

namespace refdata {

// What the number box "Nr wewn. konta:" shows when it is left: a number above 0 as its
// plain value ("05" -> "5"); anything else (not a number, 0, negative) the current number.
QString NumerKontaPoWyjsciu(const QString& tekst, int biezacy);

// The number an account is saved under: the number typed when it is above 0 and no other
// row (`zajete`, the numbers of all rows) holds it; otherwise the old number, silently.
int NumerKontaDoZapisu(const QString& tekst, int stary, const std::vector<int>& zajete);

// The ZUS ZBA option of an account (`zba`): 1 and 2 select options 1 and 2; any other
// value, or none, option 0 ("0 - pomijane"), saved as 0 the next time.
int OpcjaZBA(const db::Value& zba);

// The picker's lines, one per account in ascending number: "<number>. <short name as
// stored>" ("12. Xy"); none without accounts.
std::vector<PozycjaWyboru> LinieWyboruKont(db::Database& db);

// The number at the start of a picker line ("12. Xy" -> 12); -1 when it starts with none.
int NumerZLinii(const QString& linia);

struct Konto {
    int Nr = 0;
    QString skrot;
    QString Nazwa;
    QString konto;
};

// The account numbered `nr`; nullopt when there is none (also for numbers below 1).
std::optional<Konto> ZnajdzKonto(db::Database& db, int nr);

} // namespace refdata
