// PIT-11 at the size of a large employer: 10 000 employees, a list in each month of 2002, a
// contract of mandate each. For each employee the form of 1-12/2002 is gathered, filled and
// committed (PobierzDane, BazaPIT11), read through command PIT11, and its two pages are
// laid out over both form pictures (generated at the forms' pixel sizes); the 20 000 pages
// go into one PDF. The floor: the same pages' primitives, recorded by the figure's run,
// painted by the engine into a PDF in a fresh process of this binary (RecordedPages.h; each
// picture recorded once, as the PDF stores it once). Processor times; the goal is 3.
// Counters: the figure's parts (data_cpu_ms: gathering to reading the command,
// layout_cpu_ms, pdf_cpu_ms) and both PDFs' sizes. A second benchmark (Pit11Pictures) writes
// the PDF with the pictures and without them: each picture is stored once, so they differ
// by the two pictures.
// Run: QT_QPA_PLATFORM=offscreen build/bench/morwik_print_bench --benchmark_filter=Pit11
#include "Figures.h"
#include "GeneratedDb.h"
#include "Measure.h"
#include "RecordedPages.h"
#include "config/Katalog.h"
#include "config/Stale.h"
#include "core/DataEnvironment.h"
#include "core/ReportData.h"
#include "db/Transaction.h"
#include "payroll/MiesiacPlac.h"
#include "report/Layouter.h"
#include "report/Painter.h"
#include "tax/Pit11.h"
#include "tax/ui/UkladyPIT11.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int Employees = 10000;
const QDate Today(2003, 2, 20);

// 2002's twelve months with every employee on list A (every column filled), every plus
// and minus component active and counted to gross, one contract of mandate each paid in
// June, and the tax offices the employees name.
std::unique_ptr<db::Database> yearDatabase()
{
    auto d = bench::employeesDatabase(Employees);
    for (int mies = 1; mies <= 12; ++mies) {
        db::Recordset place, placen, placek;
        payroll::UtworzMiesiac(*d, place, placen, placek, 2002, mies);
        bench::fillMonth(*d, 2002, mies, Employees);
    }
    db::Transaction t(*d);
    d->exec(QStringLiteral("UPDATE PLACE SET akt_sp = 1073741823, br_sp = 1073741823, akt_sm = 32767, br_sm = 32767"));
    for (int id = 1; id <= Employees; ++id)
        d->exec(QStringLiteral("INSERT INTO UZL (UZLID, prc_id, DATA_WYP, Brutto, koszt_uz, Podatek, Feprc, Frprc, "
                               "FcPrc, Ubzdr) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {id, id, QDate(2002, 6, 14), Currency::fromCents(120000), Currency::fromCents(24000),
                 Currency::fromCents(17300), Currency::fromCents(11712), Currency::fromCents(1800),
                 Currency::fromCents(2940), Currency::fromCents(7560)});
    for (int us = 0; us < 7; ++us)
        d->exec(QStringLiteral("INSERT INTO US (US_ID, Nazwa) VALUES (?, ?)"),
                {us, QStringLiteral("Urząd Skarbowy Gdańsk-%1").arg(us)});
    t.commit();
    return bench::reopened(std::move(d));
}

// A picture like a scanned form page: boxes in rows, their labels, a 256-colour palette as
// the forms' GIF files have.
void formPicture(const QString& path, QSize pixels, const QString& title)
{
    QImage image(pixels, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.setPen(QPen(Qt::black, 2));
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(18);
        p.setFont(font);
        p.drawText(QRect(60, 20, pixels.width() - 120, 60), Qt::AlignCenter, title);
        const int rowHeight = 75;
        for (int row = 0, y = 110; y + rowHeight < pixels.height() - 40; ++row, y += rowHeight) {
            const int boxes = 1 + row % 4;
            const int w = (pixels.width() - 120) / boxes;
            for (int b = 0; b < boxes; ++b) {
                const QRect box(60 + b * w, y, w, rowHeight);
                p.fillRect(box.adjusted(0, 0, 0, -rowHeight / 2), QColor(0xE8, 0xE8, 0xE8));
                p.drawRect(box);
                p.drawText(box.adjusted(6, 4, -6, 0), Qt::AlignLeft | Qt::AlignTop,
                           QStringLiteral("%1. Pole formularza %2").arg(row * 4 + b + 1).arg(title));
            }
        }
    }
    image.convertToFormat(QImage::Format_Indexed8).save(path);
}

struct Run {
    int pages = 0;
    qint64 pdfBytes = 0;
    bench::Times data, layout, pdf; // gathering to reading, laying out, writing
    bench::Times total() const
    {
        bench::Times t = data;
        t += layout;
        t += pdf;
        return t;
    }
};

