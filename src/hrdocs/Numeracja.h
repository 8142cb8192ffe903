#pragma once
// Numbers of the rows that belong to one employee (his contracts, his family members): a
// new row takes the lowest number from 1 up that none of his rows in the file holds, so the
// number of a deleted row is given again.
#include <QString>

namespace db {
class Database;
class Recordset;
} // namespace db

namespace hrdocs {

// The lowest number n from 1 up for which `rs` has no row with `klucz` = `wartosc` and
// `numer` = n: no rows -> 1, {1, 2, 4} -> 3, {2} -> 1. The cursor does not move.
int PierwszyWolnyNumer(const db::Recordset& rs, const QString& klucz, int wartosc, const QString& numer);

// The same number over the file's rows of `tabela`, for the transaction that adds the row
// (db::Transaction, open, nothing read in it yet): it takes the file's write lock first
// (core::ZajmijPlik), so no other desk adds a row of that number before the commit.
int NumerWPliku(db::Database& db, const QString& tabela, const QString& klucz, int wartosc, const QString& numer);

// Deletes the row with `klucz` = `wartosc` and `numer` = n from `rs` and sends it (one
// transaction); false when `rs` has no such row. Throws db::DataError when the send fails.
bool UsunWiersz(db::Database& db, db::Recordset& rs, const QString& klucz, int wartosc, const QString& numer, int n);

} // namespace hrdocs
