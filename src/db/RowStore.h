#pragma once
// Internal to the recordset (Recordset*.cpp): the values of the rows of one opening as
// they were read, packed. A recordset of ten thousand employees holds a quarter of a
// million values; kept as one value object each (a vector of them per row) they cost many
// times their own size and an allocation per row, and the first opening in a process pays
// for every page of that memory. Here the rows are kept in blocks of 256: a block is one
// allocation holding, column after column, each column's values as the differences from
// the block's smallest value of that column in as few bytes as the block needs (none when
// every value is the same, 1, 2, 4 or 8), with a bit per row for no value only where the
// block has one. Whole numbers, money (ten-thousandths), dates (day numbers) and doubles
// (their bits) are kept so; a text is kept as its place in the blocks of UTF-16 of the
// whole opening, where each text is decoded once, and a short text repeated by other cells
// is stored once. The rows of a block are gathered in a staging area reused for
// every block, so filling costs an allocation per block, not per row or per value.
//
// The store is filled row after row, then read: a text value is a QString over the block
// of texts (QString::fromRawData), so reading a field costs no allocation; that block
// lives as long as any row or undo record that may point into it (the opening's Data
// keeps the store). A row that is changed or added holds its values as its own
// (Core::own); once it is settled in the database, it may be packed here again: the store
// is then filled further (reopen), its new rows in new blocks, and nothing stored before
// moves.
#include "common/LargePages.h"
#include "db/Kind.h"
#include "db/Value.h"

#include <QStringView>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <vector>

namespace db::rsdetail {

// The hash of n bytes, eight at a time (a million texts pass through it at a large opening:
// kept inline, no call each).
Q_ALWAYS_INLINE size_t hashOfBytes(const void* bytes, size_t n)
{
    const auto* p = static_cast<const char*>(bytes);
    constexpr std::uint64_t Mul = 0xff51afd7ed558ccdull;
    std::uint64_t h = std::uint64_t(n) * 0x9e3779b97f4a7c15ull;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, p + i, sizeof w);
        h = (h ^ w) * Mul;
        h ^= h >> 32;
    }
    if (i < n) { // the last one to seven bytes: the last eight read at once where there are
        const size_t rest = n - i;
        std::uint64_t w = 0;
        if (n >= 8) {
            std::memcpy(&w, p + n - 8, sizeof w);
            w >>= 8 * (8 - rest);
        } else {
            for (size_t k = 0; k < rest; ++k)
                w |= std::uint64_t(static_cast<unsigned char>(p[i + k])) << (8 * k);
        }
        h = (h ^ w) * Mul;
        h ^= h >> 32;
    }
    return size_t(h ^ (h >> 29));
}

