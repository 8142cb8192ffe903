/*
 * Numbers an employee's rows and deletes them. The lowest free number is found by probing a
 * recordset or the file, and a deletion goes through a recordset in a transaction.
 */
#include "hrdocs/Numeracja.h"

#include "core/NowyRekord.h"
#include "db/Recordset.h"
#include "db/Transaction.h"

namespace hrdocs {

int PierwszyWolnyNumer(const db::Recordset& rs, const QString& klucz, int wartosc, const QString& numer)
{
    int n = 1;
    // Probes 1, 2, 3 and so on with one existence test each, so the cost grows with the lowest
    // free number.
    while (rs.exists({db::eq(klucz, wartosc), db::eq(numer, n)}))
        ++n;
    return n;
}

int NumerWPliku(db::Database& db, const QString& tabela, const QString& klucz, int wartosc, const QString& numer)
{
    core::ZajmijPlik(db, tabela);
    return core::NajnizszyWolny(core::NumeryWPliku(db, tabela, numer, {{klucz, wartosc}}));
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
