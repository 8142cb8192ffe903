#pragma once
// What the benchmarks share: the time of a piece of work, the figure reported beside its
// floor with their ratio, and a dialog layer for work that must ask nothing.
#include "support/AnsweringDialogs.h"

#include <benchmark/benchmark.h>
#include <chrono>

namespace bench {

using Clock = std::chrono::steady_clock;

template <class F>
double secondsOf(F&& f)
{
    const auto t0 = Clock::now();
    f();
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

// Reports the figure (the benchmark's own time), its floor and their ratio.
inline void figureAndFloor(benchmark::State& state, double figure, double floor)
{
    state.counters["figure_ms"] = benchmark::Counter(figure * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["floor_ms"] = benchmark::Counter(floor * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = floor > 0 ? figure / floor : 0;
}

// The work measured asks nothing; any question would be a fault of the benchmark (it is
// answered No).
class NoDialogs : public ui::AnsweringDialogs {
public:
    NoDialogs() : AnsweringDialogs(ui::Answer::No) {}
};

} // namespace bench
