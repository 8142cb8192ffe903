#pragma once
// The years the program takes in a date: a date the clerk types into a date picker lies in
// PierwszyRok..OstatniRok, and PierwszyRok is also the first year of a payroll month's
// tables and of a DRA or PIT-4 key (whose years run on to 9999, the widest four digits).
// A stored date outside the range is kept as it is.
namespace common {

inline constexpr int PierwszyRok = 1900;
inline constexpr int OstatniRok = 2099;

} // namespace common
