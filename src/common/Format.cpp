/*
 * Turns money, doubles, integers and dates into the program's Polish text forms and reads dates
 * back. A number first becomes a Digits triple of sign, integer digits and fraction digits: money
 * straight from its raw count, a double through its 15-significant-digit decimal form. Rounding
 * happens through the money type or on those digits, and render joins them with a decimal comma.
 * Dates are parsed in day-month-year or year-month-day order; dateSerial normalises months and
 * days out of range, which daysInMonth relies on.
 */
#include "common/Format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace conv {

namespace {

// A decimal number as digit texts: (-)intPart,fracPart; intPart has no leading zeros
// except a single "0".
struct Digits {
    bool negative = false;
    QString intPart;
    QString fracPart;
};

Digits digitsOf(Currency value)
{
    const std::int64_t raw = value.raw();
    // The lowest int64 negates too; raw -123450 gives "-", "12", "3450", and fracPart always has
    // four digits.
    const unsigned long long u =
        raw < 0 ? 0ULL - static_cast<unsigned long long>(raw) : static_cast<unsigned long long>(raw);
    Digits d;
    d.negative = raw < 0;
    d.intPart = QString::number(u / Currency::Scale);
    d.fracPart = QString::number(u % Currency::Scale).rightJustified(4, u'0');
    return d;
}

// The double rounded to 15 significant digits (correctly rounded), as mantissa digits without
// trailing zeros and the decimal exponent of the first digit: 1234.5 -> ("12345", 3).
struct Significant {
    bool negative = false;
    QString mantissa; // "" for zero
    int exponent = 0;
};

Significant significant15(double v)
{
    Significant s;
    if (v == 0.0 || !std::isfinite(v))
        return s;
    s.negative = std::signbit(v);
    char buf[64];
    // Precision 14 in scientific form gives 15 significant digits, rounded correctly by to_chars.
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 14);
    const std::string text(buf, res.ptr); // "1.23450000000000e+03"
    const auto ePos = text.find('e');
    std::string mant = text.substr(0, ePos);
    mant.erase(1, 1); // drop the "."
    while (mant.size() > 1 && mant.back() == '0')
        mant.pop_back();
    s.mantissa = QString::fromLatin1(mant.data(), static_cast<qsizetype>(mant.size()));
    s.exponent = std::atoi(text.c_str() + ePos + 1);
    return s;
}

Digits digitsOf(const Significant& s)
{
    Digits d;
    d.negative = s.negative;
    if (s.mantissa.isEmpty()) {
        d.intPart = QStringLiteral("0");
        return d;
    }
    const int intLen = s.exponent + 1;
    // Cases by where the decimal point falls: 0.00123 (exponent -3, intLen -2) gives "0","00123";
    // 1500 gives "1500",""; 1234.5 gives "1234","5".
    if (intLen <= 0) {
        d.intPart = QStringLiteral("0");
        d.fracPart = QString(-intLen, u'0') + s.mantissa;
    } else if (intLen >= s.mantissa.size()) {
        d.intPart = s.mantissa + QString(intLen - s.mantissa.size(), u'0');
    } else {
        d.intPart = s.mantissa.left(intLen);
        d.fracPart = s.mantissa.mid(intLen);
    }
    return d;
}

// Money rounded to `decimals` half away from zero (the platform's Format) through the money
// type's own rounding; a negative value that rounds to zero keeps its minus.
Digits roundedDigits(Currency value, int decimals)
{
    Digits d = digitsOf(value.roundTo(decimals, Currency::Rounding::HalfUp));
    // The sign is taken from the value before rounding, so -0,004 to two places shows "-0,00".
    d.negative = value.isNegative();
    // digitsOf always gives four fraction digits; after rounding, those past `decimals` are zeros.
    d.fracPart = d.fracPart.left(decimals);
    return d;
}

