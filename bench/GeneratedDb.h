#pragma once
// Generated databases for the benchmarks: a database FILE with the full schema and `n`
// employees in the five employee tables (every column filled by its kind), and helpers that
// read a table through SQLite's C API into plain structs, the floor each figure is set
// against. A benchmark measures the database as the user meets it: the file is generated
// on a connection of its own, closed, and opened again exactly as the program's start opens
// its file (core::openProgramFile: the program's definitions, the write-ahead log, the busy
// timeout, full syncs; then the door of the file's numbers armed, db::armNumberKeys), so every
// read takes SQLite's file locks and WAL snapshot and every statement meets the door as it
// does in the program. Never an in-memory database, which takes no file locks.
#include "app/FullSchema.h"
#include "db/Database.h"
#include "db/Transaction.h"
#include "db/MonthTables.h"
#include "db/NumberKeys.h"
#include "employees/EmployeeSchema.h"
#include "payroll/MiesiacPlac.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlDriver>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace bench {

inline db::Value generatedValue(const QString& name, db::Kind kind, int size, int id)
{
    if (name == u"PRC_ID")
        return db::Value(id);
    if (kind == db::Kind::Currency)
        return db::Value(Currency::fromCents(id * 100 + 12));
    if (kind == db::Kind::Date)
        return db::Value(QDate(1970 + id % 40, 1 + id % 12, 1 + id % 28));
    if (kind == db::Kind::Text || kind == db::Kind::Memo)
        return db::Value(QStringLiteral("Łukasz %1").arg(id).left(size ? size : 50));
    return db::Value(id % 7);
}

inline void insertEmployees(db::Database& d, int from, int to)
{
    db::Transaction t(d);
    for (const QString& table : employees::EmployeeTables) {
        QStringList cols;
        QStringList marks;
        for (const auto& c : employees::employeeColumns(table)) {
            cols << QString::fromUtf16(c.name);
            marks << QStringLiteral("?");
        }
        const QString sql =
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, cols.join(u','), marks.join(u','));
        for (int id = from; id <= to; ++id) {
            std::vector<db::Value> values;
            for (const auto& c : employees::employeeColumns(table))
                values.push_back(generatedValue(QString::fromUtf16(c.name), c.kind, c.size, id));
            d.exec(sql, values);
        }
    }
    t.commit();
}

// A new path for a database file in the process's temporary folder (removed when the
// process ends).
inline QString newDatabasePath(const QString& name = QStringLiteral("Welmar"))
{
    static QTemporaryDir folder;
    static std::atomic<int> count{0};
    return folder.filePath(QStringLiteral("%1-%2.mdb").arg(name).arg(++count));
}

// Whether the files are measured in the rollback journal (MORWIK_BENCH_JOURNAL=delete), as
// every file shared between desks is, rather than in the write-ahead log a local file has.
inline bool inRollbackJournal() { return qEnvironmentVariable("MORWIK_BENCH_JOURNAL") == QLatin1String("delete"); }

// The file at `path` opened as the program's start opens it (core::PStart): the program's own
// opening, the same call, so the same pragmas and the door of the file's numbers armed with the
// program's definitions before any row is read. Another desk's connection is opened here too:
// it is another copy of the program.
inline std::unique_ptr<db::Database> openedAsTheStartOpensIt(const QString& path)
{
    return core::openProgramFile(path);
}

