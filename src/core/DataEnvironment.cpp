#include "core/DataEnvironment.h"

#include "db/DataError.h"

namespace core {

namespace {

std::vector<std::unique_ptr<DataCommand>> makeCommands(db::Database& db, const std::vector<CommandDef>& defs)
{
    std::vector<std::unique_ptr<DataCommand>> all;
    for (const CommandDef& def : defs)
        all.push_back(std::make_unique<DataCommand>(db, def));
    return all;
}

} // namespace

DataEnvironment::DataEnvironment(db::Database& db, const std::vector<CommandDef>& defs)
    : db_(db), commands_(makeCommands(db, defs)), rsKON(command(QStringLiteral("KON")).rs()),
      rsKALENDARZ(command(QStringLiteral("KALENDARZ")).rs()), rsUZYTKOWNICY(command(QStringLiteral("UZYTKOWNICY")).rs())
{
}

DataCommand& DataEnvironment::command(int index)
{
    for (auto& c : commands_)
        if (c->index() == index)
            return *c;
    throw db::DataError(QStringLiteral("Brak polecenia numer %1").arg(index));
}

DataCommand& DataEnvironment::command(const QString& name)
{
    for (auto& c : commands_)
        if (c->name().compare(name, Qt::CaseInsensitive) == 0)
            return *c;
    throw db::DataError(QStringLiteral("Brak polecenia %1").arg(name));
}

void DataEnvironment::closeAll()
{
    for (auto& c : commands_)
        c->close();
}

} // namespace core
