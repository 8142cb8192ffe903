#pragma once
// Internal to the recordset (Recordset*.cpp): the in-memory state of one opening, the view
// (an order-statistics tree of row numbers, so that a row's place and the row at a place
// are found in logarithmic time), the per-field equality indexes and the undo records that
// let a transaction guard put the recordset back as it was when the guard opened.
//
// Costs: moving, finding by an indexed field, adding, deleting, assigning and sending one
// row cost O(log n) (plus the row's own fields); setting a filter or a sort, opening and
// re-reading rebuild the view, O(n log n). After an opening and after a change of sort the
// view is built at its first use (Core::view), so a table opened and then sorted builds it
// once, and a recordset never moved through builds none. Under a guard every change records what it
// replaces, so the record grows with the rows changed, not with the table.
#include "db/CheckedWrite.h"
#include "db/DataError.h"
#include "db/Database.h"
#include "db/Recordset.h"
#include "db/RowStore.h"
#include "db/Storage.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>
#include <functional>
#include <algorithm>
#include <array>
#include <atomic>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <variant>
#include <vector>

namespace db {

class Database;

namespace rsdetail {

enum class Source { Table, Query, Memory };

struct Meta {
    Source source = Source::Table;
    QString table;
    QString sql; // the query, or the WHERE text of a table
    // A table opened on the program's own columns: their names in its order (none: every
    // column of the table, in the file's order), kept for every reading again.
    QStringList columns;
    std::vector<Value> params;
    std::vector<FieldInfo> fields;
    std::vector<FieldInfo> given; // a query's kinds its opener gave, kept for every reading
    QHash<QString, int> byName;   // detail::nameKey -> position
    std::vector<Value> defaults;
    std::vector<bool> notNull;
    // Told from `fields` and `defaults` by indexNames: each field's kind side by side, and
    // whether any column has a default (a new row of a table without one is all Nulls).
    std::vector<Kind> kinds;
    bool anyDefault = false;
    // Per field, the type (ValueType) of the values its column keeps as they are, with
    // KeptIfInRange where only some values of that type are (keptAsType).
    std::vector<std::uint8_t> keptType;
    std::vector<int> textFields; // the fields of a text kind
    int alias = -1;              // the column that is SQLite's row id (INTEGER PRIMARY KEY), if any
    bool writable = false;
    // The texts of the statements that send rows, made once per shape (which columns an
    // update sets, whether an insertion leaves the row id to SQLite) and reused, each with
    // its statement kept, so that a send finds it without hashing the text (on the heap:
    // a send points at it while more texts are made). At most SendTextsKept are kept from
    // one batch to the next: a recordset whose rows are changed in ever other sets of
    // fields would otherwise keep a text for every set it ever sent; past that bound, the
    // texts least recently sent go before a batch is built (trimSendTexts), none while one
    // is being sent.
    struct SendText {
        QString sql;
        std::shared_ptr<Database::KeptStatement> kept;
        std::shared_ptr<Database::KeptStatement> keptOwn;   // that of checked->own, if any
        std::shared_ptr<const detail::CheckedText> checked; // a change's or deletion's
        std::shared_ptr<const std::vector<char>> back;      // the columns read back as stored
        std::uint64_t used = 0;                             // sendUses at its last use
    };
    static constexpr qsizetype SendTextsKept = 256;
    mutable QHash<QByteArray, SendText> sendTexts;
    // The texts of an addition (SendStep::Insert, then InsertNumbered) as sendTexts first
    // gave them, kept here too for as long as the table's description: a batch adding row
    // after row finds its text without a lookup. Trimmed from sendTexts, they stay here.
    mutable std::array<std::optional<SendText>, 2> insertTexts;
    mutable std::uint64_t sendUses = 0;
    // Field names as the program spells them ("PRC_ID", "prc_id") -> position, filled on
    // first use, so a name is matched once rather than at every read.
    mutable QHash<QString, int> asSpelled;
    // Per field, whether it is part of the table's key (detail::tableKey: its own key index,
    // or else its primary key, or else its first unique index, or else a month table's key
    // index), which tells the row together with
    // its row id; every field of a table without one (keyless). Empty until the table's key
    // is looked up (findKey, at the first send).
    mutable std::vector<char> key;
    mutable bool keyless = false;
    mutable bool keyUnique = false; // the key is the primary key or a unique index
    // Per field, whether a value bound into its column may be stored otherwise than bound
    // (detail::mayConvert): a send reads such a column back as stored.
    std::vector<char> converts;
    // The table as the checked writes reach it (db/CheckedWrite.h), made at the first send.
    mutable std::shared_ptr<const detail::CheckedTable> checkedTable;
};

// A value read otherwise than the file keeps it (a BLOB, a text that is no UTF-8, money
// kept as a real, a number in a text column): a copy of what the file holds, bound by the
// check of a save in place of the value read (db/StoredValue.h). A value read as the file
// keeps it needs none: the value read is bound.
// The row ids SQLite gave a send's additions: (row, row id), by row (newId).
using NewIds = std::vector<std::pair<int, qint64>>;
inline qint64 newId(const NewIds& ids, int r)
{
    const auto at = std::lower_bound(ids.begin(), ids.end(), r, [](const auto& x, int row) { return x.first < row; });
    return at != ids.end() && at->first == r ? at->second : 0;
}

struct FiledValue {
    int row;
    int field;
    detail::StoredValue value;
};

// The values of a row held through one pointer, so that a row without values of its own
// (a row as read) costs a word for them: it reads as the vector it holds (vals) or as an
// optional one (orig).
class RowValues {
public:
    RowValues() = default;
    RowValues(const RowValues& o) : p_(o.p_ ? new std::vector<Value>(*o.p_) : nullptr) {}
    RowValues(RowValues&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    RowValues& operator=(const RowValues& o)
    {
        if (this != &o) {
            auto* now = o.p_ ? new std::vector<Value>(*o.p_) : nullptr;
            delete std::exchange(p_, now);
        }
        return *this;
    }
    RowValues& operator=(RowValues&& o) noexcept
    {
        delete std::exchange(p_, std::exchange(o.p_, nullptr));
        return *this;
    }
    RowValues& operator=(std::vector<Value> v)
    {
        auto* now = new std::vector<Value>(std::move(v));
        delete std::exchange(p_, now);
        return *this;
    }
    // A row without values of its own (most, and every one moved from) is told in line.
    ~RowValues() { delete p_; }
    explicit operator bool() const { return p_ != nullptr; }
    std::vector<Value>& operator*() { return *p_; }
    const std::vector<Value>& operator*() const { return *p_; }
    Value& operator[](size_t i) { return (*p_)[i]; }
    const Value& operator[](size_t i) const { return (*p_)[i]; }
    size_t size() const { return p_ ? p_->size() : 0; }
    void reset() { delete std::exchange(p_, nullptr); }
    void swap(RowValues& o) noexcept { std::swap(p_, o.p_); }
    // The values' vector itself, taken or given whole (Core's spare rows).
    std::unique_ptr<std::vector<Value>> release()
    {
        return std::unique_ptr<std::vector<Value>>(std::exchange(p_, nullptr));
    }
    void adopt(std::unique_ptr<std::vector<Value>> p) { delete std::exchange(p_, p.release()); }
    friend bool operator==(const RowValues& a, const std::vector<Value>& b) { return a.p_ ? *a.p_ == b : b.empty(); }

private:
    std::vector<Value>* p_ = nullptr; // owned
};

// A field of a row in the store that was changed: the value the file holds (`asRead`: the
// store's, or what a send wrote since) and the row's own (`now`).
struct Patched {
    int field = 0;
    Value asRead;
    Value now;
};

class PatchPool;

// The changed fields of a row in the store, by field, in one block of its recordset's
// PatchPool (a row never changed costs a word for them), with a bit per field (modulo 64)
// so that a field never changed is told at once. A copy takes its block from the pool of
// the list it copies.
class PatchList {
public:
    PatchList() = default;
    PatchList(const PatchList& o) { copyFrom(o); }
    PatchList(PatchList&& o) noexcept : b_(std::exchange(o.b_, nullptr)) {}
    PatchList& operator=(const PatchList& o)
    {
        if (this != &o)
            copyFrom(o);
        return *this;
    }
    PatchList& operator=(PatchList&& o) noexcept
    {
        if (this != &o) {
            reset();
            b_ = std::exchange(o.b_, nullptr);
        }
        return *this;
    }
    ~PatchList()
    {
        if (b_)
            release();
    }
    const Patched* find(int f) const
    {
        if (!b_ || !((b_->bits >> (unsigned(f) % 64)) & 1))
            return nullptr;
        const Patched* at = lowerBound(f);
        return at != b_->end() && at->field == f ? at : nullptr;
    }
    // Field f changed to v: where its value before is given back. At its first change that
    // is its value as read, from asRead(), kept beside it in its entry (valid until the
    // next change of the list); otherwise `before`, which takes it.
    // `room`: the fields the list makes room for at once, in a block of `pool`.
    template <typename AsRead>
    const Value* set(PatchPool& pool, int f, const AsRead& asRead, const Value& v, Value& before, size_t room);
    bool empty() const { return !b_ || b_->size == 0; }
    std::span<const Patched> all() const
    {
        return b_ ? std::span<const Patched>(b_->begin(), b_->size) : std::span<const Patched>();
    }
    std::span<Patched> all() { return b_ ? std::span<Patched>(b_->begin(), b_->size) : std::span<Patched>(); }
    void reset()
    {
        if (b_)
            release();
    }