// The program's opening of an existing file (openedAsTheStartOpensIt). In the rollback
// journal, the closed file is switched to it first: the program keeps the mode a local file
// has, so it then opens it as it opens a shared one (DELETE, synchronous FULL).
inline std::unique_ptr<db::Database> openAsProgram(const QString& path)
{
    if (inRollbackJournal()) {
        sqlite3* c = nullptr;
        const bool switched =
            sqlite3_open(QFile::encodeName(path).constData(), &c) == SQLITE_OK
            && sqlite3_exec(c, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_close(c);
        if (!switched)
            throw std::runtime_error("the file could not be put in the rollback journal");
    }
    return openedAsTheStartOpensIt(path);
}

// The file of `d` closed (its log folded back) and opened again as the program opens it;
// recordsets still open on `d` are closed with it.
inline std::unique_ptr<db::Database> reopened(std::unique_ptr<db::Database> d)
{
    const QString path = d->path();
    d.reset();
    return openAsProgram(path);
}

// A copy of the file of `d` for a floor that writes: `d` closed (its log folded back), copied,
// and both opened as the program opens a file; gives the copy. A floor that rewrote the
// figure's rows on the figure's own file would change rows under its open recordsets.
inline std::unique_ptr<db::Database> floorCopy(std::unique_ptr<db::Database>& d)
{
    const QString path = d->path();
    d.reset();
    const QString floorPath = newDatabasePath(QStringLiteral("Floor"));
    if (!QFile::copy(path, floorPath))
        throw std::runtime_error("the floor's copy of the file could not be made");
    d = openAsProgram(path);
    return openAsProgram(floorPath);
}

// A new database file filled by `fill(db::Database&)` on a connection of its own, then
// opened as the program opens it.
template <class Fill>
std::unique_ptr<db::Database> fileDatabase(Fill&& fill)
{
    const QString path = newDatabasePath();
    {
        auto d = core::openOrCreateProgramFile(path);
        fill(*d);
    }
    return openAsProgram(path);
}

// The same with the full schema made first.
template <class Fill>
std::unique_ptr<db::Database> generatedDatabase(Fill&& fill)
{
    return fileDatabase([&](db::Database& d) {
        db::ensureSchema(d, core::fullSchema());
        fill(d);
    });
}

// The file `make()` generates, kept in the folder MORWIK_BENCH_CACHE names under `key` the
// first time and copied from there by every later process (a fresh copy each time, opened as
// the program opens it), so that the pairs of a run (bench/figures.sh) and the counts under
// callgrind do not generate the same file again; without MORWIK_BENCH_CACHE, generated.
template <class Make>
std::unique_ptr<db::Database> cachedDatabase(const QString& key, Make&& make)
{
    const QString cache = qEnvironmentVariable("MORWIK_BENCH_CACHE");
    if (cache.isEmpty())
        return make();
    const QString kept = QDir(cache).filePath(key + QStringLiteral(".mdb"));
    if (QFile::exists(kept)) {
        const QString path = newDatabasePath();
        if (QFile::copy(kept, path))
            return openAsProgram(path);
    }
    auto d = make();
    const QString path = d->path();
    d.reset(); // closed: the log folded back into the file
    QDir().mkpath(cache);
    const QString part = kept + QStringLiteral(".%1.part").arg(QCoreApplication::applicationPid());
    if (QFile::copy(path, part) && !QFile::rename(part, kept))
        QFile::remove(part);
    return openAsProgram(path);
}

// `n` employees, then whatever `more(db::Database&)` adds, in a file opened as the program
// opens it.
template <class More>
std::unique_ptr<db::Database> employeesDatabase(int n, More&& more)
{
    return generatedDatabase([&](db::Database& d) {
        insertEmployees(d, 1, n);
        more(d);
    });
}

inline std::unique_ptr<db::Database> employeesDatabase(int n)
{
    return employeesDatabase(n, [](db::Database&) {});
}

// Rows of employees 1 to n on list "A" in the four tables of a month that exists, every
// column filled by its kind.
inline void fillMonth(db::Database& d, int rok, int mies, int n)
{
    db::Transaction t(d);
    for (const db::MonthTable m : payroll::TabeleMiesiaca) {
        const QString table = db::monthTableName(m, rok, mies);
        QStringList cols, marks;
        for (const auto& c : payroll::kolumnyMiesiaca(m)) {
            cols << c.name;
            marks << QStringLiteral("?");
        }
        const QString sql =
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, cols.join(u','), marks.join(u','));
        for (int id = 1; id <= n; ++id) {
            std::vector<db::Value> values;
            for (const auto& c : payroll::kolumnyMiesiaca(m))
                values.push_back(c.name.compare(QStringLiteral("LISTA"), Qt::CaseInsensitive) == 0
                                     ? db::Value("A")
                                     : generatedValue(c.name.toUpper(), c.kind, c.size, id));
            d.exec(sql, values);
        }
    }
    t.commit();
}

