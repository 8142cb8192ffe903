#pragma once
// The data of one printout as the engine lays it out: either flat rows (one detail band per
// row) or, for the shaped commands, parent rows each with its own child rows (group header,
// one detail band per child, group footer). A child row that relates to no parent never
// prints; children keep the order in which they were added.
//
// The data set is a plain value: the printing code (or the command layer) fills it from a
// query result, and the engine only reads it.
#include "report/RowSet.h"

#include <QString>
#include <utility>
#include <vector>

namespace report {

class DataSet {
public:
    // Flat rows.
    explicit DataSet(RowSet rows = {});
    // Parent rows with child rows related by equal fields (parent column, child column), each
    // pair compared by exact value equality; a Null never relates. Child rows keep their order
    // under each parent; a child row with no parent belongs to none. The child rows are taken
    // as they are (children()), not copied per parent. An unknown relation column throws
    // ReportError.
    static DataSet shaped(RowSet parents, RowSet children, const std::vector<std::pair<QString, QString>>& relation);
    // Parent rows with no child rows yet; add them with addChild.
    static DataSet shaped(RowSet parents, std::vector<Column> childColumns);

    bool isShaped() const { return shaped_; }
    const RowSet& parents() const { return parents_; }
    // The child rows, in the order they were added or given, those of no parent included
    // (empty for flat rows); childrenOf says which rows belong to a parent.
    const RowSet& children() const { return children_; }
    // Indices into children() of one parent's rows, in order.
    const std::vector<int>& childrenOf(int parent) const { return childrenOf_.at(std::size_t(parent)); }

    // The statements the parent and the child rows were read by (RowSet::source).
    void setSources(const QString& parents, const QString& children)
    {
        parents_.setSource(parents);
        children_.setSource(children);
    }

    int addParent(std::vector<db::Value> values);
    // Appends a child row to the given parent (a shaped data set only).
    int addChild(int parent, std::vector<db::Value> values);

private:
    bool shaped_ = false;
    RowSet parents_;
    RowSet children_;
    std::vector<std::vector<int>> childrenOf_;
};

} // namespace report
