#pragma once
// The days of an employee's payroll month: working days, worked Saturdays and Sundays,
// leave days split by kind, sick-leave days and other days off, counted from a days-off
// calendar and the two absence registers; and their store into the employee's rows of
// the month (PLA and PLB followed by yyyymm), reached by his number and list symbol.
//
// The payroll-list window calls Przelicz_Dni for the shown employee, writes the counts into
// the boxes of its page "Czas pracy" (Teksty) and stores the boxes with WpiszDni.
#include <QString>
#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace db {
class Database;
class NewRow;
class Recordset;
} // namespace db
namespace ui {
class Dialogs;
}
namespace config {
struct Stale;
}

namespace absences {

// The answers of a batch run, kept by the payroll-list window and emptied before each run.
struct OdpowiedziDni {
    std::optional<bool> OdpDniPrac;       // whether days are counted at all
    std::optional<bool> OdpKalendarzPrac; // whether the employees' own calendars are used
};

struct DniMiesiaca {
    int robocze = 0;              // calendar working days from Monday to Friday
    int soboty = 0;               // Saturdays the calendar has as working days
    int niedziele = 0;            // Sundays the calendar has as working days
    int urlop = 0;                // leave days, all kinds
    int l4 = 0;                   // sick-leave days
    int inne = 0;                 // other days off
    std::array<int, 7> rodzaje{}; // leave days by kind (Rodzaj 0..6)
    bool operator==(const DniMiesiaca&) const = default;
};

// Counts the days of month `rok`-`mies` for employee `prcId`. With `AUTO` (a batch run) its
// two questions are asked at most once per run (answers kept in `odp`), the fall-back to
// the general calendar is taken without asking and no message is shown. nullopt when the
// count ends without a result (registration of worked days off, answer No, a leave and a
// sick leave on the same day, an empty calendar): then nothing is to be written. A month
// missing from the chosen calendar gives all counts 0.
std::optional<DniMiesiaca> Przelicz_Dni(db::Database& db, ui::Dialogs& dialogs, const config::Stale& stale,
                                        OdpowiedziDni& odp, bool AUTO, int rok, int mies, int prcId);

// The days-off calendar as a batch run reads it, once for all its employees: whether the
// calendar holds any month at all, and the general calendar's month (nullopt when it lacks
// the month).
struct KalendarzMiesiaca {
    bool pusty = true;
    std::optional<std::array<int, 31>> ogolny;
};
KalendarzMiesiaca CzytajKalendarz(db::Database& db, int rok, int mies);

// Who has any period in the leave register URL and in the sick-leave register ZW, read once
// by a batch run (the run writes no period): an employee missing from a list has no period
// in that register, so his turn reads none of it.
struct OsobyZOkresami {
    std::vector<int> url, zw; // employee numbers, ascending
    bool maUrlopy(int prcId) const { return std::binary_search(url.begin(), url.end(), prcId); }
    bool maZwolnienia(int prcId) const { return std::binary_search(zw.begin(), zw.end(), prcId); }
};
OsobyZOkresami CzytajOsobyZOkresami(db::Database& db);

// Przelicz_Dni with the calendar read by the run (`kalendarz` of the same month); an
// employee's own calendar month is read at his turn, and his periods when `okresy` (read by
// the run) has him.
std::optional<DniMiesiaca> Przelicz_Dni(db::Database& db, ui::Dialogs& dialogs, const config::Stale& stale,
                                        OdpowiedziDni& odp, bool AUTO, int rok, int mies, int prcId,
                                        const KalendarzMiesiaca& kalendarz, const OsobyZOkresami* okresy = nullptr);

// The texts of the boxes of the page "Czas pracy".
struct TekstyDni {
    QString Dnirob, Soboty, Niedziele, Czasnaurl, Czasnl4, Innewolne;
    // txtSwrech, txtZasrodz, txtZaspor, txtZaspiel, txtZaspogrz, txtZaswych, txtSwrech2,
    // txtZaspogrz2
    std::array<QString, 8> zasilki;
    // by leave kind 0..6: txtWypocz, txtBezpl, txtOkol, txtInnyurl, txtWychow, txtOpiekand,
    // txtInnaprzer
    std::array<QString, 7> rodzaje;
};

// The boxes after a count: each count as plain digits; the benefit boxes keep `zasilki`.
TekstyDni Teksty(const DniMiesiaca& dni, const std::array<QString, 8>& zasilki);

// Stores the boxes into the employee's PLA and PLB rows of the month and list `lista`, in
// one transaction; each value is the leading number of its box (0 when the text does not
// begin with a number, "12abc" -> 12), dn_pr the sum of working days, Saturdays and
// Sundays. False, with nothing written, when the employee has no row of that list; a month
// the file holds as locked (its PLACE row's akc "T", read in the store's transaction) is
// read-only: nothing written, DataError of the cause MonthLocked.
bool WpiszDni(db::Database& db, int rok, int mies, int prcId, const QString& lista, const TekstyDni& t);
// The same store into the rows the open month recordsets `pla` and `plb` of month
// `rok`-`mies` stand on (the payroll-list window's rsPLA and rsPLB, on the shown employee),
// so that what they show stays what is stored. False, with nothing written, unless both
// stand on rows of one key; a month locked in the file as above.
bool WpiszDni(db::Database& db, int rok, int mies, db::Recordset& pla, db::Recordset& plb, const TekstyDni& t);
// The values of that store set on the rows `pla` and `plb` stand on and left pending, for
// a batch run that sends the employee's rows once at the end of his turn and has checked
// the month's lock (MiesiacZablokowany) itself. False, with nothing set, unless both stand
// on rows of one key.
bool UstawDni(db::Recordset& pla, db::Recordset& plb, const TekstyDni& t);
// The same for the counts `dni` as Teksty would put them in the boxes, the benefit boxes
// keeping the values of the row `pla` stands on; the counts go in as numbers.
bool UstawDni(db::Recordset& pla, db::Recordset& plb, const DniMiesiaca& dni);
// The same values set on new rows of `pla` and `plb` before they are added (`wPLA` and
// `wPLB`, Recordset::newRow(values), the benefit counts read from `wPLA`): added, they are
// the rows UstawDni would leave on them once added. False, with nothing set, unless both
// hold one key.
bool UstawDni(const db::Recordset& pla, db::NewRow& wPLA, const db::Recordset& plb, db::NewRow& wPLB,
              const DniMiesiaca& dni);
// Whether month `rok`-`mies` is locked: its PLACE row's akc is "T" in either case.
bool MiesiacZablokowany(db::Database& db, int rok, int mies);

} // namespace absences
