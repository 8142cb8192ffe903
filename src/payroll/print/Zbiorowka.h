#pragma once
// The collective summary: the payroll rows of one month, or of a range of months of one
// year, of the chosen lists and department, totalled into a sheet of 47 lines (NR 0-46) in
// the work table TEMP: the 30 plus and 15 minus components side by side, then the
// contribution bases, gross, net, costs, tax, additions, deductions, the amounts to pay in
// cash and by transfer, the contributions by fund and the health insurance. Amounts are
// exact money, written as "1234,50 zł" only on the sheet.
//
// The months are walked through the month-access routines over recordsets of the summary's
// own (the payroll-list window's stay as they are). Each month's rows count towards the
// bases by that month's flags: its own copy of the definitions when it is locked, the
// current definitions otherwise.
#include "core/month/DostepPlac.h"
#include "payroll/Skladniki.h"

#include <QString>
#include <array>
#include <vector>

namespace db {
class Database;
}

namespace payroll {

struct ZadanieZbiorowki {
    int rok = 0;
    int odMies = 0;
    int doMies = 0;
    QString symbole; // one character per list; "" or " " for every list
    QString dzial;   // as typed; "" for every department
};

using WierszArkusza = std::array<QString, 6>; // tekst0 .. tekst5

struct WynikZbiorowki {
    std::int32_t wierszy = 0; // payroll rows taken
    // The status of the last request to the month access: BrakMiesiaca when the last month
    // of the range is not registered; Znaleziono when no month was asked for.
    core::PlaceStatus ostatni = core::PlaceStatus::Znaleziono;
    std::vector<core::BrakRekordu> braki; // PLA rows left out for a missing partner
    std::vector<WierszArkusza> arkusz;    // the 47 lines; empty when no row was taken
};

// Totals the rows and makes the sheet; reads only. `biezace` are the current definitions.
WynikZbiorowki ZbierzZbiorowke(db::Database& db, const Skladniki& biezace, const ZadanieZbiorowki& z);

// Empties TEMP and writes the sheet's lines (none for an empty sheet): one transaction.
void ZapiszArkusz(db::Database& db, const std::vector<WierszArkusza>& arkusz);

// The message when no row was taken: "Nie znaleziono miesiąca." when the last request
// found no month, "Nie znaleziono podanej listy lub działu." otherwise.
QString KomunikatPustejZbiorowki(core::PlaceStatus ostatni);

// The captions of the sheet's header.
QString TytulZbiorowki(int rok, int odMies, int doMies);
QString SymboleZbiorowki(const QString& symbole);
QString DzialZbiorowki(const QString& dzial);

} // namespace payroll
