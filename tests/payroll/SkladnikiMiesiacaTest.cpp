/*
 * Tests how a month keeps the component definitions it was made with: flag bit masks in PLACE
 * columns, names in PLACEN, codes in placek. WczytajSkladnikiMiesiaca reads these back into
 * SkladnikiMiesiaca arrays. SetUp clears every name and flag. ustaw changes SZ_PL and requeries
 * szpl, which month creation and ZablokujMiesiac read. czytaj positions the three recordsets on a
 * month and then fills the fixture's array set m.
 */
#include "Miesiace.h"
#include "db/DataError.h"
#include "db/Database.h"
#include "db/Recordset.h"
#include "payroll/RejestrPlac.h"
#include "payroll/Skladniki.h"
#include "payroll/SkladnikiMiesiaca.h"

#include <gtest/gtest.h>

namespace {

using payroll::MiesiacStatus;

class SkladnikiMiesiacaTest : public testpayroll::MiesiaceTest {
protected:
    void SetUp() override
    {
        MiesiaceTest::SetUp();
        // Every component unnamed and off, so that each case sets exactly its own flags.
        db->exec("UPDATE SZ_PL SET naz_sk = '', Brutto = 'N', Zus = 'N', Ubzdr = 'N', Akt = 'N'");
        szpl.requery();
    }
    void ustaw(const QString& warunek, const QString& pole, const QString& wartosc)
    {
        // The condition and column are spliced into the SQL and the value is bound; the requery
        // makes szpl see the change.
        db->exec(QStringLiteral("UPDATE SZ_PL SET %1 = ? WHERE %2").arg(pole, warunek), {wartosc});
        szpl.requery();
    }
    void nowy(int rok, int mies) { ASSERT_EQ(MiesiacStatus::Gotowe, utworz(rok, mies).status); }
    // Filters by month only, so a call is unambiguous only while one year holds that month number.
    long long maska(const char* kolumna, const char* mies = "03")
    {
        return db
            ->scalar(QStringLiteral("SELECT %1 FROM PLACE WHERE Mies = ?").arg(QLatin1String(kolumna)),
                     {QString::fromLatin1(mies)})
            .toInt();
    }
    // The month arrays of a month, read as the printouts read them.
    payroll::SkladnikiMiesiaca czytaj(int rok, int mies)
    {
        // The result of positioning is ignored, so for a missing month m keeps what was last read.
        payroll::UstawNaMiesiacu(place, placen, placek, rok, mies);
        payroll::WczytajSkladnikiMiesiaca(place, placen, m);
        return m;
    }

