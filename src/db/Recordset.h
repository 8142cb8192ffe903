#pragma once
// Position rules. A recordset is closed or open. An open one shows a view: its rows that
// pass the filter, in sort order. The cursor is in exactly one of four places: on a row;
// before the start; at the end (past the last row); on a deleted row (the row it stood on
// was deleted and the cursor has not moved since). An empty view is before the start and
// at the end at once. After open, requery, setting and clearing a filter: on the first row
// of the view, at the end when empty. moveFirst on an empty view stays at the end without
// an error. moveNext from the last row goes to the end and stays there; from a deleted row
// to the row that followed it; from before the start to the first row. Reading or writing
// a field with no current row throws DataError.
//
// A recordset is a client-side snapshot of one table or query, read whole at open, edited
// in memory and sent back by updateBatch() in one transaction, all or nothing. Rows of a
// writable recordset are written by the SQLite row id read at open, never by key values.
// Criteria are typed conditions, never SQL text: texts compare ignoring letter case
// (Polish letters included) and nothing else; Null satisfies no condition. Sorting is
// ascending; texts in Polish alphabetical order ignoring case; Null first; stable.
// Find and locate on a field keep an index per field, so keyed lookups stay fast on
// thousands of rows; the view is an order-statistics tree, so moving, positions, adding,
// deleting and sending one row cost O(log n) whatever the size of the table.
#include "db/Kind.h"
#include "db/Value.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace db {

class Database;

enum class Op { Eq, Ne, Gt, Ge, Lt, Le };

// How a field set in a row read from the file is saved (Recordset::setValue).
//   Checked: the clerk's change. The save checks that the file still holds in that field
//     what was read, and is refused whole otherwise.
//   IfStillAsRead: a field the clerk did not change that the window still writes (an empty
//     box over a stored no value, say). It is stored only where the file still holds what
//     was read (SET c = CASE WHEN c IS <as read> THEN <value> ELSE c END): never checked,
//     never a cause of a refusal, and a value another desk stored there stays. Set later
//     as Checked, the field becomes Checked; a Checked field set again this way stays
//     Checked. A value equal to the one read is no change.
// A row of a table without a key is told by its values alone, whether or not the table held
// another row when it was read (a VACUUM numbers the rows anew, another program may put a row
// at its row id): a save of it, a deletion too, compares every column as read and is refused
// where any of them changed, but for the fields a change writes IfStillAsRead, which are
// written there as above and are never the cause of a refusal, with a key or without.
enum class Write { Checked, IfStillAsRead };

// A field named once for conditions repeated many times (the key of an employee's rows):
// a recordset finds it by name at its first use in each opening and keeps the position
// for that opening only, so a condition on it costs no search by name. Each Field has a
// number of its own for the run; declare it once (a static), not per call.
class Field {
public:
    explicit Field(QString name);
    const QString& name() const { return name_; }
    int id() const { return id_; }

private:
    QString name_;
    int id_;
};

struct Cond {
    QString field;
    Op op = Op::Eq;
    Value value;
    int fieldId = -1; // the Field named, when the condition was made from one
};
inline Cond eq(const QString& field, const Value& v) { return {field, Op::Eq, v}; }
inline Cond eq(const Field& field, const Value& v) { return {field.name(), Op::Eq, v, field.id()}; }

struct Filter {
    enum class Mode { AllOf, OneOf };
    Mode mode = Mode::AllOf;
    std::vector<Cond> conds;
};

struct FieldInfo {
    QString name;
    Kind kind = Kind::Text;
    int size = 0;
};

class Bookmark {
public:
    Bookmark() = default;
    bool isValid() const { return row_ >= 0; }
    friend bool operator==(const Bookmark&, const Bookmark&) = default;

private:
    friend class Recordset;
    long long row_ = -1;     // identity of the row within one opening
    long long opening_ = -1; // which opening it belongs to
};

class Recordset;

