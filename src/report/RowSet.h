#pragma once
// The rows a printout reads: named columns, each with the kind the layout needs to know
// (money sums exactly, whole numbers as integers), and rows of cell values in column order.
// Columns are found by name ignoring letter case, so a layout's `Expr1002` finds a column the
// query named "EXPR1002". Columns keep the order the query gave them.
#include "common/LargePages.h"
#include "db/Kind.h"
#include "db/Value.h"

#include <QString>
#include <QStringView>
#include <cstdint>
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
    // The cells' memory goes back to the spares of the thread (common/SpareArrays.h), so the
    // next printout's rows fill memory already mapped.
    ~RowSet();
    RowSet(const RowSet&) = default;
    RowSet(RowSet&&) noexcept = default;
    RowSet& operator=(RowSet o) noexcept;

    const std::vector<Column>& columns() const { return columns_; }
    // The statement the rows were read by (a table's name for a whole table), "" when not
    // known: what names the table of a column the layout wants and the rows lack.
    const QString& source() const { return source_; }
    void setSource(const QString& statement) { source_ = statement; }
    // Position of a column, its name matched as SQLite matches names (ASCII letters in either
    // case, "ſP_1" no SP_1); -1 when there is none.
    int columnIndex(QStringView name) const;

    // Appends a row; it must hold one value per column (ReportError otherwise). A text may
    // point into memory of another's (a recordset's store): the set keeps its own copy of
    // each different text. Returns the row's index.
    int addRow(const std::vector<db::Value>& values);
    // Room for `rows` rows in all, so that a long read grows its storage once.
    void reserve(int rows);
    int rowCount() const { return rows_; }
    // A value as it was added (std::out_of_range outside the rows and columns).
    db::Value value(int row, int column) const;

    // A cell as the set keeps it: which kind of value, and its content in 8 bytes (a text:
    // its place among the set's texts, each different text once). Two cells of one set
    // hold equal values exactly when their raw cells are equal, doubles aside (0 and -0 are
    // equal, NaN equals nothing). No bounds check: row and column must be within the set.
    enum class Tag : std::uint8_t { Null, Whole, Double, Money, Text, Date };
    struct RawCell {
        Tag tag = Tag::Null;
        std::int64_t content = 0;
    };
    RawCell raw(int row, int column) const
    {
        const std::size_t at = std::size_t(row) * columns_.size() + std::size_t(column);
        return {tags_[at], cells_[at]};
    }
    int textCount() const { return int(texts_.size()); }
    // The place of a text among the set's texts, the text kept when it is new (a copy of it
    // when it points into another's memory): for addRawRow.
    std::int64_t keepText(const QString& text) { return placeOfText(text); }
    // Appends a row of raw cells, one per column, a text as its place given by keepText:
    // the row addRow would append for the same values. Returns the row's index.
    int addRawRow(const RawCell* cells);
    const QString& textAt(std::int64_t place) const { return texts_[std::size_t(place)]; }
    // The place of a text among the set's texts, -1 when the set holds no such text.
    std::int64_t placeOf(const QString& text) const;

private:
    std::size_t cellOf(int row, int column) const;
    std::uint32_t placeOfText(const QString& text);

    std::vector<Column> columns_;
    QString source_;
    // The rows one after another, a cell per column each, in two arrays: which kind of value
    // the cell holds, and its content in 8 bytes (a whole number, a double's bits, money's
    // ten-thousandths, a date's day number, a text's place in texts_). A payroll list of
    // sixty thousand lines keeps them in a few allocations, not one per row or per text.
    // Both in large pages once they are large (common/LargePages.h).
    template <class T>
    using Cells = std::vector<T, common::LargePageAllocator<T>>;
    Cells<Tag> tags_;
    Cells<std::int64_t> cells_;
    // Each different text once (names, rates, "0,00 zł" repeat on every employee's lines),
    // found by an open-addressing table of places into it (its size a power of two).
    // A slot holds its text's hash beside its place, so that a search compares texts only
    // where the hashes are equal and a larger table is filled without hashing every text again.
    struct TextSlot {
        std::uint32_t place;
        std::uint32_t hash;
    };
    std::vector<QString> texts_;
    std::vector<TextSlot> textSlots_;
    int rows_ = 0;
};

} // namespace report
