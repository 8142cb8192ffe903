/*
 * Tests for the formula evaluator Wzory and for ZestawWzorow. A table of cases runs formulas with
 * no sources open and checks the result in general form together with the bits left in opcje. A
 * fixture over a test database gives one current row each to the employee, component and list
 * tables, then checks each variable name against its column. Further tests cover a lost row that
 * keeps the values loaded before, the loader WczytajZmienneWzoru on its own, sources borrowed
 * through ZrodlaChwilowe that the evaluator gives back when the scope ends, and ZestawWzorow
 * taking its formula texts from Stale.
 */
#include "config/Wzory.h"
#include "config/ZestawWzorow.h"

#include "common/Format.h"
#include "support/QtPrinters.h"
#include "db/SharedRecordsets.h"
#include "db/Database.h"
#include "db/Recordset.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

using namespace config;

namespace {

// The optional from Currency::parse is dereferenced unchecked, so every literal passed here must
// parse; the decimal separator is a comma, as in "12,5".
Currency kwota(const char16_t* t) { return *Currency::parse(QStringView(t)); }

struct Przypadek {
    const char* nazwa;
    const char16_t* wzor;
    const char16_t* wynik; // the value in the general form
    // The bits expected in opcje, leaving out BitBrakWiersza, which every case in this table also
    // sets.
    std::int16_t bity;
};
// A case prints as its name, so the test's name stays the same from build to build.
void PrintTo(const Przypadek& p, std::ostream* os) { *os << p.nazwa; }

// No source is open: every evaluation also sets bit 32, which the table leaves out.
class WzoryBezZrodel : public ::testing::TestWithParam<Przypadek> {};

TEST_P(WzoryBezZrodel, GivesTheValueAndBitsOfTheProcedure)
{
    const Przypadek& p = GetParam();
    // Empty sources and no dialogs: no variable can be loaded and no message can be shown.
    Wzory w({}, nullptr);
    // With DOCH = 10000 the first case gives 10000*0,19-394,8 = 1900-394,8 = 1505,2.
    w.ZmiennaDOCH = Currency::fromUnits(10000);
    w.ZmiennaSGP = kwota(u"12,5");
    // With no options, errors come back only as bits in opcje.
    std::int16_t opcje = 0;
    const Currency v = w.ObliczWzor(QString::fromUtf16(p.wzor), opcje);
    EXPECT_EQ(QString::fromUtf16(p.wynik), conv::generalForm(v));
    // BitBrakWiersza is masked out so each case lists only its own bits; the next line checks that
    // the masked bit is always set.
    EXPECT_EQ(p.bity, opcje & ~BitBrakWiersza);
    EXPECT_TRUE(opcje & BitBrakWiersza);
}

// Worked cases: "2*3^2" gives 36, so power and product share one level and run left to right, as
// (2*3)^2; "10/3*3" gives 9,9999 because 10/3 is cut to 3,3333 before it is multiplied; 10^14 fits
// in the currency range while 10^20 and the sums and products near 1,8E15 set BitSkladnia.
INSTANTIATE_TEST_SUITE_P(
    Wzory, WzoryBezZrodel,
    ::testing::Values(
        Przypadek{"TaxFirstBracket", u"DOCH*0,19-394,8", u"1505,2", 0},
        Przypadek{"LowerCaseAndBlanksAround", u"  doch*0,19-394,8 ", u"1505,2", 0},
        Przypadek{"OneLevelForPowerAndProduct", u"2*3^2", u"36", 0}, Przypadek{"Percent", u"20%", u"0,2", 0},
        Przypadek{"PercentOfAVariable", u"SGP*150%", u"18,75", 0}, Przypadek{"SquareRoot", u"#9", u"3", 0},
        Przypadek{"SquareRootNotExact", u"#2", u"1,4142", 0},
        Przypadek{"IntermediateCutToFourDecimals", u"10/3*3", u"9,9999", 0},
        Przypadek{"DivisionAlone", u"1/3", u"0,3333", 0}, Przypadek{"SignChangeAtTheStart", u"-5+3", u"-2", 0},
        Przypadek{"BlanksAroundNumbers", u"2 * 3", u"6", 0},
        Przypadek{"EmptiedParenthesisIsAnOperand", u"2-(-3)", u"5", BitNieznanaZmienna},
        Przypadek{"NegativeInParentheses", u"(-5)", u"-5", BitNieznanaZmienna},
        Przypadek{"ParenthesesAroundANumber", u"(5)+1", u"0", BitSkladnia | BitNieznanaZmienna},
        Przypadek{"UnknownNameIsZero", u"XYZ+5", u"5", BitNieznanaZmienna},
        Przypadek{"NameWithTrailingBlank", u"doch * 2", u"0", BitNieznanaZmienna},
        Przypadek{"LoneOperator", u"+", u"0", BitNieznanaZmienna}, Przypadek{"LoneName", u"SGP", u"12,5", 0},
        Przypadek{"Empty", u"", u"0", BitPustyWzor}, Przypadek{"OnlyBlanks", u"   ", u"0", BitPustyWzor},
        Przypadek{"DivisionByZero", u"1/0", u"0", BitDzieleniePrzezZero},
        Przypadek{"DivisionByZeroRestOfRangeGoesOn", u"1/0+XYZ", u"0", BitDzieleniePrzezZero | BitNieznanaZmienna},
        Przypadek{"NegativeRoot", u"#(0-4)", u"0", BitUjemnyPierwiastek},
        Przypadek{"UnclosedParenthesis", u"(5+3", u"0", BitSkladnia},
        Przypadek{"UnopenedParenthesis", u"5+3)", u"0", BitSkladnia},
        Przypadek{"TrailingOperator", u"DOCH*", u"0", BitSkladnia},
        Przypadek{"TrailingRoot", u"5+#", u"0", BitSkladnia},
        Przypadek{"BeyondTheCurrencyRange", u"10^20", u"0", BitSkladnia},
        Przypadek{"ProductBeyondTheRange", u"900000000000000*900000000000000", u"0", BitSkladnia},
        Przypadek{"LargeButInRange", u"10^14", u"100000000000000", 0},
        Przypadek{"SumBeyondTheRange", u"900000000000000+900000000000000", u"0", BitSkladnia},
        Przypadek{"NumberWithFortyDigits", u"1000000000000000000000000000000000000000", u"0", BitSkladnia},
        Przypadek{"ExponentBeyondTheRange", u"1E40", u"0", BitSkladnia},
        Przypadek{"PowerBeyondTheRangeThenMinus", u"2^200-1", u"0", BitSkladnia},
        Przypadek{"PowerBeyondTheRangeTimesZero", u"10^40*0+5", u"0", BitSkladnia},
        Przypadek{"SmallResultInExponentForm", u"1/100000*100000", u"0", 0},
        Przypadek{"ZeroToANegativePower", u"0^(0-1)", u"0", BitDzieleniePrzezZero},
        Przypadek{"NoRealPower", u"(0-8)^0,5", u"0", BitUjemnyPierwiastek},
        Przypadek{"NestedGroups", u"((2+3)*(4-1))/5", u"3", 0}),
    [](const auto& info) { return std::string(info.param.nazwa); });

TEST(Wzory, SecondBracketFormula)
{
    Wzory w({}, nullptr);
    w.ZmiennaDOCH = Currency::fromUnits(40000);
    std::int16_t opcje = 0;
    // 5233,76 + (40000-29624)*0,3 = 5233,76 + 10376*0,3 = 5233,76 + 3112,8 = 8346,56; the only bit
    // set is the missing row, since no source is open.
    EXPECT_EQ(kwota(u"8346,56"), w.ObliczWzor(QStringLiteral("5233,76+((DOCH-29624)*0,3)"), opcje));
    EXPECT_EQ(BitBrakWiersza, opcje);
}

// The employee's and the list's variables come from the current rows of real tables.
class WzoryZeZrodlami : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A row with PRC_ID 1 goes into both PRACPR and PRACSK, so each recordset opens positioned
        // on that row.
        db = testdb::full();
        for (const char* t : {"PRACPR", "PRACSK"})
            db->exec(QStringLiteral("INSERT INTO %1 (PRC_ID) VALUES (1)").arg(QLatin1String(t)));
        rs.rsPRACPR.openTable(*db, QStringLiteral("PRACPR"));
        rs.rsPRACSK.openTable(*db, QStringLiteral("PRACSK"));
        rs.rsPRACPR.setValue(QStringLiteral("placa_zas"), Currency::fromUnits(3000));
        rs.rsPRACPR.setValue(QStringLiteral("Sgp"), kwota(u"17,25"));
        // DD1..DD30 read positions 1-30 and DU1..DU15 read positions 31-45, so DU1 gives 31 and
        // DU15 gives 45.
        for (int k = 1; k <= 45; ++k) // component k at position k
            rs.rsPRACSK.setValue(k, Currency::fromUnits(k));
        rs.rsPRACSK.setValue(QStringLiteral("wsk_1"), kwota(u"1,5"));
        // A null wsk_2 reads as 0 through WS2.
        rs.rsPRACSK.setValue(QStringLiteral("wsk_2"), db::null);

