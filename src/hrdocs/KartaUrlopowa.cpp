/*
 * Builds the leave card's data. KodyKarty turns one month's calendar flags, or the weekday rule
 * when there are none, into 31 day codes. OdbudujKarteUrlopowa reads a calendar's months for a
 * year once and writes each month's codes into its KARTAURL row. NaglowekKarty gathers the heading
 * captions from the company settings and one employee's fields, translating the marital-status and
 * education codes through StanCywilny and Wyksztalcenie.
 */
#include "hrdocs/KartaUrlopowa.h"

#include "core/NowyRekord.h"
#include "core/TabeleRobocze.h"
#include "common/Format.h"
#include "config/Stale.h"
#include "db/Database.h"
#include "db/Transaction.h"
#include "hrdocs/DanePracownika.h"
#include "refdata/RefdataSchema.h"

#include <QDate>

namespace hrdocs {

namespace {

// Day 5 gives "05" wrapped in double quotes, so a KARTAURL column name made only of digits is read
// as a column name, not a number, in SQL.
QString kolumnaDnia(int d) { return QStringLiteral("\"%1\"").arg(d, 2, 10, QLatin1Char('0')); }

// Saturday gives "S", Sunday "N", and the five other days "W".
QString kodDniaTygodnia(const QDate& data)
{
    switch (data.dayOfWeek()) {
    case Qt::Sunday:
        return QStringLiteral("N");
    case Qt::Saturday:
        return QStringLiteral("S");
    default:
        return QStringLiteral("W");
    }
}

} // namespace

KodyMiesiaca KodyKarty(int rok, int mies, const std::optional<FlagiMiesiaca>& flagi)
{
    // The array is default-constructed, so any code not set below stays an empty string: a flag-0
    // day when there is a row, or a weekday when there is none.
    KodyMiesiaca kody;
    const int n = conv::daysInMonth(rok, mies);
    for (int d = 1; d <= 31; ++d) {
        QString& kod = kody[std::size_t(d - 1)];
        // Example for April (30 days) with a flag row: day 31 is "-" even with flag 5, day 30 with
        // flag 0 stays "", and a nonzero flag on a Sunday gives "N".
        if (flagi) {
            const int f = (*flagi)[std::size_t(d - 1)];
            // a day after the month's last has no weekday, whatever its flag says
            if (f == -1 || d > n)
                kod = QStringLiteral("-");
            else if (f != 0)
                kod = kodDniaTygodnia(QDate(rok, mies, d));
        } else if (d > n) {
            kod = QStringLiteral("-");
        } else {
            // Without a row, a Monday-to-Friday "W" is dropped, so weekdays stay empty and only
            // "S" and "N" are written.
            const QString k = kodDniaTygodnia(QDate(rok, mies, d));
            if (k != u"W")
                kod = k;
        }
    }
    return kody;
}

void OdbudujKarteUrlopowa(db::Database& db, int rok, int kalendarz)
{
    // the calendar's months by their key
    const auto roku = core::WarunekKlucza({{QStringLiteral("PrcId"), kalendarz}, {QStringLiteral("Rok"), rok}});
    // Mies is the key, so each month of that calendar and year that has a row maps to its flags;
    // months without a row take the weekday pattern below.
    const auto miesiace = FlagiKalendarza(db, QStringLiteral("Mies"), roku.warunek, roku.wartosci);
    QStringList ustaw, kolumny, znaki;
    for (int d = 1; d <= 31; ++d) {
        ustaw << kolumnaDnia(d) + QStringLiteral(" = ?");
        kolumny << kolumnaDnia(d);
        znaki << QStringLiteral("?");
    }
    // The UPDATE takes the 31 codes first and NR last, matching its SET list and then its WHERE.
    // The INSERT takes NR, the name, then the codes in day order.
    const QString zmien = QStringLiteral("UPDATE KARTAURL SET %1 WHERE NR = ?").arg(ustaw.join(QStringLiteral(", ")));
    const QString dodaj = QStringLiteral("INSERT INTO KARTAURL (NR, NAZWA, %1) VALUES (?, ?, %2)")
                              .arg(kolumny.join(QStringLiteral(", ")), znaki.join(QStringLiteral(", ")));

    // The work tables are prepared before the transaction opens. The delete and all twelve writes
    // then commit together.
    core::PrzygotujTabeleRobocze(db);
    db::Transaction tx(db);
    db.exec(QStringLiteral("DELETE FROM KARTAURL WHERE NR IS NULL OR NR < 1 OR NR > 12"));
    for (int m = 1; m <= 12; ++m) {
        const auto it = miesiace.find(m);
        const KodyMiesiaca kody =
            KodyKarty(rok, m, it == miesiace.end() ? std::nullopt : std::optional<FlagiMiesiaca>(it->second));
        std::vector<db::Value> wartosci;
        // An existing row only has its codes rewritten, so its NAZWA keeps its value. A missing
        // row is inserted with its month's name.
        if (db.query(QStringLiteral("SELECT NR FROM KARTAURL WHERE NR = ?"), {m}).empty()) {
            wartosci = {m, conv::monthName(m)};
            for (const QString& k : kody)
                wartosci.emplace_back(k);
            db.exec(dodaj, wartosci);
        } else {
            for (const QString& k : kody)
                wartosci.emplace_back(k);
            wartosci.emplace_back(m);
            db.exec(zmien, wartosci);
        }
    }
    tx.commit();
}

QString StanCywilny(int kod)
{
    switch (kod) {
    case 1:
        return QStringLiteral("wolny(a)");
    case 2:
        return QStringLiteral("żonaty/mężatka");
    case 3:
        return QStringLiteral("wdowiec/wdowa");
    case 4:
        return QStringLiteral("rozwiedziony(a)");
    default:
        return QStringLiteral("inny");
    }
}

QString Wyksztalcenie(int kod)
{
    // Code 1 maps to the first entry of refdata::Wyksztalcenia. Zero, negatives and codes past the
    // end of the list give "Inne".
    return kod >= 1 && kod <= refdata::Wyksztalcenia.size() ? refdata::Wyksztalcenia[kod - 1] : QStringLiteral("Inne");
}

std::vector<std::pair<QString, QString>> NaglowekKarty(db::Database& db, const config::Stale& stale, int prcId,
                                                       const QString& tytul, int rok)
{
    const DanePracownika p(
        db, prcId,
        {QStringLiteral("PRACDP.PRC_ID"),    QStringLiteral("PRACDP.Imie_1"),   QStringLiteral("PRACDP.Naz"),
         QStringLiteral("PRACDP.naz_rod"),   QStringLiteral("PRACDP.data_ur"),  QStringLiteral("PRACDP.imie_oj"),
         QStringLiteral("PRACDP.imie_mat"),  QStringLiteral("PRACDP.stan_cyw"), QStringLiteral("PRACDP.miejsce_ur"),
         QStringLiteral("PRACDP.ulica"),     QStringLiteral("PRACDP.nr_domu"),  QStringLiteral("PRACDP.nr_miesz"),
         QStringLiteral("PRACDP.Kod"),       QStringLiteral("PRACDP.miasto"),   QStringLiteral("PRACPR.dzial"),
         QStringLiteral("PRACPR.data_zatr"), QStringLiteral("PRACPR.wyksz"),    QStringLiteral("PRACPR.zawod_1"),
         QStringLiteral("PRACPR.zawod_2"),   QStringLiteral("PRACPR.il_url"),   QStringLiteral("PRACPR.il_zal_url")});
    const auto& firma = stale.DaneFirmy; // settings 300..310
    // Label34 joins element 4 and then element 3 of the company data with a blank. Label59 is
    // polacz of ulica and nr_domu, a slash, nr_miesz, three blanks, then polacz of Kod and miasto.
    std::vector<std::pair<QString, QString>> n{
        {QStringLiteral("Label1"), firma[0]},
        {QStringLiteral("Label33"), firma[1]},
        {QStringLiteral("Label34"), firma[4] + QLatin1Char(' ') + firma[3]},
        {QStringLiteral("Label35"), stale.MiastoDok},
        {QStringLiteral("Label37"), tytul + QString::number(rok)},
        {QStringLiteral("Label46"), p.tekst(QStringLiteral("dzial"))},
        {QStringLiteral("Label48"), p.tekst(QStringLiteral("PRC_ID"))},
        {QStringLiteral("Label50"), p.dataDluga(QStringLiteral("data_zatr"))},
        {QStringLiteral("Label51"), p.polacz({QStringLiteral("Imie_1"), QStringLiteral("Naz")})},
        {QStringLiteral("Label52"), p.tekst(QStringLiteral("naz_rod"))},
        {QStringLiteral("Label54"), p.dataDluga(QStringLiteral("data_ur"))},
        {QStringLiteral("Label55"), p.polacz({QStringLiteral("imie_oj"), QStringLiteral("imie_mat")})},
        {QStringLiteral("Label57"), StanCywilny(int(p.pole(QStringLiteral("stan_cyw")).toInt()))},
        {QStringLiteral("Label58"), p.tekst(QStringLiteral("miejsce_ur"))},
        {QStringLiteral("Label59"), p.polacz({QStringLiteral("ulica"), QStringLiteral("nr_domu")}) + QLatin1Char('/')
                                        + p.tekst(QStringLiteral("nr_miesz")) + QStringLiteral("   ")
                                        + p.polacz({QStringLiteral("Kod"), QStringLiteral("miasto")})},
        {QStringLiteral("Label60"), Wyksztalcenie(int(p.pole(QStringLiteral("wyksz")).toInt()))},
        {QStringLiteral("Label61"), p.tekst(QStringLiteral("zawod_1"))},
        {QStringLiteral("Label63"), p.tekst(QStringLiteral("zawod_2"))},
        {QStringLiteral("Label65"), p.tekst(QStringLiteral("il_url"))},
        {QStringLiteral("Label67"), p.tekst(QStringLiteral("il_zal_url"))},
    };
    // Eight counter labels, each "0", are appended after the 20 captions above, giving 28 pairs in
    // the order built here.
    for (const char* licznik : {"Label70", "Label72", "Label74", "Label76", "Label78", "Label80", "Label82", "Label84"})
        n.emplace_back(QString::fromLatin1(licznik), QStringLiteral("0"));
    return n;
}

} // namespace hrdocs
