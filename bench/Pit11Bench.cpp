// PIT-11 at the size of a large employer: 10 000 employees, a list in each month of 2002, a
// contract of mandate each. For each employee the form of 1-12/2002 is gathered, filled and
// committed (PobierzDane, BazaPIT11), read through command PIT11, and its two pages are
// laid out over both form pictures (generated at the forms' pixel sizes); the 20 000 pages
// go into one PDF. The floor, measured in the same run: the engine laying out and writing
// as PDF 20 000 plain pages, one detail band of 41 amount fields from rows in memory, no
// picture. Counters: the ratio; the figure's parts (data_ms: gathering to reading the
// command, layout_ms, pdf_ms) and the floor's laying out; the sizes of the PDF with the
// pictures and of the same run without them (each picture is stored once, so they differ
// by the two pictures).
// Run: QT_QPA_PLATFORM=offscreen build/bench/morwik_print_bench --benchmark_filter=Pit11
#include "Figures.h"
#include "GeneratedDb.h"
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

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int Employees = 10000;
constexpr int PlainFields = 41;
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
    double data = 0, layout = 0, pdf = 0; // seconds: gathering to reading, laying out, writing
};

// The figure's work for every employee, into one PDF.
Run formsOfEveryone(db::Database& d, core::DataEnvironment& de, const config::Stale& stale, const QString& pictures,
                    const QString& pdf)
{
    Run run;
    report::PageSet all;
    for (int prc = 1; prc <= Employees; ++prc) {
        report::DataSet rows;
        run.data += bench::secondsOf([&] {
            const tax::OkresPIT11 okres{prc, 2002, 1, 2002, 12};
            tax::BazaPIT11(d, stale, prc, tax::PobierzDane(d, okres), Today);
            core::DataCommand& command = de.command(QStringLiteral("PIT11"));
            rows = core::readDataSet(command);
            command.close();
        });
        run.layout += bench::secondsOf([&] {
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
    run.pdf = bench::secondsOf([&] { report::writePdf(all, pdf); });
    run.pages = int(all.pages.size());
    run.pdfBytes = QFileInfo(pdf).size();
    return run;
}

// The floor's layout: a page of 41 amount boxes in a grid, one detail band a page.
const report::Report& plainLayout()
{
    static const report::Report layout = [] {
        report::Report r(QStringLiteral("dtrKwoty"), QStringLiteral("Kwoty"));
        r.width = 10350;
        r.margins = QMargins((report::A4Twips.width() - 10350) / 2, (report::A4Twips.height() - 14685) / 2, 0, 0);
        report::Section& s = r.addSection(report::SectionKind::Detail, QStringLiteral("Detail"), 14685);
        for (int i = 0; i < PlainFields; ++i)
            s.add(report::Item::field(QStringLiteral("txtK%1").arg(i),
                                      {567 + (i % 4) * 2400, 800 + (i / 4) * 1200, 2200, 240},
                                      QStringLiteral("K%1").arg(i), QStringLiteral("# ##0.00"))
                      .withFont({QStringLiteral("Arial"), 9, true})
                      .aligned(report::Align::Right));
        r.validate();
        return r;
    }();
    return layout;
}

report::DataSet plainRows()
{
    std::vector<report::Column> columns;
    for (int i = 0; i < PlainFields; ++i)
        columns.push_back({QStringLiteral("K%1").arg(i), report::ColumnKind::Currency});
    report::RowSet rows(std::move(columns));
    for (int r = 0; r < 2 * Employees; ++r) {
        std::vector<db::Value> values;
        for (int i = 0; i < PlainFields; ++i)
            values.emplace_back(Currency::fromCents(std::int64_t(r) * 1000 + i * 37 + 12));
        rows.addRow(std::move(values));
    }
    return report::DataSet(std::move(rows));
}

void BM_Pit11Of10000AgainstPlainPages(benchmark::State& state)
{
    auto d = yearDatabase();
    core::DataEnvironment de(*d);
    config::Stale stale;
    config::UstawDomyslne(stale, QString());
    QTemporaryDir dir;
    const QString pictures = dir.filePath(QStringLiteral("Formularze"));
    const QString none = dir.filePath(QStringLiteral("BezObrazow"));
    QDir().mkpath(pictures);
    QDir().mkpath(none);
    formPicture(pictures + QStringLiteral("/PIT11_1.png"), {1626, 2313}, QStringLiteral("PIT-11 strona 1"));
    formPicture(pictures + QStringLiteral("/PIT11_2.png"), {1628, 2335}, QStringLiteral("PIT-11 strona 2"));
    const QString pdf = dir.filePath(QStringLiteral("pit11.pdf"));
    const report::DataSet plain = plainRows();

    double figure = 0, floor = 0, plainLayoutTime = 0;
    Run withPictures;
    for (auto _ : state) {
        const double f = bench::secondsOf([&] { withPictures = formsOfEveryone(*d, de, stale, pictures, pdf); });
        report::PageSet plainPages;
        const double laidOut = bench::secondsOf(
            [&] { plainPages = report::layOut(report::ReportRun(plainLayout()).setToday(Today), plain); });
        plainLayoutTime += laidOut;
        floor += laidOut + bench::secondsOf([&] { report::writePdf(plainPages, pdf); });
        figure += f;
        state.SetIterationTime(f);
    }
    const Run withoutPictures = formsOfEveryone(*d, de, stale, none, pdf);
    bench::figureAndFloor(state, figure, floor);
    state.counters["pages"] = withPictures.pages;
    state.counters["data_ms"] = withPictures.data * 1e3;
    state.counters["layout_ms"] = withPictures.layout * 1e3;
    state.counters["pdf_ms"] = withPictures.pdf * 1e3;
    state.counters["floor_layout_ms"] = plainLayoutTime * 1e3 / double(state.iterations());
    state.counters["pdf_MB"] = double(withPictures.pdfBytes) / 1e6;
    state.counters["pdf_without_pictures_MB"] = double(withoutPictures.pdfBytes) / 1e6;
}
BENCHMARK(BM_Pit11Of10000AgainstPlainPages)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
