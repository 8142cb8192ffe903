#pragma once
// The yearly attendance card of one employee ("Karta ewidencji obecności w pracy"): a
// one-character code for every day of the year (working day, day off, sick leave, a kind
// of leave, a day the month lacks), twelve counts of absence days per month and a header
// with the employee, the organisational units and the annual leave due, used and left.
//
// The card is built from the leave register URL, the sick-leave register ZW and a
// days-off calendar (the employee's own when asked and present, else the general one) into
// the work tables KAREW (its header, one row) and KAREW2 (its twelve months, keyed by
// PRCID and MC), which hold only the card last built. The window edits the header and the
// counts; they reach only the printout.
//
// The codes come from settings 210-219 (Stale::SymbolKarty): [0] working day, [1] day off,
// [2] sick leave, [3..9] leave kinds 0..6. A day the month lacks is "-".
#include <QDate>
#include <QString>
#include <array>
#include <optional>

namespace config {
struct Stale;
}
namespace db {
class Database;
}

namespace absences {

// Twelve months by 31 days; element [m-1][d-1] is day d of month m.
using SiatkaRoku = std::array<std::array<int, 31>, 12>;

// The leave days of employee `prcId` in `rok` from URL: 0 none, else the leave kind + 1.
// Periods in order of first and last day; a later period overwrites an earlier one on the
// same day; a period whose kind is empty (-1 or no value) marks nothing.
SiatkaRoku PobierzUrlopy(db::Database& db, int prcId, int rok);
// The sick-leave days of employee `prcId` in `rok` from ZW: 1 a sick-leave day.
SiatkaRoku PobierzZwolnienia(db::Database& db, int prcId, int rok);

// The code of leave kind + 1: settings 213..219 for 1..7, " " for any other value.
QString PodajS(const config::Stale& stale, int rodzajPlus1);

// One month row of a calendar as the card reads it.
struct MiesiacKalendarzaKarty {
    int prcId = 0;               // 0 the general calendar
    std::array<int, 31> flagi{}; // 0 working day, -1 no such day, other values a day off
    std::array<QString, 31> symbole;
};

struct MiesiacKartyEw {
    std::array<QString, 31> dni; // D1..D31
    int urlop = 0;               // N1: leave days
    int choroba = 0;             // N2: sick-leave days
};

// The codes and counts of month `mies` of `rok`. With a calendar row: an employee's own
// symbol (not empty, not a blank) wins and counts nothing; on a working day sick leave,
// then leave, then the working-day code; "-" for a day the month lacks; on a day off sick
// leave, else the day-off code. Without a row the weekday decides: Sunday sick leave or
// day off; Saturday sick leave, leave when `sobotyUrlopowe` (setting 200), else day off;
// Monday to Friday sick leave, leave, else working day.
MiesiacKartyEw KodyMiesiacaKarty(const config::Stale& stale, int rok, int mies,
                                 const std::optional<MiesiacKalendarzaKarty>& kalendarz, const SiatkaRoku& urlopy,
                                 const SiatkaRoku& zwolnienia);

// Builds the card of employee `prcId` for `rok` afresh: every row of KAREW and KAREW2
// deleted (whoever's card they held), the twelve months and the header written, in one
// transaction. The calendar of a month is the employee's own when `zDniWolnych` and he has
// that month, else the general one, else none. The header: his first name and surname,
// leave due PRACPR.il_zal_url + il_url, leave used the year's leave days, leave left due -
// used when above 0, else 0; an employee not in the file gets "", "" and 0.
void WypelnijKarte(db::Database& db, const config::Stale& stale, int prcId, int rok, bool zDniWolnych);

// The card's header as the window shows and stores it.
struct NaglowekKartyEw {
    int prcId = 0;
    QString imie, naz, znakakt;
    int rok = 0;
    std::array<std::optional<QDate>, 3> oddnia;
    std::array<QString, 3> nazwa;
    std::array<QString, 12> tytuly; // naz1..naz12: the titles of the twelve counts
    int uwyprzys = 0, uwywyk = 0, uwypoz = 0;
    QString uwagi;
};

// The header of the card in KAREW; nullopt when there is none.
std::optional<NaglowekKartyEw> CzytajNaglowekKarty(db::Database& db);
// Stores the editable fields of `n` (file reference, units, titles, leave figures, notes)
// into the header row of card n.prcId.
void ZapiszNaglowekKarty(db::Database& db, const NaglowekKartyEw& n);

using IlosciMiesiaca = std::array<double, 12>; // N1..N12

// The twelve counts of month `mc` of card `prcId`; nullopt when the row is missing.
std::optional<IlosciMiesiaca> CzytajMiesiacKarty(db::Database& db, int prcId, int mc);
// Stores them by key; false when the row is missing.
bool ZapiszMiesiacKarty(db::Database& db, int prcId, int mc, const IlosciMiesiaca& n);

// The boxes' leave rules. A count box: a non-numeric text becomes "0", else it stays. A
// leave-figure box: a numeric text is rewritten as the number's plain text, another text
// stays. A from-day box: a date becomes "dd-mm-yyyy", anything else "".
QString IloscPoWyjsciu(const QString& tekst);
QString UrlopPoWyjsciu(const QString& tekst);
QString OddniaPoWyjsciu(const QString& tekst);
// What a count box and a leave-figure box store: the number typed, 0 when it is none (a
// leave figure rounded half to even to a whole number, 0 beyond the 16-bit range).
double IloscDoZapisu(const QString& tekst);
int UrlopDoZapisu(const QString& tekst);
// A count as a box shows it: "5", "2,5".
QString TekstIlosci(double n);

// The month after (krok 1) or before (krok -1) `mies`, December and January meeting.
int MiesiacObok(int mies, int krok);

} // namespace absences
