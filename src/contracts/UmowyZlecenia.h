#pragma once
// The contracts of mandate of one person paid in a period (UZL, payout date data_wyp from
// the first day to the last, both included, compared as dates): the sums of their gross
// amount, costs, tax advance and the contractor's contributions, for the yearly tax forms.
// Exact money, nothing rounded; an empty amount counts 0. One query, the person and the
// dates bound; nothing is kept between calls.
#include "common/Currency.h"

#include <QDate>

namespace db {
class Database;
}

namespace contracts {

struct SumyUmowZlecenia {
    Currency brutto, kosztUz, podatek, feprc, frprc, fcprc, ubzdr;
    bool operator==(const SumyUmowZlecenia&) const = default;
};

SumyUmowZlecenia SumujUmowyZlecenia(db::Database& db, int prcId, const QDate& od, const QDate& do_);

} // namespace contracts
