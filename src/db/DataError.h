#pragma once
// The one error of the data layer: a failed statement or a program error in the use of
// a recordset (reading with no current row, an unknown field name, opening an open
// recordset, restoring a dead bookmark). It carries the statement when there is one, the
// cause read from SQLite's result code (a locked or read-only database, a full disk, an
// I/O error, a damaged file) and the database file it concerns, so the dialog layer's
// error boundary (ui/ErrorBoundary.h) reports it in the clerk's words without knowing
// this layer, and its kind, which a caller asks instead of reading its words.
#include "common/Failure.h"
#include "db/ErrorOrigin.h"
#include "db/Value.h"

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

class QSqlError;
struct sqlite3;

namespace db {

// One field of a refused save that both desks changed: the value this desk was to store
// and the one the file holds now. Of a refused deletion: a field the other desk changed, the
// value this desk read and the one the file holds now.
struct ConflictField {
    QString name;
    Value yours;
    Value inFile;
};

// One row of a refused save: its table, its key as read (the table's key as the checked
// writes take it, detail::tableKey: its own key index, its primary key, its first unique
// index or a month table's key index; none for a table without one), whether the file no
// longer holds the row, and the fields changed at both desks.
struct ConflictRow {
    QString table;
    std::vector<std::pair<QString, Value>> key;
    bool gone = false;
    std::vector<ConflictField> fields;
};

class DataError : public common::Failure {
public:
    explicit DataError(const QString& message, const QString& statement = {},
                       common::FailureCause cause = common::FailureCause::Other, const QString& file = {})
        : common::Failure(cause, message, file), statement_(statement)
    {
    }
    // A failed SQLite call on the database `file`: SQLite's text as the message, the cause
    // from its result code. A refusal by a rule of the file (a key, a field that may not be
    // empty) is told as `constraint` tells it. A missing table (SQLite's "no such table: X") is told in
    // Polish: the message "brak tabeli X", the cause MissingTable and the name in
    // missingTable(). A missing column (SQLite's "no such column: X", "table T has no
    // column named X") is told as missingColumn tells it.
    static DataError fromSql(const QSqlError& error, const QString& statement = {}, const QString& file = {});
    // `connection`, where known, is the connection that ran the statement: a missing column is
    // then named only with a table the file holds that lacks it (missingColumn). `origin` is
    // where the connection recorded SQLite was as it raised the error (Database::errorOrigin):
    // an error a trigger or a view of the file raised, as it prepared or ran, is told in Polish
    // naming it ("wyzwalacz tabeli PRACPR zapisany w pliku bazy danych ...", "widok X ...", the
    // kind FileObject); one of the statement's own part as the statement's ("polecenie
    // programu ..."), never the file's; where nothing was recorded, "widok, wyzwalacz lub indeks
    // zapisany w pliku bazy danych ...". Building it runs no statement.
    static DataError fromSqlite(int code, const QString& text, const QString& statement = {}, const QString& file = {},
                                sqlite3* connection = nullptr, const ErrorOrigin& origin = {});
    // A column the statement or the recordset names that the file's table does not have
    // (dropped or renamed since, or never made: the program cannot tell who changed the
    // table): the cause MissingColumn, the message "brak pola X w tabeli T" and the name in
    // missingColumn() "T.X". The table is the file's table that lacks it, never an alias, a
    // common table expression or a table that holds it: missingColumn takes, at the first
    // place the statement names the column where a table of the file could lack it, the
    // tables that place sees (its own SELECT's and those of the SELECTs it stands in, not an
    // INSERT's target beside its SELECT nor a subquery's tables seen from outside it), those
    // the alias or name stands for where the column is qualified ("S.SP_9" of "FROM
    // PLS200203 S"), and of them, where `connection` is given, those the file holds as tables
    // lacking the column: the one the program defines with it (definedColumn), or the only
    // one, the column as the program spells it; only where that does not tell, "brak pola
    // X" and "X".
    static DataError missingColumn(const QString& column, const QString& statement = {}, const QString& file = {},
                                   sqlite3* connection = nullptr);
    static DataError missingColumnIn(const QString& table, const QString& column, const QString& statement = {},
                                     const QString& file = {});
    // A table the file does not hold, told as SQLite's "no such table: X" is told: the cause
    // MissingTable, the message "brak tabeli X" and the name in missingTable().
    static DataError tableMissing(const QString& table, const QString& statement = {}, const QString& file = {});
    // A name of one of the program's tables that the file gives to what is no table (`kind`
    // in the clerk's words: "widok"), refused before any of its rows is read: the cause
    // Other, the message "w pliku bazy danych nazwę tabeli PRACSK nosi widok, a nie tabela"
    // and the name in notATable(); a table of another kind ("tabela wirtualna", "tabela
    // pomocnicza tabeli wirtualnej X") "..., a nie zwykła tabela".
    static DataError notATable(const QString& table, const QString& kind, const QString& statement = {},
                               const QString& file = {});
    // A name SQLite gives one of its own lists ("pragma_table_list") that the file gives to an
    // object of its own (`kind` in the clerk's words): the file is not read. The cause Other,
    // the message "w pliku bazy danych nazwę pragma_table_list, którą SQLite nadaje własnej
    // liście, nosi tabela; program nie odczytuje takiego pliku" and the name in inTheWay().
    static DataError sqliteListName(const QString& name, const QString& kind, const QString& file = {});
    // A statement refused by a rule the file declares (SQLite's SQLITE_CONSTRAINT, `code` its
    // extended code), told in Polish without SQLite's text and without the file's names of
    // the table and its columns, which no window shows: a unique or primary key another row
    // holds ("Ten rekord nie został zapisany: inny rekord ma już te same wartości pól, które
    // nie mogą się powtarzać ..."), the cause Taken; any other rule (a field that may not be
    // empty, a check, a trigger's refusal), the cause Constraint. The table (SQLite's, or else
    // the one the statement writes), the columns SQLite names and the rule broken are kept
    // (ruleTable, ruleColumns, rule) for a window that words it by its own labels (ruleText).
    static DataError constraint(int code, const QString& text, const QString& statement = {}, const QString& file = {});
    // What a refusal by a rule of the file broke.
    enum class RuleBroken {
        Taken, // a key another record holds
        Empty, // a field that may not be empty
        Other, // any other rule of the file (a check, a trigger)
    };
    // The words of such a refusal of `record` ("Ten rekord", "Rekord pracownika nr 7 (Kowal
    // Jan)"), naming `fields` by the labels given ("Rekord ... nie został zapisany: inny rekord
    // ma już tę samą wartość pola „Kod ZUS” (mógł go przed chwilą zapisać inny użytkownik).
    // Zmiany nie zostały zapisane."); with no field, the rule without a field's name.
    static QString ruleText(const QString& record, RuleBroken rule, const QStringList& fields);
    // The record the data layer's own words name: "Ten rekord" (the window's title may be
    // put before it where the window gives no words of its own).
    static const QString& ruleRecord();
    // The refusal of a write that would overlook what another copy of the program stored
    // since this one read it: the cause Conflict, the message every refused save gives
    // (conflictMessage), and the rows refused with what was found of them in the file.
    static DataError conflict(const QString& file = {}, std::vector<ConflictRow> rows = {});
    static const QString& conflictMessage();

