#pragma once
// Internal helpers of the data layer (not for callers outside src/db): how values are
// kept in SQLite, how texts compare, and small parsing helpers shared by the layer.
#include "db/Kind.h"
#include "db/Value.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QSqlQuery;

namespace db::detail {

// Numbers and dates read from text (Value.cpp).
std::int64_t roundHalfEven(double d);
std::optional<std::int64_t> parseWhole(const QString& text); // "03" -> 3, "2,5" -> 2
std::optional<double> parseDouble(const QString& text);      // decimal comma or point
QDate parseDate(const QString& text);                        // yyyy-mm-dd or dd-mm-yyyy
// A date spelled exactly as the program stores one, "yyyy-mm-dd" (n units: ten, digits and
// two '-'), of a valid day; nullopt for any other spelling. parseDate's first reading, of a
// text's units or of a stored text's bytes alike.
template <class Ch>
std::optional<QDate> storedFormDate(const Ch* p, qsizetype n)
{
    if (n != 10 || p[4] != Ch('-') || p[7] != Ch('-'))
        return std::nullopt;
    int d[8];
    int k = 0;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (p[i] < Ch('0') || p[i] > Ch('9'))
            return std::nullopt;
        d[k++] = int(p[i] - Ch('0'));
    }
    const QDate day(d[0] * 1000 + d[1] * 100 + d[2] * 10 + d[3], d[4] * 10 + d[5], d[6] * 10 + d[7]);
    return day.isValid() ? std::optional<QDate>(day) : std::nullopt;
}

// Storage (Kind.cpp). A column's stored value read as its kind; a value of unknown kind
// read by its storage class (integer, real, text).
Value fromStorage(const QVariant& v, Kind kind);
Value fromStorageUntyped(const QVariant& v);
// The same for a value already read by its storage class (Null, integer, real or text).
Value fromStored(const Value& raw, Kind kind);
// The kind for a declared type that is none of the kind words, by SQLite's affinity rules.
Kind kindByAffinity(const QString& declared);
QString quoteIdent(const QString& name);

// A stored text as every reading gives it: the UTF-8 that SQLite keeps decoded whole, a
// U+FEFF at its start included (it is a letter of the text, never a byte order mark);
// bytes that are no UTF-8 read as U+FFFD, and so do U+FFFE and U+FFFF, which are no
// letters. decodeStoredText is the one decoding of a stored text: every reading (a
// statement's values, a walk's texts, a recordset's packed rows and its rows read value by
// value) goes through it; it writes the n bytes' units into `out`, which has room for n
// units, and gives their count; with `lossy`, it tells there whether the text may not give
// the bytes back (a U+FFFD among the units decoded past the letters of one or two bytes:
// bytes that are no UTF-8, or a U+FFFD of the text itself). textFromUtf8 gives the same as
// a text of its own.
size_t decodeStoredText(const char* p, size_t n, char16_t* out, bool* lossy = nullptr);
QString textFromUtf8(const char* p, qsizetype n);
// A value as Qt's driver is to bind it: toSql, with a text that begins with U+FEFF or
// U+FFFE given one U+FEFF more in front. The driver binds texts as UTF-16, and SQLite
// takes a first U+FEFF (or U+FFFE, the other byte order) as a byte order mark and drops it.
QVariant forQtBinding(const Value& v);

// Texts: comparison ignoring letter case only, Polish alphabetical order (Collation.cpp).
// sortKey's byte order is compareText's order. For stored texts (values), never for names.
QString fold(const QString& s);
bool equalText(QStringView a, QStringView b);
int compareText(const QString& a, const QString& b);
QByteArray sortKey(const QString& s);
// The names of tables, columns and indexes as SQLite matches them: its ASCII letters A-Z
// and a-z alike, every other letter as it stands ("ſT_PD" is not "ST_PD", "Ą" not "ą"). The
// one matching of names in the program: two names are one name exactly where their keys
// are equal (a key for a hash of names), and sameName tells the same without making them.
QString nameKey(QStringView name);
bool sameName(QStringView a, QStringView b);

} // namespace db::detail

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringEncoder>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