    // The block: its pool, the bits, and `room` entries of which the first `size` are made.
    struct Block {
        PatchPool* pool = nullptr;
        Block* nextFree = nullptr; // while in its pool's list of blocks given back
        std::uint64_t bits = 0;
        std::uint32_t size = 0;
        std::uint16_t room = 0;
        std::uint16_t cls = 0; // its size class in the pool
        Patched* begin() { return reinterpret_cast<Patched*>(this + 1); }
        const Patched* begin() const { return reinterpret_cast<const Patched*>(this + 1); }
        Patched* end() { return begin() + size; }
        const Patched* end() const { return begin() + size; }
    };

private:
    // The entries destroyed and the block given back (Recordset.cpp; a list without one, a
    // row never changed, the most, is told in line).
    void release();
    inline void copyFrom(const PatchList& o);
    const Patched* lowerBound(int f) const
    {
        return std::lower_bound(b_->begin(), b_->end(), f, [](const Patched& p, int field) { return p.field < field; });
    }
    Patched* lowerBound(int f) { return const_cast<Patched*>(std::as_const(*this).lowerBound(f)); }
    Block* b_ = nullptr;
};
static_assert(sizeof(PatchList::Block) % alignof(Patched) == 0);

// The blocks of a recordset's change records (PatchList), carved one after another out of
// large chunks of its own instead of an allocation each: a pass over a month changes
// thousands of rows one after another and keeps each row's record while the opening lasts,
// and undoes nothing of it. A block given back (its list outgrown, dropped, or an undo
// record's copy at the end of a transaction) goes to a list of its size, taken by the next
// block of that size, so that the chunks grow with the records held at once, not with the
// records ever made. When no record is left (the recordset closed or read again, its undo
// records dropped), the chunks are used again from the first: the small ones kept, the
// large ones (2 MB, hugeChunk) given back to the process's spares. Blocks hold 1, 2, 3, 4,
// 6, 8, 12, 16 ... entries (a step of a half or a third), so that a block holds at most a
// half more than asked for: every page of a first pass is touched for the first time.
class PatchPool {
public:
    PatchPool() = default;
    PatchPool(const PatchPool&) = delete;
    PatchPool& operator=(const PatchPool&) = delete;
    ~PatchPool() { releaseChunks(0); }

    // A block of room for at least `room` entries (none made).
    PatchList::Block* take(size_t room)
    {
        size_t cls = 0, size = 1;
        for (; size < room; ++cls)
            size = size < 2 ? 2 : (size & (size - 1)) == 0 ? size + size / 2 : size / 3 * 4;
        if (cls >= free_.size())
            free_.resize(cls + 1, nullptr);
        PatchList::Block* b = free_[cls];
        if (b)
            free_[cls] = b->nextFree;
        else
            b = static_cast<PatchList::Block*>(carve(sizeof(PatchList::Block) + sizeof(Patched) * size));
        b->pool = this;
        b->nextFree = nullptr;
        b->bits = 0;
        b->size = 0;
        b->room = std::uint16_t(size);
        b->cls = std::uint16_t(cls);
        ++live_;
        return b;
    }
    // A block whose entries are destroyed, back to its list.
    void give(PatchList::Block* b)
    {
        b->nextFree = free_[b->cls];
        free_[b->cls] = b;
        if (--live_ == 0)
            rewind();
    }
    // How many chunks every pool of the process took from the system (for tests: a pass over
    // the rows takes a few, not one per row, and a pass again takes none).
    static inline std::atomic<long long> chunksTaken{0};

private:
    struct Chunk {
        std::byte* at = nullptr;
        size_t size = 0;
        bool huge = false;
    };
    // The first chunks grow from 4 kB to 64 kB, to 1 MB in all, so that a recordset with a
    // row or two changed takes little; past that, chunks of HugeChunk.
    static constexpr size_t FirstChunk = 4096, SmallChunkAtMost = 65536, SmallChunksInAll = size_t(1) << 20;
    void* carve(size_t bytes)
    {
        while (left_ < bytes) {
            if (++cur_ < chunks_.size()) { // a chunk kept from before the last rewind
                next_ = chunks_[cur_].at;
                left_ = chunks_[cur_].size;
                continue;
            }
            size_t small = 0;
            for (const Chunk& c : chunks_)
                small += c.huge ? 0 : c.size;
            Chunk c;
            if (small < SmallChunksInAll || bytes > HugeChunk) {
                c.size = chunks_.empty() ? FirstChunk : std::min(chunks_.back().size * 2, SmallChunkAtMost);
                c.size = std::max(c.size, bytes);
                c.at = static_cast<std::byte*>(::operator new(c.size));
            } else {
                c.at = static_cast<std::byte*>(hugeChunk());
                c.size = HugeChunk;
                c.huge = true;
            }
            chunks_.push_back(c);
            ++chunksTaken;
            cur_ = chunks_.size() - 1;
            next_ = c.at;
            left_ = c.size;
        }
        void* p = next_;
        next_ += bytes;
        left_ -= bytes;
        return p;
    }
    void rewind()
    {
        std::fill(free_.begin(), free_.end(), nullptr);
        size_t keep = 0;
        while (keep < chunks_.size() && !chunks_[keep].huge)
            ++keep;
        releaseChunks(keep);
        cur_ = size_t(-1);
        next_ = nullptr;
        left_ = 0;
    }
    // Gives back the chunks from `from` on.
    void releaseChunks(size_t from)
    {
        for (size_t i = from; i < chunks_.size(); ++i) {
            if (chunks_[i].huge)
                freeHugeChunk(chunks_[i].at);
            else
                ::operator delete(chunks_[i].at);
        }
        chunks_.resize(std::min(from, chunks_.size()));
    }

