#include "core/NowyRekord.h"

#include "db/Schema.h"

#include <QStringList>
#include <algorithm>
#include <set>

namespace core {

namespace {

// Whether `wartosc` is asked of column `kolumna` of `tabela` as a whole number the program reads
// the column as (its kind BYTE, SHORT or INTEGER by the program's definition): a column another
// program may hold in any spelling, found by the number it reads as.
bool liczbowa(const QString& tabela, const QString& kolumna, const db::Value& wartosc)
{
    if (!wartosc.isInt())
        return false;
    const auto k = db::definedColumn(tabela, kolumna);
    return k && (k->kind == db::Kind::Byte || k->kind == db::Kind::Short || k->kind == db::Kind::Integer);
}

// The statement's numbered values: "?n" for each value added.
struct Wartosci {
    std::vector<db::Value> lista;
    QString dodaj(const db::Value& v)
    {
        lista.push_back(v);
        return QStringLiteral("?") + QString::number(lista.size());
    }
};

// The numbers that can read as `nr` (a real rounds to the nearest whole, a half to the even
// one), as SQLite orders them in the column's index.
QString zakres(const QString& kolumna, std::int64_t nr, Wartosci& w)
{
    return kolumna + QStringLiteral(" >= ") + w.dodaj(double(nr) - 0.5) + QStringLiteral(" AND ") + kolumna
           + QStringLiteral(" <= ") + w.dodaj(double(nr) + 0.5);
}

// Every text and blob, which SQLite orders after every number: none where the column holds
// its numbers as numbers.
QString tekstyIBloby(const QString& kolumna) { return kolumna + QStringLiteral(" >= ''"); }

// Walks the rows of `tabela` whose columns hold `klucz` as the program reads them, handing
// `wiersz` the row with the expressions `czytane` selected after the key's numbers (from the
// position given: a column named reads as the program reads it). A column
// asked by a whole number (liczbowa) is read from the rows that can hold it in any spelling
// and compared as read; any other compared by the file (`c = ?`, its collation).
void wierszeKlucza(db::Database& db, const QString& tabela, const WartosciKlucza& klucz, const QStringList& czytane,
                   const std::function<void(const db::RowCursor&, int)>& wiersz)
{
    Wartosci w;
    QStringList kolumny, reszta;
    std::vector<std::int64_t> szukane;
    bool pierwszaLiczbowa = false;
    QString pierwsza;
    for (std::size_t i = 0; i < klucz.size(); ++i) {
        const auto& [kolumna, wartosc] = klucz[i];
        const bool l = liczbowa(tabela, kolumna, wartosc);
        QString warunek;
        if (l) {
            kolumny << kolumna;
            szukane.push_back(wartosc.toInt());
            if (i == 0)
                pierwszaLiczbowa = true;
            else
                warunek = QStringLiteral("(") + zakres(kolumna, wartosc.toInt(), w) + QStringLiteral(" OR ")
                          + tekstyIBloby(kolumna) + QStringLiteral(")");
        } else {
            warunek = kolumna + QStringLiteral(" = ") + w.dodaj(wartosc);
        }
        if (i == 0 && !l)
            pierwsza = warunek;
        else if (!warunek.isEmpty())
            reszta << warunek;
    }
    kolumny << czytane;
    const QString wybor = QStringLiteral("SELECT ") + (kolumny.isEmpty() ? QStringLiteral("1") : kolumny.join(u','))
                          + QStringLiteral(" FROM ") + tabela + QStringLiteral(" WHERE ");
    const QString dalej = reszta.isEmpty() ? QString() : QStringLiteral(" AND ") + reszta.join(QStringLiteral(" AND "));
    QString sql;
    if (klucz.empty()) {
        sql = wybor + QStringLiteral("1");
    } else if (pierwszaLiczbowa) {
        // two ranges of the index that leads with the first column: the numbers and the texts
        const QString& k = klucz.front().first;
        // (the numbers alone in the first: a column of text affinity compares the range's
        // bounds as texts, and its texts are the second's)
        sql = wybor + zakres(k, klucz.front().second.toInt(), w) + QStringLiteral(" AND ") + k + QStringLiteral(" < ''")
              + dalej + QStringLiteral(" UNION ALL ") + wybor + tekstyIBloby(k) + dalej;
    } else {
        sql = wybor + pierwsza + dalej;
    }
    db.eachRowTyped(sql, w.lista, [&](const db::RowCursor& r) {
        for (std::size_t i = 0; i < szukane.size(); ++i) {
            const db::Value v = r.value(int(i));
            if (!v.isInt() || v.toInt() != szukane[i])
                return;
        }
        wiersz(r, int(szukane.size()));
    });
}

// At most this many numbers asked in one statement (two values each).
constexpr std::size_t NaRaz = 64;

// Of the numbers `numery` asked of column `kolumna` (liczbowa), those a row of `tabela` reads
// as: the rows that can read as them, a statement per NaRaz numbers (padded to a power of two
// by the last one, so that few texts are kept prepared), and every text and blob once.
std::set<std::int64_t> numeryZnalezione(db::Database& db, const QString& tabela, const QString& kolumna,
                                        const std::vector<std::int64_t>& numery)
{
    std::set<std::int64_t> szukane(numery.begin(), numery.end()), znalezione;
    const auto zapisz = [&](const db::RowCursor& r) {
        const db::Value v = r.value(0);
        if (v.isInt() && szukane.contains(v.toInt()))
            znalezione.insert(v.toInt());
    };
    const QString wybor =
        QStringLiteral("SELECT ") + kolumna + QStringLiteral(" FROM ") + tabela + QStringLiteral(" WHERE ");
    const std::vector<std::int64_t> rozne(szukane.begin(), szukane.end());
    for (std::size_t od = 0; od < rozne.size(); od += NaRaz) {
        const std::size_t ile = std::min(NaRaz, rozne.size() - od);
        std::size_t miejsc = 1;
        while (miejsc < ile)
            miejsc *= 2;
        Wartosci w;
        QStringList zakresy;
        for (std::size_t i = 0; i < miejsc; ++i)
            zakresy << zakres(kolumna, rozne[od + std::min(i, ile - 1)], w);
        db.eachRowTyped(wybor + zakresy.join(QStringLiteral(" OR ")), w.lista, zapisz);
    }
    if (!rozne.empty())
        db.eachRowTyped(wybor + tekstyIBloby(kolumna), {}, zapisz);
    return znalezione;
}

} // namespace

void ZajmijPlik(db::Database& db, const QString& tabela)
{
    // a write without a row takes the write lock all the same, and holds it to the commit
    db.exec(QStringLiteral("DELETE FROM ") + tabela + QStringLiteral(" WHERE 0"));
}

std::vector<int> NumeryWPliku(db::Database& db, const QString& tabela, const QString& numer,
                              const WartosciKlucza& gdzie)
{
    std::vector<int> numery;
    wierszeKlucza(db, tabela, gdzie, {numer}, [&](const db::RowCursor& r, int od) {
        const db::Value v = r.value(od);
        if (v.isInt())
            numery.push_back(int(v.toInt()));
    });
    return numery;
}

std::vector<bool> WierszeWPliku(db::Database& db, const QString& tabela, const std::vector<WartosciKlucza>& klucze)
{
    std::vector<bool> jest(klucze.size(), false);
    // keys of one column asked by number: read together
    const bool jednaKolumna =
        !klucze.empty() && std::all_of(klucze.begin(), klucze.end(), [&](const WartosciKlucza& k) {
            return k.size() == 1 && k.front().first == klucze.front().front().first
                   && liczbowa(tabela, k.front().first, k.front().second);
        });
    if (jednaKolumna && klucze.size() > 1) {
        std::vector<std::int64_t> numery;
        for (const WartosciKlucza& k : klucze)
            numery.push_back(k.front().second.toInt());
        const std::set<std::int64_t> znalezione = numeryZnalezione(db, tabela, klucze.front().front().first, numery);
        for (std::size_t i = 0; i < klucze.size(); ++i)
            jest[i] = znalezione.contains(numery[i]);
        return jest;
    }
    for (std::size_t i = 0; i < klucze.size(); ++i) {
        bool znaleziony = false;
        wierszeKlucza(db, tabela, klucze[i], {}, [&](const db::RowCursor&, int) { znaleziony = true; });
        jest[i] = znaleziony;
    }
    return jest;
}

WarunekWPliku WarunekKlucza(db::Database& db, const QString& tabela, const WartosciKlucza& klucz, const QString& nazwa)
{
    // each column asked by number: the spellings its rows hold (the type SQLite stores and
    // the value as stored, not as the column's kind reads it)
    QStringList surowe;
    std::vector<std::size_t> liczbowe;
    for (std::size_t i = 0; i < klucz.size(); ++i)
        if (liczbowa(tabela, klucz[i].first, klucz[i].second)) {
            liczbowe.push_back(i);
            surowe << QStringLiteral("typeof(") + klucz[i].first + QStringLiteral(")")
                   << QStringLiteral("+") + klucz[i].first;
        }
    // per column: the number asked, then each spelling found once (a blob marked)
    std::vector<std::vector<std::pair<db::Value, bool>>> pisownie(liczbowe.size());
    for (std::size_t j = 0; j < liczbowe.size(); ++j)
        pisownie[j].emplace_back(klucz[liczbowe[j]].second, false);
    if (!liczbowe.empty())
        wierszeKlucza(db, tabela, klucz, surowe, [&](const db::RowCursor& r, int od) {
            for (std::size_t j = 0; j < liczbowe.size(); ++j) {
                const bool blob = r.value(od + int(2 * j)).toText() == QLatin1String("blob");
                std::pair<db::Value, bool> p{r.value(od + int(2 * j) + 1), blob};
                if (std::find(pisownie[j].begin(), pisownie[j].end(), p) == pisownie[j].end())
                    pisownie[j].push_back(std::move(p));
            }
        });
    WarunekWPliku w;
    QStringList warunki;
    std::size_t j = 0;
    for (std::size_t i = 0; i < klucz.size(); ++i) {
        const auto& [kolumna, wartosc] = klucz[i];
        if (j < liczbowe.size() && liczbowe[j] == i) {
            QStringList lista;
            for (const auto& [v, blob] : pisownie[j]) {
                w.wartosci.push_back(v);
                lista << (blob ? QStringLiteral("CAST(? AS BLOB)") : QStringLiteral("?"));
            }
            warunki << nazwa + kolumna + QStringLiteral(" IN (") + lista.join(QStringLiteral(", "))
                           + QStringLiteral(")");
            ++j;
        } else {
            w.wartosci.push_back(wartosc);
            warunki << nazwa + kolumna + QStringLiteral(" = ?");
        }
    }
    w.warunek = warunki.isEmpty() ? QStringLiteral("1") : warunki.join(QStringLiteral(" AND "));
    w.sql = QStringLiteral(" WHERE ") + w.warunek;
    return w;
}

bool JestWPliku(db::Database& db, const QString& tabela, const WartosciKlucza& klucz)
{
    return WierszeWPliku(db, tabela, {klucz}).front();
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
