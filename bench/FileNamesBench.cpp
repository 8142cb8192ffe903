// What asking the file for its names costs where the program asks it, as the file's history
// grows and against the C API:
//  - a 12-month walk of an employee's months (payroll::ZbierzOkres, as PIT-11 walks them), an
//    employee's sick-pay base (payroll::ObliczPodstaweL4, 12 months back) and the leave's day
//    rate (payroll::ObliczSredniaDniowke, 3 months back), 50 employees each, on a file with
//    three years of months (2000 to 2002) against the same on a file of 2002 alone; the goal
//    is 1,10: the walks may not grow with the months the file holds besides;
//  - a month's making (payroll::UtworzMiesiac, the register's recordsets open) on the file
//    of three years, against its floor: the same rows and the same statements of its tables
//    and indexes, through a connection of SQLite's own in one transaction; goal 3,6;
//  - the set-up tool (core::runDbSetup) on a complete file of 10 000 employees with three
//    years of months, its check of the file's structure left out, against its floor: the
//    file's schema, the months' registers and the journal's mode read through a connection
//    of SQLite's own; goal 6,6;
//  - the tool's check of the file's structure (core::setupStructureDamaged) on the same file,
//    against SQLite's PRAGMA quick_check on a connection of its own; goal 1,1;
//  - a statement reading 40 columns of a month's payroll table prepared through the one
//    statement path (the connection's judging of every name it reads), 100 times, against the
//    same preparations on a connection of SQLite's own; goal 1,2.
// Every figure's file is opened as the program opens it (GeneratedDb.h); every floor reads
// through a connection of SQLite's own.
#include "GeneratedDb.h"
#include "Measure.h"
#include "TwoFiles.h"
#include "app/DbSetup.h"
#include "app/DbSetupLiczby.h"
#include "app/FullSchema.h"
#include "payroll/MiesiacPlac.h"
#include "payroll/calc/Nieobecnosci.h"
#include "payroll/calc/OkresPlac.h"
#include "db/Storage.h"

#include <QTextStream>

namespace {

constexpr int WalkEmployees = 1000;
constexpr int Walks = 50;

// `lata` years of months up to December 2002 for `n` employees: each month made as the
// register makes it; the first filled row by row (every column by its kind), the others
// given the same rows.
std::unique_ptr<db::Database> lataMiesiecy(int n, int lata)
{
    return bench::employeesDatabase(n, [&](db::Database& d) {
        db::Recordset place, placen, placek;
        const int od = 2002 - lata + 1;
        for (int rok = od; rok <= 2002; ++rok)
            for (int m = 1; m <= 12; ++m) {
                payroll::UtworzMiesiac(d, place, placen, placek, rok, m);
                if (rok == od && m == 1) {
                    bench::fillMonth(d, rok, m, n);
                    continue;
                }
                db::Transaction t(d);
                for (const db::MonthTable tabela : payroll::TabeleMiesiaca)
                    d.exec(QStringLiteral("INSERT INTO %1 SELECT * FROM %2")
                               .arg(db::monthTableName(tabela, rok, m), db::monthTableName(tabela, od, 1)));
                t.commit();
            }
    });
}

std::unique_ptr<db::Database> plikMiesiecy(int n, int lata)
{
    return bench::cachedDatabase(QStringLiteral("months-%1-%2").arg(n).arg(lata),
                                 [=] { return lataMiesiecy(n, lata); });
}

// The employees whose months are walked: 50 spread over the file.
int pracownik(int k) { return 1 + k * (WalkEmployees / Walks); }

// The components summed into the bases: 1 to 20.
std::array<std::int16_t, 20> skladniki()
{
    std::array<std::int16_t, 20> s{};
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = std::int16_t(i + 1);
    return s;
}

// One walk of each of the 50 employees on the file of three years (the figure) and on the file
// of one year (its floor), each file opened as the program opens it and first walked by the
// step measured. `walk(db, employee)` gives a number the walk read, which must be the same on
// both files.
template <class Walk>
void threeYearsAgainstOne(benchmark::State& state, Walk&& walk)
{
    auto trzy = plikMiesiecy(WalkEmployees, 3);
    auto jeden = plikMiesiecy(WalkEmployees, 1);
    bench::sameReadsOnTwoFiles(
        state, *trzy, *jeden, Walks, [&](db::Database& d, int k) { return walk(d, pracownik(k)); }, 1.10,
        "the walks read other months on the two files");
}

void BM_TwelveMonthWalkOnThreeYearsAgainstOneYear(benchmark::State& state)
{
    threeYearsAgainstOne(state, [](db::Database& d, int id) {
        std::int64_t wiersze = 0;
        for (const payroll::MiesiacOkresu& m : payroll::ZbierzOkres(d, id, 2002, 1, 2002, 12))
            for (const payroll::WierszOkresu& w : m.wiersze)
                wiersze += 1 + w.SP[1].raw() % 7;
        return wiersze;
    });
}
BENCHMARK(BM_TwelveMonthWalkOnThreeYearsAgainstOneYear)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::iterations(5));

