// The leave and sick-leave registers' reads of one employee as the registers' history grows:
// the attendance card's leaves and sick leaves of a year (absences::PobierzUrlopy and
// absences::PobierzZwolnienia), the sick days of the year before a month
// (payroll::IleDotDniL4) and a new leave's overlap check (absences::Nakladanie), 50
// employees of 1 000 each, all asking of 2002, on a file whose registers hold three years of
// periods (2000 to 2002) against the same on a file holding 2002's alone (Registers.h); the
// goal is 1,10: a read may grow with the periods it asks of, never with the years the
// registers hold besides. Both files are opened as the program opens it (GeneratedDb.h).
// The batch add over the same history is in PayrollListBench.cpp.
#include "GeneratedDb.h"
#include "Measure.h"
#include "Registers.h"
#include "TwoFiles.h"
#include "absences/KartaEw.h"
#include "absences/Rejestry.h"
#include "payroll/calc/Nieobecnosci.h"

namespace {

constexpr int RegisterEmployees = 1000;
constexpr int RegisterReads = 50;

std::unique_ptr<db::Database> plikOkresow(int lata)
{
    return bench::cachedDatabase(QStringLiteral("periods-%1-%2").arg(RegisterEmployees).arg(lata), [=] {
        return bench::employeesDatabase(RegisterEmployees,
                                        [&](db::Database& d) { bench::periodsOfYears(d, RegisterEmployees, lata); });
    });
}

// The employees read: 50 spread over the file.
int osobaRejestru(int k) { return 1 + k * (RegisterEmployees / RegisterReads); }

// One read of each of the 50 employees on the file of three years (the figure) and on the
// file of one year (its floor). `read(db, employee)` gives a number of what it found, which
// must be the same on both files.
template <class Read>
void threeYearsOfPeriodsAgainstOne(benchmark::State& state, Read&& read)
{
    auto trzy = plikOkresow(3);
    auto jeden = plikOkresow(1);
    bench::sameReadsOnTwoFiles(
        state, *trzy, *jeden, RegisterReads, [&](db::Database& d, int k) { return read(d, osobaRejestru(k)); }, 1.10,
        "the reads found other periods on the two files");
}

std::int64_t dniSiatki(const absences::SiatkaRoku& s)
{
    std::int64_t n = 0;
    for (const auto& m : s)
        for (int d : m)
            n += d != 0 ? 1 : 0;
    return n;
}

void BM_AttendanceCardOnThreeYearsOfPeriodsAgainstOne(benchmark::State& state)
{
    threeYearsOfPeriodsAgainstOne(state, [](db::Database& d, int id) {
        return dniSiatki(absences::PobierzUrlopy(d, id, 2002)) * 1000
               + dniSiatki(absences::PobierzZwolnienia(d, id, 2002));
    });
}
BENCHMARK(BM_AttendanceCardOnThreeYearsOfPeriodsAgainstOne)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::iterations(5));

void BM_YearsSickDaysOnThreeYearsOfPeriodsAgainstOne(benchmark::State& state)
{
    threeYearsOfPeriodsAgainstOne(state,
                                  [](db::Database& d, int id) { return payroll::IleDotDniL4(d, id, 2002, 12) + 1; });
}
BENCHMARK(BM_YearsSickDaysOnThreeYearsOfPeriodsAgainstOne)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::iterations(5));

void BM_LeaveOverlapCheckOnThreeYearsOfPeriodsAgainstOne(benchmark::State& state)
{
    // a leave over 20 to 31 December: free; over 1 to 20 November: over the day's leave
    threeYearsOfPeriodsAgainstOne(state, [](db::Database& d, int id) {
        using absences::Rejestr;
        return (absences::Nakladanie(d, Rejestr::URL, id, {2002, 12, 20}, {2002, 12, 31}) ? 10 : 1)
               + (absences::Nakladanie(d, Rejestr::URL, id, {2002, 11, 1}, {2002, 11, 20}) ? 100 : 0);
    });
}
BENCHMARK(BM_LeaveOverlapCheckOnThreeYearsOfPeriodsAgainstOne)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::iterations(5));

} // namespace
