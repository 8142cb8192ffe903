#pragma once
// Where SQLite was when it raised an error on a connection: which trigger or view of the file
// it was coding or running, recorded as SQLite tells it at the time (the authorizer's innermost
// view or trigger while a statement is prepared, the trace's "-- TRIGGER name" while it runs),
// so that the error is told naming the object that raised it without a statement run to find
// it out afterwards.
#include <QString>

#include <string>
#include <unordered_map>
#include <unordered_set>

struct sqlite3_stmt;

namespace db {

class FileNames;

// The object of the file an error came from, as the connection recorded it.
struct ErrorOrigin {
    enum class Object {
        Unknown,    // nothing recorded (no connection of the program's)
        Statement,  // the statement's own part
        Trigger,    // a trigger of the file: `name`, on `table` where it is known
        View,       // a view of the file: `name`
        FileObject, // a view or a trigger of the file the connection could not tell apart: `name`
    };
    Object object = Object::Unknown;
    QString name;
    QString table;
};

namespace detail {

class OriginRecorder {
public:
    // A statement's preparation (or its first step, which may prepare it again) begins.
    void preparing();
    // The authorizer's asking: its action, its first argument and its innermost view or trigger.
    void heard(int action, const char* first, const char* context);
    // SQLite's trace of a statement's run (SQLITE_TRACE_STMT), for sqlite3_trace_v2.
    static int traced(unsigned type, void* self, void* statement, void* text);
    // Where the last error of the connection came from, for `statement`; `names` (the file's names
    // as last read, or none) tell a view from a trigger. Runs no statement.
    ErrorOrigin origin(const QString& statement, const FileNames* names) const;

private:
    void stepped(sqlite3_stmt* statement, const char* text);
    bool running_ = false;
    std::string context_;                 // the innermost view or trigger of the preparation's last asking
    std::string written_;                 // the table the preparation last wrote
    std::unordered_set<std::string> met_; // the contexts met in the preparation
    // Of each context first met after a table was written: that table, which a trigger is on
    // (SQLite codes a table's triggers where the statement writes it). Kept across
    // preparations: a statement kept prepared runs its triggers long after.
    std::unordered_map<std::string, std::string> tableOf_;
    std::unordered_set<std::string> triggers_; // the names SQLite's trace told as triggers
    std::string trigger_;                      // the trigger the run last entered
};

} // namespace detail
} // namespace db
