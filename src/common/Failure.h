#pragma once
// The one family of failures that the windows report: the data layer's error, money out
// of range and a file that could not be written all derive from `Failure`, which carries
// a cause the dialog layer turns into the clerk's message (a locked database, a read-only
// file, a full disk, ...), the technical detail (SQLite's own text, a program error's own
// text) and the file the failure concerns, when known (the database's path). The dialog
// layer reads them without knowing the layer that raised it.
#include <QString>
#include <stdexcept>

namespace common {

enum class FailureCause {
    Other,         // no clerk's wording: the detail itself is the cause
    Locked,        // another program holds the database
    ReadOnly,      // the database file cannot be written
    DiskFull,      // no room left on the disk
    DiskIo,        // the disk failed to read or write
    Corrupt,       // the database file is damaged or is not a database
    MissingTable,  // a table is gone (another copy of the program dropped it); the detail
                   // is the cause in the clerk's words, "brak tabeli " + its name
    MissingColumn, // a column the program reads is not in its table (dropped, renamed or
                   // never made); the detail is the cause in the clerk's words, "brak pola "
                   // + its name + " w tabeli " + the table's
    MoneyRange,    // an amount outside the money type's range, or a division by zero
    FileWrite,     // a file could not be written completely; the detail is the whole message
    OneComputer,   // a database reached over a network is kept for one computer (in the
                   // write-ahead log); the detail is the whole message (why and what to do)
    Conflict,      // a save refused: its row was changed or deleted elsewhere since it was read;
                   // the detail is the whole message
    MonthLocked,   // a write to a payroll month refused: the file holds the month as locked
                   // (locked elsewhere since it was read); the detail is the whole message
    Taken,         // a record refused by a unique or primary key of the file: another record
                   // (another desk's, stored since this desk read) holds its key; nothing of the
                   // save is stored; the detail is the whole message, naming the table and key
    Constraint,    // a record refused by another rule the file declares (a value required, a
                   // check, a reference); nothing of the save is stored; the detail is the whole
                   // message, naming the table and the field where SQLite tells them
};

class Failure : public std::runtime_error {
public:
    Failure(FailureCause cause, const QString& detail, const QString& file = {})
        : std::runtime_error(detail.toStdString()), cause_(cause), detail_(detail), file_(file)
    {
    }
    FailureCause cause() const { return cause_; }
    // The technical text: SQLite's message, a program error's own text.
    const QString& detail() const { return detail_; }
    // The file the failure concerns (the database's path), or "" when not known.
    const QString& file() const { return file_; }

private:
    FailureCause cause_;
    QString detail_;
    QString file_;
};

// Money arithmetic that would leave the range of `Currency`, or divide by zero.
class MoneyRangeError : public Failure {
public:
    explicit MoneyRangeError(const QString& detail) : Failure(FailureCause::MoneyRange, detail) {}
};

// A file that could not be written completely; the previous file, if any, is unchanged.
// The detail is the message shown: "Nie można zapisać pliku <path>."
class FileWriteError : public Failure {
public:
    explicit FileWriteError(const QString& path)
        : Failure(FailureCause::FileWrite, QStringLiteral("Nie można zapisać pliku ") + path + QStringLiteral(".")),
          path_(path)
    {
    }
    const QString& path() const { return path_; }

private:
    QString path_;
};

} // namespace common
