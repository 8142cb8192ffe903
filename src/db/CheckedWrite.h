#pragma once
// Internal to the data layer: the one checked path of every write of a row read from the
// file, shared by the recordsets' sends (RecordsetSend.h) and the keyed rows (db/KeyedRow.h).
//
// A write reaches the row it read by the row id together with the key values read (the
// table's own key index, or else its primary key, or else its first unique index, or else a
// month table's key index),
// and only while the columns it checks still hold what was read, compared as stored
// (`c IS ? COLLATE BINARY`, bound with the value read or, where the reading converted it,
// with a copy of the file's own value: StoredValue.h). The same statement checks that no
// other row holds those key values; where one does, or the key as read holds a NULL (which
// tells no row), every column is checked for that write. So is every column of a row whose
// key another row held when it was read (a key not unique, as a month table's: keyShared),
// and of every row of a table without a key, at each of its writes: such a row may be told
// from the other only by its row id, which a rebuild may give the other row once this one's
// key has changed, and which another program may give a row of its own at any time. A
// column written only where the file still holds it as read (Touch::SetIfAsRead) is never
// checked: `c = CASE WHEN c IS <as read> COLLATE BINARY THEN <value> ELSE c END`, so another
// desk's value there is kept and never the cause of a refusal, but where it alone tells the
// row: where the row is told by its columns (no key, or a key holding a NULL as read or held
// by another row) and another row holds the values read in every other column, such columns
// as read are part of the row's identity, and a save whose row differs in them is refused
// (a renumbering may have put that other row at this row's id). A write
// that meets no such row is refused (DataError::conflict), with what the file holds now of
// each row refused (rowNow, conflictOf).
//
// Statements number their values: ?1 the row id, ?(2+i) column i as read, ?(2+n+i) column
// i's new value (n columns); a caller's own condition follows with its "?" after them.
#include "db/DataError.h"
#include "db/StoredValue.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace db {
class Database;
}

