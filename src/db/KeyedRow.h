#pragma once
// A row read by its key and written back by it through Database::exec (a register's record,
// a tax form): what the file held in each of its columns when it was read, as the hash a
// recordset's send checks with (storage class and bytes as stored, RecordsetSend.h), so that
// such a save meets the same batch-optimistic check. A change reaches the row only while the
// columns it changes still hold what was read, and sends only those columns (a column the
// other copy changed and this one did not stays as stored there); a deletion only while every
// column does. Otherwise DataError::conflict, nothing of the statement stored. After a save the
// baseline is what the file holds now, so a second save of the same row is never refused by
// the first.
#include "db/Value.h"

#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

namespace db {

class Database;

class RowBaseline {
public:
    // Whether a row was read (a baseline of no row checks nothing).
    bool read() const { return !columns_.empty(); }
    // The values the window shows of some columns, as a save would bind them when left as
    // they are (a stored no value shown as an empty text, say): a save sends a column only
    // when its value differs from these (from the stored one for a column not given).
    void shown(const std::vector<std::pair<QString, Value>>& values);

private:
    friend RowBaseline readBaseline(Database&, const QString&, const QString&, const std::vector<Value>&);
    friend void updateChecked(Database&, const QString&, RowBaseline&, const std::vector<std::pair<QString, Value>>&,
                              const QString&, const std::vector<Value>&);
    friend void deleteChecked(Database&, const QString&, const RowBaseline&, const QString&, const std::vector<Value>&);
    struct Column {
        QString name;        // in lower case
        std::int64_t stored; // the hash of the value as the file held it
        std::int64_t shown;  // the hash of the value as the window shows it
    };
    std::vector<Column> columns_;
};

// The baseline of every column of the first row of `table` + `where` (" WHERE ..." with its
// values bound from `params`); none read when there is no such row.
RowBaseline readBaseline(Database& db, const QString& table, const QString& where, const std::vector<Value>& params);

// Sets the columns of `values` that differ from what `baseline` read, in the rows of `where`,
// while each of them still holds it (one statement); with nothing to set, only that the row is
// still there. DataError::conflict otherwise. The baseline then holds what was stored.
void updateChecked(Database& db, const QString& table, RowBaseline& baseline,
                   const std::vector<std::pair<QString, Value>>& values, const QString& where,
                   const std::vector<Value>& params);

// Deletes the rows of `where` while every column holds what `baseline` read (one statement);
// DataError::conflict when none is so, the row gone included.
void deleteChecked(Database& db, const QString& table, const RowBaseline& baseline, const QString& where,
                   const std::vector<Value>& params);

} // namespace db
