#include "TestLayouts.h"

#include "db/DataError.h"
#include "report/Layouter.h"
#include "report/Painter.h"
#include "report/PreviewDialog.h"
#include "report/PrintSequence.h"
#include "report/PrinterAccess.h"
#include "support/DrukarkaTestowa.h"
#include "support/ScriptedDialogsGTest.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace report;
using namespace testreport;

namespace {

class PrintSequence : public testsupport::DialogsTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        printer.folder = folder.path();
    }

    // The test list printed from `data`; counts its start-ups and reads.
    Printout payPrintout(DataSet data)
    {
        return {[this] {
                    ++startUps;
                    return std::optional<ReportRun>(ReportRun(layout));
                },
                [this, data] {
                    ++reads;
                    return data;
                },
                std::nullopt};
    }

    QTemporaryDir folder;
    testsupport::DrukarkaTestowa printer;
    PrintServices services{dialogs, printer, QDate(2024, 3, 5), QString()};
    const Report layout = payList();
    int startUps = 0;
    int reads = 0;
};

TEST_F(PrintSequence, AnswerNoPrintsNothingAndBuildsNothing)
{
    dialogs.expectQuestion(QStringLiteral("Czy na pewno drukować ?"), false);
    EXPECT_EQ(PrintResult::Declined, printOut(services, PrintGroup::Others, true, {payPrintout(twoEmployees())}));
    EXPECT_EQ(0, startUps);
    EXPECT_EQ(0, reads);
    EXPECT_TRUE(printer.wydruki.empty());
}

TEST_F(PrintSequence, AnswerYesPrintsDirectlyOnce)
{
    dialogs.expectQuestion(QStringLiteral("Czy na pewno drukować ?"), true).withIcon(ui::Icon::Question);
    EXPECT_EQ(PrintResult::Printed, printOut(services, PrintGroup::Others, true, {payPrintout(twoEmployees())}));
    ASSERT_EQ(1u, printer.wydruki.size());
    EXPECT_EQ(PageRange::all(), printer.wydruki[0].zakres);
    const QString text = pdfText(printer.wydruki[0].pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Jan Kowalski"))
                && text.contains(QStringLiteral("Dane na dzień 5 marca 2024")))
        << text.toStdString();
}

TEST_F(PrintSequence, EachGroupPrintsItsDefaultRange)
{
    // Transfer orders: two layouts, one confirmation, page 1 of each; tax forms: page 1.
    dialogs.expectQuestion(QStringLiteral("Czy na pewno drukować ?"), true);
    EXPECT_EQ(PrintResult::Printed, printOut(services, PrintGroup::Transfers, true,
                                             {payPrintout(twoEmployees()), payPrintout(twoEmployees())}));
    dialogs.expectQuestion(QStringLiteral("Czy na pewno drukować ?"), true);
    EXPECT_EQ(PrintResult::Printed, printOut(services, PrintGroup::TaxForms, true, {payPrintout(twoEmployees())}));
    ASSERT_EQ(3u, printer.wydruki.size());
    for (const auto& job : printer.wydruki)
        EXPECT_EQ(PageRange::firstPage(), job.zakres);
    EXPECT_EQ(650, settingOf(PrintGroup::Transfers));
    EXPECT_EQ(651, settingOf(PrintGroup::TaxForms));
    EXPECT_EQ(652, settingOf(PrintGroup::Others));
}

TEST_F(PrintSequence, PreviewWithoutConfirmationShowsTheCaptionAndPages)
{
    const QString pdf = folder.filePath(QStringLiteral("podglad.pdf"));
    dialogs.expectWindow(QStringLiteral("PreviewDialog"), [](QDialog& window) {
        auto& preview = dynamic_cast<PreviewDialog&>(window);
        EXPECT_EQ(QStringLiteral("Wydruk testowy"), preview.windowTitle());
        EXPECT_EQ(1, preview.pageCount());
        EXPECT_TRUE(testsupport::teksty(preview.pages().pages[0]).contains(QStringLiteral("Anna Nowak")));
        preview.saveAsPdf();
        preview.accept();
    });
    dialogs.expectSaveFile(pdf).withFilter(QStringLiteral("PDF (*.pdf)"));
    EXPECT_EQ(PrintResult::Previewed, printOut(services, PrintGroup::Others, false, {payPrintout(twoEmployees())}));
    EXPECT_TRUE(printer.wydruki.empty());
    EXPECT_EQ(1, pdfPageCount(pdf));
}