// A field of a row as read and not changed since, as the recordset keeps it, with no Value
// made: `null` for no value; otherwise `n` holds its number by the field's kind (a whole
// number, money's ten-thousandths, a day's Julian number, a double's bits), and for a text
// field `text` is the text over the recordset's own memory and `n` its place there: one
// place is one text for as long as the opening lasts (one text may have several places).
struct RawField {
    bool null = true;
    std::int64_t n = 0;
    QStringView text;
};

// What Recordset::readRows gives the rows to.
class RowReader {
public:
    virtual ~RowReader() = default;
    // The number of rows that follow, before the first.
    virtual void start(int rows) = 0;
    // A row as read, one field per field of the opening.
    virtual void rawRow(const RawField* fields) = 0;
    // A row changed, added or read again since the opening, its values as readRow gives them.
    virtual void valueRow(const std::vector<Value>& values) = 0;

protected:
    RowReader() = default;
    RowReader(const RowReader&) = default;
    RowReader& operator=(const RowReader&) = default;
};

// A new row's values made for one opening of a recordset (Recordset::newRow(values)), each
// as its column keeps it. A field set is converted as Recordset::setValue converts it (and
// refused alike); Recordset::addNew(NewRow) adds the row without converting it again. It is
// set only while the recordset that made it exists (it reads that recordset's fields).
class NewRow {
public:
    const Value& operator[](int pos) const { return values_.at(size_t(pos)); }
    void set(int pos, const Value& v);

private:
    friend class Recordset;
    const Recordset* owner_ = nullptr;
    long long opening_ = -1;
    std::vector<Value> values_;
};

class Recordset {
public:
    Recordset();
    explicit Recordset(QString name); // the program's name ("rsPRACDP"), for messages
    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    // Writable: every column of one table, optionally restricted by a WHERE text with
    // "?" placeholders and bound values (the text never holds values). Kinds come from
    // the table's declared column types.
    void openTable(Database& db, const QString& table, const QString& where = {},
                   const std::vector<Value>& params = {});
    // The same on the program's own columns of the table: `columns`, in that order, so a
    // position is the list's whatever order the file keeps them in; a column of the file the
    // list does not name is neither read nor written (an added row leaves it to its default),
    // and one the list names that the file lacks is refused at opening and at every reading
    // again (DataError of the cause MissingColumn).
    void openTableColumns(Database& db, const QString& table, const QStringList& columns, const QString& where = {},
                          const std::vector<Value>& params = {});
    // Read-only: any query with bound values; kinds from declared types where the column
    // is a table column, otherwise from the values (or from `kinds` when given, by name).
    void openQuery(Database& db, const QString& sql, const std::vector<Value>& params = {},
                   const std::vector<FieldInfo>& kinds = {});
    // In memory, with no table (the structure dump's lists): columns defined by the
    // program, rows added, edited, found and filtered as in any recordset; updateBatch
    // only accepts the pending changes. saveFile/openFile keep such a list (or the rows
    // of any recordset, pending changes included, in read order) in a file of our own
    // (JSON with the columns' kinds); openFile throws DataError when the file cannot be
    // read as one. saveFile writes through the complete-file writer (common/CompleteFile.h)
    // and throws common::FileWriteError, the old file kept; fileContent is that file's text,
    // for writing several files together.
    void openInMemory(const std::vector<FieldInfo>& fields);
    void openFile(const QString& path);
    void saveFile(const QString& path) const;
    QByteArray fileContent() const;
    void close(); // drops pending changes; closing a closed recordset does nothing
    bool isOpen() const;
    bool isWritable() const; // a table or an in-memory list; false for a query (and when closed)
    void requery();          // same source again; filter and sort kept; only with nothing pending
    // The rows holding `key` (an equality on one field, matched in the file by "=" on its
    // column) read again from the file, the other rows kept as they stand: a row holding it
    // takes the file's values at its row id, as read; one the file no longer holds with that
    // key leaves; one the file holds that the recordset does not joins as read, at its sorted
    // place (a row the recordset holds at that row id under another key moves to it). For a
    // window that shows one group of rows (an employee's) as the file holds them without
    // reading the whole table again. A table's recordset only, with nothing pending and no
    // filter (DataError otherwise); the cursor stays on its row, past a row that left.
    void readAgain(const Cond& key);

