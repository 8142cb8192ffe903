#pragma once
// The program's one database: a SQLite file reached through Qt Sql. Every table of
// every subsystem lives here; recordsets, named report commands and definition
// statements all run on this one connection and inside the same transactions.
#include "db/ErrorOrigin.h"
#include "db/Guard.h"
#include "db/Value.h"

#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QSqlQuery>
#include <functional>
#include <memory>
#include <array>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

struct sqlite3;

namespace db {

class DataError;
class Recordset;
class Transaction;
struct HeldName;
class FileNames;
class NumberKeys;
struct TableDef;
enum class DoorMode;
class PragmaRows;
enum class Kind;
namespace detail {
class Statement;
}

// The current row of a walk (Database::eachRowTyped), read straight from SQLite's row
// without a Value per column: each column's value as eachRow gives it (`value`), or the
// same value in parts: what it holds (`type`), its whole number (`whole`: an Int's number,
// Money's ten-thousandths, a Date's Julian day; 0 for anything else), its floating-point
// number (`real`, for a Double) and its text (`appendText`: value(i).toText() appended to
// a buffer). Columns count from 0; a cursor is valid only inside the call it is handed to.
class RowCursor {
public:
    int size() const { return int(kinds_.size()); }
    ValueType type(int i) const;
    std::int64_t whole(int i) const;
    double real(int i) const;
    void appendText(int i, QString& out) const;
    Value value(int i) const;
    // value(i).toText(), value(i).toInt() and value(i).toMoney(), a text, a whole number or
    // money of the column's own kind read without a Value made.
    QString text(int i) const;
    std::int64_t integer(int i) const;
    Currency money(int i) const;
    // The value in parts in one step, for storage of the caller's own: gives its type, with
    // `n` its whole number (as `whole`), a Double's bits, or a Text's length, the text then
    // appended to `texts`; 0 for Null.
    ValueType take(int i, std::int64_t& n, QString& texts) const;

private:
    friend class Database;
    RowCursor(const detail::Statement& st, const std::vector<std::optional<Kind>>& kinds) : st_(st), kinds_(kinds) {}
    const detail::Statement& st_;
    const std::vector<std::optional<Kind>>& kinds_;
};

// The file as one connection knows it: what PRAGMA data_version answers (another number once
// another connection committed anything; inside a transaction, the number of its own
// reading), its structure's number (PRAGMA schema_version, which this connection's own
// definition statements move too), the rows the connection's statements changed, triggers
// included (sqlite3_total_changes64), and the rollbacks on it (the guards and savepoints it
// rolled back, and every rollback of a whole transaction SQLite made, however issued), on one
// opening of the connection. Two equal states: the file's content did not change in between,
// by another program or by this one.
//
// While the connection holds the file's write lock (a write transaction) no other connection
// can commit until it ends: the data version asked at the transaction's first state is kept
// until the transaction ends (a commit or a rollback, told by SQLite's hooks), and the
// structure's number is asked again only after a definition statement of this connection's
// (counted as SQLite prepares it, on whatever path) or a rollback.
struct FileState {
    const void* db = nullptr; // none: never taken
    long long opening = 0;
    long long dataVersion = 0;
    long long schemaVersion = 0;
    long long ownChanges = 0;
    long long rollbacks = 0;
    bool operator==(const FileState&) const = default;
};

class Database {
public:
    // Opens an existing file; a missing file is an error (DataError) and nothing is created.
    static std::unique_ptr<Database> openExisting(const QString& path);
    // Creates (or opens) a file; used by the set-up and by tests.
    static std::unique_ptr<Database> openOrCreate(const QString& path);
    // A private in-memory database (tests, benchmarks).
    static std::unique_ptr<Database> openMemory();

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const QString& path() const { return path_; }
    bool isOpen() const;
    // True when the file cannot be written (a read-only file or folder): SQLite then opened
    // it for reading only, and every write would fail.
    bool isReadOnly();
    void close(); // closing a closed database does nothing

