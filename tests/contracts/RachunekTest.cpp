/*
 * Checks the contract bill computation: PoWyjsciu recomputes a Rachunek's boxes after the user
 * leaves one box, and PoWyjsciuHon does the same for the fee bill RachunekHon. One worked bill is
 * traced through contributions, health, costs, tax, net and transfer. Other tests check rounding,
 * hand-typed amounts that must survive, and the text rules RegulaLiczby and RegulaFlagi.
 * tylkoWyliczane ties each leaving to WyliczanePo or WyliczanePoHon, so the declared list of
 * computed boxes and the computation must agree box by box.
 */
#include "contracts/Rachunek.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <vector>

namespace {

using namespace contracts;

// The bill of the worked example: gross 1000,00; FE 9,76 both parties, FR 6,50 both, FC
// 2,45, FW 1,62, FP 2,45, FGŚP 0,15, health 7,75, costs 20,00, tax 19,00; amounts 0,00.
Rachunek przyklad()
{
    // Filling every box with "0,00" first makes any box the example does not set, the amounts
    // included, read as a zero amount rather than as empty text.
    Rachunek r;
    r.fill(QStringLiteral("0,00"));
    r[Brutto] = "1000,00";
    r[WskFEPRD] = r[WskFEPRC] = "9,76";
    r[WskFRPRD] = r[WskFRPRC] = "6,50";
    r[WskFC] = "2,45";
    r[WskFW] = "1,62";
    r[WskFP] = "2,45";
    r[WskFGSP] = "0,15";
    r[WskUbZdr] = "7,75";
    r[WskKuz] = "20,00";
    r[WskPod] = "19,00";
    return r;
}

// The amount boxes FEPRD .. Przel as one line, for comparing whole bills.
QString kwoty(const Rachunek& r)
{
    QStringList t;
    for (Pole p : {FEPRD, FEPRC, FRPRD, FRPRC, FC, FW, FP, FGSP, UbZdr, Kuz, Pod, Netto, Przel})
        t << r[p];
    return t.join(" / ");
}

TEST(Rachunek, LeavingTheGrossRunsTheWholeChain)
{
    Rachunek r = przyklad();
    // Traced: contributions 97,60 / 97,60 / 65,00 / 65,00 / 24,50 / 16,20 / 24,50 / 1,50; health
    // base 1000 − 97,60 − 65,00 − 24,50 = 812,90, health 7,75 % = 63,00, costs 20 % = 162,58, tax
    // 19 % of 650,32 less health = 60,56. The net is the gross less the contractor's three
    // contributions, health and tax.
    PoWyjsciu(r, Brutto);
    EXPECT_EQ(QString("97,60 / 97,60 / 65,00 / 65,00 / 24,50 / 16,20 / 24,50 / 1,50 / 63,00 / 162,58 / 60,56 / "
                      "689,34 / 0,00"),
              kwoty(r));
}

TEST(Rachunek, HandTypedCostsCountAndTheTaxRoundsHalfUp)
{
    Rachunek r = przyklad();
    PoWyjsciu(r, Brutto);
    r[Kuz] = "161,40"; // T = 651,50; 19 % = 123,785
    PoWyjsciu(r, Kuz);
    EXPECT_EQ(QString("161,40"), r[Kuz]);
    // 123,785 − 63,00 = 60,785, which rounds half up to 60,79; net 1000 − 97,60 − 65,00 − 24,50 −
    // 63,00 − 60,79 = 689,11.
    EXPECT_EQ(QString("60,79"), r[Pod]);
    EXPECT_EQ(QString("689,11"), r[Netto]);
}

TEST(Rachunek, NegativeTaxAdvanceIsKept)
{
    Rachunek r = przyklad();
    r[WskPod] = "0,00";
    PoWyjsciu(r, Brutto);
    // With a zero rate the tax is 0 less health 63,00 and is not held at zero, so the net rises by
    // 63,00 to 812,90.
    EXPECT_EQ(QString("-63,00"), r[Pod]);
    EXPECT_EQ(QString("812,90"), r[Netto]);
}

TEST(Rachunek, EveryProductIsRoundedOnceFromTheTypedValues)
{
    Rachunek r;
    r.fill(QStringLiteral("0,00"));
    r[Brutto] = "0,99";
    r[WskPod] = "0,50"; // 0,00495: half up from the exact value gives 0,00
    PoWyjsciu(r, Brutto);
    EXPECT_EQ(QString("0,00"), r[Pod]);
    EXPECT_EQ(QString("0,99"), r[Netto]);

    r.fill(QStringLiteral("0,00"));
    r[Brutto] = "1,00";
    r[WskFC] = "12,50"; // the exact half of a contribution goes to even
    PoWyjsciu(r, Brutto);
    EXPECT_EQ(QString("0,12"), r[FC]);

    // 2,05 at 6,10 % is 0,12505: once to two decimals 0,13 (through four, 0,1250 and then 0,12)
    EXPECT_EQ(Currency::fromCents(13),
              Procent(Currency::fromCents(205), Currency::fromCents(610), Currency::Rounding::HalfEven));
}

TEST(Rachunek, ContractorsHandTypedContributionStaysWhenTheHealthRateIsLeft)
{
    Rachunek r = przyklad();
    PoWyjsciu(r, Brutto);
    r[FEPRC] = "100,00";
    // The health base drops to 1000 − 100 − 65 − 24,50 = 810,50, giving health 62,81, costs 162,10
    // and tax 123,196 − 62,81 → 60,39. The typed 100,00 is kept rather than recomputed from its
    // rate.
    PoWyjsciu(r, WskUbZdr);
    EXPECT_EQ(QString("97,60 / 100,00 / 65,00 / 65,00 / 24,50 / 16,20 / 24,50 / 1,50 / 62,81 / 162,10 / 60,39 / "
                      "687,30 / 0,00"),
              kwoty(r));
}

TEST(Rachunek, EmployersAmountChangesNothingElse)
{
    Rachunek r = przyklad();
    PoWyjsciu(r, Brutto);
    r[Przel] = "500,00";
    r[FW] = "20";
    const Rachunek przed = r;
    // Leaving the employer's contribution only reformats "20" to "20,00". Unlike the step boxes,
    // it also leaves the transfer at 500,00.
    PoWyjsciu(r, FW);
    Rachunek oczekiwany = przed;
    oczekiwany[FW] = "20,00";
    EXPECT_EQ(kwoty(oczekiwany), kwoty(r));
}

TEST(Rachunek, LeavingAStepBoxUneditedOnlyClearsTheTransfer)
{
    Rachunek r = przyklad();
    PoWyjsciu(r, Brutto);
    r[Przel] = "500,00";
    Rachunek oczekiwany = r;
    oczekiwany[Przel] = "0,00";
    // Each listed box is left unchanged after a full computation, so it recomputes the same
    // amounts. Only the transfer is reset to 0,00, which is why it is set back to 500,00 before
    // the next box.
    for (Pole p : {Brutto, WskFC, WskKuz, FEPRC, Kuz, Pod}) {
        PoWyjsciu(r, p);
        EXPECT_EQ(kwoty(oczekiwany), kwoty(r)) << p;
        r[Przel] = "500,00";
    }
}

TEST(Rachunek, TransferAboveTheNetIsCleared)
{
    Rachunek r = przyklad();
    PoWyjsciu(r, Brutto);
    r[Przel] = "689,34";
    // A transfer equal to the net stays; one grosz above it is cleared.
    PoWyjsciu(r, Przel);
    EXPECT_EQ(QString("689,34"), r[Przel]);
    r[Przel] = "689,35";
    PoWyjsciu(r, Przel);
    EXPECT_EQ(QString("0,00"), r[Przel]);
}

TEST(Rachunek, LettersInARateReadAsZero)
{
    Rachunek r = przyklad();
    r[WskFC] = "abc";
    PoWyjsciu(r, WskFC);
    EXPECT_EQ(QString("0,00"), r[WskFC]);
    EXPECT_EQ(QString("0,00"), r[FC]);
    EXPECT_EQ(QString("710,12"), r[Netto]) << "B 837,40; health 64,90; costs 167,48; tax 62,38";
}

TEST(Rachunek, NumberRule)
{
    const struct {
        const char* wpisano;
        const char* wynik;
    } przypadki[] = {
        {"abc", "0,00"},     {"", "0,00"},        {"1 000", "0,00"}, {"12,5", "12,50"}, {" 7 ", "7,00"},
        {"12,345", "12,34"}, {"12,355", "12,36"}, {"1e2", "100,00"}, {"-3", "-3,00"},   {"1.5", "0,00"},
    };
    // Surrounding spaces are trimmed, and a comma decimal, an exponent and a sign are accepted. An
    // inner space or a dot gives 0,00. A third decimal rounds half to even: 12,345 → 12,34, 12,355
    // → 12,36.
    for (const auto& p : przypadki)
        EXPECT_EQ(QString::fromUtf8(p.wynik), RegulaLiczby(QString::fromUtf8(p.wpisano))) << p.wpisano;
}

TEST(Rachunek, SentFlagRule)
{
    // Only t or T becomes T; anything else, the empty text included, becomes N.
    EXPECT_EQ(QString("T"), RegulaFlagi(u"t"));
    EXPECT_EQ(QString("T"), RegulaFlagi(u"T"));
    EXPECT_EQ(QString("N"), RegulaFlagi(u"n"));
    EXPECT_EQ(QString("N"), RegulaFlagi(u"x"));
    EXPECT_EQ(QString("N"), RegulaFlagi(u""));
}

// A fee bill with the given gross, costs rate 20 % and tax rate 19 %, every other box "0,00".
RachunekHon honorarium(const char* brutto)
{
    RachunekHon r;
    r.fill(QStringLiteral("0,00"));
    r[HBrutto] = QString::fromUtf8(brutto);
    r[HWskKuz] = "20,00";
    r[HWskPod] = "19,00";
    return r;
}

QString kwotyHon(const RachunekHon& r) { return r[HKuz] + " / " + r[HPod] + " / " + r[HNetto] + " / " + r[HPrzel]; }

TEST(RachunekHon, FeeCalculation)
{
    RachunekHon r = honorarium("1000,00");
    // 1000 → costs 200, tax 19 % of 800 = 152, and net = gross less tax alone = 848. For 1234,56:
    // costs 246,912 → 246,91, tax 187,6535 → 187,65, net 1046,91. Typed costs of 300 make the base
    // 934,56 and the tax 177,5664 → 177,57.
    PoWyjsciuHon(r, HBrutto);
    EXPECT_EQ(QString("200,00 / 152,00 / 848,00 / 0,00"), kwotyHon(r));

    r = honorarium("1234,56");
    PoWyjsciuHon(r, HBrutto);
    EXPECT_EQ(QString("246,91 / 187,65 / 1046,91 / 0,00"), kwotyHon(r));
    r[HKuz] = "300,00";
    PoWyjsciuHon(r, HKuz);
    EXPECT_EQ(QString("300,00 / 177,57 / 1056,99 / 0,00"), kwotyHon(r));

    r = honorarium("1000,00");
    r[HKuz] = "348,50"; // T 651,50: 123,785 rounds half up
    PoWyjsciuHon(r, HKuz);
    EXPECT_EQ(QString("348,50 / 123,79 / 876,21 / 0,00"), kwotyHon(r));
}

TEST(RachunekHon, LettersInTheTaxRateLeaveTheNetAtTheGross)
{
    RachunekHon r = honorarium("1000,00");
    r[HWskPod] = "abc";
    // Leaving the tax rate recomputes tax and net but not costs, which stay 0,00.
    PoWyjsciuHon(r, HWskPod);
    EXPECT_EQ(QString("0,00"), r[HWskPod]);
    EXPECT_EQ(QString("0,00 / 0,00 / 1000,00 / 0,00"), kwotyHon(r)) << "costs not recomputed from step 2";
}

TEST(RachunekHon, NetLeftKeepsTheTransferAndTransferAboveNetIsCleared)
{
    RachunekHon r = honorarium("1000,00");
    PoWyjsciuHon(r, HBrutto);
    r[HPrzel] = "848,00";
    r[HNetto] = "900";
    // Leaving the net only reformats it and keeps the transfer, which is not compared with the net
    // here.
    PoWyjsciuHon(r, HNetto);
    EXPECT_EQ(QString("200,00 / 152,00 / 900,00 / 848,00"), kwotyHon(r));
    r[HNetto] = "848,00";
    r[HPrzel] = "848,01";
    PoWyjsciuHon(r, HPrzel);
    EXPECT_EQ(QString("0,00"), r[HPrzel]);
}

// What leaving each box computes, as the window declares it and the save computes it again
// from the file: leaving box p changes no box but p and WyliczanePo(p), and every one of
// those (from a bill whose amounts no computation gives, the transfer above the net).
template <class R, class P>
void tylkoWyliczane(const R& start, void (*poWyjsciu)(R&, P), std::vector<P> (*wyliczanePo)(P))
{
    // Each box index p is tried on its own copy of start. The box that was left is checked only if
    // it is declared, since leaving may just reformat it.
    for (std::size_t p = 0; p < start.size(); ++p) {
        R r = start;
        poWyjsciu(r, P(p));
        const std::vector<P> w = wyliczanePo(P(p));
        for (std::size_t q = 0; q < start.size(); ++q) {
            const bool wyliczane = std::find(w.begin(), w.end(), P(q)) != w.end();
            if (q != p || wyliczane)
                EXPECT_EQ(wyliczane, r[q] != start[q]) << "leaving box " << p << ", box " << q;
        }
    }
}

TEST(Rachunek, LeavingABoxChangesTheBoxesDeclaredComputedFromIt)
{
    Rachunek r = przyklad();
    for (Pole p : {FEPRD, FEPRC, FRPRD, FRPRC, FC, FW, FP, FGSP, UbZdr, Kuz, Pod, Przel})
        r[p] = "1,11";
    // 1,11 in every amount and a net of 0,50 are values no computation gives, with the transfer
    // 1,11 above the net, so every declared box visibly changes when recomputed.
    r[Netto] = "0,50";
    tylkoWyliczane(r, &PoWyjsciu, &WyliczanePo);

    RachunekHon h = honorarium("1000,00");
    h[HKuz] = h[HPod] = h[HPrzel] = "1,11";
    h[HNetto] = "0,50";
    tylkoWyliczane(h, &PoWyjsciuHon, &WyliczanePoHon);
}

} // namespace
