#include "core/TabeleRobocze.h"

#include "common/Format.h"
#include "db/DataError.h"
#include "db/Database.h"
#include "db/Storage.h"
#include "db/TempTable.h"
#include "db/Transaction.h"

#include <QSet>
#include <stdexcept>

namespace core {

namespace {

// ---- the program's own definitions --------------------------------------------------

// The name and value lines of the detailed payroll list and of the pay receipts: four
// columns of a name and an already formatted value per line, for the payroll row (PRC_ID,
// LISTA); POZ is the line's number within the fill (from 1), the order they print in.
db::TableDef druklp()
{
    using db::Kind;
    db::TableDef t;
    t.name = QStringLiteral("DRUKLP");
    t.columns = {{QStringLiteral("PRC_ID"), Kind::Short}, {QStringLiteral("LISTA"), Kind::Text, 1}};
    for (int k = 1; k <= 4; ++k)
        t.columns.push_back({QStringLiteral("NAZWA%1").arg(k), Kind::Text, 30});
    for (int k = 1; k <= 4; ++k)
        t.columns.push_back({QStringLiteral("WARTOSC%1").arg(k), Kind::Text, 30});
    t.columns.push_back({QStringLiteral("POZ"), Kind::Integer});
    return t;
}

// The print work table of the collective summary (its 47 lines by NR) and of the personnel
// questionnaire (the line NR 1).
db::TableDef temp()
{
    using db::Kind;
    db::TableDef t;
    t.name = QStringLiteral("TEMP");
    t.columns = {{QStringLiteral("NR"), Kind::Short}};
    for (int k = 0; k <= 5; ++k)
        t.columns.push_back({QStringLiteral("tekst%1").arg(k), Kind::Text, 50});
    return t;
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

// The attendance list's pages: one row per group of four employees (IDPOZ from 1), their
// first names and surnames by position, empty texts where the group has fewer.
db::TableDef lstobec()
{
    using db::Kind;
    db::TableDef t;
    t.name = QStringLiteral("LSTOBEC");
    t.columns = {{QStringLiteral("IDPOZ"), Kind::Short, 0, true, true}};
    for (int k = 1; k <= 4; ++k) {
        t.columns.push_back({QStringLiteral("IMIE%1").arg(k), Kind::Text, 15});
        t.columns.push_back({QStringLiteral("NAZ%1").arg(k), Kind::Text, 20});
    }
    return t;
}

// The attendance list's days: one row per group and day, "WOLNY" or "" per column.
db::TableDef lstobec2()
{
    using db::Kind;
    db::TableDef t;
    t.name = QStringLiteral("LSTOBEC2");
    t.columns = {{QStringLiteral("IDPOZ"), Kind::Short, 0, true}, {QStringLiteral("DZIEN"), Kind::Short, 0, true}};
    for (int k = 1; k <= 4; ++k)
        t.columns.push_back({QStringLiteral("OPIS%1").arg(k), Kind::Text, 5});
    t.indexes << QStringLiteral("CREATE UNIQUE INDEX IX_LSTOBEC2_KEY ON LSTOBEC2 (IDPOZ, DZIEN)");
    return t;
}

// The leave card's months: NR 1..12, the month's name, then the code of each day in the
// columns "01".."31" (written by position: day d is column d + 1).
db::TableDef kartaurl()
{
    using db::Kind;
    db::TableDef t;
    t.name = QStringLiteral("KARTAURL");
    t.columns = {{QStringLiteral("NR"), Kind::Short, 0, true, true}, {QStringLiteral("NAZWA"), Kind::Text, 20}};
    for (int d = 1; d <= 31; ++d)
        t.columns.push_back({QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0')), Kind::Text, 1});
    for (int m = 1; m <= 12; ++m) {
        std::vector<db::Value> wiersz{m, conv::monthName(m)};
        wiersz.resize(t.columns.size(), db::Value(QString()));
        t.rows.push_back(std::move(wiersz));
    }
    return t;
}

// The one row of the transfer-order printouts, overwritten for every order.
db::TableDef przelew()
{
    using db::Kind;
    db::TableDef t;
    t.name = QStringLiteral("PRZELEW");
    t.columns = {
        {QStringLiteral("nazodb"), Kind::Text, 45},     {QStringLiteral("nazodbcd"), Kind::Text, 45},
        {QStringLiteral("LK"), Kind::Text, 2},          {QStringLiteral("nrrachodb1"), Kind::Text, 8},
        {QStringLiteral("nrrachodb2"), Kind::Text, 24}, {QStringLiteral("nrrachodb3"), Kind::Text, 7},
        {QStringLiteral("Kwota"), Kind::Currency},      {QStringLiteral("NrRachZlec"), Kind::Text, 45},
        {QStringLiteral("nazzlec"), Kind::Text, 45},    {QStringLiteral("nazzleccd"), Kind::Text, 45},
        {QStringLiteral("Tytulem"), Kind::Text, 45},    {QStringLiteral("tytulemcd"), Kind::Text, 45},
    };
    return t;
}

// ---- the desk's own tables ------------------------------------------------------------

enum class Poczatek {
    Pusta,       // emptied by every fill
    WierszePliku // the file's rows, kept by the fills
};

struct TabelaRobocza {
    const char* nazwa;
    Poczatek poczatek;
    db::TableDef (*definicja)();
};

constexpr TabelaRobocza Tabele[] = {
    {"DRUKLP", Poczatek::Pusta, druklp},
    {"TEMP", Poczatek::Pusta, temp},
    {"KAREW", Poczatek::Pusta, karew},
    {"KAREW2", Poczatek::Pusta, karew2},
    {"LSTOBEC", Poczatek::Pusta, lstobec},
    {"LSTOBEC2", Poczatek::Pusta, lstobec2},
    {"KARTAURL", Poczatek::WierszePliku, kartaurl},
    {"PRZELEW", Poczatek::WierszePliku, przelew},
};

QString cytat(const QString& nazwa)
{
    return QLatin1Char('"') + QString(nazwa).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// The file's rows into the desk's table, column by column name (the two tables' columns
// may stand in other orders, or differ, when the desk's was made from the program's own
// definition); a row the desk's keys refuse is left out. Each table's columns are read once,
// and matched as SQLite matches names.
void skopiujWiersze(db::Database& db, const QString& tabela)
{
    const auto kolumnyTabeli = [&](const char* schemat) {
        QStringList nazwy;
        const db::PragmaRows kolumny(db, "table_info", tabela, QString::fromLatin1(schemat));
        for (std::size_t k = 0; k < kolumny.size(); ++k)
            nazwy << kolumny.at(k, "name").toText();
        return nazwy;
    };
    QSet<QString> wPliku;
    for (const QString& k : kolumnyTabeli("main"))
        wPliku.insert(db::detail::nameKey(k));
    QStringList kolumny;
    for (const QString& k : kolumnyTabeli("temp"))
        if (wPliku.contains(db::detail::nameKey(k)))
            kolumny << cytat(k);
    db.exec(QStringLiteral("DELETE FROM temp.") + cytat(tabela));
    if (kolumny.isEmpty())
        return;
    const QString lista = kolumny.join(QStringLiteral(", "));
    db.exec(QStringLiteral("INSERT OR IGNORE INTO temp.%1 (%2) SELECT %2 FROM main.%1").arg(cytat(tabela), lista));
}

// The file's table under a work table's name, as the file spells it; nothing when the file
// lacks it. A name another program gave to what is no table is refused: a fill would write
// through it.
std::optional<QString> tabelaPliku(db::Database& db, const QString& nazwa)
{
    const std::optional<db::HeldName> wPliku = db::heldInFile(db, nazwa);
    if (!wPliku)
        return std::nullopt;
    if (wPliku->kind != QLatin1String("table"))
        throw db::DataError(QStringLiteral("w pliku bazy danych nazwę tabeli roboczej %1 nosi %2, a nie tabela")
                                .arg(wPliku->name, wPliku->kindWords()),
                            {}, common::FailureCause::Other, db.path());
    return wPliku->name;
}

// The desk's table `wlasna` like the file's (else by the program's `definicja`), with the
// file's rows where it starts so. The caller holds the transaction.
void zrobWlasna(db::Database& db, const QString& wlasna, const db::TableDef& definicja, Poczatek poczatek)
{
    if (!db::createTempLike(db, db, wlasna, wlasna))
        db::createTempByDefinition(db, definicja, wlasna);
    if (poczatek == Poczatek::WierszePliku)
        skopiujWiersze(db, wlasna);
}

} // namespace

const QStringList& TabeleRobocze()
{
    static const QStringList nazwy = [] {
        QStringList n;
        for (const TabelaRobocza& t : Tabele)
            n << QString::fromLatin1(t.nazwa);
        return n;
    }();
    return nazwy;
}

std::vector<db::TableDef> SchematTabelRoboczych()
{
    std::vector<db::TableDef> s;
    for (const TabelaRobocza& t : Tabele)
        s.push_back(t.definicja());
    return s;
}

namespace {

// The ordinary tables of the connection's own schema (temp), in capitals, as SQLite loaded
// them (its own list of tables, never the schema list's type column), asked on the statement
// path, so that the tables a connection opened again keeps are given to it first.
QSet<QString> wlasneTabele(db::Database& db)
{
    const QString sql = QStringLiteral("PRAGMA temp.table_list");
    const QStringList kolumny = db.columnNames(sql);
    const qsizetype nazwa = kolumny.indexOf(QLatin1String("name")), rodzaj = kolumny.indexOf(QLatin1String("type"));
    QSet<QString> out;
    if (nazwa < 0 || rodzaj < 0)
        return out;
    for (const auto& w : db.query(sql))
        if (w[std::size_t(rodzaj)].toText() == QLatin1String("table"))
            out.insert(w[std::size_t(nazwa)].toText().toUpper());
    return out;
}

} // namespace

void PrzygotujTabeleRobocze(db::Database& db)
{
    const QSet<QString> juzSa = wlasneTabele(db);
    // a name another program gave to what is no table is refused before anything is made
    std::vector<std::pair<const TabelaRobocza*, QString>> doZrobienia;
    for (const TabelaRobocza& t : Tabele) {
        const QString nazwa = QString::fromLatin1(t.nazwa);
        if (juzSa.contains(nazwa))
            continue;
        if (const std::optional<QString> wlasna = tabelaPliku(db, nazwa))
            doZrobienia.emplace_back(&t, *wlasna);
    }
    if (doZrobienia.empty())
        return;
    db::Transaction tr(db);
    for (const auto& [t, wlasna] : doZrobienia)
        zrobWlasna(db, wlasna, t->definicja(), t->poczatek);
    tr.commit();
}

const QStringList& RekordyFormularzy()
{
    static const QStringList nazwy{QStringLiteral("PIT11"), QStringLiteral("PIT40"), QStringLiteral("PIT8B")};
    return nazwy;
}

void PrzygotujRekordFormularza(db::Database& db, const db::TableDef& definicja)
{
    if (!RekordyFormularzy().contains(definicja.name, Qt::CaseInsensitive))
        throw std::logic_error("not a form's working record");
    if (wlasneTabele(db).contains(definicja.name.toUpper()))
        return;
    const std::optional<QString> wlasna = tabelaPliku(db, definicja.name);
    if (!wlasna)
        return;
    db::Transaction tr(db);
    zrobWlasna(db, *wlasna, definicja, Poczatek::WierszePliku);
    tr.commit();
}

void UsunTabeleRobocze(db::Database& db)
{
    for (const QStringList* nazwy : {&TabeleRobocze(), &RekordyFormularzy()})
        for (const QString& nazwa : *nazwy)
            db.exec(QStringLiteral("DROP TABLE IF EXISTS temp.") + cytat(nazwa));
}

} // namespace core
