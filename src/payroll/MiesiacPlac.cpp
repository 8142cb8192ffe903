#include "payroll/MiesiacPlac.h"

#include "common/Format.h"
#include "db/Database.h"
#include "db/Kind.h"
#include "db/Recordset.h"
#include "db/Transaction.h"

namespace payroll {

namespace {

using db::Kind;

const QString Rok = QStringLiteral("Rok");
const QString Mies = QStringLiteral("Mies");

struct Kolumna {
    const char* nazwa;
    Kind kind;
    int size = 0;
};

// PLA: the main results of the calculation.
constexpr Kolumna KolumnyPLA[] = {
    {"BRUTTO", Kind::Currency},    {"NETTO", Kind::Currency},      {"NAZ", Kind::Text, 20},
    {"IMIE", Kind::Text, 15},      {"KUP", Kind::Currency},        {"PPD", Kind::Currency},
    {"ST_PD", Kind::Short},        {"US_ID", Kind::Short},         {"POD_DOCH", Kind::Currency},
    {"PODATEK", Kind::Currency},   {"SKL_FP", Kind::Currency},     {"SKL_FGSP", Kind::Currency},
    {"DN_PR", Kind::Short},        {"DN_URL", Kind::Short},        {"DN_ZAS", Kind::Short},
    {"PRZELEWEM", Kind::Currency}, {"ST_SKL_FP", Kind::Currency},  {"ST_SKLFGSP", Kind::Currency},
    {"DODATKI", Kind::Currency},   {"POTRACENIA", Kind::Currency}, {"DN_RO", Kind::Short},
    {"DN_SO", Kind::Short},        {"DN_NI", Kind::Short},         {"DN_INN", Kind::Short},
    {"IL_S_REH", Kind::Short},     {"IL_Z_POR", Kind::Short},      {"IL_Z_POG", Kind::Short},
    {"IL_Z_RODZ", Kind::Short},    {"IL_Z_PIEL", Kind::Short},     {"IL_Z_WYCH", Kind::Short},
    {"IL_Z_REHCH", Kind::Short},   {"IL_S_POGCH", Kind::Short},    {"SR_BR_ZUS", Kind::Currency},
    {"DNI_L4_ZUS", Kind::Short},   {"DNI_L4_PR", Kind::Short},     {"ETAT", Kind::Short},
    {"ETAT2", Kind::Short},        {"DO_WYPLATY", Kind::Currency},
};

// PLB: contribution rates and amounts, leave days, transfer state.
constexpr Kolumna KolumnyPLB[] = {
    {"ZUS_PPE", Kind::Currency},   {"PPE", Kind::Currency},       {"WSK_FEPRD", Kind::Currency},
    {"WSK_FRPRD", Kind::Currency}, {"WSK_FWPRD", Kind::Currency}, {"WSK_FEPRC", Kind::Currency},
    {"WSK_FRPRC", Kind::Currency}, {"WSK_FCPRC", Kind::Currency}, {"WSK_UBZDR", Kind::Currency},
    {"FEPRD", Kind::Currency},     {"FRPRD", Kind::Currency},     {"FWPRD", Kind::Currency},
    {"FEPRC", Kind::Currency},     {"FRPRC", Kind::Currency},     {"FCPRC", Kind::Currency},
    {"UBZDR", Kind::Currency},     {"UBZDR_NAL", Kind::Currency}, {"WSK_UBR", Kind::Currency},
    {"UBRUTTOW", Kind::Currency},  {"SR_BR_URL", Kind::Currency}, {"DNI_UWYP", Kind::Short},
    {"DN_UOK", Kind::Short},       {"DN_UBEZPL", Kind::Short},    {"DN_UWYCH", Kind::Short},
    {"DN_UOPDZI", Kind::Short},    {"DN_UINNY", Kind::Short},     {"DN_PRZERWY", Kind::Short},
    {"PACZKA", Kind::Short},       {"WYS_MCS", Kind::Text, 1},
};

template <std::size_t N>
std::vector<db::ColumnDef> zTablicy(const Kolumna (&t)[N], std::vector<db::ColumnDef> k)
{
    for (const Kolumna& c : t)
        k.push_back({QString::fromLatin1(c.nazwa), c.kind, c.size});
    return k;
}

void otworz(db::Database& db, db::Recordset& r, const QString& tabela)
{
    if (!r.isOpen()) {
        r.openTable(db, tabela);
        r.setSort(QStringLiteral("ROK, MIES"));
    }
}

std::vector<db::Cond> kluczMiesiaca(int rok, int miesiac)
{
    return {db::eq(Rok, conv::formatInt(rok, 4)), db::eq(Mies, conv::formatInt(miesiac, 2))};
}

} // namespace

bool MiesiacZablokowany(const db::Recordset& place)
{
    return place.onRow() && place.text(QStringLiteral("akc")).compare(QLatin1String("T"), Qt::CaseInsensitive) == 0;
}

std::vector<db::ColumnDef> kolumnyMiesiaca(db::MonthTable tabela)
{
    const bool pld = tabela == db::MonthTable::PLD;
    std::vector<db::ColumnDef> k = {{QStringLiteral("PRC_ID"), Kind::Short, 0, true},
                                    {QStringLiteral("LISTA"), pld ? Kind::Char : Kind::Text, 1}};
    switch (tabela) {
    case db::MonthTable::PLA:
        return zTablicy(KolumnyPLA, std::move(k));
    case db::MonthTable::PLB:
        return zTablicy(KolumnyPLB, std::move(k));
    case db::MonthTable::PLS:
        for (int n = 1; n <= 30; ++n)
            k.push_back({QStringLiteral("SP_%1").arg(n), Kind::Currency});
        for (int n = 1; n <= 15; ++n)
            k.push_back({QStringLiteral("SM_%1").arg(n), Kind::Currency});
        return k;
    case db::MonthTable::PLD:
        for (int n = 1; n <= 30; ++n) {
            k.push_back({QStringLiteral("SOD_%1").arg(n), Kind::Date});
            k.push_back({QStringLiteral("SDO_%1").arg(n), Kind::Date});
        }
        return k;
    default:
        return {};
    }
}

QString definicjaTabeliMiesiaca(db::MonthTable tabela, int rok, int miesiac)
{
    QStringList kolumny;
    for (const db::ColumnDef& c : kolumnyMiesiaca(tabela))
        kolumny << c.name + QLatin1Char(' ') + db::declaration(c.kind, c.size)
                       + (c.notNull ? QStringLiteral(" NOT NULL") : QString());
    return QStringLiteral("CREATE TABLE ") + db::monthTableName(tabela, rok, miesiac) + QStringLiteral(" (")
           + kolumny.join(QLatin1Char(',')) + QLatin1Char(')');
}

WynikMiesiaca UtworzMiesiac(db::Database& db, db::Recordset& place, db::Recordset& placen, db::Recordset& placek,
                            int rok, int miesiac, const ZapisSkladnikow& migawka)
{
    otworz(db, place, QStringLiteral("PLACE"));
    otworz(db, placen, QStringLiteral("PLACEN"));
    otworz(db, placek, QStringLiteral("PLACEK"));
    if (miesiac < 1 || miesiac > 12 || rok < 1 || rok > 9999)
        return {MiesiacStatus::ZlyMiesiac, {}};
    if (place.exists(kluczMiesiaca(rok, miesiac)))
        return {MiesiacStatus::Istnieje, {}};
    for (db::MonthTable t : TabeleMiesiaca) {
        const QString nazwa = db::monthTableName(t, rok, miesiac);
        if (db.tableExists(nazwa))
            return {MiesiacStatus::PozostalaTabela,
                    QStringLiteral("W bazie danych pozostała tabela %1. Miesiąc nie został utworzony.").arg(nazwa)};
    }

    const QString yyyy = conv::formatInt(rok, 4);
    const QString mm = conv::formatInt(miesiac, 2);
    db::Transaction tr(db);
    place.addNew();
    place.setValue(Rok, yyyy);
    place.setValue(Mies, mm);
    place.setValue(QStringLiteral("akc"), QStringLiteral("N"));
    // Every total, count, ratio and mask starts at 0; the description is empty.
    const int opis = place.fieldIndex(QStringLiteral("inf_opis"));
    for (int pos = place.fieldIndex(QStringLiteral("il_wyplat")); pos < opis; ++pos)
        place.setValue(pos, 0);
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
    const std::vector<db::Cond> klucz = kluczMiesiaca(rok, miesiac);
    if (!place.exists(klucz))
        return {MiesiacStatus::BrakMiesiaca, {}};
    // Criteria compare texts ignoring case: "t" counts as locked too.
    std::vector<db::Cond> zablokowany = klucz;
    zablokowany.push_back(db::eq(QStringLiteral("akc"), QStringLiteral("T")));
    if (place.exists(zablokowany))
        return {MiesiacStatus::Zablokowany, {}};

    db::Transaction tr(db);
    for (db::MonthTable t : TabeleMiesiaca) {
        const QString nazwa = db::monthTableName(t, rok, miesiac);
        if (db.tableExists(nazwa))
            db.Polecenie(QStringLiteral("DROP TABLE ") + nazwa);
    }
    for (db::Recordset* r : {&place, &placen, &placek})
        if (r->locate(klucz))
            r->deleteRow();
    place.updateBatch();
    placen.updateBatch();
    placek.updateBatch();
    tr.commit();
    return {};
}

} // namespace payroll