namespace db::detail {

class Statement;

// The table a checked write reaches: its columns in the order of the row's values, their
// kinds as read, its key.
struct CheckedTable {
    QString table;
    QStringList columns;
    std::vector<Kind> kinds;
    std::vector<char> key; // per column, 1 for a column of the key; empty: the table has none
    bool unique = false;   // the key is the primary key or a unique index: no two rows hold one key
                           // without a NULL
    int alias = -1;        // the column that is SQLite's row id (INTEGER PRIMARY KEY), if any
    int size() const { return int(columns.size()); }
    bool keyed(int i) const { return !key.empty() && key[size_t(i)] != 0; }
};

// The table's key columns, each column of `columns` marked. A table the program declares a
// key for (declareKeys: SZ_PL's NR, PLACE's month, ...) is keyed by the index that is that key
// by its definition (keyIndexOf), whatever its name and whatever other index the file holds,
// and has no key (empty: every column checked) without one. Another table: its primary key;
// or else its first unique index (by name); or else the key index of a month's table (not
// unique, named after the table with "_KLUCZ"); each made of columns alone; none (empty)
// otherwise. `unique` tells whether no two rows may hold one key.
std::vector<char> tableKey(Database& db, const QString& table, const QStringList& columns, bool& unique);

// An expression of the row `outer` (a table's name, or its alias in the statement) telling
// whether another row of the table holds its key values (always, in a table without a key:
// its row is told by its values alone); empty where the key is unique, whose NULLs the
// check of a write itself sees.
QString keyShared(const CheckedTable& t, const QString& outer);

enum class Touch : char { Keep, Set, SetIfAsRead };

// What the value read of a column compared by the rule of a blank box (no value where the
// empty text or 0 was read, or the other way round, is as read) is to that rule: a blank (no
// value, the empty text of a text column, 0 of a number's), no blank, or not told. A checked
// text made for the marks of the values read compares each column by the rule's one part that
// can hold for its value, which holds exactly where the whole rule does; one made without
// them (Unknown) tells the value read in the statement. Where the text is kept for the next
// write, the marks are part of what it is kept by.
enum class Blank : char { Unknown, No, Yes };
Blank blankAsRead(const CheckedTable& t, int column, ::sqlite3_value* asRead);

// A checked statement's text, and which of its numbered values it takes.
struct CheckedText {
    QString sql;
    std::vector<char> asRead;  // per column: compared with its value as read
    std::vector<char> newOnes; // per column: set to a new value
    int lastParam = 1;         // the largest number of a value in the text
    // The same columns listed, in their order: a caller binding the values as read and the
    // new values walks these rather than every column of the table.
    std::vector<int> asReadColumns, newColumns;
    // An update that checks every other column unless the row is its own (its key holds no
    // NULL and no other row holds it): the same update for a row that is its own, which
    // binds only the values it compares. Sent first, it changes the row exactly where the
    // whole statement would change it as its own; where it changes no row, the whole
    // statement decides. None for any other statement, or one with a caller's condition.
    std::shared_ptr<const CheckedText> own;
};

inline int asReadParam(int column) { return 2 + column; }
inline int newParam(const CheckedTable& t, int column) { return 2 + t.size() + column; }

// UPDATE of the columns `touch` sets, where the row read still holds the key and the columns
// `checked` (per column) as read; `extra` (a condition with "?" values, no WHERE) narrows
// it further; `back` (per column, may be empty) the columns the statement gives back as
// stored (RETURNING). `identified`: the row at the row id was found to be the row read by
// the same transaction before (a batch checked row by row before its first write), so that
// whether another row holds its key now (which the batch's own writes may have made so) is
// not asked again: the row id, the key and the columns `checked` alone.
// `blanks` (per column, may be empty): the values read marked as blankAsRead marks them.
// `twinAtRead`: another row held the row's values in every column but those set
// Touch::SetIfAsRead when the row was read (twinAtRead below): those columns as read are then
// part of the row's identity, checked on every path of the statement.
CheckedText checkedUpdate(const CheckedTable& t, const std::vector<Touch>& touch, const std::vector<char>& checked,
                          const QString& extra = {}, const std::vector<char>& back = {}, bool identified = false,
                          const std::vector<Blank>& blanks = {}, bool twinAtRead = false);
// DELETE of the row read, while every column holds what was read.
CheckedText checkedDelete(const CheckedTable& t, const QString& extra = {}, const std::vector<Blank>& blanks = {});
// Whether the row read still holds the key and the columns `checked` as read: the condition
// of checkedUpdate (every column's: of checkedDelete) alone, as SELECT 1. `soft` (per column,
// may be empty): the columns the update writes Touch::SetIfAsRead, left out as it leaves them.
CheckedText checkedStillAsRead(const CheckedTable& t, const std::vector<char>& checked,
                               const std::vector<Blank>& blanks = {}, const std::vector<char>& soft = {},
                               bool twinAtRead = false);

// Whether a row had a twin when it was read: another row holding its values in every column
// but those a write sets Touch::SetIfAsRead (`soft`, per column), compared as a check of a
// write compares them (a blank of a column under the rule of a blank box is as another
// blank). Taken as the row is read, so that nothing another program did since (a deletion, a
// rebuild giving the twin this row's id) decides it:
// - twinsRead: an expression of the row `outer` read with it, which lists, for each other row
//   that held its key values (every other row, in a table without a key), the columns it held
//   otherwise ("2,5,|" for one row differing in columns 2 and 5; NULL for none);
// - hadTwin: from that listing, whether one of those rows differed only in soft columns.
QString twinsRead(const CheckedTable& t, const QString& outer);
bool hadTwin(const QString& listing, const std::vector<char>& soft);
// The text of a column's value as read for comparing rows as hadTwin compares them: equal
// texts for values a check of a write takes as the same.
QString comparedAsRead(const CheckedTable& t, int column, const Value& v);

// Binds a column's value as read at a statement's value `index` (counted from 0).
using BindAsRead = std::function<void(Statement& st, int index, int column)>;

// Binds the row id and the values as read that `text` takes.
void bindAsRead(Statement& st, const CheckedText& text, qint64 rowid, const BindAsRead& asRead);

// The row read at `rowid` with its key as read, as the file holds it now.
struct RowNow {
    qint64 rowid = 0;
    std::vector<StoredValue> values; // every column, exactly
    std::vector<char> asRead;        // per column: still as read
    bool own = false;                // at the row id read, and no other row holds its key values (a table
                                     // without a key: at the row id read)
    bool shared = false;             // another row holds its key values (keyShared)
    // A table without a key: the other rows holding its values but in some columns, as
    // twinsRead lists them (twinsAsked: read; the row's twins are then taken from this).
    bool twinsAsked = false;
    QString twins;
};
// Found at that row id with its key values as read, or else, for a table with a key, as the
// one row holding them (its row id renumbered); none when the file no longer holds the row.
std::optional<RowNow> rowNow(Database& db, const CheckedTable& t, qint64 rowid, const BindAsRead& asRead);

// The details of one refused row: its key as read (`asReadValue` of each key column), gone
// when `now` is none, and each field of `yours` (column, the value to be stored) the file
// holds otherwise than read.
ConflictRow conflictOf(const CheckedTable& t, const std::optional<RowNow>& now,
                       const std::function<Value(int)>& asReadValue, const std::vector<std::pair<int, Value>>& yours);

} // namespace db::detail
