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
#include "db/Storage.h"
#include "employees/EmployeeSchema.h"
#include "payroll/MiesiacPlac.h"
#include "support/BezTypow.h"

#include <QFileInfo>
#include <QProcess>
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

// 10 000 employees with the three months of the first quarter of 2002.
std::unique_ptr<db::Database> trzyMiesiace(int n)
{
    return bench::cachedDatabase(QStringLiteral("months-%1-q1").arg(n), [=] {
        return bench::employeesDatabase(n, [&](db::Database& d) {
            db::Recordset place, placen, placek;
            for (int m = 1; m <= 3; ++m) {
                payroll::UtworzMiesiac(d, place, placen, placek, 2002, m);
                if (m == 1) {
                    bench::fillMonth(d, 2002, m, n);
                    continue;
                }
                db::Transaction t(d);
                for (const db::MonthTable tabela : payroll::TabeleMiesiaca)
                    d.exec(QStringLiteral("INSERT INTO %1 SELECT * FROM %2")
                               .arg(db::monthTableName(tabela, 2002, m), db::monthTableName(tabela, 2002, 1)));
                t.commit();
            }
        });
    });
}

// Every row of the file as the sqlite3 shell's .dump writes it, sorted (the order of the
// list's rows aside).
QStringList zrzutPowloki(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {path, QStringLiteral(".dump")});
    p.waitForFinished(-1);
    QStringList wiersze = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'));
    wiersze.sort();
    return wiersze;
}

// The tool's conversion of 10 000 employees with three months (the five employee tables and
// the months' twelve tables rebuilt by another program without declared kinds, every PRC_ID
// stored as '07'), its structure check apart, against the same rebuild the sqlite3 shell makes
// of a script (run on SQLite's C API, as the shell runs it) in one transaction on a copy of the
// same file: each converted table made under a work name
// with the definition the tool gave it, its rows copied (SQLite's affinity makes '07' the
// number), the table dropped, the copy renamed, the table's indexes made again, in the same
// journal and with the same durability (synchronous FULL). Both files are then the same by
// .dump.
void BM_SetupConversionAgainstSqliteShell(benchmark::State& state)
{
    for (auto _ : state) {
        QString sciezka, kopia;
        QStringList tabele = employees::EmployeeTables;
        for (int m = 1; m <= 3; ++m)
            for (const db::MonthTable tabela : payroll::TabeleMiesiaca)
                tabele << db::monthTableName(tabela, 2002, m);
        {
            auto d = trzyMiesiace(10000);
            sciezka = d->path();
            for (const QString& t : tabele)
                testdb::przebudujBezTypow(*d, t, {QStringLiteral("PRC_ID")}, QStringLiteral("printf('%02d', @)"));
            d->exec(QStringLiteral("VACUUM"));
        }
        kopia = sciezka + QStringLiteral(".powloka.mdb");
        QFile::remove(kopia);
        QFile::copy(sciezka, kopia);
        QString wyjscie, bledy;
        int status = -1, powloka = -1;
        bench::Times f, fl;
        const auto narzedzie = [&] {
            f = bench::timesOf(
                [&] {
                    QTextStream out(&wyjscie), err(&bledy);
                    status = core::runDbSetup({QStringLiteral("morwik-db-setup"), sciezka}, out, err, false);
                },
                bench::Step::Figure);
        };
        // the shell's script: each table as the tool left it (its definition and indexes)
        const auto skrypt = [&] {
            QStringList s{QStringLiteral("PRAGMA synchronous = FULL;"), QStringLiteral("BEGIN;")};
            const bench::PlainConnection c(sciezka);
            for (const QString& t : tabele) {
                QStringList kolumny;
                QString definicja;
                QStringList indeksy;
                bench::Prepared info(c, QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(t));
                while (sqlite3_step(info) == SQLITE_ROW)
                    kolumny << db::detail::quoteIdent(
                        QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info, 0))));
                bench::Prepared lista(c, QStringLiteral("SELECT type, sql FROM sqlite_master WHERE tbl_name = '%1' "
                                                        "AND sql IS NOT NULL")
                                             .arg(t));
                while (sqlite3_step(lista) == SQLITE_ROW) {
                    const QString sql = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(lista, 1)));
                    if (QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(lista, 0))) == u"table")
                        definicja = sql;
                    else
                        indeksy << sql + QLatin1Char(';');
                }
                const QString praca = db::detail::quoteIdent(t + QStringLiteral("__zmiana"));
                definicja.replace(definicja.indexOf(QLatin1Char('"')), t.size() + 2, praca);
                s << definicja + QLatin1Char(';')
                  << QStringLiteral("INSERT INTO %1 (rowid, %2) SELECT rowid, %2 FROM \"%3\";")
                         .arg(praca, kolumny.join(QStringLiteral(", ")), t)
                  << QStringLiteral("DROP TABLE \"%1\";").arg(t) << QStringLiteral("PRAGMA legacy_alter_table = ON;")
                  << QStringLiteral("ALTER TABLE %1 RENAME TO \"%2\";").arg(praca, t)
                  << QStringLiteral("PRAGMA legacy_alter_table = OFF;") << indeksy;
            }
            s << QStringLiteral("COMMIT;");
            return s.join(QLatin1Char('\n'));
        };
        // the shell's work on SQLite's C API in this process (the script run as the shell runs
        // it, without its process), so that callgrind counts it with the figure's
        const auto shell = [&](const QString& tekst) {
            const QByteArray sql = tekst.toUtf8();
            fl = bench::timesOf(
                [&] {
                    const bench::PlainConnection c(kopia);
                    powloka = sqlite3_exec(c, sql.constData(), nullptr, nullptr, nullptr);
                },
                bench::Step::Floor);
        };
        // the tool first: the shell's script is the tool's result (both counted alone under
        // callgrind, each in its own step)
        narzedzie();
        shell(skrypt());
        if (status != 0 || !wyjscie.contains(QStringLiteral("przeliczono")) || powloka != 0)
            state.SkipWithError(
                ("the tool or the shell did not convert the file: " + wyjscie + bledy).toStdString().c_str());
        // (compared natively: under callgrind the shell's .dump of both files takes minutes)
        else if (bench::countedStep() == bench::Step::Other && zrzutPowloki(sciezka) != zrzutPowloki(kopia))
            state.SkipWithError("the tool's file and the shell's differ by .dump");
        state.SetIterationTime(f.wall);
        bench::figureFloorAndGoal(state, f, fl, 2);
        QFile::remove(sciezka);
        QFile::remove(kopia);
    }
}
BENCHMARK(BM_SetupConversionAgainstSqliteShell)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
