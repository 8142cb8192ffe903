#pragma once
// How a statement compares a stored date: as the day the program reads it as, never as the
// text another program may have spelled it in ('2002-8-30', '30-08-2002', '2002-12-31
// 00:00:00' are read as the days they name). Every connection of the program's file has
// the SQL function stored_day(x): the day the program reads a stored value x as (a text, or a
// blob read as a text, by db::Value::toDate's reading), spelled "yyyy-mm-dd" as the program
// stores and binds a date, or NULL where x reads as no date (no value, a number, a text that
// names no day). A range, an order, an equality or a year of a stored date is asked of
// stored_day(column), compared with a date bound as the program binds one (text:
// "2002-12-31" >= "2002-01-01" exactly where the days are so).
//
// The function is the program's own: only its own statements may call it (SQLite refuses it
// inside a file's view, trigger, index or check), so nothing the file holds depends on it
// and another program can go on writing every table.
#include <QString>
#include <initializer_list>

struct sqlite3;

namespace db {

// "stored_day(<column>)": the column's stored date as the program reads it, for a statement's
// text (`column` as the statement names it: "Data", "U.data_wyp").
QString storedDay(const QString& column);
// An ORDER BY's terms putting rows in the order of the days of `columns` as the program reads
// them, the first column first, and rows of the same days in the order of the columns' stored
// values: "stored_day(Data), stored_day(data_do), Data, data_do".
QString inOrderOfDays(std::initializer_list<QString> columns);

namespace detail {

// Defines stored_day on a connection the program opened (Database's opening); false where
// SQLite refused it.
bool addStoredDay(sqlite3* c);

} // namespace detail
} // namespace db
