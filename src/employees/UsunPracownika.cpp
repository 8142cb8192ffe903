#include "employees/UsunPracownika.h"

#include "common/FailureWords.h"
#include "core/NowyRekord.h"
#include "db/DataError.h"
#include "db/Transaction.h"
#include "employees/PokazanyPracownik.h"

namespace employees {
namespace {

const QString PrcId = QStringLiteral("PRC_ID");

// rsRODZINA over one employee's family rows while the deletion runs; closed on every path.
class RodzinaPracownika {
public:
    RodzinaPracownika(db::Database& db, db::Recordset& rs, int nr) : rs_(rs)
    {
        // his rows by their key
        const auto jego = core::WarunekKlucza({{PrcId, nr}});
        rs_.openTable(db, QStringLiteral("RODZINA"), jego.warunek, jego.wartosci);
        rs_.setSort(QStringLiteral("PRC_ID, ROD_ID"));
        rs_.setFilter(db::eq(PrcId, nr));
    }
    ~RodzinaPracownika()
    {
        rs_.clearFilter();
        rs_.close();
    }
    RodzinaPracownika(const RodzinaPracownika&) = delete;
    RodzinaPracownika& operator=(const RodzinaPracownika&) = delete;

private:
    db::Recordset& rs_;
};

} // namespace

QString TekstOstrzezeniaUsuniecia(const QString& nazwisko, int nr, bool zRodzina)
{
    return QStringLiteral("Pracownik ") + nazwisko + QStringLiteral(" o numerze ") + QString::number(nr)
           + (zRodzina ? QStringLiteral(" oraz zarejestrowani członkowie jego rodziny zostaną usunięci z list. ")
                       : QStringLiteral(" zostanie usunięty z listy. "))
           + QStringLiteral("Upewnij się czy usuwany pracownik nie jest wpisany na liscie plac lub dni wolnych itp. ")
           + QStringLiteral("Czy kontynuować ?");
}

void UsunDanePracownika(db::Database& db, db::SharedRecordsets& rs, int nr)
{
    // Each table is deleted from and sent before the next one is touched, so a failure
    // leaves no unsent deletion behind: the guard restores every recordset that sent.
    db::Transaction tx(db);
    db::Recordset& rodzina = rs.rsRODZINA;
    if (rodzina.isOpen() && rodzina.recordCount() > 0) {
        for (rodzina.moveFirst(); !rodzina.eof(); rodzina.moveNext())
            rodzina.deleteRow();
        rodzina.updateBatch();
    }
    const db::Cond klucz = db::eq(PrcId, nr);
    for (db::Recordset* r : RecordsetyPracownika(rs)) {
        if (!r->findFirst(klucz))
            continue;
        r->deleteRow();
        r->updateBatch();
    }
    tx.commit();
}

bool UsunPracownika(db::Database& db, db::SharedRecordsets& rs, ui::Dialogs& dialogs, const QString& nazwisko, int nr)
{
    if (!dialogs.ask(TekstCzyUsunac))
        return false;
    try {
        RodzinaPracownika rodzina(db, rs.rsRODZINA, nr);
        const bool zRodzina = rs.rsRODZINA.recordCount() > 0;
        if (dialogs.message(TekstOstrzezeniaUsuniecia(nazwisko, nr, zRodzina), ui::Icon::Exclamation,
                            ui::Buttons::YesNo, TytulOstrzezenie)
            != ui::Answer::Yes)
            return false;
        UsunDanePracownika(db, rs, nr);
        return true;
    } catch (const db::DataError& e) {
        dialogs.critical(
            common::leadAndCause(QStringLiteral("Pracownik nie został usunięty."), e.message(), QLatin1Char('\n')));
        return false;
    }
}

} // namespace employees
