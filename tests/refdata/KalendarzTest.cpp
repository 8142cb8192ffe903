/*
 * Tests the calendar module in two layers: functions with no database that build a new month's 31
 * day codes, weekday names, the panel view of a month and its conversion back for saving, captions
 * and picker entries; then fixtures on a full test database that add, read, save, delete and
 * transport months in KALENDARZ through a recordset. Rows are seeded with testkal::wstaw straight
 * into the table and checked with testkal::pole and kody by key, bypassing the code under test.
 * Because seeding goes around the recordset, each fixture calls otworz afterwards. In these tests
 * code 1 marks a day off, 0 a working day and -1 a day past the month's end.
 */
#include "refdata/Kalendarz.h"
#include "KalendarzDane.h"
#include "core/CoreSchema.h"
#include "db/Kind.h"
#include "db/Recordset.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

namespace {

using namespace refdata;
using testkal::kody;
using testkal::pole;
using testkal::wstaw;

// The days of a month whose code is 1, and the last day whose code is not -1.
std::vector<int> wolne(const std::array<int, 31>& k)
{
    // Day numbers are 1-based, so index i stands for day i + 1.
    std::vector<int> d;
    for (int i = 0; i < 31; ++i)
        if (k[i] == 1)
            d.push_back(i + 1);
    return d;
}
int dlugosc(const std::array<int, 31>& k)
{
    // n keeps the last position whose code is not -1, so for February 2001, with days 29 to 31 at
    // -1, it ends at 28.
    int n = 0;
    for (int i = 0; i < 31; ++i)
        if (k[i] != -1)
            n = i + 1;
    return n;
}

TEST(Kalendarz, ANewMonthHasItsSaturdaysAndSundaysOffAndNoDaysBeyondItsLength)
{
    struct Przypadek {
        const char* nazwa;
        int rok, mies, dni;
        std::vector<int> wolne;
    };
    // Each case lists every Saturday and Sunday of its month, so a wrong weekday start or a wrong
    // leap-year rule shows up in both the length and the off days.
    const Przypadek przypadki[] = {
        {"February 2001", 2001, 2, 28, {3, 4, 10, 11, 17, 18, 24, 25}},
        {"February 2000 (leap by the 400 rule)", 2000, 2, 29, {5, 6, 12, 13, 19, 20, 26, 27}},
        {"February 2004 ends on a Sunday", 2004, 2, 29, {1, 7, 8, 14, 15, 21, 22, 28, 29}},
        {"June 2002 begins on a Saturday", 2002, 6, 30, {1, 2, 8, 9, 15, 16, 22, 23, 29, 30}},
        {"February 1900 is not leap", 1900, 2, 28, {3, 4, 10, 11, 17, 18, 24, 25}},
    };
    // The case's name is streamed into every failure so a broken case can be told apart.
    for (const Przypadek& p : przypadki) {
        const auto k = KodyNowegoMiesiaca(p.rok, p.mies);
        EXPECT_EQ(p.dni, dlugosc(k)) << p.nazwa;
        EXPECT_EQ(p.wolne, wolne(k)) << p.nazwa;
        // Days past the month's end, e.g. 29 to 31 of February 2001, must all carry -1.
        for (int d = p.dni + 1; d <= 31; ++d)
            EXPECT_EQ(-1, k[d - 1]) << p.nazwa << " day " << d;
    }
}

TEST(Kalendarz, WeekdayNamesRunFromSundayToSaturday)
{
    const QStringList tydzien{"Niedziela", "Poniedziałek", "Wtorek", "Środa", "Czwartek", "Piątek", "Sobota"};
    // Names are checked over seven days in a row, 2 to 8 June 2002, one for each weekday.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(tydzien[i], Nazwa_dnia(2002, 6, 2 + i)); // 2 June 2002 was a Sunday
    // 30 February 2001 does not exist, so the name is empty instead of some weekday.
    EXPECT_EQ("", Nazwa_dnia(2001, 2, 30));
}

TEST(Kalendarz, ShowingAMonthFollowsTheCodesAndColoursSundaysByTheirDate)
{
    MiesiacKalendarza m;
    const auto kodyCzerwca = KodyNowegoMiesiaca(2002, 6);
    for (int d = 0; d < 31; ++d)
        m[d].kod = kodyCzerwca[d];
    m[1].kod = 0;                // Sunday 2 June worked
    m[3].kod = 2;                // an odd code on Tuesday 4 June: a day off
    m[29].symbol = std::nullopt; // no symbol value
    m[0] = {1, "Święto", QString("U")};

    const WidokMiesiaca w = Widok(2002, 6, m);
    EXPECT_EQ(30, w.dniWMiesiacu);
    // June 2002 has 10 weekend days (1, 2, 8, 9, 15, 16, 22, 23, 29, 30); the worked 2nd takes one
    // away and the 4th with code 2 adds one, so the count stays 10.
    EXPECT_EQ(10, w.wolnych); // 10 weekend days, one worked, one odd code

    EXPECT_FALSE(w.dni[1].wolny);
    // The 2nd is still coloured as a Sunday although it is worked, because the colour follows the
    // date while wolny follows the code.
    EXPECT_EQ(KolorDnia::Niedziela, w.dni[1].kolor);
    EXPECT_EQ(KolorDnia::Niedziela, w.dni[29].kolor);
    // A symbol with no value shows as empty text in the panel.
    EXPECT_EQ("", w.dni[29].symbol);
    EXPECT_EQ(KolorDnia::Wolny, w.dni[0].kolor); // a Saturday off
    EXPECT_EQ("Święto", w.dni[0].opis);
    EXPECT_EQ("U", w.dni[0].symbol);
    EXPECT_TRUE(w.dni[3].wolny);
    EXPECT_EQ(KolorDnia::Wolny, w.dni[3].kolor);
    EXPECT_EQ(KolorDnia::Zwykly, w.dni[4].kolor);
    EXPECT_EQ("Środa", w.dni[4].dzienTygodnia);
    // June has 30 days, so index 30, the 31st, is hidden.
    EXPECT_FALSE(w.dni[30].widoczny);

    // With no stored month nothing is shown and the counts are zero, not the codes of a new month.
    const WidokMiesiaca brak = Widok(2002, 6, std::nullopt);
    EXPECT_EQ(0, brak.dniWMiesiacu);
    EXPECT_EQ(0, brak.wolnych);
    for (const DzienPanelu& d : brak.dni)
        EXPECT_FALSE(d.widoczny);
}

TEST(Kalendarz, SavingTheShownPanelWritesOnlyTheThreeCodes)
{
    WidokMiesiaca w = Widok(2001, 2, [] {
        MiesiacKalendarza m;
        const auto k = KodyNowegoMiesiaca(2001, 2);
        for (int d = 0; d < 31; ++d)
            m[d].kod = k[d] == 1 ? 2 : k[d]; // days off stored as 2
        return m;
    }());
    // In February 2001 the 1st is a Thursday; marking it off in the panel must turn its code into
    // 1.
    w.dni[0].wolny = true;
    w.dni[0].opis = "Nowy Rok";
    w.dni[0].symbol = "S";
    w.dni[28].opis = "ukryty"; // a hidden day keeps nothing
    const MiesiacKalendarza m = DoZapisu(w.dni);
    EXPECT_EQ(1, m[0].kod);
    EXPECT_EQ("Nowy Rok", m[0].opis);
    EXPECT_EQ(QString("S"), m[0].symbol);
    EXPECT_EQ(1, m[2].kod); // the stored 2 goes back as 1
    // The 2nd, a Friday, was never off and goes back as 0.
    EXPECT_EQ(0, m[1].kod);
    // February 2001 hides days 29 to 31: each is saved with -1, an empty description and an empty
    // (not absent) symbol, even though day 29's description was set in the panel.
    for (int d = 29; d <= 31; ++d) {
        EXPECT_EQ(-1, m[d - 1].kod);
        EXPECT_EQ("", m[d - 1].opis);
        EXPECT_EQ(QString(""), m[d - 1].symbol);
    }
}

TEST(Kalendarz, Captions)
{
    EXPECT_EQ("Dni Wolne (lista ogólna)", TytulDniWolne());
    EXPECT_EQ("Dni Wolne (lista ogólna) Czerwiec 2002", TytulDniWolne(std::pair{2002, 6}));
    EXPECT_EQ("Dni wolne pracowników", TytulDniWolnePr());
    EXPECT_EQ("Dni Wolne pracowników - Luty 2004 - pracownik KOWALSKI",
              TytulDniWolnePr(std::pair{2004, 2}, "KOWALSKI"));
    // An empty employee name still leaves the words up to "pracownik " in the caption.
    EXPECT_EQ("Dni Wolne pracowników - Luty 2004 - pracownik ", TytulDniWolnePr(std::pair{2004, 2}, ""));
}

TEST(Kalendarz, PickerEntriesGoBothWays)
{
    EXPECT_EQ(std::pair(2002, 3), MiesiacZWpisu("03.2002"));
    EXPECT_EQ(std::pair(2001, 12), MiesiacZWpisu("12.2001"));
    // An empty entry gives (0, 0) instead of failing.
    EXPECT_EQ(std::pair(0, 0), MiesiacZWpisu(""));
}

class KalendarzBaza : public ::testing::Test {
protected:
    void SetUp() override { otworz(); }
    // Closes and reopens the recordset on KALENDARZ so rows written directly through db become
    // visible to it; tests call this again after seeding.
    void otworz()
    {
        rs.close();
        rs.openTable(*db, QStringLiteral("KALENDARZ"));
    }
    // Each test gets its own new database with the full schema.
    std::unique_ptr<db::Database> db = testdb::full();
    db::Recordset rs;
};

TEST_F(KalendarzBaza, AddingAMonthWritesEveryDayColumnAndRefusesASecondOne)
{
    const KluczMiesiaca k{0, 2001, 2};
    EXPECT_EQ(Dodanie::Dodano, DodajMiesiac(*db, rs, k));
    // A second add of the same key is refused, and the count below shows no second row was
    // written.
    EXPECT_EQ(Dodanie::Istnieje, DodajMiesiac(*db, rs, k));
    EXPECT_EQ(1, testkal::ileMiesiecy(*db, k));
    const auto oczekiwane = KodyNowegoMiesiaca(2001, 2);
    EXPECT_EQ(std::vector<int>(oczekiwane.begin(), oczekiwane.end()), kody(*db, k));
    // The first and last day columns show that descriptions and symbols of a new month are stored
    // as empty strings.
    for (int d : {1, 31}) {
        EXPECT_EQ(db::Value(""), pole(*db, k, QStringLiteral("Opis%1").arg(d)));
        EXPECT_EQ(db::Value(""), pole(*db, k, QStringLiteral("Sym%1").arg(d)));
    }
    // The same month of an employee is another month.
    EXPECT_EQ(Dodanie::Dodano, DodajMiesiac(*db, rs, {5, 2001, 2}));
}

TEST_F(KalendarzBaza, SavingWritesByKeyAndTouchesSymbolsOnlyWhenAsked)
{
    // The general calendar (PrcId 0) and employee 4 get the same June 2002, each with symbol X on
    // day 3.
    wstaw(*db, {{0, 2002, 6}, {}, {}, {{3, "X"}}});
    wstaw(*db, {{4, 2002, 6}, {}, {}, {{3, "X"}}});
    otworz();
    rs.locate({db::eq("PrcId", 4)}); // the cursor elsewhere changes nothing

    // Day 3 of June 2002, a Monday, is made a day off with a description, then saved without
    // symbols.
    MiesiacKalendarza m = *CzytajMiesiac(rs, {0, 2002, 6});
    m[2] = {1, "Boże Ciało", QString("")};
    ASSERT_TRUE(ZapiszMiesiac(*db, rs, {0, 2002, 6}, m, false));
    EXPECT_EQ(1, kody(*db, {0, 2002, 6})[2]);
    EXPECT_EQ(db::Value("Boże Ciało"), pole(*db, {0, 2002, 6}, "Opis3"));
    // The symbol stays X because the last argument is false.
    EXPECT_EQ(db::Value("X"), pole(*db, {0, 2002, 6}, "Sym3"));
    // Employee 4's row for the same month keeps its 0: the save goes by the full key, not by the
    // recordset's position.
    EXPECT_EQ(0, kody(*db, {4, 2002, 6})[2]);

    // With symbols asked for, the empty symbol of day 3 replaces X.
    ASSERT_TRUE(ZapiszMiesiac(*db, rs, {4, 2002, 6}, m, true));
    EXPECT_EQ(db::Value(""), pole(*db, {4, 2002, 6}, "Sym3"));

    // Saving a month that has no row returns false and does not create one.
    EXPECT_FALSE(ZapiszMiesiac(*db, rs, {0, 2002, 7}, m, false));
    EXPECT_EQ(0, testkal::ileMiesiecy(*db, {0, 2002, 7}));
}

// Another program rebuilt the calendar with its columns in the reverse order: a month added,
// read and saved takes each day's code, description and symbol from its own column.
TEST_F(KalendarzBaza, ACalendarRebuiltInAnotherOrderKeepsEveryDayInItsOwnColumn)
{
    // The recordset is closed before its table is dropped and replaced.
    rs.close();
    QStringList kolumny, nazwy;
    for (const db::TableDef& t : core::schemaTables())
        for (const db::ColumnDef& c : t.columns) {
            // prepend builds the column declarations in reverse order, while nazwy keeps the
            // schema's order so the copy below matches by name.
            kolumny.prepend(c.name + QLatin1Char(' ') + db::declaration(c.kind, c.size));
            nazwy << c.name;
        }
    db->exec(QStringLiteral("CREATE TABLE NOWA (%1)").arg(kolumny.join(u',')));
    // Existing rows are copied by column name, then the new table takes the old one's name.
    db->exec(QStringLiteral("INSERT INTO NOWA (%1) SELECT %1 FROM KALENDARZ").arg(nazwy.join(u',')));
    db->exec(QStringLiteral("DROP TABLE KALENDARZ"));
    db->exec(QStringLiteral("ALTER TABLE NOWA RENAME TO KALENDARZ"));
    // Reopening picks up the rebuilt table.
    otworz();

    const KluczMiesiaca k{0, 2002, 6};
    ASSERT_EQ(Dodanie::Dodano, DodajMiesiac(*db, rs, k));
    const auto nowy = KodyNowegoMiesiaca(2002, 6);
    EXPECT_EQ(std::vector<int>(nowy.begin(), nowy.end()), kody(*db, k));
    MiesiacKalendarza m = *CzytajMiesiac(rs, k);
    EXPECT_EQ(1, m[0].kod) << "1 June 2002 is a Saturday";
    // 3 June 2002 is a Monday, a working day.
    EXPECT_EQ(0, m[2].kod);
    m[2] = {1, "Boże Ciało", QString("B")};
    ASSERT_TRUE(ZapiszMiesiac(*db, rs, k, m, true));
    EXPECT_EQ(1, kody(*db, k)[2]);
    // Day 4 stays 0, so the write of day 3 did not spill into a neighbouring column.
    EXPECT_EQ(0, kody(*db, k)[3]);
    EXPECT_EQ(db::Value("Boże Ciało"), pole(*db, k, "Opis3"));
    EXPECT_EQ(db::Value("B"), pole(*db, k, "Sym3"));
    EXPECT_EQ(db::Value(""), pole(*db, k, "Opis4"));
}

TEST_F(KalendarzBaza, DeletingTakesOneMonthOrEveryMonthOfOneEmployee)
{
    for (const KluczMiesiaca& k :
         std::vector<KluczMiesiaca>{{0, 2002, 1}, {3, 2002, 1}, {3, 2002, 2}, {3, 2001, 12}, {4, 2002, 1}})
        wstaw(*db, {k});
    otworz();
    // Only employee 3's months are listed, oldest first; the general and employee 4 rows are left
    // out.
    EXPECT_EQ((std::vector<std::pair<int, int>>{{2001, 12}, {2002, 1}, {2002, 2}}), MiesiaceKalendarza(rs, 3));
    // Employee 0, the general calendar, is not counted as an employee.
    EXPECT_EQ((std::vector<int>{3, 4}), PracownicyZKalendarzem(rs));

    // One key is removed; the general January with the same year and month stays.
    UsunMiesiac(*db, rs, {3, 2002, 1});
    EXPECT_EQ(0, testkal::ileMiesiecy(*db, {3, 2002, 1}));
    EXPECT_EQ(1, testkal::ileMiesiecy(*db, {0, 2002, 1}));

    // All three months of employee 3 go, leaving the general January and employee 4's January: 2
    // rows.
    UsunMiesiacePracownika(*db, rs, 3);
    EXPECT_EQ(2, db->scalar("SELECT COUNT(*) FROM KALENDARZ").toInt());
    EXPECT_EQ((std::vector<int>{4}), PracownicyZKalendarzem(rs));
}

class Transport : public KalendarzBaza {
protected:
    void SetUp() override
    {
        // March 2002: the 1st a holiday, the 4th worked through.
        wstaw(*db, {ogolny, {{1, 1}, {4, 0}, {2, 0}}, {{1, "Święto"}, {31, ""}}});
        // April 2002 gets the default codes of a new month.
        wstaw(*db, {{0, 2002, 4}});
        // Employee 2 has March with his own codes and symbols; employee 3 only February.
        wstaw(*db, {{2, 2002, 3}, {{1, 0}, {5, 1}}, {{5, "Urlop"}}, {{5, "U"}}});
        // Employee 3 has no March, so March is missing for him.
        wstaw(*db, {{3, 2002, 2}});
        otworz();
    }
    // Key of the general March that the transport tests copy from.
    const KluczMiesiaca ogolny{0, 2002, 3};
};

TEST_F(Transport, AMissingMonthGetsTheGeneralCodesAndDescriptionsWithoutSymbols)
{
    EXPECT_EQ(WynikTransportu::Przetransportowano, Transportuj(*db, rs, 2002, 3, {3}, false));
    // The missing month is created with the general month's codes, including its changed days.
    EXPECT_EQ(kody(*db, ogolny), kody(*db, {3, 2002, 3}));
    EXPECT_EQ(db::Value("Święto"), pole(*db, {3, 2002, 3}, "Opis1"));
    // The symbol column is left null, not an empty string, since symbols are not carried over.
    EXPECT_TRUE(pole(*db, {3, 2002, 3}, "Sym1").isNull());
    EXPECT_EQ(1, testkal::ileMiesiecy(*db, {3, 2002, 2})); // his February untouched
}

TEST_F(Transport, AnExistingMonthIsRewrittenOnlyWhenAskedAndKeepsItsSymbols)
{
    const auto przed = kody(*db, {2, 2002, 3});
    // Employee 2 already has March and overwriting is off, so nothing is written and his codes and
    // description stay.
    EXPECT_EQ(WynikTransportu::NicNieZapisano, Transportuj(*db, rs, 2002, 3, {2}, false));
    EXPECT_EQ(przed, kody(*db, {2, 2002, 3}));
    EXPECT_EQ(db::Value("Urlop"), pole(*db, {2, 2002, 3}, "Opis5"));

    // With overwriting on, both employees get the general codes: employee 2's existing row is
    // rewritten and employee 3's is created.
    EXPECT_EQ(WynikTransportu::Przetransportowano, Transportuj(*db, rs, 2002, 3, {2, 3}, true));
    EXPECT_EQ(kody(*db, ogolny), kody(*db, {2, 2002, 3}));
    // The description of day 5 is replaced by the general month's empty one, while the symbol U
    // stays.
    EXPECT_EQ(db::Value(""), pole(*db, {2, 2002, 3}, "Opis5"));
    EXPECT_EQ(db::Value("U"), pole(*db, {2, 2002, 3}, "Sym5"));
    // Rewriting updates the row in place; no second row for the same key appears.
    EXPECT_EQ(1, testkal::ileMiesiecy(*db, {2, 2002, 3}));
    EXPECT_EQ(kody(*db, ogolny), kody(*db, {3, 2002, 3}));
}

TEST_F(Transport, AGeneralMonthThatIsGoneWritesNothing)
{
    // Deleted behind the recordset's back after it was read.
    db->exec("DELETE FROM KALENDARZ WHERE PrcId = 0 AND Rok = 2002 AND Mies = 3");
    // The deleted March and the never-seeded May both give BrakMiesiaca, and the count stays at
    // the three rows left after the delete.
    EXPECT_EQ(WynikTransportu::BrakMiesiaca, Transportuj(*db, rs, 2002, 3, {3, 4}, true));
    EXPECT_EQ(WynikTransportu::BrakMiesiaca, Transportuj(*db, rs, 2002, 5, {3, 4}, true));
    EXPECT_EQ(3, db->scalar("SELECT COUNT(*) FROM KALENDARZ").toInt());
    // An empty employee list writes nothing even when the general month exists.
    EXPECT_EQ(WynikTransportu::NicNieZapisano, Transportuj(*db, rs, 2002, 4, {}, true));
}

TEST_F(Transport, AThirtyDayMonthCarriesItsMissingDay)
{
    EXPECT_EQ(WynikTransportu::Przetransportowano, Transportuj(*db, rs, 2002, 4, {3}, false));
    // April has 30 days, so day 31 is copied from the general April as -1 with an empty
    // description.
    EXPECT_EQ(-1, kody(*db, {3, 2002, 4})[30]);
    EXPECT_EQ(db::Value(""), pole(*db, {3, 2002, 4}, "Opis31"));
}

TEST_F(Transport, AFilteredRecordsetStillFindsTheEmployeesMonths)
{
    // The filter hides every employee row from the recordset, yet employee 2's existing March is
    // found and rewritten instead of duplicated.
    rs.setFilter(db::eq("PrcId", 0));
    EXPECT_EQ(WynikTransportu::Przetransportowano, Transportuj(*db, rs, 2002, 3, {2}, true));
    EXPECT_EQ(1, testkal::ileMiesiecy(*db, {2, 2002, 3}));
}

TEST_F(Transport, ThePickerOffersTheGeneralMonthsOldestFirst)
{
    wstaw(*db, {{0, 2001, 12}});
    wstaw(*db, {{7, 2000, 1}});
    otworz();
    // Only general months are offered, as MM.YYYY, oldest first; employee 7's January 2000 is left
    // out.
    EXPECT_EQ((QStringList{"12.2001", "03.2002", "04.2002"}), WpisyMiesiecyOgolnych(rs));
}

} // namespace
