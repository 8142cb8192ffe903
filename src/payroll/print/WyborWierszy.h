#pragma once
// Which payroll rows of a month a payroll printout takes, and the rules every one of them
// shares: the list symbol (only when several lists a month are in use, setting 69), the
// department and the employee. The department rule is one for the lines written into the
// work tables and for the report queries alike: the employee's department in the
// personnel records, trimmed and in Polish upper case, equals the department typed, in
// Polish upper case (the typed text is not trimmed, so a trailing blank matches nobody).
// An employee counts as in the personnel records when each of PRACDP, PRACPR, PRACZUS,
// PRACSK and PRACINF has his row.
#include "db/Value.h"

#include <QHash>
#include <QString>
#include <vector>

namespace db {
class Database;
}

namespace payroll {

struct WyborWierszy {
    QString lista; // one list symbol; "" takes every list
    QString dzial; // the department as typed; "" takes every department
    int prcId = 0; // one employee; 0 takes all
};

// The list symbol a printout filters by: `symbol` when several lists a month are in use
// and it is not a blank; "" (every list) otherwise.
QString ListaDoWyboru(bool aktOpWieluList, const QString& symbol);

// The department rule above; an empty `wybrany` takes everybody.
bool DzialPasuje(const QString& dzialPracownika, const QString& wybrany);

// The employees of the personnel records with their department (PRACPR's dzial as stored).
QHash<int, QString> PracownicyKadr(db::Database& db);

// The numbers of the employees of `kadry` whose department passes the rule, in order.
std::vector<int> PracownicyDzialu(const QHash<int, QString>& kadry, const QString& dzial);

// A query text with its bound values.
struct TekstZapytania {
    QString sql;
    std::vector<db::Value> params;
};

// The parent rows of the detailed payroll list and of the receipts (command ListaPlac):
// PLA and PLB of the month joined by employee and list, 29 columns in their fixed order,
// in order of employee and list. The department is looked up as `DzialPasuje` says.
TekstZapytania TekstListaPlac(db::Database& db, int rok, int mies, const WyborWierszy& wybor);
// The rows of payroll list layout 2 (22 columns) and layout 3 (8 columns).
TekstZapytania TekstListaPlac2(db::Database& db, int rok, int mies, const WyborWierszy& wybor);
TekstZapytania TekstListaPlac3(db::Database& db, int rok, int mies, const WyborWierszy& wybor);

} // namespace payroll
