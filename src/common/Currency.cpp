#include "Currency.h"

#include "common/Failure.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

// Division of a 128-bit numerator by a positive denominator, rounded to a whole number.
__int128 divRounded(__int128 num, __int128 den, Currency::Rounding mode)
{
    __int128 q = num / den;
    __int128 r = num % den;
    if (r == 0)
        return q;
    const bool neg = (r < 0);
    __int128 ar = neg ? -r : r;
    __int128 twice = ar * 2;
    const bool up = twice > den || (twice == den && (mode == Currency::Rounding::HalfUp || (q % 2 != 0)));
    if (up)
        q += neg ? -1 : 1;
    return q;
}

bool fitsInt64(__int128 v)
{
    return v >= std::numeric_limits<std::int64_t>::min() && v <= std::numeric_limits<std::int64_t>::max();
}

[[noreturn]] void outOfRange(const char* what) { throw common::MoneyRangeError(QString::fromLatin1(what)); }

std::int64_t narrowed(__int128 v, const char* what)
{
    if (!fitsInt64(v))
        outOfRange(what);
    return static_cast<std::int64_t>(v);
}

} // namespace

std::int64_t Currency::checkedAdd(std::int64_t a, std::int64_t b)
{
    std::int64_t r = 0;
    if (__builtin_add_overflow(a, b, &r))
        outOfRange("money addition out of range");
    return r;
}

std::int64_t Currency::checkedSub(std::int64_t a, std::int64_t b)
{
    std::int64_t r = 0;
    if (__builtin_sub_overflow(a, b, &r))
        outOfRange("money subtraction out of range");
    return r;
}

std::int64_t Currency::checkedMul(std::int64_t a, std::int64_t b)
{
    std::int64_t r = 0;
    if (__builtin_mul_overflow(a, b, &r))
        outOfRange("money multiplication out of range");
    return r;
}

std::optional<Currency> Currency::parse(QStringView text, int decimals)
{
    decimals = std::clamp(decimals, 0, 4);
    QStringView t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool neg = false;
    qsizetype i = 0;
    if (t[0] == QLatin1Char('-') || t[0] == QLatin1Char('+')) {
        neg = t[0] == QLatin1Char('-');
        ++i;
    }
    __int128 intPart = 0;
    int intDigits = 0;
    for (; i < t.size() && t[i].isDigit() && t[i].unicode() < 128; ++i) {
        intPart = intPart * 10 + (t[i].unicode() - '0');
        if (intPart > (__int128(1) << 80))
            return std::nullopt;
        ++intDigits;
    }
    // fraction: keep up to 5 digits exactly, and whether anything non-zero follows
    __int128 frac = 0;
    int fracDigits = 0;
    bool stickyNonZero = false;
    if (i < t.size() && (t[i] == QLatin1Char(',') || t[i] == QLatin1Char('.'))) {
        ++i;
        for (; i < t.size() && t[i].isDigit() && t[i].unicode() < 128; ++i) {
            int d = t[i].unicode() - '0';
            if (fracDigits < 5) {
                frac = frac * 10 + d;
                ++fracDigits;
            } else if (d != 0) {
                stickyNonZero = true;
            }
        }
        if (intDigits == 0 && fracDigits == 0)
            return std::nullopt;
    } else if (intDigits == 0) {
        return std::nullopt;
    }
    if (i != t.size())
        return std::nullopt;
    while (fracDigits < 5) {
        frac *= 10;
        ++fracDigits;
    }
    // The exact value in hundred-thousandths (plus whether digits beyond those are non-zero),
    // rounded once to `decimals` places, half to even.
    __int128 unit = 10; // hundred-thousandths in one unit of the last kept decimal
    for (int k = decimals; k < 4; ++k)
        unit *= 10;
    const __int128 all = intPart * Scale * 10 + frac;
    __int128 q = all / unit;
    const __int128 rest = all % unit;
    const __int128 half = unit / 2;
    if (rest > half || (rest == half && (stickyNonZero || q % 2 != 0)))
        q += 1;
    q *= unit / 10; // back to ten-thousandths
    if (neg)
        q = -q;
    if (!fitsInt64(q))
        return std::nullopt;
    return fromRaw(static_cast<std::int64_t>(q));
}

Currency Currency::roundTo(int decimals, Rounding mode) const
{
    if (decimals >= 4)
        return *this;
    if (decimals < 0)
        decimals = 0;
    std::int64_t unit = 1;
    for (int k = decimals; k < 4; ++k)
        unit *= 10;
    const __int128 q = divRounded(v_, unit, mode);
    return fromRaw(narrowed(q * unit, "rounded money out of range"));
}

Currency Currency::mulRate(std::int64_t num, std::int64_t den, Rounding mode) const
{
    if (den == 0)
        outOfRange("money divided by zero");
    __int128 n = num;
    __int128 d = den;
    if (d < 0) {
        n = -n;
        d = -d;
    }
    const __int128 p = static_cast<__int128>(v_) * n;
    return fromRaw(narrowed(divRounded(p, d, mode), "money product out of range"));
}

QString Currency::toString(int decimals, QChar decimalSign, Rounding mode) const
{
    if (decimals < 0)
        decimals = 0;
    if (decimals > 4)
        decimals = 4;
    const Currency r = roundTo(decimals, mode);
    std::int64_t a = r.v_;
    const bool neg = a < 0;
    // work in unsigned to be safe at the minimum
    unsigned long long u = neg ? 0ULL - static_cast<unsigned long long>(a) : static_cast<unsigned long long>(a);
    unsigned long long whole = u / Scale;
    unsigned long long frac = u % Scale;
    QString s = QString::number(whole);
    if (decimals > 0) {
        unsigned long long div = 1;
        for (int k = decimals; k < 4; ++k)
            div *= 10;
        QString f = QString::number(frac / div).rightJustified(decimals, QLatin1Char('0'));
        s += decimalSign;
        s += f;
    }
    if (neg && u != 0)
        s.prepend(QLatin1Char('-'));
    return s;
}

std::optional<Currency> Currency::fromDouble(double d)
{
    if (!std::isfinite(d))
        return std::nullopt;
    // Through the shortest round-trip decimal text, so 0.1 reads as 0,1000 exactly and the
    // rounding to four decimals happens once, half to even, on that text.
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed);
    if (res.ec != std::errc())
        return std::nullopt;
    return parse(QString::fromLatin1(buf, res.ptr - buf));
}
