// The detailed payroll list and the pay receipts of a month of 10 000 employees on one list,
// six lines each (no pay component in use): DrukujListePlac and DrukujPokwitowania printing
// without preview, i.e. the DRUKLP fill, the shaped command's rows, laying out and each page
// written into a PDF (a temporary file) as soon as it is laid out. The figure is measured
// beside its floor in the same run: the same primitives (recorded by an untimed run of the
// same printout) painted by the engine into a PDF page by page as they are laid out, in a
// fresh process of this binary (RecordedPages.h), which times the engine's work alone. The
// ratio is of processor times; the goal is 1,15. The peak of resident memory during the
// printout, above the resident memory at its start, is a counter too (peak_mb; goal: at most
// 100 MB). The database is a file opened as the program opens it (GeneratedDb.h).
// Run: QT_QPA_PLATFORM=offscreen build/bench/morwik_print_bench --benchmark_filter=Payroll
#include "Figures.h"
#include "Measure.h"
#include "GeneratedDb.h"
#include "RecordedPages.h"
#include "core/AppContext.h"
#include "core/DataEnvironment.h"
#include "core/ReportData.h"
#include "db/SharedRecordsets.h"
#include "payroll/print/WydrukiPlac.h"
#include "report/Layouter.h"
#include "report/Painter.h"
#include "report/PrinterAccess.h"

#include <QFileInfo>
#include <QTemporaryDir>

namespace {

constexpr int Employees = 10000;

// Confirms the print, declines a page to each employee; the department dialog closes
// (every department).
class PrintDialogs : public bench::NoDialogs {
public:
    ui::Answer message(const QString& text, ui::Icon, ui::Buttons, const QString&) override
    {
        return text == QStringLiteral("Czy na pewno drukować ?") ? ui::Answer::Yes : ui::Answer::No;
    }
};

std::unique_ptr<db::Database> monthDatabase()
{
    return bench::employeesDatabase(Employees, [](db::Database& d) {
        db::SharedRecordsets rs;
        payroll::UtworzMiesiac(d, rs.rsPLACE, rs.rsPLACEN, rs.rsPLACEK, 2002, 3);
        bench::fillMonth(d, 2002, 3, Employees);
        QStringList zero;
        for (int n = 1; n <= 30; ++n)
            zero << QStringLiteral("SP_%1 = 0").arg(n);
        d.exec(QStringLiteral("UPDATE PLS200203 SET ") + zero.join(QStringLiteral(", ")));
    });
}

// One printout of the month: its figure beside the engine drawing its pages.
template <class Print>
void printoutAgainstItsPages(benchmark::State& state, Print print)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("wydruk.pdf"));
    const QString recording = dir.filePath(QStringLiteral("strony.bin"));
    const QString floorPdf = dir.filePath(QStringLiteral("podloga.pdf"));
    PrintDialogs dialogs;
    core::AppContext ctx;
    ctx.Polaczenie = bench::cachedDatabase(QStringLiteral("payroll-march"), monthDatabase);
    ctx.dialogs = &dialogs;
    ctx.dataEnv = std::make_unique<core::DataEnvironment>(ctx.db());
    auto printer = std::make_shared<bench::PdfPrinter>(pdf);
    ctx.drukarka = printer;
    ctx.zegar.setToday(QDate(2002, 4, 2));
    ctx.stale.DrukResztaBezPodgladu = true;
    bench::Times figure, floor;
    double peak = 0;
    double pages = 0;
    for (auto _ : state) {
        printer->gathered = {};
        const double start = bench::residentMb();
        bench::resetPeak();
        const bench::Times f = bench::timesOf([&] { print(ctx); }, bench::Step::Figure);
        peak = std::max(peak, bench::peakMb() - start);
        printer->gathering = true;
        print(ctx);
        printer->gathering = false;
        pages = double(printer->gathered.pages.size());
        bench::record(printer->gathered, recording);
        printer->gathered = {};
        const std::optional<bench::Times> engine = bench::floorInFreshProcess(recording, floorPdf);
        if (!engine) {
            state.SkipWithError("the recorded pages were not painted");
            return;
        }
        floor += *engine;
        figure += f;
        state.SetIterationTime(f.wall);
    }
    state.counters["pages"] = pages;
    // both PDFs, to see that the floor paints what the printout painted
    state.counters["figure_pdf_kb"] = double(QFileInfo(pdf).size()) / 1024;
    state.counters["floor_pdf_kb"] = double(QFileInfo(floorPdf).size()) / 1024;
    state.counters["peak_mb"] = peak;
    bench::figureFloorAndGoal(state, figure, floor, 1.15);
}

void BM_PayrollListAgainstItsPages(benchmark::State& state)
{
    printoutAgainstItsPages(state,
                            [](core::AppContext& ctx) { payroll::DrukujListePlac(ctx, 2002, 3, QStringLiteral(" ")); });
}
BENCHMARK(BM_PayrollListAgainstItsPages)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::iterations(2));

void BM_PayReceiptsAgainstTheirPages(benchmark::State& state)
{
    printoutAgainstItsPages(
        state, [](core::AppContext& ctx) { payroll::DrukujPokwitowania(ctx, 2002, 3, QStringLiteral(" "), 0); });
}
BENCHMARK(BM_PayReceiptsAgainstTheirPages)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::iterations(2));

} // namespace
