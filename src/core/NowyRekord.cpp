#include "core/NowyRekord.h"

#include "db/Kind.h"
#include "db/Schema.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

namespace core {

namespace {

// The whole number a window shows for a number as the file gave it: an integer, or a real as
// it is shown (7.0 as 7, 3.4 as 3: round half to even), so a number taken is never proposed.
std::optional<std::int64_t> calkowita(const db::Value& v)
{
    if (v.isInt())
        return v.toInt();
    if (v.isDouble()) {
        const double d = v.toDouble();
        // 2^63 is the first double past the integers
        if (std::isfinite(d) && d >= -9223372036854775808.0 && d < 9223372036854775808.0)
            return v.toInt();
    }
    return std::nullopt;
}

// At most this many numbers asked in one statement.
constexpr std::size_t NaRaz = 64;

// Of the whole numbers `numery` asked of column `kolumna` of `tabela`, those a row holds: a
// statement per NaRaz numbers (padded to a power of two by the last one, so that few texts
// are kept prepared), each a read of the column's index.
std::set<std::int64_t> numeryZnalezione(db::Database& db, const QString& tabela, const QString& kolumna,
                                        const std::vector<std::int64_t>& numery)
{
    const std::set<std::int64_t> szukane(numery.begin(), numery.end());
    std::set<std::int64_t> znalezione;
    const std::vector<std::int64_t> rozne(szukane.begin(), szukane.end());
    for (std::size_t od = 0; od < rozne.size(); od += NaRaz) {
        const std::size_t ile = std::min(NaRaz, rozne.size() - od);
        std::size_t miejsc = 1;
        while (miejsc < ile)
            miejsc *= 2;
        std::vector<db::Value> wartosci;
        QStringList miejsca;
        for (std::size_t i = 0; i < miejsc; ++i) {
            wartosci.emplace_back(rozne[od + std::min(i, ile - 1)]);
            miejsca << QStringLiteral("?");
        }
        db.eachRowTyped(QStringLiteral("SELECT ") + kolumna + QStringLiteral(" FROM ") + tabela
                            + QStringLiteral(" WHERE ") + kolumna + QStringLiteral(" IN (") + miejsca.join(u',')
                            + QStringLiteral(")"),
                        wartosci, [&](const db::RowCursor& r) {
                            if (const auto n = calkowita(r.value(0)))
                                znalezione.insert(*n);
                        });
    }
    return znalezione;
}

} // namespace

void ZajmijPlik(db::Database& db, const QString& tabela)
{
    // a write without a row takes the write lock all the same, and holds it to the commit
    db.exec(QStringLiteral("DELETE FROM ") + tabela + QStringLiteral(" WHERE 0"));
}

WarunekWPliku WarunekKlucza(const WartosciKlucza& klucz, const QString& nazwa)
{
    WarunekWPliku w;
    w.wartosci.reserve(klucz.size());
    w.sql = QStringLiteral(" WHERE ");
    for (const auto& [kolumna, wartosc] : klucz) {
        w.wartosci.push_back(wartosc);
        if (w.sql.size() > 7)
            w.sql += QLatin1String(" AND ");
        w.sql += nazwa;
        w.sql += kolumna;
        w.sql += QLatin1String(" = ?");
    }
    if (klucz.empty())
        w.sql += u'1';
    w.warunek = w.sql.mid(7);
    return w;
}

std::vector<int> NumeryWPliku(db::Database& db, const QString& tabela, const QString& numer,
                              const WartosciKlucza& gdzie)
{
    const WarunekWPliku w = WarunekKlucza(gdzie);
    std::vector<int> numery;
    db.eachRowTyped(QStringLiteral("SELECT ") + numer + QStringLiteral(" FROM ") + tabela + w.sql, w.wartosci,
                    [&](const db::RowCursor& r) {
                        if (const auto n = calkowita(r.value(0)))
                            numery.push_back(int(*n));
                    });
    return numery;
}

bool JestWPliku(db::Database& db, const QString& tabela, const WartosciKlucza& klucz)
{
    // the condition of WarunekKlucza written into the statement's text, the text made once for
    // the table and columns asked last (a check is often asked of one table in a loop); a
    // whole number asked of a whole-number column of the program's is asked as the range of the
    // stored numbers a window shows as it (round half to even: 3.4 is shown as 003, 2.5 as
    // 002), one range seek of the column's index
    thread_local QString ostatniaTabela, sql;
    thread_local QStringList kolumny;
    thread_local std::uint64_t calkowite = 0; // by the column's place: the program's BYTE, SHORT, INTEGER
    thread_local std::uint64_t zakresy = 0;   // the columns asked as a range in `sql`
    const auto teSame = [&] {
        if (sql.isEmpty() || tabela != ostatniaTabela || qsizetype(klucz.size()) != kolumny.size())
            return false;
        for (std::size_t i = 0; i < klucz.size(); ++i)
            if (klucz[i].first != kolumny[qsizetype(i)])
                return false;
        return true;
    };
    const bool teSameKolumny = teSame();
    if (!teSameKolumny) {
        calkowite = 0;
        for (std::size_t i = 0; i < klucz.size() && i < 64; ++i)
            if (const std::optional<db::ColumnDef> c = db::definedColumn(tabela, klucz[i].first);
                c && (c->kind == db::Kind::Byte || c->kind == db::Kind::Short || c->kind == db::Kind::Integer))
                calkowite |= std::uint64_t(1) << i;
    }
    std::uint64_t zakres = 0;
    for (std::size_t i = 0; i < klucz.size() && i < 64; ++i) {
        const db::Value& v = klucz[i].second;
        if ((calkowite >> i & 1) && v.isInt() && v.toInt() > -(std::int64_t(1) << 52)
            && v.toInt() < (std::int64_t(1) << 52))
            zakres |= std::uint64_t(1) << i;
    }
    if (!teSameKolumny || zakres != zakresy) {
        QString tekst = QStringLiteral("SELECT 1 FROM ") + tabela + QLatin1String(" WHERE ");
        QStringList nazwy;
        for (std::size_t i = 0; i < klucz.size(); ++i) {
            tekst += (i > 0 ? QLatin1String(" AND ") : QLatin1String()) + klucz[i].first;
            tekst += (zakres >> i & 1) ? QLatin1String(" >= ? AND ") + klucz[i].first + QLatin1String(" <= ?")
                                       : QLatin1String(" = ?");
            nazwy << klucz[i].first;
        }
        if (klucz.empty())
            tekst += u'1';
        sql = tekst + QLatin1String(" LIMIT 1");
        ostatniaTabela = tabela;
        kolumny = std::move(nazwy);
        zakresy = zakres;
    }
    std::vector<db::Value> wartosci;
    wartosci.reserve(2 * klucz.size());
    for (std::size_t i = 0; i < klucz.size(); ++i) {
        if (!(zakres >> i & 1)) {
            wartosci.push_back(klucz[i].second);
            continue;
        }
        // n - 0.5 and n + 0.5 are shown as n where n is even; an odd n's range stops short of them
        const std::int64_t n = klucz[i].second.toInt();
        const double d = double(n);
        wartosci.emplace_back(n % 2 == 0 ? d - 0.5 : std::nextafter(d - 0.5, d));
        wartosci.emplace_back(n % 2 == 0 ? d + 0.5 : std::nextafter(d + 0.5, d));
    }
    return !db.scalar(sql, wartosci).isNull();
}

std::vector<bool> WierszeWPliku(db::Database& db, const QString& tabela, const std::vector<WartosciKlucza>& klucze)
{
    std::vector<bool> jest(klucze.size(), false);
    // whole numbers of one column: read together
    const bool jednaKolumna =
        klucze.size() > 1 && std::all_of(klucze.begin(), klucze.end(), [&](const WartosciKlucza& k) {
            return k.size() == 1 && k.front().first == klucze.front().front().first && k.front().second.isInt();
        });
    if (jednaKolumna) {
        std::vector<std::int64_t> numery;
        numery.reserve(klucze.size());
        for (const WartosciKlucza& k : klucze)
            numery.push_back(k.front().second.toInt());
        const std::set<std::int64_t> znalezione = numeryZnalezione(db, tabela, klucze.front().front().first, numery);
        for (std::size_t i = 0; i < klucze.size(); ++i)
            jest[i] = znalezione.contains(numery[i]);
        return jest;
    }
    for (std::size_t i = 0; i < klucze.size(); ++i)
        jest[i] = JestWPliku(db, tabela, klucze[i]);
    return jest;
}

int NajnizszyWolny(const std::vector<int>& zajete, const std::function<bool(int)>& wolny)
{
    // Among n taken numbers one of 1..n+1 is free: one pass marks them, one finds the gap.
    // Past the marks, those `wolny` finds taken, the marks are made again twice as far.
    std::vector<char> jest;
    const auto zaznacz = [&](std::size_t rozmiar) {
        jest.assign(rozmiar, 0);
        for (const int n : zajete)
            if (n >= 1 && std::size_t(n) < rozmiar)
                jest[std::size_t(n)] = 1;
    };
    zaznacz(zajete.size() + 2);
    for (int kandydat = 1;; ++kandydat) {
        if (std::size_t(kandydat) == jest.size())
            zaznacz(2 * jest.size());
        if (!jest[std::size_t(kandydat)] && (!wolny || wolny(kandydat)))
            return kandydat;
    }
}

} // namespace core
