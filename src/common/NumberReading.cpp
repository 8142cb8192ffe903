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

// A number read from text: value = (-1 if neg) * digits * 10^exp10, digits without a point.
struct Zapis {
    bool neg = false;
    std::string digits;
    long long exp10 = 0;
};

// Exponents beyond this size give values far outside the Currency range or far below its
// smallest step; they are held at the bound so the arithmetic stays small.
constexpr long long ExponentBound = 100000;

// Reads the digits of an exponent ("12" of "E-12") into `exp`, held at the bound.
void addExponentDigit(long long& exp, QChar c)
{
    if (exp < ExponentBound)
        exp = exp * 10 + (c.unicode() - '0');
}

// The plain decimal form "-123.456" of a number (no exponent); nullopt when its whole part
// has more digits than any Currency value, "0" when it is far below the smallest step.
std::optional<std::string> plainDecimal(const Zapis& z)
{
    std::string d = z.digits;
    const auto firstNonZero = d.find_first_not_of('0');
    if (firstNonZero == std::string::npos)
        return std::string("0");
    d.erase(0, firstNonZero);
    const long long intLen = static_cast<long long>(d.size()) + z.exp10;
    if (intLen > 25)
        return std::nullopt;
    if (intLen < -10)
        return std::string("0");
    std::string out = z.neg ? "-" : "";
    if (intLen <= 0)
        out += "0." + std::string(static_cast<std::size_t>(-intLen), '0') + d;
    else if (intLen >= static_cast<long long>(d.size()))
        out += d + std::string(static_cast<std::size_t>(intLen - static_cast<long long>(d.size())), '0');
    else
        out += d.substr(0, static_cast<std::size_t>(intLen)) + "." + d.substr(static_cast<std::size_t>(intLen));
    return out;
}

// The number at the start of the text: blanks skipped anywhere, an optional sign, digits,
// an optional "." and digits, an optional exponent "E" (or "e") with an optional sign and
// digits. An "E" without digits after it ends the reading before it. nullopt: no digits.
std::optional<Zapis> leadingNumber(QStringView text)
{
    Zapis z;
    bool signSeen = false, pointSeen = false, digitSeen = false;
    qsizetype i = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (isValBlank(c))
            continue;
        if (!signSeen && !pointSeen && !digitSeen && (c == u'-' || c == u'+')) {
            signSeen = true;
            z.neg = c == u'-';
            continue;
        }
        if (isAsciiDigit(c)) {
            digitSeen = true;
            z.digits += static_cast<char>(c.unicode());
            if (pointSeen)
                --z.exp10;
            continue;
        }
        if (c == u'.' && !pointSeen) {
            pointSeen = true;
            continue;
        }
        break;
    }
    if (!digitSeen)
        return std::nullopt;
    if (i < text.size() && (text[i] == u'E' || text[i] == u'e')) {
        bool expNeg = false, expSignSeen = false, expDigitSeen = false;
        long long exp = 0;
        for (qsizetype j = i + 1; j < text.size(); ++j) {
            const QChar c = text[j];
            if (isValBlank(c))
                continue;
            if (!expSignSeen && !expDigitSeen && (c == u'-' || c == u'+')) {
                expSignSeen = true;
                expNeg = c == u'-';
                continue;
            }
            if (!isAsciiDigit(c))
                break;
            expDigitSeen = true;
            addExponentDigit(exp, c);
        }
        if (expDigitSeen)
            z.exp10 += expNeg ? -exp : exp;
    }
    return z;
}

