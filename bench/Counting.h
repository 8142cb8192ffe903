#pragma once
// The instruction counts of the figures (bench/figures.sh --instructions): a benchmark run
// under callgrind with --collect-atstart=no and MORWIK_COUNT=figure or floor switches
// collection on for the steps of that kind alone, so the total callgrind reports (over the
// process and the children it starts) is the instructions inside those steps. Outside
// valgrind, and for the other kind, nothing is switched. Plain C++: the start's floor holds
// nothing but SQLite.
#include <cstdlib>
#include <cstring>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define MORWIK_HAVE_CALLGRIND 1
#else
#define MORWIK_HAVE_CALLGRIND 0
#endif

namespace bench {

// What a timed step is to its benchmark: the figure's work, the floor's, or neither.
enum class Step { Other, Figure, Floor };

inline Step countedStep()
{
    static const Step counted = [] {
        const char* c = std::getenv("MORWIK_COUNT");
        if (!c)
            return Step::Other;
        return std::strcmp(c, "figure") == 0 ? Step::Figure : std::strcmp(c, "floor") == 0 ? Step::Floor : Step::Other;
    }();
    return counted;
}

// Switches the collection at the start and at the end of a step of kind `step`.
inline void toggleCount([[maybe_unused]] Step step)
{
#if MORWIK_HAVE_CALLGRIND
    if (step != Step::Other && step == countedStep())
        CALLGRIND_TOGGLE_COLLECT;
#endif
}

// A figure's step and its floor's in turn: the step counted under callgrind goes first, so
// that its count takes in what the first step of a process meets (a statement's first
// preparation, the log's first frames), as when it runs alone; timed, the figure goes first.
template <class Figure, class Floor>
void inTurn(Figure&& figure, Floor&& floor)
{
    if (countedStep() == Step::Floor) {
        floor();
        figure();
    } else {
        figure();
        floor();
    }
}

} // namespace bench
