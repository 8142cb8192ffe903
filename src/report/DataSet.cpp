#include "report/DataSet.h"

#include "report/ReportError.h"

#include <bit>
#include <cmath>

namespace report {

namespace {

using Cell = RowSet::RawCell;

// A relation field's cell as a key, or false when it relates to nothing (Null, a NaN). A
// double's 0 and -0 are one key.
bool asKey(Cell& c)
{
    if (c.tag == RowSet::Tag::Null)
        return false;
    if (c.tag == RowSet::Tag::Double) {
        const double x = std::bit_cast<double>(c.content);
        if (std::isnan(x))
            return false;
        if (x == 0.0)
            c.content = 0;
    }
    return true;
}

std::size_t hashOf(const Cell* cells, std::size_t n)
{
    std::uint64_t h = n;
    for (std::size_t k = 0; k < n; ++k)
        h = (h ^ (std::uint64_t(cells[k].content) + std::uint64_t(cells[k].tag))) * 0x9E3779B97F4A7C15ull;
    return std::size_t(h ^ (h >> 29));
}

} // namespace

DataSet::DataSet(RowSet rows) : parents_(std::move(rows)), childrenOf_(std::size_t(parents_.rowCount())) {}

DataSet DataSet::shaped(RowSet parents, std::vector<Column> childColumns)
{
    DataSet d(std::move(parents));
    d.shaped_ = true;
    d.children_ = RowSet(std::move(childColumns));
    return d;
}

DataSet DataSet::shaped(RowSet parents, RowSet children, const std::vector<std::pair<QString, QString>>& relation)
{
    std::vector<std::pair<int, int>> pairs;
    for (const auto& [parentName, childName] : relation) {
        const int p = parents.columnIndex(parentName);
        const int c = children.columnIndex(childName);
        if (p < 0 || c < 0)
            throw ReportError(QStringLiteral("Relacja %1 - %2: brak kolumny").arg(parentName, childName));
        pairs.emplace_back(p, c);
    }
    DataSet d(std::move(parents));
    d.shaped_ = true;
    const RowSet& ps = d.parents_;
    const std::size_t n = pairs.size();
    const int parentCount = ps.rowCount();
    // The parents by their relation fields as the parents keep them (a text by its place
    // among the parents' texts), in an open-addressing table of parent rows, so that each
    // child finds its parents by one hash of a few numbers. A parent with an empty field
    // relates to no child.
    std::vector<Cell> keys(std::size_t(parentCount) * n);
    std::size_t slotCount = 16;
    while (slotCount < 2 * std::size_t(parentCount))
        slotCount *= 2;
    const std::size_t mask = slotCount - 1;
    std::vector<int> table(slotCount, -1);
    for (int pi = 0; pi < parentCount; ++pi) {
        Cell* key = &keys[std::size_t(pi) * n];
        bool complete = true;
        for (std::size_t k = 0; k < n && complete; ++k) {
            key[k] = ps.raw(pi, pairs[k].first);
            complete = asKey(key[k]);
        }
        if (!complete)
            continue;
        std::size_t s = hashOf(key, n) & mask;
        while (table[s] >= 0)
            s = (s + 1) & mask;
        table[s] = pi;
    }
    // A child's text, once per different text, as the place of the same text among the
    // parents' texts (-1: no parent holds it).
    std::vector<std::vector<std::int64_t>> textPlaces(n);
    std::vector<Cell> key(n);
    std::vector<std::pair<int, int>> links; // (parent, child), in the children's order
    links.reserve(std::size_t(children.rowCount()));
    for (int ci = 0; ci < children.rowCount(); ++ci) {
        bool complete = true;
        for (std::size_t k = 0; k < n && complete; ++k) {
            key[k] = children.raw(ci, pairs[k].second);
            complete = asKey(key[k]);
            if (complete && key[k].tag == RowSet::Tag::Text) {
                std::vector<std::int64_t>& places = textPlaces[k];
                if (places.empty())
                    places.assign(std::size_t(children.textCount()), -2);
                std::int64_t& place = places[std::size_t(key[k].content)];
                if (place == -2)
                    place = ps.placeOf(children.textAt(key[k].content));
                key[k].content = place;
                complete = place >= 0;
            }
        }
        if (!complete)
            continue;
        // Several parents with equal keys would each print the child; the data never has them.
        for (std::size_t s = hashOf(key.data(), n) & mask; table[s] >= 0; s = (s + 1) & mask) {
            const Cell* pk = &keys[std::size_t(table[s]) * n];
            bool equal = true;
            for (std::size_t k = 0; k < n && equal; ++k)
                equal = pk[k].tag == key[k].tag && pk[k].content == key[k].content;
            if (equal)
                links.emplace_back(table[s], ci);
        }
    }
    std::vector<int> counts(std::size_t(parentCount), 0);
    for (const auto& [pi, ci] : links)
        ++counts[std::size_t(pi)];
    for (int pi = 0; pi < parentCount; ++pi)
        d.childrenOf_[std::size_t(pi)].reserve(std::size_t(counts[std::size_t(pi)]));
    for (const auto& [pi, ci] : links)
        d.childrenOf_[std::size_t(pi)].push_back(ci);
    d.children_ = std::move(children);
    return d;
}

int DataSet::addParent(std::vector<db::Value> values)
{
    const int index = parents_.addRow(std::move(values));
    childrenOf_.emplace_back();
    return index;
}

int DataSet::addChild(int parent, std::vector<db::Value> values)
{
    if (!shaped_)
        throw ReportError(QStringLiteral("Wiersz podrzędny w danych bez wierszy podrzędnych"));
    const int index = children_.addRow(std::move(values));
    childrenOf_.at(std::size_t(parent)).push_back(index);
    return index;
}

} // namespace report