inline sqlite3* handle(db::Database& d)
{
    return *static_cast<sqlite3* const*>(d.connection().driver()->handle().constData());
}

// A row read the plain way: the row id and each value by its storage class.
using PlainValue = std::variant<std::monostate, std::int64_t, double, std::string>;
struct PlainRow {
    std::int64_t rowid = 0;
    std::vector<PlainValue> values;
};

// A connection of SQLite's own on the file `path`, for a floor: none of the program's settings
// (its check of every page read, its authorizer, its refusals), the file's journal as the file
// keeps it, another program's lock waited for and commits synchronised in full as the
// program's are; no lock of SQLite's own around each call (one thread uses it, as the
// program's connection, which Qt opens so); closed when it goes.
struct PlainConnection {
    explicit PlainConnection(const QString& path)
    {
        sqlite3_open_v2(QFile::encodeName(path).constData(), &h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        sqlite3_exec(h, "PRAGMA busy_timeout = 5000; PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
    }
    ~PlainConnection() { sqlite3_close_v2(h); }
    PlainConnection(const PlainConnection&) = delete;
    PlainConnection& operator=(const PlainConnection&) = delete;
    operator sqlite3*() const { return h; }
    sqlite3* h = nullptr;
};

// `sql` prepared through the C API on the program's connection `d` (`flags` as
// sqlite3_prepare_v3 takes them). The connection judges every statement's names as they are
// now: where its authorizer refuses a preparation for want of the file's names (the door of
// the file's numbers asks for them again where they may no longer be the file's), it is
// prepared again with the names read, as the program's own statements are
// (db::Database::withNames). Throws where SQLite still refuses it: a floor that prepared
// nothing would run nothing and count as the least work.
inline sqlite3_stmt* prepareOn(db::Database& d, const char* sql, unsigned flags = 0)
{
    sqlite3_stmt* st = nullptr;
    const int rc = d.withNames(QString::fromUtf8(sql), [&] {
        sqlite3_finalize(st);
        st = nullptr;
        return sqlite3_prepare_v3(handle(d), sql, -1, flags, &st, nullptr);
    });
    if (rc != SQLITE_OK || !st)
        throw std::runtime_error(std::string("a floor's statement was not prepared: ") + sqlite3_errmsg(handle(d)));
    return st;
}

// A statement of `d` prepared through the C API (prepareOn), or of a connection of SQLite's
// own, finalized when it goes.
struct Prepared {
    Prepared(db::Database& d, const QString& sql) : st(prepareOn(d, sql.toUtf8().constData())) {}
    Prepared(sqlite3* c, const QString& sql) { sqlite3_prepare_v2(c, sql.toUtf8().constData(), -1, &st, nullptr); }
    ~Prepared() { sqlite3_finalize(st); }
    Prepared(const Prepared&) = delete;
    Prepared& operator=(const Prepared&) = delete;
    operator sqlite3_stmt*() const { return st; }
    sqlite3_stmt* st = nullptr;
};

// A row as the program stored it, kept for a floor that stores the same row again: the
// INSERT of every one of its columns and their values as stored.
struct KeptRow {
    std::string insert; // INSERT INTO table (every column) VALUES (?, ...)
    std::vector<std::string> names;
    std::vector<sqlite3_value*> values;
    KeptRow() = default;
    KeptRow(const KeptRow&) = delete;
    KeptRow& operator=(const KeptRow&) = delete;
    ~KeptRow()
    {
        for (sqlite3_value* v : values)
            sqlite3_value_free(v);
    }
    // The place of the column `name` (-1 for none).
    int place(const std::string& name) const
    {
        const auto it = std::find(names.begin(), names.end(), name);
        return it == names.end() ? -1 : int(it - names.begin());
    }
};

// The first row of `table` that `where` (with "?" for `texts`, bound in order) selects, kept in
// `row`; `row` left empty where there is none.
// `st` is that statement, prepared; finalized here.
inline void keepRow(sqlite3_stmt* st, const std::string& table, const std::vector<std::string>& texts, KeptRow& row)
{
    for (std::size_t i = 0; i < texts.size(); ++i)
        sqlite3_bind_text(st, int(i) + 1, texts[i].c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(st) == SQLITE_ROW) {
        std::string marks;
        for (int i = 0; i < sqlite3_column_count(st); ++i) {
            row.names.emplace_back(sqlite3_column_name(st, i));
            marks += i ? ", ?" : "?";
            row.values.push_back(sqlite3_value_dup(sqlite3_column_value(st, i)));
        }
        std::string names;
        for (const std::string& n : row.names)
            names += (names.empty() ? "" : ", ") + n;
        row.insert = "INSERT INTO " + table + " (" + names + ") VALUES (" + marks + ")";
    }
    sqlite3_finalize(st);
}

inline void keepRow(sqlite3* c, const std::string& table, const std::string& where,
                    const std::vector<std::string>& texts, KeptRow& row)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(c, ("SELECT * FROM " + table + " WHERE " + where).c_str(), -1, &st, nullptr);
    keepRow(st, table, texts, row);
}

inline void keepRow(db::Database& d, const std::string& table, const std::string& where,
                    const std::vector<std::string>& texts, KeptRow& row)
{
    keepRow(prepareOn(d, ("SELECT * FROM " + table + " WHERE " + where).c_str()), table, texts, row);
}

// A table's rows copied from SQLite the least way, for the floors of the figures that read
// whole tables: every value of a row in one array of cells, row after row (a number as it
// is stored, a double by its bits, a text as its place in one buffer of the texts as SQLite
// holds them, in UTF-8), and the row ids; no value is converted and nothing is allocated
// per row or per value.
struct FlatTable {
    enum class Type : std::uint8_t { Null, Integer, Float, Text };
    struct Cell {
        std::int64_t value = 0; // the number, the double's bits, or the text's offset
        std::uint32_t size = 0; // a text's bytes
        Type type = Type::Null;
    };
    std::vector<std::string> columns;
    std::vector<std::int64_t> rowids;
    std::vector<Cell> cells;
    std::string texts;
    // The rows' order when sorted (sortedBy); empty: as read.
    std::vector<std::uint32_t> order;

