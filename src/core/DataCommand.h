#pragma once
// One data command of the report connection and its recordset ("rs" + the command's
// name). The printing code replaces the command's text before a printout; opening runs the
// current text with the command's own settings (kind and lock mode). The recordset is a
// client-side snapshot like every other (db/Recordset.h); only the batch-optimistic
// commands give a writable one. A shaped command opens its child query with the parent
// into a second recordset ("rs" + the child's name), read whole; which child rows belong to
// which parent is decided by the relation fields when the rows are handed to a layout
// (ReportData.h).
#include "core/CommandDefs.h"
#include "db/Database.h"
#include "db/Recordset.h"

#include <memory>

namespace db {
class Database;
class QueryRowReader;
} // namespace db

namespace core {

class DataCommand {
public:
    // Throws DataError when the definition's own text is refused (see setCommandText).
    DataCommand(db::Database& db, const CommandDef& def);
    DataCommand(const DataCommand&) = delete;
    DataCommand& operator=(const DataCommand&) = delete;

    const CommandDef& def() const { return def_; }
    int index() const { return def_.index; }
    const QString& name() const { return def_.name; }

    // The current text: the base text until the printing code replaces it. The new text
    // and its values take effect at the next opening. Every value goes in `params`, one per
    // "?" of the text, never into the text itself; month tables are named by
    // db::monthTableName. Refused with DataError, the text left as it was: a computed
    // column of the select list with no "AS" alias, or one whose alias has no kind in the
    // definition's `computed` list. A table command's text is its table's name.
    void setCommandText(const QString& text, std::vector<db::Value> params = {});
    const QString& commandText() const { return text_; }
    const std::vector<db::Value>& parameters() const { return params_; }

    db::Recordset& rs() { return rs_; }
    // The child rows of a shaped command, opened and closed with rs(); DataError for a
    // command that is not shaped.
    db::Recordset& childRs();

    // Opens the recordset with the current text and the command's settings; opening an
    // open one is a program error (DataError). A table command over a table the database
    // does not hold stays closed and gives false; one whose name the file gives to a view or
    // a virtual table is refused naming it (db::checkProgramTable). Query errors (a month table that does
    // not exist, a text that does not parse), an empty text (a printout not written yet)
    // and a column named "Expr" + n that does not stand at position n - 1000 throw
    // DataError and leave the command closed.
    bool open();
    // "Open it when it is closed": true when the recordset is open afterwards.
    bool openIfClosed();
    // The same for a reader that needs the table: a table the file lacks is refused naming it
    // (DataError::tableMissing), never left closed for a later read to meet.
    void requireOpen();
    // The same, and an open recordset with nothing pending read again (closed and opened)
    // when the file changed since it was read (db::FileState: another desk's commit, or a
    // write of this connection's): for a window that lists it at each of its openings while
    // the run keeps it open.
    bool openOrReadAgain();
    void close();

    // The rows of a read-only query or shaped command, read as open() reads them into rs()
    // and childRs() and refused alike, handed straight from the statements to `rows` and a
    // shaped command's child rows to `childRows` (db::readQueryRows), neither recordset
    // filled. False, with nothing read, for a command whose rows only its recordset reads
    // (a table command, a writable one).
    bool readRows(db::QueryRowReader& rows, db::QueryRowReader& childRows);

private:
    // What open() refuses before it reads: an open recordset, a query with no text yet.
    void refuseOpening() const;
    void openQuery();
    void openWritableQuery();

    db::Database& db_;
    const CommandDef& def_;
    QString text_;
    std::vector<db::Value> params_;
    db::Recordset rs_;
    std::unique_ptr<db::Recordset> childRs_;
    db::FileState read_; // the file just before the recordset was last opened
};

} // namespace core
