#include "core/TabeleRobocze.h"

#include "common/Format.h"
#include "db/Database.h"
#include "db/Transaction.h"

#include <QRegularExpression>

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

// A name as SQLite's schema text may write it: quoted in any of its four ways or bare,
// with the schema before it or not.
const QString Nazwa = QStringLiteral(R"((?:"(?:[^"]|"")*"|\[[^\]]*\]|`(?:[^`]|``)*`|'(?:[^']|'')*'|[^\s("'`\[.]+))");
const QString ZeSchematem = QStringLiteral(R"((?:%1\s*\.\s*)?%1)").arg(Nazwa);

// "CREATE TABLE x (...)" as "CREATE TEMP TABLE "x" (...)"; empty for a text that is not
// exactly one CREATE TABLE statement.
QString definicjaTymczasowa(const QString& sql, const QString& tabela)
{
    static const QRegularExpression wzor(
        QStringLiteral(R"(^\s*CREATE\s+TABLE\s+(?:IF\s+NOT\s+EXISTS\s+)?%1\s*(.*)$)").arg(ZeSchematem),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const auto m = wzor.match(sql);
    if (!m.hasMatch() || !db::isOneStatement(sql))
        return {};
    return QStringLiteral("CREATE TEMP TABLE ") + cytat(tabela) + QLatin1Char(' ') + m.captured(1);
}

// "CREATE [UNIQUE] INDEX i ON x (...)" as "CREATE [UNIQUE] INDEX temp."i" ON "x" (...)";
// empty for a text that is not exactly one such statement.
QString indeksTymczasowy(const QString& sql, const QString& indeks, const QString& tabela)
{
    static const QRegularExpression wzor(
        QStringLiteral(R"(^\s*CREATE\s+(UNIQUE\s+)?INDEX\s+(?:IF\s+NOT\s+EXISTS\s+)?%1\s+ON\s+%2\s*(\(.*)$)")
            .arg(ZeSchematem, Nazwa),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const auto m = wzor.match(sql);
    if (!m.hasMatch() || !db::isOneStatement(sql))
        return {};
    return QStringLiteral("CREATE ") + (m.captured(1).isEmpty() ? QString() : QStringLiteral("UNIQUE "))
           + QStringLiteral("INDEX temp.") + cytat(indeks) + QStringLiteral(" ON ") + cytat(tabela) + QLatin1Char(' ')
           + m.captured(2);
}

// The statements that make the desk's table `tabela` (as the file spells it) from the
// file's own texts: the table, then each of its indexes the form of which is known (others
// are left out, as a shadow needs no index but its keys). Empty when the table's text, or
// one of its indexes', is not exactly one statement: another program wrote the file's
// schema, and the program's own definition is taken instead.
QStringList zPliku(db::Database& db, const QString& sql, const QString& tabela)
{
    const QString tabelaTemp = definicjaTymczasowa(sql, tabela);
    if (tabelaTemp.isEmpty())
        return {};
    QStringList polecenia{tabelaTemp};
    for (const auto& i : db.query(QStringLiteral("SELECT name, sql FROM main.sqlite_master WHERE type = 'index' "
                                                 "AND tbl_name = ? AND sql IS NOT NULL"),
                                  {tabela})) {
        const QString tekst = i[1].toText();
        if (!db::isOneStatement(tekst))
            return {};
        const QString indeks = indeksTymczasowy(tekst, i[0].toText(), tabela);
        if (!indeks.isEmpty())
            polecenia << indeks;
    }
    return polecenia;
}

// The same statements from the program's own definition of the table.
QStringList zProgramu(const db::TableDef& t, const QString& tabela)
{
    QStringList polecenia{definicjaTymczasowa(db::createTableSql(t), tabela)};
    static const QRegularExpression nazwa(QStringLiteral(R"(\bINDEX\s+(\S+)\s+ON\b)"),
                                          QRegularExpression::CaseInsensitiveOption);
    for (const QString& i : t.indexes)
        polecenia << indeksTymczasowy(i, nazwa.match(i).captured(1), tabela);
    return polecenia;
}

// The file's rows into the desk's table, column by column name (the two tables' columns
// may stand in other orders, or differ, when the desk's was made from the program's own
// definition); a row the desk's keys refuse is left out.
void skopiujWiersze(db::Database& db, const QString& tabela)
{
    QStringList kolumny;
    for (const auto& k : db.query(QStringLiteral("SELECT t.name FROM pragma_table_info(?1, 'temp') AS t WHERE EXISTS "
                                                 "(SELECT 1 FROM pragma_table_info(?1, 'main') AS m WHERE m.name = "
                                                 "t.name COLLATE NOCASE) ORDER BY t.cid"),
                                  {tabela}))
        kolumny << cytat(k[0].toText());
    db.exec(QStringLiteral("DELETE FROM temp.") + cytat(tabela));
    if (kolumny.isEmpty())
        return;
    const QString lista = kolumny.join(QStringLiteral(", "));
    db.exec(QStringLiteral("INSERT OR IGNORE INTO temp.%1 (%2) SELECT %2 FROM main.%1").arg(cytat(tabela), lista));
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

void PrzygotujTabeleRobocze(db::Database& db)
{
    const QStringList& nazwy = TabeleRobocze();
    QStringList znaki;
    std::vector<db::Value> wartosci;
    for (const QString& n : nazwy) {
        znaki << QStringLiteral("?");
        wartosci.emplace_back(n.toUpper());
    }
    const auto sa = db.query(
        QStringLiteral("SELECT UPPER(name) FROM temp.sqlite_master WHERE type = 'table' AND UPPER(name) IN (%1)")
            .arg(znaki.join(QLatin1Char(','))),
        wartosci);
    QStringList juzSa;
    for (const auto& w : sa)
        juzSa << w[0].toText();
    db::Transaction tr(db);
    for (const TabelaRobocza& t : Tabele) {
        const QString nazwa = QString::fromLatin1(t.nazwa);
        if (juzSa.contains(nazwa))
            continue;
        const auto definicja = db.query(QStringLiteral("SELECT name, sql FROM main.sqlite_master WHERE type = 'table' "
                                                       "AND UPPER(name) = ?"),
                                        {nazwa});
        if (definicja.empty() || definicja[0][1].isNull())
            continue;                                    // the file lacks it
        const QString wlasna = definicja[0][0].toText(); // as the file spells it
        QStringList polecenia = zPliku(db, definicja[0][1].toText(), wlasna);
        if (polecenia.isEmpty())
            polecenia = zProgramu(t.definicja(), wlasna);
        for (const QString& p : polecenia)
            db.exec(p);
        if (t.poczatek == Poczatek::WierszePliku)
            skopiujWiersze(db, wlasna);
    }
    tr.commit();
}

void UsunTabeleRobocze(db::Database& db)
{
    for (const QString& nazwa : TabeleRobocze())
        db.exec(QStringLiteral("DROP TABLE IF EXISTS temp.") + cytat(nazwa));
}

} // namespace core
