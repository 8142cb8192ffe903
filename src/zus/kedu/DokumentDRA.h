#pragma once
// The monthly settlement declaration DRA as a document of the KEDU file, from one row of
// table ZUS read by its key.
#include <QString>

namespace db {
class Database;
}

namespace zus {

class PlikKEDU;

// Writes the declaration (ROKMIES, ID_DEKL) as one DRA document (126 lines). Every amount
// must be 0 or more and fit its field (only the amount to pay may be below 0), else the run
// stops with BladKEDU.
void DokumentDRA(PlikKEDU& plik, db::Database& db, const QString& rokMies, const QString& idDekl);

} // namespace zus
