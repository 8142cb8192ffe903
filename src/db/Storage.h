#pragma once
// Internal helpers of the data layer (not for callers outside src/db): how values are
// kept in SQLite, how texts compare, and small parsing helpers shared by the layer.
#include "db/Kind.h"
#include "db/Value.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <optional>

class QSqlQuery;

namespace db::detail {

// Numbers and dates read from text (Value.cpp).
std::int64_t roundHalfEven(double d);
std::optional<std::int64_t> parseWhole(const QString& text); // "03" -> 3, "2,5" -> 2
std::optional<double> parseDouble(const QString& text);      // decimal comma or point
QDate parseDate(const QString& text);                        // yyyy-mm-dd or dd-mm-yyyy

// Storage (Kind.cpp). A column's stored value read as its kind; a value of unknown kind
// read by its storage class (integer, real, text).
Value fromStorage(const QVariant& v, Kind kind);
Value fromStorageUntyped(const QVariant& v);
// The same for a value already read by its storage class (Null, integer, real or text).
Value fromStored(const Value& raw, Kind kind);
// The kind for a declared type that is none of the kind words, by SQLite's affinity rules.
Kind kindByAffinity(const QString& declared);
QString quoteIdent(const QString& name);

// Declared types of the result columns of an executed query, as SQLite reports them
// (empty for computed columns, or all empty when SQLite cannot be asked) (Database.cpp).
QStringList declaredTypes(const QSqlQuery& q);

// Texts: comparison ignoring letter case only, Polish alphabetical order (Collation.cpp).
// sortKey's byte order is compareText's order.
QString fold(const QString& s);
bool equalText(const QString& a, const QString& b);
int compareText(const QString& a, const QString& b);
QByteArray sortKey(const QString& s);

} // namespace db::detail

#include <QSqlDatabase>
#include <QSqlQuery>
#include <vector>

namespace db {
class Database;
}

namespace db::detail {

// Prepares `sql`, binds `params` in order and runs it; throws DataError with the
// statement on failure. The query is forward-only.
QSqlQuery runQuery(QSqlDatabase& c, const QString& sql, const std::vector<Value>& params = {});

// The same through the connection's stored statement of `sql` (Database::preparedStatement),
// for any statement but a definition (isDefinition). The caller finish()es the query when
// it has read it.
QSqlQuery& runStored(Database& db, const QString& sql, const std::vector<Value>& params = {});
// CREATE, DROP or ALTER: changes the structure, so it is never stored and empties the store.
bool isDefinition(const QString& sql);

// A savepoint for the duration of one multi-statement write (a batch update, a table
// rebuild): released by release(), rolled back when left without it.
class Savepoint {
public:
    explicit Savepoint(Database& db);
    ~Savepoint();
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;
    void release();

private:
    Database& db_;
    bool done_ = false;
};

} // namespace db::detail
