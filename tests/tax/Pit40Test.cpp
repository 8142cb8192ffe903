/*
 * Tests the yearly tax form for one employee. PobierzDane gathers a period's pay, contracts and
 * deductions. BazaPIT40 uses them, the payer settings and the bracket formulas in config::Stale to
 * fill a working form record and store it. WpiszDoBazy and ZapiszPIT40 then turn boxes typed in a
 * window back into a stored record. The PIT40 fixture builds employee 7 and the payer settings
 * before each test; Zapis and DwaStanowiskaPIT40 extend it with the worked year already computed,
 * the latter on one file opened through two connections. The free-standing tests cover bracket
 * choice, rounding, the organisation-contribution sum, deduction numbers and formula settings.
 */
#include "Miesiac.h"
#include "config/Stale.h"
#include "config/Wzory.h"
#include "config/modKonfig.h"
#include "db/Recordset.h"
#include "payroll/calc/OkresPlac.h"
#include "support/Kwoty.h"
#include "support/TestDb.h"
#include "tax/Pit40.h"
#include "tax/PolaFormularza.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <tuple>

namespace {

using namespace tax;

using testsupport::zl;

// Every test here that computes tax starts from these two thresholds and three formulas, so the
// expected figures follow from them: for example 29624 in bracket 1 gives 29624*0,19-394,8 =
// 5233,76, which is exactly the constant bracket 2's formula starts from, and bracket 2 at 59248
// gives 5233,76+29624*0,3 = 14120,96, bracket 3's constant.
void ustawDomyslne(config::Stale& s)
{
    s.GranicaG12 = zl("29624");
    s.GranicaG23 = zl("59248");
    // The formulas use comma decimals and the variable DOCH, which the evaluator binds to the
    // taxable base before evaluating.
    s.WzorPodatkuG1 = "DOCH*0,19-394,8";
    s.WzorPodatkuG2 = "5233,76+((DOCH-29624)*0,3)";
    s.WzorPodatkuG3 = "14120,96+((DOCH-59248)*0,4)";
}

// Employee 7 with his office; the payer's settings at their defaults.
class PIT40 : public ::testing::Test {
protected:
    // db comes from the virtual baza() first, so a subclass can swap in another database before
    // any row is inserted. Rows then exist for employee 7 in PRACDP, PRACPR, PRACSK, PRACINF and
    // PRACZUS. The test with PRACZUS emptied shows that one missing row leaves the whole taxpayer
    // part empty.
    void SetUp() override
    {
        db = baza();
        ustawDomyslne(stale);
        stale.DanePlatnikaPIT[0] = config::Wartosc(QString("Morwik 2001 sp. z o.o."));
        stale.DanePlatnikaPIT[2] = config::Wartosc(QString("123-456-32-18"));
        stale.AdresPlatnikaPIT[4] = "Kraków";
        stale.AdresPlatnikaPIT[5] = "Długa";
        stale.PITImie = "Anna";
        stale.PITNazw = "Nowak";
        db->exec("INSERT INTO PRACDP (PRC_ID, Nip, Naz, Imie_1, data_ur, powiat, nr_miesz, miasto) VALUES (7, "
                 "'111-222-33-44', 'Kowalski', 'Jan', '1970-03-05', 'krakowski', '7', 'Kraków')");
        // us_id 3 links the employee to the office row inserted below; setting it to 0 later
        // matches no office and leaves the office box as empty text.
        db->exec("INSERT INTO PRACPR (PRC_ID, us_id) VALUES (7, 3)");
        // Rows keyed only by PRC_ID, so the employee is present in each of these tables even with
        // no other data.
        for (const char* t : {"PRACSK", "PRACINF", "PRACZUS"})
            db->exec(QStringLiteral("INSERT INTO %1 (PRC_ID) VALUES (7)").arg(QString::fromLatin1(t)));
        db->exec("INSERT INTO US (US_ID, Nazwa) VALUES (3, 'Urząd Skarbowy Kraków-Podgórze')");
    }

    // DwaStanowiskaPIT40 overrides this to open a file that a second connection can share.
    virtual std::unique_ptr<db::Database> baza() { return testdb::full(); }

    // The whole calculation of 2002 as the window runs it: gathering, then filling.
    WynikPIT40 oblicz(OkresPIT40 okres = {7, 2002, 1, 2002, 12})
    {
        // The date passed last becomes both settlement dates, oswdatarozl and oswdata2, shown as
        // 10-02-2003. The Rok box takes the period's first year: a period from November 2001 to
        // February 2002 gives "2001".
        return BazaPIT40(*db, stale, wzory, okres, PobierzDane(*db, okres, stale.OdliczeniaPIT40), QDate(2003, 2, 10));
    }

    // The example year: twelve months of 2002, one row each with component 1 active.
    void rokPrzykladu() { testtax::rokPlac2002(*db); }

