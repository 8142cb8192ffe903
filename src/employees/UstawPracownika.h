#pragma once
// Employee positioning: puts the five shared employee recordsets on one employee. Every
// reader of an employee's fields calls it first; only after Found are the current rows
// the employee's rows.
#include "db/SharedRecordsets.h"

namespace employees {

enum class UstawStatus : int {
    Found = 0,       // all five recordsets on the employee's rows
    NoEmployees = 1, // PRACDP holds no row; nothing moved
    NotFound = 2,    // missing from at least one table; previous rows restored
};

// Looks the number up in PRACDP, PRACPR, PRACZUS, PRACSK and PRACINF (each from its first
// row). When it is missing anywhere, each recordset that stood on a row goes back to it;
// one that stood on no row stays where the search left it. When PRACDP has rows but one of
// the other four tables has none at all, the result is NotFound and nothing moves.
UstawStatus UstawPracownika(db::SharedRecordsets& rs, int numer);

} // namespace employees
