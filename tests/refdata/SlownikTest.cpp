/*
 * GoogleTest checks of the dictionary helpers: the proposal of the lowest free number, two-digit
 * list numbers, choice lists built from a dictionary description, and the choice index of a stored
 * number. They also check the ZZA code of a business address and the adding of a new row. The list
 * and row checks run on a fresh full test database. The refusal checks run on one without the
 * tables, or with a view in a table's place.
 */
#include "db/DataError.h"
#include "refdata/Slownik.h"
#include "refdata/RefdataSchema.h"
#include "db/Recordset.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

namespace {

using namespace refdata;

TEST(Slownik, TheLowestFreeNumberIsProposed)
{
    // An empty list proposes 1; zero and negative numbers are ignored, so {3, 2, 1, 0, -1}
    // proposes 4.
    EXPECT_EQ(1, WolnyNr({}));
    EXPECT_EQ(3, WolnyNr({1, 2, 4}));
    EXPECT_EQ(1, WolnyNr({2, 3}));
    EXPECT_EQ(4, WolnyNr({3, 2, 1, 0, -1}));
}

TEST(Slownik, NumbersAreListedWithAtLeastTwoDigits)
{
    // Numbers below 10 get a leading zero, and longer numbers are left as they are.
    EXPECT_EQ("05", NumerNaLiscie(5));
    EXPECT_EQ("123", NumerNaLiscie(123));
    EXPECT_EQ("00", NumerNaLiscie(0));
}

TEST(Slownik, ChoiceListHoldsTheRowsByNumberAndTheEmptyEntryLast)
{
    auto db = testdb::full();
    db->exec(QStringLiteral("INSERT INTO US (US_ID, Nazwa) VALUES (7, NULL)"));
    db->exec(QStringLiteral("INSERT INTO US (US_ID, Nazwa) VALUES (5, 'A')"));
    db->exec(QStringLiteral("INSERT INTO US (US_ID, Nazwa) VALUES (12, '3 Urząd')"));
    const auto lista = ListaWyboru(*db, SlownikUS());
    // The three rows come by number, and the empty entry, number 0, is appended last.
    ASSERT_EQ(4u, lista.size());
    EXPECT_EQ("5. A", lista[0].tekst);
    // A NULL name leaves "7. " with a trailing space.
    EXPECT_EQ("7. ", lista[1].tekst);
    EXPECT_EQ(12, lista[2].numer); // the name's digit does not change the number
    EXPECT_EQ("12. 3 Urząd", lista[2].tekst);
    EXPECT_EQ(0, lista[3].numer);
    EXPECT_EQ("", lista[3].tekst);
}

// A dictionary the file lacks, or holds as a view, is refused naming it: an empty list would
// let a window store 0 over a number it never showed.
TEST(Slownik, AChoiceListOverADictionaryTheFileLacksOrHoldsAsAViewIsRefusedNamingIt)
{
    for (const OpisSlownika* opis : {&SlownikUS(), &SlownikMPRACY(), &SlownikKONTA()}) {
        SCOPED_TRACE(opis->tabela.toStdString());
        try {
            // testdb::with({}) gives a database without the dictionary table.
            ListaWyboru(*testdb::with({}), *opis);
            ADD_FAILURE() << "read";
        } catch (const db::DataError& e) {
            EXPECT_EQ(QStringLiteral("brak tabeli ") + opis->tabela, e.message());
        }
        auto db = testdb::with({});
        db->exec(
            QStringLiteral("CREATE VIEW %1 AS SELECT 1 AS %2, 'x' AS %3").arg(opis->tabela, opis->klucz, opis->nazwa));
        try {
            ListaWyboru(*db, *opis);
            ADD_FAILURE() << "read";
        } catch (const db::DataError& e) {
            EXPECT_EQ(QStringLiteral("w pliku bazy danych nazwę tabeli %1 nosi widok, a nie tabela").arg(opis->tabela),
                      e.message());
        }
    }
}

TEST(Slownik, AStoredNumberSelectsItsEntryAndAnythingElseTheEmptyOne)
{
    const std::vector<int> numery{5, 7, 0};
    // A stored number selects the index of its entry in the list.
    EXPECT_EQ(0, IndeksWyboru(numery, 5));
    EXPECT_EQ(1, IndeksWyboru(numery, 7));
    for (const db::Value& v : {db::Value(0), db::Value(), db::Value(9)})
        EXPECT_EQ(2, IndeksWyboru(numery, v)) << v.toText().toStdString();
    // An office numbered 0 loses to the empty entry.
    EXPECT_EQ(2, IndeksWyboru({0, 5, 0}, 0));
    // An empty list gives -1.
    EXPECT_EQ(-1, IndeksWyboru({}, 5));
}

TEST(Slownik, ZaaCodeOfABusinessAddress)
{
    // Only "1" and "2" select their options; "0", any other text, an empty text and NULL all
    // select 0.
    EXPECT_EQ(1, OpcjaZZA(QStringLiteral("1")));
    EXPECT_EQ(2, OpcjaZZA(QStringLiteral("2")));
    for (const db::Value& v :
         {db::Value(QStringLiteral("0")), db::Value(QStringLiteral("X")), db::Value(QString()), db::Value()})
        EXPECT_EQ(0, OpcjaZZA(v)) << v.toText().toStdString();
    EXPECT_EQ("2", KodZZA(2));
    // A negative option stores the code "0".
    EXPECT_EQ("0", KodZZA(-1));
}

TEST(Slownik, ANewRowHasEveryTextEmptyAndANewAddressCodeOne)
{
    auto db = testdb::full();
    db::Recordset rs;
    rs.openTable(*db, QStringLiteral("M_PRACY"));
    EXPECT_EQ(Dodanie::Dodano, DodajPozycje(rs, SlownikMPRACY(), 4));
    db::Recordset zapisany;
    zapisany.openQuery(*db, QStringLiteral("SELECT * FROM M_PRACY WHERE MP_ID = 4"));
    ASSERT_TRUE(zapisany.onRow());
    EXPECT_EQ("1", zapisany.text(QStringLiteral("zza")));
    // The loop starts at column 1, so the first column is not checked.
    for (int i = 1; i < zapisany.fieldCount(); ++i) {
        EXPECT_FALSE(zapisany.value(i).isNull()) << zapisany.fieldInfo(i).name.toStdString();
        if (zapisany.fieldInfo(i).name != QLatin1String("zza"))
            EXPECT_EQ("", zapisany.value(i).toText()) << zapisany.fieldInfo(i).name.toStdString();
    }
    // Adding the same number again reports Istnieje and adds no row.
    EXPECT_EQ(Dodanie::Istnieje, DodajPozycje(rs, SlownikMPRACY(), 4));
    EXPECT_EQ(1, db->scalar(QStringLiteral("SELECT COUNT(*) FROM M_PRACY")).toInt());
}

TEST(Slownik, EducationTableHoldsTheNineCodes)
{
    auto db = testdb::full();
    // The full test database holds nine education codes; codes 8 and 9 are checked by description.
    EXPECT_EQ(9, db->scalar(QStringLiteral("SELECT COUNT(*) FROM WYKSZTALC")).toInt());
    EXPECT_EQ("Średnie ogólnokształcące",
              db->scalar(QStringLiteral("SELECT OPIS FROM WYKSZTALC WHERE WYKSZT = 8")).toText());
    EXPECT_EQ("Policealne", db->scalar(QStringLiteral("SELECT OPIS FROM WYKSZTALC WHERE WYKSZT = 9")).toText());
}

} // namespace
