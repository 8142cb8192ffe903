#pragma once
// One item of a report section: a fixed label, a field bound to a column, a sum over a
// column, a line, a box or a picture. Positions and sizes are in twips (1/1440 inch,
// 567 twips = 1 cm) from the top-left corner of the item's section. Items are plain data,
// built with the named constructors and the chained setters:
//   Item::field("txtKwota", {5670, 0, 1361, 227}, "Expr1002", "# ##0,00 \"zł\"")
//       .withFont({"Arial", 8.25, true}).aligned(Align::Right)
#include <QLine>
#include <QRect>
#include <QString>
#include <cmath>
#include <optional>

namespace report {

// Centimetres of a layout drawn in cm, once converted: 1 cm = 567 twips.
inline int twipsFromCm(double cm) { return int(std::lround(cm * 567.0)); }

struct Font {
    QString family = QStringLiteral("Arial");
    double size = 8.25; // points, fractional sizes allowed (6.75, 8.25, 9.75, 11.25)
    bool bold = false;
    bool italic = false;
    bool operator==(const Font&) const = default;
};

enum class Align { Left, Center, Right };

enum class ItemKind { Label, Field, Sum, Line, Box, Image };

struct Item {
    ItemKind kind = ItemKind::Label;
    QString name;
    QRect rect;               // twips within the section; a line's bounding box
    std::optional<Font> font; // the report's default font when not set
    Align align = Align::Left;

    QString text;   // Label: the caption; "%D" is today's long date, "%p" the page number
    QString column; // Field, Sum: the column, letter case ignored
    QString mask;   // Field, Sum: the display format (report/Mask.h), "" for none
    // Label, Field in a box of several lines: the whole text in the box's lines where it
    // can be (TextMeasure::wrapWhole: a word wider than the box is broken inside it)
    // instead of the lines a wrap at blanks gives.
    bool wholeText = false;

    QLine line;          // Line: from and to, twips within the section
    bool dotted = false; // Line: dotted (signature lines) or solid
    int penWidth = 15;   // Line, Box border: twips

    bool border = true;    // Box: framed
    bool greyFill = false; // Box: shaded grey

    QString picture;         // Image: file name in the picture folder, extension optional
    bool background = false; // Image: a form picture the fields are printed over

    static Item label(const QString& name, QRect rect, const QString& text);
    static Item field(const QString& name, QRect rect, const QString& column, const QString& mask = {});
    static Item sum(const QString& name, QRect rect, const QString& column, const QString& mask = {});
    static Item hline(const QString& name, int left, int top, int width, bool dotted = false);
    static Item vline(const QString& name, int left, int top, int height, bool dotted = false);
    static Item box(const QString& name, QRect rect, bool border = true, bool greyFill = false);
    static Item image(const QString& name, QRect rect, const QString& picture, bool background = false);

    Item& withFont(const Font& f)
    {
        font = f;
        return *this;
    }
    Item& aligned(Align a)
    {
        align = a;
        return *this;
    }
    Item& keptWhole()
    {
        wholeText = true;
        return *this;
    }
    Item& withPen(int twips)
    {
        penWidth = twips;
        return *this;
    }
};

inline Item Item::label(const QString& name, QRect rect, const QString& text)
{
    Item i;
    i.kind = ItemKind::Label;
    i.name = name;
    i.rect = rect;
    i.text = text;
    return i;
}

inline Item Item::field(const QString& name, QRect rect, const QString& column, const QString& mask)
{
    Item i;
    i.kind = ItemKind::Field;
    i.name = name;
    i.rect = rect;
    i.column = column;
    i.mask = mask;
    return i;
}

inline Item Item::sum(const QString& name, QRect rect, const QString& column, const QString& mask)
{
    Item i = field(name, rect, column, mask);
    i.kind = ItemKind::Sum;
    return i;
}

inline Item Item::hline(const QString& name, int left, int top, int width, bool dotted)
{
    Item i;
    i.kind = ItemKind::Line;
    i.name = name;
    i.line = QLine(left, top, left + width, top);
    i.rect = QRect(left, top, width, 0);
    i.dotted = dotted;
    return i;
}

inline Item Item::vline(const QString& name, int left, int top, int height, bool dotted)
{
    Item i;
    i.kind = ItemKind::Line;
    i.name = name;
    i.line = QLine(left, top, left, top + height);
    i.rect = QRect(left, top, 0, height);
    i.dotted = dotted;
    return i;
}

inline Item Item::box(const QString& name, QRect rect, bool border, bool greyFill)
{
    Item i;
    i.kind = ItemKind::Box;
    i.name = name;
    i.rect = rect;
    i.border = border;
    i.greyFill = greyFill;
    return i;
}

inline Item Item::image(const QString& name, QRect rect, const QString& picture, bool background)
{
    Item i;
    i.kind = ItemKind::Image;
    i.name = name;
    i.rect = rect;
    i.picture = picture;
    i.background = background;
    return i;
}

} // namespace report
