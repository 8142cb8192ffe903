#include "core/TabeleRobocze.h"

#include "db/Database.h"
#include "db/Transaction.h"

#include <QRegularExpression>

namespace core {

namespace {

enum class Poczatek {
    Pusta,       // emptied by every fill
    WierszePliku // the file's rows, kept by the fills
};

struct TabelaRobocza {
    const char* nazwa;
    Poczatek poczatek;
};

constexpr TabelaRobocza Tabele[] = {
    {"DRUKLP", Poczatek::Pusta},          {"TEMP", Poczatek::Pusta},           {"KAREW", Poczatek::Pusta},
    {"KAREW2", Poczatek::Pusta},          {"LSTOBEC", Poczatek::Pusta},        {"LSTOBEC2", Poczatek::Pusta},
    {"KARTAURL", Poczatek::WierszePliku}, {"PRZELEW", Poczatek::WierszePliku}, {"KARTAPRAC", Poczatek::WierszePliku},
};

// Read only by the program: its copy is taken again at every preparation.
const QString TylkoCzytana = QStringLiteral("KARTAPRAC");

QString cytat(const QString& nazwa)
{
    return QLatin1Char('"') + QString(nazwa).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// A name as SQLite's schema text may write it: quoted in any of its four ways or bare,
// with the schema before it or not.
const QString Nazwa = QStringLiteral(R"((?:"(?:[^"]|"")*"|\[[^\]]*\]|`(?:[^`]|``)*`|'(?:[^']|'')*'|[^\s("'`\[.]+))");
const QString ZeSchematem = QStringLiteral(R"((?:%1\s*\.\s*)?%1)").arg(Nazwa);

// "CREATE TABLE x (...)" as "CREATE TEMP TABLE "x" (...)".
QString definicjaTymczasowa(const QString& sql, const QString& tabela)
{
    static const QRegularExpression wzor(
        QStringLiteral(R"(^\s*CREATE\s+TABLE\s+(?:IF\s+NOT\s+EXISTS\s+)?%1\s*(.*)$)").arg(ZeSchematem),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const auto m = wzor.match(sql);
    if (!m.hasMatch())
        return {};
    return QStringLiteral("CREATE TEMP TABLE ") + cytat(tabela) + QLatin1Char(' ') + m.captured(1);
}

// "CREATE [UNIQUE] INDEX i ON x (...)" as "CREATE [UNIQUE] INDEX temp."i" ON "x" (...)".
QString indeksTymczasowy(const QString& sql, const QString& indeks, const QString& tabela)
{
    static const QRegularExpression wzor(
        QStringLiteral(R"(^\s*CREATE\s+(UNIQUE\s+)?INDEX\s+(?:IF\s+NOT\s+EXISTS\s+)?%1\s+ON\s+%2\s*(\(.*)$)")
            .arg(ZeSchematem, Nazwa),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const auto m = wzor.match(sql);
    if (!m.hasMatch())
        return {};
    return QStringLiteral("CREATE ") + (m.captured(1).isEmpty() ? QString() : QStringLiteral("UNIQUE "))
           + QStringLiteral("INDEX temp.") + cytat(indeks) + QStringLiteral(" ON ") + cytat(tabela) + QLatin1Char(' ')
           + m.captured(2);
}

void skopiujWiersze(db::Database& db, const QString& tabela)
{
    db.exec(QStringLiteral("DELETE FROM temp.") + cytat(tabela));
    db.exec(QStringLiteral("INSERT INTO temp.%1 SELECT * FROM main.%1").arg(cytat(tabela)));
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
        if (juzSa.contains(nazwa)) {
            if (nazwa == TylkoCzytana)
                skopiujWiersze(db, nazwa);
            continue;
        }
        const auto definicja = db.query(QStringLiteral("SELECT name, sql FROM main.sqlite_master WHERE type = 'table' "
                                                       "AND UPPER(name) = ?"),
                                        {nazwa});
        if (definicja.empty() || definicja[0][1].isNull())
            continue;                                    // the file lacks it
        const QString wlasna = definicja[0][0].toText(); // as the file spells it
        const QString sql = definicjaTymczasowa(definicja[0][1].toText(), wlasna);
        if (sql.isEmpty())
            continue;
        db.exec(sql);
        for (const auto& i : db.query(QStringLiteral("SELECT name, sql FROM main.sqlite_master WHERE type = 'index' "
                                                     "AND tbl_name = ? AND sql IS NOT NULL"),
                                      {wlasna})) {
            const QString indeks = indeksTymczasowy(i[1].toText(), i[0].toText(), wlasna);
            if (!indeks.isEmpty())
                db.exec(indeks);
        }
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
