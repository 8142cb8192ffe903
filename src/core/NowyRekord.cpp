#include "core/NowyRekord.h"

#include <QStringList>

namespace core {

namespace {

// " WHERE a = ? AND b = ?" with the values in order; "" for none.
QString warunek(const WartosciKlucza& gdzie, std::vector<db::Value>& wartosci)
{
    QStringList czesci;
    for (const auto& [kolumna, wartosc] : gdzie) {
        czesci << kolumna + QStringLiteral(" = ?");
        wartosci.push_back(wartosc);
    }
    return czesci.isEmpty() ? QString() : QStringLiteral(" WHERE ") + czesci.join(QStringLiteral(" AND "));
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
    std::vector<db::Value> wartosci;
    const QString sql =
        QStringLiteral("SELECT ") + numer + QStringLiteral(" FROM ") + tabela + warunek(gdzie, wartosci);
    std::vector<int> numery;
    for (const auto& wiersz : db.query(sql, wartosci))
        if (!wiersz.front().isNull())
            numery.push_back(int(wiersz.front().toInt()));
    return numery;
}

bool JestWPliku(db::Database& db, const QString& tabela, const WartosciKlucza& klucz)
{
    std::vector<db::Value> wartosci;
    return !db.query(QStringLiteral("SELECT 1 FROM ") + tabela + warunek(klucz, wartosci) + QStringLiteral(" LIMIT 1"),
                     wartosci)
                .empty();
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
