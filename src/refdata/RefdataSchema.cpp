#include "refdata/RefdataSchema.h"

namespace refdata {
namespace {

using db::Kind;

db::TableDef us()
{
    db::TableDef t;
    t.name = QStringLiteral("US");
    t.columns = {
        {QStringLiteral("US_ID"), Kind::Short, 0, true, true},
        {QStringLiteral("Nazwa"), Kind::Text, 20},
        {QStringLiteral("Kod"), Kind::Text, 6},
        {QStringLiteral("miasto"), Kind::Text, 20},
        {QStringLiteral("ulica"), Kind::Text, 20},
        {QStringLiteral("nr_domu"), Kind::Text, 5},
        {QStringLiteral("bank"), Kind::Text, 40},
        {QStringLiteral("konto"), Kind::Text, 29},
        {QStringLiteral("inf_opis"), Kind::Memo},
    };
    return t;
}

db::TableDef mPracy()
{
    db::TableDef t;
    t.name = QStringLiteral("M_PRACY");
    t.columns = {
        {QStringLiteral("MP_ID"), Kind::Short, 0, true, true},
        {QStringLiteral("Nazwa"), Kind::Text, 20},
        {QStringLiteral("linia_1"), Kind::Text, 40},
        {QStringLiteral("linia_2"), Kind::Text, 40},
        {QStringLiteral("Kod"), Kind::Text, 6},
        {QStringLiteral("miasto"), Kind::Text, 26},
        {QStringLiteral("gmina"), Kind::Text, 26},
        {QStringLiteral("ulica"), Kind::Text, 30},
        {QStringLiteral("nr_domu"), Kind::Text, 7},
        {QStringLiteral("nr_lokalu"), Kind::Text, 7},
        {QStringLiteral("telefon"), Kind::Text, 12},
        {QStringLiteral("faks"), Kind::Text, 12},
        {QStringLiteral("zza"), Kind::Text, 1},
        {QStringLiteral("inf_opis"), Kind::Memo},
    };
    return t;
}

db::TableDef wyksztalc()
{
    db::TableDef t;
    t.name = QStringLiteral("WYKSZTALC");
    t.columns = {
        {QStringLiteral("WYKSZT"), Kind::Short, 0, true, true},
        {QStringLiteral("OPIS"), Kind::Text, 30},
    };
    for (int kod = 1; kod <= Wyksztalcenia.size(); ++kod)
        t.rows.push_back({kod, Wyksztalcenia[kod - 1]});
    return t;
}

db::TableDef konta()
{
    db::TableDef t;
    t.name = QStringLiteral("KONTA");
    t.columns = {
        {QStringLiteral("Nr"), Kind::Short, 0, true, true},
        {QStringLiteral("skrot"), Kind::Text, 10},
        {QStringLiteral("Nazwa"), Kind::Text, 50},
        {QStringLiteral("konto"), Kind::Text, 50},
        {QStringLiteral("zba"), Kind::Short},
    };
    return t;
}

} // namespace

std::vector<db::TableDef> schemaTables() { return {us(), mPracy(), wyksztalc(), konta()}; }

} // namespace refdata
