#pragma once
// The laid-out pages of one printing: device-independent, in absolute twips from the
// top-left corner of the paper. Laying out decides everything here (page breaks, line
// breaks, which picture exists); painting on the preview, a printer or a PDF only draws
// these primitives and never changes them. dump() writes them one line per primitive for
// the tests, which compare it with checked-in files.
#include "report/Item.h"

#include <QImage>
#include <QLine>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <variant>
#include <vector>

namespace report {

// One line of text in its box. `family` is the font actually used (Arial is Liberation Sans).
struct TextPrim {
    QRect rect;
    QString text;
    QString family;
    double size = 8.25; // points
    bool bold = false;
    bool italic = false;
    Align align = Align::Left;
    bool clipped = false;  // lines of the item's text were dropped below this one
    bool overflow = false; // wider than its box, printed whole rather than cut
};

struct LinePrim {
    QLine line;
    bool dotted = false;
    int penWidth = 15;
};

struct RectPrim {
    QRect rect;
    bool border = true;
    bool greyFill = false;
    int penWidth = 15;
};

// A picture stretched to its rect; `image` was read by the layout.
struct ImagePrim {
    QRect rect;
    QString picture;
    QImage image;
};

// The thin frame that stands in for a form picture whose file is missing.
struct FramePrim {
    QRect rect;
    QString picture;
};

using Primitive = std::variant<TextPrim, LinePrim, RectPrim, ImagePrim, FramePrim>;

struct Page {
    std::vector<Primitive> items; // in painting order
};

// Pages from `first` to `last` (from 1; last = 0: to the end) of a printing.
struct PageRange {
    int first = 1;
    int last = 0;
    static PageRange all() { return {}; }
    static PageRange firstPage() { return {1, 1}; }
    bool contains(int number) const { return number >= std::max(first, 1) && (last <= 0 || number <= last); }
    bool operator==(const PageRange&) const = default;
};

struct PageSet {
    QString reportName;
    QString caption;
    QSize pageSize;          // twips
    std::vector<Page> pages; // at least one
    QStringList warnings;    // bands that did not fit a page

    // 0-based indices of the pages of a range that exist.
    std::vector<int> select(PageRange range) const;
};

// One line per primitive, pages headed "PAGE n"; texts quoted with \" and \\ escaped and
// U+00A0 written as \u00A0:
//   TEXT 1134,3742 1361x227 "Liberation Sans" 8.25 B R "1\u00A0234,56 zł"
//   LINE 567,5102 11339,5102 dot 15
//   RECT 567,1587 1247x450 frame grey
//   IMAGE 778,1076 10347x14685 PIT11_1
//   FRAME 778,1076 10347x14685 PIT11_1
QString dump(const PageSet& pages);

} // namespace report
