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
// column named, the value given, the column read as the program reads it. A whole number asked
// of a column the program defines as BYTE, SHORT or INTEGER is found in every spelling another
// program may have stored that reads as it (a text '07', ' 7', '7.0', '+7', a blob x'37', a
// real rounded to it as the kind rounds: half to even): the column's numbers that can read as
// it and its texts and blobs, two ranges of an index that leads with it, the texts and blobs
// none where the file keeps its numbers as numbers. Any other value (a text, a date) is
// compared by the file, as the column's collation compares. The registration, the chooser,
// the employee window, the registers, the sequences and the adding checks all ask this.
bool JestWPliku(db::Database& db, const QString& tabela, const WartosciKlucza& klucz);

// The same asked of several keys (each naming the same columns) at once, in their order;
// keys of one column asked by number are read together, the texts and blobs once.
std::vector<bool> WierszeWPliku(db::Database& db, const QString& tabela, const std::vector<WartosciKlucza>& klucze);

// The values column `numer` holds in the file's rows of `tabela` whose columns `gdzie` hold
// the values given by the rule of JestWPliku (every row with none), each read as the program
// reads the column; a Null, or a text that reads as no number, left out.
std::vector<int> NumeryWPliku(db::Database& db, const QString& tabela, const QString& numer,
                              const WartosciKlucza& gdzie = {});

// The condition (" WHERE ..." with its values, in order) that finds, by what the file stores,
// the rows of `tabela` holding `klucz` by the rule of JestWPliku: a column asked by number is
// compared with each spelling the file's rows that read as it hold there (`c IN (...)`, the
// number itself first, a blob as a blob), any other column with the value given (`c = ?`).
// On the file as it was read it finds exactly the rows JestWPliku finds, so the reading or
// writing of a row that a presence check found reaches that row however it is stored; a row
// the program adds later with the number as a number is found by it too. A read and a write
// under it that must agree with it run in the same transaction.
struct WarunekWPliku {
    QString sql;     // " WHERE " and the condition
    QString warunek; // the condition alone (a recordset's opening condition)
    std::vector<db::Value> wartosci;
};
// With `nazwa`, the columns are named through it ("d." for a table named d in a statement that
// reads others too).
WarunekWPliku WarunekKlucza(db::Database& db, const QString& tabela, const WartosciKlucza& klucz,
                            const QString& nazwa = {});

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
