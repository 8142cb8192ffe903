// A payroll list at the size of a large employer, on a database file opened as the program
// opens it (GeneratedDb.h): a batch run putting 10 000 employees on one list of March
// (their four rows, the days of the month from the calendar, "Przepisz" and the
// recalculation with the income of January and February), beside the floor: the least work
// for the same rows, in the same file: what the batch reads of the personnel files, by key
// (one statement prepared once), and the four rows per employee that the batch wrote,
// inserted once each with their final values, through SQLite's C API in one transaction.
// Then the recalculation of every row of the month in the process that has just run the
// batch, at 1 000, 3 000 and 10 000 employees, beside the same recalculation in a fresh
// process on the finished month's file (this binary started again in the mode
// --recalculate-month): the batch must leave nothing behind that makes the next work on the
// month grow faster than the month.
// Each benchmark takes figure/floor pairs in turn and reports the median ratio of their
// processor times with its range and the load average (Measure.h); the peak of resident
// memory above the batch's start is a counter (peak_mb).
// Run: build/bench/morwik_bench --benchmark_filter='BatchOf|AfterBatch'
#include "GeneratedDb.h"
#include "Figures.h"
#include "Measure.h"
#include "Registers.h"
#include "config/Katalog.h"
#include "config/Stale.h"
#include "core/month/DostepPlac.h"
#include "db/MonthTables.h"
#include "db/SharedRecordsets.h"
#include "payroll/MiesiacPlac.h"
#include "employees/EmployeeSchema.h"
#include "payroll/calc/DodaniePracownika.h"
#include "payroll/calc/Przeliczenie.h"
#include "ui/Dialogs.h"

#include <QCoreApplication>
#include <QProcess>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <numeric>

