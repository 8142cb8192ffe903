#include "payroll/PayrollSchema.h"

namespace payroll {
namespace {

db::TableDef sz_pl()
{
    using db::Kind;
    db::TableDef t;
    t.name = QStringLiteral("SZ_PL");
    t.columns = {
        {QStringLiteral("NR"), Kind::Short, 0, true}, {QStringLiteral("naz_sk"), Kind::Text, 20},
        {QStringLiteral("Brutto"), Kind::Text, 1},    {QStringLiteral("Zus"), Kind::Text, 1},
        {QStringLiteral("Ubzdr"), Kind::Text, 1},     {QStringLiteral("Akt"), Kind::Text, 1},
        {QStringLiteral("KodZUS"), Kind::Text, 2},    {QStringLiteral("kodswprz"), Kind::Text, 3},
    };
    // The 45 components: base pay and bonus in use and counting everywhere, the rest
    // unnamed and off; codes empty.
    for (int nr = 1; nr <= 45; ++nr) {
        QString name;
        QString flag = QStringLiteral("N");
        if (nr == 1)
            name = QStringLiteral("Płaca zasadnicza");
        else if (nr == 2)
            name = QStringLiteral("Premia");
        if (nr <= 2)
            flag = QStringLiteral("T");
        t.rows.push_back({nr, name, flag, flag, flag, flag, QString(), QString()});
    }
    t.key = QStringList{QStringLiteral("NR")};
    return t;
}

// The register of payroll months: one row per month, keyed by Rok ("2002") and Mies
// ("03"), both texts; the lock flag, the month's totals, its component snapshot as bit masks
// and a description.
db::TableDef place()
{
    using db::Kind;
    db::TableDef t;
    t.name = QStringLiteral("PLACE");
    t.columns = {
        {QStringLiteral("Rok"), Kind::Text, 4},
        {QStringLiteral("Mies"), Kind::Text, 2},
        {QStringLiteral("akc"), Kind::Text, 1},
        {QStringLiteral("il_wyplat"), Kind::Short},
    };
    for (const char* suma :
         {"sum_brutto", "sum_podat", "sum_netto", "sum_fp", "sum_fgsp", "sum_kup", "sum_ppd", "sum_feprd", "sum_frprd",
          "sum_feprc", "sum_frprc", "do_wyplaty", "sum_fc", "sum_fw", "sum_ubzdr", "sum_inne"})
        t.columns.push_back({QString::fromLatin1(suma), Kind::Currency});
    for (const char* liczba : {"wsk_ppe", "sredn_ppe", "do_fk"})
        t.columns.push_back({QString::fromLatin1(liczba), Kind::Double});
    for (const char* maska : {"br_sp", "zus_sp", "ubzdr_sp", "akt_sp"})
        t.columns.push_back({QString::fromLatin1(maska), Kind::Integer});
    for (const char* maska : {"br_sm", "zus_sm", "ubzdr_sm", "akt_sm"})
        t.columns.push_back({QString::fromLatin1(maska), Kind::Short});
    t.columns.push_back({QStringLiteral("inf_opis"), Kind::Memo});
    t.key = QStringList{QStringLiteral("Rok"), QStringLiteral("Mies")};
    return t;
}

// A month's copy of the component names (PLACEN: component n at position n+1, 1-45) or of
// the ZUS codes of the plus components (PLACEK: component n at position n+1, 1-30), keyed by
// the month as PLACE is.
db::TableDef kopiaSkladnikow(const QString& name, const QString& prefix, int count, int size)
{
    db::TableDef t;
    t.name = name;
    t.columns = {{QStringLiteral("Rok"), db::Kind::Text, 4}, {QStringLiteral("Mies"), db::Kind::Text, 2}};
    for (int n = 1; n <= count; ++n)
        t.columns.push_back({prefix + QString::number(n), db::Kind::Text, size});
    t.key = QStringList{QStringLiteral("Rok"), QStringLiteral("Mies")};
    return t;
}

} // namespace

std::vector<db::TableDef> schemaTables()
{
    return {sz_pl(), place(), kopiaSkladnikow(QStringLiteral("PLACEN"), QStringLiteral("naz_"), 45, 20),
            kopiaSkladnikow(QStringLiteral("PLACEK"), QStringLiteral("kod_"), 30, 2)};
}

} // namespace payroll
