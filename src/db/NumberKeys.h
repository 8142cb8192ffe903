#pragma once
// The door of a file's numbers: the columns the program keys, joins or orders by as numbers
// (its definitions' BYTE, SHORT, INTEGER, SINGLE, DOUBLE, CURRENCY) must be number columns
// holding numbers. A table another program rebuilt without declared kinds may hold an
// employee's number as the text '07' or ' 7', or as a blob; every reader by key (`= ?`, a join
// of two tables, an order by number, a sum) would then miss it. And a column whose declared
// type gives it no number affinity by SQLite's rule (no type, TEXT, BLOB, a STRICT table's
// ANY) keeps the next number another program writes there as a text ('2' stays '2'), where
// a column of a number kind stores it as the number. Such a file is refused in one sentence
// naming the table and the column (and the value found), with the set-up tool's command that
// converts it, and nothing of it is read or written.
//
// The check reads each such column's declaration as SQLite loaded it (no statement), and asks
// what remains one probe: texts and blobs sort after every number, so `c >= ''` is one seek
// where an index of the program's leads the column, and a scan of the table where none does
// (there, in a number column, only a blob or a text that is no number can stand: only a
// table of at most a few thousand rows, the start's figure; a larger one is the set-up tool's
// walk of the values). It runs with every opening of the program's file
// (core::openProgramFile), again at every reading of the file's names after the schema
// changed (Database::fileNames: another program may rebuild a table while the program runs),
// for each table whose definition or root page changed since it was probed (both as SQLite loaded them: the names' reader, FileNames::ordinaryTables);
// a month's or an overtime list's table is probed when the month tables' check first meets it
// (checkMonthTable). A blob another program or the file's own trigger writes into a key after
// that stays outside what the door sees (SQLite converts no blob); the set-up tool finds it.
//
// The set-up tool opens the file with the door listing what it finds instead of refusing
// (DoorMode::List, numberKeysFound), and converts those tables.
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
class FileNames;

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
// The probe of columns of tables (each as the file spells them) in one statement: the first
// text or blob of each column by its index where it has one (sort after every number);
// every column's first where `every`, else the first found; nothing where they hold numbers
// (and Nulls).
std::vector<TextInNumber> textsInNumbers(Database& db, const std::vector<std::pair<QString, QStringList>>& columns,
                                         bool every);
// A scan of the file's table `table` for its first row holding a text or a blob in one of
// `columns` (no index of the program's leads them): each such value of that row. With
// `mostRows` not negative, only a table of row ids whose last is at most that (one seek first).
std::vector<TextInNumber> textsInTable(Database& db, const QString& table, const QStringList& columns,
                                       long long mostRows = -1);
// The columns of `columns` the file's table `table` has, as the file spells them.
QStringList columnsInFile(Database& db, const QString& table, const QStringList& columns);
// Whether SQLite stores every spelling of a number as the number in a column of the declared
// type (INTEGER, REAL or NUMERIC affinity: "SHORT", "INT", "CURRENCY", an ordinary table's
// "ANY"; not "", "TEXT", "BLOB", a STRICT table's "ANY"): the one rule of "a number column"
// (detail::affinityOf, SQLite's own).
bool numberAffinity(const QString& declared, bool strictTable = false);
// The columns of `columns` the file's table `table` has whose declared type gives no number
// affinity (numberAffinity; `strictTable`: the table is STRICT), by SQLite's own record of
// each column (no statement run).
QStringList columnsWithoutNumberKind(Database& db, const QString& table, const QStringList& columns, bool strictTable);
// The first column of each of a definition's key and indexes (a month table's: PRC_ID).
QStringList leadingColumnsOf(const TableDef& t);
QStringList leadingColumnsOfMonthTable(const QString& table);
// The refusal's sentence: "W pliku bazy danych tabela PRACDP trzyma w polu PRC_ID wartość
// '07' zapisaną jako tekst, a nie jako liczbę: ... morwik-db-setup "<file>" ...".
QString numberKeysRefusal(const TextInNumber& found, const QString& file);