    std::vector<Chunk> chunks_;
    size_t cur_ = size_t(-1); // the chunk blocks are carved from
    std::byte* next_ = nullptr;
    size_t left_ = 0;
    std::vector<PatchList::Block*> free_; // by size class, blocks given back
    size_t live_ = 0;
};

template <typename AsRead>
const Value* PatchList::set(PatchPool& pool, int f, const AsRead& asRead, const Value& v, Value& before, size_t room)
{
    if (!b_)
        b_ = pool.take(std::max<size_t>(room, 1));
    // fields are mostly changed in their order: a field past the last one goes to the end,
    // no search and no move of the others
    Patched* at = b_->size == 0 || b_->end()[-1].field < f ? b_->end() : lowerBound(f);
    if (at != b_->end() && at->field == f) {
        before = std::exchange(at->now, v);
        return &before;
    }
    Value read = asRead();
    if (b_->size == b_->room) {
        // a block of the next size, the entries moved into it
        Block* grown = b_->pool->take(size_t(b_->room) + 1);
        const size_t k = size_t(at - b_->begin());
        Patched* from = b_->begin();
        for (std::uint32_t i = 0; i < b_->size; ++i) {
            new (grown->begin() + i) Patched(std::move(from[i]));
            from[i].~Patched();
        }
        grown->size = b_->size;
        grown->bits = b_->bits;
        b_->size = 0;
        b_->pool->give(b_);
        b_ = grown;
        at = b_->begin() + k;
    }
    // the entries from `at` on move one place up
    Patched* end = b_->end();
    if (at == end) {
        new (end) Patched{f, std::move(read), v};
    } else {
        new (end) Patched(std::move(end[-1]));
        std::move_backward(at, end - 1, end);
        *at = Patched{f, std::move(read), v};
    }
    ++b_->size;
    b_->bits |= std::uint64_t(1) << (unsigned(f) % 64);
    return &at->asRead;
}

inline void PatchList::copyFrom(const PatchList& o)
{
    if (o.empty()) {
        reset();
        return;
    }
    // a block of this list's own with room enough is kept
    if (!b_ || b_->room < o.b_->size || b_->pool != o.b_->pool) {
        reset();
        b_ = o.b_->pool->take(o.b_->size);
    } else {
        for (Patched& p : all())
            p.~Patched();
        b_->size = 0;
    }
    for (std::uint32_t i = 0; i < o.b_->size; ++i) {
        new (b_->begin() + i) Patched(o.b_->begin()[i]);
        ++b_->size;
    }
    b_->bits = o.b_->bits;
}

// A row of an opening. A row as read keeps its values in the opening's store (`stored`
// is its place there) and has no values of its own; a change of it is kept beside it
// (`patch`, by field), so the first change of a row costs what its changed fields cost and
// its values as read stay readable from the store. A row added, and a row read again
// whole after a refusal, holds its values itself (`vals`, with `orig` as read while a
// change is pending). Core::cell and Core::asRead read either.
struct Row {
    RowValues vals;  // own values; none while the row reads the store
    RowValues orig;  // a row of its own values: as in the database, from the first change until sent
    PatchList patch; // a row in the store: its changed fields (those sent since keep what they wrote)
    qint64 rowid = 0;
    int stored = -1;         // the row's place in the opening's store; -1: its values are in vals
    bool added = false;      // not yet in the database
    bool deleted = false;    // deletion pending
    bool gone = false;       // deletion sent, or an addition dropped: no longer part of the opening
    bool pending = false;    // a row in the store: changed since read or sent (as `orig` is for a row of its own)
    bool shared = false;     // another row held its key values when it was read (detail::keyShared): each
                             // change of it checks every field
    bool twinsAsked = false; // `twins` was read with the row from the whole table (detail::twinsRead)
    QString twins;           // the other rows that held its values but in some fields, when it was read
};

// Whether a row has a change pending since it was read or sent (its values as read kept).
inline bool hasChange(const Row& row) { return row.orig || row.pending; }

using SortKey = std::variant<std::monostate, qint64, double, QByteArray>;

enum class Place { Row, Deleted, End };

struct Criterion {
    int field = 0;
    Op op = Op::Eq;
    Value value; // in the field's kind; Null matches nothing
};

struct View;

// The order of a view: sort keys as last placed, then read order; an addition not yet
// sent stands after every placed row.
struct ViewLess {
    const View* v = nullptr;
    [[gnu::always_inline]] inline bool operator()(int a, int b) const;
};

// The nodes of the views' trees, of one size, come from large blocks of this thread's
// own instead of an allocation each: a view of ten thousand rows is built at every
// opening, sort and filter. A node given back is reused by the next; the blocks are kept
// for the whole run (a view's node is never returned to the system). The first megabyte
// comes in blocks of 64 kB, the rest in large chunks (hugeChunk, RowStore.h).
template <size_t Size>
class NodePool {
    struct Free {
        Free* next;
    };
    struct State {
        Free* free = nullptr; // nodes given back
        char* next = nullptr; // the rest of the newest block
        size_t left = 0;
        size_t blocks = 0;
    };
    static State& state()
    {
        thread_local State s;
        return s;
    }
    static constexpr size_t Unit = Size < sizeof(Free) ? sizeof(Free) : (Size + 7) / 8 * 8;
    static constexpr size_t BlockUnits = 65536 / Unit;

public:
    static void* take()
    {
        State& s = state();
        if (Free* f = s.free) {
            s.free = f->next;
            return f;
        }
        if (s.left == 0) {
            if (++s.blocks <= 16) {
                s.next = static_cast<char*>(::operator new(BlockUnits* Unit));
                s.left = BlockUnits;
            } else {
                s.next = static_cast<char*>(hugeChunk());
                s.left = HugeChunk / Unit;
            }
        }
        --s.left;
        void* p = s.next;
        s.next += Unit;
        return p;
    }
    static void give(void* p)
    {
        State& s = state();
        auto* f = static_cast<Free*>(p);
        f->next = s.free;
        s.free = f;
    }
};

template <class T>
struct PoolAllocator {
    using value_type = T;
    using pointer = T*;
    using const_pointer = const T*;
    using reference = T&;
    using const_reference = const T&;
    using size_type = size_t;
    using difference_type = std::ptrdiff_t;
    template <class U>
    struct rebind {
        using other = PoolAllocator<U>;
    };
    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&)
    {
    }
    T* allocate(size_t n)
    {
        if (n != 1)
            return static_cast<T*>(::operator new(n * sizeof(T)));
        return static_cast<T*>(NodePool<sizeof(T)>::take());
    }
    void deallocate(T* p, size_t n)
    {
        if (n != 1)
            ::operator delete(p);
        else
            NodePool<sizeof(T)>::give(p);
    }
    friend bool operator==(const PoolAllocator&, const PoolAllocator&) { return true; }
};

using ViewTree = __gnu_pbds::tree<int, __gnu_pbds::null_type, ViewLess, __gnu_pbds::rb_tree_tag,
                                  __gnu_pbds::tree_order_statistics_node_update, PoolAllocator<char>>;

// Which rows are seen and in what order. Per-row vectors are indexed by row number.
struct View {
    int ns = 0;                // sort fields
    std::vector<char> member;  // passes the filter, decided when it was set
    std::vector<char> shown;   // in the view now
    std::vector<char> tail;    // an addition standing at the end until it is sent
    std::vector<SortKey> keys; // rows x ns, as last placed
    ViewTree order;
    // Per sort field, the last text whose key was made, and that key: the rows of a field
    // often repeat one text (a list's symbol), whose key is then not made again.
    std::vector<std::pair<QString, SortKey>> lastText;

    View() : order(ViewLess{this}) {}
    View(const View&) = delete;
    View& operator=(const View&) = delete;
};

int compareKeys(const SortKey& a, const SortKey& b);

inline bool ViewLess::operator()(int a, int b) const
{
    const View& w = *v;
    if (w.ns > 0) {
        if (w.tail[a] != w.tail[b])
            return w.tail[a] < w.tail[b];
        if (!w.tail[a]) {
            const SortKey* ka = &w.keys[size_t(a) * w.ns];
            const SortKey* kb = &w.keys[size_t(b) * w.ns];
            for (int j = 0; j < w.ns; ++j)
                if (const int c = compareKeys(ka[j], kb[j]); c != 0)
                    return c < 0;
        }
    }
    return a < b;
}

// Where the cursor stands. Row: on `row`. Deleted: on the deleted row `deletedRow`; `row`
// is the row that followed it (-1: none). End: past the last row.
struct Cursor {
    Place place = Place::End;
    int row = -1;
    int deletedRow = -1;
};

struct Settings {
    bool filtered = false;
    Filter::Mode filterMode = Filter::Mode::AllOf;
    std::vector<Criterion> filterConds;
    std::vector<int> sortFields;
    QString sortText;
};

struct Data {
    Database* db = nullptr;
    std::shared_ptr<const Meta> meta; // null when closed
    long long opening = -1;
    std::shared_ptr<RowStore> store; // the values of the rows as read or packed (texts point into it)
    std::vector<Row> rows;           // read order, then additions in order
    std::vector<int> loose;          // rows added since the last packing (may repeat)
    std::vector<int> dirty;          // rows touched since they were last sent (may repeat)
    std::vector<FiledValue> filed;   // by row, then field
    // The fields set IfStillAsRead (Write) and not set Checked since, as (row, field), sorted:
    // sent only where the file still holds them as read, never checked.
    std::vector<std::pair<int, int>> soft;
    // None while the view is due: Core::view builds it from the rows and the settings at its
    // first use. Every change of the rows' values or states uses the view first, so a view
    // built late is the one an opening or a sort would have built.
    mutable std::shared_ptr<View> view = std::make_shared<View>();
    Cursor cur;
    Settings set;
};

// Key of a value in an equality index: folded text, or the number / money / day.
struct IKey {
    qint64 n = 0;
    QString s;
    bool operator==(const IKey&) const = default;
};
size_t qHash(const IKey& k, size_t seed = 0);

// The rows of the view holding one key of an index, in view order. Most keys of a keyed
// lookup (a person's number) have one row: it is kept in place, so that an index kept up
// row by row through a long batch is not an allocation per key scattered through the
// memory the batch used, each touched again at every lookup.
class RowList {
public:
    RowList() = default;
    RowList(const RowList& o) : one_(o.one_), many_(o.many_ ? std::make_unique<std::vector<int>>(*o.many_) : nullptr) {}
    RowList(RowList&&) noexcept = default;
    RowList& operator=(const RowList& o)
    {
        if (this != &o)
            *this = RowList(o);
        return *this;
    }
    RowList& operator=(RowList&&) noexcept = default;

