/*
 * Tests the payroll list's helpers. Pure functions come first: rules that rewrite typed box text,
 * the days-of-month check, captions and date texts, and the component-in-use tables. Then, on
 * month 03.2002 built in memory, come the routines that position four shared recordsets on one
 * employee's rows, sum his panel and store his edits. In the WierszeListy cases, rows are inserted
 * with wiersz before otworz opens the recordsets, and each store writes only where the recordsets
 * stand and only while the month is unlocked.
 */
#include "payroll/ListaPlac.h"

#include "Miesiace.h"
#include "db/DataError.h"
#include "db/SharedRecordsets.h"
#include "support/ZablokowanyMiesiac.h"
#include "payroll/MiesiacPlac.h"

#include <QDate>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace payroll;

// ---- box rules ---------------------------------------------------------------------------

struct Regula {
    // The case's name serves as its test name (it must be unique and a valid identifier) and as
    // its printed form.
    const char* nazwa;
    // The rule under test; the wrappers below give each rule this one signature.
    std::function<QString(const QString&)> f;
    QString wejscie;
    QString wynik;
};
// Lets gtest print a failing case by its name rather than by the bytes of the struct.
void PrintTo(const Regula& r, std::ostream* os) { *os << r.nazwa; }

class RegulyPol : public ::testing::TestWithParam<Regula> {};

TEST_P(RegulyPol, RewriteTheTypedText) { EXPECT_EQ(GetParam().wynik, GetParam().f(GetParam().wejscie)); }

const auto ilosc = [](const QString& t) { return NormalizujIlosc(t); };
const auto kwota = [](const QString& t) { return NormalizujKwote(t); };
const auto paczka = [](const QString& t) { return NormalizujPaczke(t); };
const auto wyslane = [](const QString& t) { return NormalizujWyslane(t); };
// An invalid date becomes the text "Null", so the empty input can be compared as text like every
// other case.
const auto data = [](const QString& t) {
    const QDate d = DataOkresu(t);
    return d.isValid() ? d.toString(Qt::ISODate) : QStringLiteral("Null");
};

// The cases fix these conventions: amounts take a comma, and a point makes the text no number
// (0,00). Rounding happens once, half to even (0,125 gives 0,12). A package is a whole number from
// 0 to 99. Dates carry over: day 31 of April becomes 1 May, day 0 becomes the last day of the
// month before, and month 13 becomes January of the next year.
INSTANTIATE_TEST_SUITE_P(
    Cases, RegulyPol,
    ::testing::Values(
        Regula{"CountLeadingZero", ilosc, "07", "7"}, Regula{"CountWithWord", ilosc, "12 dni", "12"},
        Regula{"CountLetters", ilosc, "abc", "0"}, Regula{"CountEmpty", ilosc, "", "0"},
        Regula{"CountDecimalPoint", ilosc, "2.5", "2,5"}, Regula{"AmountDecimalComma", kwota, "12,5", "12,50"},
        Regula{"AmountLetters", kwota, "abc", "0,00"}, Regula{"AmountPointIsNoNumber", kwota, "12.5", "0,00"},
        Regula{"AmountRoundedOnceHalfEven", kwota, "0,125", "0,12"}, Regula{"AmountNegative", kwota, "-3", "-3,00"},
        Regula{"PackageLeadingZero", paczka, "07", "7"}, Regula{"PackageTop", paczka, "99", "99"},
        Regula{"PackageAboveRange", paczka, "100", "0"}, Regula{"PackageNegative", paczka, "-1", "0"},
        Regula{"PackageFraction", paczka, "2,5", "0"}, Regula{"PackageLetters", paczka, "x", "0"},
        Regula{"SentLowerT", wyslane, "t", "T"}, Regula{"SentOther", wyslane, "x", "N"},
        Regula{"SentEmpty", wyslane, "", "N"}, Regula{"DateCarriedIntoMay", data, "31/04/2002", "2002-05-01"},
        Regula{"DatePlain", data, "05/03/2002", "2002-03-05"},
        Regula{"DateDayZeroIsPreviousMonthEnd", data, "00/03/2002", "2002-02-28"},
        Regula{"DateMonth13", data, "01/13/2002", "2003-01-01"}, Regula{"DateEmptyIsNull", data, "", "Null"}),
    [](const ::testing::TestParamInfo<Regula>& i) { return std::string(i.param.nazwa); });

