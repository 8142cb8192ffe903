/*
 * Checks the pure conversions between stored employee fields and page controls, with no database:
 * flags, option groups, money rates saved and shown, and the list of health funds with the code
 * taken from each entry.
 */
#include "employees/PolaStron.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using namespace employees;

TEST(PolaStron, OnlyAnUpperOrLowerTIsASetFlag)
{
    const struct {
        const char* nazwa;
        db::Value pole;
        bool ustawiona;
    } przypadki[] = {
        {"T", QStringLiteral("T"), true},
        {"lower t", QStringLiteral("t"), true},
        {"N", QStringLiteral("N"), false},
        {"empty text", QStringLiteral(""), false},
        {"other letter", QStringLiteral("x"), false},
        {"no value", db::null, false},
        {"T with a blank", QStringLiteral("T "), false},
    };
    // Feeding the read flag back into FlagaDoZapisu makes a round trip, so anything but a bare "T"
    // or "t" is saved as "N"; "T " with a trailing blank is not trimmed.
    for (const auto& p : przypadki) {
        EXPECT_EQ(p.ustawiona, FlagaUstawiona(p.pole)) << p.nazwa;
        EXPECT_EQ(p.ustawiona ? "T" : "N", FlagaDoZapisu(FlagaUstawiona(p.pole))) << p.nazwa;
    }
}

TEST(PolaStron, AStoredCodeOutsideTheGroupShowsOptionZero)
{
    const struct {
        db::Value pole;
        int ile, opcja;
    } przypadki[] = {
        {0, 5, 0}, {4, 5, 4}, {5, 5, 0}, {7, 5, 0}, {-1, 5, 0}, {db::null, 5, 0}, {2, 3, 2}, {3, 3, 0},
    };
    // A stored code is shown only when it lies in 0 to ile - 1, so 4 of 5 stays 4, while 5 of 5,
    // 7, -1 and no value fall back to option 0.
    for (const auto& p : przypadki)
        EXPECT_EQ(p.opcja, OpcjaPola(p.pole, p.ile)) << p.pole.toText().toStdString() << " of " << p.ile;
}

TEST(PolaStron, AGroupSavesItsLastSelectedIndexAndZeroWithoutOne)
{
    EXPECT_EQ(0, OpcjaDoZapisu({false, false, false}));
    EXPECT_EQ(0, OpcjaDoZapisu({}));
    EXPECT_EQ(2, OpcjaDoZapisu({false, false, true}));
    // With two buttons checked the higher index wins, so {false, true, false, true} saves 3.
    EXPECT_EQ(3, OpcjaDoZapisu({false, true, false, true}));
}

TEST(PolaStron, RatesAreSavedWithTwoDecimalsHalfToEven)
{
    const struct {
        const char* tekst;
        Currency kwota;
    } przypadki[] = {
        {"2,456", Currency::fromCents(246)},
        {"2,125", Currency::fromCents(212)},
        {"2,375", Currency::fromCents(238)},
        {" 9,76 ", Currency::fromCents(976)},
        {"-0,125", Currency::fromCents(-12)},
        {"150", Currency::fromUnits(150)},
        // Not a number by the Polish numeric test: the box's default 0.
        {"", Currency{}},
        {"abc", Currency{}},
        {"2.5", Currency{}},
    };
    // Rounding looks at the third decimal: 2,125 keeps 2,12, 2,375 goes up to 2,38, and -0,125
    // gives -0,12. Blanks around the text are dropped.
    for (const auto& p : przypadki)
        EXPECT_EQ(p.kwota, KwotaDoZapisu(QString::fromUtf8(p.tekst))) << p.tekst;
}

TEST(PolaStron, AmountsShowWithTwoDecimalsAndNothingForNoValue)
{
    EXPECT_EQ(QStringLiteral("150,00"), KwotaDoPokazania(Currency::fromUnits(150)));
    EXPECT_EQ(QStringLiteral("2,46"), KwotaDoPokazania(Currency::fromCents(246)));
    EXPECT_EQ(QStringLiteral("0,08"), KwotaDoPokazania(Currency::fromCents(8)));
    EXPECT_EQ(std::nullopt, KwotaDoPokazania(db::null));
}

TEST(PolaStron, HealthFundsAreTheSeventeenRegionalFundsKeptByTheirCode)
{
    const QStringList& kasy = KasyChorych();
    ASSERT_EQ(17, kasy.size());
    EXPECT_EQ("01R - DOLNOŚLĄSKA RKCH", kasy.first());
    EXPECT_EQ("05R - ŁÓDZKA RKCH", kasy[4]);
    EXPECT_EQ("14R - WARMIŃSKO-MAZURSKA RKCH", kasy[13]);
    EXPECT_EQ("16R - ZACHODNIOPOMORSKA RKCH", kasy[15]);
    EXPECT_EQ("17B - BKCH SŁUŻB MUNDUROWYCH", kasy.last());
    for (int i = 0; i < kasy.size(); ++i) {
        // Entry i of the first sixteen is coded as i + 1 in two digits followed by R, so i = 4
        // gives 05R; the last entry is 17B.
        const QString kod = i < 16 ? QStringLiteral("%1R").arg(i + 1, 2, 10, QLatin1Char('0')) : QStringLiteral("17B");
        EXPECT_EQ(kod, KodKasyChorych(kasy[i])) << i;
        EXPECT_EQ(" - ", kasy[i].mid(3, 3)) << i;
    }
    // The code is the first three characters, so a shorter text comes back whole.
    EXPECT_EQ("ABC", KodKasyChorych("ABCDEF"));
    EXPECT_EQ("Ź", KodKasyChorych("Ź"));
    EXPECT_EQ("", KodKasyChorych(""));
}

} // namespace