    const int* begin() const { return many_ ? many_->data() : &one_; }
    const int* end() const { return begin() + size(); }
    size_t size() const { return many_ ? many_->size() : one_ >= 0 ? 1 : 0; }
    bool empty() const { return size() == 0; }
    // Row r at place `at` (begin() <= at <= end()).
    void insert(const int* at, int r)
    {
        if (!many_ && one_ < 0) {
            one_ = r;
            return;
        }
        if (!many_) {
            const bool first = at == begin();
            many_ = std::make_unique<std::vector<int>>(first ? std::vector<int>{r, one_} : std::vector<int>{one_, r});
            return;
        }
        many_->insert(many_->begin() + (at - begin()), r);
    }
    void erase(const int* at)
    {
        if (!many_) {
            one_ = -1;
            return;
        }
        many_->erase(many_->begin() + (at - begin()));
    }

private:
    int one_ = -1; // the one row, while there is no list
    std::unique_ptr<std::vector<int>> many_;
};

// key -> the rows of the view holding it, in view order. Keys that are numbers (whole
// numbers, money, days, a double's bits; and the empty text) stand in an open-addressing
// table of their own, each beside its rows, so that a keyed lookup (a person's number) is
// one multiplication and mostly one touch of memory; other texts in a hash of their folded
// form. A key whose rows become empty is erased (erase), so an empty slot is a free one.
class FieldIndex {
public:
    // The key's rows, added empty when the key is new (valid until the next call).
    RowList& operator[](const IKey& k);
    const RowList* find(const IKey& k) const;
    RowList* find(const IKey& k) { return const_cast<RowList*>(std::as_const(*this).find(k)); }
    void erase(const IKey& k);
    // Room for `n` number keys without growing (an index built over a view of n rows).
    void reserve(size_t n);

private:
    struct Slot {
        qint64 key = 0;
        RowList rows; // empty: a free slot
    };
    // A key's first slot: runs of four consecutive keys (a person's numbers, days) stand in
    // consecutive slots, the runs scattered by a multiplicative hash, so that a walk over
    // consecutive keys touches a fraction of the memory lines it would touch if every key
    // were scattered alone (which grows with the table past the processor's caches).
    size_t home(qint64 key) const
    {
        return (size_t((quint64(key >> 2) * 0x9E3779B97F4A7C15ull) >> shift_) + size_t(key & 3)) & (slots_.size() - 1);
    }
    size_t slotOf(qint64 key) const; // the key's slot, or the free slot where it would go
    void grow();

    std::vector<Slot> slots_; // a power of two of them, or none
    int shift_ = 64;
    size_t used_ = 0;
    QHash<QString, RowList> texts_;
};

IKey keyOf(const Value& v, Kind k);
SortKey sortKeyOf(const Value& v, Kind k);
int compareValues(const Value& a, const Value& b, Kind k); // neither Null
bool holds(const Value& a, const Criterion& c, Kind k);
// holds() of an equality on row r's field of the store as read, told from the stored number
// or text without a value made; nullopt where only holds() tells (a field of a double, or a
// criterion's value of another type than the field's values).
std::optional<bool> holdsStored(const RowStore& s, int r, const Criterion& c, Kind k);
bool isPending(const Row& r);
long long nextOpening();
int nextFieldId(); // a new Field's number

// The type (ValueType) of the values a column of kind k keeps as they are, with
// KeptIfInRange where only some values of it are: a whole number within a BYTE, SHORT or
// INTEGER column's range, a double that is neither NaN nor zero (Recordset.cpp, heldAsIs).
inline constexpr std::uint8_t KeptIfInRange = 0x80;
inline std::uint8_t keptAsType(Kind k)
{
    switch (k) {
    case Kind::Byte:
    case Kind::Short:
    case Kind::Integer:
        return std::uint8_t(ValueType::Int) | KeptIfInRange;
    case Kind::Single:
    case Kind::Double:
        return std::uint8_t(ValueType::Double) | KeptIfInRange;
    case Kind::Currency:
        return std::uint8_t(ValueType::Money);
    case Kind::Text:
    case Kind::Char:
    case Kind::Memo:
        return std::uint8_t(ValueType::Text);
    case Kind::Date:
        return std::uint8_t(ValueType::Date);
    }
    return 0xff; // no value is kept as it is
}

// Reading the sources (RecordsetSources.cpp).
// Settles what Meta tells from its fields and defaults: the names, the kinds, anyDefault.
void indexNames(Meta& m);
// A table's description as the file declares it: every column in the file's order, or with
// `columns` those columns only, in that order (a column of the file not named is left out,
// one named that the file lacks refused: DataError, "brak pola X w tabeli T").
std::shared_ptr<Meta> tableMeta(Database& db, const QString& table, const QStringList& columns = {});
// A table's description for reading it again: `m` itself while the file declares the
// columns as it did, otherwise the table as it is now. A column of `m` the table no longer
// has is refused (DataError, "brak pola X w tabeli T").
std::shared_ptr<const Meta> tableMetaAgain(Database& db, const std::shared_ptr<const Meta>& m);
// With `store`, the rows' values are packed into a new store given back there, and the
// values read otherwise than the file keeps them are listed in `filed`.
std::vector<Row> readTable(Database& db, const Meta& m, std::shared_ptr<RowStore>* store = nullptr,
                           std::vector<FiledValue>* filed = nullptr);
// Looks the table's key up in the file, once per opening (Meta::key), and makes the table
// as the checked writes reach it (Meta::checkedTable).
void findKey(Database& db, const Meta& m);
// The table as the checked writes reach it, by the key `m` knows (every field while unknown).
std::shared_ptr<const detail::CheckedTable> checkedTableOf(const Meta& m);
// A query's rows; on the first reading (settleKinds) the kinds are settled from `given`,
// the declared types of table columns, and finally the values themselves. A reading again
// takes each column's kind as the opener gave it or as its table declares it now, and
// only otherwise as an earlier reading settled it. With `store`,
// the rows are packed into a new store given back there when every column's kind is known
// before the first row (otherwise, or for a statement that does not only read, they keep
// their own values and no store is given).
std::vector<Row> readQuery(Database& db, Meta& m, bool settleKinds, const std::vector<FieldInfo>& given,
                           std::shared_ptr<RowStore>* store = nullptr);

// One level of undo per open transaction guard: where its records begin, the cursor, and
// how many rows there were (a row added after the mark leaves with its undo, so changes of
// its values need no record of their own).
struct Mark {
    size_t at = 0;
    Cursor cur;
    size_t rows = 0;
};

// What the public calls of a recordset share.
struct Core {
    Recordset* self = nullptr;
    QString name;
    // The rows the recordset's sends changed in the file, as SQLite counts each statement's
    // own (a trigger's changes left out): Recordset::rowsSent.
    mutable long long rowsSent = 0;
    // The blocks of the rows' change records and of their copies in the undo records: before
    // every member that holds one, so that it is destroyed after them.
    PatchPool patches;
    Data d;
    mutable std::vector<std::optional<FieldIndex>> idx; // per field, built on demand
    mutable std::vector<int> indexed;                   // the fields whose index is built, as built
    // The positions of the Fields named in conditions, by the Field's number, each with the
    // opening it was found in. Fields are few (statics of the program); a number past the
    // bound is found by name.
    struct KeptField {
        long long opening = -1;
        int at = -1;
    };
    static constexpr int KeptFieldsAtMost = 4096;
    mutable std::vector<KeptField> keptFields;
    // An undo record. The commonest steps are kept without an allocation or a function of
    // their own: a field's value to put back, a field's first change since the row was
    // read or sent (its value as read, kept beside the row, put back), the last row noted
    // touched taken off the list, and a row's state put back as noted (from `states`); any
    // other step as a function.
    // A record is a few plain words; what a Field, State or Call record puts back stands
    // on a stack of its own beside the journal (`befores`, `states`, `calls`), the newest
    // record's last, so that records are kept, moved and dropped without a destructor each.
    struct Undo {
        enum class Step : std::uint8_t { Call, Field, AsRead, Dirty, State };
        int row = -1;
        int field : 24 = -1;
        Step what : 8 = Step::Call;
    };
    std::vector<Undo> journal;                // newest last
    std::vector<Value> befores;               // Field: the value to put back
    std::vector<std::function<void()>> calls; // Call: the step
    // A row's state as noted before a change of it (noteRowState), for its Undo::State
    // record: the newest record's state last.
    struct RowState {
        RowValues orig;
        PatchList patch;
        qint64 rowid = 0;
        bool pending = false;
        bool added = false;
        bool deleted = false;
        bool gone = false;
    };
    std::vector<RowState> states;
    // The fields a row's list of changes beside the store makes room for at its first change:
    // as many as the most a row of the recordset had changed at once (PatchPool rounds it up
    // to its next size of block).
    size_t patchRoom = 1;
    // Where the newest Undo::State record stands in the journal (its row's state as noted).
    size_t lastState = size_t(-1);
    std::vector<Mark> marks;
    bool replaying = false;

