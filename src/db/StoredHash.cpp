#include "db/Storage.h"

#include <QStringEncoder>
#include <cmath>
#include <cstring>
#include <memory>
#include <sqlite3.h>

namespace db::detail {

namespace {

// A first word per storage class, so that a number and a text of the same bytes differ.
enum Tag : std::uint64_t { NullTag = 0x6e, WholeTag = 0x77, RealTag = 0x72, TextTag = 0x74, BlobTag = 0x62 };

std::uint64_t wholeHash(std::int64_t n) { return foldHash(WholeTag, std::uint64_t(n)); }

std::uint64_t realHash(double x)
{
    // a whole value within the range of whole numbers hashes as that number
    if (std::trunc(x) == x && x >= -9223372036854775808.0 && x < 9223372036854775808.0)
        return wholeHash(std::int64_t(x));
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return foldHash(RealTag, bits);
}

std::uint64_t bytesHash(Tag tag, const void* bytes, size_t n)
{
    const auto* p = static_cast<const unsigned char*>(bytes);
    std::uint64_t h = foldHash(tag, n);
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, p + i, sizeof w);
        h = foldHash(h, w);
    }
    if (i < n) {
        std::uint64_t w = 0;
        for (size_t k = 0; i + k < n; ++k)
            w |= std::uint64_t(p[i + k]) << (8 * k);
        h = foldHash(h, w);
    }
    return h;
}

std::uint64_t textHash(const QString& t)
{
    if (t.isEmpty())
        return bytesHash(TextTag, "", 0);
    // encoded as a binding encodes it (Statement::bind), a short text on the stack
    QStringEncoder utf8(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    const auto need = size_t(t.size()) * 3;
    char small[256];
    std::unique_ptr<char[]> large;
    char* p = need <= sizeof small ? small : (large = std::make_unique<char[]>(need)).get();
    const char* end = utf8.appendToBuffer(p, t);
    return bytesHash(TextTag, p, size_t(end - p));
}

void rowHash(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    auto h = std::uint64_t(sqlite3_value_int64(argv[0]));
    for (int i = 1; i < argc; ++i)
        h = foldHash(h, storedHash(argv[i]));
    sqlite3_result_int64(ctx, std::int64_t(h));
}

} // namespace

std::uint64_t storedHash(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return NullTag;
    case SQLITE_INTEGER:
        return wholeHash(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        return realHash(sqlite3_value_double(v));
    case SQLITE_TEXT: {
        const unsigned char* p = sqlite3_value_text(v); // the text first, then its length
        return bytesHash(TextTag, p, size_t(sqlite3_value_bytes(v)));
    }
    default: {
        const void* p = sqlite3_value_blob(v);
        return bytesHash(BlobTag, p, size_t(sqlite3_value_bytes(v)));
    }
    }
}

std::uint64_t boundHash(const Value& v)
{
    return std::visit(
        [](const auto& x) -> std::uint64_t {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return NullTag;
            else if constexpr (std::is_same_v<T, std::int64_t>)
                return wholeHash(x);
            else if constexpr (std::is_same_v<T, double>)
                return std::isnan(x) ? std::uint64_t(NullTag) : realHash(x); // SQLite keeps a NaN as NULL
            else if constexpr (std::is_same_v<T, Currency>)
                return wholeHash(x.raw());
            else if constexpr (std::is_same_v<T, QString>)
                return textHash(x);
            else
                return textHash(dateText(x));
        },
        v.variant());
}

void registerRowHash(sqlite3* c)
{
    if (c)
        sqlite3_create_function_v2(c, RowHashFunction, -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                   nullptr, rowHash, nullptr, nullptr, nullptr);
}

} // namespace db::detail
