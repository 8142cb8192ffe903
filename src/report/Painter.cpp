#include "report/Painter.h"

#include "common/CompleteFile.h"
#include "common/Failure.h"
#include "report/PrinterAccess.h"
#include "report/TextMeasure.h"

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

PagePainter::PagePainter(QPagedPaintDevice& device, const PageSet& frame) : device_(device)
{
    QPageLayout layout(pageSizeOf(frame), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
    layout.setMode(QPageLayout::FullPageMode);
    device_.setPageLayout(layout);
}

bool PagePainter::open()
{
    if (!started_) {
        started_ = true;
        failed_ = !painter_.begin(&device_);
        return !failed_;
    }
    if (!failed_)
        device_.newPage();
    return !failed_;
}

void PagePainter::paint(const Page& page)
{
    if (open())
        paintPage(painter_, page, device_.logicalDpiX(), device_.logicalDpiY());
}

bool PagePainter::finish()
{
    if (!started_) {
        started_ = true;
        failed_ = !painter_.begin(&device_);
    }
    return !failed_ && painter_.end();
}

bool paintPages(QPagedPaintDevice& device, const PageSet& pages, PageRange range)
{
    PagePainter painter(device, pages);
    for (int index : pages.select(range))
        painter.paint(pages.pages[std::size_t(index)]);
    return painter.finish();
}

namespace {

// Painted page by page into the one file writer's temporary (common::CompleteFileWriter),
// which replaces the target only when complete and synced: a full disk leaves no truncated
// PDF and keeps an older file of that name, and no printing holds its PDF's bytes.
class PdfJob : public PrintJob {
public:
    PdfJob(const QString& path, const PageSet& frame, PageRange range) : range_(range)
    {
        try {
            file_ = std::make_unique<common::CompleteFileWriter>(path);
        } catch (const common::FileWriteError&) {
            return; // nothing is painted; finish() says the file was not written
        }
        writer_ = std::make_unique<QPdfWriter>(&file_->device());
        writer_->setResolution(int(TwipsPerInch));
        writer_->setTitle(frame.caption);
        writer_->setCreator(QStringLiteral("Morwik 2001"));
        painter_ = std::make_unique<PagePainter>(*writer_, frame);
    }
    void page(Page&& page, int number) override
    {
        if (range_.contains(number))
            paint(page);
    }
    void paint(const Page& page)
    {
        if (painter_)
            painter_->paint(page);
    }
    bool finish(PageSet&&) override
    {
        if (!painter_)
            return false;
        const bool painted = painter_->finish();
        painter_.reset();
        writer_.reset();
        if (!painted)
            return false;
        try {
            file_->commit();
        } catch (const common::FileWriteError&) {
            return false;
        }
        return true;
    }

private:
    PageRange range_;
    std::unique_ptr<common::CompleteFileWriter> file_;
    std::unique_ptr<QPdfWriter> writer_;
    std::unique_ptr<PagePainter> painter_;
};

// The pages gathered and printed whole at the end (PrinterAccess::print).
class GatheringJob : public PrintJob {
public:
    GatheringJob(PrinterAccess& printer, PageRange range) : printer_(printer), range_(range) {}
    void page(Page&& page, int) override { pages_.push_back(std::move(page)); }
    bool finish(PageSet&& pages) override
    {
        pages.pages = std::move(pages_);
        return printer_.print(pages, range_);
    }

private:
    PrinterAccess& printer_;
    PageRange range_;
    std::vector<Page> pages_;
};

} // namespace

std::unique_ptr<PrintJob> pdfJob(const QString& path, const PageSet& frame, PageRange range)
{
    return std::make_unique<PdfJob>(path, frame, range);
}

std::unique_ptr<PrintJob> PrinterAccess::startJob(const PageSet&, PageRange range)
{
    return std::make_unique<GatheringJob>(*this, range);
}

bool writePdf(const PageSet& pages, const QString& path, PageRange range)
{
    PdfJob job(path, pages, range);
    for (int index : pages.select(range))
        job.paint(pages.pages[std::size_t(index)]);
    return job.finish(PageSet());
}

} // namespace report
