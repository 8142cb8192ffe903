// Stand-in figures for the test of bench/figures.sh's status (bench/figures-status-test.sh):
// tiny figures beside their floors, counted as the real ones are (Counting.h), one within
// any goal of 2 (the same work as its floor), one over it (three times its floor's work),
// and one that reports an error.
#include "Measure.h"

#include <cstdint>

namespace {

// `n` rounds of a little arithmetic the compiler cannot drop.
void work(int n)
{
    volatile std::uint64_t x = 1;
    for (int i = 0; i < n; ++i)
        x = x * 6364136223846793005ULL + std::uint64_t(i);
}

constexpr int Rounds = 200000;

void standIn(benchmark::State& state, int figureRounds)
{
    bench::Times figure, floor;
    for (auto _ : state) {
        const bench::Times f = bench::timesOf([&] { work(figureRounds); }, bench::Step::Figure);
        floor += bench::timesOf([] { work(Rounds); }, bench::Step::Floor);
        figure += f;
        state.SetIterationTime(f.wall);
    }
    bench::figureFloorAndGoal(state, figure, floor, 2);
}

void BM_StandInWithinItsGoal(benchmark::State& state) { standIn(state, Rounds); }
BENCHMARK(BM_StandInWithinItsGoal)->UseManualTime()->Iterations(1);

void BM_StandInOverItsGoal(benchmark::State& state) { standIn(state, 3 * Rounds); }
BENCHMARK(BM_StandInOverItsGoal)->UseManualTime()->Iterations(1);

void BM_StandInFailing(benchmark::State& state)
{
    for (auto _ : state)
        state.SkipWithError("the stand-in's error");
}
BENCHMARK(BM_StandInFailing)->UseManualTime()->Iterations(1);

} // namespace

BENCHMARK_MAIN();
