#pragma once
// Tables of the reference data: the tax offices `US`, the payer's business addresses
// `M_PRACY` and the payer's bank accounts `KONTA`, each keyed by a number the user chooses
// (employees, contracts, settings and payments refer to them by it), the education codes
// `WYKSZTALC` that the employee list printout joins with `PRACPR`.`wyksz`. The one-row work
// table `PRZELEW` of the printed transfer orders is defined with the other work tables
// (core/TabeleRobocze.h).
#include "db/Schema.h"

#include <QStringList>
#include <vector>

namespace refdata {

// The education texts by code 1-9 (element 0 is code 1), in the order of the employment
// page's list; the rows of WYKSZTALC.
inline const QStringList Wyksztalcenia = {
    QStringLiteral("Niepełne podstawowe"),
    QStringLiteral("Podstawowe ukończone"),
    QStringLiteral("Zasadnicze zawodowe"),
    QStringLiteral("Średnie zawodowe/techniczne"),
    QStringLiteral("Niepełne wyższe"),
    QStringLiteral("Wyższe"),
    QStringLiteral("Inne"),
    QStringLiteral("Średnie ogólnokształcące"),
    QStringLiteral("Policealne"),
};

std::vector<db::TableDef> schemaTables();

} // namespace refdata
