// The attendance list at the size of a large employer: 10 000 employees for a 31-day month,
// 2 500 pages of 31 day rows. The figure (filling LSTOBEC/LSTOBEC2, reading the shaped
// command, laying out and writing the PDF into a temporary file) is measured beside its
// floor: the same pages' primitives, recorded by the figure's run, painted by the engine into
// a PDF in a fresh process of this binary (RecordedPages.h). Processor times; the goal is 10.
// The database is a file opened as the program opens it (GeneratedDb.h).
// Run: QT_QPA_PLATFORM=offscreen build/bench/morwik_print_bench --benchmark_filter=Attendance
#include "GeneratedDb.h"
#include "Measure.h"
#include "RecordedPages.h"
#include "app/FullSchema.h"
#include "core/DataEnvironment.h"
#include "core/ReportData.h"
#include "db/Database.h"
#include "db/Transaction.h"
#include "hrdocs/ListaObecnosci.h"
#include "hrdocs/ui/UkladyKadrowe.h"
#include "report/Layouter.h"
#include "report/Painter.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int Employees = 10000;

void fillAttendance(db::Database& database);

std::unique_ptr<db::Database> attendanceDatabase()
{
    return bench::generatedDatabase([](db::Database& d) { fillAttendance(d); });
}

void fillAttendance(db::Database& database)
{
    db::Database* d = &database;
    db::Transaction t(*d);
    for (int id = 1; id <= Employees; ++id)
        d->exec(QStringLiteral("INSERT INTO PRACDP (PRC_ID, Imie_1, Naz) VALUES (?, ?, ?)"),
                {id, QStringLiteral("Łukasz"), QStringLiteral("Nowak %1").arg(id)});
    // October 2001's general calendar: weekends off
    QStringList cols{QStringLiteral("PrcId"), QStringLiteral("Rok"), QStringLiteral("Mies")};
    QStringList marks{QStringLiteral("?"), QStringLiteral("?"), QStringLiteral("?")};
    std::vector<db::Value> values{0, 2001, 10};
    for (int day = 1; day <= 31; ++day) {
        cols << QStringLiteral("Dz%1").arg(day);
        marks << QStringLiteral("?");
        values.emplace_back(QDate(2001, 10, day).dayOfWeek() >= 6 ? 1 : 0);
    }
    d->exec(QStringLiteral("INSERT INTO KALENDARZ (%1) VALUES (%2)").arg(cols.join(u','), marks.join(u',')), values);
    t.commit();
}

void BM_AttendanceListAgainstItsPages(benchmark::State& state)
{
    auto attendance = attendanceDatabase();
    core::DataEnvironment de(*attendance);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("lista.pdf"));
    const QString recording = dir.filePath(QStringLiteral("strony.bin"));
    const QString floorPdf = dir.filePath(QStringLiteral("podloga.pdf"));
    int pages = 0;
    bench::Times figure, floor;
    for (auto _ : state) {
        report::PageSet set;
        const bench::Times f = bench::timesOf(
            [&] {
                hrdocs::WypelnijListeObecnosci(*attendance, 10, 2001, false);
                set = report::layOut(report::ReportRun(hrdocs::dtrLstObecnosci()).setToday({2001, 10, 1}),
                                     core::readDataSet(de.command(QStringLiteral("LstObecnosci"))));
                report::writePdf(set, pdf);
            },
            bench::Step::Figure);
        pages = int(set.pages.size());
        bench::record(set, recording);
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
    bench::figureFloorAndGoal(state, figure, floor, 10);
}
BENCHMARK(BM_AttendanceListAgainstItsPages)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::iterations(2));

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // A fresh process painting a printout's recorded pages: the floor of the printouts.
    if (argc == 4 && qstrcmp(argv[1], bench::PaintRecordedSwitch) == 0)
        return bench::paintRecorded(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
