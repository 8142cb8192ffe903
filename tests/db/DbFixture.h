#pragma once
// Small tables for the data layer's tests, built the way the program builds its own:
// schema definitions with kinds and starting rows, in a fresh in-memory database.
#include "db/Database.h"
#include "db/Recordset.h"
#include "db/Schema.h"
#include "support/QtPrinters.h"
#include "support/TestDb.h"

#include <QTemporaryDir>

#include <memory>
#include <ostream>
#include <vector>

namespace db {
inline void PrintTo(const Value& v, std::ostream* os)
{
    if (v.isNull())
        *os << "Null";
    else if (v.isText())
        *os << '"' << v.toText().toStdString() << '"';
    else if (v.isMoney())
        *os << v.toMoney().toString(4).toStdString() << " zł";
    else
        *os << v.toText().toStdString();
}
} // namespace db

namespace dbtest {

inline db::ColumnDef col(const char* name, db::Kind kind, int size = 0, bool notNull = false)
{
    return {QString::fromUtf8(name), kind, size, notNull, false};
}

inline db::TableDef table(const char* name, std::vector<db::ColumnDef> cols,
                          std::vector<std::vector<db::Value>> rows = {})
{
    return {QString::fromUtf8(name), std::move(cols), std::move(rows), {}};
}

// A fresh in-memory database holding these tables (the one fixture of every test program).
using testdb::with;

// The values of one field over the whole view, in view order (the cursor is left at the end).
inline std::vector<db::Value> column(db::Recordset& rs, const QString& field)
{
    std::vector<db::Value> out;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        out.push_back(rs.value(field));
    return out;
}

inline std::vector<db::Value> ints(std::initializer_list<int> v)
{
    std::vector<db::Value> out;
    for (int x : v)
        out.emplace_back(x);
    return out;
}

// Two desks on one file in a folder of its own, each with its own connection: `a` opens
// (and makes) the file; `b` opens it once `a` has made what both read (`openSecond`).
struct TwoConnections {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("Morwik.db"));
    std::unique_ptr<db::Database> a = db::Database::openOrCreate(path);
    std::unique_ptr<db::Database> b;

    void openSecond() { b = db::Database::openExisting(path); }
};

} // namespace dbtest
