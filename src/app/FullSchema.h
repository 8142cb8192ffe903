#pragma once
// The program's full schema: every subsystem's tables, in one list. A new subsystem
// adds its schemaTables() call in FullSchema.cpp. The list is the data layer's program
// definitions (db::ProgramTables) in every process that opens the program's file here.
#include "db/Database.h"
#include "db/NumberKeys.h"
#include "db/Schema.h"

#include <QString>
#include <memory>
#include <vector>

namespace core {

std::vector<db::TableDef> fullSchema();

// Makes the list the data layer's definitions of the program's tables (db::ProgramTables),
// for every connection of the process however it is opened; once, whatever the calls.
void registerProgramTables();

// The program's file opened as the program opens it (db::Database::openExisting), or made
// where it is missing (db::Database::openOrCreate: the set-up tool), after registering the
// program's definitions (registerProgramTables), with the door of the file's numbers armed
// on the connection (db::armNumberKeys): every opening of the program refuses a file whose
// key columns have no number kind or hold texts (DoorMode::Refuse: throws db::DataError with
// the door's sentence), and the set-up tool's lists them to convert (DoorMode::List). Every
// program that opens the program's file (morwik, morwik-db-setup, the benchmarks, a second
// desk's connection) opens it here, so none is linked without them nor opens it unchecked.
std::unique_ptr<db::Database> openProgramFile(const QString& path, db::DoorMode door = db::DoorMode::Refuse);
std::unique_ptr<db::Database> openOrCreateProgramFile(const QString& path, db::DoorMode door = db::DoorMode::Refuse);

} // namespace core