        std::vector<db::FieldInfo> pola{{QStringLiteral("PRC_ID"), db::Kind::Short, 0},
                                        {QStringLiteral("LISTA"), db::Kind::Text, 1}};
        for (int k = 1; k <= 30; ++k)
            pola.push_back({QStringLiteral("SP_%1").arg(k), db::Kind::Currency, 0});
        for (int k = 1; k <= 15; ++k)
            pola.push_back({QStringLiteral("SM_%1").arg(k), db::Kind::Currency, 0});
        // The list table lives in memory: SP_1..SP_30 hold 101..130 and SM_1..SM_15 hold 201..215,
        // and LD and LU read these columns.
        rs.rsPLS.openInMemory(pola);
        rs.rsPLS.addNew();
        rs.rsPLS.setValue(QStringLiteral("PRC_ID"), 1);
        for (int k = 1; k <= 30; ++k)
            rs.rsPLS.setValue(QStringLiteral("SP_%1").arg(k), Currency::fromUnits(100 + k));
        for (int k = 1; k <= 15; ++k)
            rs.rsPLS.setValue(QStringLiteral("SM_%1").arg(k), Currency::fromUnits(200 + k));
    }

    QString oblicz(const QString& wzor, std::int16_t& opcje) { return conv::generalForm(w.ObliczWzor(wzor, opcje)); }

    std::unique_ptr<db::Database> db;
    db::SharedRecordsets rs;
    // Declared after rs so its sources exist before it is built; with no dialogs, missing sources
    // show nothing.
    Wzory w{ZrodlaWspolne(rs), nullptr};
};

