// The detailed payroll list of a month of 10 000 employees on one list, six lines each
// (no pay component in use): DrukujListePlac printing without preview, i.e. the DRUKLP
// fill, the shaped command's rows, laying out and a PDF written into a temporary file. The
// figure is measured beside its floor in the same run: the engine printing 10 000 plain
// rows (one detail band of eight fields, two texts and six amounts under the amount mask)
// read through a command, laid out and written as a PDF. The ratio is a counter.
// Run: QT_QPA_PLATFORM=offscreen build/bench/morwik_print_bench --benchmark_filter=PayrollList
#include "Figures.h"
#include "GeneratedDb.h"
#include "core/AppContext.h"
#include "core/DataEnvironment.h"
#include "core/ReportData.h"
#include "db/SharedRecordsets.h"
#include "payroll/print/WydrukiPlac.h"
#include "report/Layouter.h"
#include "report/Painter.h"
#include "report/PrinterAccess.h"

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

// The printer: the pages written as a PDF.
class PdfPrinter : public report::PrinterAccess {
public:
    explicit PdfPrinter(QString path) : path_(std::move(path)) {}
    QString defaultPrinter() const override { return QStringLiteral("PDF"); }
    bool print(const report::PageSet& pages, report::PageRange range) override
    {
        this->pages = int(pages.pages.size());
        return report::writePdf(pages, path_, range);
    }
    int pages = 0;

private:
    QString path_;
};

std::unique_ptr<db::Database> monthDatabase()
{
    auto d = bench::employeesDatabase(Employees);
    db::SharedRecordsets rs;
    payroll::UtworzMiesiac(*d, rs.rsPLACE, rs.rsPLACEN, rs.rsPLACEK, 2002, 3);
    bench::fillMonth(*d, 2002, 3, Employees);
    QStringList zero;
    for (int n = 1; n <= 30; ++n)
        zero << QStringLiteral("SP_%1 = 0").arg(n);
    d->exec(QStringLiteral("UPDATE PLS200203 SET ") + zero.join(QStringLiteral(", ")));
    return d;
}

std::unique_ptr<db::Database> plainDatabase()
{
    auto d = db::Database::openMemory();
    d->Polecenie(QStringLiteral("CREATE TABLE WIERSZE (T1 TEXT(30), T2 TEXT(30), K1 CURRENCY, K2 CURRENCY, "
                                "K3 CURRENCY, K4 CURRENCY, K5 CURRENCY, K6 CURRENCY)"));
    db::Transaction t(*d);
    for (int i = 0; i < Employees; ++i) {
        std::vector<db::Value> v{QStringLiteral("Nowak %1").arg(i), QStringLiteral("Łukasz")};
        for (int k = 1; k <= 6; ++k)
            v.emplace_back(Currency::fromCents(123456 + i * k));
        d->exec(QStringLiteral("INSERT INTO WIERSZE VALUES (?, ?, ?, ?, ?, ?, ?, ?)"), v);
    }
    t.commit();
    return d;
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
        r.margins = {567, 1440, 567, 1440};
        report::Section& d = r.addSection(report::SectionKind::Detail, QStringLiteral("Detail"), 227);
        const char* columns[] = {"T1", "T2", "K1", "K2", "K3", "K4", "K5", "K6"};
        for (int i = 0; i < 8; ++i)
            d.add(report::Item::field(QStringLiteral("Pole%1").arg(i), {i * 1300, 0, 1300, 227},
                                      QString::fromLatin1(columns[i]),
                                      i < 2 ? QString() : QStringLiteral("# ##0,00 \"zł\""))
                      .aligned(i < 2 ? report::Align::Left : report::Align::Right));
        r.validate();
        return r;
    }();
    return layout;
}

void BM_PayrollListAgainstPlainRows(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("lista.pdf"));
    PrintDialogs dialogs;
    core::AppContext ctx;
    ctx.Polaczenie = monthDatabase();
    ctx.dialogs = &dialogs;
    ctx.dataEnv = std::make_unique<core::DataEnvironment>(ctx.db());
    auto printer = std::make_shared<PdfPrinter>(pdf);
    ctx.drukarka = printer;
    ctx.zegar.setToday(QDate(2002, 4, 2));
    ctx.stale.DrukResztaBezPodgladu = true;
    auto plain = plainDatabase();
    core::DataCommand rows(*plain, plainCommand());
    double figure = 0, floor = 0;
    for (auto _ : state) {
        const double f = bench::secondsOf([&] { payroll::DrukujListePlac(ctx, 2002, 3, QStringLiteral(" ")); });
        floor += bench::secondsOf([&] {
            report::writePdf(
                report::layOut(report::ReportRun(plainLayout()).setToday({2002, 4, 2}), core::readDataSet(rows)), pdf);
        });
        figure += f;
        state.SetIterationTime(f);
    }
    state.counters["pages"] = printer->pages;
    state.counters["lines"] = double(ctx.db().scalar(QStringLiteral("SELECT COUNT(*) FROM DRUKLP")).toInt());
    bench::figureAndFloor(state, figure, floor);
}
BENCHMARK(BM_PayrollListAgainstPlainRows)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
