/*
 * Builds the table definitions of the three contract registers, UZL, UOD and HON. Every table
 * starts with the same head of columns from poczatek. Each then appends its own dates and bill
 * amounts. UZL and UOD also add the shared contribution block from skladki, and only UZL adds
 * paczka and wys_mcs. rejestr wraps each finished column list into a TableDef with a unique index
 * on the key and an index on (prc_id, data_wyp).
 */
#include "contracts/ContractsSchema.h"

namespace contracts {
namespace {

using db::ColumnDef;
using db::Kind;

// Column shorthands. The name is read as Latin-1, so only ASCII names belong here. A Text column
// carries its size; Currency and Date columns leave the rest of ColumnDef at its defaults.
ColumnDef tekst(const char* nazwa, int rozmiar) { return {QString::fromLatin1(nazwa), Kind::Text, rozmiar}; }
ColumnDef kwota(const char* nazwa) { return {QString::fromLatin1(nazwa), Kind::Currency}; }
ColumnDef data(const char* nazwa) { return {QString::fromLatin1(nazwa), Kind::Date}; }

// Appends in the order given, so a table's column order follows the order of the dodaj calls.
void dodaj(std::vector<ColumnDef>& kolumny, std::initializer_list<ColumnDef> dalsze)
{
    for (const auto& k : dalsze)
        kolumny.push_back(k);
}

// The contributions of a bill and their rates, the same in UZL and UOD.
void skladki(std::vector<ColumnDef>& k)
{
    dodaj(k, {kwota("Feprd"),    kwota("Feprc"),    kwota("Frprd"),    kwota("Frprc"),    kwota("FcPrc"),
              kwota("fwprd"),    kwota("Fp"),       kwota("Fgsp"),     kwota("Ubzdr"),    kwota("wskkuz"),
              kwota("wskpod"),   kwota("wskfeprd"), kwota("wskfeprc"), kwota("wskfrprd"), kwota("wskfrprc"),
              kwota("wskfcprc"), kwota("wskfwprd"), kwota("wskfp"),    kwota("wskfgsp"),  kwota("wskubzdr")});
}

// The head of a register row: its id, its number, the contractor and his tax office.
std::vector<ColumnDef> poczatek(const char* id, const char* nr)
{
    // The nine head columns always come first, key first, and uzl, uod and hon append after them.
    return {
        {QString::fromLatin1(id), Kind::Short, 0, true},
        tekst(nr, 10),
        {QStringLiteral("prc_id"), Kind::Short},
        tekst("Naz", 20),
        tekst("Imie", 15),
        {QStringLiteral("us_id"), Kind::Integer},
        tekst("us_nazwa", 20),
        {QStringLiteral("inf_opis"), Kind::Memo},
        tekst("przedm", 100),
    };
}

db::TableDef rejestr(const QString& nazwa, const QString& id, std::vector<ColumnDef> kolumny)
{
    db::TableDef t;
    t.name = nazwa;
    t.columns = std::move(kolumny);
    // With arg(nazwa, id), %1 is the table and %2 the key; rejestr("UZL", "UZLID") yields "CREATE
    // UNIQUE INDEX IX_UZL_KEY ON UZL (UZLID)".
    t.indexes << QStringLiteral("CREATE UNIQUE INDEX IX_%1_KEY ON %1 (%2)").arg(nazwa, id);
    // A person's contracts paid in a period (the income of the year, the tax forms).
    t.indexes << QStringLiteral("CREATE INDEX IX_%1_WYP ON %1 (prc_id, data_wyp)").arg(nazwa);
    return t;
}

db::TableDef uzl()
{
    auto k = poczatek("UZLID", "uzl_nr");
    // The dates and bill come after the head; then the contributions, then the Multicash columns
    // paczka and wys_mcs.
    dodaj(k, {data("data_zaw"), data("data_od"), data("data_do"), data("data_wyp"), kwota("Brutto"),
              tekst("Slownie2", 200), kwota("koszt_uz"), kwota("Podatek"), kwota("Netto"), tekst("Slownie", 200),
              kwota("przelewem")});
    skladki(k);
    dodaj(k, {{QStringLiteral("paczka"), Kind::Short}, tekst("wys_mcs", 1)});
    return rejestr(QStringLiteral("UZL"), QStringLiteral("UZLID"), std::move(k));
}

db::TableDef uod()
{
    auto k = poczatek("UODID", "uod_nr");
    dodaj(k, {tekst("powierzono", 50), tekst("os1", 20), tekst("os2", 20), data("data_zaw"), data("data_od"),
              data("data_do"), data("data_wyp"), kwota("Brutto"), tekst("Slownie2", 200), kwota("koszt_uz"),
              kwota("Podatek"), kwota("Netto"), tekst("Slownie", 200), kwota("przelewem")});
    skladki(k);
    return rejestr(QStringLiteral("UOD"), QStringLiteral("UODID"), std::move(k));
}

db::TableDef hon()
{
    auto k = poczatek("HONID", "hon_nr");
    // HON has no data_od or data_do and no skladki block, so its two rates wskkuz and wskpod are
    // listed here among the bill.
    dodaj(k, {data("data_zaw"), data("data_wyp"), kwota("Brutto"), tekst("Slownie2", 200), kwota("wskkuz"),
              kwota("koszt_uz"), kwota("wskpod"), kwota("Podatek"), kwota("Netto"), tekst("Slownie", 200),
              kwota("przelewem")});
    return rejestr(QStringLiteral("HON"), QStringLiteral("HONID"), std::move(k));
}

} // namespace

// Builds fresh definitions on each call, in the order UZL, UOD, HON.
std::vector<db::TableDef> schemaTables() { return {uzl(), uod(), hon()}; }

} // namespace contracts
