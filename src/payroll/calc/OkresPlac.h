#pragma once
// The period gatherer: one employee's payroll rows of a run of months, read by key.
//
// For each month it reads the employee's rows on every list with bound queries of its own
// on the month tables' (PRC_ID, LISTA) index: each PLA row with its PLB, PLS and PLD rows,
// each table read on the program's own columns by their names (db::monthColumnNames), so a
// month another program rebuilt with its columns in another order reads the same, and one
// whose table lacks a column of the program's is refused (db::DataError, "brak pola X w
// tabeli T"), never read as 0.
// It never opens a whole month table nor the shared month recordsets, so the recordsets of
// an open payroll list stay where they stand. The averaged bases of sick and leave pay and
// the tax forms read earlier months through it.
#include "common/Currency.h"
#include "db/Value.h"

#include <QString>
#include <array>
#include <cstdint>
#include <map>
#include <vector>

namespace db {
class Database;
}

namespace payroll {

// One payroll row of the employee: its list, the fields of PLA and PLB by their names in
// capitals, the component amounts by number and the employee's three contributions.
struct WierszOkresu {
    QString lista;
    std::map<QString, db::Value> pla;
    std::map<QString, db::Value> plb;
    std::array<Currency, 31> SP{}; // SP[i]: plus component i (1..30), SP[0] unused
    std::array<Currency, 16> SM{}; // SM[j]: minus component j (1..15), SM[0] unused
    // The employee's pension, disability and sickness contributions, kept apart.
    Currency Feprc, Frprc, FcPrc;

    // A field of PLA or PLB; an empty one reads as 0 (every field of the program's is read).
    Currency kwotaPLA(const QString& pole) const;
    Currency kwotaPLB(const QString& pole) const;
    int liczbaPLA(const QString& pole) const;
};

// A row of PLA left out because its row in another month table is missing.
struct BrakWiersza {
    QString lista;
    QString tabela; // "PLB", "PLS" or "PLD"
    bool operator==(const BrakWiersza&) const = default;
};

// The employee's rows of one month, in order of list symbol. A month without a row in the
// register of payroll months has no rows; one the register holds whose table the file lacks
// or holds as anything but an ordinary table is refused naming the table
// (db::checkMonthTables), never read as a month without rows.
struct MiesiacOkresu {
    int rok = 0;
    int mies = 0;
    bool wRejestrze = false;
    // The month's component masks from PLACE (bit n-1 for component n): plus components
    // active and counted to gross, minus components likewise.
    std::int64_t akt_sp = 0, br_sp = 0, akt_sm = 0, br_sm = 0;
    std::vector<WierszOkresu> wiersze;
    std::vector<BrakWiersza> braki;
};

MiesiacOkresu WierszeMiesiaca(db::Database& db, int prcId, int rok, int mies);

// The months from (rokOd, miesOd) to (rokDo, miesDo), both included, in calendar order.
std::vector<MiesiacOkresu> ZbierzOkres(db::Database& db, int prcId, int rokOd, int miesOd, int rokDo, int miesDo);

// The revenue of a row for the yearly tax forms: the amounts of the plus components active
// and counted to gross in its month, less the minus components active and counted to
// gross. May be negative.
Currency PrzychodWiersza(const MiesiacOkresu& m, const WierszOkresu& w);

// One employee's totals of a period for the yearly tax forms (PIT-11, PIT-40): every row
// of every list of each month, exact money, nothing rounded.
struct SumyOkresuPlac {
    Currency przychod;            // PrzychodWiersza
    Currency koszty, zaliczka;    // PLA.Kup, PLA.Podatek
    Currency feprc, frprc, fcprc; // the employee's contributions, kept apart
    Currency ubzdr, ubzdrNal;     // PLB.Ubzdr, PLB.ubzdr_nal
    // The minus components named as contributions to organisations the employee must
    // belong to (PIT-40's setting 550): each named component once per row, in the months
    // it is active, whether or not it counts to gross.
    Currency skladkiOrganizacji;
    std::vector<BrakWiersza> braki; // the rows left out, month after month
    Currency skladki() const { return feprc + frprc + fcprc; }
};

// `odliczenia`: the numbers (1-15) of the minus components summed into
// skladkiOrganizacji; 0 is an empty slot and a number named twice counts once.
SumyOkresuPlac SumujOkresPlac(db::Database& db, int prcId, int rokOd, int miesOd, int rokDo, int miesDo,
                              const std::array<std::int16_t, 4>& odliczenia = {});

// The amounts of the minus components of `odliczenia` active in the row's month.
Currency SkladkiOrganizacjiWiersza(const MiesiacOkresu& m, const WierszOkresu& w,
                                   const std::array<std::int16_t, 4>& odliczenia);

// The month `ile` months before (rok, mies): (2002, 1) and 1 give (2001, 12).
std::pair<int, int> MiesiacWstecz(int rok, int mies, int ile);

} // namespace payroll
