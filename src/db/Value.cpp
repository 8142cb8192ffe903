/*
 * Reads a field Value as a whole number, a double, money, a text or a date, by std::visit over its
 * variant with one branch per alternative. The detail helpers parse texts: whole numbers with a
 * money fallback, doubles with a decimal comma, and dates in several layouts. A Null, and any
 * alternative a conversion has no branch for, reads as 0, zero money, an empty text or an invalid
 * date.
 */
#include "db/Value.h"

#include "common/Format.h"
#include "db/Storage.h"

#include <cmath>
#include <limits>

namespace db {

namespace {

// The day-first layout with two-digit day and month; parseDate tries it before the single-digit
// layout.
constexpr QStringView dayFirst = u"dd-MM-yyyy";

// Money to whole złoty, half to even (2,5 -> 2; 3,5 -> 4; -2,5 -> -2).
std::int64_t moneyToInt(Currency c) { return c.roundTo(0).raw() / Currency::Scale; }

} // namespace

namespace detail {

std::int64_t roundHalfEven(double d)
{
    // NaN and infinities read as 0.
    if (!std::isfinite(d))
        return 0;
    // Doubles at or beyond about ±9.2e18 saturate to the int64 limits, because casting a double
    // outside the int64 range is undefined.
    constexpr double limit = 9.2e18;
    if (d >= limit)
        return std::numeric_limits<std::int64_t>::max();
    if (d <= -limit)
        return std::numeric_limits<std::int64_t>::min();
    const double fl = std::floor(d);
    const double diff = d - fl;
    double r = fl;
    // A tie goes to the even neighbour: 2.5 has fl 2, which is even, and stays 2; 3.5 has fl 3,
    // which is odd, and becomes 4; -2.5 has fl -3, whose fmod is -1, and becomes -2.
    if (diff > 0.5 || (diff == 0.5 && std::fmod(fl, 2.0) != 0.0))
        r = fl + 1.0;
    return static_cast<std::int64_t>(r);
}

std::optional<std::int64_t> parseWhole(const QString& text)
{
    const QString t = text.trimmed();
    bool ok = false;
    // Plain digits in base 10, so "03" gives 3.
    const qlonglong n = t.toLongLong(&ok, 10);
    if (ok)
        return n;
    // A text the integer reading rejects, such as "2,5", is parsed as money and rounded like
    // money, giving 2.
    if (auto c = Currency::parse(t))
        return moneyToInt(*c);
    return std::nullopt;
}

std::optional<double> parseDouble(const QString& text)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double d = t.toDouble(&ok);
    // Overflowing texts are rejected here because their result is infinite.
    if (ok && std::isfinite(d))
        return d;
    return std::nullopt;
}

QDate parseDate(const QString& text)
{
    // every date of every row passes here: the stored form first
    if (const auto d = storedFormDate(reinterpret_cast<const char16_t*>(text.utf16()), text.size()))
        return *d;
    const QString t = text.trimmed();
    // An ISO-style prefix is read from its first ten characters alone, so anything after the date
    // is ignored.
    if (t.size() >= 10 && t[4] == QLatin1Char('-')) {
        const QDate d = QDate::fromString(t.left(10), u"yyyy-MM-dd");
        if (d.isValid())
            return d;
    }
    // The fallbacks run from the strictest layout to the loosest; when none matches, the returned
    // date is invalid.
    QDate d = QDate::fromString(t, dayFirst);
    if (!d.isValid())
        d = QDate::fromString(t, u"d-M-yyyy");
    if (!d.isValid())
        d = QDate::fromString(t, u"yyyy-M-d");
    return d;
}

} // namespace detail

std::int64_t Value::toInt() const
{
    return std::visit(
        [](const auto& x) -> std::int64_t {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::int64_t>)
                return x;
            else if constexpr (std::is_same_v<T, double>)
                return detail::roundHalfEven(x);
            else if constexpr (std::is_same_v<T, Currency>)
                return moneyToInt(x);
            else if constexpr (std::is_same_v<T, QString>)
                return detail::parseWhole(x).value_or(0);
            else
                return 0; // Null, dates
        },
        v_);
}

double Value::toDouble() const
{
    return std::visit(
        [](const auto& x) -> double {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::int64_t>)
                return static_cast<double>(x);
            else if constexpr (std::is_same_v<T, double>)
                return x;
            else if constexpr (std::is_same_v<T, Currency>)
                return x.toDouble();
            else if constexpr (std::is_same_v<T, QString>)
                return detail::parseDouble(x).value_or(0.0);
            else
                return 0.0;
        },
        v_);
}

Currency Value::toMoney() const
{
    return std::visit(
        [](const auto& x) -> Currency {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::int64_t>)
                return Currency::fromUnits(x);
            else if constexpr (std::is_same_v<T, double>)
                return Currency::fromDouble(x).value_or(Currency());
            else if constexpr (std::is_same_v<T, Currency>)
                return x;
            else if constexpr (std::is_same_v<T, QString>)
                return Currency::parse(x).value_or(Currency());
            else
                return Currency();
        },
        v_);
}

QString Value::toText() const
{
    return std::visit(
        [](const auto& x) -> QString {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::int64_t>)
                return QString::number(x);
            else if constexpr (std::is_same_v<T, double>)
                return conv::generalForm(x);
            else if constexpr (std::is_same_v<T, Currency>)
                return conv::generalForm(x);
            else if constexpr (std::is_same_v<T, QString>)
                return x;
            else if constexpr (std::is_same_v<T, QDate>)
                return conv::formatDate(x);
            else
                return QString();
        },
        v_);
}

QDate Value::toDate() const
{
    if (const auto* d = std::get_if<QDate>(&v_))
        return *d;
    // Only texts are parsed; numbers and money give an invalid date.
    if (const auto* s = std::get_if<QString>(&v_))
        return detail::parseDate(*s);
    return QDate();
}

} // namespace db