    // "<Null>" lets the expectations tell a null field from empty text, for example a null pdataur
    // from an empty pnaz.
    static QString t(const RekordFormularza& r, const char* pole)
    {
        const db::Value v = r[QString::fromLatin1(pole)];
        return v.isNull() ? QStringLiteral("<Null>") : v.toText();
    }
    static Currency k(const RekordFormularza& r, const char* pole) { return Kwota(r, QString::fromLatin1(pole)); }
    // The amount boxes as the window shows the record.
    static PolaPIT40 kwotyPokazane(const RekordFormularza& r)
    {
        PolaPIT40 p;
        auto pokaz = [&r](const char* pole) { return PokazKwote(k(r, pole)); };
        for (std::size_t i = 0; i < p.przychod.size(); ++i)
            p.przychod[i] = pokaz(PolaPrzychodu[i]);
        for (std::size_t i = 0; i < p.koszt.size(); ++i)
            p.koszt[i] = pokaz(PolaKosztu[i]);
        for (std::size_t i = 0; i < p.zaliczka.size(); ++i)
            p.zaliczka[i] = pokaz(PolaZaliczki[i]);
        p.g2_72 = pokaz("odl2");
        p.g2_73 = pokaz("zwrotodl2");
        p.h75 = pokaz("poddoch");
        p.h76 = pokaz("sklubzdr");
        p.h77 = pokaz("sklubzdrodl");
        p.h78 = pokaz("podnal");
        p.j83 = pokaz("kwotanazal");
        p.j84 = pokaz("kwotagot");
        return p;
    }

