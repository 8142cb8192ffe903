#pragma once
// The PDF of laid-out pages as the program writes it, without the moment it was written (the
// one thing two PDFs of the same pages differ in), for tests that compare two printings.
#include "report/Painter.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace testsupport {

inline QByteArray pdfStron(const report::PageSet& strony)
{
    QTemporaryDir folder;
    const QString plik = folder.filePath(QStringLiteral("wydruk.pdf"));
    EXPECT_TRUE(report::writePdf(strony, plik));
    QFile f(plik);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray pdf = f.readAll();
    const QByteArray data("/CreationDate (");
    for (qsizetype at = pdf.indexOf(data); at >= 0; at = pdf.indexOf(data, at))
        pdf.remove(at, pdf.indexOf(')', at) + 1 - at);
    return pdf;
}

} // namespace testsupport