    const QString& name() const;
    const QString& table() const; // empty for a read-only query
    Database* database() const;

    // Position (on a closed recordset onRow() is false; the others throw DataError)
    bool bof() const;   // before the start (true on an empty view)
    bool eof() const;   // at the end (true on an empty view)
    bool onRow() const; // on a row: none of the other three places
    bool onDeleted() const;
    void moveFirst();
    void moveNext();
    long long recordCount() const;      // rows of the view; additions count, deletions do not
    long long absolutePosition() const; // 1-based place of the current row in the view, 0 when none

    // Fields (names ignore letter case; positions count from 0 in column order)
    int fieldCount() const;
    const FieldInfo& fieldInfo(int pos) const;
    int fieldIndex(const QString& name) const; // throws on an unknown name
    bool hasField(const QString& name) const;
    Value value(const QString& name) const;
    Value value(int pos) const;
    Value value(const Field& f) const; // its position kept for the opening (Field)
    // value(pos).toMoney(), without a Value made for a field of money read as it stands in
    // the file (the fields of a row read one by one into a calculation).
    Currency money(int pos) const;
    // money(pos[i]) into out[i] for each of the positions (`out` has room for them all), the
    // current row found once: the amounts of a row read together into a calculation.
    void money(std::span<const int> pos, Currency* out) const;
    // The current row's values into `out`, one per field, a text as the recordset keeps it:
    // it may point into the opening's own store, so it is valid only until the recordset is
    // closed or opened again. For rows copied elsewhere at once (a printout's rows), without
    // a copy of every text on the way.
    void readRow(std::vector<Value>& out) const;
    // Every row of the view in view order, as a walk from moveFirst to the end meets them
    // (the cursor stays where it is), each row as read given by its fields as kept: a
    // printout's rows copied whole without a Value made per field.
    void readRows(RowReader& reader) const;
    void setValue(const QString& name, const Value& v, Write w = Write::Checked);
    void setValue(int pos, const Value& v, Write w = Write::Checked);
    // setValue(pos, v, w), without a value made and converted on the way for a field of money
    // set Checked (the amounts of a calculation stored into its row).
    void setMoney(int pos, Currency v, Write w = Write::Checked);
    // Shorthands
    bool isNull(const QString& name) const { return value(name).isNull(); }
    QString text(const QString& name) const { return value(name).toText(); }
    std::int64_t integer(const QString& name) const { return value(name).toInt(); }
    Currency money(const QString& name) const { return value(name).toMoney(); }
    QDate date(const QString& name) const { return value(name).toDate(); }

    // Searching
    // Forward from the current row, the current row included; not found: at the end.
    // From the end or on an empty view: nothing found, no error. From a deleted row:
    // from the row after it.
    bool find(const Cond& c);
    bool findFirst(const Cond& c); // from the first row: the usual keyed lookup
    // First row of the view (sort order) meeting all conditions; otherwise at the end.
    bool locate(std::span<const Cond> all);
    bool locate(std::initializer_list<Cond> all) { return locate(std::span<const Cond>(all.begin(), all.size())); }
    // Without moving the cursor, without touching filter or sort.
    bool exists(std::span<const Cond> all) const;
    bool exists(std::initializer_list<Cond> all) const
    {
        return exists(std::span<const Cond>(all.begin(), all.size()));
    }
    long long count(std::span<const Cond> all) const;
    long long count(std::initializer_list<Cond> all) const
    {
        return count(std::span<const Cond>(all.begin(), all.size()));
    }

    void setFilter(const Filter& f);
    void setFilter(const Cond& c) { setFilter(Filter{Filter::Mode::AllOf, {c}}); }
    void clearFilter();
    bool hasFilter() const;

    // "A, B, C": one to three fields, ascending. The cursor stays on its row.
    void setSort(const QString& fields);
    void clearSort(); // read order
    QString sort() const;

    Bookmark bookmark() const;           // only on a row (throws otherwise)
    void setBookmark(const Bookmark& b); // throws for a deleted, hidden or dead bookmark