TEST(DniMiesiacaListy, MustAddUpToTheDaysOfTheMonth)
{
    // April 2002 has 30 days; Saturdays and Sundays are not part of the sum.
    EXPECT_TRUE(DniZgodne(2002, 4, "21", "0", "0", "9"));
    EXPECT_FALSE(DniZgodne(2002, 4, "21", "0", "0", "8"));
    // Points are read as decimal separators: 20,5 + 1 + 0 + 8,5 = 30, the days of April.
    EXPECT_TRUE(DniZgodne(2002, 4, "20.5", "1", "0", "8.5"));
    EXPECT_TRUE(DniZgodne(2002, 2, "20", "0", "0", "8"));
    // Entries are read as counts are: 1 + 2 + 0 ("") + 0 ("abc") + 4 ("4 dni") + 0 + 0 = 7.
    EXPECT_EQ("7", CzasNaUrlopie({"1", "2", "", "abc", "4 dni", "0", "0"}));
}

TEST(TekstyListy, CaptionsAndPeriodDates)
{
    // The blank symbol " " drops the parenthesised list name, and a locked month appends the
    // suffix.
    EXPECT_EQ("Lista plac (A) za miesiąc 03.2002", TytulListy(2002, 3, "A", false));
    EXPECT_EQ("Lista plac za miesiąc 11.2002 - MIESIĄC ZABLOKOWANY", TytulListy(2002, 11, " ", true));
    EXPECT_EQ("05/03/2002", TekstDatyOkresu(QDate(2002, 3, 5)));
    EXPECT_EQ("", TekstDatyOkresu(QDate()));
    // Each flag gives its letter or a space, with no separators, so the text is always three
    // characters.
    EXPECT_EQ("B U", TekstBZU({true, false, true}));
    EXPECT_EQ("   ", TekstBZU({false, false, false}));
}

TEST(SkladnikiListy, MinusComponent15IsBit14AndALockedMonthUsesItsCopy)
{
    Skladniki d;
    SkladnikiMiesiaca m;
    d.AktSm[15] = true;
    TabeleSkladnikow t;
    // The last mask is 16384 = 2^14, the bit that switches minus component 15 on for him.
    Pobierz_Akt(t, false, d, m, 0, 16384);
    EXPECT_TRUE(t.wUzyciuSM(15));
    EXPECT_FALSE(t.wUzyciuSM(14));
    // locked: the definitions do not count, the month's copy does
    Pobierz_Akt(t, true, d, m, 0, 16384);
    EXPECT_FALSE(t.wUzyciuSM(15));
    m.AktSmMies[15] = true;
    m.NazSmMies[15] = QStringLiteral("Zaliczka");
    Pobierz_Akt(t, true, d, m, 0, 16384);
    EXPECT_TRUE(t.wUzyciuSM(15));
    const auto nazwy = NazwySkladnikow(t, true, d, m);
    // The month's copy also supplies the name, found at index 45 after the plus components.
    EXPECT_EQ("Zaliczka", nazwy[45]);
}

// ---- the month's rows --------------------------------------------------------------------

class WierszeListy : public testpayroll::MiesiaceTest {
protected:
    void SetUp() override
    {
        MiesiaceTest::SetUp();
        // ASSERT stops the test here if the month cannot be created, since every later query needs
        // its tables.
        ASSERT_EQ(MiesiacStatus::Gotowe, utworz(2002, 3).status);
    }
    // A row of employee `nr` on `lista` in each of the tables named (all four by default).
    void wiersz(int nr, const char* lista, QStringList tabele = {"PLA", "PLB", "PLS", "PLD"})
    {
        // Only PRC_ID and LISTA are filled, so every other column starts NULL.
        for (const QString& t : tabele)
            db->exec(QStringLiteral("INSERT INTO %1 (PRC_ID, LISTA) VALUES (?, ?)").arg(t + QStringLiteral("200203")),
                     {nr, QString::fromLatin1(lista)});
    }
    // Opens the four month tables sorted by (PRC_ID, LISTA) and the month header. It runs after
    // the rows are inserted.
    void otworz()
    {
        for (auto [r, t] : {std::pair{&rs.rsPLA, "PLA"}, {&rs.rsPLB, "PLB"}, {&rs.rsPLS, "PLS"}, {&rs.rsPLD, "PLD"}}) {
            r->openTable(*db, QString::fromLatin1(t) + QStringLiteral("200203"));
            r->setSort(QStringLiteral("PRC_ID, LISTA"));
        }
        rs.rsPLACE.openTable(*db, QStringLiteral("PLACE"));
    }
    // The recordsets that the tested routines move and read.
    db::SharedRecordsets rs;
};