    [[noreturn]] void fail(const QString& what) const
    {
        throw DataError(name.isEmpty() ? what : name + QStringLiteral(": ") + what);
    }
    const Meta& meta() const
    {
        if (!d.meta)
            fail(QStringLiteral("zbiór rekordów jest zamknięty"));
        return *d.meta;
    }
    void requireWritable() const
    {
        if (!meta().writable)
            fail(QStringLiteral("zbiór rekordów jest tylko do odczytu"));
    }
    int currentRow() const
    {
        if (!d.meta || d.cur.place != Place::Row) [[unlikely]]
            noCurrentRow();
        return d.cur.row;
    }
    int checkedPos(int pos) const
    {
        if (!d.meta || unsigned(pos) >= d.meta->fields.size()) [[unlikely]]
            noField(pos);
        return pos;
    }
    // The refusals of the two checks above, kept out of their callers' way.
    [[noreturn, gnu::noinline, gnu::cold]] void noCurrentRow() const
    {
        meta();
        fail(QStringLiteral("brak bieżącego rekordu"));
    }
    [[noreturn, gnu::noinline, gnu::cold]] void noField(int pos) const
    {
        meta();
        fail(QStringLiteral("nie ma pola o numerze %1").arg(pos));
    }
    int field(const QString& name) const
    {
        const Meta& m = meta();
        if (const auto known = m.asSpelled.constFind(name); known != m.asSpelled.cend())
            return known.value();
        const auto it = m.byName.constFind(detail::nameKey(name));
        if (it == m.byName.cend()) {
            // a table's column the file lacks: named with its table, as every reading names it
            if (m.source == Source::Table && !m.table.isEmpty())
                throw DataError::missingColumnIn(m.table, name);
            fail(QStringLiteral("nie ma pola %1").arg(name));
        }
        if (m.asSpelled.size() < 4 * qsizetype(m.fields.size()) + 64)
            m.asSpelled.insert(name, it.value());
        return it.value();
    }
    Kind kind(int f) const { return d.meta->fields[f].kind; }
    // Field f of row r, from the row's own values, its change or the store (a text pointing
    // into it).
    Value cell(int r, int f) const
    {
        const Row& row = d.rows[r];
        if (row.stored < 0)
            return row.vals[f];
        if (!row.patch.empty())
            if (const Patched* p = row.patch.find(f))
                return p->now;
        return d.store->value(row.stored, f);
    }
    // The first change of row r since it was read or sent: a row in the store keeps its
    // values as read where they are; a row of its own values copies them as its `orig`.
    void startChange(int r)
    {
        noteRowState(r);
        Row& row = d.rows[r];
        if (row.stored >= 0) {
            row.pending = true;
        } else {
            row.orig = *row.vals;
            ++rowCopies;
        }
    }
    // Row r's values as its own again, its changes beside the store folded in (`orig` as
    // read while a change is pending): for the rare step that reworks a row whole (a row
    // read again after a refusal). Undone as one step.
    void ownValues(int r)
    {
        Row& row = d.rows[r];
        if (row.stored < 0)
            return;
        if (recorded(r))
            log([this, r, stored = row.stored, patch = row.patch, pending = row.pending] {
                Row& x = d.rows[r];
                x.vals.reset();
                x.orig.reset();
                x.stored = stored;
                x.patch = patch;
                x.pending = pending;
            });
        std::vector<Value> vals = d.store->row(row.stored);
        ++rowCopies;
        std::vector<Value> orig;
        if (row.pending)
            orig = vals;
        for (const Patched& p : row.patch.all()) {
            vals[size_t(p.field)] = p.now;
            if (row.pending)
                orig[size_t(p.field)] = p.asRead;
        }
        row.vals = std::move(vals);
        if (row.pending)
            row.orig = std::move(orig);
        row.patch.reset();
        row.pending = false;
        row.stored = -1;
    }
    // How many times a row's values were copied whole for a change (for tests: a change of
    // a row in the store copies none).
    static inline std::atomic<long long> rowCopies{0};
    // Rows added and since settled in the database go into the store, packed there side by
    // side as rows read are: a batch adding thousands of rows one at a time leaves their
    // values scattered through the memory it used, and every later walk over them pays
    // for it. Done once no guard is open (no undo record points at a row's values) and
    // the additions make a block at least, so that a row added now and then stays as it
    // is. A row is packed once: changed later, it holds its values as a changed row read
    // does, and the store grows only with the rows added.
    void packSettled();
    void packLoose();
    // The vectors of values of rows packed, kept for the next additions (a batch adds
    // thousands of rows one after another): `spareRows` each of the opening's number of
    // fields, every value Null; `spareShells` empty, for a row's values to be moved into.
    // A new row then takes its values and their holder without an allocation, and the
    // packing gives them back without a destructor run over every value. At most
    // SpareRowsKept of each are kept (the rows of two blocks).
    std::vector<std::unique_ptr<std::vector<Value>>> spareRows;
    std::vector<std::unique_ptr<std::vector<Value>>> spareShells;
    static constexpr size_t SpareRowsKept = 2 * size_t(RowStore::BlockRows);
    // A new row's values: its columns' defaults, or (a table without any) Nulls.
    std::vector<Value> blankRow();
    // A row's values, now packed in the store (each of its column's kind), given back
    // (spareRows) or freed.
    void giveBackValues(Row& row);
    void dropSpareRows()
    {
        spareRows.clear();
        spareShells.clear();
    }
    // After a batch update: the rows `todo` were sent (additions given the row ids in
    // `newIds`), so their states and values follow the database: deletions leave the
    // opening, additions become rows as read with their row id (in the row id column too,
    // where SQLite numbered them), a row keeps no values as read any more (they go to the
    // undo record), and additions and rows whose sort fields changed take their place in
    // the order. The rows `candidates` leave the list of touched rows (forgetSent).
    // `stored`: the values sent that the file stores otherwise than bound, `shared` the
    // additions whose key values another row holds (runSends).
    void settleSent(const std::vector<int>& todo, const std::vector<int>& candidates, const NewIds& newIds,
                    const std::vector<FiledValue>& stored = {}, const QSet<int>& shared = {});
    void forgetSent(const std::vector<int>& candidates);
    // Field f of row r as the file held it when it was read, or as this recordset last
    // stored it since, where that is not the row's value as read (FiledValue); else null.
    const detail::StoredValue* filedValue(int r, int f) const
    {
        if (!d.filed.empty())
            if (const auto it = filedAt(r, f); it != d.filed.end() && it->row == r && it->field == f)
                return &it->value;
        return nullptr;
    }
    // Field f of row r as read (its value before its pending change).
    Value asRead(int r, int f) const
    {
        const Row& row = d.rows[r];
        if (row.orig)
            return (*row.orig)[size_t(f)];
        if (row.stored >= 0) {
            if (const Patched* p = row.patch.find(f))
                return p->asRead;
            return d.store->value(row.stored, f);
        }
        return row.vals[f];
    }
    // Row r's values as the file holds them: `filed` replaces the row's FiledValues.
    void setFiled(int r, std::vector<FiledValue> filed);
    // The rows of a refused send read again from the file (Recordset::updateBatch).
    struct Reread {
        int row = -1;
        bool gone = false;
        bool shared = false;
        bool twinsAsked = false;
        QString twins;
        qint64 rowid = 0;
        std::vector<Value> values;
        std::vector<FiledValue> filed;
    };
    // The rows refused while transaction guards are open, each with its opening: a rollback,
    // which puts the rows back as they were, reads every one of them again from the file as
    // the rollback left it (as committed, at the outermost guard), never taking the reading
    // made under the guard, which may hold the guard's own writes undone since.
    std::vector<std::pair<long long, int>> refused;
    // What the file holds of the rows of a refused send (`now`), as each row takes it.
    std::vector<Reread> readingOf(const std::vector<std::pair<int, std::optional<detail::RowNow>>>& now) const;
    // Reads the rows of a refused send again (`now`: what the file holds of each).
    void reread(const std::vector<std::pair<int, std::optional<detail::RowNow>>>& now);
    void applyRereads(const std::vector<Reread>& rereads);
    // After a rollback: the refused rows of this opening read again from the file.
    void readRefusedAgain();
    std::vector<FiledValue>::iterator filedAt(int r, int f) const
    {
        auto& all = const_cast<std::vector<FiledValue>&>(d.filed);
        return std::lower_bound(
            all.begin(), all.end(), std::pair(r, f),
            [](const FiledValue& x, std::pair<int, int> k) { return std::pair(x.row, x.field) < k; });
    }
    // A changed or added row r about to be settled: the fields it sent are in the file as
    // the row holds them now, or as `stored` tells (runSends).
    void refile(int r, const std::vector<FiledValue>& stored);
    // The view, built now when it is due.
    View& view() const
    {
        if (!d.view)
            d.view = freshView();
        return *d.view;
    }
    ViewLess less() const { return ViewLess{&view()}; }
    const ViewTree& order() const { return view().order; }
    void invalidateIndexes()
    {
        idx.assign(d.meta ? d.meta->fields.size() : 0, std::nullopt);
        indexed.clear();
    }

