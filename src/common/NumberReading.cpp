#include "common/NumberReading.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace conv {

namespace {

bool isAsciiDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }

// Blanks the leading-number reading skips anywhere in the text.
bool isValBlank(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || u == u'\t' || u == u'\n';
}

// Blanks the numeric test allows around the number.
bool isAroundBlank(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || u == u'\t' || u == u'\r' || u == u'\n';
}

// The number at the start of the text in the plain form "-123.456" (or "" when none):
// blanks skipped anywhere, an optional sign, digits, an optional "." and digits.
std::string leadingNumber(QStringView text)
{
    std::string out;
    bool signSeen = false, pointSeen = false, digitSeen = false;
    for (QChar c : text) {
        if (isValBlank(c))
            continue;
        if (!signSeen && !pointSeen && !digitSeen && (c == u'-' || c == u'+')) {
            signSeen = true;
            if (c == u'-')
                out += '-';
            continue;
        }
        if (isAsciiDigit(c)) {
            digitSeen = true;
            out += static_cast<char>(c.unicode());
            continue;
        }
        if (c == u'.' && !pointSeen) {
            pointSeen = true;
            out += '.';
            continue;
        }
        break;
    }
    return digitSeen ? out : std::string();
}

template <typename Int>
std::optional<Int> wholeFromCurrency(Currency value)
{
    const Currency r = value.roundTo(0);
    const std::int64_t n = r.raw() / Currency::Scale;
    if (n < std::numeric_limits<Int>::min() || n > std::numeric_limits<Int>::max())
        return std::nullopt;
    return static_cast<Int>(n);
}

template <typename Int>
std::optional<Int> wholeFromDouble(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const double r = std::nearbyint(value); // the default rounding mode: to nearest, ties to even
    if (r < static_cast<double>(std::numeric_limits<Int>::min())
        || r > static_cast<double>(std::numeric_limits<Int>::max()))
        return std::nullopt;
    return static_cast<Int>(r);
}

} // namespace

Currency valMoney(QStringView text)
{
    const std::string s = leadingNumber(text);
    if (s.empty())
        return Currency();
    if (auto c = Currency::parse(QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()))))
        return *c;
    return Currency::fromRaw(s[0] == '-' ? std::numeric_limits<std::int64_t>::min() + 1
                                         : std::numeric_limits<std::int64_t>::max());
}

double val(QStringView text)
{
    std::string s = leadingNumber(text);
    if (s.empty())
        return 0.0;
    // from_chars wants digits right after the sign: "-.5" -> "-0.5", "5." -> "5"
    const bool neg = s[0] == '-';
    std::string body = neg ? s.substr(1) : s;
    if (body[0] == '.')
        body.insert(body.begin(), '0');
    if (body.back() == '.')
        body.pop_back();
    double d = 0.0;
    const auto res = std::from_chars(body.data(), body.data() + body.size(), d, std::chars_format::fixed);
    if (res.ec == std::errc::result_out_of_range)
        d = std::numeric_limits<double>::infinity();
    return neg ? -d : d;
}

namespace {

// The numeric test's normal form: "-12,5" -> "-12.5" (sign first, "." decimal), "" when not a number.
QString numericNormalForm(QStringView text)
{
    qsizetype b = 0, e = text.size();
    while (b < e && isAroundBlank(text[b]))
        ++b;
    while (e > b && isAroundBlank(text[e - 1]))
        --e;
    QStringView t = text.mid(b, e - b);
    if (t.isEmpty())
        return {};
    QChar sign;
    if (t.front() == u'-' || t.front() == u'+') {
        sign = t.front();
        t = t.mid(1);
    } else if (t.back() == u'-' || t.back() == u'+') {
        sign = t.back();
        t.chop(1);
    }
    int digits = 0;
    bool comma = false;
    QString out;
    out.reserve(t.size() + 1);
    if (sign == u'-')
        out += u'-';
    for (QChar c : t) {
        if (isAsciiDigit(c)) {
            ++digits;
            out += c;
        } else if (c == u',' && !comma) {
            comma = true;
            out += u'.';
        } else {
            return {};
        }
    }
    return digits > 0 ? out : QString();
}

} // namespace

bool isNumeric(QStringView text) { return !numericNormalForm(text).isEmpty(); }

std::optional<Currency> parseNumeric(QStringView text)
{
    const QString n = numericNormalForm(text);
    if (n.isEmpty())
        return std::nullopt;
    return Currency::parse(n);
}

std::optional<std::int16_t> cInt16(Currency value) { return wholeFromCurrency<std::int16_t>(value); }
std::optional<std::int32_t> cInt32(Currency value) { return wholeFromCurrency<std::int32_t>(value); }
std::optional<std::int16_t> cInt16(double value) { return wholeFromDouble<std::int16_t>(value); }
std::optional<std::int32_t> cInt32(double value) { return wholeFromDouble<std::int32_t>(value); }

} // namespace conv
