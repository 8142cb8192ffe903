#pragma once
// The table of the program's accounts, `UZYTKOWNICY`: one row per user with `Nazwa` (the
// user name, unique without regard to letter case), `haslo` (never the password itself:
// a salted slow hash of it, see Hasla.h) and `Typ` (0 the administrator; otherwise the
// rights bits, 1 personnel "Kadry", 2 payroll "Płace"). The table starts empty; the
// start-up creates the first administrator in it.
#include "db/Schema.h"

#include <vector>

namespace core {

std::vector<db::TableDef> schemaUzytkownikow();

} // namespace core