void BM_SickPayBaseOnThreeYearsAgainstOneYear(benchmark::State& state)
{
    const auto s = skladniki();
    threeYearsAgainstOne(state, [&s](db::Database& d, int id) {
        return payroll::ObliczPodstaweL4(d, 2003, 1, id, 12, s).SredniaBrutto.raw() + 1;
    });
}
BENCHMARK(BM_SickPayBaseOnThreeYearsAgainstOneYear)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::iterations(5));

void BM_LeaveDayRateOnThreeYearsAgainstOneYear(benchmark::State& state)
{
    const auto s = skladniki();
    threeYearsAgainstOne(state, [&s](db::Database& d, int id) {
        const payroll::SredniaDniowka r = payroll::ObliczSredniaDniowke(d, 2003, 1, id, 3, s);
        return r.stawka.raw() + r.dni + 1;
    });
}
BENCHMARK(BM_LeaveDayRateOnThreeYearsAgainstOneYear)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::iterations(5));

// What a month's making stores, read from a month the program made (December 2003): its three
// register rows and the statements of its four tables and their indexes, the month's digits
// "200312" in them to be replaced.
struct Miesiac {
    bench::KeptRow rejestr[3];
    int miesiac[3] = {-1, -1, -1}; // the place of Mies in each row
    std::vector<std::string> definicje;
};