    // Runs one statement with bound values ("?" placeholders). Throws DataError. Statements that
    // begin or end a transaction or a savepoint (BEGIN, COMMIT, END, ROLLBACK, SAVEPOINT,
    // RELEASE) are refused here and on every other path of the connection: transactions belong
    // to db::Transaction and db::ReadTransaction, so that every rollback is known.
    void exec(const QString& sql, const std::vector<Value>& params = {});
    // Runs a query with bound values and returns its rows (columns in select order).
    // A column that is a table column of a declared kind reads as that kind (money from
    // a CURRENCY column, a date from a DATE column); a computed column reads by its
    // storage: SUM of a CURRENCY column is the whole count of ten-thousandths, so a
    // computed money column is read through Recordset::openQuery with its kind.
    std::vector<std::vector<Value>> query(const QString& sql, const std::vector<Value>& params = {});
    // The same rows appended to `values` one after another (row by row, columns in select
    // order), without a vector per row, for reads of many rows; gives the number of columns.
    int queryFlat(const QString& sql, std::vector<Value>& values, const std::vector<Value>& params = {});
    // The same rows handed to `row` one at a time as they are stepped through, in one buffer
    // reused for every row (its values may be moved from), for a walk that keeps only what
    // it needs of each row; gives the number of columns.
    int eachRow(const QString& sql, const std::vector<Value>& params, const std::function<void(std::span<Value>)>& row);
    // The same walk with the row handed over as a cursor on SQLite's own row, so that a
    // long read keeps numbers and texts in storage of its own without a Value per column;
    // gives the number of columns.
    int eachRowTyped(const QString& sql, const std::vector<Value>& params,
                     const std::function<void(const RowCursor&)>& row);
    // The names of a query's result columns, without running it: for "SELECT * FROM t ..."
    // the table's columns in their order as the file holds them now (a table another program
    // changed since is read anew). The query is prepared once and kept, so asking before or
    // after running the same text costs no second parse while the structure stays.
    QStringList columnNames(const QString& sql);
    // The first column of the first row, Null when there is no row.
    Value scalar(const QString& sql, const std::vector<Value>& params = {});

    // Definition statements in the program's own words: CREATE TABLE with the kind words
    // (TEXT(n), CHAR(n), MEMO, BYTE, SHORT, INTEGER, SINGLE, DOUBLE, CURRENCY, DATE),
    // DROP TABLE, ALTER TABLE ... ADD [COLUMN], ALTER TABLE ... ALTER [COLUMN] (the table
    // is rebuilt with the new type). MEMO is declared "MEMO TEXT"; other words are kept as
    // written. "CREATE TABLE name" without columns makes a table with one stand-in column,
    // dropped when the first column is added. Runs inside the current transaction when
    // there is one. Throws DataError carrying the statement as given.
    void Polecenie(const QString& definitionStatement);
    // The columns of `table` given new types in one rebuild of the table (rows, row ids,
    // indexes, keys and triggers kept, every other column as it is), in a savepoint: each
    // column's `clause` (its type in the program's words; empty: its declaration kept), and
    // each of its values read as the program reads a value of `kind` (none: kept as stored)
    // and stored as the program stores that value: '07', ' 7', '7.0', '+7' and a number held
    // as a text or a blob become the number, a date of another spelling "yyyy-mm-dd". A value
    // the kind does not read (letters in an amount) and a date whose time of day is not
    // midnight (timeOfDay) are kept as stored. Gives the number of values so converted. The
    // table is rebuilt as SQLite's documentation does it: a copy under a work name no object
    // of the file holds, the table dropped and the copy renamed to it without the check of the
    // file's views and triggers, its indexes and triggers made again from their statements;
    // the file's views and other tables' triggers stay as they are and meet the table again.
    // An INTEGER PRIMARY KEY stays the row id, AUTOINCREMENT goes on from its count, a WITHOUT
    // ROWID table is copied by its key, a STRICT table's column given the type it takes for
    // the kind. With `onlyWhereChanged`, a table whose declarations and values all stay is
    // left untouched (0). Throws DataError, nothing changed.
    struct ColumnKind {
        QString column;
        QString clause;
        std::optional<Kind> kind;
    };
    int alterColumns(const QString& table, const std::vector<ColumnKind>& columns, bool onlyWhereChanged = false);

