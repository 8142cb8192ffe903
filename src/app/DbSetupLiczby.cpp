#include "app/DbSetupLiczby.h"

#include "common/PolishText.h"
#include "db/Database.h"
#include "db/FileNames.h"
#include "db/MonthDefinition.h"
#include "db/NetworkJournal.h"
#include "db/DataError.h"
#include "db/NumberKeys.h"
#include "db/Storage.h"
#include "db/Transaction.h"

#include <QHash>
#include <QSet>
#include <optional>
#include <tuple>

namespace core {

namespace {

// A table of the file the door would refuse, with what the program defines of it.
struct DoPrzeliczenia {
    QString tabela;         // as the file spells it
    db::TableDef definicja; // the program's (a month table's columns by its name)
    QStringList klucze;     // its columns keyed by as numbers, as the file spells them
    bool strict = false;    // a STRICT table
    bool bezRowid = false;  // a WITHOUT ROWID table: its rows counted as read
    // why it is read whole and converted: its key columns whose declared type gives no number
    // kind, a text or a blob in a key, a date written otherwise (or a blob in a date)
    QStringList bezRodzaju;
    bool tekstyWKluczach = false;
    bool daty = false;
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

// The keys the program gives a table: its definition's, and a payroll month's PRC_ID and LISTA.
std::vector<QStringList> kluczeProgramu(const DoPrzeliczenia& t)
{
    std::vector<QStringList> unikalne = db::uniqueKeysOf(t.definicja);
    if (db::monthColumnsOf(t.tabela) && t.tabela.startsWith(QLatin1String("PL"), Qt::CaseInsensitive))
        unikalne.push_back({QStringLiteral("PRC_ID"), QStringLiteral("LISTA")});
    return unikalne;
}

// Whether a table as converted holds what the program reads as it is: every key a whole
// number, no two rows of one key the program gives it, no date left with a time of day (its
// own unique indexes were made again over the converted rows). Asked in SQL; a table that is
// not is read whole for the listing (sprawdzTabele).
bool przeliczonaZgodnie(db::Database& db, const DoPrzeliczenia& t)
{
    QStringList warunki;
    QStringList kolumny;
    const db::PragmaRows info(db, "table_info", t.tabela);
    for (std::size_t i = 0; i < info.size(); ++i) {
        const QString nazwa = info.at(i, "name").toText();
        kolumny << nazwa;
        const db::ColumnDef* d = kolumna(t.definicja, nazwa);
        if (!d)
            continue;
        const QString k = db::detail::quoteIdent(nazwa);
        if (d->kind == db::Kind::Date)
            warunki << QStringLiteral("(%1 >= '' AND length(%1) > 10)").arg(k);
        else if (t.klucze.contains(nazwa, Qt::CaseInsensitive) && d->kind != db::Kind::Single
                 && d->kind != db::Kind::Double && d->kind != db::Kind::Currency)
            warunki << QStringLiteral("%1 >= '' OR %1 <> CAST(%1 AS INTEGER)").arg(k);
    }
    const QString tabela = db::detail::quoteIdent(t.tabela);
    if (!warunki.isEmpty()
        && db.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM main.%1 WHERE %2)")
                         .arg(tabela, warunki.join(QStringLiteral(" OR "))))
                   .toInt()
               != 0)
        return false;
    for (const QStringList& klucz : kluczeProgramu(t)) {
        QStringList pola, niepuste;
        for (const QString& c : klucz)
            for (const QString& w : kolumny)
                if (db::detail::sameName(w, c))
                    pola << db::detail::quoteIdent(w);
        if (pola.size() != klucz.size())
            continue;
        for (const QString& p : pola)
            niepuste << p + QStringLiteral(" IS NOT NULL");
        if (db.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM main.%1 WHERE %2 GROUP BY %3 HAVING count(*) > 1)")
                          .arg(tabela, niepuste.join(QStringLiteral(" AND ")), pola.join(QStringLiteral(", "))))
                .toInt()
            != 0)
            return false;
    }
    return true;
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
    // the unique keys: the program's and the file's unique indexes; a pair of rows meeting by
    // more than one of them is listed once
    std::vector<QStringList> unikalne = kluczeProgramu(t);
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
    std::vector<std::vector<int>> pozycje; // each unique key's columns by their place, each key once
    for (const QStringList& k : unikalne) {
        std::vector<int> p;
        for (const QString& c : k)
            for (int i = 0; i < int(kolumny.size()); ++i)
                if (db::detail::sameName(kolumny[i], c))
                    p.push_back(i);
        if (!p.empty() && p.size() == std::size_t(k.size())
            && std::find(pozycje.begin(), pozycje.end(), p) == pozycje.end())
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
    std::vector<bool> kluczowe(kolumny.size()); // the columns the program keys by as numbers
    for (int i = 0; i < int(kolumny.size()); ++i)
        kluczowe[std::size_t(i)] = t.klucze.contains(kolumny[i], Qt::CaseInsensitive);
    // each key value read, with the first row holding it and that row's values as stored
    std::vector<QHash<QString, std::pair<qint64, std::vector<db::Value>>>> widziane(pozycje.size());
    QSet<std::pair<qint64, qint64>> pary;
    qint64 przeczytane = 0;
    db.eachRow(QStringLiteral("SELECT %1, %2 FROM main.%3")
                   .arg(t.bezRowid ? QStringLiteral("0") : QStringLiteral("rowid"), wybor.join(QStringLiteral(", ")),
                        db::detail::quoteIdent(t.tabela)),
               {}, [&](std::span<db::Value> w) {
                   ++przeczytane;
                   const qint64 wiersz = t.bezRowid ? przeczytane : w[0].toInt();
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
                       const bool klucz = kluczowe[std::size_t(i)];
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
                       std::vector<db::Value> surowe;
                       bool pusty = false;
                       for (int i : pozycje[k]) {
                           const db::Value& v = odczyt[std::size_t(i)];
                           pusty = pusty || v.isNull();
                           klucz += QString::number(int(v.type())) + QLatin1Char(':') + v.toText() + QChar(0);
                           surowe.push_back(w[std::size_t(i) + 1]);
                       }
                       if (pusty)
                           continue;
                       const auto byl = widziane[k].constFind(klucz);
                       if (byl == widziane[k].cend()) {
                           widziane[k].insert(klucz, {wiersz, std::move(surowe)});
                           continue;
                       }
                       if (pary.contains({byl->first, wiersz}))
                           continue;
                       pary.insert({byl->first, wiersz});
                       QStringList jak, bylo, pola;
                       for (std::size_t x = 0; x < pozycje[k].size(); ++x) {
                           jak << pokaz(surowe[x]);
                           bylo << pokaz(byl->second[x]);
                           pola << kolumny[pozycje[k][x]];
                       }
                       wykaz << QStringLiteral("tabela %1, %2 %3, wiersze %4 i %5: %6 i %7 byłyby po przeliczeniu tym "
                                               "samym kluczem")
                                    .arg(t.tabela, pola.size() == 1 ? QStringLiteral("pole") : QStringLiteral("pola"),
                                         pola.join(QStringLiteral(", ")))
                                    .arg(byl->first)
                                    .arg(wiersz)
                                    .arg(bylo.join(QStringLiteral(", ")), jak.join(QStringLiteral(", ")));
                   }
               });
}

