#include "absences/AbsencesSchema.h"

namespace absences {
namespace {

// A register of periods: the employee, his names, the first and last day, then `reszta`;
// one row per (prc_id, Data, data_do).
db::TableDef rejestr(const QString& nazwa, std::vector<db::ColumnDef> reszta)
{
    using db::Kind;
    db::TableDef t;
    t.name = nazwa;
    t.columns = {
        {QStringLiteral("prc_id"), Kind::Short, 0, true}, {QStringLiteral("Naz"), Kind::Text, 20},
        {QStringLiteral("Imie"), Kind::Text, 15},         {QStringLiteral("Data"), Kind::Date},
        {QStringLiteral("data_do"), Kind::Date},
    };
    for (auto& k : reszta)
        t.columns.push_back(std::move(k));
    t.indexes << QStringLiteral("CREATE UNIQUE INDEX IX_%1_KEY ON %1 (prc_id, Data, data_do)").arg(nazwa);
    return t;
}

db::TableDef url()
{
    using db::Kind;
    return rejestr(QStringLiteral("URL"), {
                                              {QStringLiteral("Rodzaj"), Kind::Short},
                                              {QStringLiteral("il_dni"), Kind::Double},
                                              {QStringLiteral("KodZUS"), Kind::Text, 3},
                                              {QStringLiteral("kodswprz"), Kind::Text, 3},
                                              {QStringLiteral("Kwota"), Kind::Currency},
                                              {QStringLiteral("inf_opis"), Kind::Memo},
                                          });
}

db::TableDef zw()
{
    using db::Kind;
    return rejestr(QStringLiteral("ZW"), {
                                             {QStringLiteral("l4_seria"), Kind::Text, 2},
                                             {QStringLiteral("l4_nr"), Kind::Text, 7},
                                             // the sick-pay rate in percent, two decimals, kept exact
                                             {QStringLiteral("st_proc"), Kind::Currency},
                                             {QStringLiteral("kodchor"), Kind::Text, 2},
                                             {QStringLiteral("kodswprz"), Kind::Text, 3},
                                             {QStringLiteral("Kwota"), Kind::Currency},
                                             {QStringLiteral("inf_opis"), Kind::Memo},
                                         });
}

// The yearly attendance card's work tables: KAREW its header (one row, the card last
// built), KAREW2 its twelve month rows keyed by (PRCID, MC).
db::TableDef karew()
{
    using db::Kind;
    db::TableDef t;
    t.name = QStringLiteral("KAREW");
    t.columns = {{QStringLiteral("PRCID"), Kind::Short},
                 {QStringLiteral("Imie"), Kind::Text, 30},
                 {QStringLiteral("Naz"), Kind::Text, 40},
                 {QStringLiteral("znakakt"), Kind::Text, 50},
                 {QStringLiteral("Rok"), Kind::Short}};
    for (int k = 1; k <= 3; ++k) {
        t.columns.push_back({QStringLiteral("oddnia%1").arg(k), Kind::Date});
        t.columns.push_back({QStringLiteral("nazwa%1").arg(k), Kind::Text, 50});
    }
    t.columns.push_back({QStringLiteral("uwyprzys"), Kind::Short});
    t.columns.push_back({QStringLiteral("uwywyk"), Kind::Short});
    t.columns.push_back({QStringLiteral("uwypoz"), Kind::Short});
    for (int k = 1; k <= 12; ++k)
        t.columns.push_back({QStringLiteral("naz%1").arg(k), Kind::Text, 50});
    t.columns.push_back({QStringLiteral("uwagi"), Kind::Memo});
    return t;
}

db::TableDef karew2()
{
    using db::Kind;
    db::TableDef t;
    t.name = QStringLiteral("KAREW2");
    t.columns = {{QStringLiteral("PRCID"), Kind::Short}, {QStringLiteral("MC"), Kind::Short}};
    for (int d = 1; d <= 31; ++d)
        t.columns.push_back({QStringLiteral("D%1").arg(d), Kind::Text, 1});
    // day counts: whole days as built, the number typed in the window as typed
    for (int k = 1; k <= 12; ++k)
        t.columns.push_back({QStringLiteral("N%1").arg(k), Kind::Double});
    t.indexes << QStringLiteral("CREATE UNIQUE INDEX IX_KAREW2_KEY ON KAREW2 (PRCID, MC)");
    return t;
}

} // namespace

std::vector<db::TableDef> schemaTables() { return {url(), zw(), karew(), karew2()}; }

} // namespace absences