    // Whether field f of row r is set IfStillAsRead (Data::soft).
    bool isSoft(int r, int f) const
    {
        return !d.soft.empty() && std::binary_search(d.soft.begin(), d.soft.end(), std::pair(r, f));
    }
    void setSoft(int r, int f, bool soft)
    {
        if (!soft && d.soft.empty())
            return; // no field is soft: nothing to take back
        const auto at = std::lower_bound(d.soft.begin(), d.soft.end(), std::pair(r, f));
        const bool now = at != d.soft.end() && *at == std::pair(r, f);
        if (now == soft)
            return;
        if (soft)
            d.soft.insert(at, {r, f});
        else
            d.soft.erase(at);
        log([this, r, f, now] { setSoft(r, f, now); });
    }
    // Row r leaves no field set IfStillAsRead (sent, cancelled or read again).
    void dropSoft(int r)
    {
        const auto from = std::lower_bound(d.soft.begin(), d.soft.end(), std::pair(r, 0));
        auto to = from;
        while (to != d.soft.end() && to->first == r)
            ++to;
        if (from == to)
            return;
        log([this, was = std::vector<std::pair<int, int>>(from, to)] {
            for (const auto& [r, f] : was)
                setSoft(r, f, true);
        });
        d.soft.erase(from, to);
    }

    // --- undo records

    bool journaling() const { return !marks.empty() && !replaying; }
    // Whether a change of row r's values or state is recorded: not for a row added under the
    // innermost guard, which the rollback removes whole (nor under an outer one, whose mark
    // counts fewer rows still).
    bool recorded(int r) const { return journaling() && size_t(r) < marks.back().rows; }
    void log(std::function<void()> undo)
    {
        if (journaling())
            record(calls, std::move(undo), {-1, -1, Undo::Step::Call});
    }
    // A record with what it puts back on its own stack: both kept, or neither.
    template <class T>
    void record(std::vector<T>& side, T&& what, Undo undo)
    {
        side.push_back(std::move(what));
        try {
            journal.push_back(undo);
        } catch (...) {
            side.pop_back();
            throw;
        }
    }
    // Puts back what one record notes (replaying: changes record nothing).
    void undoStep(Undo undo)
    {
        switch (undo.what) {
        case Undo::Step::Field: {
            const Value before = std::move(befores.back());
            befores.pop_back();
            changeValue(undo.row, undo.field, before);
            break;
        }
        case Undo::Step::AsRead:
            // the row stands as it did after the change: the field's entry beside it holds
            // its value as read
            changeValue(undo.row, undo.field, d.rows[size_t(undo.row)].patch.find(undo.field)->asRead);
            break;
        case Undo::Step::Dirty:
            d.dirty.pop_back();
            break;
        case Undo::Step::State: {
            RowState was = std::move(states.back());
            states.pop_back();
            Row& x = d.rows[size_t(undo.row)];
            // a field first changed since, beside the store, had no record of its own
            // (stateNoted): the indexes follow its value back
            if (d.view && x.stored >= 0 && d.view->shown[size_t(undo.row)])
                for (const Patched& p : x.patch.all())
                    if (p.field < int(idx.size()) && idx[size_t(p.field)]) {
                        const Patched* then = was.patch.find(p.field);
                        const Value back = then ? then->now : d.store->value(x.stored, p.field);
                        if (p.now == back)
                            continue;
                        FieldIndex& in = *idx[size_t(p.field)];
                        if (!p.now.isNull())
                            bucketErase(in, keyOf(p.now, kind(p.field)), undo.row);
                        if (!back.isNull())
                            bucketInsert(in[keyOf(back, kind(p.field))], undo.row);
                    }
            x.orig = std::move(was.orig);
            x.patch = std::move(was.patch);
            x.pending = was.pending;
            x.rowid = was.rowid;
            x.added = was.added;
            x.deleted = was.deleted;
            x.gone = was.gone;
            break;
        }
        case Undo::Step::Call: {
            const std::function<void()> step = std::move(calls.back());
            calls.pop_back();
            step();
            break;
        }
        }
    }
    void beginUndo() { marks.push_back({journal.size(), d.cur, d.rows.size()}); }
    void commitUndo()
    {
        if (marks.empty())
            return;
        marks.pop_back();
        if (marks.empty()) {
            journal.clear();
            befores.clear();
            calls.clear();
            states.clear();
            refused.clear();
            packSettled();
        }
    }
    void rollbackUndo()
    {
        if (marks.empty())
            return;
        const Mark m = marks.back();
        replaying = true;
        while (journal.size() > m.at) {
            const Undo undo = journal.back();
            journal.pop_back();
            undoStep(undo);
        }
        replaying = false;
        d.cur = m.cur;
        marks.pop_back();
        if (!refused.empty()) {
            readRefusedAgain();
            if (marks.empty())
                refused.clear();
        }
    }
    void discardUndo()
    {
        marks.clear();
        journal.clear();
        befores.clear();
        calls.clear();
        states.clear();
        refused.clear();
    }
    // Replaces the whole state (open, close, re-read); the old one is kept for undo.
    void resetData();
    // Attaches to or detaches from the database after the state was put back.
    void reattach(Database* before);

    // --- indexes

    void bucketInsert(RowList& b, int r) const { b.insert(std::lower_bound(b.begin(), b.end(), r, less()), r); }
    void bucketErase(FieldIndex& m, const IKey& k, int r) const
    {
        RowList* b = m.find(k);
        if (!b)
            return;
        const auto at = std::lower_bound(b->begin(), b->end(), r, less());
        if (at != b->end() && *at == r)
            b->erase(at);
        if (b->empty())
            m.erase(k);
    }
    const FieldIndex& index(int f) const
    {
        if (idx.size() != d.meta->fields.size()) {
            idx.assign(d.meta->fields.size(), std::nullopt);
            indexed.clear();
        }
        if (!idx[f]) {
            FieldIndex m;
            const Kind k = kind(f);
            // a number of the store as read is its own key (keyOf), taken without a value made
            const bool numbers = !isTextKind(k) && k != Kind::Single && k != Kind::Double;
            if (numbers)
                m.reserve(order().size());
            for (const int r : order()) { // view order: each list comes out sorted
                if (const Row& row = d.rows[r]; numbers && row.stored >= 0 && !row.patch.find(f)) {
                    std::int64_t n = 0;
                    QStringView text;
                    if (d.store->field(row.stored, f, n, text)) {
                        RowList& b = m[IKey{n, {}}];
                        b.insert(b.end(), r);
                    }
                    continue;
                }
                const Value v = cell(r, f);
                if (!v.isNull()) {
                    RowList& b = m[keyOf(v, k)];
                    b.insert(b.end(), r);
                }
            }
            indexed.reserve(idx.size());
            idx[f] = std::move(m);
            indexed.push_back(f);
        }
        return *idx[f];
    }
    void indexAdd(int r)
    {
        for (const int f : indexed)
            if (const Value v = cell(r, f); !v.isNull())
                bucketInsert((*idx[f])[keyOf(v, kind(f))], r);
    }
    void indexDrop(int r)
    {
        for (const int f : indexed)
            if (const Value v = cell(r, f); !v.isNull())
                bucketErase(*idx[f], keyOf(v, kind(f)), r);
    }

    // --- the view, row by row (each step keeps the indexes in step and records its undo)

