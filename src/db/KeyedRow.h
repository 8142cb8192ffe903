#pragma once
// A row read by its key and written back by it (a register's record, a tax form's working
// record): the checked path of every write of a row read from the file (the one a
// recordset's send takes). What the file held in each column when the row was read is
// kept exactly as stored, with the row's row id; a write reaches the row at that row id
// holding the key values read (the table's own key index, primary key, first unique index or
// a month table's key index; where another row holds them too, every column is checked), and the
// caller's own condition. A change sends only the columns that differ from what the window
// shows (RowBaseline::shown): a column whose value differs from what was shown is the
// clerk's change, checked (the file must still hold it as read); a column left as shown
// that the file holds otherwise (an empty box over a stored no value) is written only
// where the file still holds it as read, never checked, so another desk's value there
// stays. A deletion checks every column. Otherwise DataError::conflict, with the details of
// the row (DataError::conflicts), nothing of the statement stored, and the baseline read
// again from the file (the caller shows the fields anew); after a save the baseline is what
// the file holds now, so a second save of the same row is never refused by the first.
#include "db/DataError.h"
#include "db/Value.h"

#include <QString>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

struct sqlite3_value;

namespace db {

class Database;
namespace detail {
struct CheckedTable;
enum class Blank : char;
} // namespace detail

class RowBaseline {
public:
    // Whether a row was read (a baseline of no row checks nothing).
    bool read() const { return !columns_.empty(); }
    // The values the window shows of some columns, as a save would bind them when left as
    // they are (a stored no value shown as an empty text, say): a save sends a column only
    // when its value differs from the stored one, checked only when it differs from these
    // (from the stored one for a column not given).
    void shown(const std::vector<std::pair<QString, Value>>& values);
    // A column's value as read, as its declared kind reads it (a recordset's reading): a
    // window that shows these shows the very reading its save is checked against. Null for
    // a column the table does not have or a baseline of no row.
    Value value(const QString& column) const;
    // Takes `columns` as `later`, a reading of the same row since, holds them (what was
    // noted as shown of them dropped): the program's own computation from the file that a
    // write stored there (a form's totals) is then as read here, and no save of this
    // baseline takes it for another desk's change.
    void takeFrom(const RowBaseline& later, const std::vector<QString>& columns);

private:
    friend RowBaseline readBaseline(Database&, const QString&, const QString&, const std::vector<Value>&);
    friend void updateChecked(Database&, const QString&, RowBaseline&, const std::vector<std::pair<QString, Value>>&,
                              const QString&, const std::vector<Value>&);
    friend void deleteChecked(Database&, const QString&, const RowBaseline&, const QString&, const std::vector<Value>&);
    struct Column {
        std::shared_ptr<sqlite3_value> stored; // the value as the file held it, exactly
        std::optional<Value> shown;            // the value as the window shows it, when noted
    };
    int at(const QString& column) const; // -1: no such column
    // Read again after a refused deletion too (deleteChecked takes the baseline as const).
    mutable std::shared_ptr<const detail::CheckedTable> table_;
    mutable qint64 rowid_ = 0;
    mutable std::vector<Column> columns_; // in the table's order
    mutable bool gone_ = false;           // read again after a refusal: the file no longer holds the row
    mutable bool shared_ = false;         // another row held its key values when it was read: a write
                                          // checks every column
    mutable QString twins_;               // the other rows that held its key values when it was read, by the
                                          // columns they held otherwise (detail::twinsRead; null: none)
    mutable QString shape_;               // the table as the texts of its checked writes depend on it
                                          // (its name, columns and key): names them among those kept
    // After a refusal: the row as the file holds it now, or, where it holds none, the row as
    // read marked gone (every later write of it is refused).
    void readAgain(Database& db, const QString& table, const QString& where, const std::vector<Value>& params) const;
    ConflictRow goneRow() const; // the details of a refusal of a row gone
    // Each column's value read as the checked texts mark it (detail::blankAsRead), which
    // names the text among those kept.
    detail::Blank blank(int column) const;
    std::vector<detail::Blank> blanks() const;
    // The refusal of a write of the row (`yours`: the columns it set Checked, by position,
    // with their values), with its details; the baseline is read again (readAgain).
    DataError refusal(Database& db, const QString& table, const QString& where, const std::vector<Value>& params,
                      const std::vector<std::pair<int, Value>>& yours, const QString& sql) const;
};

// The baseline of every column of the first row of `table` + `where` (" WHERE ..." with its
// values bound from `params`); none read when there is no such row.
RowBaseline readBaseline(Database& db, const QString& table, const QString& where, const std::vector<Value>& params);

// Sets the columns of `values` that differ from what `baseline` read, in the row read that
// `where` still finds, as told above (one statement); with nothing to set, only checks that
// the row is still there. DataError::conflict otherwise. The baseline then holds what was
// stored. Without a row read, every column of `values` is set in the rows of `where`.
void updateChecked(Database& db, const QString& table, RowBaseline& baseline,
                   const std::vector<std::pair<QString, Value>>& values, const QString& where,
                   const std::vector<Value>& params);

// Deletes the row read, still found by `where`, while every column holds what `baseline`
// read (one statement); DataError::conflict when it is not so, the row gone included. Its
// details name every column the file holds otherwise (the value read as `yours`, the file's
// as `inFile`), so that the refusal shows what the other desk changed.
void deleteChecked(Database& db, const QString& table, const RowBaseline& baseline, const QString& where,
                   const std::vector<Value>& params);

} // namespace db
