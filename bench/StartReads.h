#pragma once
// The reads of the start's floors (morwik_start_floor, and morwik_start_floor_windows with Qt
// and the start's two windows beside them): what the start reads from the database file
// before it shows the login window, through SQLite's C API into plain records. The file is
// opened as the program opens it (read and write, one thread, the write-ahead log, the busy
// timeout, full syncs, the first look at sqlite_master), SQLite's cache of pages kept to a
// few pages as the start keeps it while it reads; then come the tables the start reads, each
// whole (every row, every declared column: what the start's recordsets hold), their columns
// and declared types read as the program reads them (pragma_table_info): the five employee
// tables and SZ_PL (the start recordsets), KON (the settings) and UZYTKOWNICY (the accounts:
// the first administrator and the login).
// Each row goes into a plain record of its table: a field per column at a fixed place, as
// wide as the column's declared type needs (2 bytes for BYTE and SHORT, 4 for INTEGER, a
// date as yyyymmdd in 4, 8 for CURRENCY, SINGLE and DOUBLE; a text as the place of its
// bytes, kept as SQLite gives them, UTF-8, its length first), with a bit per column for no
// value. The records lie in pieces of memory that never move (no array copied again as it
// grows; a large table's pieces are offered to the system as large pages, as the program
// keeps its large recordsets). Nothing is decoded or shared: no value object, no allocation
// per row or value. Plain C++ and SQLite only.
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <sqlite3.h>
#include <string>
#include <sys/mman.h>
#include <utility>
#include <vector>

namespace bench::start {

// Memory handed out in parts of 8 bytes from pieces that never move: pieces of 64 kB from
// the allocator while the table is small, then of 2 MB, aligned on their size and offered
// to the system as one large page each (on a machine where the first touch of a small page
// costs far more than the bytes written into it, a large copy would otherwise pay for its
// pages rather than for its values).
class Pieces {
public:
    Pieces() = default;
    Pieces(const Pieces&) = delete;
    Pieces& operator=(const Pieces&) = delete;
    ~Pieces()
    {
        for (const auto& [p, size] : pieces_)
            if (size > SmallBytes)
                munmap(p, size);
            else
                std::free(p);
    }
    char* take(size_t bytes)
    {
        bytes = (bytes + 7) & ~size_t(7);
        if (bytes > left_) {
            const bool large = held_ >= size_t(1) << 20 || bytes > SmallBytes;
            const size_t size = large ? (bytes + LargeBytes - 1) & ~(LargeBytes - 1) : SmallBytes;
            char* p = large ? largePiece(size) : static_cast<char*>(std::malloc(size));
            if (!p)
                throw std::bad_alloc();
            pieces_.emplace_back(p, size);
            held_ += size;
            next_ = p;
            left_ = size;
        }
        char* at = next_;
        next_ += bytes;
        left_ -= bytes;
        return at;
    }
    // What was just taken at `at`, as the number of its piece (the high 11 bits) and its
    // place in the piece (the low 21).
    std::uint32_t placeOf(const char* at) const
    {
        return std::uint32_t(pieces_.size() - 1) << 21 | std::uint32_t(at - pieces_.back().first);
    }

private:
    static constexpr size_t SmallBytes = size_t(64) << 10;
    static constexpr size_t LargeBytes = size_t(2) << 20;
    static char* largePiece(size_t size)
    {
        void* p = mmap(nullptr, size + LargeBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED)
            throw std::bad_alloc();
        const auto at = reinterpret_cast<std::uintptr_t>(p);
        const std::uintptr_t aligned = (at + LargeBytes - 1) & ~std::uintptr_t(LargeBytes - 1);
        if (aligned > at)
            munmap(p, aligned - at);
        if (aligned + size < at + size + LargeBytes)
            munmap(reinterpret_cast<void*>(aligned + size), at + size + LargeBytes - (aligned + size));
        madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);
        return reinterpret_cast<char*>(aligned);
    }
    std::vector<std::pair<char*, size_t>> pieces_;
    char* next_ = nullptr;
    size_t left_ = 0;
    size_t held_ = 0;
};

// How a column's values are kept in its field.
enum class Field : std::uint8_t { Short, Int, Date, Wide, Double, Text };

inline Field fieldOf(std::string type)
{
    for (char& ch : type)
        ch = char(std::toupper(static_cast<unsigned char>(ch)));
    if (type.rfind("BYTE", 0) == 0 || type.rfind("SHORT", 0) == 0)
        return Field::Short;
    if (type.rfind("INTEGER", 0) == 0)
        return Field::Int;
    if (type.rfind("DATE", 0) == 0)
        return Field::Date;
    if (type.rfind("CURRENCY", 0) == 0)
        return Field::Wide;
    if (type.rfind("SINGLE", 0) == 0 || type.rfind("DOUBLE", 0) == 0)
        return Field::Double;
    return Field::Text;
}

inline size_t widthOf(Field f)
{
    switch (f) {
    case Field::Short:
        return 2;
    case Field::Int:
    case Field::Date:
    case Field::Text:
        return 4;
    default:
        return 8;
    }
}

// A table as read: a record per row (its row id, the bits of the columns with no value,
// then the fields), the records in blocks of 256, each block one piece of memory; the texts
// in pieces of their own, each its length (4 bytes), then its bytes.
struct Table {
    static constexpr int BlockRows = 256;
    std::vector<Field> fields;
    std::vector<size_t> at; // where each field lies in a record
    size_t recordBytes = 0;
    long long rows = 0;
    std::vector<char*> blocks;
    Pieces records;
    Pieces texts; // a text field holds the text's place there (Pieces::placeOf)