namespace db {
class Database;
}

namespace db::detail {

// The connection's own SQLite handle (Qt's driver opened it; the library is the one this
// layer links), or null when it cannot be had.
sqlite3* handleOf(Database& db);
sqlite3* handleOf(QSqlDatabase& c);
// The file of the connection's database, as a failure names it ("" for one in memory).
QString fileOf(sqlite3* c);

// A name of the program's tables that the file gives to what is no ordinary table (a view, a
// virtual table, a virtual table's shadow table): the connection's authorizer refuses the
// statement reading it as SQLite prepares it (before any of its rows is read, so neither a
// copy's declared types nor an endless query behind a view is ever reached) and notes the
// name and what holds it, in the clerk's words, here; DataError::fromSqlite tells SQLite's
// refusal (SQLITE_AUTH) that follows as DataError::notATable. The note belongs to the thread
// that prepares; taking it empties it (a name "" when there is none).
struct RefusedName {
    QString name;
    QString kindWords;
};
void noteNotATable(const QString& name, const QString& kindWords);
RefusedName takeNotATable();

// The tables a statement names where it reads or writes a table (FROM, JOIN, INTO, UPDATE,
// and the next of a FROM list), as it names them, each once; never a common table
// expression of the statement nor an alias. Empty for a text that cannot be read.
QStringList tablesNamed(const QString& statement);

// What a text holds after its first statement (`rest`, from SQLite's tail on): blanks,
// comments and empty statements (";") are nothing to run; a second statement is refused
// ("Nie można wykonać kilku poleceń naraz") and a fault SQLite finds there is told in its
// own words (DataError carrying sql).
void nothingFollows(sqlite3* c, QByteArrayView rest, const QString& sql);

// The kind of result column i of a prepared statement known before its values: of a column
// read from a table the program defines, the kind the program defines for it (definedColumn,
// the table and column as SQLite traces them), whatever type the file declares; of any other
// table's, the kind word its table declares; none for a computed column or another type.
std::optional<KindDecl> columnKind(sqlite3_stmt* st, int i);

// Result column i of a prepared statement's current row by its storage class (Null,
// integer, real or text; a blob read as a text), the text by decodeStoredText.
Value storedColumn(sqlite3_stmt* st, int i);
// The same column read as a column of kind `kind` (nullopt: by its storage class), as
// fromStored(storedColumn(st, i), *kind) gives it: a number or a text of the column's own
// kind is made straight from SQLite's value, without a first value to convert.
Value storedColumn(sqlite3_stmt* st, int i, const std::optional<Kind>& kind);
// A stored text of n bytes of UTF-8 as a reading gives it (textFromUtf8; "" for none).
QString storedText(const char* p, int n);

// Values as SQLite keeps them, bound straight: money as its ten-thousandths (INTEGER),
// dates as "yyyy-mm-dd" text, Null as NULL, "" as an empty text (never NULL); the same
// mapping as db::toSql.
QString dateText(const QDate& d);

// One statement prepared on the connection's handle and kept by the connection
// (Database::preparedStatement): values are bound and rows read without a QVariant, and
// the declared kinds and names of its result columns are looked up once per preparation.
// SQLite prepares a kept statement again inside its first step when the structure changed
// (another program rebuilt the table, added a column): that step reads the kinds and names
// again, so a caller asks for them after the first step of a run. Bindings count from 0.
class Statement {
public:
    // throws DataError carrying sql; a write refused as read-only is told to `owner`
    Statement(sqlite3* c, const QString& sql, Database* owner = nullptr);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    const QString& sql() const { return sql_; }
    void bind(int i, const Value& v)
    {
        if (!bound(i, v))
            bindAnew(i, v);
    }
    // Values `vals` in their order from 0, leaving out the one at `skip` (-1: none), each as
    // bind binds it.
    void bindRow(const std::vector<Value>& vals, int skip = -1);
    // A value exactly as the file stores it (a copy of one read: db/StoredValue.h).
    void bindStored(int i, sqlite3_value* v);
    void bindAll(const std::vector<Value>& params);
    // The next row (true) or the end (false); a failure resets the statement and throws
    // DataError with SQLite's text and cause.
    bool step();
    void run(); // steps to the end
    // Resets the statement and clears its bindings (it keeps nothing of a run).
    void finish();
    // Resets the statement for a caller that binds every value of its text before each run
    // (Database::preparedStatement with everyValueBound): the values of this run stay bound
    // until then, so that a statement with many numbered values is not cleared value by
    // value at every run. Handed to any other caller, it is cleared first.
    void reuse();
    // Whether values of an earlier run may still be bound (reuse): clears them.
    void clearIfReused()
    {
        if (reused_)
            clearValues();
    }
    int columnCount() const;
    // A result column of the current row by its storage class (integer, real, text).
    Value column(int i) const;
    // The kind of each result column declared as one of the kind words; nullopt for a
    // computed column. The same vector throughout the statement's life: a new preparation
    // refills it.
    const std::vector<std::optional<Kind>>& kinds();
    sqlite3_stmt* handle() const { return st_; }
    // The names of the result columns (for SELECT *, the table's columns in their order),
    // looked up once per preparation.
    const QStringList& names();
    // Prepares the text anew on the connection's schema as it is now (not while a run is
    // under way); the kinds and names are read again.
    void prepareAgain();
    // The connection's schema check (Database::schemaGeneration) this preparation is known
    // to be current with.
    long long generation = 0;
    // Its text is a definition statement (isDefinition), told once when it is prepared.
    bool definition = false;
    long long changes() const;      // rows changed by the last run
    long long lastInsertId() const; // row id of the last insertion on the connection

private:
    void prepare();
    void clearValues();
    // Room for the texts bound in one run (UTF-8, bound without a copy): `textRoom` bytes
    // at `texts_`, of which `textsUsed_` taken since the statement was last reset by
    // finish() or reuse(); a text that does not fit is copied into memory of its own.
    char* textRoom(size_t bytes);
    int bindText(int i, const QString& t); // SQLite's code
    int bindDate(int i, const QDate& d);
    // What a value of the text is known to hold as bound: a fresh preparation and a clearing
    // hold NULL in every one, and each binding notes what it bound. A value bound again as
    // it already is (a statement reused row after row meets it at every NULL, zero, repeated
    // number, flag and date) is left as SQLite holds it. Known: a NULL, a whole number (money
    // as its ten-thousandths), a text of up to 8 characters of ASCII, bound from `v` itself
    // (its bytes, zero after the text), and a date of the years 1 to 9999 (`v` its Julian
    // day), bound from `date` ("yyyy-mm-dd"); either stays there until the value is bound
    // anew. A text bound from the room for a run's texts is never known, nor a value bound
    // while a run is under way (SQLite refuses that binding).
    struct Known {
        enum What : std::uint8_t { Unknown, Null, Int, ShortText, Date };
        std::int64_t v = 0;
        char date[10] = {};
        What what = Null;
        Known() = default;
        Known(What w, std::int64_t n) : v(n), what(w) {}
    };
    std::vector<Known> known_; // by value, from 0
    // Whether value i is known to hold v as bound already (a NULL, a whole number or money:
    // the common case, told without a call).
    bool bound(int i, const Value& v) const
    {
        return size_t(i) < known_.size() && !begun_ && holds(known_[size_t(i)], v);
    }
    static bool holds(const Known& k, const Value& v)
    {
        switch (v.type()) {
        case ValueType::Null:
            return k.what == Known::Null;
        case ValueType::Int:
            return k.what == Known::Int && k.v == *std::get_if<std::int64_t>(&v.variant());
        case ValueType::Money:
            return k.what == Known::Int && k.v == std::get_if<Currency>(&v.variant())->raw();
        default:
            return false;
        }
    }
    // Binds value i (not bound while a run is under way, and known: `k`) as a NULL (`null`)
    // or as the whole number n, noting it.
    void bindWhole(int i, Known& k, bool null, std::int64_t n);
    // Notes what value i holds after a binding that gave `rc` (the note of a failed one:
    // Unknown); the bytes a known text or date is bound from stay as they are.
    static void note(Known& k, int rc, Known::What what, std::int64_t v)
    {
        k.what = rc == 0 ? what : Known::Unknown; // 0: SQLITE_OK
        k.v = v;
    }
    void bindAnew(int i, const Value& v);
    // After the first step of a run: SQLite prepared the statement again, so its columns
    // are described anew.
    void describeIfPreparedAgain();
    std::vector<std::optional<Kind>> readKinds() const;
    QStringList readNames() const;
    sqlite3* c_ = nullptr;
    Database* owner_ = nullptr;
    sqlite3_stmt* st_ = nullptr;
    QString sql_;
    bool control_ = false; // begins or ends a transaction or a savepoint: a guard's alone
    bool vacuum_ = false;  // a VACUUM, which begins a transaction of its own inside
    bool begun_ = false;   // stepped since it was last reset
    bool reused_ = false;  // reset by reuse(): values of its last run still bound
    static constexpr size_t TextRoom = 2048;
    std::unique_ptr<char[]> texts_;
    size_t textsUsed_ = 0;
    int preparations_ = 0; // SQLite's count of its preparations again, as last seen
    std::optional<std::vector<std::optional<Kind>>> kinds_;
    std::optional<QStringList> names_;
    QStringEncoder utf8_{QStringEncoder::Utf8, QStringEncoder::Flag::Stateless};
};

// A scope's statement, left by `Done` when the scope is left, however it is left.
template <void (Statement::*Done)()>
class Leaving {
public:
    explicit Leaving(Statement& s) : s_(s) {}
    ~Leaving() { (s_.*Done)(); }
    Leaving(const Leaving&) = delete;
    Leaving& operator=(const Leaving&) = delete;
    Statement* operator->() { return &s_; }
    Statement& operator*() { return s_; }

private:
    Statement& s_;
};
// Run to the end of its use: finish().
using Finishing = Leaving<&Statement::finish>;
// For a caller that binds every value of the statement's text before each run: reuse(), so
// that the next run does not clear what it binds anew.
using Reusing = Leaving<&Statement::reuse>;

// The connection's stored statement of `sql` (Database::preparedStatement), for any
// statement but a definition (isDefinition), with `params` bound and not yet run. The
// caller steps it and finish()es it (see Finishing).
Statement& runStored(Database& db, const QString& sql, const std::vector<Value>& params = {});
// CREATE, DROP or ALTER: changes the structure, so it is never stored and empties the store.
bool isDefinition(const QString& sql);

// One level of a write (Transaction's and Savepoint's alike). Outside any transaction it is
// the transaction itself, begun IMMEDIATE: the file's write lock is taken at once, waiting
// for it as long as the busy timeout allows, so that its reads and then its writes never
// meet another writer's commit between them (a deferred transaction that read first is
// refused busy at once, without the wait: in the write-ahead log its snapshot cannot be
// upgraded, in the rollback journal two upgrading readers would deadlock). Inside one (a
// guard's, or a read guard's, whose snapshot a write then upgrades) it is the savepoint
// `name`. Gives whether it began the transaction, which the level's end is told.
bool beginWriteLevel(Database& db, const QString& name);
// Ends the level keeping its changes (COMMIT or RELEASE); throws DataError, the level then
// still open.
void releaseWriteLevel(Database& db, const QString& name, bool began);
// Ends the level undoing its changes, errors left unreported: when SQLite has already rolled
// the whole transaction back, there is nothing left to return to.
void undoWriteLevel(Database& db, const QString& name, bool began) noexcept;

// A savepoint for the duration of one multi-statement write (a batch update, a table
// rebuild): released by release(), rolled back when left without it; outside any
// transaction a write level of its own (beginWriteLevel).
class Savepoint {
public:
    explicit Savepoint(Database& db);
    ~Savepoint();
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;
    void release();

private:
    Database& db_;
    bool began_ = false;
    bool done_ = false;
};

} // namespace db::detail
