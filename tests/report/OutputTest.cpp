#include "TestLayouts.h"

#include "report/Layouter.h"
#include "report/Painter.h"
#include "report/ReportRun.h"
#include "support/QtPrinters.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace report;
using namespace testreport;

namespace {

TEST(Output, PdfHoldsTheTextsAndPagesOfThePageModel)
{
    ReportRun run(payList());
    run.setToday(QDate(2024, 3, 5));
    run.setCaption(1, 1, QStringLiteral("Zażółć gęślą jaźń"));
    run.setBreakAfter(QStringLiteral("Grupa_Footer"), true);
    const PageSet pages = layOut(run, twoEmployees());
    ASSERT_EQ(3u, pages.pages.size());
    const QString before = dump(pages);

    QImage preview(827, 1169, QImage::Format_RGB32); // A4 at 100 dpi
    preview.fill(Qt::white);
    {
        QPainter painter(&preview);
        paintPage(painter, pages.pages[0], 100, 100);
    }

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("wydruk.pdf"));
    ASSERT_TRUE(writePdf(pages, path));
    EXPECT_EQ(before, dump(pages)); // painting never changes the pages

    const QString text = pdfText(path);
    EXPECT_TRUE(text.contains(QStringLiteral("Zażółć gęślą jaźń"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("1 234 567,65 zł"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Dane na dzień 5 marca 2024"))) << text.toStdString();
    EXPECT_EQ(int(pages.pages.size()), pdfPageCount(path));
    // The caption stands at the margins, 567 twips = 28.35 points from the paper's corner.
    const QPointF caption = pdfWordPosition(path, QStringLiteral("Zażółć"));
    EXPECT_NEAR(28.35, caption.x(), 0.5);
    EXPECT_NEAR(28.35, caption.y(), 0.5);

    const QString firstOnly = folder.filePath(QStringLiteral("strona1.pdf"));
    ASSERT_TRUE(writePdf(pages, firstOnly, PageRange::firstPage()));
    EXPECT_EQ(1, pdfPageCount(firstOnly));
    EXPECT_FALSE(writePdf(pages, folder.filePath(QStringLiteral("brak/folderu.pdf"))));
}

// A form printed for many people: every printing lays its page out anew, and the PDF of
// all their pages stores the form's picture once.
TEST(Output, PagesOfManyPrintingsOfOneFormStoreItsPictureOnce)
{
    Report layout(QStringLiteral("dtrFormularz"), QStringLiteral("Formularz"));
    layout.width = 10350;
    layout.margins = QMargins(778, 1076, 0, 0);
    layout.addSection(SectionKind::Detail, QStringLiteral("Detail"), 14685)
        .add(Item::image(QStringLiteral("Image1"), {0, 0, 10350, 14685}, QStringLiteral("FORM_1"), true))
        .add(Item::field(QStringLiteral("txtNAZ"), {1000, 700, 3000, 240}, QStringLiteral("NAZ")));
    QTemporaryDir folder;
    QImage picture(400, 566, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int y = 20; y < 566; y += 40)
        for (int x = 0; x < 400; ++x)
            picture.setPixel(x, y, qRgb(0, 0, 0));
    ASSERT_TRUE(picture.save(folder.filePath(QStringLiteral("FORM_1.png"))));

    ReportRun run(layout);
    run.setPictureFolder(folder.path());
    PageSet all;
    for (const char* naz : {"Nowak", "Kowalski", "Wiśniewski"}) {
        RowSet rows({{QStringLiteral("NAZ"), ColumnKind::Text}});
        rows.addRow({QString::fromUtf8(naz)});
        PageSet one = layOut(run, DataSet(rows));
        if (all.pages.empty())
            all = std::move(one);
        else
            all.pages.push_back(std::move(one.pages.front()));
    }
    ASSERT_EQ(3u, all.pages.size());
    const QString path = folder.filePath(QStringLiteral("formularze.pdf"));
    ASSERT_TRUE(writePdf(all, path));
    QFile pdf(path);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_EQ(1, pdf.readAll().count("/Subtype /Image"));
    EXPECT_EQ(3, pdfPageCount(path));
    EXPECT_TRUE(pdfText(path).contains(QStringLiteral("Wiśniewski")));
}

} // namespace
