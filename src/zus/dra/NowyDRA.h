#pragma once
// A new DRA declaration of a month: the rules of the dialog that asks for its month, year
// and number, and the computation of the row. The contributions are the exact sums of the
// month's payroll rows (every list) and of the contracts of mandate paid out from the
// first to the last day of the month; the benefits paid are the sums of the plus
// components the settings 422, 423 and 424 name. Nothing is rounded.
//
// The month's rows are read once, only the columns summed (core::OdczytMiesiacaPlac: the
// shared payroll recordsets are not moved); the contracts are read through a query of
// their own.
#include "common/Currency.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace core {
struct AppContext;
struct BrakRekordu;
} // namespace core
namespace config {
struct Stale;
}
namespace db {
class Database;
class Recordset;
} // namespace db
namespace payroll {
struct Skladniki;
struct SkladnikiMiesiaca;
} // namespace payroll

namespace zus {

// The leave rules of the dialog's boxes, with today's date: a month that is not a number
// from 1 to 12 becomes today's month; a year that is not a number becomes today's year;
// a number that is not a number becomes "00". A number is written "00", a year "0000".
QString PoprawMiesiacDRA(const QString& tekst, const QDate& dzis);
QString PoprawRokDRA(const QString& tekst, const QDate& dzis);
QString PoprawNumerDRA(const QString& tekst);
// What a box gives the caller: the number its text begins with, rounded half to even to a
// whole 16-bit number (0 out of range).
int WartoscPolaDRA(const QString& tekst);

// The dialog's results: the month, year and number; all 0 after a cancel.
struct DaneDRAIn {
    int DRAInMies = 0;
    int DRAInRok = 0;
    int DRAInNr = 0;
};

// The thirteen totals of a new declaration.
struct SumyDRA {
    Currency feprc, feprd, frprc, frprd, fcprc, fwprd, fwprc, ubzdr, fp, fgsp;
    Currency wypFc; // benefits paid from sickness insurance (setting 422)
    Currency wypFw; // from accident insurance (423)
    Currency wypBp; // from the state budget (424)
};

// Adds the payroll rows of the month to `s`: false (nothing added) when the month is not in
// the payroll register. A month without rows adds nothing. A row whose partner in PLB, PLS
// or PLD is missing is left out and noted in `braki`. The month's copy of the component
// definitions is read into `mies`; a component counts in a locked month by that copy, in
// an open month by the current definitions `skl`.
bool ZsumujPlace(db::Database& db, const config::Stale& stale, const payroll::Skladniki& skl,
                 payroll::SkladnikiMiesiaca& mies, int rok, int miesiac, SumyDRA& s,
                 std::vector<core::BrakRekordu>& braki);
// Adds the contracts of mandate (UZL) paid out in the month, whoever the contractor is.
void ZsumujUmowy(db::Database& db, int rok, int miesiac, SumyDRA& s);
// The ten-digit text of five component numbers: 5, 0, 0, 0, 0 gives "0500000000".
QString NumerySkladnikow(const std::array<std::int16_t, 5>& nr);
// Adds the row of month `rok`-`miesiac`, number `nr` (in the shared recordset of ZUS, which
// must be open) and sends it; the recordset then stands on it. False, nothing added, when the
// file holds that month and number (another desk may have added it since the recordset was
// read): core::DodajJesliWolny.
bool DodajDRA(db::Recordset& rsZUS, const config::Stale& stale, int rok, int miesiac, int nr, const SumyDRA& s);

// Steps of a new declaration after the dialog: refuses a month and number already listed
// and a year outside 1900-9999, asks whether to make a row for a month missing from the
// payroll register, reports the payroll rows left out, adds the row; a month and number
// another desk added meanwhile is refused with the same message as one listed. The register's
// recordset is then read again. The label of the row to show ("20020301": the new row, or
// the other desk's of that month and number), nullopt when nothing was tried. rsZUS is the
// register's open recordset.
std::optional<QString> NowyDRA(core::AppContext& ctx, const DaneDRAIn& d);

} // namespace zus