// Whether the n bytes at a and at b are the same, eight at a time (short texts: no call).
inline bool sameBytes(const char* a, const char* b, size_t n)
{
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t x, y;
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        if (x != y)
            return false;
    }
    for (; i < n; ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

// Memory in large chunks of 2 MB (HugeChunk), aligned so that the system may back each
// with one large page: a large opening touches thousands of pages for the first time, and
// the first touch of each small page costs far more than the copy of its bytes. Kept for
// the large recordsets only (a chunk is resident whole). Without such pages, or off
// Linux, a chunk is plain memory. hugeChunk never fails (it throws std::bad_alloc). A chunk
// freed is kept for the next store (a few of them, process-wide), so that opening the same
// large recordsets again does not fault in fresh pages.
inline constexpr size_t HugeChunk = common::LargePage;
void* hugeChunk();
void freeHugeChunk(void* p);

// A growable array of plain values kept with malloc and realloc: a large array grows in
// place (the system remaps its pages) instead of being copied.
template <class T>
class PodArray {
public:
    PodArray() = default;
    PodArray(const PodArray&) = delete;
    PodArray& operator=(const PodArray&) = delete;
    PodArray(PodArray&& o) noexcept : p_(o.p_), n_(o.n_), cap_(o.cap_) { o.p_ = nullptr, o.n_ = o.cap_ = 0; }
    PodArray& operator=(PodArray&& o) noexcept
    {
        std::swap(p_, o.p_);
        std::swap(n_, o.n_);
        std::swap(cap_, o.cap_);
        return *this;
    }
    ~PodArray() { std::free(p_); }

    size_t size() const { return n_; }
    const T* data() const { return p_; }
    T* data() { return p_; }
    T operator[](size_t i) const { return p_[i]; }
    T& operator[](size_t i) { return p_[i]; }
    void push(T v)
    {
        if (n_ == cap_)
            reserve(n_ + 1);
        p_[n_++] = v;
    }
    // n more elements at the end, uninitialised; the caller fills them.
    T* extend(size_t n)
    {
        if (n_ + n > cap_)
            reserve(n_ + n);
        T* at = p_ + n_;
        n_ += n;
        return at;
    }
    void resize(size_t n) // new elements uninitialised
    {
        reserve(n);
        n_ = n;
    }
    void reserve(size_t need)
    {
        if (need <= cap_)
            return;
        size_t cap = cap_ ? cap_ * 2 : 16;
        while (cap < need)
            cap *= 2;
        setCapacity(cap);
    }
    void clear()
    {
        std::free(p_);
        p_ = nullptr;
        n_ = cap_ = 0;
    }

private:
    void setCapacity(size_t cap)
    {
        if (cap == 0) {
            clear();
            return;
        }
        T* p = static_cast<T*>(std::realloc(p_, cap * sizeof(T)));
        if (!p)
            throw std::bad_alloc();
        p_ = p;
        cap_ = cap;
    }
    T* p_ = nullptr;
    size_t n_ = 0;
    size_t cap_ = 0;
};

class RowStore {
public:
    explicit RowStore(std::vector<Kind> kinds);
    ~RowStore();
    RowStore(const RowStore&) = delete;
    RowStore& operator=(const RowStore&) = delete;

    // Filling, one row at a time: every column of the row gets one value, then endRow().
    // A value must already be in its column's kind (texts for text columns, whole numbers
    // for BYTE, SHORT and INTEGER, and so on), as a column's reading makes it.
    void addNull(int c);
    // A whole number (BYTE, SHORT, INTEGER), money's ten-thousandths (CURRENCY) or a day
    // number (DATE).
    void addWhole(int c, std::int64_t n) { stage(c, n); }
    void addDouble(int c, double x); // SINGLE, DOUBLE
    // A text column's text as SQLite keeps it; false when its reading may not give the
    // bytes back (bytes that are no UTF-8 read as U+FFFD).
    bool addText(int c, const char* utf8, int n);
    void addText(int c, QStringView s);
    void add(int c, const Value& v); // any value of the column's kind, Null included
    void endRow();
    // A whole row at once, in one pass over its values (add of each, then endRow); false,
    // with nothing of the row kept, when a value is not of its column's kind or the row has
    // another number of values.
    bool addRow(const std::vector<Value>& values);
    // The same for a caller that keeps every text of the rows it adds so alive and unchanged
    // until finish() (the rows of its own it packs): a text standing where the last text
    // stored in its column stood is that text, kept once and not looked up again.
    bool addRowKeptAlive(const std::vector<Value>& values);
    // The end of the filling: the last block is packed, the staging area given back.
    void finish();
    // Filling again after finish(): the rows added go into new blocks, the first of them
    // numbered from the start of the next block (a last block not full stays as it is).
    void reopen();
    // Room in the staging area for `rows` more rows at once, for a filling that knows how
    // many it adds (the room grows by steps otherwise, its rows moved at each).
    void expectRows(size_t rows);

    // The number the next row gets: the rows so far, with the places left over at the end
    // of a block before a reopen.
    int rowCount() const { return rows_; }
    int columnCount() const { return int(kinds_.size()); }
    Value value(int r, int c) const;
    // A field of a column of money as value() would give it (no value: a zero), without a
    // Value made; nullopt for a column of another kind.
    std::optional<Currency> money(int r, int c) const;
    // money(r, cols[i]) into out[i] for each of the columns, row r found once; false (out
    // filled only in part) when a column is of another kind.
    bool money(int r, const int* cols, size_t n, Currency* out) const;
    // A field without a Value made: false for no value; otherwise its number as value()
    // reads it (a whole number, money's ten-thousandths, a day's Julian number, a double's
    // bits) in `n`, and for a text column its text in `text` (valid while the store lives).
    bool field(int r, int c, std::int64_t& n, QStringView& text) const;
    std::vector<Value> row(int r) const;

    static constexpr int BlockRows = 256;

private:
    // How a block keeps one column: its values are base + a difference of `width` bytes
    // at byte `at` of the block; with `nulls`, a bitmap of the rows with no value stands
    // just before them.
    struct ColumnPart {
        std::int64_t base = 0;
        std::uint32_t at = 0;
        std::uint8_t width = 0;
        std::uint8_t nulls = 0;
    };
    void stage(int c, std::int64_t x) { staged_[size_t(c) * room_ + size_t(filled_)] = x; }
    void stageNull(int c)
    {
        stage(c, 0);
        stagedNulls_[size_t(c) * (BlockRows / 64) + size_t(filled_) / 64] |= std::uint64_t(1) << (filled_ % 64);
    }
    // What a value gives a cell of a column of kind k: no value, a number (in `n`: a
    // whole number, money's ten-thousandths, a day number, a double's bits, or a text's
    // place, the text stored), or nothing for a value of another kind.
    enum class Cell { None, Number, Refused };
    [[gnu::always_inline]] inline Cell cellOf(Kind k, const Value& v, std::int64_t& n);
    std::int64_t textPlace(QStringView s); // the text stored: its place (0 for the empty text)
    void startStaging();
    void seal(); // packs the staged rows into a new block
    void makeRoom(size_t rows);
    // Room at the end of the texts for a text of up to `units` units with its length in
    // front, and the place it will have.
    char16_t* textRoom(size_t units, std::int64_t& place);
    // The text of `len` units just written after its room's first unit (or two) kept, or
    // the same text stored before, when there is one: its place.
    std::int64_t keepText(std::int64_t place, char16_t* room, size_t len);
    // A text of n bytes of UTF-8 decoded into the texts and kept (keepText): its place;
    // `lossy` as decodeStoredText tells it.
    std::int64_t decodeText(const char* utf8, int n, bool& lossy);
    QStringView textAt(std::int64_t place) const;
    // Row r's number in column c (a text's place, a day's Julian number, a double's bits);
    // false for no value.
    [[gnu::always_inline]] inline bool number(int r, int c, std::int64_t& x) const;

    std::vector<Kind> kinds_;
    std::byte* newBlock(size_t size);
    std::vector<std::byte*> blocks_; // each: the column parts, then the columns' bytes
    // Where the blocks (of values and of texts) live: the first ones each of its own
    // (malloc, freed one by one); once a store has grown past half a megabyte, the rest
    // side by side in large chunks.
    std::vector<std::byte*> ownBlocks_;
    std::vector<void*> chunks_;
    size_t ownBytes_ = 0;
    size_t chunkLeft_ = 0;
    // The rows of the block being filled, column after column (room_ rows a column), and
    // a bit per row of each column for no value.
    PodArray<std::int64_t> staged_;
    PodArray<std::uint64_t> stagedNulls_;
    size_t room_ = 0;
    int filled_ = 0; // rows staged
    int rows_ = 0;
    // The texts: blocks of TextBlockUnits units (a longer text has a block of its own), each
    // text its length (one unit, two from 32 768 up), then its units. A text's place is
    // its block's number times TextBlockUnits plus where it begins in the block.
    static constexpr size_t TextBlockUnits = 32768;
    std::vector<char16_t*> textBlocks_; // newBlock
    std::int64_t textCurrent_ = -1;     // the block short texts go into
    size_t textUsed_ = 0;               // units used in it
    size_t textRoom_ = 0;               // units it has (less than a block once finish() shrank it)
    bool ownBlock_ = false;             // the text being written has a block of its own
    struct Recent {
        std::uint32_t place;
        std::uint32_t hash;
    };
    std::unique_ptr<Recent[]> recent_; // while filling: short texts by hash -> place
    // While filling: short texts as read (their bytes) by hash -> place, so that a text
    // repeated in the opening (a column repeating its text row after row: a code, a mark,
    // a town; one name in several columns of a row) is decoded once and found again by its
    // bytes, not decoded and compared as units every time.
    static constexpr size_t SeenTextBytes = 48;
    struct SeenText {
        std::int64_t place; // 0: none
        std::uint32_t size;
        std::uint32_t hash;
        bool lossy;
        char bytes[SeenTextBytes];
    };
    std::unique_ptr<SeenText[]> seen_;
    // addRowKeptAlive: per column, where the characters of the last text it stored stand,
    // how many, and its place. Forgotten at finish() and at a new filling.
    struct SameText {
        const QChar* at = nullptr;
        qsizetype size = -1;
        std::int64_t place = 0;
    };
    std::vector<SameText> sameTexts_;
    template <bool KeptAlive>
    bool addWholeRow(const std::vector<Value>& values);
};

} // namespace db::rsdetail
