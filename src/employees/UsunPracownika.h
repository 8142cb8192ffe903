#pragma once
// Deletion of an employee ("&Usuń" of the employee file window): two questions, the second
// naming the person and saying whether family members go too; then his family rows
// (RODZINA) and his row of each of the five employee tables are deleted by his number,
// in one transaction. Rows of other tables that carry the number (payroll months,
// registers, contracts, calendars) stay.
#include "db/SharedRecordsets.h"
#include "ui/Dialogs.h"

#include <QString>

namespace db {
class Database;
}

namespace employees {

inline const QString TekstCzyUsunac = QStringLiteral("Czy na pewno usunąć wybranego pracownika ?");
inline const QString TytulOstrzezenie = QStringLiteral("Ostrzeżenie !");

// The warning: "Pracownik " surname " o numerze " number, then whether family members go
// with him, the reminder about payroll lists and days off, and "Czy kontynuować ?".
QString TekstOstrzezeniaUsuniecia(const QString& nazwisko, int nr, bool zRodzina);

// Deletes the rows of rsRODZINA (open on the person's family rows) and employee `nr`'s row
// of PRACDP, PRACSK, PRACINF, PRACPR and PRACZUS, found by his number, in that order. One
// transaction opened before the first deletion: on a failure every table and recordset is
// as before and db::DataError is thrown.
void UsunDanePracownika(db::Database& db, db::SharedRecordsets& rs, int nr);

// The whole deletion of the listed employee `nr` with surname `nazwisko` (as listed). True
// when he was deleted; false on No to either question or a failed deletion (reported).
// rsRODZINA is opened on his family rows for the questions and closed again on every path.
bool UsunPracownika(db::Database& db, db::SharedRecordsets& rs, ui::Dialogs& dialogs, const QString& nazwisko, int nr);

} // namespace employees
