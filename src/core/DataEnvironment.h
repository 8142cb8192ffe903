#pragma once
// The report connection: the named data commands through which the printouts get their
// rows and through which the program reaches the settings (`KON`), the days-off calendars
// (`KALENDARZ`) and the users (`UZYTKOWNICY`). Commands are reached by their place in the
// command collection (1..27) and by name; their recordsets as rsKON, rsKALENDARZ,
// rsUZYTKOWNICY or command(...).rs(). It runs on the program's one database connection,
// inside the same transactions; it owns its commands, not the database.
#include "core/DataCommand.h"

#include <QString>
#include <memory>
#include <vector>

namespace db {
class Database;
class Recordset;
} // namespace db

namespace core {

class DataEnvironment {
    db::Database& db_;
    std::vector<std::unique_ptr<DataCommand>> commands_;

public:
    // The program's commands (commandDefs()); tests may give a collection of their own, which
    // must hold KON, KALENDARZ and UZYTKOWNICY and outlive the environment.
    explicit DataEnvironment(db::Database& db, const std::vector<CommandDef>& defs = commandDefs());
    DataEnvironment(const DataEnvironment&) = delete;
    DataEnvironment& operator=(const DataEnvironment&) = delete;

    // By place in the command collection; an unknown place throws DataError.
    DataCommand& command(int index);
    // By name, ignoring letter case; an unknown name throws DataError.
    DataCommand& command(const QString& name);
    const std::vector<std::unique_ptr<DataCommand>>& commands() const { return commands_; }
    // The connection the commands run on.
    db::Database& database() const { return db_; }

    // Closes every command's recordset (pending changes are dropped): the archive does it
    // before copying the database file.
    void closeAll();

    db::Recordset& rsKON;
    db::Recordset& rsKALENDARZ;
    db::Recordset& rsUZYTKOWNICY;
};

} // namespace core
