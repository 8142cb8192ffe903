#include "DbFixture.h"

#include "db/DataError.h"
#include "db/StoredDay.h"

#include <gtest/gtest.h>

namespace {

using db::Kind;

// One stored value of each spelling: the statement's day is the program's reading of it.
struct Zapis {
    const char* wartosc; // as SQL writes it
    QDate dzien;         // the day the program reads it as; none: no day
};

const Zapis Zapisy[] = {
    {"'2002-03-05'", QDate(2002, 3, 5)},
    {"'2002-3-5'", QDate(2002, 3, 5)},
    {"'2002-8-30'", QDate(2002, 8, 30)},
    {"'30-08-2002'", QDate(2002, 8, 30)},
    {"'5-3-2002'", QDate(2002, 3, 5)},
    {"'2002-12-31 00:00:00'", QDate(2002, 12, 31)},
    {"'2002-12-31T10:00'", QDate(2002, 12, 31)},
    {"' 2002-01-05 '", QDate(2002, 1, 5)},
    {"CAST('2002-01-06' AS BLOB)", QDate(2002, 1, 6)},
    {"CAST('6-1-2002' AS BLOB)", QDate(2002, 1, 6)},
    {"'2002-02-30'", QDate()},
    {"'2002-13-01'", QDate()},
    {"'31-02-2002'", QDate()},
    {"'sierpień'", QDate()},
    {"''", QDate()},
    {"20020305", QDate()},
    {"2002.5", QDate()},
    {"NULL", QDate()},
};

// The function agrees with the program's reading of every spelling, as a value and in a
// comparison, a range and an order of days.
TEST(StoredDay, EverySpellingIsTheDayTheProgramReadsItAs)
{
    auto d = dbtest::with({dbtest::table("T", {dbtest::col("id", Kind::Integer), dbtest::col("d", Kind::Date)})});
    int id = 0;
    for (const Zapis& z : Zapisy)
        d->exec(QStringLiteral("INSERT INTO T (id, d) VALUES (%1, %2)").arg(++id).arg(QString::fromUtf8(z.wartosc)));
    const auto w = d->query(QStringLiteral("SELECT d, ") + db::storedDay(QStringLiteral("d"))
                            + QStringLiteral(" FROM T ORDER BY id"));
    ASSERT_EQ(std::size(Zapisy), w.size());
    for (std::size_t i = 0; i < w.size(); ++i) {
        SCOPED_TRACE(Zapisy[i].wartosc);
        EXPECT_EQ(Zapisy[i].dzien, w[i][0].toDate()); // the program's own reading
        if (Zapisy[i].dzien.isValid())
            EXPECT_EQ(Zapisy[i].dzien.toString(QStringLiteral("yyyy-MM-dd")), w[i][1].toText());
        else
            EXPECT_TRUE(w[i][1].isNull());
    }
    // compared with a day bound as the program binds one
    const auto ids = [&](const QString& warunek, const std::vector<db::Value>& wartosci) {
        std::vector<std::int64_t> n;
        for (const auto& r : d->query(QStringLiteral("SELECT id FROM T WHERE ") + warunek + QStringLiteral(" ORDER BY ")
                                          + db::inOrderOfDays({QStringLiteral("d")}) + QStringLiteral(", id"),
                                      wartosci))
            n.push_back(r[0].toInt());
        return n;
    };
    const QString dzien = db::storedDay(QStringLiteral("d"));
    EXPECT_EQ((std::vector<std::int64_t>{3, 4}), ids(dzien + QStringLiteral(" = ?"), {QDate(2002, 8, 30)}));
    EXPECT_EQ((std::vector<std::int64_t>{8, 9, 10, 1, 2, 5}),
              ids(dzien + QStringLiteral(" BETWEEN ? AND ?"), {QDate(2002, 1, 1), QDate(2002, 6, 30)}));
    // every day in the order of the days, the same day in the order of the stored values
    EXPECT_EQ((std::vector<std::int64_t>{8, 9, 10, 1, 2, 5, 3, 4, 6, 7}),
              ids(dzien + QStringLiteral(" IS NOT NULL"), {}));
}

// Nothing the file holds may call the function: a view, a trigger or an index of another
// program's naming it is refused, so that no program without it finds a table it cannot write.
TEST(StoredDay, NoViewTriggerOrIndexOfTheFileCallsIt)
{
    auto d = dbtest::with({dbtest::table("T", {dbtest::col("id", Kind::Integer), dbtest::col("d", Kind::Date)})});
    d->exec(QStringLiteral("INSERT INTO T (id, d) VALUES (1, '2002-8-30')"));
    EXPECT_THROW(d->exec(QStringLiteral("CREATE INDEX T_DZIEN ON T (stored_day(d))")), db::DataError);
    d->exec(QStringLiteral("CREATE VIEW W AS SELECT stored_day(d) AS dzien FROM T"));
    EXPECT_THROW(d->query(QStringLiteral("SELECT dzien FROM W")), db::DataError);
    d->exec(QStringLiteral("CREATE TABLE L (dzien TEXT)"));
    d->exec(QStringLiteral("CREATE TRIGGER T_DOPISZ AFTER INSERT ON T BEGIN INSERT INTO L VALUES (stored_day(NEW.d)); "
                           "END"));
    EXPECT_THROW(d->exec(QStringLiteral("INSERT INTO T (id, d) VALUES (2, '2002-8-31')")), db::DataError);
    EXPECT_EQ(0, d->scalar(QStringLiteral("SELECT count(*) FROM L")).toInt());
    EXPECT_EQ(1, d->scalar(QStringLiteral("SELECT count(*) FROM T")).toInt());
}

// The text's own condition never leaves out a stored date whose day is on the asked side,
// whatever its spelling, and leaves out the program's own spelling of the days it says it does.
TEST(StoredDay, TheTextsConditionLeavesOutNoDayOnItsSide)
{
    auto d = dbtest::with({dbtest::table("T", {dbtest::col("id", Kind::Integer), dbtest::col("d", Kind::Date)})});
    const char* const zapisy[] = {"yyyy-MM-dd",  "yyyy-M-d",  "dd-MM-yyyy", "d-M-yyyy", "yyyy-MM-dd 00:00:00",
                                  " yyyy-MM-dd", "yyyy-M-d ", "yyyy-MM-d",  "yyyy-M-dd"};
    int id = 0;
    for (QDate dzien(1999, 11, 20); dzien <= QDate(2101, 2, 10);
         dzien = dzien.addDays(dzien.year() < 2003 || dzien.year() > 2098 ? 3 : 97))
        for (const char* zapis : zapisy)
            d->exec(QStringLiteral("INSERT INTO T (id, d) VALUES (?, ?)"),
                    {++id, dzien.toString(QString::fromLatin1(zapis))});
    const QString dzien = db::storedDay(QStringLiteral("d"));
    const auto ile = [&](const QString& warunek, const std::vector<db::Value>& wartosci) {
        return d->scalar(QStringLiteral("SELECT count(*) FROM T WHERE ") + warunek, wartosci).toInt();
    };
    for (const QDate& granica :
         {QDate(2002, 1, 1), QDate(2002, 5, 10), QDate(2002, 10, 5), QDate(2002, 12, 31), QDate(2000, 1, 1),
          QDate(2099, 12, 31), QDate(2100, 1, 1), QDate(2001, 9, 30), QDate(9999, 12, 31)}) {
        SCOPED_TRACE(granica.toString().toStdString());
        for (const bool poDniu : {true, false})
            for (const QString& kolumna : {QStringLiteral("d"), QStringLiteral("+d")}) {
                const QString tekst = poDniu ? db::mayBeOnOrAfter(kolumna) : db::mayBeOnOrBefore(kolumna);
                const auto teksty = poDniu ? db::textsOnOrAfter(granica) : db::textsOnOrBefore(granica);
                EXPECT_EQ(0, ile(QStringLiteral("NOT ") + tekst + QStringLiteral(" AND ") + dzien
                                     + (poDniu ? QStringLiteral(" >= ?") : QStringLiteral(" <= ?")),
                                 {teksty[0], teksty[1], granica}))
                    << (poDniu ? "on or after " : "on or before ") << kolumna.toStdString();
            }
    }
    // the ranges of a period's days hold every day of the period
    const std::pair<QDate, QDate> okresy[] = {{{2002, 1, 1}, {2002, 12, 31}},
                                              {{2002, 5, 10}, {2002, 5, 12}},
                                              {{2001, 9, 30}, {2003, 2, 1}},
                                              {{2099, 12, 1}, {2100, 1, 31}},
                                              {{2000, 1, 1}, {9999, 12, 31}}};
    for (const auto& [od, do_] : okresy) {
        QStringList zakresy;
        std::vector<db::Value> w;
        for (const db::TextRange& z : db::textRangesOfDays(QStringLiteral("d"), od, do_)) {
            zakresy << QLatin1Char('(') + z.sql + QLatin1Char(')');
            w.insert(w.end(), z.values.begin(), z.values.end());
        }
        w.insert(w.end(), {od, do_});
        EXPECT_EQ(0, ile(QStringLiteral("NOT (") + zakresy.join(QStringLiteral(" OR ")) + QStringLiteral(") AND ")
                             + dzien + QStringLiteral(" BETWEEN ? AND ?"),
                         w))
            << od.toString().toStdString() << " " << do_.toString().toStdString();
        EXPECT_LT(0, ile(dzien + QStringLiteral(" BETWEEN ? AND ?"), {od, do_}));
    }
    // what it leaves out: the program's spelling (digits and two '-') of 2000 and 2001 before
    // 2002, of 2003 on after its year
    const QString zapisany = QStringLiteral(" AND d GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]'");
    const auto poza = [&](bool poDniu, const QDate& granica) {
        const auto teksty = poDniu ? db::textsOnOrAfter(granica) : db::textsOnOrBefore(granica);
        return ile(QStringLiteral("NOT ")
                       + (poDniu ? db::mayBeOnOrAfter(QStringLiteral("d")) : db::mayBeOnOrBefore(QStringLiteral("d")))
                       + zapisany,
                   {teksty[0], teksty[1]});
    };
    const auto dni = [&](const QString& od, const QString& do_) {
        return ile(QStringLiteral("d BETWEEN ? AND ?") + zapisany, {od, do_});
    };
    EXPECT_EQ(dni("2000-01-01", "2001-12-31"), poza(true, QDate(2002, 1, 1)));
    EXPECT_EQ(dni("2003-01-01", "2099-12-31"), poza(false, QDate(2002, 6, 30)));
    EXPECT_LT(0, dni("2000-01-01", "2001-12-31"));
}

} // namespace
