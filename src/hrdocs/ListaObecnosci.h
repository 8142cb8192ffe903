#pragma once
// The attendance list of a month ("Lista obecności"): every employee of PRACDP in
// ascending number, four to a page, one row per day of the month in which an employee's
// days off read "WOLNY" and his working days stay empty. The pages are built in the work
// tables LSTOBEC (one row per group of four, IDPOZ from 1, the names by position) and
// LSTOBEC2 (one row per group and day), which the printout reads through command
// LstObecnosci.
//
// Days off come from KALENDARZ (flag 0 a working day, -1 no such day, any other value a
// day off): the employee's own month, else the general month (PrcId 0), else the weekday
// rule (Saturdays and Sundays). With `ogolny` every column takes the general month.
#include "hrdocs/FlagiKalendarza.h"

#include <QStringList>
#include <optional>

namespace db {
class Database;
}

namespace hrdocs {

// The day list of one calendar month: entry d-1 for day d of `rok`-`mies` (28 to 31
// entries), "WOLNY" or "". Without a month row, Saturdays and Sundays are "WOLNY".
QStringList OpisDnia(int rok, int mies, const std::optional<FlagiMiesiaca>& flagi);

// Empties and refills LSTOBEC and LSTOBEC2 for `mies`-`rok` in one transaction. The month's
// calendar rows are read once. False, with both tables left as they were, when PRACDP has
// no employee.
bool WypelnijListeObecnosci(db::Database& db, int mies, int rok, bool ogolny);

// The page heading of the list: "Październik 2001".
QString NaglowekListyObecnosci(int mies, int rok);

} // namespace hrdocs