TEST_F(PrintSequence, PrintingTwiceShowsTheSecondData)
{
    DataSet march = DataSet::shaped(RowSet(payParentColumns()), payChildColumns());
    march.addParent({7, "A", "Marzec Marcin", db::Value(Currency::fromUnits(1))});
    for (int i = 0; i < 2; ++i)
        dialogs.expectQuestion(QStringLiteral("Czy na pewno drukować ?"), true);
    printOut(services, PrintGroup::Others, true, {payPrintout(twoEmployees())});
    printOut(services, PrintGroup::Others, true, {payPrintout(march)});
    ASSERT_EQ(2u, printer.wydruki.size());
    const QStringList second = testsupport::teksty(printer.wydruki[1].strony);
    EXPECT_TRUE(second.contains(QStringLiteral("Marzec Marcin")));
    EXPECT_FALSE(second.contains(QStringLiteral("Jan Kowalski")));
    EXPECT_TRUE(pdfText(printer.wydruki[1].pdf).contains(QStringLiteral("Marzec Marcin")));
}

TEST_F(PrintSequence, DataThatCannotBeReadGivesAMessageNotACrash)
{
    Printout failing = payPrintout(twoEmployees());
    failing.rows = []() -> DataSet {
        throw db::DataError(QStringLiteral("no such table: PLA202403"), QStringLiteral("SELECT * FROM PLA202403"));
    };
    dialogs.expectQuestion(QStringLiteral("Czy na pewno drukować ?"), true);
    dialogs.expectMessageStartingWith(QStringLiteral("Nie można odczytać danych wydruku")).withIcon(ui::Icon::Critical);
    EXPECT_EQ(PrintResult::Failed, printOut(services, PrintGroup::Others, true, {failing}));
    EXPECT_TRUE(printer.wydruki.empty());
    EXPECT_TRUE(dialogs.messages().last().contains(QStringLiteral("PLA202403")));

    // A faulty layout is reported the same way.
    Printout faulty = payPrintout(numberedRows(1)); // group sections over flat rows
    dialogs.expectMessageStartingWith(QStringLiteral("Błąd układu wydruku")).withIcon(ui::Icon::Critical);
    EXPECT_EQ(PrintResult::Failed, printOut(services, PrintGroup::Others, false, {faulty}));
}

TEST_F(PrintSequence, WithoutAPrinterOffersAPdfFile)
{
    printer.nazwa.clear();
    const QString pdf = folder.filePath(QStringLiteral("bez_drukarki.pdf"));
    dialogs.expectQuestion(QStringLiteral("Czy na pewno drukować ?"), true);
    dialogs.expectQuestion(QStringLiteral("Nie ma zainstalowanej drukarki. Czy zapisać wydruk w pliku PDF ?"), true);
    dialogs.expectSaveFile(pdf);
    EXPECT_EQ(PrintResult::Printed, printOut(services, PrintGroup::Others, true, {payPrintout(twoEmployees())}));
    EXPECT_TRUE(printer.wydruki.empty());
    EXPECT_EQ(1, pdfPageCount(pdf));

    dialogs.expectQuestion(QStringLiteral("Czy na pewno drukować ?"), true);
    dialogs.expectQuestion(QStringLiteral("Nie ma zainstalowanej drukarki. Czy zapisać wydruk w pliku PDF ?"), false);
    EXPECT_EQ(PrintResult::Abandoned, printOut(services, PrintGroup::Others, true, {payPrintout(twoEmployees())}));
}

