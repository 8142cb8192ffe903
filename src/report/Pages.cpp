#include "report/Pages.h"

namespace report {

std::vector<int> PageSet::select(PageRange range) const
{
    std::vector<int> indices;
    const int count = int(pages.size());
    const int last = range.last <= 0 ? count : std::min(range.last, count);
    for (int p = std::max(range.first, 1); p <= last; ++p)
        indices.push_back(p - 1);
    return indices;
}

namespace {

QString quoted(const QString& text)
{
    QString out = QStringLiteral("\"");
    for (QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        if (c == QChar(0x00A0))
            out += QStringLiteral("\\u00A0");
        else
            out += c;
    }
    return out + QLatin1Char('"');
}

QString at(const QPoint& p) { return QStringLiteral("%1,%2").arg(p.x()).arg(p.y()); }
QString box(const QRect& r) { return QStringLiteral("%1 %2x%3").arg(at(r.topLeft())).arg(r.width()).arg(r.height()); }

QString line(const Primitive& primitive)
{
    if (const auto* t = std::get_if<TextPrim>(&primitive)) {
        QString s = QStringLiteral("TEXT %1 %2 %3").arg(box(t->rect), quoted(t->family), QString::number(t->size));
        if (t->bold)
            s += QStringLiteral(" B");
        if (t->italic)
            s += QStringLiteral(" I");
        s += t->align == Align::Left     ? QStringLiteral(" L")
             : t->align == Align::Center ? QStringLiteral(" C")
                                         : QStringLiteral(" R");
        s += QLatin1Char(' ') + quoted(t->text);
        if (t->clipped)
            s += QStringLiteral(" clipped");
        if (t->overflow)
            s += QStringLiteral(" overflow");
        return s;
    }
    if (const auto* l = std::get_if<LinePrim>(&primitive))
        return QStringLiteral("LINE %1 %2 %3 %4")
            .arg(at(l->line.p1()), at(l->line.p2()), l->dotted ? QStringLiteral("dot") : QStringLiteral("solid"))
            .arg(l->penWidth);
    if (const auto* r = std::get_if<RectPrim>(&primitive)) {
        QString s = QStringLiteral("RECT ") + box(r->rect);
        if (r->border)
            s += QStringLiteral(" frame %1").arg(r->penWidth);
        if (r->greyFill)
            s += QStringLiteral(" grey");
        return s;
    }
    if (const auto* i = std::get_if<ImagePrim>(&primitive))
        return QStringLiteral("IMAGE %1 %2").arg(box(i->rect), i->picture);
    const auto& f = std::get<FramePrim>(primitive);
    return QStringLiteral("FRAME %1 %2").arg(box(f.rect), f.picture);
}

} // namespace

QString dump(const PageSet& pages)
{
    QString out = QStringLiteral("REPORT %1 %2 %3x%4 pages %5\n")
                      .arg(pages.reportName, quoted(pages.caption))
                      .arg(pages.pageSize.width())
                      .arg(pages.pageSize.height())
                      .arg(pages.pages.size());
    for (const QString& w : pages.warnings)
        out += QStringLiteral("WARNING %1\n").arg(w);
    for (std::size_t p = 0; p < pages.pages.size(); ++p) {
        out += QStringLiteral("PAGE %1\n").arg(p + 1);
        for (const Primitive& primitive : pages.pages[p].items)
            out += line(primitive) + QLatin1Char('\n');
    }
    return out;
}

} // namespace report
