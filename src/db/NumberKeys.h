#pragma once
// The door of a file's numbers: the columns the program keys, joins or orders by as numbers
// (its definitions' BYTE, SHORT, INTEGER, SINGLE, DOUBLE, CURRENCY) must hold numbers. A
// table another program rebuilt without declared kinds may hold an employee's number as the
// text '07' or ' 7', or as a blob; every reader by key (`= ?`, a join of two tables, an order
// by number, a sum) would then miss it. Such a file is refused in one sentence naming the
// table, the column and the value, with the set-up tool's command that converts it, and
// nothing of it is read or written.
//
// The check asks each such column one probe: texts and blobs sort after every number, so
// `SELECT c FROM t WHERE c >= '' LIMIT 1` is one seek of the column's index (a scan where
// the column has none), whatever the column's declaration. It runs where the program arms it
// on its connection (after the start's update of the structure), and again at every reading
// of the file's names after the schema changed (Database::fileNames: another program may
// rebuild a table while the program runs), for each table whose definition or root page
// changed since it was probed; a month's or an overtime list's table is probed when the
// month tables' check first meets it (checkMonthTable).
#include "db/Schema.h"
#include "db/Value.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace db {

class Database;

// Whether the program keys, joins or orders by the column `c` of its table `t` as a number:
// a column of a number kind that is the table's key, a column of its key, of one of its
// indexes or read indexes, required (NOT NULL: the program's keys are), or another table's
// number (a name ending in "id": prc_id, mp_id, us_id, UZLID). Amounts and counts the
// program does not key by are left as they are read today (letters in an amount read as 0).
bool keyedAsNumber(const TableDef& t, const ColumnDef& c);
// Those columns of a definition.
QStringList numberKeysOf(const TableDef& t);
// Those of a month's or an overtime list's table by its name ("PLA200203"); none for another.
QStringList numberKeysOfMonthTable(const QString& table);

// The keys a definition makes unique: its key's columns and those of its unique indexes.
std::vector<QStringList> uniqueKeysOf(const TableDef& t);
// Whether a value as stored (read by no kind: a blob as its text) is a whole number by the
// program's reading: 7, 7.0, '07', ' 7', '7.0', '+7'; not 'abc', '7.5', 7.5.
bool wholeByReading(const Value& raw);

// A text or a blob the probe found in a column the program keys by as a number.
struct TextInNumber {
    QString table;  // as the file spells it
    QString column; // as the file spells it
    QString value;  // the value as SQLite quotes it: '07', X'3037'
    bool blob = false;
};
// The probe of one column of one table (both as the file spells them): the first text or
// blob it holds, by its index where it has one; nothing where it holds numbers (and Nulls).
std::optional<TextInNumber> textInNumber(Database& db, const QString& table, const QString& column);
// The same probe of every column of each table, in one statement: the first found.
std::optional<TextInNumber> textInNumbers(Database& db, const std::vector<std::pair<QString, QStringList>>& columns);
// The columns of `columns` the file's table `table` has, as the file spells them.
QStringList columnsInFile(Database& db, const QString& table, const QStringList& columns);
// Whether SQLite stores every spelling of a number as the number in a column of the declared
// type (INTEGER, REAL or NUMERIC affinity: "SHORT", "INT", "CURRENCY", an ordinary table's
// "ANY"; not "", "TEXT", "BLOB", a STRICT table's "ANY"): the one rule of "a number column"
// (detail::affinityOf, SQLite's own).
bool numberAffinity(const QString& declared, bool strictTable = false);
// The first column of each of a definition's key and indexes (a month table's: PRC_ID).
QStringList leadingColumnsOf(const TableDef& t);
QStringList leadingColumnsOfMonthTable(const QString& table);
// The columns of `columns` the file's table has that the door probes: one that leads an index
// of the program's (`leading`: one seek), and one of another column whose declared type keeps
// a number's text (no type word, a text's type). A column of a number type that no index of
// the program's leads is not scanned: SQLite stores every spelling of a number there as the
// number, so what a text or a blob it may hold cannot be is a number the readers miss.
QStringList columnsToProbe(Database& db, const QString& table, const QStringList& columns, const QStringList& leading);
// The refusal's sentence: "W pliku bazy danych tabela PRACDP trzyma w polu PRC_ID wartość
// '07' zapisaną jako tekst, a nie jako liczbę: ... morwik-db-setup "<file>" ...".
QString numberKeysRefusal(const TextInNumber& found, const QString& file);

// The door's state on one connection (Database::numberKeys), armed by armNumberKeys.
class NumberKeys {
public:
    explicit NumberKeys(const std::vector<TableDef>& program);
    // The columns probed of a table of the program's (none for a table it does not define).
    const QStringList* probedOf(const QString& table) const;
    // Whether a statement that reads `table` has to meet the file's names as they are now
    // (its columns are probed); with `current` false, the names last read may no longer be
    // the file's. For the authorizer: the statement is then prepared again with the names
    // read (Database::withNames), which runs the check where they changed.
    bool wantsNames(const QString& table, bool current) const;
    // For Database::fileNames: `read` the names were just read again; runs the check of
    // every table whose definition changed since, or gives again the refusal not yet lifted.
    void namesRead(Database& db, bool read);
    // For the month tables' check: the month's table `table` met (checked once per its
    // definition).
    void monthTableMet(Database& db, const QString& table);
    // The check of the whole file now (armNumberKeys).
    void checkAll(Database& db);

private:
    struct Seen {
        QString name; // as the file spells it
        long long rootpage = 0;
        QString sql;
    };
    void checkChanged(Database& db);
    void probe(Database& db, const std::vector<std::pair<QString, QStringList>>& tables);
    QHash<QString, QStringList> program_; // by nameKey: the probed columns
    QHash<QString, QStringList> leading_; // by nameKey: the columns the program's indexes lead
    QHash<QString, Seen> probed_;         // by nameKey: each table as it was probed
    QHash<QString, Seen> inFile_;         // by nameKey: the file's tables at the last check
    QSet<QString> months_;                // by nameKey: the month tables met
    std::optional<QString> refused_;      // the refusal, until a check finds the file right
    bool checking_ = false;
};

// Arms the door on `db` with the program's definitions and checks the file: throws DataError
// with the refusal's sentence, of the kind DoorRefused, where a column the program keys by
// holds a text or a blob.
void armNumberKeys(Database& db, const std::vector<TableDef>& program);

} // namespace db
