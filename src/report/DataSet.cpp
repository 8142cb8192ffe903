#include "report/DataSet.h"

#include "report/ReportError.h"

namespace report {

DataSet::DataSet(RowSet rows) : parents_(std::move(rows)), childrenOf_(std::size_t(parents_.rowCount())) {}

DataSet DataSet::shaped(RowSet parents, std::vector<Column> childColumns)
{
    DataSet d(std::move(parents));
    d.shaped_ = true;
    d.children_ = RowSet(std::move(childColumns));
    return d;
}

DataSet DataSet::shaped(RowSet parents, const RowSet& children,
                        const std::vector<std::pair<QString, QString>>& relation)
{
    std::vector<std::pair<int, int>> pairs;
    for (const auto& [parentName, childName] : relation) {
        const int p = parents.columnIndex(parentName);
        const int c = children.columnIndex(childName);
        if (p < 0 || c < 0)
            throw ReportError(QStringLiteral("Relacja %1 - %2: brak kolumny").arg(parentName, childName));
        pairs.emplace_back(p, c);
    }
    DataSet d = shaped(std::move(parents), children.columns());
    for (int ci = 0; ci < children.rowCount(); ++ci) {
        for (int pi = 0; pi < d.parents_.rowCount(); ++pi) {
            bool related = true;
            for (const auto& [p, c] : pairs) {
                const db::Value& pv = d.parents_.value(pi, p);
                if (pv.isNull() || !(pv == children.value(ci, c))) {
                    related = false;
                    break;
                }
            }
            if (related) {
                // Several parents with equal keys would each print the child; the data never has them.
                d.addChild(pi, children.row(ci));
            }
        }
    }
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