    // Filled in SetUp from baza(); every helper and test reaches the database through it.
    std::unique_ptr<db::Database> db;
    config::Stale stale;
    // Starts with no variable sources; after a calculation ZmiennaDOCH holds the last base that
    // was evaluated.
    config::Wzory wzory{config::ZrodlaZmiennych{}, nullptr};
};

TEST_F(PIT40, TheWorkedExampleOfAYearOfPay)
{
    rokPrzykladu();
    // Trace: revenue 30000 less costs 1224 gives income 28776. Less deductions 5613 gives 23163,
    // which is also the base because there is no second deduction. Bracket 1 gives
    // 23163*0,19-394,8 = 4006,17. Less the deductible health part 1800 gives 2206,17, rounded to
    // tenths as 2206,2. Less advances of 2100 it leaves 106,2 to pay and no overpayment.
    const WynikPIT40 w = oblicz();
    EXPECT_TRUE(w.obliczony);
    const RekordFormularza& r = w.rekord.pola;
    const std::pair<const char*, const char*> kwoty[] = {
        {"prz1", "30000"},       {"kuz1", "1224"},      {"doch1", "28776"},     {"odl1", "5613"},
        {"dochodl1", "23163"},   {"dochodl2", "23163"}, {"poddoch", "4006,17"}, {"sklubzdr", "2325"},
        {"sklubzdrodl", "1800"}, {"podnal", "2206,2"},  {"zal1", "2100"},       {"roznica1", "106,2"},
        {"roznica2", "0"},       {"prz6", "0"},         {"odl2", "0"},          {"kwotagot", "0"}};
    for (auto [pole, kwota] : kwoty)
        EXPECT_EQ(zl(kwota), k(r, pole)) << pole;
    EXPECT_EQ(zl("23163"), wzory.ZmiennaDOCH); // DOCH keeps the last base
    // the stored row says the same
    const auto zapisany = CzytajRoboczy(*db, "PIT40");
    ASSERT_TRUE(zapisany.has_value());
    EXPECT_EQ(zl("2206,2"), k(zapisany->pola, "podnal"));
    EXPECT_EQ("2002", t(zapisany->pola, "Rok"));
}

TEST_F(PIT40, TheFormIsFilledFromTheSettingsAndTheEmployee)
{
    // With the payer flag and the PIT-R choice both false, platnf and pitrnie get "x" and their
    // opposite boxes get a blank.
    stale.DanePlatnikaPIT[3] = config::Wartosc(false);
    stale.PITCzyPITr = false;
    const RekordFormularza r = oblicz({7, 2001, 11, 2002, 2}).rekord.pola;
    const std::pair<const char*, const char*> teksty[] = {{"Rok", "2001"},
                                                          {"Nip", "123-456-32-18"},
                                                          {"us", "Urząd Skarbowy Kraków-Podgórze"},
                                                          {"platnf", "x"},
                                                          {"platf", " "},
                                                          {"Nazwa", "Morwik 2001 sp. z o.o."},
                                                          {"miejsc", "Kraków"},
                                                          {"ulica", "Długa"},
                                                          {"gmina", ""},
                                                          {"pnip", "111-222-33-44"},
                                                          {"pnaz", "Kowalski"},
                                                          {"pimie", "Jan"},
                                                          {"pdataur", "05-03-1970"},
                                                          {"ppow", "krakowski"},
                                                          {"pnrlok", "7"},
                                                          {"pmiejsc", "Kraków"},
                                                          {"ident", " "},
                                                          {"aktu", " "},
                                                          {"kuza", "x"},
                                                          {"kuzb", " "},
                                                          {"kuze", " "},
                                                          {"pitrtak", " "},
                                                          {"pitrnie", "x"},
                                                          {"datazwrotu", "<Null>"},
                                                          {"oswimie", "Anna"},
                                                          {"oswnaz", "Nowak"},
                                                          {"oswdatarozl", "10-02-2003"},
                                                          {"oswdata2", "10-02-2003"}};
    // Compared as UTF-8 because the office and town names carry Polish letters.
    for (auto [pole, tekst] : teksty)
        EXPECT_EQ(QString::fromUtf8(tekst), t(r, pole)) << pole;

    // Flipping both flags swaps the marks. us_id 0 matches no US row, so the office box becomes
    // empty text rather than null.
    stale.DanePlatnikaPIT[3] = config::Wartosc(true);
    stale.PITCzyPITr = true;
    db->exec("UPDATE PRACPR SET us_id = 0");
    const RekordFormularza r2 = oblicz().rekord.pola;
    EXPECT_EQ(" ", t(r2, "platnf"));
    EXPECT_EQ("x", t(r2, "platf"));
    EXPECT_EQ("x", t(r2, "pitrtak"));
    EXPECT_EQ(" ", t(r2, "pitrnie"));
    EXPECT_EQ("", t(r2, "us"));
}

TEST_F(PIT40, AnEmptyTableGetsOneRowAndTheNextOpeningReusesIt)
{
    // On an empty table the first calculation inserts a single row.
    oblicz();
    EXPECT_EQ(1, db->scalar("SELECT COUNT(*) FROM PIT40").toInt());
    // Dirty the row's amounts and marks and add a second row. The next calculation clears prz2 and
    // kwotagot and restores the kuza/kuzc marks. It adds no third row and leaves the other row's
    // prz3 as it was.
    db->exec("UPDATE PIT40 SET prz2 = 500, kwotagot = 30, kuza = ' ', kuzc = 'X'");
    db->exec("INSERT INTO PIT40 (pnaz, prz3) VALUES ('Drugi', ?)", {zl("700")});
    const RekordFormularza r = oblicz().rekord.pola;
    EXPECT_EQ(Currency(), k(r, "prz2"));
    EXPECT_EQ(Currency(), k(r, "kwotagot"));
    EXPECT_EQ("x", t(r, "kuza"));
    EXPECT_EQ(" ", t(r, "kuzc"));
    EXPECT_EQ(2, db->scalar("SELECT COUNT(*) FROM PIT40").toInt());
    EXPECT_EQ(zl("700"), db->scalar("SELECT prz3 FROM PIT40 WHERE pnaz = 'Drugi'").toMoney());
}

TEST_F(PIT40, AnEmployeeMissingFromAnEmployeeTableLeavesTheTaxpayerEmpty)
{
    // Only PRACZUS loses its row, yet the name, town and birth date kept in PRACDP and the office
    // all come out empty, while the payer fields taken from the settings are still filled.
    db->exec("DELETE FROM PRACZUS");
    const RekordFormularza r = oblicz().rekord.pola;
    EXPECT_EQ("", t(r, "pnaz"));
    EXPECT_EQ("", t(r, "pmiejsc"));
    EXPECT_EQ("<Null>", t(r, "pdataur"));
    EXPECT_EQ("", t(r, "us"));
    EXPECT_EQ("Morwik 2001 sp. z o.o.", t(r, "Nazwa"));
}

// One bracket case: its name, the base as text, the bracket expected and the tax expected.
struct Grupa {
    const char* nazwa;
    const char* doch;
    int grupa;
    const char* podatek;
};
// Gives gtest the case's name to print when a case fails.
void PrintTo(const Grupa& g, std::ostream* os) { *os << g.nazwa; }

class GrupyPodatkowe : public ::testing::TestWithParam<Grupa> {};

// Each case builds fresh settings and a fresh Wzory, so no DOCH from an earlier case carries over.
// A threshold itself stays in the lower bracket: 29624 gives bracket 1, while 29625 gives bracket
// 2 with 5233,76+1*0,3 = 5234,06, and 59249 gives 14120,96+1*0,4 = 14121,36. A negative result
// becomes 0: 1000*0,19-394,8 = -204,8 gives 0.
TEST_P(GrupyPodatkowe, TheBaseChoosesTheBracketAThresholdStaysBelow)
{
    const Grupa& g = GetParam();
    config::Stale s;
    ustawDomyslne(s);
    config::Wzory wzory(config::ZrodlaZmiennych{}, nullptr);
    const PodatekWgSkali p = PodatekWgSkaliPIT40(zl(g.doch), s, wzory);
    EXPECT_EQ(g.grupa, p.grupa);
    EXPECT_TRUE(p.obliczony);
    EXPECT_EQ(zl(g.podatek), p.poddoch);
    // The base that was evaluated is left in ZmiennaDOCH.
    EXPECT_EQ(zl(g.doch), wzory.ZmiennaDOCH);
}

INSTANTIATE_TEST_SUITE_P(
    Przypadki, GrupyPodatkowe,
    ::testing::Values(Grupa{"firstThreshold", "29624", 1, "5233,76"}, Grupa{"aboveFirst", "29625", 2, "5234,06"},
                      Grupa{"secondThreshold", "59248", 2, "14120,96"}, Grupa{"aboveSecond", "59249", 3, "14121,36"},
                      Grupa{"secondBracket", "40000", 2, "8346,56"}, Grupa{"belowTheReliefIsZero", "1000", 1, "0"},
                      Grupa{"negativeBaseFirstBracket", "-5000", 1, "0"}),
    [](const auto& i) { return std::string(i.param.nazwa); });

TEST(ZaokraglenieDoPodatku, BaseAndTaxDueRoundHalfUp)
{
    // The base rounds to whole units, half up: 20000,50 gives 20001 and 20000,49 gives 20000.
    const std::pair<const char*, const char*> podstawy[] = {
        {"20000,50", "20001"}, {"20001,50", "20002"}, {"12344,50", "12345"}, {"20000,49", "20000"}};
    for (auto [dochod, podstawa] : podstawy)
        EXPECT_EQ(zl(podstawa), PodstawaOpodatkowania(zl(dochod), Currency(), Currency())) << dochod;
    // With the two deduction arguments given, a base of 20000,50 with 10 and 0,50 comes out as
    // 19990.
    EXPECT_EQ(zl("19990"), PodstawaOpodatkowania(zl("20000,50"), zl("10"), zl("0,50")));
    // Tax due rounds to tenths, half up, looking at the full value: 1234,549 gives 1234,5, not
    // 1234,6 as rounding to hundredths first would.
    const std::pair<const char*, const char*> nalezne[] = {
        {"1234,55", "1234,6"}, {"1234,65", "1234,7"}, {"1234,75", "1234,8"}, {"1234,549", "1234,5"}};
    for (auto [podatek, nalezny] : nalezne)
        EXPECT_EQ(zl(nalezny), PodatekNalezny(zl(podatek), Currency())) << podatek;
    // the health deduction never takes the tax below 0
    EXPECT_EQ(Currency(), PodatekNalezny(zl("1000"), zl("1200")));
}

TEST_F(PIT40, ABaseBelowTheReliefGivesNoTaxAndEveryAdvanceBack)
{
    // March 2002 registered with plus component 1 active and no minus components.
    testtax::miesiacZMaskami(*db, 2002, 3, 1, 1, 0, 0);
    testtax::wiersz(*db, 2002, 3, {.plus = {{1, "1000"}}, .podatek = "150", .ubzdrNal = "40"});
    // The base is 1000, and 1000*0,19-394,8 = -204,8 is cut to 0. So both the tax and the tax due
    // are 0, and the whole advance of 150 comes back as an overpayment in roznica2.
    const RekordFormularza r = oblicz().rekord.pola;
    EXPECT_EQ(zl("1000"), k(r, "dochodl2"));
    EXPECT_EQ(Currency(), k(r, "poddoch"));
    EXPECT_EQ(Currency(), k(r, "podnal"));
    EXPECT_EQ(Currency(), k(r, "roznica1"));
    EXPECT_EQ(zl("150"), k(r, "roznica2"));
}

TEST_F(PIT40, ContractsOfMandateOnlyFillRowSixAndTheBase)
{
    // A contract paid on the last day of 2002, inside the period.
    testtax::umowa(*db, {.id = 1,
                         .wyplata = QDate(2002, 12, 31),
                         .brutto = "10000",
                         .kosztUz = "2000",
                         .podatek = "2000",
                         .skladka = "100",
                         .ubzdr = "50"});
    // Paid on 1 January 2003, outside the period, so its 99999 and 999 appear nowhere in the
    // expected figures.
    testtax::umowa(*db, {.id = 2, .wyplata = QDate(2003, 1, 1), .brutto = "99999", .podatek = "999"});
    testtax::miesiacZMaskami(*db, 2002, 5, 1, 1, 0, 0);
    testtax::wiersz(*db, 2002, 5, {.podatek = "25"}); // an advance without revenue
    // Trace: row 6 income is 10000-2000 = 8000; less deductions of 300 it gives 7700. The tax is
    // 7700*0,19-394,8 = 1068,2, and less health of 50 the tax due is 1018,2. Advances of 2000 plus
    // 25 make 2025, which exceed it by 1006,8, recorded as overpaid.
    const RekordFormularza r = oblicz().rekord.pola;
    for (const char* pole : {"prz1", "kuz1", "doch1"})
        EXPECT_EQ(Currency(), k(r, pole)) << pole;
    const std::pair<const char*, const char*> kwoty[] = {
        {"prz6", "10000"},    {"kuz6", "2000"},     {"doch6", "8000"},     {"zal6", "2000"},      {"odl1", "300"},
        {"dochodl1", "7700"}, {"dochodl2", "7700"}, {"poddoch", "1068,2"}, {"sklubzdr", "50"},    {"sklubzdrodl", "50"},
        {"podnal", "1018,2"}, {"zal1", "25"},       {"roznica1", "0"},     {"roznica2", "1006,8"}};
    for (auto [pole, kwota] : kwoty)
        EXPECT_EQ(zl(kwota), k(r, pole)) << pole;
}

TEST_F(PIT40, ABrokenFormulaLeavesTheTaxUncomputed)
{
    rokPrzykladu();
    // An unbalanced bracket makes evaluation fail: obliczony is false and the four tax boxes stay
    // zero, while the base is still filled.
    stale.WzorPodatkuG1 = "DOCH*(0,19";
    const WynikPIT40 w = oblicz();
    EXPECT_FALSE(w.obliczony);
    for (const char* pole : {"poddoch", "podnal", "roznica1", "roznica2"})
        EXPECT_EQ(Currency(), k(w.rekord.pola, pole)) << pole;
    EXPECT_EQ(zl("23163"), k(w.rekord.pola, "dochodl2"));
    // an unknown variable too; the other brackets are not evaluated
    stale.WzorPodatkuG1 = "DOCHOD*0,19";
    stale.WzorPodatkuG2 = "DOCH*(";
    EXPECT_FALSE(oblicz().obliczony);
    stale.WzorPodatkuG1 = "DOCH*0,19-394,8";
    EXPECT_TRUE(oblicz().obliczony);
}

// Setting 550: the minus components that are contributions to organisations.
TEST(SkladkiOrganizacji, CountedOncePerRowInTheMonthsTheComponentIsActive)
{
    // Standalone database; employee 7 has no other rows here, only the payroll rows below.
    auto db = testdb::full();
    // January: minus 3 active and gross; February: active, not gross; March: not active
    testtax::miesiacZMaskami(*db, 2002, 1, 1, 1, 0b100, 0b100);
    testtax::miesiacZMaskami(*db, 2002, 2, 1, 1, 0b100, 0);
    testtax::miesiacZMaskami(*db, 2002, 3, 1, 1, 0b011, 0);
    testtax::wiersz(*db, 2002, 1, {.minus = {{3, "10"}, {4, "1000"}}});
    testtax::wiersz(*db, 2002, 1, {.lista = "B", .minus = {{3, "5"}}});
    testtax::wiersz(*db, 2002, 2, {.minus = {{3, "20"}}});
    testtax::wiersz(*db, 2002, 3, {.minus = {{3, "40"}}});
    // Component 3 is listed twice in {3,3,0,0} yet each row counts once. January's 10 and 5 plus
    // February's 20 give 35. March's 40 is left out because the component is inactive there, and
    // component 4's 1000 is not in the list.
    const auto s = payroll::SumujOkresPlac(*db, 7, 2002, 1, 2002, 3, {3, 3, 0, 0});
    EXPECT_EQ(zl("35"), s.skladkiOrganizacji);
    EXPECT_EQ(zl("-15"), s.przychod); // a gross minus component still reduces the revenue
    // A list of zeros, like the default list, sums nothing.
    EXPECT_EQ(Currency(), payroll::SumujOkresPlac(*db, 7, 2002, 1, 2002, 3, {0, 0, 0, 0}).skladkiOrganizacji);
    EXPECT_EQ(Currency(), payroll::SumujOkresPlac(*db, 7, 2002, 1, 2002, 3).skladkiOrganizacji);
}

TEST_F(PIT40, ContributionsToOrganisationsLowerTheBase)
{
    rokPrzykladu();
    // akt_sm 4 sets only bit 2, the same mask as 0b100 above, marking minus component 3 active in
    // every month.
    db->exec("UPDATE PLACE SET akt_sm = 4");
    // Month tables are named PLS2002 plus the month as two digits, for example PLS200203.
    for (int m = 1; m <= 12; ++m)
        db->exec(QStringLiteral("UPDATE PLS2002%1 SET SM_3 = ?").arg(m, 2, 10, QChar('0')), {zl("10")});
    stale.OdliczeniaPIT40 = {3, 0, 0, 0};
    const RekordFormularza r = oblicz().rekord.pola;
    // Twelve months of 10 give 120 in odl2, which lowers the base from 23163 to 23043.
    EXPECT_EQ(zl("120"), k(r, "odl2"));
    EXPECT_EQ(zl("23043"), k(r, "dochodl2"));
}

// The store: the boxes as the display shows the record of the worked example.
class Zapis : public PIT40 {
protected:
    // The parent SetUp runs first, then the worked year is computed. The period's data is gathered
    // again so that its social contributions can be passed to WpiszDoBazy. p holds the boxes as
    // shown, with the year box set by hand.
    void SetUp() override
    {
        PIT40::SetUp();
        rokPrzykladu();
        wynik = oblicz();
        r = wynik.rekord.pola;
        dane = PobierzDane(*db, {7, 2002, 1, 2002, 12}, stale.OdliczeniaPIT40);
        p = kwotyPokazane(r);
        p.rok = "2002";
    }
    RekordFormularza zapisz()
    {
        // Works on a copy of r, so each call in a test starts from the computed record, not from
        // the previous save.
        RekordFormularza n = r;
        WpiszDoBazy(n, p, SkladkiSpoleczne(dane));
        return n;
    }