void przeczytajMiesiac(sqlite3* c, Miesiac& m)
{
    const char* tabele[] = {"PLACE", "PLACEN", "PLACEK"};
    for (int i = 0; i < 3; ++i) {
        bench::keepRow(c, tabele[i], "Rok = '2003' AND Mies = '12'", {}, m.rejestr[i]);
        m.miesiac[i] = m.rejestr[i].place("Mies");
    }
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(c,
                       "SELECT sql FROM sqlite_master WHERE name LIKE '%200312' OR name LIKE '%200312_KLUCZ' "
                       "ORDER BY type DESC, name",
                       -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        m.definicje.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
}

std::string zamien(std::string s, const std::string& z, const std::string& na)
{
    for (std::size_t at = s.find(z); at != std::string::npos; at = s.find(z, at + na.size()))
        s.replace(at, z.size(), na);
    return s;
}

// The floor of a month's making: in one write transaction, whether the register holds the
// month or the file any of its tables' names, the register's rows left of the month removed,
// the three rows stored, the four tables and their indexes made. True when all was stored.
bool zrobMiesiac(sqlite3* c, const Miesiac& wzor, int mies)
{
    char mm[3];
    std::snprintf(mm, sizeof mm, "%02d", mies);
    const std::string yyyymm = std::string("2003") + mm;
    bool ok = sqlite3_exec(c, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    const std::string jest = "SELECT 1 FROM PLACE WHERE Rok = '2003' AND Mies = '" + std::string(mm)
                             + "' UNION ALL SELECT 1 FROM sqlite_master WHERE name IN ('PLA" + yyyymm + "', 'PLB"
                             + yyyymm + "', 'PLS" + yyyymm + "', 'PLD" + yyyymm + "')";
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(c, jest.c_str(), -1, &st, nullptr);
    ok = ok && sqlite3_step(st) == SQLITE_DONE;
    sqlite3_finalize(st);
    for (const char* tabela : {"PLACE", "PLACEN", "PLACEK"}) {
        const std::string usun = std::string("DELETE FROM ") + tabela + " WHERE Rok = '2003' AND Mies = '" + mm + "'";
        ok = ok && sqlite3_exec(c, usun.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    for (std::size_t k = 0; k < 3; ++k) {
        const bench::KeptRow& w = wzor.rejestr[k];
        sqlite3_prepare_v2(c, w.insert.c_str(), -1, &st, nullptr);
        for (int i = 0; i < int(w.values.size()); ++i)
            if (i == wzor.miesiac[k])
                sqlite3_bind_text(st, i + 1, mm, 2, SQLITE_TRANSIENT);
            else
                sqlite3_bind_value(st, i + 1, w.values[std::size_t(i)]);
        ok = ok && sqlite3_step(st) == SQLITE_DONE;
        sqlite3_finalize(st);
    }
    for (const std::string& definicja : wzor.definicje)
        ok = ok && sqlite3_exec(c, zamien(definicja, "200312", yyyymm).c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    return sqlite3_exec(c, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
}

void BM_MonthMadeAgainstCApi(benchmark::State& state)
{
    auto d = plikMiesiecy(WalkEmployees, 3);
    db::Recordset place, placen, placek;
    // the month whose rows and statements the floor stores again, made in both files
    payroll::UtworzMiesiac(*d, place, placen, placek, 2003, 12);
    auto kopia = bench::floorCopy(d);
    Miesiac wzor;
    {
        const bench::PlainConnection c(kopia->path());
        przeczytajMiesiac(c, wzor);
    }
    if (wzor.definicje.size() != 8 || wzor.rejestr[2].insert.empty()) {
        state.SkipWithError("the month's statements not read");
        return;
    }
    // the register's recordsets open, as the register window holds them
    payroll::UtworzMiesiac(*d, place, placen, placek, 2003, 11);
    const bench::PlainConnection podloze(kopia->path());
    bool zrobiony = zrobMiesiac(podloze, wzor, 11);
    bench::Times figure, floor;
    int mies = 0;
    for (auto _ : state) {
        ++mies;
        bench::Times f;
        bench::inTurn(
            [&] {
                f = bench::timesOf(
                    [&] {
                        zrobiony = zrobiony
                                   && payroll::UtworzMiesiac(*d, place, placen, placek, 2003, mies).status
                                          == payroll::MiesiacStatus::Gotowe;
                    },
                    bench::Step::Figure);
            },
            [&] {
                floor += bench::timesOf([&] { zrobiony = zrobiony && zrobMiesiac(podloze, wzor, mies); },
                                        bench::Step::Floor);
            });
        if (!zrobiony)
            state.SkipWithError("a month not made");
        figure += f;
        state.SetIterationTime(f.wall);
    }
    bench::figureFloorAndGoal(state, figure, floor, 3.6);
}
BENCHMARK(BM_MonthMadeAgainstCApi)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(5));

constexpr int ToolEmployees = 10000;

// The complete file of 10 000 employees with three years of months, closed: its path.
QString plikNarzedzia()
{
    auto d = plikMiesiecy(ToolEmployees, 3);
    const QString path = d->path();
    d.reset();
    return path;
}

// The tool's floor: what its answer on a complete file rests on, through a connection of
// SQLite's own: every row of the schema (each table's, index's and view's name, table and
// statement), the months the two registers hold and the journal's mode.
std::size_t odczytNarzedzia(const QString& path)
{
    const bench::PlainConnection c(path);
    std::size_t n = 0;
    for (const char* sql : {"SELECT type, name, tbl_name, rootpage, sql FROM sqlite_master",
                            "SELECT Rok, Mies FROM PLACE", "SELECT Rok, Mies FROM NADG", "PRAGMA journal_mode"}) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(c, sql, -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int i = 0; i < sqlite3_column_count(st); ++i)
                n += std::size_t(sqlite3_column_bytes(st, i));
        sqlite3_finalize(st);
    }
    return n;
}

void BM_SetupToolOnACompleteFileAgainstCApi(benchmark::State& state)
{
    const QString path = plikNarzedzia();
    bench::Times figure, floor;
    for (auto _ : state) {
        QString wyjscie, bledy;
        int status = -1;
        std::size_t odczytane = 0;
        bench::Times f;
        bench::inTurn(
            [&] {
                QTextStream out(&wyjscie), err(&bledy);
                f = bench::timesOf(
                    [&] {
                        status = core::runDbSetup({QStringLiteral("morwik-db-setup"), path}, out, err, false, false);
                    },
                    bench::Step::Figure);
            },
            [&] { floor += bench::timesOf([&] { odczytane = odczytNarzedzia(path); }, bench::Step::Floor); });
        if (status != 0 || !wyjscie.contains(QStringLiteral("baza danych jest kompletna")) || odczytane == 0) {
            const std::string why = ("the tool did not find the file complete: " + bledy).toStdString();
            state.SkipWithError(why.c_str());
        }
        figure += f;
        state.SetIterationTime(f.wall);
    }
    bench::figureFloorAndGoal(state, figure, floor, 6.6);
}
BENCHMARK(BM_SetupToolOnACompleteFileAgainstCApi)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::iterations(3));

// The tool's read of every table's values on the complete file (core::odczytWartosci: one
// statement a table, of its key and date columns), the file opened as the tool opens it,
// against the same statements run as the sqlite3 shell runs them, on SQLite's C API.
void BM_SetupValueReadsAgainstSqliteShell(benchmark::State& state)
{
    const QString path = plikNarzedzia();
    QStringList polecenia;
    {
        auto d = core::openOrCreateProgramFile(path);
        polecenia = core::odczytWartosci(*d, core::fullSchema());
    }
    bench::Times figure, floor;
    for (auto _ : state) {
        bool przeczytane = false;
        int powloka = -1;
        bench::Times f;
        bench::inTurn(
            [&] {
                f = bench::timesOf(
                    [&] {
                        auto d = core::openOrCreateProgramFile(path);
                        przeczytane = core::przeliczLiczbyKluczy(*d, core::fullSchema()).zdanie.isEmpty();
                    },
                    bench::Step::Figure);
            },
            [&] {
                floor += bench::timesOf(
                    [&] {
                        const bench::PlainConnection c(path);
                        powloka = 0;
                        for (const QString& sql : polecenia) {
                            bench::Prepared st(c, sql);
                            while (sqlite3_step(st) == SQLITE_ROW)
                                powloka +=
                                    sqlite3_column_int(st, 0) + sqlite3_column_int(st, 1) + sqlite3_column_int(st, 2);
                        }
                    },
                    bench::Step::Floor);
            });
        if (!przeczytane || powloka != 0)
            state.SkipWithError("the tool's read or the shell's failed");
        figure += f;
        state.SetIterationTime(f.wall);
    }
    state.counters["tables"] = double(polecenia.size());
    bench::figureFloorAndGoal(state, figure, floor, 2);
}
BENCHMARK(BM_SetupValueReadsAgainstSqliteShell)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::iterations(3));

void BM_SetupStructureCheckAgainstQuickCheck(benchmark::State& state)
{
    const QString path = plikNarzedzia();
    bench::Times figure, floor;
    for (auto _ : state) {
        bool uszkodzony = true;
        std::string wynik;
        bench::Times f;
        bench::inTurn(
            [&] {
                // the connection the tool opens, its opening not counted
                auto d = core::openProgramFile(path);
                f = bench::timesOf([&] { uszkodzony = core::setupStructureDamaged(*d); }, bench::Step::Figure);
            },
            [&] {
                const bench::PlainConnection c(path);
                floor += bench::timesOf(
                    [&] {
                        sqlite3_stmt* st = nullptr;
                        sqlite3_prepare_v2(c, "PRAGMA quick_check", -1, &st, nullptr);
                        while (sqlite3_step(st) == SQLITE_ROW)
                            wynik += reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
                        sqlite3_finalize(st);
                    },
                    bench::Step::Floor);
            });
        if (uszkodzony || wynik != "ok")
            state.SkipWithError("the file's structure not found sound");
        figure += f;
        state.SetIterationTime(f.wall);
    }
    bench::figureFloorAndGoal(state, figure, floor, 1.1);
}
BENCHMARK(BM_SetupStructureCheckAgainstQuickCheck)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::iterations(3));

} // namespace