TEST_F(WzoryZeZrodlami, ReadsEveryVariableFromItsColumn)
{
    // Names accept leading zeros, inner and trailing blanks, "DD2.5" read as DD2, a hexadecimal
    // "&HA" (10) and an exponent "1e1" (10); the last case is 3000*2+201 = 6201.
    const std::pair<const char*, const char*> przypadki[] = {
        {"STZ", "3000"}, {"STC", "17,25"}, {"DD1", "1"},    {"DD30", "30"},         {"DU1", "31"},
        {"DU15", "45"},  {"WS1", "1,5"},   {"WS2", "0"},    {"LD1", "101"},         {"LD30", "130"},
        {"LU3", "203"},  {"LU15", "215"},  {"DD07", "7"},   {"DD 7", "7"},          {"DD7 ", "7"},
        {"DD2.5", "2"},  {"DD&HA", "10"},  {"dd1e1", "10"}, {"STZ*DD2+LU1", "6201"}};
    for (const auto& [wzor, wynik] : przypadki) {
        std::int16_t opcje = 0;
        EXPECT_EQ(QString::fromLatin1(wynik), oblicz(QString::fromLatin1(wzor), opcje)) << wzor;
        EXPECT_EQ(0, opcje) << wzor;
    }
}

TEST_F(WzoryZeZrodlami, IndexesOutOfRangeAreUnrecognised)
{
    // An index beyond the table's count, index 0, a missing index, an index too large and "&H1F"
    // (31) each give 0 with only the unknown-name bit set.
    for (const char* wzor : {"DD31", "DU16", "LU16", "DD0", "DD", "DD99999999999", "DD&H1F"}) {
        std::int16_t opcje = 0;
        EXPECT_EQ(QStringLiteral("0"), oblicz(QString::fromLatin1(wzor), opcje)) << wzor;
        EXPECT_EQ(BitNieznanaZmienna, opcje) << wzor;
    }
}

TEST_F(WzoryZeZrodlami, AMissingRowSetsBit32AndKeepsThePreviousValues)
{
    std::int16_t opcje = 0;
    EXPECT_EQ(QStringLiteral("3000"), oblicz(QStringLiteral("STZ"), opcje));

    // PRACSK now has no current row: the new STZ of 4000 is still read from PRACPR, while DD5
    // keeps the 5 loaded before, giving 4005.
    rs.rsPRACSK.moveNext(); // past the only row
    rs.rsPRACPR.setValue(QStringLiteral("placa_zas"), Currency::fromUnits(4000));
    opcje = 0;
    EXPECT_EQ(QStringLiteral("4005"), oblicz(QStringLiteral("STZ+DD5"), opcje));
    EXPECT_EQ(BitBrakWiersza, opcje);

    // With the list table closed, LD5 keeps the 105 loaded by the first evaluation.
    rs.rsPLS.close();
    opcje = 0;
    EXPECT_EQ(QStringLiteral("105"), oblicz(QStringLiteral("LD5"), opcje));
    EXPECT_EQ(BitBrakWiersza, opcje);
}