    WynikPIT40 wynik;
    RekordFormularza r;
    DanePIT40 dane;
    PolaPIT40 p;
};

TEST_F(Zapis, TheBoxesAsShownStoreTheSameRecord)
{
    const RekordFormularza n = zapisz();
    // A save of the boxes left as shown reproduces the computed figures.
    for (const char* pole : {"prz1", "doch1", "odl1", "dochodl1", "dochodl2", "poddoch", "podnal", "roznica1"})
        EXPECT_EQ(k(r, pole), k(n, pole)) << pole;
}

TEST_F(Zapis, AmountsTypedRecomputeIncomesBaseAndDifferences)
{
    // Unreadable text reads as zero: prz1 becomes 0, income 0-1224 = -1224 and the base -1224-5613
    // = -6837, while the tax keeps its computed value.
    p.przychod[0] = "abc";
    RekordFormularza n = zapisz();
    EXPECT_EQ(Currency(), k(n, "prz1"));
    EXPECT_EQ(zl("-1224"), k(n, "doch1"));
    EXPECT_EQ(k(r, "poddoch"), k(n, "poddoch")); // the tax waits for "Przelicz"
    EXPECT_EQ(zl("-6837"), k(n, "dochodl2"));

    p.przychod[0] = "30000,00";
    // Row 1a carries revenue only, so total revenue rises by 1000 while income and dochodl1 stay
    // as computed.
    p.przychod[1] = "1000"; // row 1a: revenue only
    n = zapisz();
    EXPECT_EQ(zl("1000"), k(n, "prz1a"));
    EXPECT_EQ(zl("23163"), k(n, "dochodl1"));
    EXPECT_EQ(ObliczSumy(r).przychod + zl("1000"), ObliczSumy(n).przychod);
    EXPECT_EQ(ObliczSumy(r).dochod, ObliczSumy(n).dochod);

    p.przychod[1] = "0";
    // On row 2 income equals revenue. dochodl1 becomes 23163+12344,50 = 35507,50; less odl2 of
    // 23163 it is 12344,50, which rounds half up to a base of 12345.
    p.przychod[2] = "12344,50"; // row 2: income = revenue
    p.g2_72 = "23163";
    n = zapisz();
    EXPECT_EQ(zl("12345"), k(n, "dochodl2"));

    // Four decimals are stored as typed; only the display rounds them, to 12,35.
    p.przychod[2] = "12,3456";
    n = zapisz();
    EXPECT_EQ(zl("12,3456"), k(n, "prz2"));
    EXPECT_EQ("12,35", PokazKwote(k(n, "prz2")));
}

TEST_F(Zapis, TheDifferencesFollowTheTaxDueAndTheAdvances)
{
    struct Przypadek {
        const char* podnal;
        const char* roznica1;
        const char* roznica2;
    };
    // The advances total 1200: 700 on row 1 and 500 on row 6.
    p.zaliczka = {"700", "0", "0", "0", "0", "500", "0", "0"};
    // A tax due of 1000 leaves 200 overpaid, 1500 leaves 300 to pay, and 1200 leaves both
    // differences at zero.
    for (const Przypadek& c :
         {Przypadek{"1000", "0", "200"}, Przypadek{"1500", "300", "0"}, Przypadek{"1200", "0", "0"}}) {
        p.h78 = c.podnal;
        const RekordFormularza n = zapisz();
        EXPECT_EQ(zl(c.roznica1), k(n, "roznica1")) << c.podnal;
        EXPECT_EQ(zl(c.roznica2), k(n, "roznica2")) << c.podnal;
    }
}

TEST_F(Zapis, MarksDatesAndTextsAsTyped)
{
    // Option index 2 marks kuzc and blanks kuza. Saves mark with a capital "X", whereas the
    // calculation writes "x".
    p.opcjaKosztu = 2;
    p.pitr = true;
    p.us = "Urząd Skarbowy Kraków-Krowodrza";
    p.rok = "abc";
    p.dataZwrotu = QDate(2003, 4, 30);
    RekordFormularza n = zapisz();
    EXPECT_EQ(" ", t(n, "kuza"));
    EXPECT_EQ("X", t(n, "kuzc"));
    EXPECT_EQ("X", t(n, "pitrtak"));
    EXPECT_EQ(" ", t(n, "pitrnie"));
    EXPECT_EQ("Urząd Skarbowy Kraków-Krowodrza", t(n, "us"));
    EXPECT_EQ("2002", t(n, "Rok")); // not a number: as it was
    EXPECT_EQ("30-04-2003", t(n, "datazwrotu"));
    // The date box was never filled here, so the save writes the field as null although the
    // computed record had a date.
    EXPECT_EQ("<Null>", t(n, "oswdatarozl"));
    // no option chosen leaves the marks
    p.opcjaKosztu = -1;
    RekordFormularza m = n;
    // An empty contribution sum is enough here, since only the marks are checked.
    WpiszDoBazy(m, p, Currency());
    EXPECT_EQ("X", t(m, "kuzc"));
}

// Two desks on one file, each opening the form for employee 7 (desk A in SetUp) and saving
// as its window does, from the record it read.
class DwaStanowiskaPIT40 : public PIT40 {
protected:
    // A database file under the temporary directory, so a second connection can open the same
    // file.
    std::unique_ptr<db::Database> baza() override { return testdb::fullFile(plik()); }
    void SetUp() override
    {
        // Checked before the parent SetUp because baza() needs plik() inside katalog.
        ASSERT_TRUE(katalog.isValid());
        PIT40::SetUp();
        rokPrzykladu();
        // Desk A computes and stores its working row first.
        oblicz();
        dane = PobierzDane(*db, {7, 2002, 1, 2002, 12}, stale.OdliczeniaPIT40);
        // The second connection opens the same file and BazaPIT40 stores desk B's own working row
        // from the same data.
        drugie = db::Database::openExisting(plik());
        BazaPIT40(*drugie, stale, wzory, {7, 2002, 1, 2002, 12}, dane, QDate(2003, 2, 10));
    }
    QString plik() const { return katalog.filePath(QStringLiteral("Welmar.mdb")); }