    void viewInsert(int r)
    {
        View& v = view();
        v.order.insert(r);
        v.shown[r] = 1;
        indexAdd(r);
        log([this, r] { viewErase(r); });
    }
    void viewErase(int r)
    {
        indexDrop(r);
        View& v = view();
        v.order.erase(r);
        v.shown[r] = 0;
        log([this, r] { viewInsert(r); });
    }
    int sortCount() const { return int(d.set.sortFields.size()); }
    void computeKeys(View& v, int r) const
    {
        if (v.lastText.size() != size_t(v.ns))
            v.lastText.assign(size_t(v.ns), {});
        const Row& row = d.rows[r];
        for (int j = 0; j < v.ns; ++j) {
            const int f = d.set.sortFields[j];
            SortKey& key = v.keys[size_t(r) * v.ns + j];
            // a row of its own values (an addition) is read where it holds them, without a copy
            if (row.stored < 0)
                makeKey(v, j, row.vals[size_t(f)], key);
            else
                makeKey(v, j, cell(r, f), key);
        }
    }
    // The key of the view's sort field j of value x.
    [[gnu::always_inline]] inline void makeKey(View& v, int j, const Value& x, SortKey& key) const
    {
        const int f = d.set.sortFields[j];
        if (isTextKind(kind(f)) && !x.isNull()) {
            auto& [text, made] = v.lastText[size_t(j)];
            const QString* held = std::get_if<QString>(&x.variant());
            if (std::holds_alternative<std::monostate>(made) || !(held ? *held == text : x.toText() == text)) {
                text = held ? *held : x.toText();
                made = sortKeyOf(x, kind(f));
            }
            key = made;
        } else {
            key = sortKeyOf(x, kind(f));
        }
    }
    bool keysDiffer(int r) const
    {
        const View& v = view();
        // a row in the store with no change of a sort field holds the keys it was placed by
        const Row& row = d.rows[r];
        if (row.stored >= 0 && !row.added
            && std::none_of(d.set.sortFields.begin(), d.set.sortFields.begin() + v.ns,
                            [&row](int f) { return row.patch.find(f) != nullptr; }))
            return false;
        for (int j = 0; j < v.ns; ++j) {
            const int f = d.set.sortFields[j];
            if (compareKeys(v.keys[size_t(r) * v.ns + j], sortKeyOf(cell(r, f), kind(f))) != 0)
                return true;
        }
        return false;
    }
    // Whether the addition r, the last row of the order (its keys made), stands in its
    // sorted place there already: after every placed row (the rows a batch adds in order).
    bool placedLast(const View& v, int r) const
    {
        if (v.order.empty())
            return false;
        auto it = v.order.end();
        if (*--it != r)
            return false;
        if (it == v.order.begin())
            return true;
        const int p = *--it;
        if (v.tail[p])
            return false;
        for (int j = 0; j < v.ns; ++j)
            if (const int c = compareKeys(v.keys[size_t(p) * v.ns + j], v.keys[size_t(r) * v.ns + j]); c != 0)
                return c < 0;
        return p < r;
    }
    // An added or re-keyed row, shown, takes its sorted place.
    void placeRow(int r)
    {
        View& v = view();
        // An addition stands after every placed row, ordered by its number alone: its keys
        // are made in place, and where its sorted place is where it stands it stays there
        // (its neighbours and its place in the indexes' lists are the same).
        if (v.tail[r]) {
            std::vector<SortKey> oldKeys;
            if (recorded(r))
                oldKeys.assign(v.keys.begin() + size_t(r) * v.ns, v.keys.begin() + size_t(r + 1) * v.ns);
            computeKeys(v, r);
            if (placedLast(v, r)) {
                if (recorded(r))
                    log([this, r, oldKeys] {
                        View& w = view();
                        std::copy(oldKeys.begin(), oldKeys.end(), w.keys.begin() + size_t(r) * w.ns);
                        w.tail[r] = 1;
                    });
                v.tail[r] = 0;
                return;
            }
            if (recorded(r))
                std::copy(oldKeys.begin(), oldKeys.end(), v.keys.begin() + size_t(r) * v.ns);
        }
        if (!recorded(r)) {
            // Nothing to record (no guard, or a row added under the innermost one, which
            // its rollback removes whole): the row leaves its place in the order and in the
            // lists of the indexes, found once each, and comes back at its sorted place.
            std::vector<RowList*> lists;
            for (const int f : indexed)
                if (const Value x = cell(r, f); !x.isNull()) {
                    RowList& b = (*idx[f])[keyOf(x, kind(f))];
                    const auto at = std::lower_bound(b.begin(), b.end(), r, less());
                    if (at != b.end() && *at == r)
                        b.erase(at);
                    lists.push_back(&b);
                }
            v.order.erase(r);
            v.tail[r] = 0;
            computeKeys(v, r);
            v.order.insert(r);
            for (RowList* b : lists)
                bucketInsert(*b, r);
            return;
        }
        viewErase(r);
        std::vector<SortKey> oldKeys(v.keys.begin() + size_t(r) * v.ns, v.keys.begin() + size_t(r + 1) * v.ns);
        const char oldTail = v.tail[r];
        log([this, r, oldKeys, oldTail] {
            View& w = view();
            std::copy(oldKeys.begin(), oldKeys.end(), w.keys.begin() + size_t(r) * w.ns);
            w.tail[r] = oldTail;
        });
        v.tail[r] = 0;
        computeKeys(v, r);
        viewInsert(r);
    }
    // A new row at the end of the rows (not yet shown).
    int growRow(Row row)
    {
        const int r = int(d.rows.size());
        View& v = view(); // built before the row joins the rows
        d.rows.push_back(std::move(row));
        d.loose.push_back(r);
        v.member.push_back(1);
        v.shown.push_back(0);
        v.tail.push_back(v.ns > 0 ? 1 : 0);
        v.keys.resize(size_t(r + 1) * v.ns); // an addition's keys count once it takes its sorted place
        log([this] {
            View& w = view();
            const size_t n = d.rows.size() - 1;
            d.rows.pop_back();
            w.member.resize(n);
            w.shown.resize(n);
            w.tail.resize(n);
            w.keys.resize(n * w.ns);
        });
        return r;
    }
    // An addition with these values (in their columns' kinds), current and shown.
    void addRow(std::vector<Value> values)
    {
        Row row;
        if (!spareShells.empty()) {
            std::unique_ptr<std::vector<Value>> shell = std::move(spareShells.back());
            spareShells.pop_back();
            *shell = std::move(values);
            row.vals.adopt(std::move(shell));
        } else {
            row.vals = std::move(values);
        }
        row.added = true;
        const int r = growRow(std::move(row));
        viewInsert(r);
        d.cur = Cursor{Place::Row, r, -1};
        pushDirty(r);
    }
    // One field of row r; the indexes follow when the row is shown.
    void changeValue(int r, int f, const Value& v)
    {
        const View& w = view(); // before the value changes: a due view takes the keys as they were
        Row& row = d.rows[r];
        const bool indexed = w.shown[r] && f < int(idx.size()) && idx[f];
        if (row.stored < 0 && !indexed && !recorded(r)) {
            (*row.vals)[size_t(f)] = v; // nothing needs the value it had (a row added under the guard)
            return;
        }
        Value before;
        // the value the field had: `before`, or at its first change beside the store its
        // value as read, kept in its entry
        const Value* was = &before;
        if (row.stored >= 0) {
            was = row.patch.set(
                patches, f, [&] { return d.store->value(row.stored, f); }, v, before, patchRoom);
            // the next row's list takes room at once for as many fields as this one has
            if (const size_t n = row.patch.all().size(); n > patchRoom)
                patchRoom = std::min<size_t>(n, d.meta->fields.size());
        } else
            before = std::exchange((*row.vals)[size_t(f)], v);
        if (indexed) {
            if (!was->isNull())
                bucketErase(*idx[f], keyOf(*was, kind(f)), r);
            if (!v.isNull())
                bucketInsert((*idx[f])[keyOf(v, kind(f))], r);
        }
        if (recorded(r)) {
            if (was == &before)
                record(befores, std::move(before), {r, f, Undo::Step::Field});
            else if (!stateNoted(r))
                journal.push_back({r, f, Undo::Step::AsRead});
        }
    }
    // Whether row r's state is noted under the innermost guard (its newest State record, with
    // nothing of another row's state noted since): that guard's rollback puts the row's
    // changes beside the store back as they were then, so a field's first change since needs
    // no record of its own (the commonest change: a row's fields set one after another).
    bool stateNoted(int r) const
    {
        return lastState < journal.size() && lastState >= marks.back().at && journal[lastState].row == r
               && journal[lastState].what == Undo::Step::State;
    }
    // Before a change of a row's state (flags, original values, row id). With takeOrig
    // the original values move into the record and the row is left without them.
    void noteRowState(int r, bool takeOrig = false)
    {
        Row& row = d.rows[r];
        // a row in the store: what its changes wrote is what the file holds now
        const auto settle = [&row] {
            for (Patched& p : row.patch.all())
                p.asRead = p.now;
            row.pending = false;
        };
        if (!recorded(r)) {
            if (takeOrig) {
                row.orig.reset();
                settle();
            }
            return;
        }
        RowState& was = states.emplace_back();
        if (takeOrig)
            was.orig.swap(row.orig);
        else
            was.orig = row.orig;
        was.patch = row.patch; // the changed fields only
        was.pending = row.pending;
        was.rowid = row.rowid;
        was.added = row.added;
        was.deleted = row.deleted;
        was.gone = row.gone;
        try {
            journal.push_back({r, -1, Undo::Step::State});
            lastState = journal.size() - 1;
        } catch (...) {
            if (takeOrig)
                row.orig.swap(states.back().orig);
            states.pop_back();
            throw;
        }
        if (takeOrig)
            settle();
    }
    // Field f of row r set to v (in the field's kind, as the file keeps it) as the clerk's change.
    void setChecked(int r, int f, const Value& v)
    {
        const Row& row = d.rows[size_t(r)];
        if (!row.added && !hasChange(row))
            startChange(r);
        changeValue(r, f, v);
        if (!d.soft.empty())
            setSoft(r, f, false);
        pushDirty(r);
    }
    void pushDirty(int r)
    {
        if (!d.dirty.empty() && d.dirty.back() == r)
            return; // the row is noted already (a row's fields are set one after another)
        d.dirty.push_back(r);
        if (journaling())
            journal.push_back({-1, -1, Undo::Step::Dirty});
    }
    void setDirty(std::vector<int> rows)
    {
        if (journaling())
            log([this, old = std::move(d.dirty)] { d.dirty = old; });
        d.dirty = std::move(rows);
    }