// The figure's work for every employee, into one PDF; the pages laid out are left in `pages`.
Run formsOfEveryone(db::Database& d, core::DataEnvironment& de, const config::Stale& stale, const QString& pictures,
                    const QString& pdf, report::PageSet& all)
{
    Run run;
    all = {};
    for (int prc = 1; prc <= Employees; ++prc) {
        report::DataSet rows;
        run.data += bench::timesOf([&] {
            const tax::OkresPIT11 okres{prc, 2002, 1, 2002, 12};
            tax::BazaPIT11(d, stale, prc, tax::PobierzDane(d, okres), Today);
            core::DataCommand& command = de.command(QStringLiteral("PIT11"));
            rows = core::readDataSet(command);
            command.close();
        });
        run.layout += bench::timesOf([&] {
            for (const report::Report* layout : {&tax::dtrPIT11(), &tax::dtrPIT11_2()}) {
                report::PageSet set =
                    report::layOut(report::ReportRun(*layout).setToday(Today).setPictureFolder(pictures), rows);
                if (all.pages.empty())
                    all = std::move(set);
                else
                    std::move(set.pages.begin(), set.pages.end(), std::back_inserter(all.pages));
            }
        });
    }
    run.pdf = bench::timesOf([&] { report::writePdf(all, pdf); });
    run.pages = int(all.pages.size());
    run.pdfBytes = QFileInfo(pdf).size();
    return run;
}

// The year's file, the report connection, the settings and the two form pictures.
struct Pit11Year {
    Pit11Year() : d(yearDatabase()), de(*d)
    {
        config::UstawDomyslne(stale, QString());
        QDir().mkpath(pictures);
        QDir().mkpath(none);
        formPicture(pictures + QStringLiteral("/PIT11_1.png"), {1626, 2313}, QStringLiteral("PIT-11 strona 1"));
        formPicture(pictures + QStringLiteral("/PIT11_2.png"), {1628, 2335}, QStringLiteral("PIT-11 strona 2"));
    }
    QString file(const char* name) const { return dir.filePath(QLatin1String(name)); }
    std::unique_ptr<db::Database> d;
    core::DataEnvironment de;
    config::Stale stale;
    QTemporaryDir dir;
    const QString pictures = dir.filePath(QStringLiteral("Formularze"));
    const QString none = dir.filePath(QStringLiteral("BezObrazow"));
};

void BM_Pit11Of10000AgainstItsPages(benchmark::State& state)
{
    Pit11Year y;
    const QString pdf = y.file("pit11.pdf");
    const QString recording = y.file("strony.bin");
    const QString floorPdf = y.file("podloga.pdf");
    bench::Times figure, floor;
    Run run;
    for (auto _ : state) {
        report::PageSet pages;
        run = formsOfEveryone(*y.d, y.de, y.stale, y.pictures, pdf, pages);
        bench::record(pages, recording);
        pages = {};
        const std::optional<bench::Times> engine = bench::floorInFreshProcess(recording, floorPdf);
        QFile::remove(recording);
        if (!engine) {
            state.SkipWithError("the recorded pages were not painted");
            return;
        }
        floor += *engine;
        figure += run.total();
        state.SetIterationTime(run.total().wall);
    }
    bench::figureFloorAndGoal(state, figure, floor, 3);
    state.counters["pages"] = run.pages;
    state.counters["data_cpu_ms"] = run.data.cpu * 1e3;
    state.counters["layout_cpu_ms"] = run.layout.cpu * 1e3;
    state.counters["pdf_cpu_ms"] = run.pdf.cpu * 1e3;
    // both PDFs, to see that the floor paints what the printout painted
    state.counters["pdf_MB"] = double(run.pdfBytes) / 1e6;
    state.counters["floor_pdf_MB"] = double(QFileInfo(floorPdf).size()) / 1e6;
}
BENCHMARK(BM_Pit11Of10000AgainstItsPages)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// The PDF of every form with the pictures and without them (their folder empty: a thin frame
// stands in for each).
void BM_Pit11PicturesInThePdf(benchmark::State& state)
{
    Pit11Year y;
    Run with, without;
    for (auto _ : state) {
        report::PageSet pages;
        with = formsOfEveryone(*y.d, y.de, y.stale, y.pictures, y.file("z.pdf"), pages);
        without = formsOfEveryone(*y.d, y.de, y.stale, y.none, y.file("bez.pdf"), pages);
    }
    state.counters["pages"] = with.pages;
    state.counters["pdf_MB"] = double(with.pdfBytes) / 1e6;
    state.counters["pdf_without_pictures_MB"] = double(without.pdfBytes) / 1e6;
    state.counters["pictures_MB"] = double(with.pdfBytes - without.pdfBytes) / 1e6;
}
BENCHMARK(BM_Pit11PicturesInThePdf)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
