#pragma once
// The same reads of two files, the figure's and its floor's: as a file's history grows, a
// read of the file with more history (the figure) against the same read of the file with
// less (the floor).
#include "Counting.h"
#include "Measure.h"
#include "db/Database.h"

#include <benchmark/benchmark.h>
#include <cstdint>

namespace bench {

// `read(db, k)` for k = 0 .. n - 1 on `figureFile` (the figure) and on `floorFile` (its floor),
// in turn (inTurn), each timed as one step, every iteration; a read gives a number of what it
// found, whose sums over the two files must be the same and not 0 (otherwise the benchmark
// fails with `differ`). The ratio is held against `goal`.
template <class Read>
void sameReadsOnTwoFiles(benchmark::State& state, db::Database& figureFile, db::Database& floorFile, int n, Read&& read,
                         double goal, const char* differ)
{
    Times figure, floor;
    for (auto _ : state) {
        std::int64_t onFigure = 0, onFloor = 0;
        Times f;
        inTurn(
            [&] {
                f = timesOf(
                    [&] {
                        for (int k = 0; k < n; ++k)
                            onFigure += read(figureFile, k);
                    },
                    Step::Figure);
            },
            [&] {
                floor += timesOf(
                    [&] {
                        for (int k = 0; k < n; ++k)
                            onFloor += read(floorFile, k);
                    },
                    Step::Floor);
            });
        if (onFigure != onFloor || onFigure == 0)
            state.SkipWithError(differ);
        figure += f;
        state.SetIterationTime(f.wall);
    }
    figureFloorAndGoal(state, figure, floor, goal);
}

} // namespace bench