// A table the program reads, as the file holds it, with the one read of its values that tells
// what of them the conversion changes (`sql`, empty where it has no key nor date column).
struct Odczyt {
    DoPrzeliczenia t;
    QString sql; // gives three 0/1: a text or a blob in a key, a key no whole number, a date otherwise
};

// `rodzaje`: each main table's WITHOUT ROWID and STRICT by its name in lower case, from SQLite's
// own list of them (PRAGMA table_list), read once for every table. With `czytaj` false the read
// of the values is not made ready, and a table whose key columns all have a number kind is
// asked nothing more.
Odczyt odczyt(db::Database& db, const QString& tabela, const db::TableDef& d,
              const QHash<QString, std::pair<bool, bool>>& rodzaje, bool czytaj)
{
    Odczyt o;
    DoPrzeliczenia& t = o.t;
    t.tabela = tabela;
    t.definicja = d;
    const bool miesiac = db::monthColumnsOf(tabela) != nullptr;
    const QStringList klucze = miesiac ? db::numberKeysOfMonthTable(tabela) : db::numberKeysOf(d);
    std::tie(t.bezRowid, t.strict) = rodzaje.value(tabela.toLower());
    // The key columns without a number kind, by SQLite's own record of each column's declared
    // type (a STRICT table's ANY keeps what it is given).
    t.bezRodzaju = db::columnsWithoutNumberKind(db, tabela, klucze, t.strict);
    if (!czytaj && t.bezRodzaju.isEmpty())
        return o;
    t.klucze = db::columnsInFile(db, tabela, klucze);
    QStringList teksty, niecalkowite, daty, kolumnyDat;
    for (const db::ColumnDef& c : d.columns)
        if (c.kind == db::Kind::Date)
            kolumnyDat << c.name;
    for (const QString& nazwa : db::columnsInFile(db, tabela, kolumnyDat))
        daty << QStringLiteral("%1 >= x'' OR (%1 >= '' AND %1 NOT GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]')")
                    .arg(db::detail::quoteIdent(nazwa));
    for (const QString& nazwa : t.klucze) {
        const db::ColumnDef* c = kolumna(d, nazwa);
        const QString k = db::detail::quoteIdent(nazwa);
        // texts and blobs sort after every number, blobs after every text
        teksty << QStringLiteral("%1 >= ''").arg(k);
        if (c && c->kind != db::Kind::Single && c->kind != db::Kind::Double)
            niecalkowite << QStringLiteral("%1 <> CAST(%1 AS INTEGER)").arg(k);
    }
    if (!teksty.isEmpty() || !daty.isEmpty()) {
        const auto lub = [](const QStringList& w) {
            return w.isEmpty() ? QStringLiteral("0") : QLatin1Char('(') + w.join(QStringLiteral(" OR ")) + u')';
        };
        o.sql = QStringLiteral("SELECT ifnull(max(%1), 0), ifnull(max(%2), 0), ifnull(max(%3), 0) FROM main.%4")
                    .arg(lub(teksty), lub(niecalkowite), lub(daty), db::detail::quoteIdent(tabela));
    }
    return o;
}

