// The employee window (frmPrac) opened at 10 000 employees as the clerk meets it: a fresh
// process, the file opened as the program opens it and the five employee recordsets read as
// the start reads them (untimed), then the window made, filled and shown (timed). Where
// another desk committed since the five were read, it reads its list from the file and the
// employee it shows, not the five tables: the first figure is an opening with no commit of
// another desk (nothing read again), the second one after another desk's commit. Beside
// each, the floor: the same list of employees (number and name) read through SQLite's C API
// into a tree widget of its own, sorted by number and shown. No goal in time or
// instructions: the window's own widgets and its first employee's page are more than the
// floor shows; the count of the first figure is held to the same benchmark built on the code
// before the re-read at each opening (70cf20a, see README.md). The third figure holds the
// opening after another desk's commit to the same opening at one desk.
#include "GeneratedDb.h"
#include "Measure.h"
#include "app/StartRecordsets.h"
#include "core/AppContext.h"
#include "employees/ui/frmPrac.h"
#include "support/AnsweringDialogs.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTreeWidget>

namespace {

constexpr int Employees = 10000;

// The floor: the list the window shows, read through the C API and shown.
void listShown(db::Database& d)
{
    QTreeWidget list;
    list.setColumnCount(2);
    QList<QTreeWidgetItem*> items;
    items.reserve(Employees);
    sqlite3_stmt* st = bench::prepareOn(d, "SELECT PRC_ID, Naz, Imie_1 FROM PRACDP ORDER BY PRC_ID");
    while (sqlite3_step(st) == SQLITE_ROW) {
        auto* item = new QTreeWidgetItem;
        item->setText(0, QStringLiteral("%1").arg(sqlite3_column_int(st, 0), 3, 10, QLatin1Char('0')));
        const auto text = [&](int i) {
            return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                     sqlite3_column_bytes(st, i));
        };
        item->setText(1, text(1) + QLatin1Char(' ') + text(2));
        items.append(item);
    }
    sqlite3_finalize(st);
    list.addTopLevelItems(items);
    list.setCurrentItem(items.isEmpty() ? nullptr : items.front());
    list.show();
    QApplication::processEvents();
}

// `anotherDesk`: another connection commits a change of one employee between the start's
// reading and the opening.
void employeeWindow(benchmark::State& state, bool anotherDesk)
{
    core::AppContext ctx;
    ui::AnsweringDialogs dialogs(ui::Answer::Yes);
    ctx.dialogs = &dialogs;
    ctx.Polaczenie =
        bench::cachedDatabase(QStringLiteral("employees-10000"), [] { return bench::employeesDatabase(Employees); });
    core::OtworzStartoweRecordsety(ctx);
    if (anotherDesk) {
        auto other = bench::openedAsTheStartOpensIt(ctx.db().path());
        other->exec(QStringLiteral("UPDATE PRACDP SET miasto = ? WHERE PRC_ID = ?"), {QStringLiteral("Radom"), 17});
    }
    bench::Times figure, floor;
    for (auto _ : state) {
        std::unique_ptr<employees::frmPrac> w;
        const auto figureStep = [&] {
            figure += bench::timesOf(
                [&] {
                    w = std::make_unique<employees::frmPrac>(ctx, 0);
                    w->show();
                    QApplication::processEvents();
                },
                bench::Step::Figure);
        };
        const auto floorStep = [&] { floor += bench::timesOf([&] { listShown(ctx.db()); }, bench::Step::Floor); };
        bench::inTurn(figureStep, floorStep);
        if (w->IloscPrac() != Employees) {
            state.SkipWithError("the window does not list every employee");
            return;
        }
        state.SetIterationTime(figure.wall);
    }
    bench::figureFloorAndGoal(state, figure, floor, 0);
}

void BM_EmployeeWindowAgainstItsList(benchmark::State& state) { employeeWindow(state, false); }
BENCHMARK(BM_EmployeeWindowAgainstItsList)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_EmployeeWindowAfterAnotherDesksCommitAgainstItsList(benchmark::State& state) { employeeWindow(state, true); }
BENCHMARK(BM_EmployeeWindowAfterAnotherDesksCommitAgainstItsList)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The opening after another desk's commit against the same opening at one desk, at `n`
// employees (state.range(0)): two contexts on one file, each with the five employee
// recordsets read as the start reads them (untimed); between the two readings another desk
// commits a change of one employee, so that the first context (the figure's) opens after a
// commit and the second (the floor's) with none since its reading. Before the pair, a window
// is opened and closed on a file of ten employees (untimed), so that neither step pays what
// the first window of a process meets (the style, the fonts, the form's first build). Goal:
// 1,2 in instructions.
void BM_EmployeeWindowAfterACommitAgainstOneDesk(benchmark::State& state)
{
    const int employees = int(state.range(0));
    ui::AnsweringDialogs dialogs(ui::Answer::Yes);
    const auto started = [&](core::AppContext& ctx, std::unique_ptr<db::Database> d) {
        ctx.dialogs = &dialogs;
        ctx.Polaczenie = std::move(d);
        core::OtworzStartoweRecordsety(ctx);
    };
    {
        core::AppContext warm;
        started(warm,
                bench::cachedDatabase(QStringLiteral("employees-10"), [] { return bench::employeesDatabase(10); }));
        employees::frmPrac w(warm, 0);
        w.show();
        QApplication::processEvents();
    }
    core::AppContext afterACommit, oneDesk;
    started(afterACommit, bench::cachedDatabase(QStringLiteral("employees-%1").arg(employees),
                                                [&] { return bench::employeesDatabase(employees); }));
    {
        auto other = bench::openedAsTheStartOpensIt(afterACommit.db().path());
        other->exec(QStringLiteral("UPDATE PRACDP SET miasto = ? WHERE PRC_ID = ?"), {QStringLiteral("Radom"), 1});
    }
    started(oneDesk, bench::openAsProgram(afterACommit.db().path()));
    bench::Times figure, floor;
    for (auto _ : state) {
        std::unique_ptr<employees::frmPrac> a, b;
        const auto opened = [](core::AppContext& ctx, std::unique_ptr<employees::frmPrac>& w) {
            w = std::make_unique<employees::frmPrac>(ctx, 0);
            w->show();
            QApplication::processEvents();
        };
        bench::inTurn([&] { figure += bench::timesOf([&] { opened(afterACommit, a); }, bench::Step::Figure); },
                      [&] { floor += bench::timesOf([&] { opened(oneDesk, b); }, bench::Step::Floor); });
        if (a->IloscPrac() != employees || b->IloscPrac() != employees) {
            state.SkipWithError("the window does not list every employee");
            return;
        }
        if (a->findChild<QLineEdit*>(QStringLiteral("txt_1_miasto"))->text() != QLatin1String("Radom")) {
            state.SkipWithError("the window opened after the commit does not show it");
            return;
        }
        state.SetIterationTime(figure.wall);
    }
    bench::figureFloorAndGoal(state, figure, floor, 1.2);
}
BENCHMARK(BM_EmployeeWindowAfterACommitAgainstOneDesk)
    ->Arg(10000)
    ->Arg(30000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