    std::size_t rowCount() const { return rowids.size(); }
    const Cell& at(std::size_t row, std::size_t column) const { return cells[row * columns.size() + column]; }
    std::size_t column(const std::string& name) const
    {
        for (std::size_t i = 0; i < columns.size(); ++i)
            if (QString::fromStdString(columns[i]).compare(QString::fromStdString(name), Qt::CaseInsensitive) == 0)
                return i;
        return columns.size();
    }
    std::string_view text(const Cell& c) const { return {texts.data() + c.value, c.size}; }
    // Puts the rows in the order of the whole-number or text columns `keys` (the order
    // kept apart, the rows not moved), as a recordset sorts the rows it has read.
    FlatTable& sortedBy(const std::vector<std::string>& keys)
    {
        std::vector<std::size_t> at;
        for (const std::string& k : keys)
            at.push_back(column(k));
        order.resize(rowCount());
        for (std::uint32_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
            for (const std::size_t k : at) {
                const Cell& x = this->at(a, k);
                const Cell& y = this->at(b, k);
                if (x.type == Type::Text && y.type == Type::Text) {
                    if (const int c = text(x).compare(text(y)))
                        return c < 0;
                } else if (x.value != y.value) {
                    return x.value < y.value;
                }
            }
            return false;
        });
        return *this;
    }
};

