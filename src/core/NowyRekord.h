#pragma once
// A new record whose key another desk may take at the same moment. The file decides: the
// adding transaction's first statement takes the file's write lock, so what it then reads of
// the file (the keys taken, the numbers in use) stays so until it commits, at every desk.
//  - A key the clerk chose (a dictionary's number, a month, a user's name, an employee's
//    number) is looked for in the file under the lock, so a table the set-up tool could not
//    key (an old file holding one key twice) refuses it too; the window then says so in its
//    own words and reads its list again, showing the other desk's record.
//  - A number the program chooses (a family member's, a contract's) is the lowest one free
//    among the file's rows, read under the lock: both desks' records are stored.
// A key of the file that refuses the insert anyway (db::DataError of the cause Taken) counts
// as the key found taken; nothing of the insert is stored.
#include "db/Database.h"
#include "db/DataError.h"
#include "db/Transaction.h"
#include "db/Value.h"

#include <QString>
#include <functional>
#include <utility>
#include <vector>

namespace core {

using WartosciKlucza = std::vector<std::pair<QString, db::Value>>;

// Takes the file's write lock for the open transaction (a statement that writes nothing to
// `tabela`). The first statement of the transaction: a lock taken after a reading could find
// the file changed since and be refused.
void ZajmijPlik(db::Database& db, const QString& tabela);

// The one rule for whether the file holds a record: whether a row of `tabela` holds, in each
// column named, the value given. One keyed read of the file's index (`LIMIT 1`), each value
// bound as it is: a text (a name, a date) compared as the column's collation compares (`c =
// ?`); a whole number asked of a column the program defines as BYTE, SHORT or INTEGER matches
// every stored number a window shows as it (`c >= ? AND c <= ?`, one range seek: the real 3.4,
// shown as 003, is number 3, so a registration never stores a second 003 beside it; 7.0 is 7),
// any other number `c = ?` as the integer it is (never a double, so a key beyond 2^53 is found
// as stored). The file the program opens holds the numbers it keys by as numbers in number
// columns (the opening refuses one holding a text or a blob there, or declared without a
// number kind). The registration, the chooser, the employee window, the registers, the
// sequences and the adding checks all ask this.
bool JestWPliku(db::Database& db, const QString& tabela, const WartosciKlucza& klucz);

// The same asked of several keys (each naming the same columns) at once, in their order;
// whole numbers asked of one column are read together (`c IN (...)`, a few at a time).
std::vector<bool> WierszeWPliku(db::Database& db, const QString& tabela, const std::vector<WartosciKlucza>& klucze);

// The whole numbers column `numer` holds in the file's rows of `tabela` whose columns `gdzie`
// hold the values given (every row with none); a real counts as the number a window shows for
// it (7.0 as 7, 3.4 as 3), a Null or any other value is left out.
std::vector<int> NumeryWPliku(db::Database& db, const QString& tabela, const QString& numer,
                              const WartosciKlucza& gdzie = {});

// The condition (" WHERE ..." with its values, in order) by which JestWPliku finds a table's
// rows holding `klucz`: `c = ?` for each column, the value bound as given. The reading or
// writing of a row that a presence check found reaches that row by it; a read and a write
// under it that must agree with it run in the same transaction.
struct WarunekWPliku {
    QString sql;     // " WHERE " and the condition
    QString warunek; // the condition alone (a recordset's opening condition)
    std::vector<db::Value> wartosci;
};
// With `nazwa`, the columns are named through it ("d." for a table named d in a statement that
// reads others too).
WarunekWPliku WarunekKlucza(const WartosciKlucza& klucz, const QString& nazwa = {});

// The lowest number from 1 up that none of `zajete` holds: {} -> 1, {1, 2, 4} -> 3, {2, 3} -> 1.
// With `wolny`, the lowest of those that it also finds free: it is asked of them one by one
// in ascending order until it answers true (k numbers it finds taken, k + 1 questions).
int NajnizszyWolny(const std::vector<int>& zajete, const std::function<bool(int)>& wolny = {});

// Adds a record to `tabela`: one transaction that takes the file's write lock, asks
// `zajety` (reading the file) whether the record's key is taken and, where it is not, runs
// `dodaj` (the adding and its send). False, nothing stored, where the key is taken or the
// file's key refuses the insert; any other failure is thrown, nothing stored.
template <class Zajety, class Dodaj>
bool DodajJesliWolny(db::Database& db, const QString& tabela, Zajety&& zajety, Dodaj&& dodaj)
{
    try {
        db::Transaction tx(db);
        ZajmijPlik(db, tabela);
        if (zajety())
            return false;
        dodaj();
        tx.commit();
        return true;
    } catch (const db::DataError& e) {
        if (e.cause() != common::FailureCause::Taken)
            throw;
        return false;
    }
}

} // namespace core
