#pragma once
// Internal to the data layer: a value exactly as the file stores it, for the check of a
// save (db/CheckedWrite.h). A save compares a column with what was read there by its
// storage class and bytes (`c IS ? COLLATE BINARY`), bound with that very value; a value
// the reading gave back as the file keeps it is bound from the value read, and only one
// the reading converted (a BLOB, a text that is no UTF-8, money kept as a real, a number
// in a text column) is kept as a copy of the file's own value.
#include "db/Kind.h"
#include "db/Value.h"

#include <memory>

struct sqlite3_value;

namespace db::detail {

class StoredValue {
public:
    StoredValue() = default;
    // A copy of `v` (sqlite3_value_dup), taken before anything reads it otherwise (reading a
    // BLOB as a text turns it into one).
    static StoredValue copyOf(sqlite3_value* v);
    // One kept as a shared pointer (db/KeyedRow.h keeps them so).
    static StoredValue of(std::shared_ptr<sqlite3_value> v)
    {
        StoredValue s;
        s.v_ = std::move(v);
        return s;
    }
    sqlite3_value* get() const { return v_.get(); }
    const std::shared_ptr<sqlite3_value>& shared() const { return v_; }
    explicit operator bool() const { return v_ != nullptr; }
    // The value as a column of `kind` reads it (the reading of a recordset's row).
    Value as(Kind kind) const;

private:
    std::shared_ptr<sqlite3_value> v_; // shared: kept rows are copied for undo
};

// Whether binding `v` (money as its ten-thousandths, a date as its "yyyy-mm-dd" text, NaN as
// no value) gives a value the file's `stored` IS, compared as a save compares them: the
// same storage class and bytes (a whole number and a real of the same value are one
// number to SQLite). Where it does not, the value read is no basis for a check.
bool bindsAs(const Value& v, sqlite3_value* stored);

// SQLite's affinity of a column by its declared type, by SQLite's own rule in its order
// (a type word holding INT, then CHAR/CLOB/TEXT, then BLOB or no type word, then
// REAL/FLOA/DOUB, else NUMERIC). A STRICT table's ANY has none: it keeps what it is given;
// an ordinary table's ANY is NUMERIC.
enum class Affinity { Integer, Text, None, Real, Numeric };
Affinity affinityOf(const QString& declared, bool strictTable = false);

// Whether a value of `kind` bound into a column of the declared type may be stored
// otherwise than bound (a text of digits into a column of
// numeric affinity, a number into a text column): such a column's stored value is read
// back after a write.
bool mayConvert(Kind kind, const QString& declared);

} // namespace db::detail