// The rows of `table` copied into `t`, whose memory is used again (a floor read once
// untimed first copies into memory that is ready, leaving out the first touch of its pages).
inline FlatTable& readFlat(db::Database& d, const QString& table, FlatTable& t)
{
    Prepared st(d, QStringLiteral("SELECT rowid, * FROM %1").arg(table));
    t.columns.clear();
    t.rowids.clear();
    t.cells.clear();
    t.texts.clear();
    t.order.clear();
    const int n = sqlite3_column_count(st);
    for (int i = 1; i < n; ++i)
        t.columns.emplace_back(sqlite3_column_name(st, i));
    // The connection's mutex held over the whole read, and each column taken as one value
    // of the row (sqlite3_column_value), so no call takes the mutex once per value.
    sqlite3_mutex* mutex = sqlite3_db_mutex(handle(d));
    sqlite3_mutex_enter(mutex);
    while (sqlite3_step(st) == SQLITE_ROW) {
        t.rowids.push_back(sqlite3_column_int64(st, 0));
        for (int i = 1; i < n; ++i) {
            sqlite3_value* v = sqlite3_column_value(st, i);
            FlatTable::Cell& c = t.cells.emplace_back();
            switch (sqlite3_value_type(v)) {
            case SQLITE_INTEGER:
                c.type = FlatTable::Type::Integer;
                c.value = sqlite3_value_int64(v);
                break;
            case SQLITE_FLOAT: {
                c.type = FlatTable::Type::Float;
                const double x = sqlite3_value_double(v);
                std::memcpy(&c.value, &x, sizeof x);
                break;
            }
            case SQLITE_NULL:
                break;
            default:
                c.type = FlatTable::Type::Text;
                c.value = std::int64_t(t.texts.size());
                const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
                c.size = std::uint32_t(sqlite3_value_bytes(v));
                t.texts.append(p, c.size);
            }
        }
    }
    sqlite3_mutex_leave(mutex);
    return t;
}

inline FlatTable readFlat(db::Database& d, const QString& table)
{
    FlatTable t;
    return readFlat(d, table, t);
}

// A table read the plain way: its column names and its rows.
struct PlainTable {
    std::vector<std::string> columns;
    std::vector<PlainRow> rows;
};

// Every row of `table` with its row id, as stored, each value by its storage class.
// Column i of the statement's row as SQLite stores it.
inline PlainValue plainValue(sqlite3_stmt* st, int i)
{
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER:
        return std::int64_t(sqlite3_column_int64(st, i));
    case SQLITE_FLOAT:
        return sqlite3_column_double(st, i);
    case SQLITE_NULL:
        return std::monostate();
    default:
        return std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                           std::size_t(sqlite3_column_bytes(st, i)));
    }
}

// A value read the plain way bound as parameter k, in its storage class (the text is not
// copied: it must outlive the statement's step).
inline void bindPlain(sqlite3_stmt* st, int k, const PlainValue& v)
{
    if (const auto* x = std::get_if<std::int64_t>(&v))
        sqlite3_bind_int64(st, k, *x);
    else if (const auto* f = std::get_if<double>(&v))
        sqlite3_bind_double(st, k, *f);
    else if (const auto* s = std::get_if<std::string>(&v))
        sqlite3_bind_text(st, k, s->data(), int(s->size()), SQLITE_STATIC);
    else
        sqlite3_bind_null(st, k);
}

inline PlainTable readPlainTable(db::Database& d, const QString& table)
{
    Prepared st(d, QStringLiteral("SELECT rowid, * FROM %1").arg(table));
    PlainTable t;
    const int n = sqlite3_column_count(st);
    for (int i = 1; i < n; ++i)
        t.columns.emplace_back(sqlite3_column_name(st, i));
    while (sqlite3_step(st) == SQLITE_ROW) {
        PlainRow& r = t.rows.emplace_back();
        r.rowid = sqlite3_column_int64(st, 0);
        r.values.reserve(n - 1);
        for (int i = 1; i < n; ++i)
            r.values.push_back(plainValue(st, i));
    }
    return t;
}

inline std::vector<PlainRow> readPlain(db::Database& d, const QString& table) { return readPlainTable(d, table).rows; }

} // namespace bench
