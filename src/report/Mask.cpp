#include "report/Mask.h"

#include "common/Format.h"
#include "report/ReportError.h"

#include <QRegularExpression>

namespace report {

namespace {

std::optional<QDate> dateOf(const db::Value& value)
{
    const auto& v = value.variant();
    if (const auto* d = std::get_if<QDate>(&v))
        return *d;
    if (const auto* t = std::get_if<QString>(&v))
        return conv::parseDate(*t);
    return std::nullopt;
}

} // namespace

std::optional<Currency> numberOf(const db::Value& value)
{
    const auto& v = value.variant();
    if (const auto* c = std::get_if<Currency>(&v))
        return *c;
    if (const auto* i = std::get_if<std::int64_t>(&v))
        return Currency::fromUnits(*i);
    if (const auto* d = std::get_if<double>(&v))
        return Currency::fromDouble(*d);
    if (const auto* t = std::get_if<QString>(&v))
        return Currency::parse(*t);
    return std::nullopt;
}

std::optional<Mask> Mask::parse(const QString& mask)
{
    Mask m;
    m.text_ = mask;
    if (mask.isEmpty())
        return m;
    if (mask.compare(QLatin1String("Long Date"), Qt::CaseInsensitive) == 0) {
        m.kind_ = Kind::LongDate;
        return m;
    }
    static const QRegularExpression date(QStringLiteral("^dd([-/])[mM]{2}\\1yyyy$"));
    if (const auto match = date.match(mask); match.hasMatch()) {
        m.kind_ = Kind::Date;
        m.dateSeparator_ = match.captured(1).at(0);
        return m;
    }
    static const QRegularExpression number(QStringLiteral("^(# ##)?0(?:[.,](0{1,4}))?(| zł| \"zł\"|\"%\")$"));
    if (const auto match = number.match(mask); match.hasMatch()) {
        m.kind_ = Kind::Number;
        m.grouping_ = match.hasCaptured(1) && !match.captured(1).isEmpty();
        m.decimals_ = int(match.captured(2).size());
        const QString suffix = match.captured(3);
        m.suffix_ = suffix.isEmpty() ? Suffix::None : suffix.contains(QLatin1Char('%')) ? Suffix::Percent : Suffix::Zl;
        return m;
    }
    return std::nullopt;
}

QString Mask::format(const db::Value& value) const
{
    if (value.isNull())
        return {};
    switch (kind_) {
    case Kind::None:
        break;
    case Kind::Number:
        if (const auto n = numberOf(value)) {
            if (suffix_ == Suffix::Percent)
                return conv::formatPercent(*n, decimals_);
            return conv::formatAmount(*n, decimals_, grouping_, suffix_ == Suffix::Zl);
        }
        break;
    case Kind::Date:
        if (const auto d = dateOf(value); d && d->isValid())
            return conv::formatDate(*d).replace(QLatin1Char('-'), dateSeparator_);
        break;
    case Kind::LongDate:
        if (const auto d = dateOf(value); d && d->isValid())
            return conv::formatLongDate(*d);
        break;
    }
    return value.toText();
}

QString formatValue(const db::Value& value, const QString& mask)
{
    const auto m = Mask::parse(mask);
    if (!m)
        throw ReportError(QStringLiteral("Nieznany format wydruku \"%1\"").arg(mask));
    return m->format(value);
}

} // namespace report
