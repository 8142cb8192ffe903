#include "report/SystemPrinter.h"

#include "report/Painter.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace report {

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

} // namespace report
