#pragma once
// A batch run's group of employee numbers, and the rows of a month or contract table that
// belong to its members, found by one range of the table's index on the number.
//
// A row belongs to a member as the statement of one employee finds it: its number column
// compared with the member's number bound (`PRC_ID = ?`, `PRC_ID IS ?`). The file's door
// lets in only numbers and NULLs in the number columns the program keys by
// (db/NumberKeys.h), so that is a stored whole number equal to it, or a floating-point
// number equal to it (7.0 in a column of REAL affinity, or of none). Every such row lies
// between the group's lowest and highest number in the column's index, and a statement that
// binds those two as a range finds them; which of them belong to a member is told here.
#include "db/Value.h"

#include <QString>
#include <span>
#include <unordered_set>
#include <vector>

namespace db {
class Database;
class RowCursor;
} // namespace db

namespace payroll {

class GrupaNumerow {
public:
    explicit GrupaNumerow(std::span<const int> numery);

    bool pusta() const { return numery_.empty(); }
    const std::vector<int>& numery() const { return numery_; } // sorted, without repeats
    // The lowest and highest number (the bounds ?1 and ?2 of a range), on a group not empty.
    db::Value od() const { return numery_.front(); }
    db::Value do_() const { return numery_.back(); }

    // Whether column `i` of a row read from a range, an expression of the number column that
    // keeps the value as stored ("+PRC_ID"), holds a member's number, then put in `numer`;
    // a number between the members, a real that is no whole number and a NULL hold none.
    bool czlonek(const db::RowCursor& r, int i, int& numer) const;

private:
    std::vector<int> numery_;
};

// The condition of a range statement on the number column `kolumna`: the range of its index
// between ?1 and ?2.
QString WZakresie(const QString& kolumna);

// Of a group, per table of `tabele`, the members whose number a row of the table holds
// (its PRC_ID compared as `PRC_ID IS ?` compares it with the member's number bound) on which
// `warunek` holds, a condition on the table's own columns with the bound value ?3. One
// statement for all the tables, a range of each table's index, its text made once for the
// groups of a run.
class NumeryWTabelach {
public:
    NumeryWTabelach(std::vector<QString> tabele, QString warunek);
    std::vector<std::unordered_set<int>> czytaj(db::Database& db, const GrupaNumerow& grupa,
                                                const db::Value& wartosc) const;

private:
    std::vector<QString> tabele_;
    QString warunek_;
    QString zapytanie_;
};

} // namespace payroll
