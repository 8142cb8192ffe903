#pragma once
// What the figures of a shared machine need besides the wall time: the processor time of
// the process (a busy machine makes the wall time wait for a processor) and its resident
// memory, now and at its peak since the last resetPeak() (Linux /proc/self).
#include "Counting.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sys/resource.h>
#include <fstream>
#include <string>
#include <vector>

namespace bench {

inline double processorSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The process's system time (seconds) and its page faults that found the page in memory
// (a fresh page given to the process), from getrusage.
struct Usage {
    double system = 0;
    double faults = 0;
    static Usage now()
    {
        rusage u{};
        getrusage(RUSAGE_SELF, &u);
        return {double(u.ru_stime.tv_sec) + double(u.ru_stime.tv_usec) * 1e-6, double(u.ru_minflt)};
    }
};

struct Times {
    double wall = 0;
    double cpu = 0;
    double system = 0; // of cpu, the kernel's part
    double faults = 0; // fresh pages met
    Times& operator+=(const Times& o)
    {
        wall += o.wall;
        cpu += o.cpu;
        system += o.system;
        faults += o.faults;
        return *this;
    }
};

// The times of `f`; under callgrind its instructions are counted when `step` is the kind
// counted (Counting.h).
template <class F>
Times timesOf(F&& f, Step step = Step::Other)
{
    // the kernel's part and the fresh pages asked for outside the instructions counted
    const Usage u0 = Usage::now();
    toggleCount(step);
    const auto w0 = std::chrono::steady_clock::now();
    const double c0 = processorSeconds();
    f();
    const double c1 = processorSeconds();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - w0).count();
    toggleCount(step);
    const Usage u1 = Usage::now();
    return Times{wall, c1 - c0, u1.system - u0.system, u1.faults - u0.faults};
}

// A benchmark's fixed number of iterations, or fewer when MORWIK_BENCH_ITERATIONS says so
// (the instruction counts under callgrind need one).
inline int iterations(int n)
{
    const char* e = std::getenv("MORWIK_BENCH_ITERATIONS");
    const int fewer = e ? std::atoi(e) : 0;
    return fewer > 0 && fewer < n ? fewer : n;
}

// A line of /proc/self/status in MB ("VmRSS:", "VmHWM:"); 0 when it cannot be read.
inline double statusMb(const std::string& key)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key, 0) == 0)
            return std::stod(line.substr(key.size())) / 1024.0;
    return 0;
}
inline double residentMb() { return statusMb("VmRSS:"); }
inline double peakMb() { return statusMb("VmHWM:"); }
// The peak starts again from the resident memory of now.
inline void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// The figure and its floor, wall and processor time, their ratio in processor time (the
// machine is shared: the wall time also holds the waits for a processor), the wall times'
// ratio, and the goal the ratio is held against.
inline void figureFloorAndGoal(benchmark::State& state, const Times& figure, const Times& floor, double goal)
{
    const auto avg = [](double s) { return benchmark::Counter(s * 1e3, benchmark::Counter::kAvgIterations); };
    state.counters["figure_ms"] = avg(figure.wall);
    state.counters["figure_cpu_ms"] = avg(figure.cpu);
    state.counters["floor_ms"] = avg(floor.wall);
    state.counters["floor_cpu_ms"] = avg(floor.cpu);
    state.counters["figure_sys_ms"] = avg(figure.system);
    state.counters["floor_sys_ms"] = avg(floor.system);
    state.counters["figure_faults"] = benchmark::Counter(figure.faults, benchmark::Counter::kAvgIterations);
    state.counters["floor_faults"] = benchmark::Counter(floor.faults, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = floor.cpu > 0 ? figure.cpu / floor.cpu : 0;
    state.counters["wall_ratio"] = floor.wall > 0 ? figure.wall / floor.wall : 0;
    state.counters["goal"] = goal;
}

// The machine's load average over the last minute (/proc/loadavg); 0 when it cannot be read.
inline double loadAverage()
{
    std::ifstream f("/proc/loadavg");
    double load = 0;
    f >> load;
    return load;
}

// Figure/floor pairs taken in turn on a shared machine, where one pair decides nothing: the
// median of their processor-time ratios with the lowest and the highest, and the mean of
// the load average seen at each pair.
struct Pairs {
    std::vector<double> ratios;
    double loads = 0;
    void add(const Times& figure, const Times& floor)
    {
        if (floor.cpu > 0)
            ratios.push_back(figure.cpu / floor.cpu);
        loads += loadAverage();
    }
    void report(benchmark::State& state) const
    {
        if (ratios.empty())
            return;
        std::vector<double> r = ratios;
        std::sort(r.begin(), r.end());
        const std::size_t n = r.size();
        state.counters["ratio_median"] = n % 2 ? r[n / 2] : (r[n / 2 - 1] + r[n / 2]) / 2;
        state.counters["ratio_min"] = r.front();
        state.counters["ratio_max"] = r.back();
        state.counters["pairs"] = double(n);
        state.counters["load"] = loads / double(n);
    }
};

} // namespace bench