    // --- the view as a whole (filter, sort, open)

    bool passesFilter(int r) const
    {
        const Settings& s = d.set;
        if (!s.filtered || s.filterConds.empty())
            return true;
        for (const auto& c : s.filterConds) {
            const bool ok = holds(cell(r, c.field), c, kind(c.field));
            if (s.filterMode == Filter::Mode::OneOf && ok)
                return true;
            if (s.filterMode == Filter::Mode::AllOf && !ok)
                return false;
        }
        return s.filterMode == Filter::Mode::AllOf;
    }
    // The view from scratch: membership, keys and order from the settings and the rows.
    std::shared_ptr<View> freshView() const
    {
        auto v = std::make_shared<View>();
        const int n = int(d.rows.size());
        v->ns = sortCount();
        v->member.assign(n, 1);
        v->shown.assign(n, 0);
        v->tail.assign(n, 0);
        v->keys.assign(size_t(n) * v->ns, SortKey{});
        std::vector<int> seen;
        seen.reserve(n);
        for (int r = 0; r < n; ++r) {
            const Row& row = d.rows[r];
            if (row.gone)
                continue;
            v->member[r] = passesFilter(r) ? 1 : 0;
            computeKeys(*v, r);
            if (!row.deleted && v->member[r])
                seen.push_back(r);
        }
        if (v->ns > 0 && !std::is_sorted(seen.begin(), seen.end(), ViewLess{v.get()}))
            std::sort(seen.begin(), seen.end(), ViewLess{v.get()});
        for (const int r : seen) {
            v->order.insert(r);
            v->shown[r] = 1;
        }
        return v;
    }
    // Installs a view built from changed settings (none: due, built at its first use); the
    // old view and settings are kept for undo.
    void replaceView(std::shared_ptr<View> nv, Settings oldSet, Cursor oldCur)
    {
        log([this, old = d.view, oldSet = std::move(oldSet), oldCur] {
            d.view = old;
            d.set = oldSet;
            d.cur = oldCur;
            invalidateIndexes();
        });
        d.view = std::move(nv);
        invalidateIndexes();
    }

    // --- cursor

    // The view is due and in read order (no filter, no sort): its rows are the rows still
    // standing, in read order, so a walk needs no view built.
    bool dueInReadOrder() const { return !d.view && !d.set.filtered && d.set.sortFields.empty(); }
    // The first row after row `r` still standing (-1: none).
    int nextStanding(int r) const
    {
        for (++r; r < int(d.rows.size()); ++r)
            if (!d.rows[r].gone && !d.rows[r].deleted)
                return r;
        return -1;
    }
    void toFirst()
    {
        if (dueInReadOrder()) {
            const int r = nextStanding(-1);
            d.cur = r < 0 ? Cursor{} : Cursor{Place::Row, r, -1};
            return;
        }
        const auto& o = order();
        d.cur = o.empty() ? Cursor{} : Cursor{Place::Row, *o.begin(), -1};
    }
    int successor(int r) const
    {
        if (dueInReadOrder())
            return nextStanding(r);
        const auto& o = order();
        auto it = o.find(r);
        if (it == o.end())
            return -1;
        ++it;
        return it == o.end() ? -1 : *it;
    }
    // The first row a forward search from the cursor considers (-1: none).
    int searchStart() const
    {
        switch (d.cur.place) {
        case Place::Row:
            return d.cur.row;
        case Place::Deleted:
            return d.cur.row >= 0 && view().shown[d.cur.row] ? d.cur.row : -1;
        default:
            return -1;
        }
    }

    // --- conditions

    // The position of a condition's field: a Field's position kept for the current opening,
    // otherwise found by name.
    int field(const Cond& c) const { return field(c.fieldId, c.field); }
    int field(int fieldId, const QString& name) const
    {
        if (fieldId < 0 || fieldId >= KeptFieldsAtMost)
            return field(name);
        if (size_t(fieldId) >= keptFields.size())
            keptFields.resize(size_t(fieldId) + 1);
        KeptField& k = keptFields[size_t(fieldId)];
        if (k.opening != d.opening || !d.meta) {
            k.at = field(name);
            k.opening = d.opening;
        }
        return k.at;
    }
    Criterion resolve(const Cond& c) const
    {
        const int f = field(c);
        const Kind k = kind(f);
        // a value already as the field's values are (a text of a text field, money, a day)
        // is its own conversion
        if ((c.value.isText() && isTextKind(k)) || (c.value.isMoney() && k == Kind::Currency)
            || (c.value.isDate() && k == Kind::Date))
            return {f, c.op, c.value};
        try {
            return {f, c.op, convertToKind(c.value, k)};
        } catch (const DataError& e) {
            fail(QStringLiteral("pole %1: %2").arg(meta().fields[f].name, e.message()));
        }
    }
    // Criteria resolved from conditions, the usual few without an allocation.
    struct Resolved {
        std::array<Criterion, 4> few;
        std::vector<Criterion> many;
        size_t n = 0;
        std::span<const Criterion> all() const
        {
            return many.empty() ? std::span<const Criterion>(few.data(), n) : std::span<const Criterion>(many);
        }
    };
    Resolved resolve(std::span<const Cond> all) const
    {
        Resolved out;
        if (all.size() <= out.few.size()) {
            for (const Cond& c : all)
                out.few[out.n++] = resolve(c);
        } else {
            out.many.reserve(all.size());
            for (const Cond& c : all)
                out.many.push_back(resolve(c));
        }
        return out;
    }
    // holds(cell(r, c.field), c, kind(c.field)), an equality on a field of the store as read
    // told without a value made.
    bool holdsAt(int r, const Criterion& c) const
    {
        const Row& row = d.rows[r];
        const Kind k = kind(c.field);
        if (c.op == Op::Eq && row.stored >= 0 && !row.patch.find(c.field))
            if (const std::optional<bool> h = holdsStored(*d.store, row.stored, c, k))
                return *h;
        return holds(cell(r, c.field), c, k);
    }
    bool holdsAll(int r, std::span<const Criterion> cs) const
    {
        for (const auto& c : cs)
            if (!holdsAt(r, c))
                return false;
        return true;
    }
    // Visits, in view order from row `start` (-1: from the first row), the rows meeting all
    // criteria, until `visit` returns false. An equality criterion is answered from its
    // field's index, so keyed lookups do not walk the view.
    template <class F>
    void matching(std::span<const Criterion> cs, int start, F visit) const
    {
        for (const auto& c : cs)
            if (c.value.isNull())
                return; // "no value" matches no row
        const RowList* best = nullptr;
        bool anyEq = false;
        for (const auto& c : cs) {
            if (c.op != Op::Eq)
                continue;
            anyEq = true;
            const RowList* b = index(c.field).find(keyOf(c.value, kind(c.field)));
            if (!b)
                return;
            if (!best || b->size() < best->size())
                best = b;
            if (best->size() == 1)
                break; // one row to test against every criterion: no list can be shorter
        }
        if (anyEq) {
            // A lone equality on a field whose keys are its values (whole numbers, money,
            // days) holds for every row of its list.
            const Kind k = kind(cs.front().field);
            const bool keyed = cs.size() == 1 && !isTextKind(k) && k != Kind::Single && k != Kind::Double;
            auto it = start < 0 ? best->begin() : std::lower_bound(best->begin(), best->end(), start, less());
            for (; it != best->end(); ++it)
                if ((keyed || holdsAll(*it, cs)) && !visit(*it))
                    return;
            return;
        }
        auto it = start < 0 ? order().begin() : order().find(start);
        for (; it != order().end(); ++it)
            if (holdsAll(*it, cs) && !visit(*it))
                return;
    }
    int firstMatch(std::span<const Criterion> cs, int start) const
    {
        int found = -1;
        matching(cs, start, [&](int r) {
            found = r;
            return false;
        });
        return found;
    }
    // On the first match from row `start` (-1: the first row), or at the end.
    bool moveToMatch(std::span<const Criterion> cs, int start)
    {
        const int r = firstMatch(cs, start);
        d.cur = r < 0 ? Cursor{} : Cursor{Place::Row, r, -1};
        return r >= 0;
    }

    // --- reading

    // A new opening of `rows` (the caller has reset or kept the state as it needs).
    void takeRows(std::vector<Row> rows)
    {
        d.rows = std::move(rows);
        d.opening = nextOpening();
        d.dirty.clear();
        d.view.reset(); // due: built at its first use
        invalidateIndexes();
        toFirst();
    }
};

} // namespace rsdetail

struct Recordset::Impl : rsdetail::Core {};

} // namespace db
