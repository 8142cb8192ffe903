#pragma once
// Calendar rows for the tests: a month written straight into KALENDARZ and its columns
// read back, by key.
#include "db/Database.h"
#include "refdata/Kalendarz.h"

#include <QStringList>
#include <map>
#include <vector>

namespace testkal {

struct Wiersz {
    refdata::KluczMiesiaca k;
    std::map<int, int> kody;        // days whose code differs from a new month's (Saturdays and Sundays 1)
    std::map<int, QString> opisy;   // the other descriptions ""
    std::map<int, QString> symbole; // the other symbols without value
};

inline void wstaw(db::Database& db, const Wiersz& w)
{
    QStringList kolumny{"PrcId", "Rok", "Mies"};
    std::vector<db::Value> wartosci{w.k.prcId, w.k.rok, w.k.mies};
    const auto kody = refdata::KodyNowegoMiesiaca(w.k.rok, w.k.mies);
    for (int d = 1; d <= 31; ++d) {
        kolumny << QStringLiteral("Dz%1").arg(d) << QStringLiteral("Opis%1").arg(d);
        wartosci.push_back(w.kody.count(d) ? w.kody.at(d) : kody[d - 1]);
        wartosci.push_back(w.opisy.count(d) ? w.opisy.at(d) : QString(""));
        if (w.symbole.count(d)) {
            kolumny << QStringLiteral("Sym%1").arg(d);
            wartosci.push_back(w.symbole.at(d));
        }
    }
    QStringList znaki;
    for (std::size_t i = 0; i < wartosci.size(); ++i)
        znaki << QStringLiteral("?");
    db.exec(QStringLiteral("INSERT INTO KALENDARZ (%1) VALUES (%2)").arg(kolumny.join(','), znaki.join(',')), wartosci);
}

// One column ("Dz29", "Opis3", "Sym5") of month `k`.
inline db::Value pole(db::Database& db, const refdata::KluczMiesiaca& k, const QString& kolumna)
{
    return db.scalar(QStringLiteral("SELECT %1 FROM KALENDARZ WHERE PrcId = ? AND Rok = ? AND Mies = ?").arg(kolumna),
                     {k.prcId, k.rok, k.mies});
}

// The 31 codes of month `k`.
inline std::vector<int> kody(db::Database& db, const refdata::KluczMiesiaca& k)
{
    std::vector<int> wynik;
    for (int d = 1; d <= 31; ++d)
        wynik.push_back(int(pole(db, k, QStringLiteral("Dz%1").arg(d)).toInt()));
    return wynik;
}

inline int ileMiesiecy(db::Database& db, const refdata::KluczMiesiaca& k)
{
    return int(db.scalar(QStringLiteral("SELECT COUNT(*) FROM KALENDARZ WHERE PrcId = ? AND Rok = ? AND Mies = ?"),
                         {k.prcId, k.rok, k.mies})
                   .toInt());
}

inline void pracownik(db::Database& db, int nr, const QString& nazwisko, const QString& imie = QStringLiteral("Jan"))
{
    db.exec(QStringLiteral("INSERT INTO PRACDP (PRC_ID, Naz, Imie_1) VALUES (?, ?, ?)"), {nr, nazwisko, imie});
}

} // namespace testkal
