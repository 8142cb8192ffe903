#pragma once
// The taxpayer of a yearly form (PIT-11, PIT-40): the employee's personal data read by his
// number, and the name of his tax office. He counts as present only when all five employee
// tables hold his row; the shared employee recordsets are never moved.
#include "db/Value.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace db {
class Database;
}

namespace tax {

struct Podatnik {
    std::vector<db::Value> pola; // the PRACDP fields asked for, in their order
    db::Value usId;              // PRACPR.us_id
};

// The employee's PRACDP fields `polaPRACDP` (plain field names) and his office number;
// nullopt when one of the five employee tables lacks his row.
std::optional<Podatnik> CzytajPodatnika(db::Database& db, int prcId, const QStringList& polaPRACDP);

// The name (`Nazwa`) of tax office `usId`; "" for 0, Null or a number no office has.
QString NazwaUrzedu(db::Database& db, const db::Value& usId);

} // namespace tax
