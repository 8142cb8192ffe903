#include "db/Transaction.h"

#include "db/DataError.h"
#include "db/Database.h"
#include "db/Recordset.h"
#include "db/Storage.h"

#include <algorithm>
#include <sqlite3.h>

namespace db {

namespace detail {

bool beginWriteLevel(Database& db, const QString& name)
{
    sqlite3* c = handleOf(db);
    if (c && sqlite3_get_autocommit(c)) {
        db.runControl(QStringLiteral("BEGIN IMMEDIATE"));
        return true;
    }
    db.runControl(QStringLiteral("SAVEPOINT ") + name);
    return false;
}

void releaseWriteLevel(Database& db, const QString& name, bool began)
{
    db.runControl(began ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE ") + name);
}

void undoWriteLevel(Database& db, const QString& name, bool began) noexcept
{
    if (began) {
        db.tryControl(QStringLiteral("ROLLBACK"));
        return;
    }
    db.tryControl(QStringLiteral("ROLLBACK TO ") + name);
    db.tryControl(QStringLiteral("RELEASE ") + name);
}

} // namespace detail

Transaction::Transaction(Database& db, Nesting nesting) : db_(db), outer_(db.currentTransaction())
{
    if (outer_ && nesting == Nesting::Joined) {
        // the outer guard stays the current one and answers for everything
        joined_ = true;
        return;
    }
    depth_ = outer_ ? outer_->depth_ + 1 : 1;
    savepoint_ = QStringLiteral("morwik_tx%1").arg(depth_);
    began_ = detail::beginWriteLevel(db_, savepoint_);
    // Every open recordset is already noted by the outer guards (it was open when they
    // began, or was noted when it opened), so the levels of undo nest as the guards do.
    for (Recordset* rs : db_.recordsets()) {
        rs->beginUndo();
        noted_.push_back(rs);
    }
    db_.setCurrentTransaction(this);
}

Transaction::~Transaction()
{
    if (!done_)
        rollback();
}

void Transaction::commit()
{
    if (done_)
        throw DataError(QStringLiteral("Transakcja jest już zakończona"));
    if (db_.currentTransaction() != (joined_ ? outer_ : this))
        throw DataError(QStringLiteral("Zatwierdzenie transakcji przed zakończeniem transakcji wewnętrznej"));
    if (joined_) {
        done_ = true;
        return;
    }
    if (poisoned_)
        throw DataError(QStringLiteral("Część transakcji nie została wykonana; transakcja może być tylko wycofana"));
    detail::releaseWriteLevel(db_, savepoint_, began_);
    // The outer guard, which noted every one of them, now answers for these changes.
    for (Recordset* rs : noted_)
        rs->commitUndo();
    finish();
}

void Transaction::rollback()
{
    if (done_)
        return;
    if (joined_) {
        // what it did is undone only with the whole outer guard
        outer_->poisoned_ = true;
        done_ = true;
        return;
    }
    db_.noteRollback();
    if (db_.isOpen())
        detail::undoWriteLevel(db_, savepoint_, began_);
    for (auto it = noted_.rbegin(); it != noted_.rend(); ++it)
        (*it)->rollbackUndo();
    finish();
}

void Transaction::finish()
{
    noted_.clear();
    done_ = true;
    if (db_.currentTransaction() == this)
        db_.setCurrentTransaction(outer_);
}

void Transaction::enlist(Recordset& rs)
{
    if (std::find(noted_.begin(), noted_.end(), &rs) != noted_.end())
        return;
    if (outer_)
        outer_->enlist(rs); // outer levels first
    rs.beginUndo();
    noted_.push_back(&rs);
}

void Transaction::forget(Recordset& rs)
{
    noted_.erase(std::remove(noted_.begin(), noted_.end(), &rs), noted_.end());
    if (outer_)
        outer_->forget(rs);
}

ReadTransaction::ReadTransaction(Database& db) : db_(db)
{
    sqlite3* c = detail::handleOf(db_);
    if (!c || db_.currentTransaction() || !sqlite3_get_autocommit(c))
        return;
    db_.runControl(QStringLiteral("BEGIN"));
    began_ = true;
}

ReadTransaction::~ReadTransaction()
{
    if (!began_ || !db_.isOpen())
        return;
    sqlite3* c = detail::handleOf(db_);
    if (!c || sqlite3_get_autocommit(c))
        return; // already ended (a failed statement can roll the transaction back)
    // Nothing was written under the guard: ending it cannot lose work. A commit refused
    // (a statement still running) ends it by rollback instead.
    if (!db_.tryControl(QStringLiteral("COMMIT")))
        db_.tryControl(QStringLiteral("ROLLBACK"));
}

} // namespace db