namespace {

constexpr int Employees = 10000;

// Every question of the run is answered Yes (days counted, counts copied); the run asks
// each batch question once, so the count of questions stays small.
class YesDialogs : public ui::AnsweringDialogs {
public:
    YesDialogs() : AnsweringDialogs(ui::Answer::Yes) {}
};

// The components of the year: 1 to 5 in use (1 the base pay, 2 the bonus), minus 1.
void settings(config::Stale& stale, payroll::Skladniki& def)
{
    config::UstawDomyslne(stale, QString());
    stale.NrSklPlacaZas = 1;
    stale.NrSklPremiaProc = 2;
    for (int k = 1; k <= 5; ++k)
        def.AktSp[k] = def.BrSp[k] = def.ZusSp[k] = def.UbzdrSp[k] = true;
    def.AktSm[1] = true;
}

// The columns of PRACSK the batch takes amounts from: the plus components in use that are
// not the base pay or the bonus, and minus component 1 (PRACSK's column n holds component n,
// minus component j at 30 + j).
QStringList amountColumns()
{
    const auto cols = employees::employeeColumns(u"PRACSK");
    QStringList names;
    for (int n : {3, 4, 5, 31})
        names << QStringLiteral("sk.") + QString::fromUtf16(cols[std::size_t(n)].name);
    return names;
}

// "Przelicz" of every row of March, in one transaction; pass `pass` changes the results
// (the relief and a contribution rate), so that every row is written.
void recalculate(db::Database& d, db::SharedRecordsets& rs, config::Stale& stale, const payroll::Skladniki& def,
                 int employees, int pass)
{
    bench::NoDialogs none;
    stale.KwotaZmniejszajaca = Currency::fromUnits(400 + pass);
    stale.StawkaFEPrd = Currency::fromCents(20 + pass);
    const payroll::ListaWyliczen lista = payroll::OtworzListeWyliczen(d, 2002, 3, false, def, {});
    db::Transaction t(d);
    payroll::StanWyliczen stan;
    for (int id = 1; id <= employees; ++id)
        payroll::Przelicz1(d, rs, none, stale, lista, stan, id, QStringLiteral("A"), true);
    t.commit();
}

// The month's four tables emptied, and the log folded back into the file, so that the work
// measured next starts from the file as the program finds it at its start.
void emptyMonth(db::Database& d, int rok, int mies)
{
    for (const db::MonthTable m : payroll::TabeleMiesiaca)
        d.exec(QStringLiteral("DELETE FROM %1").arg(db::monthTableName(m, rok, mies)));
    sqlite3_exec(bench::handle(d), "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
}

// n employees, and their leaves and sick leaves of `lata` years up to 2002 (Registers.h) where
// `lata` is not 0.
std::unique_ptr<db::Database> employeesWithPeriods(int n, int lata)
{
    if (lata == 0)
        return bench::employeesDatabase(n);
    return bench::cachedDatabase(QStringLiteral("batch-periods-%1-%2").arg(n).arg(lata), [=] {
        return bench::employeesDatabase(n, [&](db::Database& d) { bench::periodsOfYears(d, n, lata); });
    });
}

// The year of the batch: n employees (with `lataOkresow` years of leaves and sick leaves),
// the months January to April of 2002, the general calendar of March (weekends off).
struct Rok {
    explicit Rok(int n, int lataOkresow = 0) : n(n), d(employeesWithPeriods(n, lataOkresow)), numery(std::size_t(n))
    {
        for (int m : {1, 2, 3, 4})
            payroll::UtworzMiesiac(*d, rs.rsPLACE, rs.rsPLACEN, rs.rsPLACEK, 2002, m);
        QStringList days, marks;
        std::vector<db::Value> codes{0, 2002, 3};
        for (int day = 1; day <= 31; ++day) {
            days << QStringLiteral("Dz%1").arg(day);
            marks << QStringLiteral("?");
            codes.push_back(QDate(2002, 3, day).dayOfWeek() >= 6 ? 1 : 0);
        }
        d->exec(QStringLiteral("INSERT INTO KALENDARZ (PrcId, Rok, Mies, %1) VALUES (?, ?, ?, %2)")
                    .arg(days.join(u','), marks.join(u',')),
                codes);
        settings(stale, def);
        std::iota(numery.begin(), numery.end(), 1);
    }
    // March emptied and opened, as the list window has it before the run.
    void emptyMarch()
    {
        for (db::Recordset* r : {&rs.rsPLA, &rs.rsPLB, &rs.rsPLS, &rs.rsPLD})
            r->close();
        emptyMonth(*d, 2002, 3);
        core::OtworzMiesiacPlac(*d, rs, 2002, 3);
    }
    // Every employee put on list A of the open March by the batch run.
    std::size_t batch(YesDialogs& dialogs)
    {
        const payroll::ListaDodawania lista{2002, 3, QStringLiteral("A"), false, def, kopia};
        std::optional<bool> odpZasilki;
        absences::OdpowiedziDni odpDni;
        payroll::StanWyliczen stan;
        return payroll::DodajWsadowo(*d, rs, dialogs, stale, lista, odpZasilki, odpDni, stan, numery).size();
    }
    int n;
    std::unique_ptr<db::Database> d;
    db::SharedRecordsets rs;
    config::Stale stale;
    payroll::Skladniki def;
    payroll::SkladnikiMiesiaca kopia;
    std::vector<int> numery;
    int passes = 0;
};

// The floor of the batch: the personnel values the batch uses read by key, the calendar's
// month read once, and the rows the batch wrote (`written`, March's four tables) inserted
// once each with their values into the same tables of April, in one transaction.
void batchFloor(db::Database& d, int employees, const std::vector<bench::PlainTable>& written)
{
    d.runControl(QStringLiteral("BEGIN"));
    const QByteArray personnel =
        QStringLiteral("SELECT dp.Naz, dp.Imie_1, pr.Kup, pr.us_id, pr.etat, pr.etat2, pr.czy_ulga, pr.czy_2progi, "
                       "pr.czy_kuz, pr.doch_start, pr.gr_pod, pr.placa_zas, pr.Premia_pr, pr.umowa_od, z.Fp, z.gsp, "
                       "z.PPE, z.wsk_fe, z.wsk_fr, z.wsk_fc, z.wsk_ubzdr, z.il_z_rodz, z.il_z_piel, z.il_z_wych, "
                       "sk.dod, sk.pot, %1 FROM PRACDP dp JOIN PRACPR pr ON pr.PRC_ID = dp.PRC_ID "
                       "JOIN PRACZUS z ON z.PRC_ID = dp.PRC_ID JOIN PRACSK sk ON sk.PRC_ID = dp.PRC_ID "
                       "WHERE dp.PRC_ID = ?")
            .arg(amountColumns().join(u','))
            .toUtf8();
    sqlite3_stmt* st = bench::prepareOn(d, personnel.constData());
    std::int64_t sum = 0;
    for (int id = 1; id <= employees; ++id) {
        sqlite3_bind_int(st, 1, id);
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int i = 0; i < sqlite3_column_count(st); ++i)
                sum += sqlite3_column_type(st, i) == SQLITE_INTEGER ? sqlite3_column_int64(st, i)
                                                                    : sqlite3_column_bytes(st, i);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    st = bench::prepareOn(d, "SELECT * FROM KALENDARZ WHERE PrcId = 0 AND Rok = 2002 AND Mies = 3");
    while (sqlite3_step(st) == SQLITE_ROW)
        sum += sqlite3_column_int64(st, 3);
    sqlite3_finalize(st);
    benchmark::DoNotOptimize(sum);

    const char* const April[] = {"PLA200204", "PLB200204", "PLS200204", "PLD200204"};
    for (std::size_t t = 0; t < written.size(); ++t) {
        std::string names, marks;
        for (const std::string& col : written[t].columns) {
            names += (names.empty() ? "" : ",") + col;
            marks += marks.empty() ? "?" : ",?";
        }
        const std::string sql = "INSERT INTO " + std::string(April[t]) + " (" + names + ") VALUES (" + marks + ")";
        st = bench::prepareOn(d, sql.c_str());
        for (const bench::PlainRow& row : written[t].rows) {
            for (std::size_t i = 0; i < row.values.size(); ++i)
                bench::bindPlain(st, int(i) + 1, row.values[i]);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
    }
    d.runControl(QStringLiteral("COMMIT"));
}

void BM_BatchOf10000AgainstCApi(benchmark::State& state)
{
    Rok rok(Employees);
    bench::Times figure, floor;
    bench::Pairs pairs;
    int asked = 0;
    double peak = 0;
    std::size_t added = 0;
    for (auto _ : state) {
        YesDialogs dialogs;
        rok.emptyMarch();
        const double start = bench::residentMb();
        bench::resetPeak();
        const bench::Times f = bench::timesOf([&] { added = rok.batch(dialogs); }, bench::Step::Figure);
        peak = std::max(peak, bench::peakMb() - start);
        asked = int(dialogs.asked.size());
        std::vector<bench::PlainTable> written;
        for (const db::MonthTable m : payroll::TabeleMiesiaca)
            written.push_back(bench::readPlainTable(*rok.d, db::monthTableName(m, 2002, 3)));
        emptyMonth(*rok.d, 2002, 4);
        const bench::Times g = bench::timesOf([&] { batchFloor(*rok.d, Employees, written); }, bench::Step::Floor);
        figure += f;
        floor += g;
        pairs.add(f, g);
        state.SetIterationTime(f.wall);
    }
    bench::figureFloorAndGoal(state, figure, floor, 3);
    pairs.report(state);
    state.counters["added"] = double(added);
    state.counters["questions"] = asked;
    state.counters["peak_mb"] = peak;
}
BENCHMARK(BM_BatchOf10000AgainstCApi)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(7));

// The rows of March's four tables, in the order of the employees.
std::vector<std::vector<db::Value>> marchRows(db::Database& d)
{
    std::vector<std::vector<db::Value>> rows;
    for (const db::MonthTable m : payroll::TabeleMiesiaca)
        for (auto& w :
             d.query(QStringLiteral("SELECT * FROM %1 ORDER BY PRC_ID, LISTA").arg(db::monthTableName(m, 2002, 3))))
            rows.push_back(std::move(w));
    return rows;
}

// The batch over employees whose leave and sick-leave registers hold three years (2000 to
// 2002) against the same batch over the registers of 2002 alone: the batch reads each
// employee's periods of March and of the year, and may not grow with the years before.
void BM_BatchAddOnThreeYearsOfPeriodsAgainstOneYear(benchmark::State& state)
{
    Rok trzy(Employees, 3), jeden(Employees, 1);
    bench::Times figure, floor;
    for (auto _ : state) {
        YesDialogs naTrzech, naJednym;
        trzy.emptyMarch();
        jeden.emptyMarch();
        bench::Times f;
        bench::inTurn([&] { f = bench::timesOf([&] { trzy.batch(naTrzech); }, bench::Step::Figure); },
                      [&] { floor += bench::timesOf([&] { jeden.batch(naJednym); }, bench::Step::Floor); });
        figure += f;
        state.SetIterationTime(f.wall);
        if (marchRows(*trzy.d) != marchRows(*jeden.d) || naTrzech.asked != naJednym.asked) {
            state.SkipWithError("the batch wrote other rows over the two registers");
            return;
        }
    }
    bench::figureFloorAndGoal(state, figure, floor, 1.10);
}
BENCHMARK(BM_BatchAddOnThreeYearsOfPeriodsAgainstOneYear)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::iterations(3));

// The same recalculation in a fresh process: this binary in the mode --recalculate-month on
// the finished month's file; its processor time of the recalculation (the month opened
// first, as the process that ran the batch has it open).
std::optional<bench::Times> recalculatedInFreshProcess(const QString& path, int employees, int pass)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--recalculate-month"), path, QString::number(employees), QString::number(pass)});
    if (!p.waitForFinished(600000) || p.exitCode() != 0)
        return std::nullopt;
    const QList<QByteArray> v = p.readAllStandardOutput().simplified().split(' ');
    if (v.size() != 2)
        return std::nullopt;
    return bench::Times{v[0].toDouble(), v[1].toDouble()};
}

