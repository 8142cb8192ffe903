#pragma once
// The connection's guard: one object every opening of a file carries, made with its
// Database and owned by it. It holds what the connection judges every statement by: the
// file's names as last read (FileNames) with what is kept while they stand, the counts that
// tell whether they still describe the connection's schema, the authorizer's judging of the
// preparation under way, and the slot of the door of the file's numbers (NumberKeys.h), which
// db::armNumberKeys arms. Its behaviour is the connection's (Database::authorize,
// Database::withNames, Database::fileNames, FileNames.cpp); nothing else reaches its state.
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <string>

namespace db {

class Database;
class NumberKeys;

class Guard {
    friend class Database;

public:
    Guard() = default;
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

    // The door of the file's numbers, where the program armed it: run again at every reading
    // of the names after the schema changed.
    std::shared_ptr<NumberKeys> door;

private:
    // The names as last read, with what is kept while they stand (FileNames.cpp).
    struct NamesRead;
    struct NamesReadDeleter {
        void operator()(NamesRead* n) const;
    };
    std::unique_ptr<NamesRead, NamesReadDeleter> names;
    // The definition statements SQLite prepared on the connection (the authorizer's count).
    long long definitions = 0;
    long long forgettings = 0;           // the names forgotten, counted (FileNames::forgotten)
    long long definitionsAtRollback = 0; // definitions at the last rollback
    // The names' own reading: SQLite's list, let through whole.
    bool readingNames = false;
    // The names were read for the statement being prepared.
    bool trustNames = false;
    // The authorizer refused for want of current names.
    bool namesWanted = false;
    // The preparation under way (withNames).
    const QString* preparing = nullptr; // its text
    bool stepping = false;              // a step, which prepares only again
    bool judging = false;               // a preparation's judging begun in this run of withNames
    int firstAction = -1;               // its first asking (SQLite's action and its two names),
    std::string firstName;              // which begins every preparation of the same text
    std::string firstSecond;
    std::string judgedRead; // the name last judged readable in this preparation
    std::string judgedSchema;
    std::string judgedContext;         // the part's view or expression last judged
    QString creating;                  // the table the statement being prepared makes
    QStringList met;                   // the program's tables it reads, as SQLite told them
    std::optional<QSet<QString>> ctes; // the names of its common table expressions
    const char* dropping = nullptr;    // what the action the authorizer was last told drops
};

} // namespace db
