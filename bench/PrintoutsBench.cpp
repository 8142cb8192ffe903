// The attendance list at the size of a large employer: 10 000 employees for a 31-day month,
// 2 500 pages of 31 day rows. The figure (filling LSTOBEC/LSTOBEC2, reading the shaped
// command, laying out and writing the PDF into a temporary file) is measured beside its
// floor in the same run: the engine printing 77 500 plain rows of five fields read through
// a command, laid out one row to a band and written to a PDF the same way. The ratio is a
// counter. The databases are files opened as the program opens them (GeneratedDb.h).
// Run: QT_QPA_PLATFORM=offscreen build/bench/morwik_print_bench
#include "GeneratedDb.h"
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
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

constexpr int Employees = 10000;
constexpr int DayRows = Employees / 4 * 31; // 77 500

template <class F>
double secondsOf(F&& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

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

// The floor's table, command and layout: five fields a row, one row to a band.
std::unique_ptr<db::Database> plainDatabase()
{
    return bench::fileDatabase([](db::Database& d) {
        d.Polecenie(QStringLiteral("CREATE TABLE WIERSZE (A SHORT, B SHORT, C TEXT(20), D TEXT(20), E TEXT(5))"));
        db::Transaction t(d);
        for (int i = 0; i < DayRows; ++i)
            d.exec(QStringLiteral("INSERT INTO WIERSZE VALUES (?, ?, ?, ?, ?)"),
                   {i / 31 + 1, i % 31 + 1, QStringLiteral("Łukasz"), QStringLiteral("Nowak %1").arg(i),
                    i % 7 < 2 ? "WOLNY" : ""});
        t.commit();
    });
}

const core::CommandDef& plainCommand()
{
    static const core::CommandDef def{
        .index = 1, .name = QStringLiteral("Wiersze"), .baseText = QStringLiteral("SELECT * FROM WIERSZE")};
    return def;
}

const report::Report& plainLayout()
{
    static const report::Report layout = [] {
        report::Report r(QStringLiteral("dtrWiersze"), QStringLiteral("Wiersze"));
        r.margins = {1000, 1000, 1000, 1000};
        report::Section& d =
            r.addSection(report::SectionKind::Detail, QStringLiteral("Detail"), report::twipsFromCm(0.7));
        const char* columns[] = {"A", "B", "C", "D", "E"};
        for (int i = 0; i < 5; ++i)
            d.add(report::Item::box(QStringLiteral("Box%1").arg(i), {i * 1900, 0, 1900, report::twipsFromCm(0.7)}))
                .add(report::Item::field(QStringLiteral("Pole%1").arg(i), {i * 1900, 80, 1900, 240},
                                         QString::fromLatin1(columns[i]))
                         .aligned(report::Align::Center));
        r.validate();
        return r;
    }();
    return layout;
}

void BM_AttendanceListAgainstPlainRows(benchmark::State& state)
{
    auto attendance = attendanceDatabase();
    auto plain = plainDatabase();
    core::DataEnvironment de(*attendance);
    core::DataCommand rows(*plain, plainCommand());
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("lista.pdf"));
    int pages = 0;
    double figure = 0, floor = 0;
    for (auto _ : state) {
        const double f = secondsOf([&] {
            hrdocs::WypelnijListeObecnosci(*attendance, 10, 2001, false);
            const report::PageSet set =
                report::layOut(report::ReportRun(hrdocs::dtrLstObecnosci()).setToday({2001, 10, 1}),
                               core::readDataSet(de.command(QStringLiteral("LstObecnosci"))));
            pages = int(set.pages.size());
            report::writePdf(set, pdf);
        });
        floor += secondsOf([&] {
            const report::PageSet set =
                report::layOut(report::ReportRun(plainLayout()).setToday({2001, 10, 1}), core::readDataSet(rows));
            report::writePdf(set, pdf);
        });
        figure += f;
        state.SetIterationTime(f);
    }
    state.counters["pages"] = pages;
    state.counters["figure_ms"] = figure * 1000 / double(state.iterations());
    state.counters["floor_ms"] = floor * 1000 / double(state.iterations());
    state.counters["ratio"] = figure / floor;
}
BENCHMARK(BM_AttendanceListAgainstPlainRows)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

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
