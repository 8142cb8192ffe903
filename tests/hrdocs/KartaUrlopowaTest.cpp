/*
 * Tests the leave-card and work-certificate helpers. KodyKarty turns a year, a month and optional
 * day flags into 31 day codes, and OdbudujKarteUrlopowa rewrites the KARTAURL month rows from one
 * employee's calendar. StanCywilny and Wyksztalcenie map numeric codes to texts, while
 * NaglowekKarty and EtykietySwiadectwa build label/text pairs from PRACDP, PRACPR and
 * config::Stale. The local helpers read a KARTAURL row back and build the plain weekday pattern,
 * so each test only states the days that differ from it. Database fixtures start from
 * testdb::full().
 */
#include "hrdocs/KartaUrlopowa.h"

#include "absences/Kalendarz.h"
#include "config/Stale.h"
#include "db/Database.h"
#include "hrdocs/SwiadectwoPracy.h"
#include "support/TestDb.h"

#include <QDate>
#include <gtest/gtest.h>
#include <map>

namespace {

// The codes of one KARTAURL row, day 1 first.
QStringList kody(db::Database& db, int nr)
{
    QStringList k;
    QStringList kolumny;
    // Day columns are named "01".."31": arg(d, 2, 10, '0') pads 7 to "07", and the quotes are
    // needed because an SQL identifier cannot start with a digit.
    for (int d = 1; d <= 31; ++d)
        kolumny << QStringLiteral("\"%1\"").arg(d, 2, 10, QLatin1Char('0'));
    const auto w = db.query(QStringLiteral("SELECT %1 FROM KARTAURL WHERE NR = ?").arg(kolumny.join(',')), {nr});
    // A missing NR yields an empty list, so a comparison shows a readable difference instead of
    // indexing past the end.
    if (w.empty())
        return k;
    for (const auto& v : w.front())
        k << v.toText();
    return k;
}

// The weekday pattern of a month: "N" Sundays, "S" Saturdays, "" the other days, "-" after
// the last day.
QStringList wzor(int rok, int mies)
{
    QStringList k;
    for (int d = 1; d <= 31; ++d) {
        // Qt rejects a day past the month's end, such as 30 February, as an invalid date, which is
        // what yields "-"; dayOfWeek counts Monday as 1, so 7 is Sunday and 6 is Saturday.
        const QDate data(rok, mies, d);
        k << (!data.isValid() ? "-" : data.dayOfWeek() == 7 ? "N" : data.dayOfWeek() == 6 ? "S" : "");
    }
    return k;
}

// Converting to QStringList lets EXPECT_EQ print both sides and lets mid() slice the tail of the
// month.
QStringList jakoLista(const hrdocs::KodyMiesiaca& k) { return QStringList(k.begin(), k.end()); }

TEST(KodyKarty, WeekdayPatternWithoutACalendarRow)
{
    const QStringList luty2003 = jakoLista(hrdocs::KodyKarty(2003, 2, std::nullopt));
    // mid(28) takes days 29 to 31; 2003 is not a leap year, so none of the three exist.
    EXPECT_EQ((QStringList{"-", "-", "-"}), luty2003.mid(28));
    EXPECT_EQ("S", luty2003[0]); // 1 February 2003 was a Saturday
    EXPECT_EQ("N", luty2003[1]);
    EXPECT_EQ("", luty2003[2]);
    EXPECT_EQ(wzor(2003, 2), luty2003);
    // a leap year: the 29th, a Sunday, exists
    EXPECT_EQ((QStringList{"N", "-", "-"}), jakoLista(hrdocs::KodyKarty(2004, 2, std::nullopt)).mid(28));
    // Index 30 is the 31st, which April lacks.
    EXPECT_EQ("-", jakoLista(hrdocs::KodyKarty(2003, 4, std::nullopt))[30]);
    EXPECT_EQ(wzor(2003, 4), jakoLista(hrdocs::KodyKarty(2003, 4, std::nullopt)));
}

TEST(KodyKarty, CalendarRowFlags)
{
    // March 2004: the 3rd a Wednesday, the 6th a Saturday, the 7th a Sunday
    hrdocs::FlagiMiesiaca f{};
    f[2] = 1;  // Wednesday off
    f[5] = 0;  // Saturday worked
    f[6] = 1;  // Sunday off
    f[9] = -1; // a day the row says the month lacks
    f[10] = 5; // any other value is a day off
    f[30] = 1; // the 31st exists in March
    const QStringList k = jakoLista(hrdocs::KodyKarty(2004, 3, f));
    EXPECT_EQ("W", k[2]);
    EXPECT_EQ("", k[5]);
    // A Sunday stays "N" even when its flag marks it off.
    EXPECT_EQ("N", k[6]);
    EXPECT_EQ("-", k[9]);
    EXPECT_EQ("W", k[10]);
    EXPECT_EQ("W", k[30]);

    // a day after the month's last has no weekday, whatever its flag says
    hrdocs::FlagiMiesiaca luty{};
    luty[29] = 1;
    luty[30] = 0;
    // February 2004 ends on the 29th: its flag 0 gives "", while the 30th's flag 1 still gives
    // "-".
    EXPECT_EQ((QStringList{"", "-", "-"}), jakoLista(hrdocs::KodyKarty(2004, 2, luty)).mid(28));
}

class OdbudowaKarty : public ::testing::Test {
protected:
    std::unique_ptr<db::Database> db = testdb::full();
};

TEST_F(OdbudowaKarty, TheChosenCalendarMonthByMonthElseTheWeekdayPattern)
{
    testabs::miesiac(*db, 0, 2004, 3, {{3, 1}});
    testabs::miesiac(*db, 0, 2004, 5, {{5, 1}});
    testabs::miesiac(*db, 7, 2004, 3, {{10, 1}, {6, 0}}); // employee 7 has March only

    // Only employee 7's calendar is used: March takes his flags, and months he lacks fall back to
    // the weekday pattern rather than to employee 0's.
    hrdocs::OdbudujKarteUrlopowa(*db, 2004, 7);
    QStringList marzec = wzor(2004, 3);
    // Index 9 is the 10th, flagged 1; index 5 is Saturday the 6th, flagged 0, so it is coded as a
    // working day.
    marzec[9] = "W";
    marzec[5] = "";
    EXPECT_EQ(marzec, kody(*db, 3));
    EXPECT_EQ(wzor(2004, 5), kody(*db, 5)); // the general May is not taken
    EXPECT_EQ(wzor(2004, 2), kody(*db, 2));

    // the general calendar although employee 7 has his own March
    hrdocs::OdbudujKarteUrlopowa(*db, 2004, 0);
    QStringList marzecOgolny = wzor(2004, 3);
    marzecOgolny[2] = "W";
    EXPECT_EQ(marzecOgolny, kody(*db, 3));
    QStringList maj = wzor(2004, 5);
    maj[4] = "W";
    EXPECT_EQ(maj, kody(*db, 5));
}

TEST_F(OdbudowaKarty, KeepsExactlyTheTwelveMonths)
{
    db->exec("INSERT INTO KARTAURL (NR, NAZWA) VALUES (13, 'obcy')");
    db->exec("DELETE FROM KARTAURL WHERE NR = 4");
    db->exec("UPDATE KARTAURL SET NAZWA = 'Marzec!' WHERE NR = 3");
    // Starting from a foreign row 13, a missing row 4 and a renamed row 3, the rebuild must end
    // with rows 1 to 12 only.
    hrdocs::OdbudujKarteUrlopowa(*db, 2003, 0);
    const auto wiersze = db->query("SELECT NR, NAZWA FROM KARTAURL ORDER BY NR");
    ASSERT_EQ(12u, wiersze.size());
    EXPECT_EQ(12, wiersze.back()[0].toInt());
    // Rows are ordered by NR, so index 3 is NR 4, the recreated April.
    EXPECT_EQ("Kwiecień", wiersze[3][1].toText()); // added with its month's name
    EXPECT_EQ("Marzec!", wiersze[2][1].toText());  // the name is not rewritten
    EXPECT_EQ(wzor(2003, 4), kody(*db, 4));
}

TEST(TekstyKarty, MaritalStatusAndEducation)
{
    const struct {
        int kod;
        const char* stan;
        const char* wyksztalcenie;
    } przypadki[] = {
        {0, "inny", "Inne"},
        {1, "wolny(a)", "Niepełne podstawowe"},
        {2, "żonaty/mężatka", "Podstawowe ukończone"},
        {3, "wdowiec/wdowa", "Zasadnicze zawodowe"},
        {4, "rozwiedziony(a)", "Średnie zawodowe/techniczne"},
        {7, "inny", "Inne"},
        {8, "inny", "Średnie ogólnokształcące"},
        {9, "inny", "Policealne"},
        {10, "inny", "Inne"},
    };
    for (const auto& p : przypadki) {
        EXPECT_EQ(QString::fromUtf8(p.stan), hrdocs::StanCywilny(p.kod)) << p.kod;
        EXPECT_EQ(QString::fromUtf8(p.wyksztalcenie), hrdocs::Wyksztalcenie(p.kod)) << p.kod;
    }
}

class Naglowki : public ::testing::Test {
protected:
    // Employees 3, 7 and 9 differ on purpose: only 7 has a birth date, marital code 2 and a PRACPR
    // row, and 9 has a NULL first name.
    void SetUp() override
    {
        stale.DaneFirmy[0] = "Morwik";
        stale.DaneFirmy[1] = "Spółka";
        stale.DaneFirmy[3] = "00-950 Warszawa";
        stale.DaneFirmy[4] = "Polna 1";
        stale.DaneFirmy[7] = "012345678";
        stale.DaneFirmy[8] = "7412";
        stale.MiastoDok = "Radom";
        for (int nr : {3, 7, 9})
            db->exec(
                "INSERT INTO PRACDP (PRC_ID, Imie_1, Naz, imie_oj, imie_mat, data_ur, stan_cyw, miejsce_ur, ulica, "
                "nr_domu, nr_miesz, Kod, miasto, naz_rod) VALUES (?, ?, 'Kowal', 'Piotr', NULL, ?, ?, 'Łódź', "
                "'ul', '5', '3', '00-001', 'M', 'Nowak')",
                {nr, nr == 9 ? db::Value() : db::Value(QStringLiteral("Jan%1").arg(nr)),
                 nr == 7 ? db::Value(QDate(1970, 3, 5)) : db::Value(), nr == 7 ? 2 : 9});
        db->exec("INSERT INTO PRACPR (PRC_ID, zawod_2, stanow, dzial, data_zatr, wyksz, zawod_1, il_url, il_zal_url) "
                 "VALUES (7, 'tokarz', 'brygadzista', 'Produkcja', '2001-10-01', 8, 'ślusarz', 26, 4)");
    }
    static QString etykieta(const std::vector<std::pair<QString, QString>>& e, const char* nazwa)
    {
        // Returns the first pair with that label; a missing label records a failure but returns an
        // empty text, so the remaining checks still run.
        for (const auto& [n, t] : e)
            if (n == QLatin1String(nazwa))
                return t;
        ADD_FAILURE() << "no label " << nazwa;
        return {};
    }

