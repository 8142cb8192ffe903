#pragma once
// The rows a printout reads: named columns, each with the kind the layout needs to know
// (money sums exactly, whole numbers as integers), and rows of cell values in column order.
// Columns are found by name ignoring letter case, so a layout's `Expr1002` finds a column the
// query named "EXPR1002". Columns keep the order the query gave them.
#include "db/Kind.h"
#include "db/Value.h"

#include <QString>
#include <QStringView>
#include <vector>

namespace report {

enum class ColumnKind { Text, WholeNumber, Double, Currency, Date };

// The printing kind of a declared column: TEXT, CHAR, MEMO -> Text; BYTE, SHORT, INTEGER ->
// WholeNumber; SINGLE, DOUBLE -> Double; CURRENCY -> Currency; DATE -> Date.
constexpr ColumnKind columnKindOf(db::Kind kind)
{
    switch (kind) {
    case db::Kind::Byte:
    case db::Kind::Short:
    case db::Kind::Integer:
        return ColumnKind::WholeNumber;
    case db::Kind::Single:
    case db::Kind::Double:
        return ColumnKind::Double;
    case db::Kind::Currency:
        return ColumnKind::Currency;
    case db::Kind::Date:
        return ColumnKind::Date;
    case db::Kind::Text:
    case db::Kind::Char:
    case db::Kind::Memo:
        break;
    }
    return ColumnKind::Text;
}

struct Column {
    QString name;
    ColumnKind kind = ColumnKind::Text;
};

class RowSet {
public:
    RowSet() = default;
    explicit RowSet(std::vector<Column> columns);

    const std::vector<Column>& columns() const { return columns_; }
    // Position of a column, letter case ignored; -1 when there is none.
    int columnIndex(QStringView name) const;

    // Appends a row; it must hold one value per column (ReportError otherwise).
    // Returns the row's index.
    int addRow(std::vector<db::Value> values);
    int rowCount() const { return int(rows_.size()); }
    const std::vector<db::Value>& row(int index) const { return rows_.at(std::size_t(index)); }
    const db::Value& value(int row, int column) const { return rows_.at(std::size_t(row)).at(std::size_t(column)); }

private:
    std::vector<Column> columns_;
    std::vector<std::vector<db::Value>> rows_;
};

} // namespace report
