#include "db/StoredValue.h"

#include "db/Storage.h"

#include <QByteArray>
#include <cmath>
#include <cstring>
#include <sqlite3.h>

namespace db::detail {

StoredValue StoredValue::copyOf(sqlite3_value* v)
{
    StoredValue s;
    sqlite3_value* copy = sqlite3_value_dup(v);
    if (!copy)
        throw std::bad_alloc();
    s.v_.reset(copy, sqlite3_value_free);
    return s;
}

Value StoredValue::as(Kind kind) const
{
    sqlite3_value* v = v_.get();
    if (!v)
        return {};
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return fromStored(Value(), kind);
    case SQLITE_INTEGER:
        return fromStored(Value(std::int64_t(sqlite3_value_int64(v))), kind);
    case SQLITE_FLOAT:
        return fromStored(Value(sqlite3_value_double(v)), kind);
    case SQLITE_BLOB: {
        // read as every reading reads a BLOB: its bytes as a text (of a copy, so that this
        // one stays a BLOB)
        const auto* p = static_cast<const char*>(sqlite3_value_blob(v));
        const int n = sqlite3_value_bytes(v);
        return fromStored(Value(n == 0 ? QStringLiteral("") : textFromUtf8(p, n)), kind);
    }
    default: {
        const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
        const int n = sqlite3_value_bytes(v);
        return fromStored(Value(n == 0 ? QStringLiteral("") : textFromUtf8(p, n)), kind);
    }
    }
}

namespace {

// Whether the number x is the whole number n, exactly.
bool sameNumber(double x, std::int64_t n)
{
    return std::trunc(x) == x && x >= -9223372036854775808.0 && x < 9223372036854775808.0 && std::int64_t(x) == n;
}

bool sameText(const QString& t, sqlite3_value* stored)
{
    const QByteArray b = t.toUtf8();
    const auto* p = sqlite3_value_text(stored); // a text stays a text
    const int n = sqlite3_value_bytes(stored);
    return n == b.size() && (n == 0 || std::memcmp(p, b.constData(), size_t(n)) == 0);
}

} // namespace

bool bindsAs(const Value& v, sqlite3_value* stored)
{
    const int type = sqlite3_value_type(stored);
    return std::visit(
        [&](const auto& x) -> bool {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return type == SQLITE_NULL;
            } else if constexpr (std::is_same_v<T, std::int64_t> || std::is_same_v<T, Currency>) {
                std::int64_t n;
                if constexpr (std::is_same_v<T, Currency>)
                    n = x.raw();
                else
                    n = x;
                if (type == SQLITE_INTEGER)
                    return sqlite3_value_int64(stored) == n;
                return type == SQLITE_FLOAT && sameNumber(sqlite3_value_double(stored), n);
            } else if constexpr (std::is_same_v<T, double>) {
                if (std::isnan(x))
                    return type == SQLITE_NULL; // SQLite keeps a NaN as NULL
                if (type == SQLITE_FLOAT)
                    return sqlite3_value_double(stored) == x;
                return type == SQLITE_INTEGER && sameNumber(x, sqlite3_value_int64(stored));
            } else if constexpr (std::is_same_v<T, QString>) {
                return type == SQLITE_TEXT && sameText(x, stored);
            } else {
                return type == SQLITE_TEXT && sameText(dateText(x), stored);
            }
        },
        v.variant());
}

Affinity affinityOf(const QString& declared, bool strictTable)
{
    const QString t = declared.toUpper();
    if (strictTable && t.trimmed() == u"ANY")
        return Affinity::None;
    if (t.contains(u"INT"))
        return Affinity::Integer;
    if (t.contains(u"CHAR") || t.contains(u"CLOB") || t.contains(u"TEXT"))
        return Affinity::Text;
    if (t.contains(u"BLOB") || t.trimmed().isEmpty())
        return Affinity::None;
    if (t.contains(u"REAL") || t.contains(u"FLOA") || t.contains(u"DOUB"))
        return Affinity::Real;
    return Affinity::Numeric;
}

bool mayConvert(Kind kind, const QString& declared)
{
    const Affinity affinity = affinityOf(declared);
    if (kind == Kind::Date)
        return false; // its "yyyy-mm-dd" is no number, stored as bound in any column
    if (isTextKind(kind))
        return affinity == Affinity::Integer || affinity == Affinity::Real || affinity == Affinity::Numeric;
    return affinity == Affinity::Text;
}

} // namespace db::detail
