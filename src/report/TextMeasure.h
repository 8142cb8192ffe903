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
#include <QRawFont>
#include <QString>
#include <QStringList>
#include <vector>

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
    // Whether the text is at most `maxWidth` twips wide: the same answer as
    // width(text) <= maxWidth, but a text is measured only where it can be wider than that.
    // Most texts of a printout (amounts, dates, short labels) are told by an upper bound of
    // their width alone: the sum of their letters' own advances, each with an allowance for
    // the kerning of the letter after it. The bound is used only for texts of letters the
    // font itself holds among the Latin letters, digits and the usual punctuation, and only
    // where every two neighbouring letters were seen, measured together, to kern within the
    // allowance; any other text is measured.
    bool fits(const QString& text, double maxWidth) const;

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

    // An upper bound of the text's width, or a negative number where it has none (a letter
    // outside the bounded ones, a pair of letters kerned beyond the allowance).
    double bound(const QString& text) const;
    // The advance of the letter of place `index` (see TextMeasure.cpp), measured on first
    // use; negative for a letter that is not bounded.
    double advance(int index, QChar letter) const;
    // Whether the two letters (by place), measured together, kern within the allowance.
    bool pairWithin(int first, QChar a, int second, QChar b) const;

    QFontMetricsF metrics_;
    int lineHeight_ = 0;
    double allowance_ = 0; // the kerning allowed for a letter, in twips
    QRawFont primary_;     // the font itself, without the fonts that print the letters it lacks
    mutable QHash<QString, double> widths_;
    mutable std::vector<double> advances_;     // per letter place; NaN: not measured yet
    mutable std::vector<unsigned char> pairs_; // per pair of places: 0 not measured, 1 within, 2 beyond
};

// With `on`, every text is measured and the bounds of TextMeasure::fits are never used: for
// the tests that compare pages laid out both ways.
void measureEveryText(bool on);

} // namespace report