    // What an error is, for a caller that acts on it (never on its words).
    enum class Kind {
        Other,
        DoorRefused,    // the file's numbers: a column the program keys by holds a text or a blob
        NotATable,      // a name of the program's tables held by what is no table (notATable)
        SqliteListName, // a name of SQLite's own lists held by an object of the file (sqliteListName)
        FileObject,     // raised by a named trigger or view of the file (fromSqlite)
        Guarded,        // a statement only the transaction guards run, or the authorizer's refusal
    };
    Kind kind() const { return kind_; }
    // The same error of another kind.
    DataError withKind(Kind kind) const
    {
        DataError e = *this;
        e.kind_ = kind;
        return e;
    }

    const QString& message() const { return detail(); }
    const QString& statement() const { return statement_; }
    // The table found missing, when the cause is MissingTable.
    const QString& missingTable() const { return table_; }
    // The program's table whose name the file gives to what is no table (notATable), or "".
    const QString& notATable() const { return notATable_; }
    // The object of the file, as the file names it, that a run again would meet again until it
    // is renamed or removed (notATable's table, sqliteListName's name), or "".
    const QString& inTheWay() const { return inTheWay_; }
    // The column found missing, when the cause is MissingColumn.
    const QString& missingColumn() const { return column_; }
    // Of a refusal by a rule of the file (the causes Taken and Constraint): the table refused,
    // the columns SQLite named (a key's, a field that may not be empty; none for another rule)
    // and the rule broken.
    const QString& ruleTable() const { return ruleTable_; }
    const QStringList& ruleColumns() const { return ruleColumns_; }
    RuleBroken rule() const { return rule_; }
    // The rows of a refusal of the cause Conflict (empty for any other error).
    const std::vector<ConflictRow>& conflicts() const { return conflicts_; }
    // SQLite's result code where the message is SQLite's own text (fromSqlite found no words
    // of its own for it), else -1: a tool that speaks Polish on every line words the code.
    int sqliteCode() const { return sqliteCode_; }
    // The same error carrying another statement (a definition statement as the caller gave it).
    DataError withStatement(const QString& statement) const
    {
        DataError e = *this;
        e.statement_ = statement;
        return e;
    }

private:
    QString statement_;
    Kind kind_ = Kind::Other;
    int sqliteCode_ = -1;
    QString table_;
    QString notATable_;
    QString inTheWay_;
    QString column_;
    QString ruleTable_;
    QStringList ruleColumns_;
    RuleBroken rule_ = RuleBroken::Other;
    std::vector<ConflictRow> conflicts_;
};

// The table of `statement` that lacks a column its rows were wanted to hold (a printout's
// column its command's rows lack, taken by "T.*" or "*"): of the statement's tables (never a
// common table expression), the one the program defines with the column, or its only table;
// "" where the statement does not tell.
QString tableOfMissingColumn(const QString& column, const QString& statement);

// The cause of a SQLite result code (primary or extended): SQLITE_BUSY/LOCKED -> Locked,
// READONLY -> ReadOnly, FULL -> DiskFull, IOERR -> DiskIo, CORRUPT/NOTADB -> Corrupt.
// DataError::fromSqlite, given the connection, tells an IOERR whose system error is a full
// disk, a used-up quota or the file size limit (ENOSPC, EDQUOT, EFBIG) as DiskFull.
common::FailureCause causeOfSqliteCode(int code);

} // namespace db