    // Whether main holds a table (ordinary, virtual or a virtual table's own) of that name.
    bool tableExists(const QString& table) const;
    QStringList tables() const; // user tables, sqlite_ tables left out

    QSqlDatabase& connection() { return db_; }

    // Transaction bookkeeping for Transaction and Recordset (not for callers).
    Transaction* currentTransaction() const { return current_; }
    void setCurrentTransaction(Transaction* t) { current_ = t; }
    // Recordsets open on this database register themselves, so that closing the
    // database (or destroying it first) closes them instead of leaving them dangling.
    void attach(Recordset* rs);
    void detach(Recordset* rs);
    const std::vector<Recordset*>& recordsets() const { return attached_; }

    // A statement prepared once per connection and reused (for the data layer, not for
    // callers): the same text is parsed by SQLite only on its first use. It comes back
    // reset, without bound values; the caller binds, runs and, when done, finish()es it.
    // A definition statement empties the store (see forgetStatements).
    detail::Statement& preparedStatement(const QString& sql);
    // Where a caller keeps the statement of a text it sends again and again: the same text
    // is then found without being hashed, for as long as the store holds it.
    struct KeptStatement {
        std::uint64_t store = 0; // the store it was found in (0: none yet)
        detail::Statement* statement = nullptr;
    };
    // The statement of `sql` as preparedStatement gives it, found through `kept` while the
    // store that gave it to `kept` is still this connection's (kept is filled otherwise).
    // `everyValueBound`: the caller binds every value of the text before it runs it and
    // leaves it by Statement::reuse, so the values of its last run may still be bound.
    detail::Statement& preparedStatement(const QString& sql, KeptStatement& kept, bool everyValueBound = false);
    // The file's names as SQLite resolves them (FileNames), read again at the first asking
    // after the file's schema (or the connection's own) changed. Throws DataError: the file
    // cannot be read now, a damaged file, a name of SQLite's own lists held by the file.
    const FileNames& fileNames();
    // The door of the file's numbers is the guard's slot (Guard::door), armed by the opening of
    // the program's file (db::armNumberKeys) and asked by db::doorOf; fileNames runs it again at
    // every reading of the names after the schema changed.
    friend void armNumberKeys(Database& db, const std::vector<TableDef>& program, DoorMode mode);
    friend NumberKeys* doorOf(Database& db);
    // For the data layer: runs `prepare` (a preparation, or with `step` a step that may
    // prepare again), and once more with the file's names read where the authorizer wanted
    // them to judge a name (a name of the program's tables that the connection's schema holds
    // as no ordinary table, or a table the names may not describe; at a step, any preparation
    // after the file changed) and the names last read may no longer be the file's, or SQLite
    // missed a module; gives SQLite's code of the last run.
    int withNames(const QString& sql, const std::function<int()>& prepare, bool step = false);
    // For the data layer: a table's columns as PRAGMA table_info gives them, read once while
    // the file's names stand (a change of the schema reads them anew).
    std::shared_ptr<const PragmaRows> tableColumns(const QString& table);
    // For the data layer: what it derives from the file's shape alone (a table's key, the text
    // of a statement that depends only on the table's columns and key), made by `make` at the
    // first asking of `id` while the file's names stand, and made anew after the schema changed.
    std::shared_ptr<const void> shaped(const QString& id, const std::function<std::shared_ptr<const void>()>& make);
    // For the data layer: main's schema version as a statement just read it; the names are
    // forgotten where it is not theirs.
    void seenSchemaVersion(long long version);
    // For the data layer: where SQLite's text `sqliteText` refuses a virtual table for its
    // module, a virtual table of the file under a name of the program's tables that the
    // statement `sql` met is refused by its name (DataError::notATable).
    void refuseVirtualTableMet(const QString& sqliteText, const QString& sql);
    // For statementError: the same, and a write SQLite refuses to a virtual table's own table
    // under a name of the program's tables, refused by its name.
    void refuseWhatSqliteRefused(const QString& sqliteText, const QString& sql);
    // For the data layer: the error of `sql`, which SQLite just refused on this connection's
    // handle `c` (`rc` where SQLite keeps no code): a program table's name the file gives to
    // another object named (refuseWhatSqliteRefused), else SQLite's error told with the object
    // of the file it came from as the connection recorded it (DataError::fromSqlite).
    DataError statementError(sqlite3* c, int rc, const QString& sql);
    // Where the connection's last error came from (ErrorOrigin), told by what SQLite reported
    // as it prepared and ran `sql` and the file's names as last read: runs no statement.
    ErrorOrigin errorOrigin(const QString& sql);
    // Drops every stored statement; after a change of the structure a stored statement
    // could describe columns that are gone.
    void forgetStatements();
    // Checks the connection's schema against the file (reloading it when another program
    // changed the structure) and gives a number that grows with every reload seen: a stored
    // statement prepared at a smaller number may describe columns as they were before.
    long long schemaGeneration();

