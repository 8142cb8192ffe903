#pragma once
// A payroll month's own copy of the pay-component definitions, taken when the month is
// created and, at the user's choice, when it is locked: the four flags of every component
// as bit masks in its PLACE row (bit n-1 for plus component n in br_sp, zus_sp, ubzdr_sp,
// akt_sp; bit k-1 for minus component k in br_sm, zus_sm, ubzdr_sm, akt_sm), the 45 names
// in its PLACEN row (component n in column naz_n, minus component k in naz_(30+k)) and the
// ZUS codes of the 30 plus components in its PLACEK row (kod_n), each reached by its name.
// The printouts and declarations of a month read the copy back into the month arrays, so a
// month keeps the names and flags it was paid with after the definitions change.
#include "payroll/Skladniki.h"

#include <QString>
#include <array>

namespace db {
class Recordset;
}

namespace payroll {

// The month arrays, laid out as the definitions' arrays: plus components 1-30, minus
// components 1-15, element 0 unused. They hold the month read last until the next read
// (all flags false and names empty before the first).
struct SkladnikiMiesiaca {
    std::array<bool, 31> AktSpMies{};
    std::array<bool, 31> BrSpMies{};
    std::array<bool, 31> ZusSpMies{};
    std::array<bool, 31> UbzdrSpMies{};
    std::array<QString, 31> NazSpMies{};
    std::array<bool, 16> AktSmMies{};
    std::array<bool, 16> BrSmMies{};
    std::array<bool, 16> ZusSmMies{};
    std::array<bool, 16> UbzdrSmMies{};
    std::array<QString, 16> NazSmMies{};
};

// The column of PLACEN holding the name of component n (1-30 plus, 31-45 minus: 30 + k), and
// that of PLACEK holding the ZUS code of plus component n.
QString KolumnaNazwy(int n);
QString KolumnaKodu(int n);

// Writes the current definitions of SZ_PL (read through rsSZ_PL with the loader's rules; a
// missing row or a Null value throws db::DataError) into the rows the three header
// recordsets stand on: masks rebuilt from 0, names, codes; then sends PLACE, PLACEK and
// PLACEN. The caller positions the three recordsets on one month's rows and holds the
// transaction. rsSZ_PL is left on row 45.
void ZapiszAktualneDane(db::Recordset& rsSZ_PL, db::Recordset& place, db::Recordset& placen, db::Recordset& placek);

// Reads the copy of the month whose rows `place` and `placen` stand on into `out`: a flag is
// set when its bit is set, a Null mask or name reads as 0 or "". Unless both recordsets are
// open and on a row, `out` is left exactly as it was.
void WczytajSkladnikiMiesiaca(const db::Recordset& place, const db::Recordset& placen, SkladnikiMiesiaca& out);

} // namespace payroll