TEST_F(WierszeListy, AreFoundByTheExactKeyAndTheFirstMissingTableIsNamed)
{
    wiersz(1, "a");
    wiersz(1, "A", {"PLA", "PLB"});
    wiersz(2, "A");
    db->exec(QStringLiteral("UPDATE PLS200203 SET SP_1 = ? WHERE PRC_ID = 2"), {Currency::fromUnits(1)});
    wiersz(2, "A", {"PLS"}); // a second row of the same key: the first one is used
    otworz();

    // The key is compared with case: "a" is found in all four tables, and PLS stands on the "a"
    // row.
    EXPECT_EQ(std::nullopt, UstawNaWierszach(rs, "a", 1));
    EXPECT_EQ("a", rs.rsPLS.text("LISTA"));
    // PLS is the first table lacking an "A" row for employee 1, and the search stops there.
    EXPECT_EQ(std::optional<QString>("PLS"), UstawNaWierszach(rs, "A", 1));
    EXPECT_TRUE(rs.rsPLD.onRow()) << "PLD is not searched after PLS failed";
    EXPECT_EQ(std::optional<QString>("PLA"), UstawNaWierszach(rs, "B", 1));
    EXPECT_EQ(std::nullopt, UstawNaWierszach(rs, "A", 2));
    // The first of the two duplicate PLS rows is the one updated to 1,00, so that row is the one
    // used.
    EXPECT_EQ("1,00", rs.rsPLS.money("SP_1").toString());

    int ile = 0;
    const auto a = PozycjeListy(rs.rsPLA, "A", ile);
    EXPECT_EQ(3, ile);
    ASSERT_EQ(2u, a.size());
    EXPECT_EQ("001", a[0].nr);
    // ListaIstnieje, unlike UstawNaWierszach, treats "a" as present and "b" as absent in PLA.
    EXPECT_TRUE(ListaIstnieje(rs.rsPLA, "a"));
    EXPECT_FALSE(ListaIstnieje(rs.rsPLA, "b"));
}

TEST_F(WierszeListy, ThePanelSumsOnlyComponentsInUseThatAreNotPartOfGross)
{
    wiersz(1, "A");
    db->exec(QStringLiteral("UPDATE PLS200203 SET SP_1 = ?, SP_2 = ?, SP_3 = ?, SM_1 = ?"),
             {Currency::fromUnits(100), Currency::fromUnits(30), Currency::fromUnits(500), Currency::fromUnits(4)});
    db->exec(QStringLiteral("UPDATE PLA200203 SET ST_PD = 19, DODATKI = 1"));
    db->exec(QStringLiteral("UPDATE PLB200203 SET WSK_UBZDR = ?, WYS_MCS = 't'"), {Currency::parse(u"7,75").value()});
    db->exec(QStringLiteral("UPDATE PLD200203 SET SOD_1 = '2002-03-05'"));
    otworz();
    ASSERT_EQ(std::nullopt, UstawNaWierszach(rs, "A", 1));

    TabeleSkladnikow t;
    for (int n : {1, 2, 3})
        t.AktywneSP[n] = {true, n != 3}; // component 3 is not assigned to him
    t.FlagiSP[1] = {true, true, true};
    t.FlagiSP[3] = {false, false, false};
    t.AktywneSM[1] = {true, true};
    const PanelPracownika p = Wypisz_daneP(rs, t, true, false);
    // Only SP_2 counts: SP_1 is flagged as part of gross, and SP_3 is not assigned.
    EXPECT_EQ("30,00", p.dodatki.toString());
    EXPECT_EQ("4,00", p.potracenia.toString());
    // The difference of the panel's sums: 30,00 - 4,00 = 26,00.
    EXPECT_EQ("26,00", p.teksty.value("txtDodPotr"));
    EXPECT_EQ("Podatek 19%", p.teksty.value("labPodatek"));
    EXPECT_EQ("7,75%:", p.teksty.value("labUZPO"));
    EXPECT_EQ("7,75%:", p.teksty.value("labUZNA"));
    EXPECT_EQ("T", p.teksty.value("txtWyslaneMCS"));
    EXPECT_EQ("05/03/2002", p.teksty.value("txtDataPocz_1"));
    EXPECT_EQ("", p.teksty.value("txtDataKonc_1"));
    EXPECT_EQ("500,00", p.teksty.value("txtPlus_3")) << "shown, though not in use";
    EXPECT_FALSE(p.plusWlaczone[3]);
    EXPECT_FALSE(p.teksty.contains("txtImie")) << "a Null column leaves the cleared box";

    // The stored DODATKI of 1 differs from 30, so the first call writes. The second finds equal
    // values and writes nothing.
    EXPECT_EQ(ZapisDodatkow::Zapisane, ZapiszDodatki(*db, rs, p.dodatki, p.potracenia));
    EXPECT_EQ(ZapisDodatkow::Pominiete, ZapiszDodatki(*db, rs, p.dodatki, p.potracenia))
        << "unchanged: nothing written";
    // Amounts are stored scaled by 10000, hence the division to read whole units.
    EXPECT_EQ(QStringList{"30|4"},
              testpayroll::wiersze(*db, "SELECT DODATKI / 10000, POTRACENIA / 10000 FROM PLA200203"));
}

