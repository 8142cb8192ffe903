#include "report/TextMeasure.h"

#include <QImage>
#include <QRegularExpression>
#include <QTextBoundaryFinder>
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

const QRegularExpression& lineBreak()
{
    static const QRegularExpression re(QStringLiteral("\r\n|\r|\n"));
    return re;
}

// Where each letter of the text ends (a letter with its accents is one).
QList<qsizetype> letterEnds(const QString& text)
{
    QList<qsizetype> ends;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary())
        ends << at;
    return ends;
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
    QStringList lines;
    for (const QString& paragraph : text.split(lineBreak())) {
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

void TextMeasure::fill(QStringList& lines, QString& current, const QString& piece, int maxWidth) const
{
    QString rest = piece;
    while (!rest.isEmpty()) {
        const QString head = current.isEmpty() ? QString() : current + QLatin1Char(' ');
        if (width(head + rest) <= maxWidth) {
            current = head + rest;
            return;
        }
        // The most letters of the rest that fit after the head.
        const QList<qsizetype> ends = letterEnds(rest);
        qsizetype low = 0, high = ends.size(); // ends[0, low) fit, ends[high, size) do not
        while (low < high) {
            const qsizetype mid = (low + high) / 2;
            if (width(head + rest.left(ends[mid])) <= maxWidth)
                low = mid + 1;
            else
                high = mid;
        }
        if (low == 0 && !current.isEmpty()) {
            lines << current; // not one letter more fits here: the rest begins a line
            current.clear();
            continue;
        }
        const qsizetype taken = low == 0 ? ends.front() : ends[low - 1]; // a letter wider than the box
        lines << head + rest.left(taken);
        current.clear();
        rest = rest.mid(taken);
        if (rest.startsWith(QLatin1Char(' ')))
            rest.remove(0, 1); // the blank at the break
    }
}

QStringList TextMeasure::wrapWhole(const QString& text, int maxWidth, int maxLines) const
{
    const QStringList paragraphs = text.split(lineBreak());
    QStringList lines;
    for (const QString& paragraph : paragraphs) {
        QString current;
        for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString candidate = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
            if (width(candidate) <= maxWidth) {
                current = candidate;
            } else if (width(word) <= maxWidth) {
                lines << current;
                current = word;
            } else {
                fill(lines, current, word, maxWidth);
            }
        }
        lines << current;
    }
    if (lines.size() <= maxLines)
        return lines;
    lines.clear();
    for (const QString& paragraph : paragraphs) {
        QString current;
        fill(lines, current, paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts).join(QLatin1Char(' ')), maxWidth);
        lines << current;
    }
    return lines;
}

} // namespace report
