#include "report/DataSet.h"

#include "report/ReportError.h"

#include <unordered_map>

namespace report {

namespace {

// Values compare equal exactly when they hold the same alternative with the same content.
struct ValuesHash {
    std::size_t operator()(const std::vector<db::Value>& values) const
    {
        std::size_t h = values.size();
        for (const db::Value& v : values) {
            const std::size_t one = std::visit(
                [](const auto& x) -> std::size_t {
                    using T = std::decay_t<decltype(x)>;
                    if constexpr (std::is_same_v<T, std::monostate>)
                        return 0;
                    else if constexpr (std::is_same_v<T, Currency>)
                        return std::hash<std::int64_t>{}(x.raw());
                    else if constexpr (std::is_same_v<T, QString>)
                        return std::size_t(qHash(x));
                    else if constexpr (std::is_same_v<T, QDate>)
                        return std::hash<qint64>{}(x.toJulianDay());
                    else
                        return std::hash<T>{}(x);
                },
                v.variant());
            h = h * 1000003u ^ (one + v.variant().index());
        }
        return h;
    }
};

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
    // The parents by their relation fields, so that each child finds its parents by one
    // lookup instead of a walk over every parent. A parent with an empty field relates to
    // no child.
    std::unordered_map<std::vector<db::Value>, std::vector<int>, ValuesHash> byKey;
    byKey.reserve(std::size_t(d.parents_.rowCount()));
    std::vector<db::Value> key(pairs.size());
    for (int pi = 0; pi < d.parents_.rowCount(); ++pi) {
        bool complete = true;
        for (std::size_t k = 0; k < pairs.size() && complete; ++k) {
            key[k] = d.parents_.value(pi, pairs[k].first);
            complete = !key[k].isNull();
        }
        if (complete)
            byKey[key].push_back(pi);
    }
    for (int ci = 0; ci < children.rowCount(); ++ci) {
        for (std::size_t k = 0; k < pairs.size(); ++k)
            key[k] = children.value(ci, pairs[k].second);
        const auto it = byKey.find(key);
        if (it == byKey.end())
            continue;
        // Several parents with equal keys would each print the child; the data never has them.
        for (const int pi : it->second)
            d.childrenOf_[std::size_t(pi)].push_back(ci);
    }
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
