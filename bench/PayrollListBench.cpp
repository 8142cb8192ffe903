// A payroll list at the size of a large employer: a batch run putting 10 000 employees on
// one list of March (their four rows, the days of the month, the recalculation with the
// income of January and February), beside the floor: the same four rows per employee
// written through SQLite's C API in one transaction. Run: build/bench/morwik_bench
// --benchmark_filter=BatchOf10000
#include "GeneratedDb.h"
#include "Figures.h"
#include "config/Katalog.h"
#include "config/Stale.h"
#include "core/month/DostepPlac.h"
#include "db/MonthTables.h"
#include "db/SharedRecordsets.h"
#include "payroll/MiesiacPlac.h"
#include "payroll/calc/DodaniePracownika.h"
#include "ui/Dialogs.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <numeric>

namespace {

constexpr int Employees = 10000;

// Every question of the run is answered Yes (days counted, counts copied); the run asks
// each batch question once, so the count of questions stays small.
class YesDialogs : public ui::Dialogs {
public:
    ui::Answer message(const QString&, ui::Icon, ui::Buttons, const QString&) override
    {
        ++asked;
        return ui::Answer::Yes;
    }
    std::optional<QString> inputBox(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<QString> openFileName(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<QString> saveFileName(const QString&, const QString&, const QString&, bool) override { return {}; }
    std::optional<QString> existingDirectory(const QString&, const QString&) override { return {}; }
    int popupMenu(const QStringList&, QWidget*, const QList<int>&) override { return -1; }
    void beginWait() override {}
    void endWait() override {}
    int exec(QDialog&) override { return 0; }
    int asked = 0;
};

// The month tables' rows written the plain way: one prepared insert per table with every
// column bound, in one transaction.
void writePlain(db::Database& d, int rok, int mies)
{
    sqlite3* c = bench::handle(d);
    sqlite3_exec(c, "BEGIN", nullptr, nullptr, nullptr);
    for (const db::MonthTable m : payroll::TabeleMiesiaca) {
        const auto cols = payroll::kolumnyMiesiaca(m);
        QStringList names, marks;
        for (const auto& k : cols) {
            names << k.name;
            marks << QStringLiteral("?");
        }
        const QByteArray sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(db::monthTableName(m, rok, mies), names.join(u','), marks.join(u','))
                                   .toUtf8();
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(c, sql.constData(), -1, &st, nullptr);
        for (int id = 1; id <= Employees; ++id) {
            for (int i = 0; i < int(cols.size()); ++i) {
                const QString& n = cols[std::size_t(i)].name;
                if (n.compare(QStringLiteral("PRC_ID"), Qt::CaseInsensitive) == 0)
                    sqlite3_bind_int(st, i + 1, id);
                else if (n.compare(QStringLiteral("LISTA"), Qt::CaseInsensitive) == 0)
                    sqlite3_bind_text(st, i + 1, "A", 1, SQLITE_STATIC);
                else if (n == u"NAZ" || n == u"IMIE")
                    sqlite3_bind_text(st, i + 1, "Nowak", 5, SQLITE_STATIC);
                else
                    sqlite3_bind_int64(st, i + 1, id * 100);
            }
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
    }
    sqlite3_exec(c, "COMMIT", nullptr, nullptr, nullptr);
}

void emptyMonth(db::Database& d, int rok, int mies)
{
    for (const db::MonthTable m : payroll::TabeleMiesiaca)
        d.exec(QStringLiteral("DELETE FROM %1").arg(db::monthTableName(m, rok, mies)));
}

void BM_BatchOf10000AgainstCApi(benchmark::State& state)
{
    auto d = bench::employeesDatabase(Employees);
    db::SharedRecordsets rs;
    for (int m : {1, 2, 3, 4})
        payroll::UtworzMiesiac(*d, rs.rsPLACE, rs.rsPLACEN, rs.rsPLACEK, 2002, m);
    config::Stale stale;
    config::UstawDomyslne(stale, QString());
    stale.NrSklPlacaZas = 1;
    stale.NrSklPremiaProc = 2;
    payroll::Skladniki def;
    for (int n = 1; n <= 5; ++n)
        def.AktSp[n] = def.BrSp[n] = def.ZusSp[n] = def.UbzdrSp[n] = true;
    def.AktSm[1] = true;
    payroll::SkladnikiMiesiaca kopia;
    std::vector<int> numery(Employees);
    std::iota(numery.begin(), numery.end(), 1);

    double figure = 0, floor = 0;
    int asked = 0;
    std::size_t added = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (db::Recordset* r : {&rs.rsPLA, &rs.rsPLB, &rs.rsPLS, &rs.rsPLD})
            r->close();
        emptyMonth(*d, 2002, 3);
        emptyMonth(*d, 2002, 4);
        state.ResumeTiming();
        YesDialogs dialogs;
        const double f = bench::secondsOf([&] {
            core::OtworzMiesiacPlac(*d, rs, 2002, 3);
            const payroll::ListaDodawania lista{2002, 3, QStringLiteral("A"), false, def, kopia};
            std::optional<bool> odpZasilki;
            absences::OdpowiedziDni odpDni;
            payroll::StanWyliczen stan;
            added = payroll::DodajWsadowo(*d, rs, dialogs, stale, lista, odpZasilki, odpDni, stan, numery).size();
        });
        asked = dialogs.asked;
        floor += bench::secondsOf([&] { writePlain(*d, 2002, 4); });
        figure += f;
        state.SetIterationTime(f);
    }
    bench::figureAndFloor(state, figure, floor);
    state.counters["added"] = double(added);
    state.counters["questions"] = asked;
}
BENCHMARK(BM_BatchOf10000AgainstCApi)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
