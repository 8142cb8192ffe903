#pragma once
// Painting of laid-out pages on any paint device (a preview, a printer, a PDF, an image).
// The painter only draws the primitives of the pages at their twips; it never measures,
// wraps or moves anything. The device's own resolution turns twips into device pixels, and
// the painter's origin must be the paper's top-left corner (a full-page printer, a PDF
// writer without margins).
#include "report/Pages.h"

#include <QPainter>
#include <QString>
#include <memory>

class QPageSize;
class QPagedPaintDevice;

namespace report {

// Draws one page with the painter; `dpiX`/`dpiY` are the device's resolution (its logical
// dots per inch), so 1440 / dpi twips make one device pixel.
void paintPage(QPainter& painter, const Page& page, double dpiX, double dpiY);

// Paints pages one after another on a paged device (a printer, a PDF writer), one sheet per
// page, on paper of the printing's size (`frame`) addressed as a full page; the device is
// opened at the first page.
class PagePainter {
public:
    PagePainter(QPagedPaintDevice& device, const PageSet& frame);
    PagePainter(const PagePainter&) = delete;
    PagePainter& operator=(const PagePainter&) = delete;
    void paint(const Page& page); // nothing once the device could not be opened
    // Closes the device (opened first when no page came). False when it could not be opened.
    bool finish();

private:
    bool open();
    QPagedPaintDevice& device_;
    QPainter painter_;
    bool started_ = false;
    bool failed_ = false;
};

// Paints the pages of a range on a paged device (a printer, a PDF writer), one sheet per
// page, on paper of the report's size addressed as a full page. False when the device
// cannot be opened.
bool paintPages(QPagedPaintDevice& device, const PageSet& pages, PageRange range);

// Writes the pages of a range into a PDF file at 1440 dpi, fonts embedded, the document
// titled with the caption, through the complete-file writer (all or nothing, an older file
// kept on failure). Returns false when the file cannot be written.
bool writePdf(const PageSet& pages, const QString& path, PageRange range = PageRange::all());

class PrintJob;
// A job writing the pages of a range into a PDF file as writePdf does, page by page as they
// come, into the complete-file writer's temporary; finish() puts the file in place.
std::unique_ptr<PrintJob> pdfJob(const QString& path, const PageSet& frame, PageRange range = PageRange::all());

// The paper size of the pages for a printer or a PDF writer (A4 when they are A4).
QPageSize pageSizeOf(const PageSet& pages);

} // namespace report