    payroll::SkladnikiMiesiaca m;
};

TEST_F(SkladnikiMiesiacaTest, TheLastComponentOfEachKindTakesTheTopBitOfEveryMask)
{
    // NR 30 is the last component of the first kind (NR 1 to 30) and NR 45 the last of the second
    // (NR 31 to 45).
    for (const char* pole : {"Brutto", "Zus", "Ubzdr", "Akt"})
        ustaw("NR IN (30, 45)", pole, "T");
    nowy(2002, 3);
    for (const char* k : {"br_sp", "zus_sp", "ubzdr_sp", "akt_sp"})
        EXPECT_EQ(536870912, maska(k)) << k;
    for (const char* k : {"br_sm", "zus_sm", "ubzdr_sm", "akt_sm"})
        EXPECT_EQ(16384, maska(k)) << k;
}

TEST_F(SkladnikiMiesiacaTest, AllComponentsActiveFillTheActiveMasks)
{
    ustaw("1 = 1", "Akt", "T");
    nowy(2002, 3);
    // Thirty active bits give 2^30 - 1 = 1073741823 and fifteen give 32767, while the cleared
    // Brutto flags leave both br masks at 0.
    EXPECT_EQ(1073741823, maska("akt_sp"));
    EXPECT_EQ(32767, maska("akt_sm"));
    EXPECT_EQ(0, maska("br_sp"));
    EXPECT_EQ(0, maska("br_sm"));
}

TEST_F(SkladnikiMiesiacaTest, TheMonthReadsBackTheDefinitionsItWasCreatedWith)
{
    // A scattered pattern, lower-case flags among them: each flag of each component must
    // come back on its own component, in the month arrays as in the run's arrays.
    ustaw("NR % 2 = 1", "Brutto", "T");
    ustaw("NR % 3 = 0", "Zus", "t");
    ustaw("NR % 5 = 0", "Ubzdr", "T");
    ustaw("NR > 20", "Akt", "T");
    // For NR up to 30, NR % 100 is NR itself, so component n gets code n; later rows get NULL
    // codes.
    db->exec("UPDATE SZ_PL SET naz_sk = 'Składnik ' || NR, KodZUS = CASE WHEN NR <= 30 THEN NR % 100 END");
    szpl.requery();
    nowy(2002, 3);
    payroll::Skladniki biezace;
    // Arrays loaded from the live definitions serve as the expected values.
    payroll::WczytajSkladnikiPlac(szpl, biezace);

    czytaj(2002, 3);
    for (int n = 1; n <= 30; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(biezace.BrSp[n], m.BrSpMies[n]);
        EXPECT_EQ(biezace.ZusSp[n], m.ZusSpMies[n]);
        EXPECT_EQ(biezace.UbzdrSp[n], m.UbzdrSpMies[n]);
        EXPECT_EQ(biezace.AktSp[n], m.AktSpMies[n]);
        EXPECT_EQ(QStringLiteral("Składnik %1").arg(n), m.NazSpMies[n]);
        // Column n + 1 of placek holds the code of component n.
        EXPECT_EQ(QString::number(n), placek.value(n + 1).toText());
    }
    for (int k = 1; k <= 15; ++k) {
        SCOPED_TRACE(k + 30);
        EXPECT_EQ(biezace.BrSm[k], m.BrSmMies[k]);
        EXPECT_EQ(biezace.ZusSm[k], m.ZusSmMies[k]);
        EXPECT_EQ(biezace.UbzdrSm[k], m.UbzdrSmMies[k]);
        EXPECT_EQ(biezace.AktSm[k], m.AktSmMies[k]);
        EXPECT_EQ(QStringLiteral("Składnik %1").arg(k + 30), m.NazSmMies[k]);
    }
    EXPECT_TRUE(m.ZusSpMies[3]); // stored "t"
    EXPECT_FALSE(m.AktSpMies[5]);
    // Component 5 is a multiple of 5 but not above 20, so it has Ubzdr without Akt.
    EXPECT_TRUE(m.UbzdrSpMies[5]); // an inactive component keeps its other flags
}

TEST_F(SkladnikiMiesiacaTest, ReadingKeepsTheArraysWithoutAPositionedMonthAndTakesTheLastMonthRead)
{
    ustaw("NR = 1", "naz_sk", "Płaca");
    nowy(2002, 1);
    ustaw("NR = 1", "naz_sk", "Płaca zasadnicza");
    nowy(2002, 2);

    czytaj(2002, 1);
    EXPECT_EQ(QStringLiteral("Płaca"), m.NazSpMies[1]);
    czytaj(2002, 2);
    EXPECT_EQ(QStringLiteral("Płaca zasadnicza"), m.NazSpMies[1]);

    // A month that is not there leaves PLACE at its end: the arrays stay those of February.
    czytaj(2002, 7);
    EXPECT_EQ(QStringLiteral("Płaca zasadnicza"), m.NazSpMies[1]);
    // Even with place closed, reading leaves the arrays as they were.
    place.close();
    payroll::WczytajSkladnikiMiesiaca(place, placen, m);
    EXPECT_EQ(QStringLiteral("Płaca zasadnicza"), m.NazSpMies[1]);
}

TEST_F(SkladnikiMiesiacaTest, LockingTakesTheNewDefinitionsOnlyWhenAsked)
{
    ustaw("NR = 5", "naz_sk", "Dodatek stażowy");
    nowy(2002, 3);
    nowy(2002, 4);
    ustaw("NR = 5", "naz_sk", "Wysługa lat");
    ustaw("NR = 5", "Akt", "T");

    // March is locked without new definitions and April with them, so only April takes the new
    // name and the Akt flag.
    ASSERT_TRUE(payroll::ZablokujMiesiac(*db, szpl, place, placen, placek, 2002, 3, false));
    ASSERT_TRUE(payroll::ZablokujMiesiac(*db, szpl, place, placen, placek, 2002, 4, true));

    czytaj(2002, 3);
    EXPECT_EQ(QStringLiteral("Dodatek stażowy"), m.NazSpMies[5]);
    EXPECT_FALSE(m.AktSpMies[5]);
    czytaj(2002, 4);
    EXPECT_EQ(QStringLiteral("Wysługa lat"), m.NazSpMies[5]);
    EXPECT_TRUE(m.AktSpMies[5]);
    // Component 5 alone active gives bit 4, 16.
    EXPECT_EQ(16, maska("akt_sp", "04"));
    // Unlocking leaves the copy as it is.
    ustaw("NR = 5", "naz_sk", "Inny");
    // Unlocking does not copy the definitions again.
    ASSERT_TRUE(payroll::OdblokujMiesiac(*db, place, placen, placek, 2002, 4));
    czytaj(2002, 4);
    EXPECT_EQ(QStringLiteral("Wysługa lat"), m.NazSpMies[5]);
}

TEST_F(SkladnikiMiesiacaTest, AMissingDefinitionTakesTheNewMonthWithIt)
{
    db->exec("DELETE FROM SZ_PL WHERE NR = 45");
    szpl.requery();
    // With row 45 gone, creation throws and leaves no PLACE row and no month table.
    EXPECT_THROW(payroll::NowyMiesiac(*db, szpl, place, placen, placek, 2002, 3), db::DataError);
    EXPECT_EQ(0, db->scalar("SELECT COUNT(*) FROM PLACE").toInt());
    EXPECT_FALSE(db->tableExists("PLA200203"));
}

} // namespace
