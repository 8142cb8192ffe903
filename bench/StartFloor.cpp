// The floor of the start: the least work that reads, through SQLite's C API, what the start
// reads from the database file before it shows the login window (StartReads.h), in a fresh
// process that holds nothing else (no Qt, no program library: SQLite alone).
// It writes one line, as morwik_start_probe does at the login window:
//   cpu_ms=<processor time> wall_ms=<wall time> rss_kb=<resident> peak_kb=<peak resident>
// (morwik_start_floor_windows is the floor that also starts Qt and shows the start's two
// windows.)
// Run by build/bench/morwik_start_bench; by hand:
//   build/bench/morwik_start_floor <folder of Welmar.mdb>
#include "ProcessFigures.h"
#include "StartReads.h"

#include <cstdio>

int main(int argc, char** argv)
{
    const long long spawnedAt = bench::spawnedAtNs();
    bench::toggleCount(bench::Step::Floor);
    if (argc < 2) {
        std::fprintf(stderr, "usage: morwik_start_floor <folder>\n");
        return 2;
    }
    sqlite3* db = nullptr;
    std::vector<bench::start::Table> kept;
    if (!bench::start::readWhatTheStartReads(argv[1], db, kept))
        return 1;
    bench::reportFloorStart(spawnedAt);
    sqlite3_close(db);
    return 0;
}