// The digits of a double's decimal form rounded to `decimals` half away from zero, padded
// with zeros.
Digits roundAway(Digits d, int decimals)
{
    if (d.fracPart.size() <= decimals) {
        d.fracPart = d.fracPart.leftJustified(decimals, u'0');
        return d;
    }
    // Only the first dropped digit decides, on the magnitude, so a half goes away from zero; the
    // double is already at 15 digits, so 2.675 reads "2.675" and gives 2,68.
    const bool up = d.fracPart[decimals].unicode() >= '5';
    QString all = d.intPart + d.fracPart.left(decimals);
    if (up) {
        qsizetype i = all.size() - 1;
        for (; i >= 0; --i) {
            if (all[i] == u'9') {
                all[i] = u'0';
            } else {
                all[i] = QChar(all[i].unicode() + 1);
                break;
            }
        }
        // A carry through every digit adds a leading 1: "9,996" to two gives "999", then "1000",
        // split as "10","00".
        if (i < 0)
            all.prepend(u'1');
    }
    // With zero decimals the whole string is the integer part and no fraction remains, so render
    // writes no comma.
    d.intPart = all.left(all.size() - decimals);
    d.fracPart = all.right(decimals);
    return d;
}

int clampDecimals(int decimals) { return decimals < 0 ? 0 : (decimals > 4 ? 4 : decimals); }

QString groupThousands(const QString& intPart)
{
    QString out;
    const qsizetype n = intPart.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A separator goes before each digit that has a multiple of three digits to its right:
        // "1234567" becomes 1, 234, 567 joined by GroupSeparator.
        if (i > 0 && (n - i) % 3 == 0)
            out += GroupSeparator;
        out += intPart[i];
    }
    return out;
}

QString render(const Digits& d, bool grouping)
{
    QString s;
    if (d.negative)
        s += u'-';
    s += grouping ? groupThousands(d.intPart) : d.intPart;
    if (!d.fracPart.isEmpty()) {
        s += u',';
        s += d.fracPart;
    }
    return s;
}

QString stripTrailingZeros(Digits d)
{
    while (!d.fracPart.isEmpty() && d.fracPart.endsWith(u'0'))
        d.fracPart.chop(1);
    // A result of plain zero shows no minus.
    if (d.intPart == u"0" && d.fracPart.isEmpty())
        d.negative = false;
    return render(d, false);
}

} // namespace

QString formatFixed(Currency value, int decimals)
{
    return render(roundedDigits(value, clampDecimals(decimals)), false);
}

QString formatFixed(double value, int decimals)
{
    return render(roundAway(digitsOf(significant15(value)), clampDecimals(decimals)), false);
}

QString formatInt(std::int64_t n, int width)
{
    const unsigned long long u = n < 0 ? 0ULL - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
    // The minus goes before the padding, so -7 at width 3 gives "-007".
    QString s = QString::number(u).rightJustified(width, u'0');
    if (n < 0)
        s.prepend(u'-');
    return s;
}

QString generalForm(Currency value) { return stripTrailingZeros(digitsOf(value)); }

QString generalForm(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-Inf") : QStringLiteral("Inf");
    const Significant s = significant15(value);
    if (s.mantissa.isEmpty())
        return QStringLiteral("0");
    // Exponent form outside 1e-4 up to below 1e15: 1.5e-5 gives "1,5E-05" and 1e20 gives "1E+20",
    // while 0.0001 stays "0,0001".
    if (s.exponent >= 15 || s.exponent < -4) {
        QString out;
        if (s.negative)
            out += u'-';
        out += s.mantissa[0];
        if (s.mantissa.size() > 1) {
            out += u',';
            out += s.mantissa.mid(1);
        }
        out += s.exponent < 0 ? u"E-" : u"E+";
        out += QString::number(std::abs(s.exponent)).rightJustified(2, u'0');
        return out;
    }
    return stripTrailingZeros(digitsOf(s));
}

QString formatAmount(Currency value, int decimals, bool grouping, bool withZl)
{
    QString s = render(roundedDigits(value, clampDecimals(decimals)), grouping);
    if (withZl)
        s += QStringLiteral(" zł");
    return s;
}

// The value is not scaled: 12,5 at two places gives "12,50%".
QString formatPercent(Currency value, int decimals) { return formatFixed(value, decimals) + u'%'; }

QString formatDate(const QDate& date)
{
    if (!date.isValid())
        return {};
    // Day and month are padded to two digits and the year to four: 5 March 2024 gives
    // "05-03-2024".
    return formatInt(date.day(), 2) + u'-' + formatInt(date.month(), 2) + u'-' + formatInt(date.year(), 4);
}

namespace {

// Reads 1..maxLen ASCII digits at `pos`; -1 when there are none or too many.
int readNumber(QStringView t, qsizetype& pos, int minLen, int maxLen)
{
    int value = 0, len = 0;
    while (pos < t.size() && t[pos].unicode() >= '0' && t[pos].unicode() <= '9') {
        value = value * 10 + (t[pos].unicode() - '0');
        ++pos;
        // Fails as soon as more than maxLen digits are read; maxLen is at most 4, so value cannot
        // overflow.
        if (++len > maxLen)
            return -1;
    }
    return len >= minLen ? value : -1;
}

} // namespace

