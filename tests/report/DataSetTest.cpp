/*
 * Checks how DataSet::shaped relates child rows to parent rows through pairs of named relation
 * fields, and how RowSet finds a column by its name. Each case builds a parent RowSet and a child
 * RowSet and shapes them. It then compares childrenOf for every parent with the expected child
 * indices, which are listed in the children's own order.
 */
#include "report/DataSet.h"
#include "report/ReportError.h"

#include <QDate>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace report;

namespace {

// A child relates to a parent exactly when their relation fields hold equal values of the
// same kind; each row is (key, name), a parent's children are named in their order.
struct Case {
    const char* what;
    ColumnKind kind;
    std::vector<db::Value> parents;         // one key per parent
    std::vector<db::Value> children;        // one key per child
    std::vector<std::vector<int>> expected; // per parent, the children's indices
};

} // namespace

TEST(ShapedData, ChildrenRelateByExactlyEqualValuesOfTheSameKind)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // In the first case parent "A" takes children 1 and 5, "b" takes 4 and "Ć" takes 2, while "a"
    // and "c" relate to nothing. In the money case the currency parent takes only the currency
    // child, though the column kind is WholeNumber.
    const Case cases[] = {
        {"texts exactly, letter case counts",
         ColumnKind::Text,
         {"A", "b", "Ć"},
         {"a", "A", "Ć", "c", "b", "A"},
         {{1, 5}, {4}, {2}}},
        {"a text no parent holds", ColumnKind::Text, {"X"}, {"Y", "", "X"}, {{2}}},
        {"the empty text is a value", ColumnKind::Text, {"", "X"}, {"", "X", ""}, {{0, 2}, {1}}},
        {"Null relates to nothing", ColumnKind::WholeNumber, {db::Value(), 1}, {db::Value(), 1}, {{}, {1}}},
        {"whole numbers and money apart",
         ColumnKind::WholeNumber,
         {10000, Currency::fromRaw(10000)},
         {Currency::fromRaw(10000), 10000, 10000},
         {{1, 2}, {0}}},
        {"doubles: 0 and -0 equal, NaN nothing",
         ColumnKind::Double,
         {0.0, nan, 2.5},
         {-0.0, nan, 2.5, 0.0},
         {{0, 3}, {}, {2}}},
        {"dates by their day",
         ColumnKind::Date,
         {QDate(2024, 2, 29), QDate(2024, 3, 1)},
         {QDate(2024, 3, 1), QDate(2024, 2, 29), QDate()},
         {{1}, {0}}},
        {"parents with equal keys each get the child", ColumnKind::WholeNumber, {7, 7, 8}, {7, 8}, {{0}, {0}, {1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The key is the first parent column but the second child column, so relation fields are
        // matched by name, not by position.
        RowSet parents({{"KLUCZ", c.kind}, {"NR", ColumnKind::WholeNumber}});
        for (std::size_t i = 0; i < c.parents.size(); ++i)
            parents.addRow({c.parents[i], int(i)});
        RowSet children({{"NR", ColumnKind::WholeNumber}, {"klucz", c.kind}});
        for (std::size_t i = 0; i < c.children.size(); ++i)
            children.addRow({int(i), c.children[i]});
        // The pair's names differ in letter case from the columns "KLUCZ" and "klucz", so every
        // case also checks that relation fields are found ignoring ASCII case.
        const DataSet data = DataSet::shaped(parents, children, {{"Klucz", "KLUCZ"}});
        // Shaping keeps every row on both sides, so children that no parent takes, such as "a" and
        // "c" in the first case, are still counted.
        ASSERT_EQ(c.parents.size(), std::size_t(data.parents().rowCount()));
        EXPECT_EQ(int(c.children.size()), data.children().rowCount());
        for (std::size_t p = 0; p < c.expected.size(); ++p)
            EXPECT_EQ(c.expected[p], data.childrenOf(int(p))) << "parent " << p;
    }
}

TEST(ShapedData, TwoFieldsMustBothMatchAndAnUnknownFieldThrows)
{
    RowSet parents({{"PRC_ID", ColumnKind::WholeNumber}, {"LISTA", ColumnKind::Text}});
    parents.addRow({1, "A"});
    parents.addRow({1, "B"});
    parents.addRow({2, "A"});
    RowSet children({{"PRC_ID", ColumnKind::WholeNumber}, {"LISTA", ColumnKind::Text}});
    for (const auto& [id, lista] :
         std::vector<std::pair<int, const char*>>{{2, "A"}, {1, "B"}, {1, "A"}, {2, "B"}, {1, "B"}})
        children.addRow({id, lista});
    // A child must match both fields. Parent (1,"A") takes child 2 and parent (1,"B") takes
    // children 1 and 4, while child 3, (2,"B"), matches no parent.
    const DataSet data = DataSet::shaped(parents, children, {{"PRC_ID", "PRC_ID"}, {"LISTA", "LISTA"}});
    EXPECT_EQ(std::vector<int>{2}, data.childrenOf(0));
    EXPECT_EQ((std::vector<int>{1, 4}), data.childrenOf(1));
    EXPECT_EQ(std::vector<int>{0}, data.childrenOf(2));
    // "NR" names a column of neither row set, so shaping throws instead of relating nothing.
    EXPECT_THROW(DataSet::shaped(parents, children, {{"PRC_ID", "NR"}}), ReportError);
}

// A layout's field finds the rows' column as SQLite finds a column by its name: ASCII letters in
// either case, never another letter that only folds to one.
TEST(RowSetColumns, AFieldIsFoundByItsNameAsSQLiteMatchesNames)
{
    const RowSet rows({{QStringLiteral("sp_1"), ColumnKind::Currency},
                       {QStringLiteral("\u017FP_2"), ColumnKind::Currency},
                       {QStringLiteral("N\u0130P"), ColumnKind::Text}});
    // Only ASCII letters fold: "SP_1" finds "sp_1", but the names holding non-ASCII letters are
    // found only when spelled exactly as declared, as at 98.
    EXPECT_EQ(0, rows.columnIndex(u"SP_1"));
    EXPECT_EQ(-1, rows.columnIndex(u"SP_2"));
    EXPECT_EQ(-1, rows.columnIndex(u"nip"));
    EXPECT_EQ(2, rows.columnIndex(u"N\u0130P"));
}
