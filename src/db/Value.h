#pragma once
// A field value of a recordset: no value (Null), a whole number, a floating-point
// number (SINGLE/DOUBLE columns only), money, a text or a date without time.
// The empty text is a value, distinct from Null.
#include "common/Currency.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <utility>
#include <variant>

namespace db {

struct Null {
    bool operator==(const Null&) const = default;
};
inline constexpr Null null{};

// What a Value holds: the alternatives of Value::Variant, in their order.
enum class ValueType : std::uint8_t { Null, Int, Double, Money, Text, Date };

class Value {
public:
    Value() = default;
    Value(Null) {}
    Value(int v) : v_(std::int64_t(v)) {}
    Value(std::int64_t v) : v_(v) {}
    Value(bool v) = delete; // flags are texts "T"/"N" in this program
    Value(double v) : v_(v) {}
    Value(Currency v) : v_(v) {}
    Value(const QString& v) : v_(v) {}
    Value(QString&& v) : v_(std::move(v)) {}
    Value(const char* v) : v_(QString::fromUtf8(v)) {}
    Value(QDate v)
    {
        if (v.isValid())
            v_ = v;
    }

    bool isNull() const { return std::holds_alternative<std::monostate>(v_); }
    bool isInt() const { return std::holds_alternative<std::int64_t>(v_); }
    bool isDouble() const { return std::holds_alternative<double>(v_); }
    bool isMoney() const { return std::holds_alternative<Currency>(v_); }
    bool isText() const { return std::holds_alternative<QString>(v_); }
    bool isDate() const { return std::holds_alternative<QDate>(v_); }
    ValueType type() const { return ValueType(v_.index()); }

    // Conversions as the program reads fields. A Null reads as 0, "" or an invalid date.
    // toInt of money or a double rounds half to even; of a text, the text's number
    // rounded the same way ("03" -> 3, "2,5" -> 2; 0 when it is not a number).
    std::int64_t toInt() const;
    double toDouble() const;
    Currency toMoney() const; // text parsed exactly (decimal comma or point), 0 when not a number
    // Texts as stored; whole numbers in plain digits; money and doubles in the regional
    // general form ("2,5", "12", "0,125"); dates "dd-mm-yyyy"; Null "".
    QString toText() const;
    QDate toDate() const; // texts "yyyy-mm-dd" and "dd-mm-yyyy" read as dates

    bool operator==(const Value& o) const { return v_ == o.v_; }

    using Variant = std::variant<std::monostate, std::int64_t, double, Currency, QString, QDate>;
    const Variant& variant() const { return v_; }

private:
    Variant v_;
};

} // namespace db