    // A desk's window: the record as the desk read it, its boxes as shown.
    struct Okno {
        // Not owned; it points at db or drugie, which outlive the window.
        db::Database* baza;
        RekordPIT40 rekord;
        PolaPIT40 pola;
    };
    Okno otworz(db::Database& baza) const
    {
        // The optional is dereferenced directly because SetUp has already stored a working row at
        // both desks.
        Okno o{&baza, *CzytajRoboczy(baza, "PIT40"), {}};
        const RekordFormularza& r = o.rekord.pola;
        o.pola = kwotyPokazane(r);
        o.pola.rok = t(r, "Rok");
        o.pola.us = t(r, "us");
        o.pola.imie = t(r, "oswimie");
        o.pola.naz = t(r, "oswnaz");
        o.pola.dataRozliczenia = r["oswdatarozl"].toDate();
        // Called after the boxes are filled, so what is noted is a save of the values as shown.
        pokaz(o);
        return o;
    }
    // The window notes what a save of its boxes as shown writes.
    void pokaz(Okno& o) const
    {
        // The callback writes the boxes into the record with the same contribution sum that zapisz
        // uses.
        ZapamietajPokazane(o.rekord, [&](RekordRoboczy& w) { WpiszDoBazy(w.pola, o.pola, SkladkiSpoleczne(dane)); });
    }
    // The box of an amount column.
    static QString& pole(PolaPIT40& p, const QString& kolumna)
    {
        for (std::size_t i = 0; i < PolaPrzychodu.size(); ++i)
            if (kolumna == QLatin1String(PolaPrzychodu[i]))
                return p.przychod[i];
        for (std::size_t i = 0; i < PolaZaliczki.size(); ++i)
            if (kolumna == QLatin1String(PolaZaliczki[i]))
                return p.zaliczka[i];
        EXPECT_EQ("odl2", kolumna);
        return p.g2_72;
    }
    // The desk types `wartosc` into the box of `kolumna` and saves, as its window does: the
    // window then keeps the record as stored and shows it.
    void zapisz(Okno& o, const char* kolumna, const char* wartosc) const
    {
        pole(o.pola, QString::fromLatin1(kolumna)) = QString::fromLatin1(wartosc);
        // The save works on a copy; the window takes it over only after ZapiszPIT40 returns.
        RekordPIT40 n = o.rekord;
        WpiszDoBazy(n.pola, o.pola, SkladkiSpoleczne(dane));
        db::Recordset kon;
        kon.openTable(*o.baza, "KON");
        // ZapiszPIT40 gets a copy, so the fixture's settings stay as they are for the next save
        // whatever it does with them.
        config::Stale s = stale;
        UstawieniaPIT40 u;
        // The deduction numbers are passed as text and the three formulas as they are in use, so
        // the settings part of the save writes back the current settings.
        for (std::size_t i = 0; i < u.numery.size(); ++i)
            u.numery[i] = QString::number(stale.OdliczeniaPIT40[i]);
        u.wzory = {stale.WzorPodatkuG1, stale.WzorPodatkuG2, stale.WzorPodatkuG3};
        ZapiszPIT40(*o.baza, kon, s, n, u);
        // The window then keeps the record as stored and notes it again for its next save.
        o.rekord = std::move(n);
        pokaz(o);
    }