TEST_F(WierszeListy, StoresWriteTheShownEmployeesComponentsInUseAndNothingInALockedMonth)
{
    wiersz(1, "A");
    wiersz(2, "A");
    otworz();
    ASSERT_EQ(std::nullopt, UstawNaWierszach(rs, "A", 2));
    TabeleSkladnikow t;
    t.AktywneSP[1] = {true, true};
    t.AktywneSP[2] = {true, false};
    // Plus boxes use indices 1 to 30 and minus boxes 1 to 15. Index 0 is never used.
    std::array<QString, 31> plus;
    plus[1] = "12,50";
    plus[2] = "99";
    std::array<QString, 16> minus;
    ASSERT_TRUE(WpiszSK(*db, rs, t, plus, minus));
    std::array<QString, 31> od, do_;
    od[1] = "31/04/2002";
    do_[1] = "";
    ASSERT_TRUE(WpiszDatyGr(*db, rs, t, od, do_));
    ASSERT_TRUE(ZapiszPaczke(*db, rs, "7"));
    ASSERT_TRUE(ZapiszWyslane(*db, rs, "t"));
    // Employee 1 stays untouched. For employee 2, the unassigned SP_2 is not written, "31/04/2002"
    // is stored as 1 May, and the empty end date is stored as NULL.
    EXPECT_EQ((QStringList{"1|NULL|NULL|NULL|NULL|NULL|NULL", "2|12,5|NULL|01-05-2002|NULL|7|T"}),
              testpayroll::wiersze(*db, "SELECT s.PRC_ID, s.SP_1, s.SP_2, d.SOD_1, d.SDO_1, b.PACZKA, b.WYS_MCS "
                                        "FROM PLS200203 s JOIN PLD200203 d ON d.PRC_ID = s.PRC_ID "
                                        "JOIN PLB200203 b ON b.PRC_ID = s.PRC_ID ORDER BY s.PRC_ID"));

    // PLB no longer on the shown key: nothing is written there.
    rs.rsPLB.moveFirst();
    EXPECT_FALSE(ZapiszPaczke(*db, rs, "9"));

    // A locked month is read-only: each store reads the lock in the file (locked at another
    // desk, rsPLACE as read still open) and says the month is locked.
    db->exec(QStringLiteral("UPDATE PLACE SET akc = 'T'"));
    // The recordsets are put back on employee 2, so the lock is the only reason any store can
    // refuse.
    ASSERT_EQ(std::nullopt, UstawNaWierszach(rs, "A", 2));
    plus[1] = "1";
    testsupport::oczekujBlokady([&] { WpiszSK(*db, rs, t, plus, minus); }, QStringLiteral("03.2002"));
    testsupport::oczekujBlokady([&] { WpiszDatyGr(*db, rs, t, od, do_); }, QStringLiteral("03.2002"));
    testsupport::oczekujBlokady([&] { ZapiszWyslane(*db, rs, "N"); }, QStringLiteral("03.2002"));
    // This store returns a status instead of raising the lock.
    EXPECT_EQ(ZapisDodatkow::MiesiacZablokowany, ZapiszDodatki(*db, rs, Currency::fromUnits(1), Currency()))
        << "nobody's edit: no box, the lock told";
    EXPECT_FALSE(ZapiszSumy(*db, rs.rsPLACE, 2002, 3));
    // Nothing stored before the lock has changed.
    EXPECT_EQ(QStringList{"12,5|T"},
              testpayroll::wiersze(*db, "SELECT s.SP_1, b.WYS_MCS FROM PLS200203 s JOIN PLB200203 b "
                                        "ON b.PRC_ID = s.PRC_ID WHERE s.PRC_ID = 2"));
}

} // namespace
