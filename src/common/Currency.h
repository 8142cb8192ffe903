#pragma once
// Money of the payroll: an exact count of ten-thousandths of a złoty (four decimals),
// as the currency columns of the database hold it. There is no constructor from a
// binary floating-point number and no implicit conversion; values come from whole
// numbers, from the raw count or from a validating parse of decimal text.
//
// Rounding happens only through the named calls below, each with a named mode:
//  - Rounding::HalfEven (the default): a half goes to the even neighbour
//    (0,125 -> 0,12; 0,375 -> 0,38; 12,345 -> 12,34; -0,125 -> -0,12; 2,5 -> 2).
//  - Rounding::HalfUp: a half goes away from zero, the same for both signs, as the tax
//    law rounds (2346,50 -> 2347; -2346,50 -> -2347; 0,125 -> 0,13; -0,125 -> -0,13).
//  - parse(): the exact decimal value rounded once to four decimals, or to the number of
//    decimals asked for, half to even ("3,33333333333333" -> 3,3333; "0,00005" -> 0,0000;
//    "0,00015" -> 0,0002; to two: "0,12501" -> 0,13, "0,125" -> 0,12, "0,12499" -> 0,12).
//  - roundTo(n, mode): to n decimals (0..4).
//  - mulRate(num, den, mode): a product with a rate computed exactly (128-bit), rounded
//    once to four decimals.
//
// Nothing wraps round: arithmetic, fromUnits, fromCents, roundTo, mulRate and toString
// throw common::MoneyRangeError when the result leaves the range (about ±922 337 203 685
// 477 zł) and mulRate throws it for a zero denominator.
#include <QString>
#include <QStringView>
#include <compare>
#include <cstdint>
#include <optional>

class Currency {
public:
    static constexpr std::int64_t Scale = 10000;
    enum class Rounding { HalfEven, HalfUp };

    constexpr Currency() = default;
    static constexpr Currency fromRaw(std::int64_t tenThousandths)
    {
        Currency c;
        c.v_ = tenThousandths;
        return c;
    }
    static Currency fromUnits(std::int64_t zloty) { return fromRaw(checkedMul(zloty, Scale)); }
    // units and hundredths: fromCents(1234) is 12,34.
    static Currency fromCents(std::int64_t grosze) { return fromRaw(checkedMul(grosze, 100)); }

    // Decimal text with "," or "." as the decimal sign, an optional sign, blanks around
    // allowed, no grouping. Anything else gives nullopt. Out of range gives nullopt.
    // `decimals` (0..4): the places the exact value is rounded to, once.
    static std::optional<Currency> parse(QStringView text, int decimals = 4);

    constexpr std::int64_t raw() const { return v_; }
    constexpr bool isZero() const { return v_ == 0; }
    constexpr bool isNegative() const { return v_ < 0; }

    Currency roundTo(int decimals, Rounding mode = Rounding::HalfEven) const;
    // *num/den, rounded once to four decimals.
    Currency mulRate(std::int64_t num, std::int64_t den, Rounding mode = Rounding::HalfEven) const;
    Currency abs() const { return v_ < 0 ? -*this : *this; }

    // "1234,5000"-free plain form: decimals 0..4, decimal comma, no grouping, minus sign.
    // The value is rounded to `decimals` first, half to even unless told.
    QString toString(int decimals = 2, QChar decimalSign = QLatin1Char(','), Rounding mode = Rounding::HalfEven) const;

    // Lossy, for the few places the program computes in floating point (formulas).
    double toDouble() const { return static_cast<double>(v_) / Scale; }
    // Half to even on the double's shortest decimal form; nullopt when out of range or not finite.
    static std::optional<Currency> fromDouble(double d);

    constexpr auto operator<=>(const Currency&) const = default;
    Currency operator+(Currency o) const { return fromRaw(checkedAdd(v_, o.v_)); }
    Currency operator-(Currency o) const { return fromRaw(checkedSub(v_, o.v_)); }
    Currency operator-() const { return fromRaw(checkedSub(0, v_)); }
    Currency& operator+=(Currency o) { return *this = *this + o; }
    Currency& operator-=(Currency o) { return *this = *this - o; }
    Currency operator*(std::int64_t n) const { return fromRaw(checkedMul(v_, n)); }

    // Integer steps that throw common::MoneyRangeError instead of wrapping round.
    static std::int64_t checkedAdd(std::int64_t a, std::int64_t b);
    static std::int64_t checkedSub(std::int64_t a, std::int64_t b);
    static std::int64_t checkedMul(std::int64_t a, std::int64_t b);

private:
    std::int64_t v_ = 0;
};
