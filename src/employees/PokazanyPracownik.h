#pragma once
// The employee shown in the employee file window. The window remembers his number and
// reaches his rows by that key before every show and every save, whatever rows the shared
// recordsets stand on after another window or the picker moved them; so a page and the
// notes are always written into his rows and nobody else's.
#include "db/SharedRecordsets.h"

#include <QString>
#include <array>

namespace employees {

// The five shared employee recordsets in the order the program writes them, the order of
// EmployeeTables: PRACDP, PRACSK, PRACINF, PRACPR, PRACZUS.
std::array<db::Recordset*, 5> RecordsetyPracownika(db::SharedRecordsets& rs);

// Puts the five shared employee recordsets on employee `nr`, each searched from its first
// row, in the order PRACDP, PRACSK, PRACINF, PRACPR, PRACZUS. Nothing is remembered or
// restored: a recordset without the employee is left at its end. True when PRACDP stands
// on his row (the condition for saving a page).
bool UstawNaPracowniku(db::SharedRecordsets& rs, int nr);

// Writes the notes box into `inf_opis` of employee `nr` and sends PRACINF. Without a PRACINF
// row of the employee nothing is written. Throws db::DataError when the send fails.
void ZapiszInfo(db::SharedRecordsets& rs, int nr, const QString& tekst);

// The leave rule of a number box: a text that is not a number by the Polish numeric test
// (conv::isNumeric: blanks around, a sign, a decimal comma; "" is not a number) becomes
// `domyslna` in plain digits; a number stays as typed ("12,5" stays "12,5").
QString SprawdzLiczbe(const QString& tekst, int domyslna);

} // namespace employees
