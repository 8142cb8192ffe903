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
    // An employee's periods ending on or after a day: the periods of a year, a month or a new
    // period read without the years before (absences::OkresyPracownika).
    t.readIndexes.push_back(
        {QStringLiteral("IX_%1_DO").arg(nazwa), {QStringLiteral("prc_id"), QStringLiteral("data_do")}});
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

} // namespace

std::vector<db::TableDef> schemaTables() { return {url(), zw()}; }

} // namespace absences
