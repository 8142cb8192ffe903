#pragma once
// The tests' printer: it prints nothing and records every direct print (the laid-out
// pages and the range asked for), so a test of a printout compares them.
//     ctx.drukarka = std::make_shared<testsupport::DrukarkaTestowa>();
// A test that needs the whole run's context of a printout takes the fixture of
// support/WydrukTest.h, which holds one.
#include "report/Pages.h"
#include "report/PrinterAccess.h"

#include <QStringList>
#include <variant>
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

// The texts of a page, and of every page of a printout, in painting order.
inline QStringList teksty(const report::Page& strona)
{
    QStringList t;
    for (const report::Primitive& p : strona.items)
        if (const auto* x = std::get_if<report::TextPrim>(&p))
            t << x->text;
    return t;
}

inline QStringList teksty(const report::PageSet& strony)
{
    QStringList t;
    for (const report::Page& s : strony.pages)
        t << teksty(s);
    return t;
}

} // namespace testsupport