TEST_F(PrintSequence, APrintThatFailsIsReportedNotCountedAsPrinted)
{
    printer.odmawia = true;
    dialogs.expectQuestion(QStringLiteral("Czy na pewno drukować ?"), true);
    dialogs.expectMessage(QStringLiteral("Nie można wydrukować na drukarce Drukarka testowa"))
        .withIcon(ui::Icon::Critical);
    EXPECT_EQ(PrintResult::Abandoned, printOut(services, PrintGroup::Others, true, {payPrintout(twoEmployees())}));

    printer.nazwa.clear();
    const QString pdf = folder.filePath(QStringLiteral("brak/folderu.pdf"));
    dialogs.expectQuestion(QStringLiteral("Czy na pewno drukować ?"), true);
    dialogs.expectQuestion(QStringLiteral("Nie ma zainstalowanej drukarki. Czy zapisać wydruk w pliku PDF ?"), true);
    dialogs.expectSaveFile(pdf);
    dialogs.expectMessage(QStringLiteral("Nie można zapisać pliku ") + pdf).withIcon(ui::Icon::Critical);
    EXPECT_EQ(PrintResult::Abandoned, printOut(services, PrintGroup::Others, true, {payPrintout(twoEmployees())}));
    EXPECT_FALSE(QFile::exists(pdf));
}

// A printer that takes the pages one by one as they are laid out: it keeps a copy of each to
// compare and writes the job's range into a PDF as it comes.
class PagePrinter : public PrinterAccess {
public:
    QString pdf;
    std::vector<int> numbers;
    PageSet handed;
    bool finished = false;

    QString defaultPrinter() const override { return QStringLiteral("Drukarka stron"); }
    bool print(const PageSet&, PageRange) override
    {
        ADD_FAILURE() << "the pages were gathered instead of handed over";
        return false;
    }
    std::unique_ptr<PrintJob> startJob(const PageSet& frame, PageRange range) override
    {
        class Job : public PrintJob {
        public:
            Job(PagePrinter& p, std::unique_ptr<PrintJob> pdf) : p_(p), pdf_(std::move(pdf)) {}
            void page(Page&& page, int number) override
            {
                p_.numbers.push_back(number);
                p_.handed.pages.push_back(page);
                pdf_->page(std::move(page), number);
            }
            bool finish(PageSet&& pages) override
            {
                p_.finished = true;
                p_.handed.warnings = pages.warnings;
                return pdf_->finish(std::move(pages));
            }

        private:
            PagePrinter& p_;
            std::unique_ptr<PrintJob> pdf_;
        };
        handed = frame;
        return std::make_unique<Job>(*this, pdfJob(pdf, frame, range));
    }
};

TEST_F(PrintSequence, ADirectPrintHandsEachPageToThePrinterAsItIsLaidOut)
{
    ReportRun run(layout);
    run.setToday(QDate(2024, 3, 5));
    run.setBreakAfter(QStringLiteral("Grupa_Footer"), true);
    const PageSet kept = layOut(run, twoEmployees());
    ASSERT_EQ(3u, kept.pages.size());
    Printout withBreaks = payPrintout(twoEmployees());
    withBreaks.startUp = [&run] { return std::optional<ReportRun>(run); };

    for (const PrintGroup group : {PrintGroup::Others, PrintGroup::TaxForms}) {
        PagePrinter streaming;
        streaming.pdf = folder.filePath(QStringLiteral("strony%1.pdf").arg(int(group)));
        PrintServices viaPages{dialogs, streaming, QDate(2024, 3, 5), QString()};
        dialogs.expectQuestion(QStringLiteral("Czy na pewno drukować ?"), true);
        EXPECT_EQ(PrintResult::Printed, printOut(viaPages, group, true, {withBreaks}));
        EXPECT_TRUE(streaming.finished);
        EXPECT_EQ((std::vector<int>{1, 2, 3}), streaming.numbers);
        EXPECT_EQ(dump(kept), dump(streaming.handed)); // "%p" and every primitive as when kept
        // every page is laid out; the job prints its range
        EXPECT_EQ(group == PrintGroup::Others ? 3 : 1, pdfPageCount(streaming.pdf));
    }
}

} // namespace
