#pragma once
// The machine's default printer (Qt's print support), at the printer's own resolution, on
// paper of the report's size, the whole sheet addressed (the pages carry their margins).
// A job takes the pages one by one as they are laid out.
#include "report/PrinterAccess.h"

namespace report {

class SystemPrinter : public PrinterAccess {
public:
    QString defaultPrinter() const override;
    bool print(const PageSet& pages, PageRange range) override;
    std::unique_ptr<PrintJob> startJob(const PageSet& frame, PageRange range) override;
};

} // namespace report
