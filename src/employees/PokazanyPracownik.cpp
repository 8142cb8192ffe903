#include "employees/PokazanyPracownik.h"

#include "common/NumberReading.h"

namespace employees {

std::array<db::Recordset*, 5> RecordsetyPracownika(db::SharedRecordsets& rs)
{
    return {&rs.rsPRACDP, &rs.rsPRACSK, &rs.rsPRACINF, &rs.rsPRACPR, &rs.rsPRACZUS};
}

bool UstawNaPracowniku(db::SharedRecordsets& rs, int nr)
{
    const db::Cond klucz = db::eq(QStringLiteral("PRC_ID"), nr);
    for (db::Recordset* r : RecordsetyPracownika(rs))
        r->findFirst(klucz);
    return rs.rsPRACDP.onRow();
}

void ZapiszInfo(db::SharedRecordsets& rs, int nr, const QString& tekst)
{
    db::Recordset& inf = rs.rsPRACINF;
    if (!inf.findFirst(db::eq(QStringLiteral("PRC_ID"), nr)))
        return;
    inf.setValue(QStringLiteral("inf_opis"), tekst);
    inf.updateBatch();
}

QString SprawdzLiczbe(const QString& tekst, int domyslna)
{
    return conv::isNumeric(tekst) ? tekst : QString::number(domyslna);
}

} // namespace employees
