/*
 * Checks the payroll computation steps one at a time on hand-built rows. WyliczPodstawy sums the
 * counted components into Sumy and the row's gross. WyliczSkladki, WyliczNetto and WyliczUbzdr
 * derive contributions, net pay and health insurance. WyliczPodatek computes the tax advance, and
 * Dowyplaty the amount to pay. Each step reads row fields that earlier steps fill, so the tests
 * set those fields directly instead of running the chain. Questions and warnings go through
 * scripted dialogs, and a call with its batch flag set asks once or not at all.
 */
#include "payroll/calc/Wyliczenia.h"

#include "config/Katalog.h"
#include "config/Stale.h"
#include "payroll/ListaPlac.h"
#include "support/Kwoty.h"
#include "support/ScriptedDialogsGTest.h"

#include <gtest/gtest.h>

namespace {

using payroll::DaneDoWyliczen;
using payroll::DochodRoku;
using payroll::Sumy;
using payroll::TabeleSkladnikow;
using payroll::WierszPlacy;

using testsupport::zl;

// The settings at their catalogue defaults.
config::Stale domyslne()
{
    // The rates and thresholds the tests rely on come from these defaults. Examples are 19% in
    // group 1, the 28624 threshold and the 36,35 relief.
    config::Stale s;
    config::UstawDomyslne(s, QString());
    return s;
}

// The flags of a caption: "B U" -> {B, no Z, U}.
std::array<bool, 3> flagi(const char* bzu) { return {bzu[0] == 'B', bzu[1] == 'Z', bzu[2] == 'U'}; }

class WyliczeniaTest : public testsupport::DialogsTest {
protected:
    // Each test starts from fresh defaults, so a setting changed in one test does not reach
    // another.
    config::Stale stale = domyslne();
};

// --- gross pay and bases

struct PrzypadekSkladnika {
    // kwota is the component's amount and wsk_ubr the grossing-up rate of the health base. The
    // last four fields are the expected SumaBrutto, SumaDodPotr, PodstawaZUS and PodstawaUbzdr.
    const char* nazwa;
    bool minus;
    const char* bzu;
    const char* kwota;
    const char* wsk_ubr;
    const char *brutto, *dodPotr, *zus, *ubzdr;
};
// Names each case by nazwa in googletest's output.
void PrintTo(const PrzypadekSkladnika& p, std::ostream* os) { *os << p.nazwa; }

class PodstawyTest : public ::testing::TestWithParam<PrzypadekSkladnika> {};

TEST_P(PodstawyTest, OneCountedComponentGoesIntoTheSumsItsFlagsName)
{
    // A minus case puts its component in SM slot 4, and a plus case in SP slot 7. The pair {true,
    // true} marks it both active on the list and held by the employee.
    const auto& p = GetParam();
    TabeleSkladnikow sk;
    WierszPlacy w;
    w.wsk_ubr = zl(p.wsk_ubr);
    // Worked cases: "B U" 1000 at wsk_ubr 110 gives a health base of 1100, while "BZU" gives the
    // plain 1000. Without B, the amount goes to SumaDodPotr. A health-only 12,345 rounds half to
    // even to 12,34, and 12,355 rounds to 12,36.
    if (p.minus) {
        sk.AktywneSM[4] = {true, true};
        sk.FlagiSM[4] = flagi(p.bzu);
        w.SM[4] = zl(p.kwota);
    } else {
        sk.AktywneSP[7] = {true, true};
        sk.FlagiSP[7] = flagi(p.bzu);
        w.SP[7] = zl(p.kwota);
    }
    testsupport::GTestDialogs d;
    const Sumy s = payroll::WyliczPodstawy(sk, w, d, false);
    EXPECT_EQ(zl(p.brutto), s.SumaBrutto);
    EXPECT_EQ(zl(p.dodPotr), s.SumaDodPotr);
    EXPECT_EQ(zl(p.zus), s.PodstawaZUS);
    EXPECT_EQ(zl(p.ubzdr), s.PodstawaUbzdr);
    // The row's Brutto is SumaBrutto rounded to two places.
    EXPECT_EQ(zl(p.brutto).roundTo(2), w.Brutto);
}

INSTANTIATE_TEST_SUITE_P(
    Przypadki, PodstawyTest,
    ::testing::Values(
        PrzypadekSkladnika{"GrossAndHealthGrossedUp", false, "B U", "1000", "110", "1000", "0", "0", "1100"},
        PrzypadekSkladnika{"AllThreeAtThePlainAmount", false, "BZU", "1000", "110", "1000", "0", "1000", "1000"},
        PrzypadekSkladnika{"HealthOnlyRoundedDownToEven", false, "  U", "12,345", "100", "0", "12,345", "0", "12,34"},
        PrzypadekSkladnika{"HealthOnlyRoundedUpToEven", false, "  U", "12,355", "100", "0", "12,355", "0", "12,36"},
        PrzypadekSkladnika{"NoFlagIsAnAdditionOnly", false, "   ", "80", "100", "0", "80", "0", "0"},
        PrzypadekSkladnika{"SocialWithoutGross", false, " Z ", "50", "100", "0", "50", "50", "0"},
        PrzypadekSkladnika{"MinusInGrossLowersIt", true, "BZU", "200", "100", "-200", "0", "-200", "-200"},
        PrzypadekSkladnika{"MinusOutsideGrossIsADeduction", true, "   ", "30", "100", "0", "-30", "0", "0"}),
    [](const auto& i) { return std::string(i.param.nazwa); });

TEST_F(WyliczeniaTest, AComponentCountsOnlyWhenActiveOnTheListAndHeldByTheEmployee)
{
    TabeleSkladnikow sk;
    WierszPlacy w;
    w.wsk_ubr = zl("100");
    // Only component 3 has both halves of its pair set. The sums therefore hold its 100 alone, and
    // components 1 and 2 add nothing.
    sk.AktywneSP[1] = {true, false};
    sk.AktywneSP[2] = {false, true};
    sk.AktywneSP[3] = {true, true};
    for (int i = 1; i <= 3; ++i) {
        sk.FlagiSP[i] = flagi("BZU");
        w.SP[i] = zl("100");
    }
    const Sumy s = payroll::WyliczPodstawy(sk, w, dialogs, false);
    EXPECT_EQ((Sumy{zl("100"), Currency(), zl("100"), zl("100")}), s);
}

// A plus component of 1000.00 in both bases, PPE 300.00 over zus_ppe 200.00.
class PpeTest : public WyliczeniaTest {
protected:
    // PPE exceeds zus_ppe by 100, which makes WyliczPodstawy ask the question in Pytanie when not
    // in batch.
    PpeTest()
    {
        sk.AktywneSP[1] = {true, true};
        sk.FlagiSP[1] = flagi("BZU");
        w.SP[1] = zl("1000");
        w.wsk_ubr = zl("100");
        w.PPE = zl("300");
        w.zus_ppe = zl("200");
    }
    static constexpr const char* Pytanie = "Kwota odpisu w ramach PPE jest większa od średniej. Czy zwiększyć podstawę "
                                           "do ZUS o różnicę między kwotą odpisu a średnią ?";
    TabeleSkladnikow sk;
    WierszPlacy w;
};

TEST_F(PpeTest, NoLeavesBothBasesBelowTheSumsByTheExcess)
{
    dialogs.expectQuestion(QString::fromUtf8(Pytanie), false);
    const Sumy s = payroll::WyliczPodstawy(sk, w, dialogs, false);
    // Answering no takes the 100 excess off both bases, 1000 − 100 = 900, and zus_ppe stays 200.
    EXPECT_EQ(zl("900"), s.PodstawaZUS);
    EXPECT_EQ(zl("900"), s.PodstawaUbzdr);
    EXPECT_EQ(zl("200"), w.zus_ppe);
}

TEST_F(PpeTest, YesAndTheBatchRaiseTheAmountInTheBases)
{
    dialogs.expectQuestion(QString::fromUtf8(Pytanie), true);
    // The copy lets the same row be computed once interactively and once in batch. Only one answer
    // is queued, so the batch call must not ask.
    WierszPlacy wsadowy = w;
    const Sumy tak = payroll::WyliczPodstawy(sk, w, dialogs, false);
    const Sumy wsad = payroll::WyliczPodstawy(sk, wsadowy, dialogs, true); // asks nothing
    for (const auto& [s, wiersz] : {std::pair{tak, w}, std::pair{wsad, wsadowy}}) {
        // Yes, or batch, raises zus_ppe to the PPE amount, and both bases stay at the full 1000.
        EXPECT_EQ(zl("300"), wiersz.zus_ppe);
        EXPECT_EQ(zl("1000"), s.PodstawaZUS);
        EXPECT_EQ(zl("1000"), s.PodstawaUbzdr);
    }
}

// --- contributions, net, health

TEST_F(WyliczeniaTest, ContributionsAreTheRatesOfTheSocialBaseRoundedToTheGrosz)
{
    WierszPlacy w;
    w.wsk_feprc = zl("9,76");
    w.wsk_frprc = zl("6,5");
    w.wsk_fcprc = zl("2,45");
    w.ST_SKL_FP = zl("2,45");
    w.ST_SKLFGSP = zl("0,15");
    Sumy s;
    s.PodstawaZUS = zl("3000");
    payroll::WyliczSkladki(s, stale, w);
    // 3000 at 9,76% is 292,80, at 6,5% it is 195, and at 2,45% it is 73,50. The payer's 6, 36 and
    // 66 come from default rates of 0,2%, 1,2% and 2,2%, which are also copied into the WSK_
    // fields.
    EXPECT_EQ(zl("292,80"), w.Feprc);
    EXPECT_EQ(zl("195"), w.Frprc);
    EXPECT_EQ(zl("73,50"), w.FcPrc);
    EXPECT_EQ(zl("6"), w.Feprd);
    EXPECT_EQ(zl("36"), w.Frprd);
    EXPECT_EQ(zl("66"), w.fwprd);
    EXPECT_EQ(zl("73,50"), w.skl_fp);
    EXPECT_EQ(zl("4,50"), w.skl_fgsp);
    EXPECT_EQ((std::array{zl("0,2"), zl("1,2"), zl("2,2")}), (std::array{w.WSK_FEPRD, w.WSK_FRPRD, w.WSK_FWPRD}));

    // A negative base is not clamped: −1000 at 9,76% gives −97,60.
    s.PodstawaZUS = zl("-1000");
    payroll::WyliczSkladki(s, stale, w);
    EXPECT_EQ(zl("-97,60"), w.Feprc);
}

TEST_F(WyliczeniaTest, NetIsGrossLessContributionsAndCostsNeverBelowZero)
{
    WierszPlacy w;
    w.Brutto = zl("1000");
    w.Feprc = zl("97,60");
    w.Frprc = zl("65");
    w.FcPrc = zl("24,50");
    w.Kup = zl("102,25");
    payroll::WyliczNetto(w);
    // 1000 − 97,60 − 65 − 24,50 − 102,25 = 710,65.
    EXPECT_EQ(zl("710,65"), w.Netto);
    // Costs of 900 drive the difference below zero, and net is then set to zero.
    w.Kup = zl("900");
    payroll::WyliczNetto(w);
    EXPECT_EQ(Currency(), w.Netto);
}

TEST_F(WyliczeniaTest, HealthInsuranceDueIsTheRateOfTheBaseLessContributionsNeverNegative)
{
    WierszPlacy w;
    w.Feprc = zl("292,80");
    w.Frprc = zl("195");
    w.FcPrc = zl("73,20");
    w.wsk_ubzdr = zl("7,75");
    Sumy s;
    s.PodstawaUbzdr = zl("3000");
    payroll::WyliczUbzdr(s, w);
    // 3000 − 292,80 − 195 − 73,20 = 2439,00. At 7,75% that is 189,0225, kept as 189,02.
    EXPECT_EQ(zl("189,02"), w.ubzdr_nal);
    // 500 is below the 561,00 of contributions, so the due is zero rather than negative.
    s.PodstawaUbzdr = zl("500");
    payroll::WyliczUbzdr(s, w);
    EXPECT_EQ(Currency(), w.ubzdr_nal);
}

// The grossed-up health base, the health insurance due and the tax on income: the product
// held to four decimals first, then ÷ 100 to two, half to even at both steps.
enum class Etap { Podstawa, Ubzdr, Podatek };
struct PrzypadekIloczynu {
    const char* nazwa;
    Etap etap;
    const char* kwota;  // the component ("B U"), the health base or the tax base
    const char* stawka; // wsk_ubr, wsk_ubzdr or the tax rate
    const char* wynik;  // PodstawaUbzdr, ubzdr_nal or pod_doch
};
void PrintTo(const PrzypadekIloczynu& p, std::ostream* os) { *os << p.nazwa; }

class IloczynTest : public ::testing::TestWithParam<PrzypadekIloczynu> {};

TEST_P(IloczynTest, TheProductIsAnAmountOfFourDecimalsBeforeTheHundredth)
{
    const auto& c = GetParam();
    testsupport::GTestDialogs d;
    WierszPlacy w;
    Currency wynik;
    // Each stage feeds kwota and stawka into its own step and reads back one result. The tax stage
    // uses group 1, a four-decimal base and an empty income for the year.
    switch (c.etap) {
    case Etap::Podstawa: {
        TabeleSkladnikow sk;
        sk.AktywneSP[1] = {true, true};
        sk.FlagiSP[1] = flagi("B U");
        w.SP[1] = zl(c.kwota);
        w.wsk_ubr = zl(c.stawka);
        wynik = payroll::WyliczPodstawy(sk, w, d, false).PodstawaUbzdr;
        break;
    }
    case Etap::Ubzdr: {
        Sumy s;
        s.PodstawaUbzdr = zl(c.kwota);
        w.wsk_ubzdr = zl(c.stawka);
        payroll::WyliczUbzdr(s, w);
        wynik = w.ubzdr_nal;
        break;
    }
    case Etap::Podatek: {
        config::Stale st = domyslne();
        st.ZaokPod = 4; // the tax base kept to four decimals
        st.PodatekG1 = zl(c.stawka);
        DaneDoWyliczen p;
        p.gr_pod = 1;
        w.Netto = zl(c.kwota);
        payroll::WyliczPodatek(
            w, p, st, [] { return DochodRoku{}; }, d, false);
        wynik = w.pod_doch;
        break;
    }
    }
    EXPECT_EQ(zl(c.wynik), wynik);
}

INSTANTIATE_TEST_SUITE_P(
    Przypadki, IloczynTest,
    ::testing::Values(
        // 7759,49995 held as 7759,5000
        PrzypadekIloczynu{"HealthDueHalfOfTheFifthDecimalGoesUp", Etap::Ubzdr, "1001,2258", "7,75", "77,60"},
        // 7768,500025 held as 7768,5000, whose half cent goes to the even 77,68
        PrzypadekIloczynu{"HealthDueHalfCentToEvenDown", Etap::Ubzdr, "1002,3871", "7,75", "77,68"},
        // 8283,49995 and 8282,50005, both held at the half
        PrzypadekIloczynu{"HealthDueAtHigherRateUp", Etap::Ubzdr, "1004,0606", "8,25", "82,84"},
        PrzypadekIloczynu{"HealthDueAtHigherRateDown", Etap::Ubzdr, "1003,9394", "8,25", "82,82"},
        // 125716,50005 held as 125716,5000
        PrzypadekIloczynu{"GrossedUpHealthBase", Etap::Podstawa, "1001,7251", "125,5", "1257,16"},
        // 37031,49995 held as 37031,5000
        PrzypadekIloczynu{"TaxOnIncome", Etap::Podatek, "2001,7027", "18,5", "370,32"}),
    [](const auto& i) { return std::string(i.param.nazwa); });

TEST_F(WyliczeniaTest, CostsAndReliefFollowTheEmployeesFlagsInEitherCase)
{
    DaneDoWyliczen p;
    p.Kup = zl("102,25");
    // The flag is read without regard to case. "T" and "t" give the costs set in p and the default
    // relief of 36,35, while "N" and an empty flag give zero for both.
    for (const auto& [flaga, koszty, ulga] : {std::tuple{"T", "102,25", "36,35"}, std::tuple{"t", "102,25", "36,35"},
                                              std::tuple{"N", "0", "0"}, std::tuple{"", "0", "0"}}) {
        p.czy_kuz = QString::fromLatin1(flaga);
        EXPECT_EQ(zl(koszty), payroll::KosztyUzyskania(p)) << flaga;
        EXPECT_EQ(zl(ulga), payroll::UlgaMiesieczna(stale, QString::fromLatin1(flaga))) << flaga;
    }
}

// --- tax advance

class PodatekTest : public WyliczeniaTest {
protected:
    // Group 1 is fixed, so the rate is 19% and the year's income is not needed.
    PodatekTest()
    {
        w.Netto = zl("2345,67");
        w.Ppd = zl("36,35");
        w.Ubzdr = zl("181,80");
        p.gr_pod = 1;
    }
    // Used as the income callback wherever a fixed group must not read the year; any call fails
    // the test.
    DochodRoku niePytany()
    {
        ADD_FAILURE() << "the income of the year was read";
        return {};
    }
    WierszPlacy w;
    DaneDoWyliczen p;
};

TEST_F(PodatekTest, TaxOnTheRoundedBaseLessReliefAndHealthInsurance)
{
    payroll::WyliczPodatek(
        w, p, stale, [&] { return niePytany(); }, dialogs, false);
    // 2345,67 rounds to a base of 2346, and 19% of that is 445,74. Less the relief of 36,35 and
    // health of 181,80 it is 227,59, kept to tenths as 227,6.
    EXPECT_EQ(zl("445,74"), w.pod_doch);
    EXPECT_EQ(zl("227,6"), w.Podatek);
    EXPECT_EQ(19, w.st_pd);
    EXPECT_EQ(zl("181,80"), w.Ubzdr);
}

TEST_F(PodatekTest, HealthInsuranceAboveTheTaxIsLoweredToItAndTheAdvanceIsZero)
{
    w.Ubzdr = zl("450");
    payroll::WyliczPodatek(
        w, p, stale, [&] { return niePytany(); }, dialogs, false);
    // 445,74 − 36,35 leaves 409,39 to cover health insurance. The 450 is cut to that amount, and
    // the advance is zero.
    EXPECT_EQ(zl("409,39"), w.Ubzdr);
    EXPECT_EQ(Currency(), w.Podatek);

    // 105 at 19% is 19,95, which is less than the 36,35 relief. Health insurance is cut all the
    // way to zero, and so is the advance.
    w.Netto = zl("105");
    w.Ubzdr = zl("181,80");
    payroll::WyliczPodatek(
        w, p, stale, [&] { return niePytany(); }, dialogs, false);
    EXPECT_EQ(zl("19,95"), w.pod_doch);
    EXPECT_EQ(Currency(), w.Ubzdr);
    EXPECT_EQ(Currency(), w.Podatek);
}

TEST_F(PodatekTest, TheTaxBaseAndTheAdvanceRoundHalfUp)
{
    // 2346,50 rounds up to a base of 2347, and the advance to tenths also goes half up.
    w.Netto = zl("2346,50");
    w.Ppd = Currency();
    w.Ubzdr = zl("0,02");
    payroll::WyliczPodatek(
        w, p, stale, [&] { return niePytany(); }, dialogs, false);
    EXPECT_EQ(zl("445,93"), w.pod_doch); // 2347 × 19%
    EXPECT_EQ(zl("445,9"), w.Podatek);   // 445,91
    w.Ubzdr = zl("0,08");                // 445,85 goes up
    payroll::WyliczPodatek(
        w, p, stale, [&] { return niePytany(); }, dialogs, false);
    EXPECT_EQ(zl("445,9"), w.Podatek);
}

struct PrzypadekGrupy {
    const char* nazwa;
    const char* dochod; // income of the year before the month
    const char* umowy;  // contracts of the year
    // "T" or "t" doubles the thresholds. stawka is the expected st_pd, and ostrzezenia lists the
    // warnings each case must show.
    const char* czy2progi;
    int stawka;
    std::vector<const char*> ostrzezenia;
};
void PrintTo(const PrzypadekGrupy& p, std::ostream* os) { *os << p.nazwa; }

class GrupaTest : public ::testing::TestWithParam<PrzypadekGrupy> {};

TEST_P(GrupaTest, TheRateFollowsTheIncomeOfTheYearAndWarns)
{
    const auto& c = GetParam();
    testsupport::GTestDialogs d;
    for (const char* o : c.ostrzezenia)
        d.expectMessage(QString::fromUtf8(o)).withIcon(ui::Icon::Exclamation);
    WierszPlacy w;
    w.Brutto = zl("1000");
    w.Netto = zl("800");
    DaneDoWyliczen p;
    // gr_pod stays at its default, so the rate comes from the year's income that the callback
    // returns.
    p.czy_2progi = QString::fromLatin1(c.czy2progi);
    payroll::WyliczPodatek(
        w, p, domyslne(),
        [&] {
            return DochodRoku{zl(c.dochod), zl(c.umowy)};
        },
        d, false);
    EXPECT_EQ(c.stawka, w.st_pd);
    // Every queued warning must have been shown.
    d.verifyAllUsed();

    // a batch run warns of nothing
    testsupport::GTestDialogs cicho;
    // The same income in batch, with a dialogs object holding nothing, must give the same rate
    // without any warning.
    WierszPlacy w2;
    w2.Brutto = zl("1000");
    payroll::WyliczPodatek(
        w2, p, domyslne(),
        [&] {
            return DochodRoku{zl(c.dochod), zl(c.umowy)};
        },
        cicho, true);
    EXPECT_EQ(c.stawka, w2.st_pd);
}

// The group warnings follow the income alone, and the contract warnings follow the income plus the
// year's contracts.
const char* Grupa2 = "Uwaga! Przekroczona grupa podatkowa. Wyliczenie nastąpi w grupie 2.";
const char* Grupa3 = "Uwaga! Przekroczona grupa podatkowa. Wyliczenie nastąpi w grupie 3.";
const char* Umowy2 = "Uwaga! Po zsumowaniu kwot z umów zleceń, umów o dzieło i honorariów następuje przekroczenie "
                     "grupy podatkowej do 2.";
const char* Umowy3 = "Uwaga! Po zsumowaniu kwot z umów zleceń, umów o dzieło i honorariów następuje przekroczenie "
                     "grupy podatkowej do 3.";

// 28624 still gives 19%, and a grosz more gives 30% with both warnings. 58248,01 gives 40%, unless
// the thresholds are doubled. Contracts only warn: 28000 + 1000 crosses 28624 and 28000 + 40000
// crosses 58248, yet the rate stays 19%.
INSTANTIATE_TEST_SUITE_P(
    Przypadki, GrupaTest,
    ::testing::Values(PrzypadekGrupy{"AtTheFirstThreshold", "28624", "0", "N", 19, {}},
                      PrzypadekGrupy{"AGroszAboveIt", "28624,01", "0", "N", 30, {Grupa2, Umowy2}},
                      PrzypadekGrupy{"AboveTheSecond", "58248,01", "0", "N", 40, {Grupa3, Umowy3}},
                      PrzypadekGrupy{"DoubledThresholdsKeepGroupOne", "58248", "0", "t", 19, {}},
                      PrzypadekGrupy{"DoubledThresholdsGroupTwo", "58248,01", "0", "T", 30, {Grupa2, Umowy2}},
                      PrzypadekGrupy{"ContractsOnlyWarn", "28000", "1000", "N", 19, {Umowy2}},
                      PrzypadekGrupy{"ContractsAboveTheSecond", "28000", "40000", "N", 19, {Umowy3}}),
    [](const auto& i) { return std::string(i.param.nazwa); });

TEST_F(PodatekTest, AFixedGroupTakesItsRateWithoutReadingTheYear)
{
    // With group 3 fixed, the rate is 40% and the income callback is never called.
    p.gr_pod = 3;
    payroll::WyliczPodatek(
        w, p, stale, [&] { return niePytany(); }, dialogs, false);
    EXPECT_EQ(40, w.st_pd);
    EXPECT_EQ(zl("938,4"), w.pod_doch); // 2346 × 40%
}

// --- amount to pay

class DowyplatyTest : public WyliczeniaTest {
protected:
    DowyplatyTest()
    {
        w.Brutto = zl("3000");
        w.Feprc = zl("292,80");
        w.Frprc = zl("195");
        w.FcPrc = zl("73,50");
        w.pod_doch = zl("445,74");
        w.Ppd = zl("36,35");
        // SumaDodPotr of −50 is the row's additions less its deductions, taken off the amount to
        // pay.
        s.SumaDodPotr = zl("-50");
    }
    static constexpr const char* Pytanie = "Czy pomniejszyć kwotę do wypłaty pracownika o zasiłek chorobowy ?";
    static constexpr const char* PytanieWsadu = "Czy pomniejszać kwotę do wypłaty pracownikom o zasiłek chorobowy ?";
    WierszPlacy w;
    Sumy s;
    // Keeps the batch answer between calls and stays empty until a question is asked.
    std::optional<bool> odp;
};

TEST_F(DowyplatyTest, GrossLessContributionsTaxAndDeductions)
{
    // 3000 − 292,80 − 195 − 73,50 − (445,74 − 36,35) − 50 = 1979,31. With no benefit, nothing is
    // asked.
    payroll::Dowyplaty(w, s, Currency(), odp, stale, dialogs, false);
    EXPECT_EQ(zl("1979,31"), w.do_wyplaty);
    EXPECT_FALSE(odp.has_value());
}

TEST_F(DowyplatyTest, TheAmountRoundsHalfToEvenToSetting62)
{
    // ZaokWyp 0 rounds to whole złoty half to even, so 1234,50 gives 1234.
    stale.ZaokWyp = 0;
    w = WierszPlacy{};
    w.Brutto = zl("1234,50");
    payroll::Dowyplaty(w, Sumy{}, Currency(), odp, stale, dialogs, false);
    EXPECT_EQ(zl("1234"), w.do_wyplaty);
}

TEST_F(DowyplatyTest, TheBenefitIsAskedForEachRowAloneAndOnceInABatch)
{
    // A single row is asked on its own, and yes takes the benefit of 100 off: 1879,31.
    dialogs.expectQuestion(QString::fromUtf8(Pytanie), true);
    payroll::Dowyplaty(w, s, zl("100"), odp, stale, dialogs, false);
    EXPECT_EQ(zl("1879,31"), w.do_wyplaty);

    // A batch asks once. odp keeps the no, so the second row, with 200, is neither asked nor
    // reduced.
    dialogs.expectQuestion(QString::fromUtf8(PytanieWsadu), false);
    payroll::Dowyplaty(w, s, zl("100"), odp, stale, dialogs, true);
    payroll::Dowyplaty(w, s, zl("200"), odp, stale, dialogs, true);
    EXPECT_EQ(std::optional<bool>(false), odp);
    EXPECT_EQ(zl("1979,31"), w.do_wyplaty);
}

TEST_F(WyliczeniaTest, PercentagesRoundOnceFromTheExactProduct)
{
    // 12,3450 × 100,0001% = 12,34501..., which a rounding to four places first would send down
    EXPECT_EQ(zl("12,35"), payroll::Procent(zl("12,345"), zl("100,0001"), 2));
    // −12,345 is exactly a half: to even it gives −12,34, while HalfUp sends it away from zero to
    // −12,35.
    EXPECT_EQ(zl("-12,34"), payroll::Procent(zl("-12,345"), zl("100"), 2));
    EXPECT_EQ(zl("-12,35"), payroll::Procent(zl("-12,345"), zl("100"), 2, Currency::Rounding::HalfUp));
}

} // namespace
