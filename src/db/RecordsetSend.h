#pragma once
// Internal to the recordset (Recordset*.cpp): a batch update in its three steps. What is to
// be sent is built from the rows' states and values (buildSends), sent inside a savepoint
// (runSends), and then the rows in memory follow the database (Core::settleSent). Each
// step works on what the one before gave it, so each can be run and checked alone.
#include "db/RecordsetImpl.h"

#include <QHash>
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
    // An update's shape: after its first byte, a bit per field, set for a field it sets.
    QByteArray shape;
};

// Whether field i of a changed row differs from its value as read: an update sets only
// those fields.
inline bool changedField(const Row& row, int i) { return !(row.vals[i] == (*row.orig)[i]); }
// Whether an update of a changed row checks field i as read: the fields it sets and the
// table's key (Meta::key).
inline bool checkedField(const Meta& m, const Row& row, int i) { return m.checked(i) || changedField(row, i); }

// The refusal of a save whose row was changed or deleted elsewhere since it was read.
inline const QString ConflictMessage = QStringLiteral(
    "Rekord został zmieniony lub usunięty przez innego użytkownika po odczytaniu. Zmiany nie zostały zapisane.");

// The statements that send the rows `todo` of a table (rows with something pending, of
// `rows`): deletions, then changes, then additions, each in the order of `todo`, so that a
// key freed by a deletion can be taken by a change or an addition. A statement's text is
// made once per shape (which fields an update sets, whether an insertion leaves the row id
// to SQLite) and kept in the table's Meta. An addition with no value in a row id column
// that must have one is refused (DataError, naming `name` or the table) before anything
// is built.
std::vector<Send> buildSends(const Meta& m, const std::vector<Row>& rows, const std::vector<int>& todo,
                             const QString& name);

// Runs `sends` on `db`, each statement prepared once per connection; several run inside a
// savepoint of their own, so that a failure (DataError) leaves none of them in the
// database. A change or deletion reaches its row only by its row id together with the
// fields it checks as they were read (as `core`, the recordset of the rows, knows the file
// held them: Core::filedHash; without it, the row's values as read are taken as the file
// held them): a deletion all the fields, a change the ones it sets and
// the table's key; a row no longer so in the table fails the whole send (DataError of the
// cause Conflict, ConflictMessage). Gives the row id SQLite gave each addition, by its row.
QHash<int, qint64> runSends(Database& db, const Meta& m, const std::vector<Row>& rows, const std::vector<Send>& sends,
                            const Core* core = nullptr);

} // namespace db::rsdetail
