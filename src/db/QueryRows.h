#pragma once
// A read-only query's rows handed over as they are stepped, with no recordset filled: for a
// caller that copies the rows elsewhere at once (a printout's rows) and would otherwise fill
// a recordset only to copy it.
//
//   struct Into final : db::QueryRowReader { ... };
//   Into into;
//   db::readQueryRows(db, sql, params, kinds, into);
#include "db/Recordset.h"

#include <vector>

namespace db {

// What readQueryRows gives a query's rows to: its fields first, then its rows in read order,
// each as Recordset::readRows gives a row (a row as read by rawRow, one changed since by
// valueRow; start is called only before rows read through a recordset, which counts them).
class QueryRowReader : public RowReader {
public:
    // The query's fields, named and of the kinds Recordset::openQuery settles, before any row.
    virtual void fields(const std::vector<FieldInfo>& fields) = 0;

protected:
    QueryRowReader() = default;
    QueryRowReader(const QueryRowReader&) = default;
    QueryRowReader& operator=(const QueryRowReader&) = default;
};

// The fields of an open recordset, in their order.
std::vector<FieldInfo> fieldsOf(const Recordset& rs);

// The rows of `sql` with `params` bound, as Recordset::openQuery(db, sql, params, kinds) and a
// walk of it read them: the same fields, the same values (each read as its column's kind, a
// text by the one decoding of stored texts) and the same refusals (DataError). Where every
// column's kind is known before its values (given in `kinds`, or declared by its table), the
// rows go to `reader` straight from the statement as each is stepped: a text field's `n` is
// then a number that stands for that one text for the whole reading, and its text is valid
// only during the call that hands it over. Otherwise (a column whose kind only its values
// tell, a statement that does not only read) the rows are read through a recordset of the
// function's own. Returns the fields.
std::vector<FieldInfo> readQueryRows(Database& db, const QString& sql, const std::vector<Value>& params,
                                     const std::vector<FieldInfo>& kinds, QueryRowReader& reader);

} // namespace db
