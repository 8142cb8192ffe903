/*
 * Prints to the machine's default printer in two ways. print() paints a finished PageSet at once.
 * startJob() returns a PrinterJob that paints each page as it is laid out. In both, only pages
 * inside the range are painted. With no default printer, print() returns false and startJob()
 * falls back to the base class's job.
 */
#include "report/SystemPrinter.h"

#include "report/Painter.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace report {

namespace {

class PrinterJob : public PrintJob {
public:
    PrinterJob(const QPrinterInfo& info, const PageSet& frame, PageRange range)
        : printer_(info, QPrinter::HighResolution), range_(range)
    {
        printer_.setDocName(frame.caption);
        painter_ = std::make_unique<PagePainter>(printer_, frame);
    }
    ~PrinterJob() override
    {
        if (painter_) // left without finish(): nothing of it prints
            printer_.abort();
    }
    void page(Page&& page, int number) override
    {
        // Pages outside the range are still handed over but skipped.
        if (range_.contains(number))
            painter_->paint(page);
    }
    // The PageSet passed here is not used. Resetting the painter keeps the destructor from
    // aborting a finished job.
    bool finish(PageSet&&) override
    {
        const bool printed = painter_->finish();
        painter_.reset();
        return printed;
    }

private:
    QPrinter printer_;
    PageRange range_;
    std::unique_ptr<PagePainter> painter_;
};

} // namespace

QString SystemPrinter::defaultPrinter() const { return QPrinterInfo::defaultPrinter().printerName(); }

bool SystemPrinter::print(const PageSet& pages, PageRange range)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return false;
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(pages.caption);
    return paintPages(printer, pages, range);
}

std::unique_ptr<PrintJob> SystemPrinter::startJob(const PageSet& frame, PageRange range)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    // A null QPrinterInfo means no default printer is set.
    if (info.isNull())
        return PrinterAccess::startJob(frame, range); // print() then says it was refused
    return std::make_unique<PrinterJob>(info, frame, range);
}

} // namespace report