    QTemporaryDir katalog;
    std::unique_ptr<db::Database> drugie;
    DanePIT40 dane;
};

// Each desk changes another box that the stored totals count (two income lines; two
// advances; the deduction and an income line): each desk's record holds its own box, never
// the other desk's, and the totals of its own lines; the file's table is never written.
TEST_F(DwaStanowiskaPIT40, EachDeskStoresItsOwnBoxAndTheTotalsOfItsOwnLines)
{
    struct Przypadek {
        const char *kolumnaA, *wartoscA, *kolumnaB, *wartoscB;
    };
    for (const Przypadek& c : {Przypadek{"prz1", "40000", "prz2", "1000"}, Przypadek{"zal1", "100", "zal6", "50"},
                               Przypadek{"odl2", "500", "prz3", "200"}}) {
        SCOPED_TRACE(std::string(c.kolumnaA) + " at desk A, " + c.kolumnaB + " at desk B");
        // Both windows open before either saves, so each starts from the same computed record.
        Okno a = otworz(*db), b = otworz(*drugie);
        // Both old values are read from A's record, because both desks computed the same year from
        // the same data.
        const Currency bylyA = k(a.rekord.pola, c.kolumnaA), bylyB = k(a.rekord.pola, c.kolumnaB);
        ASSERT_NO_THROW(zapisz(a, c.kolumnaA, c.wartoscA));
        EXPECT_NO_THROW(zapisz(b, c.kolumnaB, c.wartoscB));
        for (const auto& [desk, okno, moja, mojaWartosc, cudza, cudzaBylo] :
             {std::tuple{db.get(), &a, c.kolumnaA, zl(c.wartoscA), c.kolumnaB, bylyB},
              std::tuple{drugie.get(), &b, c.kolumnaB, zl(c.wartoscB), c.kolumnaA, bylyA}}) {
            SCOPED_TRACE(desk == db.get() ? "desk A" : "desk B");
            const RekordFormularza f = CzytajRoboczy(*desk, "PIT40")->pola;
            EXPECT_EQ(mojaWartosc, k(f, moja));
            EXPECT_EQ(cudzaBylo, k(f, cudza)) << "the other desk's box never reaches this desk";
            Currency dochody, zaliczki;
            for (std::size_t i = 0; i < PolaDochodu.size(); ++i) {
                dochody += k(f, PolaDochodu[i]);
                zaliczki += k(f, PolaZaliczki[i]);
            }
            // The totals are recomputed from the stored lines: dochodl1 is the sum of incomes less
            // odl1; dochodl2 is the base from it, odl2 and zwrotodl2; and the two differences come
            // from the tax due against all advances.
            EXPECT_EQ(dochody - k(f, "odl1"), k(f, "dochodl1"));
            EXPECT_EQ(PodstawaOpodatkowania(k(f, "dochodl1"), k(f, "odl2"), k(f, "zwrotodl2")), k(f, "dochodl2"));
            const Roznice d = RozniceZaliczek(k(f, "podnal"), zaliczki);
            EXPECT_EQ(d.doZaplaty, k(f, "roznica1"));
            EXPECT_EQ(d.nadplata, k(f, "roznica2"));
            for (const char* pole : {"dochodl1", "dochodl2", "roznica1", "roznica2"})
                EXPECT_EQ(k(f, pole), k(okno->rekord.pola, pole)) << pole << ": the window keeps it as stored";
        }
    }
    // A third connection counts no PIT40 rows, so neither desk's working row reached the file's
    // table.
    auto trzecie = db::Database::openExisting(plik());
    EXPECT_EQ(0, trzecie->scalar("SELECT COUNT(*) FROM PIT40").toInt()) << "the file's table is not written";
}

// With another row beside the form's every field is checked at a save: the totals a save
// stored are as read at the desk's next save.
TEST_F(DwaStanowiskaPIT40, ADeskSavingAgainTakesTheTotalsItStoredAsRead)
{
    // A second row so that the table holds more than the form's own row.
    db->exec("INSERT INTO PIT40 (Rok) VALUES (1990)");
    Okno a = otworz(*db);
    // Three saves in a row from one window; each starts from the record the previous save left in
    // the window.
    ASSERT_NO_THROW(zapisz(a, "prz1", "40000"));
    EXPECT_NO_THROW(zapisz(a, "prz2", "1000"));
    EXPECT_NO_THROW(zapisz(a, "zal1", "100"));
    const RekordFormularza f = CzytajRoboczy(*db, "PIT40")->pola;
    EXPECT_EQ(zl("100"), k(f, "zal1"));
    EXPECT_EQ(k(f, "roznica1"), k(a.rekord.pola, "roznica1"));
}

// A file whose settings table has lost its key: each row of it is told by its columns, and no
// other row held a setting's values when a desk read it, so a setting left as shown is
// written only where still as read, never refused: both desks store their boxes.
TEST_F(DwaStanowiskaPIT40, WithTheSettingsTableWithoutItsKeyBothDesksStore)
{
    // as an older program left it: the table made again without its key and its index
    db->exec("CREATE TABLE KON_BEZ (Num SHORT, Wart MEMO TEXT)");
    // Copying in rowid order, dropping the original and renaming the copy leaves KON with the same
    // rows but no key or index.
    db->exec("INSERT INTO KON_BEZ SELECT Num, Wart FROM KON ORDER BY rowid");
    db->exec("DROP TABLE KON");
    db->exec("ALTER TABLE KON_BEZ RENAME TO KON");
    ASSERT_EQ(0, db->scalar("SELECT count(*) FROM pragma_index_list('KON')").toInt());
    Okno a = otworz(*db), b = otworz(*drugie);
    ASSERT_NO_THROW(zapisz(a, "prz1", "40000"));
    EXPECT_NO_THROW(zapisz(b, "zal1", "100"));
    EXPECT_EQ(zl("40000"), k(CzytajRoboczy(*db, "PIT40")->pola, "prz1"));
    EXPECT_EQ(zl("100"), k(CzytajRoboczy(*drugie, "PIT40")->pola, "zal1"));
    // After both desks saved, the deduction setting 550 is still a single row.
    EXPECT_EQ(1, db->scalar("SELECT count(*) FROM KON WHERE Num = 550").toInt());
}

TEST(NumerPotracenia, ANumberFromZeroToFifteenElseZero)
{
    // Accepted numbers run from 0 to 15. "2,6" and "15,9" show that only the whole part before the
    // comma is taken, and " 7 " shows surrounding spaces are ignored; 16, negatives, letters and
    // empty text give 0.
    const std::pair<const char*, int> przypadki[] = {{"3", 3},   {"16", 0},  {"-2", 0}, {"x", 0},   {"", 0},
                                                     {"2,6", 2}, {"15", 15}, {"0", 0},  {" 7 ", 7}, {"15,9", 15}};
    for (auto [tekst, numer] : przypadki)
        EXPECT_EQ(numer, NumerPotracenia(QString::fromUtf8(tekst))) << tekst;
}

TEST(UstawieniaPIT40, DeductionNumbersAndFormulasGoToTheTableAndToMemory)
{
    auto db = testdb::full();
    db::Recordset kon;
    kon.openTable(*db, "KON");
    config::Stale s;
    ustawDomyslne(s);
    // The "+0" padding brings the formula to exactly 60 characters, the longest accepted.
    const QString wzor60 = "DOCH*0,190-394,8" + QString("+0").repeated(22);
    ASSERT_EQ(60, wzor60.size());
    // The numbers 16, -2 and "x" become 0. A formula of 61 characters is refused, so bracket 3
    // keeps the one in use.
    ZapiszUstawieniaPIT40(kon, s, {{"3", "16", "-2", "x"}, {"doch*0,18", wzor60, wzor60 + "1"}});
    EXPECT_EQ((std::array<std::int16_t, 4>{3, 0, 0, 0}), s.OdliczeniaPIT40);
    EXPECT_EQ("doch*0,18", s.WzorPodatkuG1);
    EXPECT_EQ(wzor60, s.WzorPodatkuG2);
    EXPECT_EQ("14120,96+((DOCH-59248)*0,4)", s.WzorPodatkuG3); // 61 characters: the one in use stays
    // Row 550 holds the deduction numbers joined with commas; rows 551 to 553 hold the three
    // formulas.
    auto wart = [&db](int num) { return db->scalar("SELECT Wart FROM KON WHERE Num = ?", {num}).toText(); };
    EXPECT_EQ("3,0,0,0", wart(550));
    EXPECT_EQ("doch*0,18", wart(551));
    EXPECT_EQ(wzor60, wart(552));
    EXPECT_EQ("14120,96+((DOCH-59248)*0,4)", wart(553));
    EXPECT_FALSE(WzorPodatku(wzor60 + "1").has_value());
    // Trailing spaces are not counted toward the limit: 62 characters ending in two spaces are
    // accepted and returned as given.
    EXPECT_EQ(wzor60 + "  ", WzorPodatku(wzor60 + "  "));
}

} // namespace
