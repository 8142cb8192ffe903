/*
 * Fills the attendance list's work tables. The month's calendar rows are read once per call, and
 * OpisDnia turns one set of flags, or the weekday rule, into per-day texts. WypelnijListeObecnosci
 * walks the employees four at a time, writing a name row for each group and a day row for each
 * group and day.
 */
#include "hrdocs/ListaObecnosci.h"

#include "core/TabeleRobocze.h"
#include "common/Format.h"
#include "db/Database.h"
#include "db/Transaction.h"

#include <QDate>

namespace hrdocs {

namespace {

const QString Wolny = QStringLiteral("WOLNY");

// Returns the month's flags for `prcId`, or none when KALENDARZ has no row for it; 0 asks for the
// general month.
std::optional<FlagiMiesiaca> miesiac(const std::map<int, FlagiMiesiaca>& kalendarze, int prcId)
{
    const auto it = kalendarze.find(prcId);
    if (it == kalendarze.end())
        return std::nullopt;
    return it->second;
}

struct Osoba {
    QString imie;
    QString nazwisko;
    QStringList dni;
};

} // namespace

QStringList OpisDnia(int rok, int mies, const std::optional<FlagiMiesiaca>& flagi)
{
    QStringList dni;
    const int n = conv::daysInMonth(rok, mies);
    for (int d = 1; d <= n; ++d) {
        bool wolny;
        if (flagi) {
            const int f = (*flagi)[std::size_t(d - 1)];
            wolny = f != 0 && f != -1;
        } else {
            // Qt numbers Saturday 6 and Sunday 7, so >= Saturday is exactly the weekend.
            wolny = QDate(rok, mies, d).dayOfWeek() >= Qt::Saturday;
        }
        dni << (wolny ? Wolny : QString());
    }
    return dni;
}

bool WypelnijListeObecnosci(db::Database& db, int mies, int rok, bool ogolny)
{
    const auto pracownicy = db.query(QStringLiteral("SELECT PRC_ID, Imie_1, Naz FROM PRACDP ORDER BY PRC_ID"));
    if (pracownicy.empty())
        return false;

    const auto kalendarze =
        FlagiKalendarza(db, QStringLiteral("PrcId"), QStringLiteral("Rok = ? AND Mies = ?"), {rok, mies});
    const QStringList ogolne = OpisDnia(rok, mies, miesiac(kalendarze, 0));
    // Filler for the empty columns of a last, short group. It holds as many blank days as the
    // month has, so every column can be indexed by day.
    const QStringList pusty(ogolne.size(), QString());

    core::PrzygotujTabeleRobocze(db);
    db::Transaction tx(db);
    db.exec(QStringLiteral("DELETE FROM LSTOBEC"));
    db.exec(QStringLiteral("DELETE FROM LSTOBEC2"));
    const QString naglowek = QStringLiteral("INSERT INTO LSTOBEC (IDPOZ, IMIE1, NAZ1, IMIE2, NAZ2, IMIE3, NAZ3, IMIE4, "
                                            "NAZ4) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const QString dzien =
        QStringLiteral("INSERT INTO LSTOBEC2 (IDPOZ, DZIEN, OPIS1, OPIS2, OPIS3, OPIS4) VALUES (?, ?, ?, ?, ?, ?)");

    // Example: six employees give group 1 with the first four and group 2 with two, whose columns
    // 3 and 4 get no name and blank days.
    for (std::size_t od = 0, grupa = 1; od < pracownicy.size(); od += 4, ++grupa) {
        std::array<Osoba, 4> kolumny;
        for (std::size_t k = 0; k < 4; ++k) {
            if (od + k >= pracownicy.size()) {
                kolumny[k].dni = pusty;
                continue;
            }
            const auto& p = pracownicy[od + k];
            kolumny[k].imie = p[1].toText();
            kolumny[k].nazwisko = p[2].toText();
            // A column uses the employee's own month only without `ogolny` and when he has a row.
            // Otherwise it takes the general list, which is itself the weekday rule when PrcId 0
            // has no row.
            if (ogolny)
                kolumny[k].dni = ogolne;
            else if (const auto wlasny = miesiac(kalendarze, int(p[0].toInt())))
                kolumny[k].dni = OpisDnia(rok, mies, wlasny);
            else
                kolumny[k].dni = ogolne;
        }
        std::vector<db::Value> wiersz{int(grupa)};
        for (const Osoba& o : kolumny) {
            wiersz.emplace_back(o.imie);
            wiersz.emplace_back(o.nazwisko);
        }
        db.exec(naglowek, wiersz);
        for (qsizetype d = 0; d < ogolne.size(); ++d)
            db.exec(dzien, {int(grupa), int(d + 1), kolumny[0].dni[d], kolumny[1].dni[d], kolumny[2].dni[d],
                            kolumny[3].dni[d]});
    }
    tx.commit();
    return true;
}

QString NaglowekListyObecnosci(int mies, int rok)
{
    return conv::monthName(mies) + QLatin1Char(' ') + QString::number(rok);
}

} // namespace hrdocs