    void layOut()
    {
        size_t size = 8 + (fields.size() + 7) / 8;
        for (const Field f : fields) {
            const size_t w = widthOf(f);
            size = (size + w - 1) & ~(w - 1);
            at.push_back(size);
            size += w;
        }
        recordBytes = (size + 7) & ~size_t(7);
    }
};

inline bool exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// The declared columns of `table` (their fields into t), as one list for a SELECT; empty
// when there are none.
inline std::string columnList(sqlite3* db, const char* table, Table& t)
{
    sqlite3_stmt* st = nullptr;
    std::string cols;
    if (sqlite3_prepare_v2(db, "SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?)", -1, &st,
                           nullptr)
        != SQLITE_OK)
        return cols;
    sqlite3_bind_text(st, 1, table, -1, SQLITE_STATIC);
    while (sqlite3_step(st) == SQLITE_ROW) {
        if (!cols.empty())
            cols += ", ";
        cols += '"';
        cols += reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        cols += '"';
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        t.fields.push_back(fieldOf(type ? type : ""));
    }
    sqlite3_finalize(st);
    t.layOut();
    return cols;
}

// A stored date "yyyy-mm-dd" as yyyymmdd; 0 for any other text.
inline std::uint32_t dateOf(const unsigned char* p, int n)
{
    if (n != 10 || p[4] != '-' || p[7] != '-')
        return 0;
    std::uint32_t x = 0;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
        x = x * 10 + std::uint32_t(p[i] - '0');
    return x;
}

inline bool readTable(sqlite3* db, const char* name, Table& t)
{
    const std::string cols = columnList(db, name, t);
    if (cols.empty())
        return false;
    const std::string sql = "SELECT rowid, " + cols + " FROM \"" + name + '"';
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), int(sql.size()), &st, nullptr) != SQLITE_OK)
        return false;
    const int n = int(t.fields.size());
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const int r = int(t.rows++ % Table::BlockRows);
        if (r == 0)
            t.blocks.push_back(t.records.take(t.recordBytes * Table::BlockRows));
        char* record = t.blocks.back() + size_t(r) * t.recordBytes;
        const std::int64_t rowid = sqlite3_column_int64(st, 0);
        std::memcpy(record, &rowid, 8);
        unsigned char* none = reinterpret_cast<unsigned char*>(record + 8);
        std::memset(none, 0, (size_t(n) + 7) / 8);
        for (int i = 0; i < n; ++i) {
            sqlite3_value* v = sqlite3_column_value(st, i + 1);
            char* field = record + t.at[size_t(i)];
            if (sqlite3_value_type(v) == SQLITE_NULL) {
                none[i / 8] |= std::uint8_t(1u << (i % 8));
                continue;
            }
            switch (t.fields[size_t(i)]) {
            case Field::Short: {
                const auto x = std::int16_t(sqlite3_value_int(v));
                std::memcpy(field, &x, sizeof x);
                break;
            }
            case Field::Int: {
                const auto x = std::int32_t(sqlite3_value_int(v));
                std::memcpy(field, &x, sizeof x);
                break;
            }
            case Field::Date: {
                const std::uint32_t x = dateOf(sqlite3_value_text(v), sqlite3_value_bytes(v));
                std::memcpy(field, &x, sizeof x);
                break;
            }
            case Field::Wide: {
                const std::int64_t x = sqlite3_value_int64(v);
                std::memcpy(field, &x, sizeof x);
                break;
            }
            case Field::Double: {
                const double x = sqlite3_value_double(v);
                std::memcpy(field, &x, sizeof x);
                break;
            }
            case Field::Text: {
                const unsigned char* p = sqlite3_value_text(v);
                const auto len = std::uint32_t(sqlite3_value_bytes(v));
                char* text = t.texts.take(sizeof len + len);
                std::memcpy(text, &len, sizeof len);
                std::memcpy(text + sizeof len, p, len);
                const std::uint32_t place = t.texts.placeOf(text);
                std::memcpy(field, &place, sizeof place);
                break;
            }
            }
        }
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
}

// The file of `folder` opened as the program opens it and the start's tables read whole
// into `kept`; the connection stays open in `db` (closed by the caller) and false is
// returned, the cause written, when a step fails.
inline bool readWhatTheStartReads(const char* folder, sqlite3*& db, std::vector<Table>& kept)
{
    const std::string path = std::string(folder) + "/Welmar.mdb";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "cannot open %s\n", path.c_str());
        return false;
    }
    const bool opened = exec(db, "SELECT count(*) FROM sqlite_master") && exec(db, "PRAGMA busy_timeout = 5000")
                        && exec(db, "PRAGMA journal_mode = WAL") && exec(db, "PRAGMA synchronous = FULL")
                        && exec(db, "PRAGMA cache_size = 16");
    kept = std::vector<Table>(8);
    bool read = opened;
    int k = 0;
    for (const char* name : {"PRACDP", "PRACSK", "PRACINF", "PRACPR", "PRACZUS", "SZ_PL", "KON", "UZYTKOWNICY"})
        read = read && readTable(db, name, kept[size_t(k++)]);
    if (!read)
        std::fprintf(stderr, "the start tables were not read: %s\n", sqlite3_errmsg(db));
    return read;
}

} // namespace bench::start
