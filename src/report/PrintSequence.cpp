#include "report/PrintSequence.h"

#include "common/FailureWords.h"
#include "db/DataError.h"
#include "report/Layouter.h"
#include "report/Painter.h"
#include "report/PreviewDialog.h"
#include "report/PrinterAccess.h"
#include "report/ReportError.h"
#include "ui/Dialogs.h"

namespace report {

int settingOf(PrintGroup group)
{
    switch (group) {
    case PrintGroup::Transfers:
        return 650;
    case PrintGroup::TaxForms:
        return 651;
    case PrintGroup::Others:
        return 652;
    }
    return 652;
}

namespace {

PageRange defaultRange(PrintGroup group)
{
    return group == PrintGroup::Others ? PageRange::all() : PageRange::firstPage();
}

} // namespace

bool printDirect(PrintServices& services, const PageSet& pages, PageRange range)
{
    if (services.printer.defaultPrinter().isEmpty()) {
        if (!services.dialogs.ask(QStringLiteral("Nie ma zainstalowanej drukarki. Czy zapisać wydruk w pliku PDF ?")))
            return false;
        const auto path =
            services.dialogs.saveFileName(QStringLiteral("Zapisz wydruk jako PDF"),
                                          pages.caption + QStringLiteral(".pdf"), QStringLiteral("PDF (*.pdf)"));
        if (!path)
            return false;
        if (writePdf(pages, *path, range))
            return true;
        services.dialogs.critical(QStringLiteral("Nie można zapisać pliku %1").arg(*path));
        return false;
    }
    if (services.printer.print(pages, range))
        return true;
    services.dialogs.critical(
        QStringLiteral("Nie można wydrukować na drukarce %1").arg(services.printer.defaultPrinter()));
    return false;
}

PrintResult printOut(PrintServices& services, PrintGroup group, bool withoutPreview,
                     const std::vector<Printout>& layouts, const QString& confirmation)
{
    if (withoutPreview && !confirmation.isEmpty() && !services.dialogs.ask(confirmation))
        return PrintResult::Declined;

    for (const Printout& layout : layouts) {
        // Printed directly on a printer, the pages go to it as they are laid out; none are
        // held. A preview, or a PDF file instead of a missing printer, takes all the pages.
        const bool streamed = withoutPreview && !services.printer.defaultPrinter().isEmpty();
        std::unique_ptr<PrintJob> job;
        PageSet pages;
        try {
            std::optional<ReportRun> run = layout.startUp();
            if (!run)
                return PrintResult::Abandoned;
            if (!run->today().isValid())
                run->setToday(services.today);
            if (run->pictureFolder().isEmpty())
                run->setPictureFolder(services.pictureFolder);
            const DataSet rows = layout.rows();
            if (streamed) {
                job = services.printer.startJob(frameOf(*run), layout.directRange.value_or(defaultRange(group)));
                pages = layOut(*run, rows, [&job](Page&& page, int number) { job->page(std::move(page), number); });
            } else {
                pages = layOut(*run, rows);
            }
        } catch (const db::DataError& e) {
            // the cause, then the file it concerns where known, as every failure's box names it
            services.dialogs.critical(common::leadAndCause(QStringLiteral("Nie można odczytać danych wydruku."),
                                                           e.message(), QLatin1Char('\n'))
                                      + (e.file().isEmpty() ? QString() : QStringLiteral("\n\n") + e.file()));
            return PrintResult::Failed;
        } catch (const ReportError& e) {
            services.dialogs.critical(
                common::leadAndCause(QStringLiteral("Błąd układu wydruku."), e.message(), QLatin1Char('\n')));
            return PrintResult::Failed;
        }

        if (streamed) {
            if (!job->finish(std::move(pages))) {
                services.dialogs.critical(
                    QStringLiteral("Nie można wydrukować na drukarce %1").arg(services.printer.defaultPrinter()));
                return PrintResult::Abandoned;
            }
        } else if (!withoutPreview) {
            PreviewDialog preview(pages, services.dialogs);
            services.dialogs.exec(preview);
        } else if (!printDirect(services, pages, layout.directRange.value_or(defaultRange(group)))) {
            return PrintResult::Abandoned;
        }
    }
    return withoutPreview ? PrintResult::Printed : PrintResult::Previewed;
}

} // namespace report
