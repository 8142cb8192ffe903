#pragma once
// Money of the payroll: an exact count of ten-thousandths of a złoty (four decimals),
// as the currency columns of the database hold it. There is no constructor from a
// binary floating-point number and no implicit conversion; values come from whole
// numbers, from the raw count or from a validating parse of decimal text.
//
// Rounding happens only through the named calls below:
//  - parse(): the exact decimal value rounded to four decimals, half to even
//    ("3,33333333333333" -> 3,3333; "0,00005" -> 0,0000; "0,00015" -> 0,0002).
//  - roundTo(n): to n decimals (0..4), half to even (0,125 -> 0,12; 0,375 -> 0,38;
//    12,345 -> 12,34; -0,125 -> -0,12).
//  - mulRate(): a product with a rate computed exactly (128-bit), rounded once,
//    half to even, to four decimals.
#include <QString>
#include <QStringView>
#include <compare>
#include <cstdint>
#include <optional>

class Currency {
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromRaw(std::int64_t tenThousandths)
    {
        Currency c;
        c.v_ = tenThousandths;
        return c;
    }
    static constexpr Currency fromUnits(std::int64_t zloty) { return fromRaw(zloty * Scale); }
    // units and hundredths: fromCents(1234) is 12,34.
    static constexpr Currency fromCents(std::int64_t grosze) { return fromRaw(grosze * 100); }

    // Decimal text with "," or "." as the decimal sign, an optional sign, blanks around
    // allowed, no grouping. Anything else gives nullopt. Out of range gives nullopt.
    static std::optional<Currency> parse(QStringView text);

    constexpr std::int64_t raw() const { return v_; }
    constexpr bool isZero() const { return v_ == 0; }
    constexpr bool isNegative() const { return v_ < 0; }

    Currency roundTo(int decimals) const;
    Currency mulRate(std::int64_t num, std::int64_t den) const; // *num/den, half to even
    Currency abs() const { return fromRaw(v_ < 0 ? -v_ : v_); }

    // "1234,5000"-free plain form: decimals 0..4, decimal comma, no grouping, minus sign.
    // The value is rounded half to even to `decimals` first.
    QString toString(int decimals = 2, QChar decimalSign = QLatin1Char(',')) const;

    // Lossy, for the few places the program computes in floating point (formulas).
    double toDouble() const { return static_cast<double>(v_) / Scale; }
    // Half to even on the double's shortest decimal form; nullopt when out of range or not finite.
    static std::optional<Currency> fromDouble(double d);

    constexpr auto operator<=>(const Currency&) const = default;
    constexpr Currency operator+(Currency o) const { return fromRaw(v_ + o.v_); }
    constexpr Currency operator-(Currency o) const { return fromRaw(v_ - o.v_); }
    constexpr Currency operator-() const { return fromRaw(-v_); }
    constexpr Currency& operator+=(Currency o)
    {
        v_ += o.v_;
        return *this;
    }
    constexpr Currency& operator-=(Currency o)
    {
        v_ -= o.v_;
        return *this;
    }
    constexpr Currency operator*(std::int64_t n) const { return fromRaw(v_ * n); }

private:
    std::int64_t v_ = 0;
};
