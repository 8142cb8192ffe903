#include "payroll/MiesiacPlac.h"

#include "common/Format.h"
#include "db/DataError.h"
#include "db/Database.h"
#include "db/Kind.h"
#include "db/MonthDefinition.h"
#include "db/Recordset.h"
#include "db/Transaction.h"
#include "payroll/PayrollSchema.h"

#include <algorithm>

namespace payroll {

namespace {

const QString Rok = QStringLiteral("Rok");
const QString Mies = QStringLiteral("Mies");

void otworz(db::Database& db, db::Recordset& r, const QString& tabela)
{
    if (!r.isOpen()) {
        r.openTable(db, tabela);
        r.setSort(QStringLiteral("ROK, MIES"));
    }
}

// The month's key as the header tables keep it: Rok "2002", Mies "03".
std::vector<db::Value> kluczWPliku(int rok, int miesiac)
{
    return {conv::formatInt(rok, 4), conv::formatInt(miesiac, 2)};
}

const QString TabeleNaglowka[] = {QStringLiteral("PLACE"), QStringLiteral("PLACEN"), QStringLiteral("PLACEK")};

} // namespace

bool MiesiacZablokowany(const db::Recordset& place)
{
    return place.onRow() && place.text(QStringLiteral("akc")).compare(QLatin1String("T"), Qt::CaseInsensitive) == 0;
}

std::vector<db::ColumnDef> kolumnyMiesiaca(db::MonthTable tabela) { return db::monthColumns(tabela); }

QString definicjaTabeliMiesiaca(db::MonthTable tabela, int rok, int miesiac)
{
    QStringList kolumny;
    for (const db::ColumnDef& c : kolumnyMiesiaca(tabela))
        kolumny << c.name + QLatin1Char(' ') + db::declaration(c.kind, c.size)
                       + (c.notNull ? QStringLiteral(" NOT NULL") : QString());
    return QStringLiteral("CREATE TABLE ") + db::monthTableName(tabela, rok, miesiac) + QStringLiteral(" (")
           + kolumny.join(QLatin1Char(',')) + QLatin1Char(')');
}

WynikMiesiaca PrzeszkodaMiesiaca(db::Database& db, int rok, int miesiac)
{
    if (miesiac < 1 || miesiac > 12 || rok < 1 || rok > 9999)
        return {MiesiacStatus::ZlyMiesiac, {}};
    if (!db.query(QStringLiteral("SELECT 1 FROM PLACE WHERE Rok = ? AND Mies = ? LIMIT 1"),
                  {conv::formatInt(rok, 4), conv::formatInt(miesiac, 2)})
             .empty())
        return {MiesiacStatus::Istnieje, {}};
    for (db::MonthTable t : TabeleMiesiaca)
        if (const QString w = db::monthTableInTheWay(db, db::monthTableName(t, rok, miesiac)); !w.isEmpty())
            return {MiesiacStatus::PozostalaTabela, w};
    return {};
}

WynikMiesiaca UtworzMiesiac(db::Database& db, db::Recordset& place, db::Recordset& placen, db::Recordset& placek,
                            int rok, int miesiac, const ZapisSkladnikow& migawka)
{
    otworz(db, place, QStringLiteral("PLACE"));
    otworz(db, placen, QStringLiteral("PLACEN"));
    otworz(db, placek, QStringLiteral("PLACEK"));
    const QString yyyy = conv::formatInt(rok, 4);
    const QString mm = conv::formatInt(miesiac, 2);
    db::Transaction tr(db);
    // asked of the file under the transaction's write lock: a month another desk made since
    // these recordsets were read is refused as existing, never as a leftover table
    if (const WynikMiesiaca w = PrzeszkodaMiesiaca(db, rok, miesiac); w.status != MiesiacStatus::Gotowe)
        return w;
    // PLACEN and PLACEK rows of the month an earlier removal left without their PLACE row are
    // replaced by the new ones; a recordset still holding a row of the month (left over, or of
    // a month another desk removed since it was read) is read again, so that it holds the
    // month's new rows alone
    const std::vector<db::Value> klucz = kluczWPliku(rok, miesiac);
    for (const QString& tabela : TabeleNaglowka)
        db.exec(QStringLiteral("DELETE FROM ") + tabela + QStringLiteral(" WHERE Rok = ? AND Mies = ?"), klucz);
    for (db::Recordset* r : {&place, &placen, &placek})
        if (r->exists({db::eq(Rok, yyyy), db::eq(Mies, mm)}) && !r->hasPending())
            r->requery();
    place.addNew();
    place.setValue(Rok, yyyy);
    place.setValue(Mies, mm);
    place.setValue(QStringLiteral("akc"), QStringLiteral("N"));
    // Every total, count, ratio and mask starts at 0 (the program's columns from il_wyplat to
    // the description, each by its name, whatever order the file keeps them in); the
    // description is empty.
    for (const db::TableDef& t : schemaTables())
        if (t.name == QLatin1String("PLACE")) {
            bool liczba = false;
            for (const db::ColumnDef& c : t.columns) {
                liczba = liczba || c.name == QLatin1String("il_wyplat");
                if (c.name == QLatin1String("inf_opis"))
                    break;
                if (liczba)
                    place.setValue(c.name, 0);
            }
        }
    place.setValue(QStringLiteral("inf_opis"), QString());
    for (db::Recordset* r : {&placen, &placek}) {
        r->addNew();
        r->setValue(Rok, yyyy);
        r->setValue(Mies, mm);
    }
    place.updateBatch();
    placen.updateBatch();
    placek.updateBatch();
    if (migawka)
        migawka(place, placen, placek);
    for (db::MonthTable t : TabeleMiesiaca) {
        db.Polecenie(definicjaTabeliMiesiaca(t, rok, miesiac));
        db.exec(db::monthKeyIndexSql(t, rok, miesiac));
    }
    tr.commit();
    return {};
}

WynikMiesiaca UsunMiesiac(db::Database& db, db::Recordset& place, db::Recordset& placen, db::Recordset& placek, int rok,
                          int miesiac)
{
    otworz(db, place, QStringLiteral("PLACE"));
    otworz(db, placen, QStringLiteral("PLACEN"));
    otworz(db, placek, QStringLiteral("PLACEK"));
    const std::vector<db::Value> klucz = kluczWPliku(rok, miesiac);
    WynikMiesiaca wynik;
    {
        // Decided by the file under the transaction's write lock, whatever these recordsets
        // hold: a month another desk removed, locked or made again since they were read is
        // found as the file holds it, and its three header rows and four tables go together.
        db::Transaction tr(db);
        const auto akc = db.query(QStringLiteral("SELECT akc FROM PLACE WHERE Rok = ? AND Mies = ?"), klucz);
        // Texts compared ignoring case: "t" counts as locked too.
        const auto zablokowany = [](const std::vector<db::Value>& w) {
            return w.front().toText().compare(QLatin1String("T"), Qt::CaseInsensitive) == 0;
        };
        if (akc.empty()) {
            wynik.status = MiesiacStatus::BrakMiesiaca;
        } else if (std::any_of(akc.begin(), akc.end(), zablokowany)) {
            wynik.status = MiesiacStatus::Zablokowany;
        } else {
            // each of the four as the file holds it before anything is dropped: one whose name
            // the file gives to a view or a table of another kind is refused naming it, nothing
            // removed (a month is never told removed while something of its name stays); one
            // the file lacks is no refusal, there being nothing of it to stay
            std::vector<QString> tabele;
            for (db::MonthTable t : TabeleMiesiaca)
                if (const QString nazwa = db::monthTableName(t, rok, miesiac); db::checkMonthTable(db, nazwa, true))
                    tabele.push_back(nazwa);
            for (const QString& nazwa : tabele)
                db.Polecenie(QStringLiteral("DROP TABLE ") + nazwa);
            for (const QString& tabela : TabeleNaglowka)
                db.exec(QStringLiteral("DELETE FROM ") + tabela + QStringLiteral(" WHERE Rok = ? AND Mies = ?"), klucz);
            tr.commit();
        }
    }
    // the register as the file holds it now
    for (db::Recordset* r : {&place, &placen, &placek})
        if (!r->hasPending())
            r->requery();
    return wynik;
}

} // namespace payroll
