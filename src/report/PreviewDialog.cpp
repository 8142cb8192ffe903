#include "report/PreviewDialog.h"

#include "report/Painter.h"
#include "ui/Dialogs.h"
#include "ui/KlawiszeOkna.h"

#include <QAction>
#include <QLabel>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>
#include <QVBoxLayout>

namespace report {

PreviewDialog::PreviewDialog(const PageSet& pages, ui::Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), pages_(pages), dialogs_(dialogs), printer_(new QPrinter(QPrinter::HighResolution))
{
    ui::UstawKlawisze(*this);
    setObjectName(QStringLiteral("PreviewDialog"));
    setWindowTitle(pages_.caption);
    setModal(true);
    resize(900, 1000);

    QPageLayout fullPage(pageSizeOf(pages_), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
    fullPage.setMode(QPageLayout::FullPageMode);
    printer_->setPageLayout(fullPage);
    view_ = new QPrintPreviewWidget(printer_, this);
    view_->setObjectName(QStringLiteral("view"));
    connect(view_, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* printer) { paintPages(*printer, pages_, PageRange::all()); });
    connect(view_, &QPrintPreviewWidget::previewChanged, this, &PreviewDialog::updatePageLabel);

    auto* bar = new QToolBar(this);
    const auto action = [&](const QString& name, const QString& text, auto slot) {
        QAction* a = bar->addAction(text);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    action(QStringLiteral("actPrint"), QStringLiteral("Drukuj..."), &PreviewDialog::printWithDialog);
    action(QStringLiteral("actPdf"), QStringLiteral("Zapisz jako PDF..."), &PreviewDialog::saveAsPdf);
    bar->addSeparator();
    action(QStringLiteral("actFirst"), QStringLiteral("|<"), [this] { showPage(1); });
    action(QStringLiteral("actPrevious"), QStringLiteral("<"), [this] { showPage(currentPage() - 1); });
    pageLabel_ = new QLabel(bar);
    pageLabel_->setObjectName(QStringLiteral("lblStrona"));
    bar->addWidget(pageLabel_);
    action(QStringLiteral("actNext"), QStringLiteral(">"), [this] { showPage(currentPage() + 1); });
    action(QStringLiteral("actLast"), QStringLiteral(">|"), [this] { showPage(pageCount()); });
    bar->addSeparator();
    action(QStringLiteral("actZoomIn"), QStringLiteral("Powiększ"), &PreviewDialog::zoomIn);
    action(QStringLiteral("actZoomOut"), QStringLiteral("Pomniejsz"), &PreviewDialog::zoomOut);
    action(QStringLiteral("actFitWidth"), QStringLiteral("Cała szerokość"), &PreviewDialog::fitToWidth);
    bar->addSeparator();
    action(QStringLiteral("actClose"), QStringLiteral("Zamknij"), &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    layout->addWidget(view_, 1);

    view_->updatePreview();
    view_->fitToWidth();
    updatePageLabel();
}

PreviewDialog::~PreviewDialog()
{
    delete view_; // before the printer it paints on
    delete printer_;
}

int PreviewDialog::currentPage() const { return view_->currentPage(); }
int PreviewDialog::pageCount() const { return view_->pageCount(); }

void PreviewDialog::showPage(int page)
{
    view_->setCurrentPage(std::clamp(page, 1, std::max(1, pageCount())));
    updatePageLabel();
}

void PreviewDialog::zoomIn() { view_->zoomIn(1.25); }
void PreviewDialog::zoomOut() { view_->zoomOut(1.25); }
void PreviewDialog::fitToWidth() { view_->fitToWidth(); }

void PreviewDialog::updatePageLabel()
{
    pageLabel_->setText(QStringLiteral(" %1 / %2 ").arg(currentPage()).arg(pageCount()));
}

void PreviewDialog::printWithDialog()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(pages_.caption);
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, int(pages_.pages.size()));
    if (dialogs_.exec(dialog) != QDialog::Accepted)
        return;
    const PageRange range = printer.printRange() == QPrinter::PageRange
                                ? PageRange{printer.fromPage(), printer.toPage()}
                                : PageRange::all();
    if (!paintPages(printer, pages_, range))
        dialogs_.critical(QStringLiteral("Nie można wydrukować na drukarce %1").arg(printer.printerName()));
}

void PreviewDialog::saveAsPdf()
{
    const auto path = dialogs_.saveFileName(QStringLiteral("Zapisz wydruk jako PDF"),
                                            pages_.caption + QStringLiteral(".pdf"), QStringLiteral("PDF (*.pdf)"));
    if (path && !writePdf(pages_, *path))
        dialogs_.critical(QStringLiteral("Nie można zapisać pliku %1").arg(*path));
}

} // namespace report
