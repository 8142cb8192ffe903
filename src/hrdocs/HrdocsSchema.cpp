/*
 * Describes the three tables of the employment documents as db::TableDef values. Each builder sets
 * the table name, lists the columns with a kind and, for texts, a size, and adds any index
 * statements. schemaTables returns the three in the order RODZINA, UMOP, KARTAPRAC.
 */
#include "hrdocs/HrdocsSchema.h"

#include "common/Format.h"

namespace hrdocs {
namespace {

// PRC_ID and ROD_ID carry a fourth member, true, and they are the pair the unique index covers.
// Each s-field has the same kind and size as the identity field whose earlier value it keeps (snaz
// and Naz 20, simie and Imie 15, spesel and pesel 11, snip and Nip 13), so a copied value fits.
db::TableDef rodzina()
{
    using db::Kind;
    db::TableDef t;
    t.name = QStringLiteral("RODZINA");
    t.columns = {
        {QStringLiteral("PRC_ID"), Kind::Short, 0, true},
        {QStringLiteral("ROD_ID"), Kind::Short, 0, true},
        {QStringLiteral("Naz"), Kind::Text, 20},
        {QStringLiteral("Imie"), Kind::Text, 15},
        {QStringLiteral("data_ur"), Kind::Date},
        {QStringLiteral("dowod_ser"), Kind::Text, 3},
        {QStringLiteral("dowod_nr"), Kind::Text, 7},
        {QStringLiteral("pesel"), Kind::Text, 11},
        {QStringLiteral("Nip"), Kind::Text, 13},
        {QStringLiteral("ulica"), Kind::Text, 20},
        {QStringLiteral("nr_domu"), Kind::Text, 5},
        {QStringLiteral("nr_miesz"), Kind::Text, 5},
        {QStringLiteral("miasto"), Kind::Text, 20},
        {QStringLiteral("Kod"), Kind::Text, 6},
        {QStringLiteral("gm_dz"), Kind::Text, 20},
        {QStringLiteral("telefon"), Kind::Text, 20},
        {QStringLiteral("faks"), Kind::Text, 20},
        {QStringLiteral("inf_opis"), Kind::Memo},
        {QStringLiteral("kod_pokr"), Kind::Text, 2},
        {QStringLiteral("st_niespr"), Kind::Text, 1},
        {QStringLiteral("wsp_gosp"), Kind::Text, 1},
        {QStringLiteral("wyl_utrz"), Kind::Text, 1},
        {QStringLiteral("d_ub_zdr"), Kind::Date},
        {QStringLiteral("zcna"), Kind::Short},
        {QStringLiteral("zcza"), Kind::Short},
        {QStringLiteral("snaz"), Kind::Text, 20},
        {QStringLiteral("simie"), Kind::Text, 15},
        {QStringLiteral("sdata_ur"), Kind::Date},
        {QStringLiteral("sdowod_ser"), Kind::Text, 3},
        {QStringLiteral("sdowod_nr"), Kind::Text, 7},
        {QStringLiteral("spesel"), Kind::Text, 11},
        {QStringLiteral("snip"), Kind::Text, 13},
    };
    // One row per family member of an employee.
    t.indexes << QStringLiteral("CREATE UNIQUE INDEX IX_RODZINA_KEY ON RODZINA (PRC_ID, ROD_ID)");
    return t;
}

// prc_id and um_id are flagged like RODZINA's key pair, and the unique index covers them.
// placa_zas and placa_zasb are Currency, etat and etat2 Double, and Slownie and Opis Memo.
db::TableDef umop()
{
    using db::Kind;
    db::TableDef t;
    t.name = QStringLiteral("UMOP");
    t.columns = {
        {QStringLiteral("prc_id"), Kind::Short, 0, true}, {QStringLiteral("um_id"), Kind::Short, 0, true},
        {QStringLiteral("Imie_1"), Kind::Text, 15},       {QStringLiteral("Naz"), Kind::Text, 20},
        {QStringLiteral("ulica"), Kind::Text, 20},        {QStringLiteral("nr_domu"), Kind::Text, 5},
        {QStringLiteral("nr_miesz"), Kind::Text, 5},      {QStringLiteral("Kod"), Kind::Text, 6},
        {QStringLiteral("miasto"), Kind::Text, 20},       {QStringLiteral("data_umowy"), Kind::Date},
        {QStringLiteral("umowa_od"), Kind::Date},         {QStringLiteral("umowa_do"), Kind::Date},
        {QStringLiteral("najakiczas"), Kind::Text, 60},   {QStringLiteral("data_zatr"), Kind::Date},
        {QStringLiteral("zawod_2"), Kind::Text, 40},      {QStringLiteral("specjaln"), Kind::Text, 40},
        {QStringLiteral("etat"), Kind::Double},           {QStringLiteral("etat2"), Kind::Double},
        {QStringLiteral("etatstr"), Kind::Text, 80},      {QStringLiteral("placa_zas"), Kind::Currency},
        {QStringLiteral("Slownie"), Kind::Memo},          {QStringLiteral("placa_zasb"), Kind::Currency},
        {QStringLiteral("warzatr"), Kind::Text, 200},     {QStringLiteral("mp_id"), Kind::Integer},
        {QStringLiteral("nazwafirmy"), Kind::Text, 200},  {QStringLiteral("regon"), Kind::Text, 50},
        {QStringLiteral("ekd"), Kind::Text, 10},          {QStringLiteral("Opis"), Kind::Memo},
    };
    // One row per employment contract; um_id counts from 1 within one employee.
    t.indexes << QStringLiteral("CREATE UNIQUE INDEX IX_UMOP_KEY ON UMOP (prc_id, um_id)");
    return t;
}

// The employee card's day counts per month; nothing in the program writes it.
db::TableDef kartaprac()
{
    using db::Kind;
    db::TableDef t;
    t.name = QStringLiteral("KARTAPRAC");
    for (const char* c :
         {"NR", "ROBOCZE", "CHOROB", "WYPOCZ", "BEZPL", "OKOLICZ", "INNY", "WYCHOW", "OPIEKA", "INNAPRZER"})
        t.columns.push_back({QString::fromLatin1(c), Kind::Short});
    // NR is the first name in the list, so front() is NR. The loop gives every column the same
    // default flags, and only NR is then made not-null and primary key. KARTAPRAC gets no index
    // statement.
    t.columns.front().notNull = true;
    t.columns.front().primaryKey = true;
    return t;
}

} // namespace

// Each call builds new TableDef values; nothing is kept between calls.
std::vector<db::TableDef> schemaTables() { return {rodzina(), umop(), kartaprac()}; }

} // namespace hrdocs
