#pragma once
// The tests' printer: it records every direct print (the laid-out pages and the range asked
// for), so a test of a printout compares them. Given a folder, it also writes each print
// there as a PDF file (wydruk1.pdf, wydruk2.pdf, ...), for a test that reads the printed
// text back; it can be made to have no name (no printer installed) or to refuse every job.
//     ctx.drukarka = std::make_shared<testsupport::DrukarkaTestowa>();
// A test that needs the whole run's context of a printout takes the fixture of
// support/WydrukTest.h, which holds one.
#include "report/Pages.h"
#include "report/Painter.h"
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
        QString pdf; // the file written, when the printer has a folder
    };
    std::vector<Wydruk> wydruki;
    QString nazwa = QStringLiteral("Drukarka testowa"); // empty: no printer installed
    QString folder;                                     // where each print is also written as a PDF
    bool odmawia = false;                               // the printer refuses every job

    QString defaultPrinter() const override { return nazwa; }
    bool print(const report::PageSet& pages, report::PageRange range) override
    {
        if (odmawia)
            return false;
        const QString pdf =
            folder.isEmpty() ? QString() : QStringLiteral("%1/wydruk%2.pdf").arg(folder).arg(wydruki.size() + 1);
        wydruki.push_back({pages, range, pdf});
        return pdf.isEmpty() || report::writePdf(pages, pdf, range);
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
