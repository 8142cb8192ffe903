// The set-up tool's conversion of a file whose numbers another program stored as texts, at
// 10 000 employees with three years of months: the employee tables and every month's four
// tables rebuilt without declared kinds, each employee's number stored as the text '07'. The
// tool's run (its structure check left out, as BM_SetupToolOnACompleteFileAgainstCApi leaves
// it) is timed, and the largest the file's journal grew while it ran is watched (the disk
// space its one transaction needs beside the file). Figures for the README, no floor.
#include "GeneratedDb.h"
#include "Measure.h"
#include "app/DbSetup.h"
#include "db/Recordset.h"
#include "db/NumberKeys.h"
#include "employees/EmployeeSchema.h"
#include "payroll/MiesiacPlac.h"
#include "support/BezTypow.h"

#include <QFileInfo>
#include <QTextStream>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <thread>

namespace {

std::unique_ptr<db::Database> trzyLata(int n)
{
    return bench::cachedDatabase(QStringLiteral("months-%1-3").arg(n), [=] {
        return bench::employeesDatabase(n, [&](db::Database& d) {
            db::Recordset place, placen, placek;
            for (int rok = 2000; rok <= 2002; ++rok)
                for (int m = 1; m <= 12; ++m) {
                    payroll::UtworzMiesiac(d, place, placen, placek, rok, m);
                    if (rok == 2000 && m == 1) {
                        bench::fillMonth(d, rok, m, n);
                        continue;
                    }
                    db::Transaction t(d);
                    for (const db::MonthTable tabela : payroll::TabeleMiesiaca)
                        d.exec(QStringLiteral("INSERT INTO %1 SELECT * FROM %2")
                                   .arg(db::monthTableName(tabela, rok, m), db::monthTableName(tabela, 2000, 1)));
                    t.commit();
                }
        });
    });
}

qint64 rozmiar(const QString& path) { return QFileInfo(path).exists() ? QFileInfo(path).size() : 0; }

void BM_SetupConversionAt10000WithThreeYears(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        QString path;
        {
            path = trzyLata(10000)->path();
            // another program's rebuild: a connection of the program's without the door, which
            // would refuse the file once its first table holds the texts
            auto d = core::openProgramFile(path);
            for (const QString& t : employees::EmployeeTables)
                testdb::przebudujBezTypow(*d, t, {QStringLiteral("PRC_ID")}, QStringLiteral("printf('%02d', @)"));
            for (int rok = 2000; rok <= 2002; ++rok)
                for (int m = 1; m <= 12; ++m)
                    for (const db::MonthTable tabela : payroll::TabeleMiesiaca)
                        testdb::przebudujBezTypow(*d, db::monthTableName(tabela, rok, m), {QStringLiteral("PRC_ID")},
                                                  QStringLiteral("printf('%02d', @)"));
            d->exec(QStringLiteral("VACUUM"));
        }
        const qint64 plik = rozmiar(path);
        std::atomic<bool> koniec{false};
        std::atomic<qint64> dziennik{0};
        std::thread obserwator([&] {
            while (!koniec) {
                const qint64 teraz =
                    std::max(rozmiar(path + QStringLiteral("-wal")), rozmiar(path + QStringLiteral("-journal")));
                if (teraz > dziennik)
                    dziennik = teraz;
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
        QString wyjscie, bledy;
        int status = -1;
        state.ResumeTiming();
        const auto od = std::chrono::steady_clock::now();
        {
            QTextStream out(&wyjscie), err(&bledy);
            status = core::runDbSetup({QStringLiteral("morwik-db-setup"), path}, out, err, false);
        }
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - od).count();
        state.PauseTiming();
        koniec = true;
        obserwator.join();
        if (status != 0 || !wyjscie.contains(QStringLiteral("przeliczono")))
            state.SkipWithError(("the tool did not convert the file: " + wyjscie + bledy).toStdString().c_str());
        state.counters["tool_ms"] = ms;
        state.counters["file_mb"] = double(plik) / 1e6;
        state.counters["journal_peak_mb"] = double(dziennik) / 1e6;
        state.counters["file_after_mb"] = double(rozmiar(path)) / 1e6;
        QFile::remove(path);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SetupConversionAt10000WithThreeYears)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
