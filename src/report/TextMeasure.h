#pragma once
// Fonts and text measuring of the layout, the same on every machine and screen: text is
// measured at 1440 dpi (so one pixel is one twip), with hinting off, and the fonts of the
// layouts are mapped to the free fonts with the same metrics (Arial -> Liberation Sans,
// Times New Roman -> Liberation Serif, Courier New -> Liberation Mono, Verdana and
// MS Sans Serif -> DejaVu Sans). Painting uses qFont() too, so the painted text has the
// measured widths. Needs a QGuiApplication.
#include "report/Item.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QString>
#include <QStringList>

namespace report {

// The family actually used for a layout's family name.
QString mappedFamily(const QString& family);

// The QFont of a layout font for a device where one pixel is one twip: the pixel size is
// the point size × 20 (8.25 pt = 165 twips), hinting off.
QFont qFont(const Font& font);

class TextMeasure {
public:
    explicit TextMeasure(const Font& font);

    // Height of one line in twips (the font's line spacing, rounded up).
    int lineHeight() const { return lineHeight_; }
    // Width of a text in twips. Most texts of a printout repeat (headings, amounts, dates),
    // so widths are kept once measured (up to a bound, then measured afresh).
    double width(const QString& text) const;

    // Breaks a text into lines of at most `maxWidth` twips at blanks and at line breaks in
    // the text; a word wider than the width stays whole on its own line.
    QStringList wrap(const QString& text, int maxWidth) const;
    // The whole text in `maxLines` lines where it can be: as wrap, but a word wider than the
    // width is broken inside it, its beginning filling the line it starts on; when the lines
    // are still more than `maxLines`, every line is filled to the width, broken anywhere
    // (between two letters, never inside one), so the text takes as few lines as it can.
    // Only the text's own line breaks can then make it longer than `maxLines`.
    QStringList wrapWhole(const QString& text, int maxWidth, int maxLines) const;

private:
    // Puts `piece` on the line `current` (after a blank unless it is empty), breaking it
    // between letters where it does not fit; the lines filled go to `lines`.
    void fill(QStringList& lines, QString& current, const QString& piece, int maxWidth) const;

    QFontMetricsF metrics_;
    int lineHeight_ = 0;
    mutable QHash<QString, double> widths_;
};

} // namespace report
