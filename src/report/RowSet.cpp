/*
 * Keeps the rows as two parallel arrays of tags and 8-byte contents, a cell per column in row
 * order, with each different text stored once in texts_. addRow turns each db::Value into a tag
 * and content, and value() turns them back. keepText and addRawRow append the same cells without
 * going through db::Value. Both arrays are taken from the per-type spares when a set is built and
 * given back when it is destroyed. Texts are found through textSlots_, an open-addressing table of
 * places into texts_ that grows by doubling.
 */
#include "report/RowSet.h"

#include "common/SpareArrays.h"
#include "db/Storage.h"
#include "report/ReportError.h"

#include <QHash>
#include <bit>
#include <stdexcept>

namespace report {

namespace {

// Marks a slot that holds no text; every search stops at the first such slot.
constexpr std::uint32_t NoText = 0xFFFFFFFFu;

// The same vector type as the header's Cells, so arrays taken here and given back in the
// destructor are the ones the members hold.
template <class T>
using Spares = common::SpareArrays<T, common::LargePageAllocator<T>>;

} // namespace

RowSet::RowSet(std::vector<Column> columns)
    : columns_(std::move(columns)), tags_(Spares<RowSet::Tag>::take()), cells_(Spares<std::int64_t>::take())
{
}

RowSet::~RowSet()
{
    Spares<RowSet::Tag>::giveBack(tags_);
    Spares<std::int64_t>::giveBack(cells_);
}

// The parameter is taken by value, so the copy or move happens at the call. Swapping hands this
// set's old arrays to `o`, whose destructor gives them back to the spares.
RowSet& RowSet::operator=(RowSet o) noexcept
{
    std::swap(columns_, o.columns_);
    std::swap(source_, o.source_);
    std::swap(tags_, o.tags_);
    std::swap(cells_, o.cells_);
    std::swap(texts_, o.texts_);
    std::swap(textSlots_, o.textSlots_);
    std::swap(rows_, o.rows_);
    return *this;
}

// Linear search in column order, so with two matching names the first wins.
int RowSet::columnIndex(QStringView name) const
{
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (db::detail::sameName(columns_[i].name, name)) // as SQLite matches names
            return int(i);
    return -1;
}

void RowSet::reserve(int rows)
{
    // A negative count reserves nothing. For example, 1000 rows of 12 columns reserve 12000 cells
    // in each array.
    const std::size_t cells = std::size_t(std::max(rows, 0)) * columns_.size();
    tags_.reserve(cells);
    cells_.reserve(cells);
}

int RowSet::addRow(const std::vector<db::Value>& values)
{
    // Checked before anything is pushed, so a rejected row leaves the arrays holding whole rows
    // only.
    if (values.size() != columns_.size())
        throw ReportError(
            QStringLiteral("Wiersz danych ma %1 wartości, a kolumn jest %2").arg(values.size()).arg(columns_.size()));
    for (const db::Value& v : values) {
        std::visit(
            [this](const auto& x) {
                using T = std::decay_t<decltype(x)>;
                if constexpr (std::is_same_v<T, std::monostate>) {
                    tags_.push_back(Tag::Null);
                    cells_.push_back(0);
                } else if constexpr (std::is_same_v<T, std::int64_t>) {
                    tags_.push_back(Tag::Whole);
                    cells_.push_back(x);
                } else if constexpr (std::is_same_v<T, double>) {
                    tags_.push_back(Tag::Double);
                    // The double's bits are kept unchanged, so value() gives back the same double,
                    // NaN and -0 included.
                    cells_.push_back(std::bit_cast<std::int64_t>(x));
                } else if constexpr (std::is_same_v<T, Currency>) {
                    tags_.push_back(Tag::Money);
                    cells_.push_back(x.raw());
                } else if constexpr (std::is_same_v<T, QString>) {
                    tags_.push_back(Tag::Text);
                    cells_.push_back(placeOfText(x));
                } else {
                    static_assert(std::is_same_v<T, QDate>);
                    tags_.push_back(Tag::Date);
                    cells_.push_back(x.toJulianDay());
                }
            },
            v.variant());
    }
    // Returns the index before the increment, so the first row is 0.
    return rows_++;
}

int RowSet::addRawRow(const RawCell* cells)
{
    // Reads exactly one cell per column from `cells`, with no check of tags or text places.
    for (std::size_t c = 0; c < columns_.size(); ++c) {
        tags_.push_back(cells[c].tag);
        cells_.push_back(cells[c].content);
    }
    return rows_++;
}

std::size_t RowSet::cellOf(int row, int column) const
{
    if (row < 0 || row >= rows_ || column < 0 || column >= int(columns_.size()))
        throw std::out_of_range("RowSet::value");
    // For example, with 3 columns, row 2 and column 1 give cell 7.
    return std::size_t(row) * columns_.size() + std::size_t(column);
}

db::Value RowSet::value(int row, int column) const
{
    const std::size_t at = cellOf(row, column);
    const std::int64_t c = cells_[at];
    switch (tags_[at]) {
    case Tag::Null:
        break;
    case Tag::Whole:
        return db::Value(c);
    case Tag::Double:
        return db::Value(std::bit_cast<double>(c));
    case Tag::Money:
        return db::Value(Currency::fromRaw(c));
    case Tag::Text:
        return db::Value(texts_[std::size_t(c)]);
    case Tag::Date:
        return db::Value(QDate::fromJulianDay(c));
    }
    // Reached only for Tag::Null, which breaks out of the switch.
    return db::Value();
}

std::int64_t RowSet::placeOf(const QString& text) const
{
    // Never inserts: an empty table means no texts yet.
    if (textSlots_.empty())
        return -1;
    // The mask works because the table size is always a power of two (64, then doubled).
    const std::size_t mask = textSlots_.size() - 1;
    const auto hash = std::uint32_t(qHash(text));
    for (std::size_t s = hash & mask; textSlots_[s].place != NoText; s = (s + 1) & mask)
        if (textSlots_[s].hash == hash && texts_[textSlots_[s].place] == text)
            return textSlots_[s].place;
    return -1;
}

std::uint32_t RowSet::placeOfText(const QString& text)
{
    // The table grows before it gets too full. An empty set gets 64 slots. With 31 texts, 64 is
    // not below 64, so nothing changes. At 32 texts, 64 < 66, so the table grows to 128.
    if (textSlots_.size() < 2 * (texts_.size() + 1)) {
        // Twice as many slots as texts at least, so that a search stops after a few.
        std::vector<TextSlot> table(std::max<std::size_t>(64, textSlots_.size() * 2), TextSlot{NoText, 0});
        const std::size_t mask = table.size() - 1;
        for (const TextSlot& t : textSlots_) {
            if (t.place == NoText)
                continue;
            // Each text is placed again from its stored hash, with linear probing.
            std::size_t s = t.hash & mask;
            while (table[s].place != NoText)
                s = (s + 1) & mask;
            table[s] = t;
        }
        textSlots_ = std::move(table);
    }
    const std::size_t mask = textSlots_.size() - 1;
    const auto hash = std::uint32_t(qHash(text));
    std::size_t s = hash & mask;
    // A text already held returns its old place, so equal texts share one place.
    for (; textSlots_[s].place != NoText; s = (s + 1) & mask)
        if (textSlots_[s].hash == hash && texts_[textSlots_[s].place] == text)
            return textSlots_[s].place;
    // The new text takes the empty slot where the search stopped, and its place is the index it is
    // about to get in texts_.
    textSlots_[s] = {std::uint32_t(texts_.size()), hash};
    // a text over another's memory (QString::fromRawData) is copied: the set outlives it
    texts_.push_back(text.data_ptr().isMutable() || text.isEmpty() ? text : QString(text.constData(), text.size()));
    return textSlots_[s].place;
}

} // namespace report
