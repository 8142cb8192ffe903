#pragma once
// What the payment items of the payroll list's "&Drukuj" menu read and write: the transfer
// amount of one employee's row, the rows paid by transfer, the list's income tax and the
// rows of a Multicash package. The rows are read by bound queries of their own on the
// month's PLA and PLB tables, in order of employee and list, so the window's recordsets
// stay on the employee it shows. Only the Multicash sent flag is written, by key, through
// the month's PLB recordset, so the window shows what is stored.
//
// A row belongs to the open list when its symbol occurs in the window's list symbol, or
// when that symbol is "" or " " (every list of the month).
#include "common/Currency.h"

#include <QString>
#include <optional>
#include <vector>

namespace db {
class Database;
class Recordset;
} // namespace db

namespace payroll {

bool WierszOtwartejListy(const QString& symbolListy, const QString& lista);

struct WierszPlatnosci {
    int prcId = 0;
    QString lista;
    Currency kwota; // PLA.przelewem (transfers) or PLA.Podatek
    bool operator==(const WierszPlatnosci&) const = default;
};

// PLA.przelewem of employee `prcId` on list `lista`; nullopt when he has no such row.
std::optional<Currency> KwotaPrzelewu(db::Database& db, int rok, int mies, int prcId, const QString& lista);

// "Wydruk wszystkich przelewów": the rows of the open list whose przelewem is above 0.
std::vector<WierszPlatnosci> PrzelewyListy(db::Database& db, int rok, int mies, const QString& symbolListy);

// "Wydruk przelewu dla podatku": PLA.Podatek added up over the rows of the open list,
// paid in cash or not.
Currency PodatekListy(db::Database& db, int rok, int mies, const QString& symbolListy);

// "Przelewy do MultiCash": the rows of the open list with their PLB row whose package is
// `paczka`, whose sent flag upper-cased is not "T" and whose przelewem is above 0.
std::vector<WierszPlatnosci> WierszeMCS(db::Database& db, int rok, int mies, const QString& symbolListy, int paczka);

// Sets wys_mcs "T" on the rows of `plb` (the month's PLB, open and writable) with these
// keys and sends them; the caller holds the transaction. The recordset is put back on the
// row it stood on. A key without its row is passed over.
void OznaczWyslaneMCS(db::Recordset& plb, const std::vector<WierszPlatnosci>& wiersze);

} // namespace payroll
