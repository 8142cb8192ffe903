#include "hrdocs/Numeracja.h"

#include "db/Recordset.h"
#include "db/Transaction.h"

namespace hrdocs {

int PierwszyWolnyNumer(const db::Recordset& rs, const QString& klucz, int wartosc, const QString& numer)
{
    int n = 1;
    while (rs.exists({db::eq(klucz, wartosc), db::eq(numer, n)}))
        ++n;
    return n;
}

bool UsunWiersz(db::Database& db, db::Recordset& rs, const QString& klucz, int wartosc, const QString& numer, int n)
{
    if (!rs.locate({db::eq(klucz, wartosc), db::eq(numer, n)}))
        return false;
    db::Transaction tx(db);
    rs.deleteRow();
    rs.updateBatch();
    tx.commit();
    return true;
}

} // namespace hrdocs
