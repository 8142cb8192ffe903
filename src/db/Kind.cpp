/*
 * Converts values between the program's column kinds and what SQLite stores. It parses a declared
 * column type into a kind and size and writes declarations back. convertToKind checks a value
 * before it is stored, throwing DataError when text does not parse or a whole number is out of
 * range. fromStorage and fromStored read a stored value back into a kind leniently, giving null
 * where it cannot be read. Stored UTF-8 text is decoded by a fast path for one- and two-byte
 * sequences, and Qt's decoder takes the rest.
 */
#include "db/Kind.h"

#include "db/DataError.h"
#include "db/Storage.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <cmath>
#include <algorithm>
#include <cstring>

namespace db {

namespace {

// Thrown when a value cannot be read as the column's kind at all; the message shows the value's
// text and the kind's keyword.
[[noreturn]] void cannotConvert(const Value& v, Kind kind)
{
    throw DataError(QStringLiteral("Wartość \"%1\" nie pasuje do pola typu %2").arg(v.toText(), kindWord(kind)));
}

[[noreturn]] void overflow(const Value& v, Kind kind)
{
    throw DataError(
        QStringLiteral("Przepełnienie: wartość %1 poza zakresem pola typu %2").arg(v.toText(), kindWord(kind)));
}

// Byte allows 0..255, Short -32768..32767, and every other kind the 32-bit range. For example, 300
// as a Byte throws overflow, while 300 as a Short is returned unchanged.
std::int64_t checkedRange(std::int64_t n, Kind kind, const Value& v)
{
    std::int64_t lo = 0;
    std::int64_t hi = 0;
    switch (kind) {
    case Kind::Byte:
        lo = 0;
        hi = 255;
        break;
    case Kind::Short:
        lo = -32768;
        hi = 32767;
        break;
    default:
        lo = -2147483648LL;
        hi = 2147483647LL;
        break;
    }
    if (n < lo || n > hi)
        overflow(v, kind);
    return n;
}

} // namespace

QString kindWord(Kind kind)
{
    switch (kind) {
    case Kind::Text:
        return QStringLiteral("TEXT");
    case Kind::Char:
        return QStringLiteral("CHAR");
    case Kind::Memo:
        return QStringLiteral("MEMO");
    case Kind::Byte:
        return QStringLiteral("BYTE");
    case Kind::Short:
        return QStringLiteral("SHORT");
    case Kind::Integer:
        return QStringLiteral("INTEGER");
    case Kind::Single:
        return QStringLiteral("SINGLE");
    case Kind::Double:
        return QStringLiteral("DOUBLE");
    case Kind::Currency:
        return QStringLiteral("CURRENCY");
    case Kind::Date:
        return QStringLiteral("DATE");
    }
    return {};
}

// Only Text and Char carry a size, and only a positive one: Text with 50 gives "TEXT(50)", with 0
// just "TEXT". Memo is written as "MEMO TEXT", which parseDeclaration reads back as Memo.
QString declaration(Kind kind, int size)
{
    switch (kind) {
    case Kind::Text:
    case Kind::Char:
        return size > 0 ? QStringLiteral("%1(%2)").arg(kindWord(kind)).arg(size) : kindWord(kind);
    case Kind::Memo:
        return QStringLiteral("MEMO TEXT");
    default:
        return kindWord(kind);
    }
}

std::optional<KindDecl> parseDeclaration(const QString& declared)
{
    // Spaces dropped by hand: a pattern built here would be compiled on every column read.
    QString s;
    s.reserve(declared.size());
    for (const QChar c : declared)
        if (!c.isSpace())
            s.append(c.toUpper());
    // Once spaces are dropped and letters raised, "memo text" becomes MEMOTEXT, so both spellings
    // of Memo match here.
    if (s == u"MEMOTEXT" || s == u"MEMO")
        return KindDecl{Kind::Memo, 0};
    // Static, so it is compiled once. "char (10)" becomes CHAR(10) and reads as Char with size 10;
    // without brackets the size is 0.
    static const QRegularExpression sized(QStringLiteral("^(TEXT|CHAR)(?:\\((\\d+)\\))?$"));
    if (const auto m = sized.match(s); m.hasMatch()) {
        const Kind k = m.captured(1) == u"TEXT" ? Kind::Text : Kind::Char;
        return KindDecl{k, m.captured(2).isEmpty() ? 0 : m.captured(2).toInt()};
    }
    // Only exact words match, with INT as a second word for Integer; "BIGINT" or "VARCHAR" give
    // nullopt.
    static const std::pair<QLatin1StringView, Kind> words[] = {
        {QLatin1StringView("BYTE"), Kind::Byte},         {QLatin1StringView("SHORT"), Kind::Short},
        {QLatin1StringView("INTEGER"), Kind::Integer},   {QLatin1StringView("INT"), Kind::Integer},
        {QLatin1StringView("SINGLE"), Kind::Single},     {QLatin1StringView("DOUBLE"), Kind::Double},
        {QLatin1StringView("CURRENCY"), Kind::Currency}, {QLatin1StringView("DATE"), Kind::Date},
    };
    for (const auto& [word, kind] : words)
        if (s == word)
            return KindDecl{kind, 0};
    return std::nullopt;
}

// Null passes through for every kind, and the text kinds accept any value by its text form. Every
// other failure throws rather than returning null.
Value convertToKind(const Value& v, Kind kind)
{
    if (v.isNull())
        return v;
    if (isTextKind(kind))
        return Value(v.toText());
    switch (kind) {
    case Kind::Byte:
    case Kind::Short:
    case Kind::Integer: {
        std::int64_t n = 0;
        if (v.isDouble() && !std::isfinite(v.toDouble()))
            overflow(v, kind); // no whole number at all, as far out of range as 1e300
        if (v.isInt() || v.isDouble() || v.isMoney())
            n = v.toInt();
        else if (v.isText()) {
            // Text that parseWhole rejects is refused as not fitting, not as an overflow; parsed
            // text still goes through the range check below.
            const auto w = detail::parseWhole(v.toText());
            if (!w)
                cannotConvert(v, kind);
            n = *w;
        } else
            cannotConvert(v, kind);
        // For example, the text "70000" for a Short parses to 70000, which exceeds 32767 and
        // throws overflow.
        return Value(checkedRange(n, kind, v));
    }
    case Kind::Single:
    case Kind::Double:
        if (v.isInt() || v.isDouble() || v.isMoney())
            return Value(v.toDouble());
        if (v.isText())
            if (const auto d = detail::parseDouble(v.toText()))
                return Value(*d);
        // cannotConvert never returns, so control never falls through into the Currency case; the
        // same holds after the Currency and Date cases.
        cannotConvert(v, kind);
    case Kind::Currency:
        if (v.isInt() || v.isMoney())
            return Value(v.toMoney());
        if (v.isDouble()) {
            // A double that Currency::fromDouble gives no value for is refused as not fitting.
            if (const auto c = Currency::fromDouble(v.toDouble()))
                return Value(*c);
            cannotConvert(v, kind);
        }
        if (v.isText())
            if (const auto c = Currency::parse(v.toText()))
                return Value(*c);
        cannotConvert(v, kind);
    case Kind::Date:
        // A date can come only from a date or from text that parseDate reads as a valid date;
        // numbers are refused.
        if (v.isDate())
            return v;
        if (v.isText())
            if (const QDate d = detail::parseDate(v.toText()); d.isValid())
                return Value(d);
        cannotConvert(v, kind);
    default:
        break;
    }
    cannotConvert(v, kind);
}

namespace detail {

// Reads a Qt SQL value with no kind. Null or invalid becomes null, every integer type and Bool
// becomes a 64-bit integer, and bytes are decoded as UTF-8. Any other type is taken by its text.
Value fromStorageUntyped(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return Value();
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Bool:
        return Value(static_cast<std::int64_t>(v.toLongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
        return Value(v.toDouble());
    case QMetaType::QString: {
        const QString s = v.toString();
        // A null QString becomes an empty text rather than a null value, so a stored empty text
        // stays distinct from a stored null.
        return Value(s.isNull() ? QStringLiteral("") : s);
    }
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        return Value(textFromUtf8(b.constData(), b.size()));
    }
    default:
        return Value(v.toString());
    }
}

namespace {

// U+FFFE and U+FFFF, which are no letters, as U+FFFD, as SQLite gives them wherever it
// hands a text over as UTF-16.
void asReadThroughUtf16(char16_t* p, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        if (p[i] >= 0xFFFE)
            p[i] = 0xFFFD;
}

} // namespace

// Returns the number of UTF-16 units written to out. lossy is set only from the part Qt decodes,
// and is true when that part holds any U+FFFD, including one stored in the text itself.
size_t decodeStoredText(const char* p, size_t n, char16_t* out, bool* lossy)
{
    // Letters of one or two bytes (ASCII and the Polish letters) decoded here; from the
    // first other sequence on, Qt's decoder takes the rest.
    size_t len = 0;
    size_t i = 0;
    if (lossy)
        *lossy = false;
    while (i < n) {
        // The mask tests the high bit of all eight bytes. memcpy reads the word without needing it
        // to be aligned.
        if (i + 8 <= n) { // eight ASCII letters at once
            std::uint64_t w;
            std::memcpy(&w, p + i, sizeof w);
            if ((w & 0x8080808080808080ull) == 0) {
                for (size_t k = 0; k < 8; ++k)
                    out[len + k] = char16_t((w >> (8 * k)) & 0xFF);
                len += 8;
                i += 8;
                continue;
            }
        }
        const auto b = static_cast<unsigned char>(p[i]);
        if (b < 0x80) {
            out[len++] = char16_t(b);
            ++i;
        } else if (b >= 0xC2 && b < 0xE0 && i + 1 < n && (static_cast<unsigned char>(p[i + 1]) & 0xC0) == 0x80) {
            out[len++] = char16_t(((b & 0x1F) << 6) | (static_cast<unsigned char>(p[i + 1]) & 0x3F));
            i += 2;
        } else {
            // Three- and four-byte sequences and malformed bytes stop the fast path; i marks where
            // Qt's decoder starts.
            break;
        }
    }
    if (i < n) {
        // a U+FEFF the decoder meets first is a letter of the text, never a byte order mark;
        // bytes that are no UTF-8 read as U+FFFD
        QStringDecoder utf8(QStringDecoder::Utf8,
                            QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        QChar* from = reinterpret_cast<QChar*>(out + len);
        const size_t more = size_t(utf8.appendToBuffer(from, QByteArrayView(p + i, qsizetype(n - i))) - from);
        // The rewrite touches only the units Qt decoded. The fast path cannot produce U+FFFE or
        // U+FFFF, since its largest result is U+07FF.
        asReadThroughUtf16(out + len, more);
        if (lossy)
            *lossy = std::find(out + len, out + len + more, char16_t(0xFFFD)) != out + len + more;
        len += more;
    }
    return len;
}

QString textFromUtf8(const char* p, qsizetype n)
{
    // The buffer is sized to the byte count, then shrunk to the units actually written.
    QString s(n, Qt::Uninitialized);
    s.resize(qsizetype(decodeStoredText(p, size_t(n), reinterpret_cast<char16_t*>(s.data()))));
    return s;
}

Value fromStorage(const QVariant& v, Kind kind) { return fromStored(fromStorageUntyped(v), kind); }

// Unlike convertToKind, this never throws: a stored value the kind cannot read becomes null.
Value fromStored(const Value& raw, Kind kind)
{
    if (raw.isNull())
        return raw;
    switch (kind) {
    case Kind::Text:
    case Kind::Char:
    case Kind::Memo:
        return raw.isText() ? raw : Value(raw.toText());
    case Kind::Byte:
    case Kind::Short:
    case Kind::Integer:
        if (raw.isInt())
            return raw;
        // A stored double is rounded by roundHalfEven to fit a whole-number kind.
        if (raw.isDouble())
            return Value(roundHalfEven(raw.toDouble()));
        if (const auto w = parseWhole(raw.toText()))
            return Value(*w);
        return Value();
    case Kind::Single:
    case Kind::Double:
        if (raw.isText()) {
            if (const auto d = parseDouble(raw.toText()))
                return Value(*d);
            return Value();
        }
        return Value(raw.toDouble());
    // For example, a stored 12345 reads as 1.2345.
    case Kind::Currency:
        // Stored as a whole count of ten-thousandths.
        if (raw.isInt())
            return Value(Currency::fromRaw(raw.toInt()));
        if (raw.isDouble())
            return Value(Currency::fromRaw(roundHalfEven(raw.toDouble())));
        if (const auto w = parseWhole(raw.toText()))
            return Value(Currency::fromRaw(*w));
        return Value();
    case Kind::Date:
        // Only text is read as a date; a stored number or an unparsable text reads as null.
        if (raw.isText()) {
            const QDate d = parseDate(raw.toText());
            return d.isValid() ? Value(d) : Value();
        }
        return Value();
    }
    return raw;
}

// The tests run in this order, so any declaration containing INT, such as "POINT", is Integer. An
// empty declaration reads as Text, and anything unmatched reads as Double.
Kind kindByAffinity(const QString& declared)
{
    const QString t = declared.toUpper();
    if (t.contains(u"INT"))
        return Kind::Integer;
    if (t.contains(u"CHAR") || t.contains(u"CLOB") || t.contains(u"TEXT") || t.isEmpty())
        return Kind::Text;
    if (t.contains(u"REAL") || t.contains(u"FLOA") || t.contains(u"DOUB"))
        return Kind::Double;
    return Kind::Double; // NUMERIC affinity
}

// Quotes inside the name are doubled, so a"b becomes "a""b"; the name is then always wrapped in
// quotes.
QString quoteIdent(const QString& name)
{
    QString q;
    q.reserve(name.size() + 2);
    q += QLatin1Char('"');
    if (name.contains(QLatin1Char('"')))
        q += QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\""));
    else
        q += name;
    q += QLatin1Char('"');
    return q;
}

} // namespace detail

} // namespace db
