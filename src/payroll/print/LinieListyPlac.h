#pragma once
// The name and value lines of the detailed payroll list and of the pay receipts, written
// into the work table DRUKLP: per payroll row (employee, list) four columns of lines: the
// pay components that are not 0 with the month's names, the employee's contributions and
// the tax, the totals, the day counts. Values are written already formatted ("3000,00 zł",
// days "21"); POZ numbers the lines of a fill from 1 in the order they print. Every fill
// ends with the row PRC_ID 0, which belongs to no payroll row.
#include "payroll/print/WyborWierszy.h"

#include <vector>

namespace db {
class Database;
}

namespace payroll {

struct WynikLinii {
    // The payroll rows (employee, list) left out because their PLA or PLB row is missing.
    std::vector<std::pair<int, QString>> bezWierszy;
    int linie = 0; // lines written, the closing row not counted
};

// Empties DRUKLP and writes the lines of the month's payroll rows (read in order of list
// and employee through a query of its own; PLA and PLB found by both keys) that `wybor`
// takes, then the closing row: one transaction. With `tylkoKadry` (the payroll list) a row
// whose employee is not in the personnel records is left out; without it (the receipts)
// nobody is looked up and the department is not asked.
WynikLinii WypelnijDRUKLP(db::Database& db, int rok, int mies, const WyborWierszy& wybor, bool tylkoKadry);

// The month's names of the plus components 1-30 (its PLACEN row); "" where it has none.
std::vector<QString> NazwySkladnikowMiesiaca(db::Database& db, int rok, int mies);

} // namespace payroll
