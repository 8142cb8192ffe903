#include "app/DbSetupLiczby.h"

#include "common/PolishText.h"
#include "db/Database.h"
#include "db/FileNames.h"
#include "db/MonthDefinition.h"
#include "db/NumberKeys.h"
#include "db/Storage.h"
#include "db/Transaction.h"

#include <QHash>
#include <optional>

namespace core {

namespace {

// A table of the file the door would refuse, with what the program defines of it.
struct DoPrzeliczenia {
    QString tabela;         // as the file spells it
    db::TableDef definicja; // the program's (a month table's columns by its name)
    QStringList klucze;     // its columns keyed by as numbers, as the file spells them
};

std::optional<db::TableDef> definicjaTabeli(const QString& tabela, const std::vector<db::TableDef>& schema)
{
    for (const db::TableDef& t : schema)
        if (db::detail::sameName(t.name, tabela))
            return t;
    if (const std::vector<db::ColumnDef>* kolumny = db::monthColumnsOf(tabela)) {
        db::TableDef t;
        t.name = tabela;
        t.columns = *kolumny;
        return t;
    }
    return std::nullopt;
}

const db::ColumnDef* kolumna(const db::TableDef& t, const QString& nazwa)
{
    for (const db::ColumnDef& c : t.columns)
        if (db::detail::sameName(c.name, nazwa))
            return &c;
    return nullptr;
}

QString pokaz(const db::Value& v)
{
    if (v.isText())
        return QLatin1Char('\'') + v.toText() + QLatin1Char('\'');
    return v.toText();
}

// What keeps one table from being converted (LiczbyKluczy::wykaz).
void sprawdzTabele(db::Database& db, const DoPrzeliczenia& t, QStringList& wykaz)
{
    QStringList kolumny;
    std::vector<const db::ColumnDef*> definicje;
    const db::PragmaRows info(db, "table_info", t.tabela);
    for (std::size_t i = 0; i < info.size(); ++i) {
        const QString nazwa = info.at(i, "name").toText();
        kolumny << nazwa;
        definicje.push_back(kolumna(t.definicja, nazwa));
    }
    // the unique keys: the file's unique indexes and the program's
    std::vector<QStringList> unikalne = db::uniqueKeysOf(t.definicja);
    const db::PragmaRows indeksy(db, "index_list", t.tabela);
    for (std::size_t i = 0; i < indeksy.size(); ++i) {
        if (indeksy.at(i, "unique").toInt() == 0)
            continue;
        QStringList k;
        const db::PragmaRows terms(db, "index_info", indeksy.at(i, "name").toText());
        for (std::size_t x = 0; x < terms.size(); ++x)
            k << terms.at(x, "name").toText();
        unikalne.push_back(k);
    }
    std::vector<std::vector<int>> pozycje; // each unique key's columns by their place
    for (const QStringList& k : unikalne) {
        std::vector<int> p;
        for (const QString& c : k)
            for (int i = 0; i < int(kolumny.size()); ++i)
                if (db::detail::sameName(kolumny[i], c))
                    p.push_back(i);
        if (!p.empty() && p.size() == std::size_t(k.size()))
            pozycje.push_back(std::move(p));
    }
    // read are the keys, the dates and the unique keys' columns; the others as Null
    std::vector<bool> czytane(kolumny.size());
    for (const std::vector<int>& p : pozycje)
        for (int i : p)
            czytane[std::size_t(i)] = true;
    QStringList wybor;
    for (int i = 0; i < int(kolumny.size()); ++i) {
        const db::ColumnDef* d = definicje[std::size_t(i)];
        if (czytane[std::size_t(i)] || t.klucze.contains(kolumny[i], Qt::CaseInsensitive)
            || (d && d->kind == db::Kind::Date))
            wybor << QLatin1Char('+') + db::detail::quoteIdent(kolumny[i]);
        else
            wybor << QStringLiteral("NULL");
    }
    std::vector<QHash<QString, std::pair<qint64, QString>>> widziane(pozycje.size());
    db.eachRow(QStringLiteral("SELECT rowid, %1 FROM main.%2")
                   .arg(wybor.join(QStringLiteral(", ")), db::detail::quoteIdent(t.tabela)),
               {}, [&](std::span<db::Value> w) {
                   const qint64 wiersz = w[0].toInt();
                   const auto miejsce = [&](int i) {
                       return QStringLiteral("tabela %1, pole %2, wiersz %3: ").arg(t.tabela, kolumny[i]).arg(wiersz);
                   };
                   std::vector<db::Value> odczyt(kolumny.size());
                   for (int i = 0; i < int(kolumny.size()); ++i) {
                       const db::Value& surowa = w[std::size_t(i) + 1];
                       const db::ColumnDef* d = definicje[std::size_t(i)];
                       odczyt[std::size_t(i)] = surowa;
                       if (!d || surowa.isNull())
                           continue;
                       if (d->kind == db::Kind::Date && surowa.isText() && db::timeOfDay(surowa.toText())) {
                           wykaz << miejsce(i)
                                        + QStringLiteral("data %1 ma godzinę inną niż północ, a program odczytuje z "
                                                         "niej tylko dzień")
                                              .arg(pokaz(surowa));
                           continue;
                       }
                       if (db::isTextKind(d->kind))
                           continue;
                       const bool klucz = t.klucze.contains(kolumny[i], Qt::CaseInsensitive);
                       const bool calkowita = d->kind != db::Kind::Single && d->kind != db::Kind::Double
                                              && d->kind != db::Kind::Currency && d->kind != db::Kind::Date;
                       if (klucz && calkowita && !db::wholeByReading(surowa)) {
                           wykaz << miejsce(i)
                                        + QStringLiteral("wartość %1 nie jest liczbą całkowitą, a program łączy "
                                                         "po tym polu wiersze tabel")
                                              .arg(pokaz(surowa));
                           continue;
                       }
                       const db::Value v = db::detail::fromStored(surowa, d->kind);
                       if (!v.isNull())
                           odczyt[std::size_t(i)] = v;
                   }
                   for (std::size_t k = 0; k < pozycje.size(); ++k) {
                       QString klucz;
                       QStringList jak, pola;
                       bool pusty = false;
                       for (int i : pozycje[k]) {
                           const db::Value& v = odczyt[std::size_t(i)];
                           pusty = pusty || v.isNull();
                           klucz += QString::number(int(v.type())) + QLatin1Char(':') + v.toText() + QChar(0);
                           jak << pokaz(w[std::size_t(i) + 1]);
                           pola << kolumny[i];
                       }
                       if (pusty)
                           continue;
                       const auto byl = widziane[k].constFind(klucz);
                       if (byl == widziane[k].cend()) {
                           widziane[k].insert(klucz, {wiersz, jak.join(QStringLiteral(", "))});
                           continue;
                       }
                       wykaz << QStringLiteral("tabela %1, %2 %3, wiersze %4 i %5: %6 i %7 byłyby po przeliczeniu tym "
                                               "samym kluczem")
                                    .arg(t.tabela, pola.size() == 1 ? QStringLiteral("pole") : QStringLiteral("pola"),
                                         pola.join(QStringLiteral(", ")))
                                    .arg(byl->first)
                                    .arg(wiersz)
                                    .arg(byl->second, jak.join(QStringLiteral(", ")));
                   }
               });
}

} // namespace

LiczbyKluczy przeliczLiczbyKluczy(db::Database& db, const std::vector<db::TableDef>& schema)
{
    LiczbyKluczy wynik;
    // the tables the door would refuse, as the tool's opening listed them: the program's and
    // every month's
    std::vector<DoPrzeliczenia> tabele;
    for (const db::NumberKeyFinding& f : db::numberKeysFound(db)) {
        if (!tabele.empty() && db::detail::sameName(tabele.back().tabela, f.table))
            continue;
        const std::optional<db::TableDef> d = definicjaTabeli(f.table, schema);
        if (!d)
            continue;
        const bool miesiac = db::monthColumnsOf(f.table) != nullptr;
        tabele.push_back(
            {f.table, *d,
             db::columnsInFile(db, f.table, miesiac ? db::numberKeysOfMonthTable(f.table) : db::numberKeysOf(*d))});
    }
    if (tabele.empty())
        return wynik;
    for (const DoPrzeliczenia& t : tabele)
        sprawdzTabele(db, t, wynik.wykaz);
    if (!wynik.wykaz.isEmpty())
        return wynik;

    int wartosci = 0;
    QStringList opis;
    db::Transaction tx(db);
    for (const DoPrzeliczenia& t : tabele) {
        std::vector<db::Database::ColumnKind> zmiany;
        QStringList liczbowe;
        const db::PragmaRows info(db, "table_info", t.tabela);
        for (std::size_t i = 0; i < info.size(); ++i) {
            const QString nazwa = info.at(i, "name").toText();
            const db::ColumnDef* d = kolumna(t.definicja, nazwa);
            if (!d || db::isTextKind(d->kind))
                continue;
            // a number column of no number type takes the program's kind; any other keeps its own
            const bool typ = d->kind != db::Kind::Date && !db::numberAffinity(info.at(i, "type").toText());
            zmiany.push_back({nazwa, typ ? db::declaration(d->kind, d->size) : QString(), d->kind});
        }
        const int ile = db.alterColumns(t.tabela, zmiany);
        wartosci += ile;
        opis << QStringLiteral("%1 (%2)").arg(t.tabela, t.klucze.join(QStringLiteral(", ")));
    }
    tx.commit();
    const int n = int(tabele.size());
    wynik.zdanie =
        QStringLiteral("przeliczono na liczby i daty w zapisie programu %1 w %2 %3, %4 klucze inny program "
                       "zapisał jako tekst: %5")
            .arg(conv::plCount(wartosci, u"wartość", u"wartości", u"wartości"))
            .arg(n)
            .arg(n == 1 ? QStringLiteral("tabeli") : QStringLiteral("tabelach"),
                 n == 1 ? QStringLiteral("której") : QStringLiteral("których"), opis.join(QStringLiteral(", ")));
    return wynik;
}

} // namespace core
