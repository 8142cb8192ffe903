#pragma once
// A transaction guard: every multi-row write of the program runs inside one. It spans
// several UpdateBatch calls and definition statements. When it is destroyed without
// commit(), the database rolls back and every recordset of the connection is put back as
// it was when the guard opened: rows, pending changes (sent or not, made before or under
// the guard), filter, sort and position; a recordset opened under the guard is closed
// again, one closed under it is open again. So a later, unrelated save never writes what
// a failed one left in memory. The cost is that of the changes: each recordset records,
// while a guard is open, the prior state of what it changes (see Recordset::beginUndo).
// The outermost guard begins the connection's transaction IMMEDIATE: it waits for the
// file's write lock (as long as the busy timeout allows) before its first read, so that a
// write after its reads is never refused busy at once; what is still busy after the wait
// fails as busy (DataError). A guard opened under a ReadTransaction is a savepoint of that
// read, whose write may then be refused busy at once: a path that reads and then writes
// opens its guard first.
// Guards nest: an inner guard is a savepoint, and a committed inner guard leaves its
// changes to the outer one. An inner guard may instead join the outer one (Joined): it
// costs nothing of its own (no savepoint, no undo level), a commit leaves its changes to
// the outer guard as before, and left without commit it cannot undo them alone, so the
// outer guard can then only roll back (its commit throws DataError). A work step run
// once per row of a larger guarded run (one employee's rows in a batch) joins; run on its
// own it is a whole guard, as without an outer guard a joined guard is one.
#include <QString>
#include <memory>
#include <vector>

namespace db {

class Database;
class Recordset;

class Transaction {
public:
    enum class Nesting {
        Savepoint, // inside another guard: a savepoint of its own, rolled back alone
        Joined,    // inside another guard: part of the outer guard's work
    };
    explicit Transaction(Database& db, Nesting nesting = Nesting::Savepoint);
    ~Transaction(); // rolls back unless committed
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Throws DataError when the savepoint cannot be released (the guard then stays
    // uncommitted) or when an inner guard is still open.
    void commit();
    void rollback(); // explicit rollback; the destructor then does nothing

    // A recordset opened while the guard is open: noted by this guard and the outer ones.
    void enlist(Recordset& rs);
    void forget(Recordset& rs); // a recordset being destroyed (this guard and the outer ones)

private:
    void finish();
    Database& db_;
    Transaction* outer_ = nullptr;
    int depth_ = 0;
    bool done_ = false;
    bool joined_ = false;   // part of outer_'s work
    bool began_ = false;    // began the connection's transaction (detail::beginWriteLevel)
    bool poisoned_ = false; // a joined guard was left without commit: only a rollback remains
    QString savepoint_;
    std::vector<Recordset*> noted_;
};

// A read guard: the reads made while it is open see one state of the file under one read
// lock and one snapshot of the write-ahead log, instead of taking and dropping both for
// every statement (a long walk of keyed reads costs much less). It takes no write lock and
// undoes nothing: it is for work that only reads. Inside a transaction guard (or another
// read guard) it does nothing, as that already holds the file. A write made under it
// anyway is committed when the guard ends, not before.
class ReadTransaction {
public:
    explicit ReadTransaction(Database& db);
    ~ReadTransaction(); // ends the read transaction it began
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

private:
    Database& db_;
    bool began_ = false;
};

} // namespace db
