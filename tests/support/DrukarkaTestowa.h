#pragma once
// The tests' printer: it prints nothing and records every direct print (the laid-out
// pages and the range asked for), so a test of a printout compares them.
//     ctx.drukarka = std::make_shared<testsupport::DrukarkaTestowa>();
#include "report/Pages.h"
#include "report/PrinterAccess.h"

#include <vector>

namespace testsupport {

class DrukarkaTestowa : public report::PrinterAccess {
public:
    struct Wydruk {
        report::PageSet strony;
        report::PageRange zakres;
    };
    std::vector<Wydruk> wydruki;
    QString defaultPrinter() const override { return QStringLiteral("Drukarka testowa"); }
    bool print(const report::PageSet& pages, report::PageRange range) override
    {
        wydruki.push_back({pages, range});
        return true;
    }
};

} // namespace testsupport