void BM_FortyColumnPreparationAgainstAPlainConnection(benchmark::State& state)
{
    auto d = plikMiesiecy(WalkEmployees, 1);
    const QString path = d->path();
    QStringList kolumny;
    {
        const bench::PlainConnection c(path);
        const bench::Prepared st(c, QStringLiteral("PRAGMA table_info(PLA200212)"));
        while (sqlite3_step(st) == SQLITE_ROW && kolumny.size() < 40)
            kolumny << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
    }
    const QString sql =
        QStringLiteral("SELECT %1 FROM PLA200212 WHERE PRC_ID = ?").arg(kolumny.join(QStringLiteral(", ")));
    const QByteArray tekst = sql.toUtf8();
    constexpr int Razy = 100;
    bench::Times figure, floor;
    for (auto _ : state) {
        int przygotowane = 0, naPodlodze = 0;
        bench::Times f;
        bench::inTurn(
            [&] {
                db::detail::Statement(bench::handle(*d), sql, d.get()); // the schema loaded, not counted
                f = bench::timesOf(
                    [&] {
                        for (int k = 0; k < Razy; ++k)
                            przygotowane += db::detail::Statement(bench::handle(*d), sql, d.get()).columnCount();
                    },
                    bench::Step::Figure);
            },
            [&] {
                const bench::PlainConnection c(path);
                sqlite3_stmt* rozgrzewka = nullptr;
                sqlite3_prepare_v2(c, tekst.constData(), int(tekst.size()), &rozgrzewka, nullptr);
                sqlite3_finalize(rozgrzewka);
                floor += bench::timesOf(
                    [&] {
                        for (int k = 0; k < Razy; ++k) {
                            sqlite3_stmt* st = nullptr;
                            sqlite3_prepare_v2(c, tekst.constData(), int(tekst.size()), &st, nullptr);
                            naPodlodze += sqlite3_column_count(st);
                            sqlite3_finalize(st);
                        }
                    },
                    bench::Step::Floor);
            });
        if (przygotowane != naPodlodze || przygotowane != 40 * Razy)
            state.SkipWithError("the two connections prepared other statements");
        figure += f;
        state.SetIterationTime(f.wall);
    }
    bench::figureFloorAndGoal(state, figure, floor, 1.2);
}
BENCHMARK(BM_FortyColumnPreparationAgainstAPlainConnection)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::iterations(5));