TEST_F(WzoryZeZrodlami, TheLoaderAloneReportsMissingSources)
{
    std::int16_t wynik = 0;
    // Called directly, the loader returns 0 when all three sources are on a row, and DU[15] holds
    // position 45.
    w.WczytajZmienneWzoru(wynik);
    EXPECT_EQ(0, wynik);
    EXPECT_EQ(Currency::fromUnits(45), w.zmienne().DU[15]);

    // An evaluator with no sources gets BitBrakWiersza and leaves STZ at the default Currency.
    Wzory bez({}, nullptr);
    bez.WczytajZmienneWzoru(wynik);
    EXPECT_EQ(BitBrakWiersza, wynik);
    EXPECT_EQ(Currency{}, bez.zmienne().STZ);
}

TEST_F(WzoryZeZrodlami, BorrowedSourcesServeTheirScopeAndTheOwnOnesComeBack)
{
    db::Recordset innyPR{QStringLiteral("innyPR")};
    innyPR.openInMemory(
        {{QStringLiteral("placa_zas"), db::Kind::Currency, 0}, {QStringLiteral("Sgp"), db::Kind::Currency, 0}});
    innyPR.addNew();
    innyPR.setValue(QStringLiteral("placa_zas"), Currency::fromUnits(2000));
    w.ZmiennaSGP = Currency::fromUnits(20);
    std::int16_t opcje = 0;
    {
        // innyPR takes PRACPR's place and the fixture's PRACSK is kept, with no list source;
        // inside this scope STZ+SGP*DD2 = 2000 + 20*2 = 2040, with SGP taken from ZmiennaSGP.
        ZrodlaChwilowe chwilowe(w, {&innyPR, &rs.rsPRACSK, nullptr});
        EXPECT_EQ(QStringLiteral("2040"), oblicz(QStringLiteral("STZ+SGP*DD2"), opcje));
        EXPECT_EQ(BitBrakWiersza, opcje); // no list row: LD and LU are not loaded
        EXPECT_EQ(Currency{}, w.zmienne().LD[1]);
    }
    // Once the scope ends the fixture's own sources are back: STZ 3000 + LD1 101 = 3101, with no
    // bits set.
    opcje = 0;
    EXPECT_EQ(QStringLiteral("3101"), oblicz(QStringLiteral("STZ+LD1"), opcje));
    EXPECT_EQ(0, opcje);
}

TEST(ZestawWzorow, TakesTheFormulaTextsInUseAndKeepsTheVariablesOfTheRun)
{
    Stale stale;
    stale.RowNGRob = {QStringLiteral("SGP*1,5"), QStringLiteral("SGP*2"), QString()};
    stale.RowNGSob[1] = QStringLiteral("SGP*2,5");
    stale.RowNGNie[2] = QStringLiteral("SGP*3");
    stale.RowNG4[6] = QStringLiteral("SGP+STC");
    stale.WzorPodatkuG1 = QStringLiteral("DOCH*0,19-394,8");
    stale.WzorPodatkuG3 = QStringLiteral("14120,96+((DOCH-59248)*0,4)");

    ZestawWzorow zestaw({});
    zestaw.Wczytaj(stale, nullptr);
    EXPECT_EQ(QStringLiteral("SGP*2"), zestaw.teksty().RowNGRob[1]);
    EXPECT_EQ(QStringLiteral("SGP*2,5"), zestaw.teksty().RowNGSob[1]);
    EXPECT_EQ(QStringLiteral("SGP*3"), zestaw.teksty().RowNGNie[2]);
    EXPECT_EQ(QStringLiteral("SGP+STC"), zestaw.teksty().RowNG4[6]);
    EXPECT_EQ(QStringLiteral("DOCH*0,19-394,8"), zestaw.teksty().Podatek[0]);
    EXPECT_EQ(QString(), zestaw.teksty().Podatek[1]);

    // DOCH is set before the second Wczytaj and survives it, so the reloaded "DOCH*0,18" gives
    // 10000*0,18 = 1800.
    zestaw.wzory().ZmiennaDOCH = Currency::fromUnits(10000);
    stale.WzorPodatkuG1 = QStringLiteral("DOCH*0,18");
    zestaw.Wczytaj(stale, nullptr);
    EXPECT_EQ(QStringLiteral("DOCH*0,18"), zestaw.teksty().Podatek[0]);
    std::int16_t opcje = 0;
    EXPECT_EQ(Currency::fromUnits(1800), zestaw.wzory().ObliczWzor(zestaw.teksty().Podatek[0], opcje));
}

} // namespace