    std::unique_ptr<db::Database> db = testdb::full();
    config::Stale stale;
};

TEST_F(Naglowki, LeaveCardHeadingOfTheEmployeeByNumber)
{
    // The title prefix ends in a space, so Label37 is the prefix with the year appended directly.
    const auto e = hrdocs::NaglowekKarty(*db, stale, 7, QStringLiteral("KARTA URLOPOWA za rok "), 2004);
    const struct {
        const char* etykieta;
        const char* tekst;
    } oczekiwane[] = {
        {"Label1", "Morwik"},
        {"Label33", "Spółka"},
        {"Label34", "Polna 1 00-950 Warszawa"},
        {"Label35", "Radom"},
        {"Label37", "KARTA URLOPOWA za rok 2004"},
        {"Label46", "Produkcja"},
        {"Label48", "7"},
        {"Label50", "1 października 2001"},
        {"Label51", "Jan7 Kowal"},
        {"Label52", "Nowak"},
        {"Label54", "5 marca 1970"},
        {"Label55", "Piotr "},
        {"Label57", "żonaty/mężatka"},
        {"Label58", "Łódź"},
        {"Label59", "ul 5/3   00-001 M"},
        {"Label60", "Średnie ogólnokształcące"},
        {"Label61", "ślusarz"},
        {"Label63", "tokarz"},
        {"Label65", "26"},
        {"Label67", "4"},
        {"Label70", "0"},
        {"Label84", "0"},
    };
    for (const auto& o : oczekiwane)
        EXPECT_EQ(QString::fromUtf8(o.tekst), etykieta(e, o.etykieta)) << o.etykieta;

    // no PRACPR row: no employment data; an unknown marital status; no birth date
    const auto bez = hrdocs::NaglowekKarty(*db, stale, 3, QStringLiteral("KARTA URLOPOWA za rok "), 2003);
    EXPECT_EQ("inny", etykieta(bez, "Label57"));
    EXPECT_EQ("Inne", etykieta(bez, "Label60"));
    EXPECT_EQ("", etykieta(bez, "Label54"));
    EXPECT_EQ("", etykieta(bez, "Label50"));
    EXPECT_EQ("KARTA URLOPOWA za rok 2003", etykieta(bez, "Label37"));
}

TEST_F(Naglowki, CertificateOfTheEmployeeByNumber)
{
    // Label2 joins DaneFirmy[7] and DaneFirmy[8] with " - ".
    const auto e = hrdocs::EtykietySwiadectwa(*db, stale, 7);
    const struct {
        const char* etykieta;
        const char* tekst;
    } oczekiwane[] = {
        {"Label2", "012345678 - 7412"},
        {"Label6", "Radom"},
        {"Label9", "Jan7 Kowal"},
        {"Label11", "Piotr "},
        {"Label13", "5 marca 1970"},
        {"Label15", "Morwik"},
        {"Label16", "Spółka"},
        {"Label17", "Polna 1 00-950 Warszawa"},
        {"Label18", "<w okresie od do>"},
        {"Label20", "tokarz"},
        {"Label21", "brygadzista"},
        {"Label31", ".........."},
        {"Label34", ".........."},
        {"Label37", ".........."},
        {"Label41", ".........."},
    };
    for (const auto& o : oczekiwane)
        EXPECT_EQ(QString::fromUtf8(o.tekst), etykieta(e, o.etykieta)) << o.etykieta;

    // Employee 9 has no birth date and a NULL first name, so both fields come out empty.
    const auto bez = hrdocs::EtykietySwiadectwa(*db, stale, 9);
    EXPECT_EQ("", etykieta(bez, "Label13"));
    EXPECT_EQ(" Kowal", etykieta(bez, "Label9")); // a Null first name counts as empty
    // EtykietySwiadectwa2 needs neither the database nor the settings and yields a single dotted
    // placeholder.
    EXPECT_EQ((std::vector<std::pair<QString, QString>>{{"Label2", ".........."}}), hrdocs::EtykietySwiadectwa2());
}

} // namespace
