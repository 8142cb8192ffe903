#include "report/TextMeasure.h"

#include <QImage>
#include <QRawFont>
#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <atomic>
#include <cmath>
#include <limits>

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

// The letters whose widths may be bounded, each by its place: printable ASCII, Latin-1
// (without the soft hyphen, which prints only at a break) and Latin Extended-A (the Polish
// letters), the dashes, quotation marks, the ellipsis and the euro sign.
constexpr char16_t Extras[] = {0x2013, 0x2014, 0x2018, 0x2019, 0x201A, 0x201C, 0x201D, 0x201E, 0x2026, 0x20AC};
constexpr int LatinPlaces = 0x7F - 0x20 + 0x180 - 0xA0;
constexpr int Places = LatinPlaces + int(std::size(Extras));

int placeOf(char16_t c)
{
    if (c >= 0x20 && c < 0x7F)
        return c - 0x20;
    if (c >= 0xA0 && c < 0x180)
        return c == 0xAD ? -1 : c - 0xA0 + 0x7F - 0x20;
    if (c < 0x2013 || c > 0x20AC)
        return -1;
    for (int i = 0; i < int(std::size(Extras)); ++i)
        if (Extras[i] == c)
            return LatinPlaces + i;
    return -1;
}

// The kerning allowed for each letter of a bounded text, as a part of the font's size: above
// the largest kerning of the fonts the layouts use (Liberation Sans about 0,04), so that a
// pair beyond it is rare; such a pair is measured in every text that holds it.
constexpr double Allowance = 0.05;

std::atomic<bool> everyTextMeasured{false};

} // namespace

void measureEveryText(bool on) { everyTextMeasured = on; }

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
    : metrics_(qFont(font), twipDevice()), lineHeight_(int(std::ceil(metrics_.lineSpacing()))),
      // whole 64ths of a twip, as the measured widths are, so the bound's sums are exact
      allowance_(std::ceil(qFont(font).pixelSize() * Allowance * 64) / 64), primary_(QRawFont::fromFont(qFont(font))),
      advances_(std::size_t(Places), std::numeric_limits<double>::quiet_NaN())
{
}

double TextMeasure::advance(int index, QChar letter) const
{
    double& a = advances_[std::size_t(index)];
    if (std::isnan(a))
        a = primary_.supportsCharacter(letter) ? metrics_.horizontalAdvance(QString(letter)) : -1;
    return a;
}

bool TextMeasure::pairWithin(int first, QChar a, int second, QChar b) const
{
    if (pairs_.empty())
        pairs_.resize(std::size_t(Places) * Places);
    unsigned char& state = pairs_[std::size_t(first) * Places + std::size_t(second)];
    if (state == 0) {
        const QChar both[] = {a, b};
        const double w = metrics_.horizontalAdvance(QString(both, 2));
        state = w <= advance(first, a) + advance(second, b) + allowance_ ? 1 : 2;
    }
    return state == 1;
}

double TextMeasure::bound(const QString& text) const
{
    if (everyTextMeasured)
        return -1;
    double sum = 0;
    for (const QChar c : text) {
        const int place = placeOf(c.unicode());
        const double a = place < 0 ? -1 : advance(place, c);
        if (a < 0)
            return -1;
        sum += a;
    }
    return text.isEmpty() ? 0 : sum + double(text.size() - 1) * allowance_;
}

bool TextMeasure::fits(const QString& text, double maxWidth) const
{
    const double b = bound(text);
    if (b < 0 || b > maxWidth)
        return width(text) <= maxWidth;
    // The bound holds only where each two neighbours kern within the allowance.
    for (qsizetype i = 1; i < text.size(); ++i)
        if (!pairWithin(placeOf(text[i - 1].unicode()), text[i - 1], placeOf(text[i].unicode()), text[i]))
            return width(text) <= maxWidth;
    return true;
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
            if (current.isEmpty() || fits(candidate, maxWidth)) {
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
        if (fits(head + rest, maxWidth)) {
            current = head + rest;
            return;
        }
        // The most letters of the rest that fit after the head.
        const QList<qsizetype> ends = letterEnds(rest);
        qsizetype low = 0, high = ends.size(); // ends[0, low) fit, ends[high, size) do not
        while (low < high) {
            const qsizetype mid = (low + high) / 2;
            if (fits(head + rest.left(ends[mid]), maxWidth))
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
            if (fits(candidate, maxWidth)) {
                current = candidate;
            } else if (fits(word, maxWidth)) {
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