// Every table the program reads (the months' too) as SQLite loaded them, each with its read
// (made ready only with `czytaj`).
std::vector<Odczyt> odczyty(db::Database& db, const std::vector<db::TableDef>& schema, bool czytaj)
{
    std::vector<Odczyt> wynik;
    QHash<QString, std::pair<bool, bool>> rodzaje;
    for (const auto& w : db.query(QStringLiteral("PRAGMA main.table_list")))
        if (w.size() >= 6)
            rodzaje.insert(w[1].toText().toLower(), {w[4].toInt() != 0, w[5].toInt() != 0});
    for (const QString& tabela : db.tables()) {
        const std::optional<db::HeldName> held = db::heldInFile(db, tabela);
        if (!held || held->kind != QLatin1String("table"))
            continue;
        if (const std::optional<db::TableDef> d = definicjaTabeli(tabela, schema))
            wynik.push_back(odczyt(db, tabela, *d, rodzaje, czytaj));
    }
    return wynik;
}

// Why a table was converted, in the sentence's words.
// `typy`: its columns given the program's kind.
QString dlaczego(const DoPrzeliczenia& t, const QStringList& typy)
{
    QStringList w;
    if (!typy.isEmpty())
        w << (typy.size() == 1 ? QStringLiteral("pole %1 bez rodzaju liczbowego")
                               : QStringLiteral("pola %1 bez rodzaju liczbowego"))
                 .arg(typy.join(QStringLiteral(", ")));
    if (t.tekstyWKluczach)
        w << QStringLiteral("klucze zapisane jako tekst albo ciąg bajtów");
    if (t.daty)
        w << QStringLiteral("daty w innym zapisie");
    return QStringLiteral("%1 (%2)").arg(t.tabela, w.join(QStringLiteral("; ")));
}

} // namespace

QStringList odczytWartosci(db::Database& db, const std::vector<db::TableDef>& schema)
{
    QStringList sql;
    for (const Odczyt& o : odczyty(db, schema, true))
        if (!o.sql.isEmpty())
            sql << o.sql;
    return sql;
}

