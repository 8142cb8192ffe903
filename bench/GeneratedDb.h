#pragma once
// Generated databases for the benchmarks: a database FILE with the full schema and `n`
// employees in the five employee tables (every column filled by its kind), and helpers that
// read a table through SQLite's C API into plain structs, the floor each figure is set
// against. A benchmark measures the database as the user meets it: the file is generated
// on a connection of its own, closed, and opened again exactly as the program opens its
// file (db::Database::openExisting: the write-ahead log, the busy timeout, full syncs), so
// every read takes SQLite's file locks and WAL snapshot as it does in the program. Never an
// in-memory database, which takes no file locks.
#include "app/FullSchema.h"
#include "db/Database.h"
#include "db/Transaction.h"
#include "db/MonthTables.h"
#include "employees/EmployeeSchema.h"
#include "payroll/MiesiacPlac.h"

#include <QSqlDriver>
#include <QTemporaryDir>
#include <atomic>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <variant>
#include <vector>

namespace bench {

inline db::Value generatedValue(const QString& name, db::Kind kind, int size, int id)
{
    if (name == u"PRC_ID")
        return db::Value(id);
    if (kind == db::Kind::Currency)
        return db::Value(Currency::fromCents(id * 100 + 12));
    if (kind == db::Kind::Date)
        return db::Value(QDate(1970 + id % 40, 1 + id % 12, 1 + id % 28));
    if (kind == db::Kind::Text || kind == db::Kind::Memo)
        return db::Value(QStringLiteral("Łukasz %1").arg(id).left(size ? size : 50));
    return db::Value(id % 7);
}

inline void insertEmployees(db::Database& d, int from, int to)
{
    db::Transaction t(d);
    for (const QString& table : employees::EmployeeTables) {
        QStringList cols;
        QStringList marks;
        for (const auto& c : employees::employeeColumns(table)) {
            cols << QString::fromUtf16(c.name);
            marks << QStringLiteral("?");
        }
        const QString sql =
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, cols.join(u','), marks.join(u','));
        for (int id = from; id <= to; ++id) {
            std::vector<db::Value> values;
            for (const auto& c : employees::employeeColumns(table))
                values.push_back(generatedValue(QString::fromUtf16(c.name), c.kind, c.size, id));
            d.exec(sql, values);
        }
    }
    t.commit();
}

// A new path for a database file in the process's temporary folder (removed when the
// process ends).
inline QString newDatabasePath(const QString& name = QStringLiteral("Welmar"))
{
    static QTemporaryDir folder;
    static std::atomic<int> count{0};
    return folder.filePath(QStringLiteral("%1-%2.mdb").arg(name).arg(++count));
}

// The program's own open of an existing file (the same call, so the same pragmas).
inline std::unique_ptr<db::Database> openAsProgram(const QString& path) { return db::Database::openExisting(path); }

// The file of `d` closed (its log folded back) and opened again as the program opens it;
// recordsets still open on `d` are closed with it.
inline std::unique_ptr<db::Database> reopened(std::unique_ptr<db::Database> d)
{
    const QString path = d->path();
    d.reset();
    return openAsProgram(path);
}

// A new database file with the full schema, filled by `fill(db::Database&)` on a connection
// of its own, then opened as the program opens it.
template <class Fill>
std::unique_ptr<db::Database> generatedDatabase(Fill&& fill)
{
    const QString path = newDatabasePath();
    {
        auto d = db::Database::openOrCreate(path);
        db::ensureSchema(*d, core::fullSchema());
        fill(*d);
    }
    return openAsProgram(path);
}

// `n` employees, then whatever `more(db::Database&)` adds, in a file opened as the program
// opens it.
template <class More>
std::unique_ptr<db::Database> employeesDatabase(int n, More&& more)
{
    return generatedDatabase([&](db::Database& d) {
        insertEmployees(d, 1, n);
        more(d);
    });
}

inline std::unique_ptr<db::Database> employeesDatabase(int n)
{
    return employeesDatabase(n, [](db::Database&) {});
}

// Rows of employees 1 to n on list "A" in the four tables of a month that exists, every
// column filled by its kind.
inline void fillMonth(db::Database& d, int rok, int mies, int n)
{
    db::Transaction t(d);
    for (const db::MonthTable m : payroll::TabeleMiesiaca) {
        const QString table = db::monthTableName(m, rok, mies);
        QStringList cols, marks;
        for (const auto& c : payroll::kolumnyMiesiaca(m)) {
            cols << c.name;
            marks << QStringLiteral("?");
        }
        const QString sql =
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, cols.join(u','), marks.join(u','));
        for (int id = 1; id <= n; ++id) {
            std::vector<db::Value> values;
            for (const auto& c : payroll::kolumnyMiesiaca(m))
                values.push_back(c.name.compare(QStringLiteral("LISTA"), Qt::CaseInsensitive) == 0
                                     ? db::Value("A")
                                     : generatedValue(c.name.toUpper(), c.kind, c.size, id));
            d.exec(sql, values);
        }
    }
    t.commit();
}

inline sqlite3* handle(db::Database& d)
{
    return *static_cast<sqlite3* const*>(d.connection().driver()->handle().constData());
}

// A row read the plain way: the row id and each value by its storage class.
using PlainValue = std::variant<std::monostate, std::int64_t, double, std::string>;
struct PlainRow {
    std::int64_t rowid = 0;
    std::vector<PlainValue> values;
};

inline std::vector<PlainRow> readPlain(db::Database& d, const QString& table)
{
    sqlite3* c = handle(d);
    const QByteArray sql = QStringLiteral("SELECT rowid, * FROM %1").arg(table).toUtf8();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(c, sql.constData(), -1, &st, nullptr);
    std::vector<PlainRow> rows;
    const int n = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW) {
        PlainRow& r = rows.emplace_back();
        r.rowid = sqlite3_column_int64(st, 0);
        r.values.reserve(n - 1);
        for (int i = 1; i < n; ++i) {
            switch (sqlite3_column_type(st, i)) {
            case SQLITE_INTEGER:
                r.values.emplace_back(std::int64_t(sqlite3_column_int64(st, i)));
                break;
            case SQLITE_FLOAT:
                r.values.emplace_back(sqlite3_column_double(st, i));
                break;
            case SQLITE_NULL:
                r.values.emplace_back();
                break;
            default:
                r.values.emplace_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                                  std::size_t(sqlite3_column_bytes(st, i))));
            }
        }
    }
    sqlite3_finalize(st);
    return rows;
}

} // namespace bench
