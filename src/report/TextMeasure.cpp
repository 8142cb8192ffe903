#include "report/TextMeasure.h"

#include <QImage>
#include <QRegularExpression>
#include <cmath>

namespace report {

namespace {

// A 1440-dpi device for the metrics (pixel-sized fonts do not depend on it, but the
// metrics engine wants a device).
QPaintDevice* twipDevice()
{
    static QImage image = [] {
        QImage i(1, 1, QImage::Format_ARGB32);
        const int dotsPerMetre = int(std::lround(1440 / 0.0254));
        i.setDotsPerMeterX(dotsPerMetre);
        i.setDotsPerMeterY(dotsPerMetre);
        return i;
    }();
    return &image;
}

} // namespace

QString mappedFamily(const QString& family)
{
    static const std::pair<const char*, const char*> map[] = {
        {"Arial", "Liberation Sans"},       {"Helvetica", "Liberation Sans"}, {"Times New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"}, {"Verdana", "DejaVu Sans"},       {"MS Sans Serif", "DejaVu Sans"},
        {"Tahoma", "DejaVu Sans"},
    };
    for (const auto& [from, to] : map)
        if (family.compare(QLatin1String(from), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(to);
    return family;
}

QFont qFont(const Font& font)
{
    QFont f(mappedFamily(font.family));
    f.setPixelSize(int(std::lround(font.size * 20.0)));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(true);
    f.setStyleStrategy(QFont::PreferOutline);
    return f;
}

TextMeasure::TextMeasure(const Font& font)
    : metrics_(qFont(font), twipDevice()), lineHeight_(int(std::ceil(metrics_.lineSpacing())))
{
}

double TextMeasure::width(const QString& text) const
{
    constexpr qsizetype Kept = 20000;
    if (const auto it = widths_.constFind(text); it != widths_.cend())
        return it.value();
    if (widths_.size() >= Kept)
        widths_.clear();
    const double w = metrics_.horizontalAdvance(text);
    widths_.insert(text, w);
    return w;
}

QStringList TextMeasure::wrap(const QString& text, int maxWidth) const
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines;
    for (const QString& paragraph : text.split(lineBreak)) {
        const QStringList words = paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QString current;
        for (const QString& word : words) {
            const QString candidate = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
            if (current.isEmpty() || width(candidate) <= maxWidth) {
                current = candidate;
            } else {
                lines << current;
                current = word;
            }
        }
        lines << current;
    }
    return lines;
}

} // namespace report
