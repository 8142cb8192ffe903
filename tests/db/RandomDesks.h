#pragma once
// Random interleavings of desks and another program on one file, in two processes
// (TwoDesksRandomTest.cpp). The second process is forked by the test program's main before
// Qt starts and serves the first through two pipes: it runs its own desk and the other
// program, one step at a time when asked, and answers with what it found wrong.
#include <QString>
#include <QStringList>
#include <cstdint>

namespace desks {

// Forks the second process (which never returns from here); the first keeps the pipes.
void startOtherProcess(int argc, char** argv);

// What a run takes in beyond edits, additions, deletions and saves of every kind of value.
struct Scope {
    bool emptyBlobs = true;      // the other program writes empty BLOBs (X'') too
    bool saveAgain = true;       // half of the refused batches are saved again as read again
    bool cancelDeletions = true; // a refused batch holding a deletion is cancelled (else opened anew)
};

// Runs `sql` (statements separated by ';') in the second process on a connection of
// SQLite's own to the file at `path`, as another program would; gives SQLite's refusal, if any.
QStringList otherProgramRuns(const QString& path, const QString& sql);

// One interleaving: `steps` steps of the desks and the other program on a new file at
// `path`, chosen from `seed`. Gives what was found wrong (empty when nothing was).
QStringList runSeed(std::uint64_t seed, int steps, const QString& path, Scope scope = {});

} // namespace desks