    // The file as this connection knows it now (FileState): inside a write transaction
    // without a statement run, but at the first state of the transaction.
    FileState fileState();
    // For Transaction and Savepoint: a level of changes undone.
    void noteRollback()
    {
        ++rollbacks_;
        forgetDefinitionsRolledBack();
    }
    // For the guards only (Transaction, ReadTransaction, detail::Savepoint): runs a statement
    // that begins or ends a transaction or a savepoint, which every other path refuses;
    // throws DataError. tryControl runs one and tells whether it succeeded, reporting nothing.
    void runControl(const QString& sql);
    bool tryControl(const QString& sql) noexcept;
    // For detail::Statement: whether such a statement may run now, and whether SQLite saw one
    // in the text last prepared (told by the connection's authorizer).
    bool controlAllowed() const { return controlAllowed_; }
    bool takeControlSeen()
    {
        const bool seen = controlSeen_;
        controlSeen_ = false;
        return seen;
    }
    // A write was refused because the file or its log could not be written: before the
    // next statement that begins outside a transaction, once the files can be written,
    // the connection is opened again (SQLite would go on refusing on this one), its
    // temporary tables taken over by the new one as they are (rows, row ids, indexes).
    void refusedAsReadOnly() { refusedAsReadOnly_ = true; }

private:
    friend class detail::Statement; // lets a VACUUM's own transaction through
    Database() = default;
    static std::unique_ptr<Database> openPath(const QString& path);
    // Opens db_ on path_ with the program's settings, the one opening of the connection (the
    // first and every one after a read-only refusal): SQLite's precautions for a file from
    // elsewhere, the authorizer and the hooks, the journal, the wait for a lock. Throws
    // DataError.
    void openConnection();
    void reopenIfRefusedAsReadOnly();
    // The temporary tables of the connection closed by the last reopening, until the new
    // connection has taken them (restoreKeptTemp, before its next statement).
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> keptTemp_{nullptr, nullptr};
    int keptTempPage_ = 0;
    void restoreKeptTemp();
    // Sets the connection up as the program opens a file from elsewhere: SQLite's precautions
    // (no module of virtual tables, no function a file's view or trigger may not call), the
    // authorizer and the hooks (FileNames.cpp).
    void setUpConnection();
    // Only an ordinary table is read under a name of the program's tables: the authorizer
    // refuses a statement that reads or writes one, or is coded for a view of one, where the
    // connection's schema holds no ordinary table of it (a view, read by its own columns or
    // named as a part's view), or where the names hold a virtual table or a virtual table's
    // own table under it (FileNames), each name judged once a preparation. The names are read
    // at the first statement that needs them after the connection's schema may have changed
    // (a definition statement, a rollback of one, another schema version, a preparation again
    // at a step after another connection committed, a module SQLite missed): where the
    // authorizer needs them and those last read may no longer be current, it refuses, and the
    // statement is prepared again with the names read, once (withNames).
    // The connection's guard (Guard.h), made with it: the names, the authorizer's judging, the
    // door's slot.
    Guard guard_;
    void forgetNames();
    detail::OriginRecorder origin_; // where SQLite was when it raised an error (errorOrigin)
    // The names where they describe the connection's schema now (with `sinceData`, and no
    // other connection committed since they were last known current), else nullptr.
    const FileNames* currentNames(bool sinceData);
    void forgetDefinitionsRolledBack();
    // Whether SQLite's schema, as the connection holds it now, has an ordinary table `name`.
    bool sqliteHoldsTable(const char* name, const char* schema);
    bool takeNamesWanted();
    bool refusesRead(const char* name, const char* schema, bool noColumn);
    bool refusesContext(const char* name);
    // Runs a definition statement on a statement of its own, its rows (if any) appended to
    // `rows` when given; throws DataError.
    void runDefinition(const QString& sql, const std::vector<Value>& params, std::vector<std::vector<Value>>* rows);
    // detail::isDefinition, told by the statement kept for the very text where there is one.
    bool isDefinition(const QString& sql) const;
    void dropPlaceholder(const QString& table);
    // ALTER TABLE ... ALTER COLUMN: SQLite has none, so the table is rebuilt with the
    // column's new type (alterColumns).
    void alterColumn(const QString& table, const QString& column, const QString& clause);
    QString path_;
    QString connName_;
    QSqlDatabase db_;
    Transaction* current_ = nullptr;
    bool refusedAsReadOnly_ = false;
    std::vector<Recordset*> attached_;
    std::unordered_map<QString, std::unique_ptr<detail::Statement>> statements_;
    // Names the store of statements: a number no other store of the process had, taken anew
    // whenever the store is emptied, so that a KeptStatement of an emptied store (or of
    // another connection) is never taken for one of this.
    std::uint64_t store_ = newStore();
    static std::uint64_t newStore();
    std::unique_ptr<detail::Statement> probe_; // schemaGeneration's check
    long long schemaGeneration_ = 0;
    long long opening_ = 0;   // FileState::opening
    long long rollbacks_ = 0; // FileState::rollbacks
    // Every end of a transaction that wrote (a commit or a rollback, as SQLite's hooks tell
    // it, or a new opening): the file's numbers asked in one are not taken for another's.
    long long writeEnds_ = 0;
    // The file's numbers as last asked in the write transaction now held (FileState).
    struct HeldNumbers {
        long long writeEnds = -1; // the write transaction they were asked in (none: -1)
        long long dataVersion = 0;
        long long schemaVersion = 0;
        long long definitions = 0; // definitions_ and rollbacks_ when the structure was asked
        long long rollbacks = 0;
    } held_;
    bool controlAllowed_ = false; // a guard runs its own statement (runControl)
    bool controlSeen_ = false;    // the authorizer saw a transaction statement being prepared
    static int authorize(void* self, int action, const char* first, const char* second, const char* schema,
                         const char* context);
    static void rolledBack(void* self);
    static int committing(void* self);
    // The statements last asked for by the very text they were stored under (the same shared
    // string, held here so that its memory is not taken by another text): a text asked for
    // again and again, however long, is found without hashing it.
    struct Recent {
        QString sql;
        detail::Statement* statement = nullptr;
    };
    std::array<Recent, 8> recent_;
    std::size_t recentNext_ = 0;
};

// Whether a date stored as a text ("2002-03-01 12:30:00") holds a time of day other than
// midnight, which the program's reading of the day would drop.
bool timeOfDay(const QString& stored);

// Binds a Value to SQLite storage: money as its ten-thousandths (INTEGER), dates as
// "yyyy-mm-dd" text, Null as NULL, "" as an empty text (never NULL).
QVariant toSql(const Value& v);

} // namespace db