std::optional<QDate> parseDate(QStringView text)
{
    const QStringView t = text.trimmed();
    qsizetype pos = 0;
    int first = readNumber(t, pos, 1, 4);
    if (first < 0 || pos >= t.size())
        return std::nullopt;
    // Exactly four leading digits mean year-month-day with "-" only; otherwise day, month and a
    // four-digit year, with the same "-", "/" or "." both times: "5/3/2024" is 5 March.
    const bool iso = pos == 4;
    const QChar sep = t[pos];
    if (iso ? sep != u'-' : (sep != u'-' && sep != u'/' && sep != u'.'))
        return std::nullopt;
    ++pos;
    const int second = readNumber(t, pos, 1, 2);
    if (second < 0 || pos >= t.size() || t[pos] != sep)
        return std::nullopt;
    ++pos;
    const int third = iso ? readNumber(t, pos, 1, 2) : readNumber(t, pos, 4, 4);
    if (third < 0 || pos != t.size())
        return std::nullopt;
    const int year = iso ? first : third;
    const int day = iso ? third : first;
    // A three-digit first number fits neither form.
    if (!iso && first > 99)
        return std::nullopt;
    // Years below 100 are refused, as are impossible dates such as 31.04.2024.
    if (!QDate::isValid(year, second, day) || year < 100)
        return std::nullopt;
    return QDate(year, second, day);
}

QDate dateSerial(int year, int month, int day)
{
    // Two-digit years are taken as 2000-2029 or 1930-1999.
    if (year >= 0 && year <= 29)
        year += 2000;
    else if (year >= 30 && year <= 99)
        year += 1900;
    const long long m0 = static_cast<long long>(month) - 1;
    // Floor division by 12 carries months into years for either sign: month 13 gives January of
    // the next year, month 0 December of the previous.
    const long long carry = m0 >= 0 ? m0 / 12 : -((-m0 + 11) / 12);
    const long long y = year + carry;
    const int m = static_cast<int>(m0 - carry * 12) + 1;
    if (y < 100 || y > 9999)
        return {};
    // The day is an offset from the 1st, so day 0 is the last day of the previous month:
    // dateSerial(24, 14, 0) is 31-01-2025.
    const QDate d = QDate(static_cast<int>(y), m, 1).addDays(static_cast<qint64>(day) - 1);
    if (!d.isValid() || d.year() < 100 || d.year() > 9999)
        return {};
    return d;
}

int daysInMonth(int year, int month)
{
    // a month of the calendar's own range, counted without a date made (as dateSerial's
    // date would count it: the Gregorian calendar throughout)
    if (month >= 1 && month <= 12 && year >= 100 && year <= 9999) {
        static constexpr int dni[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        const bool przestepny = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
        return month == 2 && przestepny ? 29 : dni[month - 1];
    }
    // Other inputs are normalised as dateSerial does, so daysInMonth(2024, 14) counts February
    // 2025, 28 days; 0 when no date results.
    const QDate d = dateSerial(year, month, 1);
    return d.isValid() ? d.daysInMonth() : 0;
}

QString monthName(int month)
{
    static const char16_t* const names[12] = {u"Styczeń",  u"Luty",        u"Marzec",   u"Kwiecień",
                                              u"Maj",      u"Czerwiec",    u"Lipiec",   u"Sierpień",
                                              u"Wrzesień", u"Październik", u"Listopad", u"Grudzień"};
    // Any month outside 1..12 gives an empty string.
    return month >= 1 && month <= 12 ? QString::fromUtf16(names[month - 1]) : QString();
}

QString monthNameGenitive(int month)
{
    static const char16_t* const names[12] = {u"stycznia", u"lutego",       u"marca",     u"kwietnia",
                                              u"maja",     u"czerwca",      u"lipca",     u"sierpnia",
                                              u"września", u"października", u"listopada", u"grudnia"};
    return month >= 1 && month <= 12 ? QString::fromUtf16(names[month - 1]) : QString();
}

QString formatLongDate(const QDate& date)
{
    if (!date.isValid())
        return {};
    return QString::number(date.day()) + u' ' + monthNameGenitive(date.month()) + u' ' + QString::number(date.year());
}

} // namespace conv
