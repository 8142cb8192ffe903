#pragma once
// A batch run's group of employee numbers, and the rows of a month or contract table that
// belong to its members, found by one range of the table's index on the number.
//
// A row belongs to a member as the statement of one employee finds it: its number column
// compared with the member's number bound (`PRC_ID = ?`, `PRC_ID IS ?`). In a column that
// compares as a number (of numeric affinity, or of none) that is a stored whole number equal
// to it, or a floating-point number equal to it; a text there never equals a number (a
// column of numeric affinity stores a number's text as the number, one of none compares
// without converting). Every such row lies between the group's lowest and highest number
// in the column's index, and a statement that binds those two as a range finds them; which
// of them belong to a member is told here. A text or blob in the number column (of a column
// that compares as text, where the bound number is compared as its text, or written so by
// another program) is for the statement of each number to judge: the range statements read
// every text beside the range, and leave the group to it when they meet one.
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

    // What column `i` of a row read from a range holds, an expression of the number column
    // that keeps the value as stored ("+PRC_ID").
    enum class Klucz {
        Poza,    // no member
        Czlonek, // the member put in `numer`
        Tekst,   // a text or blob: only the statement of each number can tell
    };
    Klucz rozpoznaj(const db::RowCursor& r, int i, int& numer) const;

private:
    std::vector<int> numery_;
};

// The two parts of a range statement on the number column `kolumna`: the range of its
// index between ?1 and ?2, and every text and blob it holds (after every number in the
// index).
QString WZakresie(const QString& kolumna);
QString Tekstowe(const QString& kolumna);

// Of a group, per table of `tabele`, the members whose number a row of the table holds
// (its PRC_ID compared as `PRC_ID IS ?` compares it with the member's number bound) on which
// `warunek` holds, a condition on the table's own columns with the bound value ?3. One
// statement for all the tables, a range of each table's index, its text made once for the
// groups of a run; a table with a text among its numbers asked number by number.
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
