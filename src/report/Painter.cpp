#include "report/Painter.h"

#include "common/CompleteFile.h"
#include "common/Failure.h"
#include "report/TextMeasure.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace report {

namespace {

constexpr double TwipsPerInch = 1440.0;

QPen pen(int twips, bool dotted)
{
    QPen p(Qt::black);
    p.setWidthF(twips);
    p.setStyle(dotted ? Qt::DotLine : Qt::SolidLine);
    p.setCapStyle(Qt::FlatCap);
    return p;
}

Qt::Alignment alignmentOf(Align a)
{
    switch (a) {
    case Align::Left:
        return Qt::AlignLeft;
    case Align::Center:
        return Qt::AlignHCenter;
    case Align::Right:
        return Qt::AlignRight;
    }
    return Qt::AlignLeft;
}

} // namespace

void paintPage(QPainter& painter, const Page& page, double dpiX, double dpiY)
{
    painter.save();
    painter.scale(dpiX / TwipsPerInch, dpiY / TwipsPerInch);
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const Primitive& primitive : page.items) {
        if (const auto* t = std::get_if<TextPrim>(&primitive)) {
            painter.setPen(Qt::black);
            painter.setFont(qFont(Font{t->family, t->size, t->bold, t->italic}));
            painter.drawText(QRectF(t->rect),
                             int(alignmentOf(t->align) | Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine),
                             t->text);
        } else if (const auto* l = std::get_if<LinePrim>(&primitive)) {
            painter.setPen(pen(l->penWidth, l->dotted));
            painter.drawLine(l->line);
        } else if (const auto* r = std::get_if<RectPrim>(&primitive)) {
            painter.setPen(r->border ? pen(r->penWidth, false) : QPen(Qt::NoPen));
            painter.setBrush(r->greyFill ? QBrush(QColor(0xC0, 0xC0, 0xC0)) : QBrush(Qt::NoBrush));
            painter.drawRect(QRectF(r->rect));
            painter.setBrush(Qt::NoBrush);
        } else if (const auto* i = std::get_if<ImagePrim>(&primitive)) {
            painter.drawImage(QRectF(i->rect), i->image);
        } else if (const auto* f = std::get_if<FramePrim>(&primitive)) {
            painter.setPen(pen(10, false));
            painter.drawRect(QRectF(f->rect));
        }
    }
    painter.restore();
}

QPageSize pageSizeOf(const PageSet& pages)
{
    const QSizeF mm(pages.pageSize.width() * 25.4 / TwipsPerInch, pages.pageSize.height() * 25.4 / TwipsPerInch);
    return QPageSize(mm, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
}

bool paintPages(QPagedPaintDevice& device, const PageSet& pages, PageRange range)
{
    QPageLayout layout(pageSizeOf(pages), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
    layout.setMode(QPageLayout::FullPageMode);
    device.setPageLayout(layout);
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    bool first = true;
    for (int index : pages.select(range)) {
        if (!first)
            device.newPage();
        first = false;
        paintPage(painter, pages.pages[std::size_t(index)], device.logicalDpiX(), device.logicalDpiY());
    }
    return painter.end();
}

bool writePdf(const PageSet& pages, const QString& path, PageRange range)
{
    // Painted in memory, then written whole through the one file writer: a full disk
    // leaves no truncated PDF and keeps an older file of that name.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        writer.setResolution(int(TwipsPerInch));
        writer.setTitle(pages.caption);
        writer.setCreator(QStringLiteral("Morwik 2001"));
        if (!paintPages(writer, pages, range))
            return false;
    }
    try {
        common::writeCompleteFile(path, pdf.data());
    } catch (const common::FileWriteError&) {
        return false;
    }
    return true;
}

} // namespace report
