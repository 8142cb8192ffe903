#include "db/RowStore.h"

#include "common/LargePages.h"
#include "db/DataError.h"
#include "db/Storage.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <mutex>
#include <type_traits>
#include <variant>

namespace db::rsdetail {

namespace {

constexpr int RecentSlots = 4096;       // texts remembered for sharing while a store fills
constexpr int SeenSlots = 2048;         // texts remembered by their bytes while a store fills
constexpr size_t ShortText = 40;        // texts up to this length are looked for among them
constexpr char16_t LongLength = 0x8000; // a length prefix of two units
constexpr size_t NullBytes = RowStore::BlockRows / 8;
constexpr size_t NullWords = RowStore::BlockRows / 64;

// A text's hash, four units at a time.
size_t hashOf(const char16_t* p, size_t n) { return hashOfBytes(p, n * sizeof(char16_t)); }

std::uint8_t widthOf(std::uint64_t range)
{
    if (range == 0)
        return 0;
    if (range <= 0xFF)
        return 1;
    if (range <= 0xFFFF)
        return 2;
    if (range <= 0xFFFFFFFFu)
        return 4;
    return 8;
}

std::uint64_t load(const std::byte* p, int width)
{
    switch (width) {
    case 1:
        return std::uint8_t(*p);
    case 2: {
        std::uint16_t x;
        std::memcpy(&x, p, 2);
        return x;
    }
    case 4: {
        std::uint32_t x;
        std::memcpy(&x, p, 4);
        return x;
    }
    case 8: {
        std::uint64_t x;
        std::memcpy(&x, p, 8);
        return x;
    }
    default:
        return 0;
    }
}

// The differences of `rows` values from `base`, each in a U.
template <class U>
void packCells(std::byte* out, const std::int64_t* x, size_t rows, std::uint64_t base)
{
    for (size_t i = 0; i < rows; ++i) {
        const auto y = U(std::uint64_t(x[i]) - base);
        std::memcpy(out + i * sizeof(U), &y, sizeof(U));
    }
}

} // namespace

namespace {

// Chunks given back, kept for the next store: a recordset opened again (the next month, the
// next run of a report) fills memory already mapped instead of faulting in fresh pages. At
// most SpareChunks are kept (32 MB); any more are given back to the system.
constexpr size_t SpareChunks = 16;
std::mutex spareLock;
std::vector<void*>& spares()
{
    static std::vector<void*> s;
    return s;
}

} // namespace

void* hugeChunk()
{
    {
        const std::lock_guard lock(spareLock);
        if (!spares().empty()) {
            void* p = spares().back();
            spares().pop_back();
            return p;
        }
    }
    return common::mapLargePages(HugeChunk);
}

void freeHugeChunk(void* p)
{
    {
        const std::lock_guard lock(spareLock);
        if (spares().size() < SpareChunks) {
            spares().push_back(p);
            return;
        }
    }
    common::unmapLargePages(p, HugeChunk);
}

RowStore::RowStore(std::vector<Kind> kinds) : kinds_(std::move(kinds)) { startStaging(); }

void RowStore::startStaging()
{
    sameTexts_.clear();
    room_ = 0;
    makeRoom(16); // a small table stages little; a large one grows the room to a block
    stagedNulls_.extend(kinds_.size() * NullWords);
    std::memset(stagedNulls_.data(), 0, stagedNulls_.size() * sizeof(std::uint64_t));
}

void RowStore::reopen()
{
    rows_ = int(blocks_.size()) * BlockRows;
    filled_ = 0;
    startStaging();
}

void RowStore::expectRows(size_t rows)
{
    const size_t need = std::bit_ceil(std::min(size_t(filled_) + rows, size_t(BlockRows)));
    if (need > room_)
        makeRoom(need);
}

void RowStore::makeRoom(size_t rows)
{
    // column c's rows move from c * room_ to c * rows, the last column first
    const size_t n = kinds_.size();
    staged_.resize(n * rows);
    for (size_t c = n; c-- > 0;)
        std::memmove(staged_.data() + c * rows, staged_.data() + c * room_, size_t(filled_) * sizeof(std::int64_t));
    room_ = rows;
}

RowStore::~RowStore()
{
    for (std::byte* b : ownBlocks_)
        std::free(b);
    for (void* c : chunks_)
        freeHugeChunk(c);
}

void RowStore::addNull(int c) { stageNull(c); }

void RowStore::addDouble(int c, double x) { stage(c, std::bit_cast<std::int64_t>(x)); }

void RowStore::endRow()
{
    ++rows_;
    if (++filled_ == BlockRows) {
        seal();
        std::memset(stagedNulls_.data(), 0, stagedNulls_.size() * sizeof(std::uint64_t));
        filled_ = 0;
    } else if (size_t(filled_) == room_) {
        makeRoom(room_ * 2);
    }
}

void RowStore::seal()
{
    const size_t n = kinds_.size();
    const size_t rows = size_t(filled_);
    std::vector<ColumnPart> parts(n);
    size_t size = n * sizeof(ColumnPart);
    for (size_t c = 0; c < n; ++c) {
        std::int64_t* x = staged_.data() + c * room_;
        const std::uint64_t* nullBits = stagedNulls_.data() + c * NullWords;
        bool nulls = false;
        for (size_t w = 0; w < NullWords; ++w)
            nulls = nulls || nullBits[w] != 0;
        ColumnPart& p = parts[c];
        p.nulls = nulls ? 1 : 0;
        size_t first = 0; // the first row with a value
        if (nulls) {
            while (first < rows && (nullBits[first / 64] >> (first % 64)) & 1)
                ++first;
            // the cells of no value take a value of the column, so that they widen nothing
            for (size_t i = first; i < rows; ++i)
                if ((nullBits[i / 64] >> (i % 64)) & 1)
                    x[i] = x[first];
        }
        if (first == rows) { // no value in the whole block
            p.base = 0;
            p.width = 0;
        } else {
            std::int64_t lo = x[first];
            std::int64_t hi = x[first];
            for (size_t i = first; i < rows; ++i) {
                lo = std::min(lo, x[i]);
                hi = std::max(hi, x[i]);
            }
            p.base = lo;
            p.width = widthOf(std::uint64_t(hi) - std::uint64_t(lo));
        }
        p.at = std::uint32_t(size + (nulls ? NullBytes : 0));
        size += (nulls ? NullBytes : 0) + rows * p.width;
    }
    std::byte* block = newBlock(size);
    std::memcpy(block, parts.data(), n * sizeof(ColumnPart));
    for (size_t c = 0; c < n; ++c) {
        const ColumnPart& p = parts[c];
        const std::int64_t* x = staged_.data() + c * room_;
        if (p.nulls)
            std::memcpy(block + p.at - NullBytes, stagedNulls_.data() + c * NullWords, NullBytes);
        std::byte* out = block + p.at;
        const auto base = std::uint64_t(p.base);
        switch (p.width) {
        case 1:
            packCells<std::uint8_t>(out, x, rows, base);
            break;
        case 2:
            packCells<std::uint16_t>(out, x, rows, base);
            break;
        case 4:
            packCells<std::uint32_t>(out, x, rows, base);
            break;
        case 8:
            packCells<std::uint64_t>(out, x, rows, base);
            break;
        default:
            break;
        }
    }
    blocks_.push_back(block);
}

std::byte* RowStore::newBlock(size_t size)
{
    constexpr size_t OwnBytes = 128 * 1024; // a small table's blocks: each of its own
    if (ownBytes_ < OwnBytes || size > HugeChunk) {
        auto* b = static_cast<std::byte*>(std::malloc(std::max<size_t>(size, 1)));
        if (!b)
            throw std::bad_alloc();
        ownBlocks_.push_back(b);
        ownBytes_ += size;
        return b;
    }
    if (chunkLeft_ < size) {
        chunks_.push_back(hugeChunk());
        chunkLeft_ = HugeChunk;
    }
    std::byte* b = static_cast<std::byte*>(chunks_.back()) + (HugeChunk - chunkLeft_);
    chunkLeft_ -= size;
    chunkLeft_ &= ~size_t(7); // the next block begins on 8 bytes
    return b;
}

void RowStore::finish()
{
    sameTexts_.clear();
    if (filled_ > 0)
        seal();
    filled_ = 0;
    staged_.clear();
    stagedNulls_.clear();
    // the block the short texts went into gives back what it did not use, when it is one
    // of its own (once: after that, rows may point into it)
    if (textCurrent_ >= 0 && textRoom_ > textUsed_) {
        auto* newest = reinterpret_cast<std::byte*>(textBlocks_[size_t(textCurrent_)]);
        for (auto it = ownBlocks_.rbegin(); it != ownBlocks_.rend(); ++it)
            if (*it == newest) {
                if (void* b = std::realloc(newest, std::max<size_t>(textUsed_, 1) * sizeof(char16_t))) {
                    *it = static_cast<std::byte*>(b);
                    textBlocks_[size_t(textCurrent_)] = static_cast<char16_t*>(b);
                    textRoom_ = textUsed_; // a filling after a reopen starts a block of its own
                }
                break;
            }
    }
    recent_.reset();
    seen_.reset();
}

char16_t* RowStore::textRoom(size_t units, std::int64_t& place)
{
    const size_t need = units + 2; // the length in front takes one unit, or two
    if (textCurrent_ < 0 || (need <= TextBlockUnits && textRoom_ - textUsed_ < need)) {
        auto* b = reinterpret_cast<char16_t*>(newBlock(TextBlockUnits * sizeof(char16_t)));
        textBlocks_.push_back(b);
        textCurrent_ = std::int64_t(textBlocks_.size() - 1);
        textUsed_ = 0;
        textRoom_ = TextBlockUnits;
        if (textCurrent_ == 0)
            b[textUsed_++] = 0; // place 0: the empty text
    }
    if (need > TextBlockUnits) { // a long text has a block of its own
        auto* b = reinterpret_cast<char16_t*>(newBlock(need * sizeof(char16_t)));
        textBlocks_.push_back(b);
        ownBlock_ = true;
        place = std::int64_t(textBlocks_.size() - 1) * std::int64_t(TextBlockUnits);
        return b;
    }
    ownBlock_ = false;
    place = textCurrent_ * std::int64_t(TextBlockUnits) + std::int64_t(textUsed_);
    return textBlocks_[size_t(textCurrent_)] + textUsed_;
}

std::int64_t RowStore::keepText(std::int64_t place, char16_t* room, size_t len)
{
    size_t head = 1;
    if (len >= LongLength) {
        std::memmove(room + 2, room + 1, len * sizeof(char16_t));
        room[0] = char16_t(LongLength | (len >> 16));
        room[1] = char16_t(len & 0xFFFF);
        head = 2;
    } else {
        room[0] = char16_t(len);
    }
    if (len <= ShortText) {
        if (!recent_) {
            recent_ = std::make_unique<Recent[]>(RecentSlots);
            std::memset(recent_.get(), 0, RecentSlots * sizeof(Recent));
        }
        const auto hash = std::uint32_t(hashOf(room + 1, len));
        Recent& slot = recent_[hash % RecentSlots];
        if (slot.place != 0 && slot.hash == hash) {
            const QStringView before = textAt(slot.place);
            if (size_t(before.size()) == len && std::memcmp(before.data(), room + 1, len * sizeof(char16_t)) == 0)
                return slot.place; // the copy just written is not kept
        }
        if (place <= std::int64_t(std::numeric_limits<std::uint32_t>::max()))
            slot = {std::uint32_t(place), hash};
    }
    if (!ownBlock_)
        textUsed_ += head + len;
    return place;
}

bool RowStore::addText(int c, const char* utf8, int n)
{
    if (n == 0) {
        stage(c, 0);
        return true;
    }
    bool lossy = false;
    if (size_t(n) > SeenTextBytes) {
        stage(c, decodeText(utf8, n, lossy));
        return !lossy;
    }
    if (!seen_)
        seen_ = std::make_unique<SeenText[]>(SeenSlots); // zeroed: no text seen
    const auto hash = std::uint32_t(hashOfBytes(utf8, size_t(n)));
    SeenText& seen = seen_[hash % SeenSlots];
    if (seen.place == 0 || seen.hash != hash || seen.size != std::uint32_t(n)
        || !sameBytes(seen.bytes, utf8, size_t(n))) {
        seen.place = decodeText(utf8, n, lossy);
        seen.size = std::uint32_t(n);
        seen.hash = hash;
        seen.lossy = lossy;
        std::memcpy(seen.bytes, utf8, size_t(n));
    }
    stage(c, seen.place);
    return !seen.lossy;
}

std::int64_t RowStore::decodeText(const char* utf8, int n, bool& lossy)
{
    std::int64_t place = 0;
    // UTF-16 never needs more units than UTF-8 has bytes
    char16_t* room = textRoom(size_t(n), place);
    const size_t len = detail::decodeStoredText(utf8, size_t(n), room + 1, &lossy);
    return keepText(place, room, len);
}

std::int64_t RowStore::textPlace(QStringView s)
{
    const size_t len = size_t(s.size());
    if (len == 0)
        return 0;
    std::int64_t place = 0;
    char16_t* room = textRoom(len, place);
    std::memcpy(room + 1, s.utf16(), len * sizeof(char16_t));
    return keepText(place, room, len);
}

void RowStore::addText(int c, QStringView s) { stage(c, textPlace(s)); }

static_assert(
    std::is_same_v<
        std::variant_alternative_t<1, Value::Variant>,
        std::
            int64_t> && std::is_same_v<std::variant_alternative_t<2, Value::Variant>, double> && std::is_same_v<std::variant_alternative_t<3, Value::Variant>, Currency> && std::is_same_v<std::variant_alternative_t<4, Value::Variant>, QString> && std::is_same_v<std::variant_alternative_t<5, Value::Variant>, QDate>);

inline RowStore::Cell RowStore::cellOf(Kind k, const Value& v, std::int64_t& n)
{
    const Value::Variant& x = v.variant();
    // by the value's alternative: one test of its column's kind each
    switch (x.index()) {
    case 0: // no value
        return Cell::None;
    case 1: // whole number
        if (k != Kind::Byte && k != Kind::Short && k != Kind::Integer)
            return Cell::Refused;
        n = *std::get_if<std::int64_t>(&x);
        return Cell::Number;
    case 2: // double
        if (k != Kind::Single && k != Kind::Double)
            return Cell::Refused;
        n = std::bit_cast<std::int64_t>(*std::get_if<double>(&x));
        return Cell::Number;
    case 3: // money
        if (k != Kind::Currency)
            return Cell::Refused;
        n = std::get_if<Currency>(&x)->raw();
        return Cell::Number;
    case 4: // text
        if (!isTextKind(k))
            return Cell::Refused;
        n = textPlace(*std::get_if<QString>(&x));
        return Cell::Number;
    case 5: // day
        if (k != Kind::Date)
            return Cell::Refused;
        n = std::get_if<QDate>(&x)->toJulianDay();
        return Cell::Number;
    default:
        return Cell::Refused;
    }
}

void RowStore::add(int c, const Value& v)
{
    std::int64_t n = 0;
    switch (cellOf(kinds_[size_t(c)], v, n)) {
    case Cell::None:
        stageNull(c);
        return;
    case Cell::Number:
        stage(c, n);
        return;
    case Cell::Refused: // a column's reading gives only values of its kind
        break;
    }
    throw DataError(QStringLiteral("wartość innego rodzaju niż kolumna nr %1").arg(c));
}

bool RowStore::addRow(const std::vector<Value>& values) { return addWholeRow<false>(values); }

bool RowStore::addRowKeptAlive(const std::vector<Value>& values) { return addWholeRow<true>(values); }

template <bool KeptAlive>
bool RowStore::addWholeRow(const std::vector<Value>& values)
{
    const size_t n = kinds_.size();
    if (values.size() != n)
        return false;
    if (KeptAlive && sameTexts_.size() != n)
        sameTexts_.assign(n, SameText{});
    // the row's cell of each column and its word of the marks of no value, a column apart
    std::int64_t* cell = staged_.data() + filled_;
    std::uint64_t* nullWord = stagedNulls_.data() + size_t(filled_) / 64;
    const std::uint64_t bit = std::uint64_t(1) << (filled_ % 64);
    const Kind* kinds = kinds_.data();
    const Value* v = values.data();
    const size_t room = room_; // read once: the cells written could be it, as far as the compiler knows
    for (size_t c = 0; c < n; ++c, cell += room, nullWord += NullWords) {
        if constexpr (KeptAlive) {
            if (const QString* s = std::get_if<QString>(&v[c].variant()); s && isTextKind(kinds[c])) {
                SameText& same = sameTexts_[c];
                if (s->constData() != same.at || s->size() != same.size)
                    same = {s->constData(), s->size(), textPlace(*s)};
                *cell = same.place;
                continue;
            }
        }
        switch (cellOf(kinds[c], v[c], *cell)) {
        case Cell::Number:
            continue;
        case Cell::None:
            *cell = 0;
            *nullWord |= bit;
            continue;
        case Cell::Refused:
            break;
        }
        // the row is not kept: the marks of no value it staged are taken back (its staged
        // cells and any text it stored are simply never pointed at)
        for (size_t k = 0; k < c; ++k)
            stagedNulls_[k * NullWords + size_t(filled_) / 64] &= ~bit;
        return false;
    }
    endRow();
    return true;
}

QStringView RowStore::textAt(std::int64_t place) const
{
    const char16_t* p = textBlocks_[size_t(place) / TextBlockUnits] + size_t(place) % TextBlockUnits;
    if (p[0] & LongLength) {
        const size_t len = (size_t(p[0] & ~LongLength) << 16) | p[1];
        return QStringView(p + 2, qsizetype(len));
    }
    return QStringView(p + 1, qsizetype(p[0]));
}

inline bool RowStore::number(int r, int c, std::int64_t& x) const
{
    const std::byte* block = blocks_[size_t(r) / BlockRows];
    const size_t i = size_t(r) % BlockRows;
    ColumnPart p;
    std::memcpy(&p, block + size_t(c) * sizeof(ColumnPart), sizeof(ColumnPart));
    if (p.nulls) {
        std::uint64_t bits;
        std::memcpy(&bits, block + p.at - NullBytes + i / 64 * sizeof(bits), sizeof(bits));
        if ((bits >> (i % 64)) & 1)
            return false;
    }
    x = std::int64_t(std::uint64_t(p.base) + load(block + p.at + i * p.width, p.width));
    return true;
}

std::optional<Currency> RowStore::money(int r, int c) const
{
    if (kinds_[size_t(c)] != Kind::Currency)
        return std::nullopt;
    std::int64_t x = 0;
    return number(r, c, x) ? Currency::fromRaw(x) : Currency();
}

bool RowStore::money(int r, const int* cols, size_t n, Currency* out) const
{
    for (size_t k = 0; k < n; ++k) {
        const int c = cols[k];
        if (kinds_[size_t(c)] != Kind::Currency)
            return false;
        std::int64_t x = 0;
        out[k] = number(r, c, x) ? Currency::fromRaw(x) : Currency();
    }
    return true;
}

Value RowStore::value(int r, int c) const
{
    std::int64_t x = 0;
    if (!number(r, c, x))
        return Value();
    switch (kinds_[size_t(c)]) {
    case Kind::Text:
    case Kind::Char:
    case Kind::Memo: {
        if (x == 0)
            return Value(QStringLiteral(""));
        const QStringView t = textAt(x);
        return Value(QString::fromRawData(reinterpret_cast<const QChar*>(t.data()), t.size()));
    }
    case Kind::Byte:
    case Kind::Short:
    case Kind::Integer:
        return Value(x);
    case Kind::Currency:
        return Value(Currency::fromRaw(x));
    case Kind::Date:
        return Value(QDate::fromJulianDay(x));
    case Kind::Single:
    case Kind::Double:
        return Value(std::bit_cast<double>(x));
    }
    return Value();
}

bool RowStore::field(int r, int c, std::int64_t& n, QStringView& text) const
{
    if (!number(r, c, n))
        return false;
    if (isTextKind(kinds_[size_t(c)]))
        text = n == 0 ? QStringView(u"") : textAt(n);
    return true;
}

std::vector<Value> RowStore::row(int r) const
{
    std::vector<Value> out;
    out.reserve(kinds_.size());
    for (int c = 0; c < int(kinds_.size()); ++c)
        out.push_back(value(r, c));
    return out;
}

} // namespace db::rsdetail