void BM_RecalculationAfterBatchAgainstAFreshMonth(benchmark::State& state)
{
    Rok rok(int(state.range(0)));
    bench::Times figure, floor;
    bench::Pairs pairs;
    for (auto _ : state) {
        YesDialogs dialogs;
        rok.emptyMarch();
        rok.batch(dialogs);
        const bench::Times f = bench::timesOf(
            [&] { recalculate(*rok.d, rok.rs, rok.stale, rok.def, rok.n, ++rok.passes); }, bench::Step::Figure);
        const auto g = recalculatedInFreshProcess(rok.d->path(), rok.n, ++rok.passes);
        if (!g) {
            state.SkipWithError("the fresh process did not report (morwik_bench --recalculate-month)");
            return;
        }
        figure += f;
        floor += *g;
        pairs.add(f, *g);
        state.SetIterationTime(f.wall);
    }
    bench::figureFloorAndGoal(state, figure, floor, 1.5);
    pairs.report(state);
}
BENCHMARK(BM_RecalculationAfterBatchAgainstAFreshMonth)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::iterations(5));

} // namespace

namespace bench {

int recalculateMonth(const QStringList& args)
{
    if (args.size() != 3)
        return 2;
    auto d = openAsProgram(args[0]);
    db::SharedRecordsets rs;
    config::Stale stale;
    payroll::Skladniki def;
    settings(stale, def);
    core::OtworzMiesiacPlac(*d, rs, 2002, 3);
    const Times t = timesOf([&] { recalculate(*d, rs, stale, def, args[1].toInt(), args[2].toInt()); }, Step::Floor);
    std::printf("%.9f %.9f\n", t.wall, t.cpu);
    return 0;
}

} // namespace bench
