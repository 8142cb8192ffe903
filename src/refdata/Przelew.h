#pragma once
// Printed transfer orders: what goes into the one row of the work table PRZELEW that the
// two layouts of the bank's four-copy transfer form print (copies 1-2 and 3-4), and the
// order of a salary or contract payment to an employee's account and of income tax to a
// tax office. The payer is the employer of settings 300, 301, 303 and 304, paying from one
// of his accounts in KONTA. Printing itself is in refdata/ui/Przelewy.h.
#include "common/Currency.h"

#include <QString>
#include <optional>

namespace config {
struct Stale;
}
namespace db {
class Database;
}

namespace refdata {

// One order, as its callers give it.
struct DanePrzelewu {
    QString odbiorca;      // payee name and address
    QString lk;            // check digits (the callers pass "")
    QString kontoOdbiorcy; // "<8-digit bank number>-<account number>"
    Currency kwota;
    QString kontoZleceniodawcy; // the payer's account text
    QString zleceniodawca;      // payer name and address
    QString tytul;
};

// The row of PRZELEW: long texts cut into characters 1-45 and 46-90 and upper-cased (the
// rest is lost); the payee account into its first 8 characters, then 24 and 7 more,
// skipping a "-" in position 9; LK the first 2 characters of the check digits as given.
struct WierszPrzelewu {
    QString nazodb, nazodbcd, LK, nrrachodb1, nrrachodb2, nrrachodb3;
    Currency Kwota;
    QString NrRachZlec, nazzlec, nazzleccd, Tytulem, tytulemcd;
};
WierszPrzelewu PolaPrzelewu(const DanePrzelewu& d);

// Makes `w` the one row of PRZELEW (the first row overwritten, or one added), in one
// transaction. Throws db::DataError when it cannot be written.
void ZapiszPrzelew(db::Database& db, const WierszPrzelewu& w);

// The payer's name and address on every order: settings 300, 301, 303 and 304, each
// trimmed, joined by blanks.
QString ZleceniodawcaPrzelewu(const config::Stale& stale);

// An order prepared for printing, or the message that says why there is none.
struct PrzygotowanyPrzelew {
    std::optional<DanePrzelewu> dane;
    QString komunikat; // exclamation message when `dane` is empty
};

// The order of `kwota` from the payer's account `nrKonta` to employee `prcId`'s account
// (PRACPR.konto). Payee: first name, surname, street, house number "/" flat number, each
// trimmed. Refusals: "Brak danych do wydruku przelewu: pracownik" (no such employee),
// "Brak zarejestrowanych kont bankowych. Przelew nie może zostać wydrukowany." (no
// account at all), "Brak danych do wydruku przelewu: numer konta" (no payer account of
// that number, or the employee has no account number).
PrzygotowanyPrzelew PrzelewPracownika(db::Database& db, const config::Stale& stale, int prcId, int nrKonta,
                                      const QString& lk, Currency kwota, const QString& tytul);

// Whether the payer's account `nrKonta` (KONTA.Nr) can pay an order: "Brak zarejestrowanych
// kont bankowych. Przelew nie może zostać wydrukowany." when KONTA is empty, "Brak danych do
// wydruku przelewu: numer konta" when the account is not there; empty when it can.
QString SprawdzKonto(db::Database& db, int nrKonta);

// Whether tax office `usId` can be paid: "Brak zarejestrowanych urzędów skarbowych" when
// US is empty, "Brak danych do wydruku przelewu: urząd skarbowy" when the office is not
// there; empty when it is.
QString SprawdzUrzad(db::Database& db, int usId);

// The order of tax to office `usId` (US.konto). Payee: name, street, house number, postal
// code "/" town, each trimmed. Refusals as SprawdzUrzad, then as for an employee.
PrzygotowanyPrzelew PrzelewUrzedu(db::Database& db, const config::Stale& stale, int usId, int nrKonta,
                                  const QString& lk, Currency kwota, const QString& tytul);

} // namespace refdata
