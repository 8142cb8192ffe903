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
#include "db/Value.h"

#include <QDate>
#include <QString>
#include <array>
#include <initializer_list>
#include <vector>

struct sqlite3;

namespace db {

// "stored_day(<column>)": the column's stored date as the program reads it, for a statement's
// text (`column` as the statement names it: "Data", "U.data_wyp").
QString storedDay(const QString& column);
// An ORDER BY's terms putting rows in the order of the days of `columns` as the program reads
// them, the first column first, and rows of the same days in the order of the columns' stored
// values: "stored_day(Data), stored_day(data_do), Data, data_do".
QString inOrderOfDays(std::initializer_list<QString> columns);

// What a stored date's text alone tells, before the day is read: a condition, true of every
// stored value of `column` whose day is on or after a day (mayBeOnOrAfter) or on or before it
// (mayBeOnOrBefore), whatever its spelling, and false of every date spelled as the program
// writes it from the first day of the day's century up to the day before it (after: from the
// next year to the end of its century), so that a read which asks the day as well
// (stored_day) reads no day of those rows; with an index whose first columns the read holds
// equal, SQLite may find the rest by its ranges. The text is the same for every day (a
// caller keeps it), its two values, bound in their order, are the day's (textsOnOrAfter,
// textsOnOrBefore). On or after "2002-05-10": (c >= '2002-05-10' OR c < '2000-01-01'); on
// or before it: (c < '2003-01-01' OR c >= '20:'). A text in the range left out is spelled as
// the program writes a date, or names a day on the other side or none: a date spelled day
// first ('05-10-2002', '5-10-2002') sorts outside it, one spelled with a shorter month or day
// ('2002-5-10', '2002-10-5') or a time of day ('2002-05-10 00:00:00') on the side of its day.
// `column` as the statement names it; "+c" compares the stored texts as they are, without the
// column's affinity (a DATE column's NUMERIC affinity would try each bound text as a number at
// every comparison) and without its index.
QString mayBeOnOrAfter(const QString& column);
QString mayBeOnOrBefore(const QString& column);
std::array<Value, 2> textsOnOrAfter(const QDate& day);
std::array<Value, 2> textsOnOrBefore(const QDate& day);

// The ranges of the stored texts of `column` that hold every value whose day is within
// `od`..`do_`, whatever its spelling: "c < ?" (before `od`'s century), "c >= ? AND c < ?" (from
// `od` to `do_`'s next year) and "c >= ?" (past the century's dates spelled year first), each
// with its values. A read asks each on its own (one read each in a UNION ALL), so that SQLite
// reads each as a range of an index whose first columns the read holds equal, and asks the day
// as well (stored_day): the ranges hold the rows of other days spelled otherwise too.
struct TextRange {
    QString sql;
    std::vector<Value> values;
};
std::array<TextRange, 3> textRangesOfDays(const QString& column, const QDate& od, const QDate& do_);

namespace detail {

// Defines stored_day on a connection the program opened (Database's opening); false where
// SQLite refused it.
bool addStoredDay(sqlite3* c);

} // namespace detail
} // namespace db
