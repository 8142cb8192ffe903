#pragma once
// Internal to the recordset (Recordset*.cpp): a batch update in its three steps. What is to
// be sent is built from the rows' states and values (buildSends), sent inside a savepoint
// (runSends), and then the rows in memory follow the database (Core::settleSent). Each
// step works on what the one before gave it, so each can be run and checked alone. A
// change and a deletion are checked writes (db/CheckedWrite.h), the one path of every
// write of a row read from the file.
#include "db/RecordsetImpl.h"

#include <QHash>
#include <optional>
#include <vector>

namespace db::rsdetail {

enum class SendStep { Delete, Update, Insert, InsertNumbered };

// One statement of a batch: its text and the row whose values it binds when it runs (the
// values are bound straight from the row, so a send copies no row).
struct Send {
    QString sql;
    SendStep step;
    int row;
    Database::KeptStatement* kept = nullptr; // where the text's statement is kept (Meta::sendTexts)
    // An update's shape: after its first byte, a bit per field set Checked, then a bit per
    // field set IfStillAsRead.
    QByteArray shape;
    const detail::CheckedText* checked = nullptr; // a change's or deletion's text and values
    const std::vector<char>* back = nullptr;      // the columns it reads back as stored, if any
    Database::KeptStatement* keptOwn = nullptr;   // where checked->own's statement is kept
};

// Whether field i of a changed row differs from its value as read: an update sets only
// those fields.
inline bool changedField(const Row& row, int i)
{
    if (row.stored >= 0) {
        const Patched* p = row.patch.find(i);
        return p && !(p->now == p->asRead);
    }
    return !(row.vals[i] == (*row.orig)[i]);
}

// The statements that send the rows `todo` of a table (rows with something pending, of
// `rows`): deletions, then changes, then additions, each in the order of `todo`, so that a
// key freed by a deletion can be taken by a change or an addition. A change sets the fields
// that differ from their values as read: those set IfStillAsRead (`core`'s, Core::isSoft)
// only where the file still holds them as read, the others checked; a deletion checks every
// field. A statement's text is made once per shape (which fields an update sets and how,
// whether an insertion leaves the row id to SQLite) and kept in the table's Meta. An
// addition with no value in a row id column that must have one is refused (DataError,
// naming `name` or the table) before anything is built. The table's key must be known
// (findKey).
// Drops the texts of m least recently sent when it holds more than Meta::SendTextsKept
// (keeping the most recent half of the bound); buildSends does it before it builds.
void trimSendTexts(const Meta& m);

std::vector<Send> buildSends(const Meta& m, const std::vector<Row>& rows, const std::vector<int>& todo,
                             const QString& name, const Core* core = nullptr);
// The same statements into `sends` (emptied first, its memory reused).
void buildSends(std::vector<Send>& sends, const Meta& m, const std::vector<Row>& rows, const std::vector<int>& todo,
                const QString& name, const Core* core = nullptr);

// What the file holds of the rows of a refused send, by row: none for a row it no longer
// holds.
using RowsNow = std::vector<std::pair<int, std::optional<detail::RowNow>>>;

// Runs `sends` on `db`, each statement prepared once per connection; several run inside a
// savepoint of their own, so that a failure (DataError) leaves none of them in the
// database. A change or deletion reaches its row as a checked write does, with the values
// as read that `core` (the recordset of the rows) keeps for it (Core::filedValue), or else
// the row's values as read. Where a batch could mislead its own checks (a deletion, or a
// change of the key, among several changes and deletions), every row is first checked
// against the file as it was before the batch's first write. A row no longer as read fails
// the whole send: DataError::conflict, with the details of each row of the send the file no
// longer holds as read, and in `now` what the file holds of every changed or deleted row
// of the send. Gives the row id SQLite gave each addition, by its row; in `stored`, the
// values sent that the file stores otherwise than bound; in `shared`, the additions whose
// key values another row holds (detail::keyShared), or, where `keyHeld` is given, those
// additions if it is true (the caller read the file for them in the same transaction).
NewIds runSends(Database& db, const Meta& m, const std::vector<Row>& rows, const std::vector<Send>& sends,
                const Core* core = nullptr, std::vector<FiledValue>* stored = nullptr, RowsNow* now = nullptr,
                QSet<int>* shared = nullptr, std::optional<bool> keyHeld = std::nullopt);
// The same, the row ids given into `newIds` (emptied first, its memory reused).
void runSends(NewIds& newIds, Database& db, const Meta& m, const std::vector<Row>& rows, const std::vector<Send>& sends,
              const Core* core = nullptr, std::vector<FiledValue>* stored = nullptr, RowsNow* now = nullptr,
              QSet<int>* shared = nullptr, std::optional<bool> keyHeld = std::nullopt);

} // namespace db::rsdetail