    // Editing
    // New row (column defaults, else Null) becomes current and visible, even under a
    // filter; it stands at the end of the view until sent, then takes its sorted place.
    void addNew();
    // The same with its values given at once, one per column in column order (start from
    // newRow(), the column defaults): as addNew and a setValue of each field, converted
    // alike, but without a field found by name or a step per field. A value that cannot
    // take its column's kind throws DataError and adds nothing.
    std::vector<Value> newRow() const;
    void addNew(std::vector<Value> values);
    // The same in two steps, for a caller that reads or sets fields of the new row before
    // it is added: newRow(values) converts them as addNew(values) does (and throws alike,
    // adding nothing), addNew(row) adds them without converting them again.
    NewRow newRow(std::vector<Value> values) const;
    void addNew(NewRow row);
    void deleteRow(); // the current row; cursor on the deleted row
    bool hasPending() const;
    // The rows this recordset's sends have changed in the file since it was made, each
    // statement's own count as SQLite gives it (what a trigger changed is not among them): a
    // caller that knows the file changed only by these sends tells them from any other change.
    long long rowsSent() const;
    // Sends every pending addition, change and deletion in one transaction (a savepoint
    // inside a Transaction guard). On failure throws DataError and keeps everything
    // pending. Afterwards the cursor is on the same row, bookmarks stay valid, the order is
    // refreshed. With nothing pending it does nothing.
    // A refusal (DataError of the cause Conflict, with DataError::conflicts) reads the rows
    // of the refused send again from the file: each row's values as read become the file's
    // row as it is now, the fields not set Checked take the file's values, the fields set
    // Checked keep the clerk's values and stay pending (so a second updateBatch stores them
    // over the other desk's values of those fields, the other desk's other fields kept), and
    // a row no longer in the file leaves the recordset with its pending change. So does a
    // row that may be another one now at its row id: one whose key values another row held
    // when it was read (in a table without a key: any row, alone in the table or not) stays
    // only where the file holds every field of it as read, and otherwise leaves with its
    // pending change, a deletion included, so that the next save writes nothing of it over
    // whatever row stands at its row id now. Additions stay as they are. The rows refused under
    // Transaction guards are kept: the guards' rollback puts the recordset back as it was,
    // and then reads every one of them again from the file as the rollback left it (as
    // committed, at the outermost guard), not as read under the guard.
    void updateBatch();
    void updateBatchCurrent(); // only the current row's pending change
    // The same, for a current row added to a table whose key is not unique, of which the
    // caller knows whether another row of the file holds its key values, having read the
    // file for it in the transaction that this send is part of (no other write since but
    // the transaction's own): the send takes that instead of asking the file again.
    void updateBatchCurrent(bool keyHeldElsewhere);
    void cancelBatch(); // additions vanish, deletions return, cursor to the first row

    // For Transaction: one level of undo records per open guard. beginUndo notes the
    // state (from then on every change records what it replaces); commitUndo hands the
    // records to the outer guard (or drops them at the outermost); rollbackUndo puts the
    // recordset back as it was at the matching beginUndo (rows, pending changes, filter,
    // sort, position, open or closed) at a cost proportional to what changed since.
    void beginUndo();
    void commitUndo();
    void rollbackUndo();
    void discardUndo();

private:
    friend class FieldPositions;
    friend class NewRow;
    void sendCurrent(std::optional<bool> keyHeld);
    void sendRows(const std::vector<int>& rows, std::optional<bool> keyHeld = std::nullopt);
    struct Impl;
    std::unique_ptr<Impl> d;
};

// The positions of a fixed list of fields, found by name in a recordset at the first use and
// again at each new opening of it (open, reopen, requery: the table may have been rebuilt
// with its columns in another order meanwhile): for code that reads or sets the same fields
// of row after row without finding each by name.
class FieldPositions {
public:
    explicit FieldPositions(std::vector<QString> names) : names_(std::move(names)) {}
    // The position of each name, in their order; throws DataError for an unknown name.
    const std::vector<int>& in(const Recordset& r);

private:
    std::vector<QString> names_;
    long long opening_ = -1; // the opening the positions were found in
    std::vector<int> at_;
};

} // namespace db
