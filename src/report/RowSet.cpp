#include "report/RowSet.h"

#include "report/ReportError.h"

namespace report {

RowSet::RowSet(std::vector<Column> columns) : columns_(std::move(columns)) {}

int RowSet::columnIndex(QStringView name) const
{
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (QStringView(columns_[i].name).compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

int RowSet::addRow(std::vector<db::Value> values)
{
    if (values.size() != columns_.size())
        throw ReportError(
            QStringLiteral("Wiersz danych ma %1 wartości, a kolumn jest %2").arg(values.size()).arg(columns_.size()));
    rows_.push_back(std::move(values));
    return int(rows_.size()) - 1;
}

} // namespace report