LiczbyKluczy przeliczLiczbyKluczy(db::Database& db, const std::vector<db::TableDef>& schema, bool czytajWartosci)
{
    LiczbyKluczy wynik;
    // the tables whose key columns declare no number kind, or whose values one read finds
    // otherwise than the program stores them (a key no whole number is for the listing)
    std::vector<DoPrzeliczenia> tabele;
    for (Odczyt& o : odczyty(db, schema, czytajWartosci)) {
        bool niecalkowity = false;
        if (czytajWartosci && !o.sql.isEmpty()) {
            const auto w = db.query(o.sql);
            o.t.tekstyWKluczach = w.front()[0].toInt() != 0;
            niecalkowity = w.front()[1].toInt() != 0;
            o.t.daty = w.front()[2].toInt() != 0;
        }
        if (!o.t.bezRodzaju.isEmpty() || o.t.tekstyWKluczach || niecalkowity || o.t.daty)
            tabele.push_back(std::move(o.t));
    }
    if (tabele.empty())
        return wynik;

    // Every table converted in one transaction; what the conversion left that the program
    // would read otherwise is asked of each table after it (przeliczonaZgodnie), and only
    // where something is, the conversion is undone and every table read whole for the
    // listing, nothing kept.
    int wartosci = 0;
    QStringList opis;
    const auto przelicz = [&](bool sprawdzaj) {
        wartosci = 0;
        opis.clear();
        db::Transaction tx(db);
        for (const DoPrzeliczenia& t : tabele) {
            std::vector<db::Database::ColumnKind> zmiany;
            QStringList typy;
            const db::PragmaRows info(db, "table_info", t.tabela);
            for (std::size_t i = 0; i < info.size(); ++i) {
                const QString nazwa = info.at(i, "name").toText();
                const db::ColumnDef* d = kolumna(t.definicja, nazwa);
                if (!d || db::isTextKind(d->kind))
                    continue;
                // A number column of no number type takes the program's kind (a STRICT table's key
                // alone: its other columns take none of the program's words); any other keeps its
                // own. Read and converted value by value are the columns whose values the read
                // found otherwise (the keys, the dates) and those given a kind.
                const bool klucz = t.klucze.contains(nazwa, Qt::CaseInsensitive);
                const bool typ = d->kind != db::Kind::Date && (klucz || !t.strict)
                                 && !db::numberAffinity(info.at(i, "type").toText(), t.strict);
                const bool poWartosci = typ || (klucz && t.tekstyWKluczach) || (d->kind == db::Kind::Date && t.daty);
                if (!typ && !poWartosci)
                    continue;
                zmiany.push_back({nazwa, typ ? db::declaration(d->kind, d->size) : QString(),
                                  poWartosci ? std::optional<db::Kind>(d->kind) : std::nullopt});
                if (typ)
                    typy << nazwa;
            }
            int ile = 0;
            try {
                ile = db.alterColumns(t.tabela, zmiany, true);
            } catch (const db::DataError& e) {
                using common::FailureCause;
                const FailureCause c = e.cause();
                // a cause that goes with the disk, the rights or another program goes with the
                // run; another one the next run would meet again at the same table
                if (c == FailureCause::Locked || c == FailureCause::ReadOnly || c == FailureCause::DiskFull
                    || c == FailureCause::DiskIo || c == FailureCause::Corrupt || c == FailureCause::OneComputer)
                    throw;
                if (sprawdzaj)
                    return false; // a unique index of the file the converted keys met: listed below
                wynik.nieprzeliczona =
                    QStringLiteral("nie można przeliczyć tabeli %1: %2; niczego nie zmieniono, a kolejne uruchomienie "
                                   "skończy się tak samo. Przejrzyj definicję tabeli %1 i obiekty pliku, które jej "
                                   "dotyczą (jej indeksy, wyzwalacze i widoki), w programie, który ją przebudował, "
                                   "albo odtwórz bazę danych z archiwum; ten komunikat przekaż serwisowi programu")
                        .arg(t.tabela, e.sqliteCode() >= 0
                                           ? db::sqliteCodeWords(e.sqliteCode()) + QStringLiteral(" (polecenie: ")
                                                 + e.statement() + u')'
                                           : e.message());
                return false;
            }
            // a table left as it was is asked too (a REAL key 3.4 the conversion does not touch)
            if (sprawdzaj && !przeliczonaZgodnie(db, t))
                return false;
            if (ile == 0 && typy.isEmpty())
                continue; // nothing of it stored otherwise than the program stores it: left as it is
            wartosci += ile;
            opis << dlaczego(t, typy);
        }
        tx.commit();
        return true;
    };
    if (!przelicz(true) && wynik.nieprzeliczona.isEmpty()) {
        for (const DoPrzeliczenia& t : tabele)
            sprawdzTabele(db, t, wynik.wykaz);
        if (!wynik.wykaz.isEmpty())
            return wynik;
        przelicz(false);
    }
    if (!wynik.nieprzeliczona.isEmpty())
        return wynik;
    const int n = int(opis.size());
    if (n == 0)
        return wynik;
    wynik.zdanie =
        QStringLiteral("przeliczono na liczby i daty w zapisie programu %1 w %2 %3: %4")
            .arg(conv::plCount(wartosci, u"wartość", u"wartości", u"wartości"))
            .arg(n)
            .arg(n == 1 ? QStringLiteral("tabeli") : QStringLiteral("tabelach"), opis.join(QStringLiteral(", ")));
    return wynik;
}

} // namespace core
