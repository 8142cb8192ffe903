#pragma once
// What a start process notes of itself, for the start benchmark's processes (the probe
// and the floor, which holds nothing but SQLite: plain C++ only): the clocks and the
// resident memory.
#include "Counting.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace bench {

// The system's monotonic clock, in nanoseconds.
inline long long monotonicNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

// The processor time of the process so far (user and system, every thread), in ms.
inline double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

// When the process was started: MORWIK_SPAWNED_AT (the monotonic clock in nanoseconds, set
// by whoever starts it), or now without it.
inline long long spawnedAtNs()
{
    const char* at = std::getenv("MORWIK_SPAWNED_AT");
    return at ? std::atoll(at) : monotonicNs();
}

// A "Name:   123 kB" line of /proc/self/status ("VmRSS:", "VmHWM:"), in kB; -1 without it.
inline long long statusKb(const char* name)
{
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f)
        return -1;
    char line[256];
    long long kb = -1;
    const size_t n = std::strlen(name);
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, name, n) == 0) {
            kb = std::atoll(line + n);
            break;
        }
    std::fclose(f);
    return kb;
}

// The end of a floor's start: its processor time, its wall time since `spawnedAt`, its
// resident memory and peak written as one line, as morwik_start_probe writes them at the
// login window ("cpu_ms=... wall_ms=... rss_kb=... peak_kb=..."); the instructions counted
// end before the writing.
inline void reportFloorStart(long long spawnedAt)
{
    const double cpu = cpuMs();
    const double wall = double(monotonicNs() - spawnedAt) * 1e-6;
    toggleCount(Step::Floor);
    std::printf("cpu_ms=%.1f wall_ms=%.1f rss_kb=%lld peak_kb=%lld\n", cpu, wall, statusKb("VmRSS:"),
                statusKb("VmHWM:"));
}

} // namespace bench
