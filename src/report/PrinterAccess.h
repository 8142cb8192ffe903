#pragma once
// The printer as the printouts see it: whether the machine has a default printer, and a
// direct print of laid-out pages on it without a printer dialog. The program uses
// SystemPrinter; tests put in one that records the call or writes a PDF file.
#include "report/Pages.h"

#include <QString>
#include <memory>

namespace report {

// One direct print handed over page by page as the pages are laid out, so that a long
// printout never holds all its pages. Destroyed without finish(), the job is abandoned and
// nothing of it prints.
class PrintJob {
public:
    virtual ~PrintJob() = default;
    // The next page of the printing (numbered from 1); printed when it is in the job's range.
    virtual void page(Page&& page, int number) = 0;
    // After the last page; `pages` holds the printing's caption, size and warnings (its pages
    // were handed over one by one). False when the printer refused the job.
    virtual bool finish(PageSet&& pages) = 0;
};

class PrinterAccess {
public:
    virtual ~PrinterAccess() = default;
    // The name of the default printer; empty when the machine has none.
    virtual QString defaultPrinter() const = 0;
    // Prints the pages of the range on the default printer; returns once the pages are handed
    // to the print system. False when the printer refused the job.
    virtual bool print(const PageSet& pages, PageRange range) = 0;
    // A direct print of the range of a printing (`frame`: its caption and size, no pages yet)
    // whose pages come as they are laid out. By default the pages are gathered and print()
    // gets them all at the end; a printer that can take pages one by one overrides it.
    virtual std::unique_ptr<PrintJob> startJob(const PageSet& frame, PageRange range);
};

} // namespace report