// What the door finds in one column of one table.
struct NumberKeyFinding {
    enum class What {
        NoNumberKind, // its declared type gives no number affinity
        Text,         // it holds a text
        Blob,         // it holds a blob
    };
    QString table;  // as the file spells it
    QString column; // as the file spells it
    What what = What::Text;
    QString value;       // Text, Blob: the first value found as SQLite quotes it ('07', X'3037')
    QString declared;    // NoNumberKind: the declared type ("" where none)
    bool strict = false; // NoNumberKind: the table is STRICT
};
// The refusal's sentence of a finding: numberKeysRefusal's for a value; for a column of no
// number kind "W pliku bazy danych tabela PRACDP ma pole PRC_ID bez rodzaju liczby
// (zadeklarowane jako TEXT), ... morwik-db-setup "<file>" ...".
QString refusalOf(const NumberKeyFinding& found, const QString& file);

// What the door does with what it finds: refuses (every opening of the program), or lists it
// for the set-up tool, which converts it (numberKeysFound).
enum class DoorMode { Refuse, List };

// The door's state on one connection, armed by armNumberKeys.
class NumberKeys {
public:
    explicit NumberKeys(const std::vector<TableDef>& program, DoorMode mode = DoorMode::Refuse);
    DoorMode mode() const { return mode_; }
    // The columns probed of a table of the program's (none for a table it does not define).
    const QStringList* probedOf(const QString& table) const;
    // Whether a statement that reads `table` has to meet the file's names as they are now
    // (its columns are probed); with `current` false, the names last read may no longer be
    // the file's. For the authorizer: the statement is then prepared again with the names
    // read (Database::withNames), which runs the check where they changed.
    bool wantsNames(const QString& table, bool current) const;
    // For Database::fileNames: `names` were just read again (`read`); runs the check of
    // every table whose definition or root page changed since, or gives again the refusal not
    // yet lifted.
    void namesRead(Database& db, const FileNames& names, bool read);
    // For the month tables' check: the month's table `table` met (checked once per its
    // definition).
    void monthTableMet(Database& db, const QString& table);
    // The check of the whole file now (armNumberKeys).
    void checkAll(Database& db);
    // What the check finds in the file as it is now (DoorMode::List; in Refuse mode it refused
    // at the first), by table in the file's order of tables. A listing door checks only when
    // asked: the set-up tool's opening and its statements pay no probe they do not use.
    std::vector<NumberKeyFinding> found(Database& db);

private:
    struct Seen {
        QString name; // as the file spells it
        long long rootpage = 0;
        QString sql;
        bool strict = false;
    };
    void checkChanged(Database& db, const FileNames& names);
    void probe(Database& db, const std::vector<std::pair<QString, QStringList>>& tables);
    void refuse(Database& db, const NumberKeyFinding& found);
    DoorMode mode_;
    QHash<QString, QStringList> program_;                 // by nameKey: the probed columns
    QHash<QString, QStringList> leading_;                 // by nameKey: the columns the program's indexes lead
    QHash<QString, Seen> probed_;                         // by nameKey: each table as it was probed
    QHash<QString, Seen> inFile_;                         // by nameKey: the file's tables at the last check
    QSet<QString> months_;                                // by nameKey: the month tables met
    QHash<QString, std::vector<NumberKeyFinding>> found_; // by nameKey: what the probe found
    QStringList order_;                                   // the file's tables, by nameKey
    std::optional<QString> refused_;                      // the refusal, until a check finds the file right
    bool checking_ = false;
    bool listDue_ = false; // DoorMode::List: the names changed since the last listing
};

// Arms the door on `db` with the program's definitions and checks the file: in Refuse mode
// throws DataError with the refusal's sentence, of the kind DoorRefused, where a column the program keys by has no
// number kind or holds a text or a blob.
void armNumberKeys(Database& db, const std::vector<TableDef>& program, DoorMode mode = DoorMode::Refuse);
// The door armed on `db`, or none.
NumberKeys* doorOf(Database& db);
// What the door armed on `db` finds in the file as it is now (the names read again where the
// schema changed): every column of no number kind and the first text or blob of each column;
// empty where no door is armed or the file is right. For the set-up tool (DoorMode::List).
std::vector<NumberKeyFinding> numberKeysFound(Database& db);

} // namespace db