// The whole number is taken from the ten-thousandths themselves, half to even: an amount at
// the ends of the money range has no whole neighbour inside that range to round to, and
// is simply out of the target's range.
template <typename Int>
std::optional<Int> wholeFromCurrency(Currency value)
{
    const std::int64_t raw = value.raw();
    std::int64_t n = raw / Currency::Scale; // towards zero
    const std::int64_t rest = raw % Currency::Scale;
    const std::int64_t twice = rest < 0 ? -2 * rest : 2 * rest;
    if (twice > Currency::Scale || (twice == Currency::Scale && n % 2 != 0))
        n += raw < 0 ? -1 : 1;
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
    const std::optional<Zapis> z = leadingNumber(text);
    if (!z)
        return Currency();
    if (const auto plain = plainDecimal(*z))
        if (auto c = Currency::parse(QString::fromLatin1(plain->data(), static_cast<qsizetype>(plain->size()))))
            return *c;
    return Currency::fromRaw(z->neg ? std::numeric_limits<std::int64_t>::min() + 1
                                    : std::numeric_limits<std::int64_t>::max());
}

double val(QStringView text)
{
    const std::optional<Zapis> z = leadingNumber(text);
    if (!z)
        return 0.0;
    // The digits and the exponent converted once, correctly rounded.
    const std::string body = z->digits + "e" + std::to_string(z->exp10);
    double d = 0.0;
    const auto res = std::from_chars(body.data(), body.data() + body.size(), d, std::chars_format::scientific);
    if (res.ec == std::errc::result_out_of_range) {
        const auto firstNonZero = z->digits.find_first_not_of('0');
        const long long magnitude = static_cast<long long>(z->digits.size() - firstNonZero) + z->exp10;
        d = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return z->neg ? -d : d;
}

namespace {

// The numeric test's reading: the whole text one number with a decimal comma, blanks around
// it, a sign right before or right after it, an optional exponent "E" (or "e") with an
// optional sign and digits after the mantissa. nullopt when the text is not such a number.
std::optional<Zapis> numericForm(QStringView text)
{
    qsizetype b = 0, e = text.size();
    while (b < e && isAroundBlank(text[b]))
        ++b;
    while (e > b && isAroundBlank(text[e - 1]))
        --e;
    QStringView t = text.mid(b, e - b);
    if (t.isEmpty())
        return std::nullopt;
    Zapis z;
    if (t.front() == u'-' || t.front() == u'+') {
        z.neg = t.front() == u'-';
        t = t.mid(1);
    } else if (t.back() == u'-' || t.back() == u'+') {
        z.neg = t.back() == u'-';
        t.chop(1);
    }
    bool comma = false;
    qsizetype i = 0;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (isAsciiDigit(c)) {
            z.digits += static_cast<char>(c.unicode());
            if (comma)
                --z.exp10;
        } else if (c == u',' && !comma) {
            comma = true;
        } else {
            break;
        }
    }
    if (z.digits.empty())
        return std::nullopt;
    if (i == t.size())
        return z;
    if (t[i] != u'E' && t[i] != u'e')
        return std::nullopt;
    ++i;
    bool expNeg = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        expNeg = t[i++] == u'-';
    long long exp = 0;
    const qsizetype firstExpDigit = i;
    for (; i < t.size() && isAsciiDigit(t[i]); ++i)
        addExponentDigit(exp, t[i]);
    if (i == firstExpDigit || i != t.size())
        return std::nullopt;
    z.exp10 += expNeg ? -exp : exp;
    return z;
}

} // namespace

bool isNumeric(QStringView text) { return numericForm(text).has_value(); }

std::optional<Currency> parseNumeric(QStringView text, int decimals)
{
    const std::optional<Zapis> z = numericForm(text);
    if (!z)
        return std::nullopt;
    const std::optional<std::string> plain = plainDecimal(*z);
    if (!plain)
        return std::nullopt;
    return Currency::parse(QString::fromLatin1(plain->data(), static_cast<qsizetype>(plain->size())), decimals);
}

std::optional<std::int16_t> cInt16(Currency value) { return wholeFromCurrency<std::int16_t>(value); }
std::optional<std::int32_t> cInt32(Currency value) { return wholeFromCurrency<std::int32_t>(value); }
std::optional<std::int16_t> cInt16(double value) { return wholeFromDouble<std::int16_t>(value); }
std::optional<std::int32_t> cInt32(double value) { return wholeFromDouble<std::int32_t>(value); }

} // namespace conv
