/*
 * Computes the bill over the boxes' texts. Each box is read through Liczba, computed as Currency
 * and written back through tekst. Leaving a box goes through wyjscie, which applies RegulaLiczby
 * to that box. It then either runs Przelicz or PrzeliczHon from the step that krokPola or
 * krokPolaHon gives, or makes the transfer check. WyliczanePo and WyliczanePoHon list the boxes
 * those steps overwrite, so they must follow any change to the step mapping or to the steps.
 */
#include "contracts/Rachunek.h"

#include "common/Format.h"
#include "common/NumberReading.h"
#include "common/PolishText.h"

namespace contracts {

namespace {

using Tryb = Currency::Rounding;

QString tekst(Currency c) { return conv::formatFixed(c); }

// The eight contributions of step 1: rate box, amount box.
constexpr std::array<std::pair<Pole, Pole>, 8> Skladki{{{WskFEPRD, FEPRD},
                                                        {WskFEPRC, FEPRC},
                                                        {WskFRPRD, FRPRD},
                                                        {WskFRPRC, FRPRC},
                                                        {WskFC, FC},
                                                        {WskFW, FW},
                                                        {WskFP, FP},
                                                        {WskFGSP, FGSP}}};

// Indexes the array by the enum value, so the box arrays must keep the enum's order.
Currency num(const Rachunek& r, Pole p) { return Liczba(r[std::size_t(p)]); }
Currency num(const RachunekHon& r, PoleHon p) { return Liczba(r[std::size_t(p)]); }

// Gross less the contractor's pension, disability and sickness contributions.
Currency podstawa(const Rachunek& r) { return num(r, Brutto) - num(r, FEPRC) - num(r, FRPRC) - num(r, FC); }

// The step a box starts when it is left: 1..4, 0 for none, -1 for the transfer check.
int krokPola(Pole p)
{
    // FEPRC, FRPRC and FC start step 2 because podstawa reads them. The other contribution amounts
    // and Netto fall to 0, so editing them recomputes nothing.
    switch (p) {
    case Brutto:
    case WskFEPRD:
    case WskFEPRC:
    case WskFRPRD:
    case WskFRPRC:
    case WskFC:
    case WskFW:
    case WskFP:
    case WskFGSP:
        return 1;
    // WskUbZdr and WskKuz start step 2, which uses their rates. UbZdr and Kuz start step 3 because
    // the tax reads them.
    case WskUbZdr:
    case WskKuz:
    case FEPRC:
    case FRPRC:
    case FC:
        return 2;
    case WskPod:
    case UbZdr:
    case Kuz:
        return 3;
    case Pod:
        return 4;
    case Przel:
        return -1;
    default:
        return 0;
    }
}

// In the fee chain, the gross and the cost rate start at costs, the costs and tax rate at the tax,
// and the tax at the net.
int krokPolaHon(PoleHon p)
{
    switch (p) {
    case HBrutto:
    case HWskKuz:
        return 1;
    case HKuz:
    case HWskPod:
        return 2;
    case HPod:
        return 3;
    case HPrzel:
        return -1;
    default:
        return 0;
    }
}

// Leaving box `p`: the number rule, then the chain from step `krok`, or for the transfer
// amount (krok -1) the transfer check.
template <class R, class P, class F>
void wyjscie(R& r, P p, int krok, P przel, P netto, F przelicz)
{
    // The rule runs first, so the step reads the normalised text. For step 0 only the rule runs. A
    // transfer equal to the net is kept. Example: with a net of 800,00, "850" becomes "850,00" and
    // then "0,00".
    r[std::size_t(p)] = RegulaLiczby(r[std::size_t(p)]);
    if (krok > 0)
        przelicz(r, krok);
    else if (krok < 0 && num(r, przel) > num(r, netto))
        r[std::size_t(przel)] = tekst(Currency());
}

} // namespace

const std::array<OpisPola, LiczbaPol>& PolaRachunku()
{
    // Indexed by Pole, so the entries must stay in the enum's order.
    static const std::array<OpisPola, LiczbaPol> pola{{
        {"txtBrutto", "Brutto"},   {"txtWskFEPRD", "wskfeprd"}, {"txtFEPRD", "Feprd"}, {"txtWskFEPRC", "wskfeprc"},
        {"txtFEPRC", "Feprc"},     {"txtWskFRPRD", "wskfrprd"}, {"txtFRPRD", "Frprd"}, {"txtWskFRPRC", "wskfrprc"},
        {"txtFRPRC", "Frprc"},     {"txtWskFC", "wskfcprc"},    {"txtFC", "FcPrc"},    {"txtWskFW", "wskfwprd"},
        {"txtFW", "fwprd"},        {"txtWskFP", "wskfp"},       {"txtFP", "Fp"},       {"txtWskFGSP", "wskfgsp"},
        {"txtFGSP", "Fgsp"},       {"txtWskUbZdr", "wskubzdr"}, {"txtUbZdr", "Ubzdr"}, {"txtWskKuz", "wskkuz"},
        {"txtKuz", "koszt_uz"},    {"txtWskPod", "wskpod"},     {"txtPod", "Podatek"}, {"txtNetto", "Netto"},
        {"txtPrzel", "przelewem"},
    }};
    return pola;
}

const std::array<OpisPola, LiczbaPolHon>& PolaRachunkuHon()
{
    // Indexed by PoleHon, in that enum's order.
    static const std::array<OpisPola, LiczbaPolHon> pola{{
        {"txtBrutto", "Brutto"},
        {"txtWskKuz", "wskkuz"},
        {"txtKuz", "koszt_uz"},
        {"txtWskPod", "wskpod"},
        {"txtPod", "Podatek"},
        {"txtNetto", "Netto"},
        {"txtPrzel", "przelewem"},
    }};
    return pola;
}

// Parses to two decimals; any text that fails to parse reads as 0.
Currency Liczba(QStringView t) { return conv::parseNumeric(t, 2).value_or(Currency()); }

QString RegulaLiczby(QStringView t) { return tekst(Liczba(t)); }

QString RegulaFlagi(QStringView t)
{
    // Upper-cased by the Polish rules. Only exactly "T" survives; everything else becomes "N",
    // including "N" itself.
    const QString f = conv::plUpper(t.toString());
    return f == QLatin1String("T") ? f : QStringLiteral("N");
}

Currency Procent(Currency kwota, Currency stawka, Currency::Rounding tryb)
{
    // kwota.raw × stawka.raw is the product in 10^-8 of a złoty-percent; / 100 for the
    // percent and / 10^6 more leaves hundredths of a złoty, rounded once.
    const Currency grosze = kwota.mulRate(stawka.raw(), std::int64_t(100) * Currency::Scale * 100, tryb);
    // The divided product counts hundredths of a złoty, and fromCents turns that count into the
    // amount.
    return Currency::fromCents(grosze.raw());
}

void Przelicz(Rachunek& r, int krok)
{
    // The steps fall through: krok 1 or less runs them all, and krok 4 or more runs only the net
    // and the transfer. Step 1 writes the contribution amounts before podstawa reads FEPRC, FRPRC
    // and FC.
    if (krok <= 1) {
        const Currency g = num(r, Brutto);
        for (const auto& [wsk, kwota] : Skladki)
            r[kwota] = tekst(Procent(g, num(r, wsk), Tryb::HalfEven));
    }
    if (krok <= 2) {
        const Currency b = podstawa(r);
        r[UbZdr] = tekst(Procent(b, num(r, WskUbZdr), Tryb::HalfEven));
        r[Kuz] = tekst(Procent(b, num(r, WskKuz), Tryb::HalfEven));
    }
    if (krok <= 3) {
        const Currency t = podstawa(r) - num(r, Kuz);
        // Example: a T of 651,50 at 19 % gives 123,79, and less a health insurance of 50,00 that
        // is 73,79. The result may go below zero and is kept.
        r[Pod] = tekst(Procent(t, num(r, WskPod), Tryb::HalfUp) - num(r, UbZdr));
    }
    r[Netto] = tekst(podstawa(r) - num(r, Pod) - num(r, UbZdr));
    // Every run ends by resetting the transfer to "0,00", so the clerk enters it again after any
    // change.
    r[Przel] = tekst(Currency());
}

void PoWyjsciu(Rachunek& r, Pole p) { wyjscie(r, p, krokPola(p), Przel, Netto, Przelicz); }

void PrzeliczHon(RachunekHon& r, int krok)
{
    if (krok <= 1)
        r[HKuz] = tekst(Procent(num(r, HBrutto), num(r, HWskKuz), Tryb::HalfEven));
    if (krok <= 2)
        r[HPod] = tekst(Procent(num(r, HBrutto) - num(r, HKuz), num(r, HWskPod), Tryb::HalfUp));
    r[HNetto] = tekst(num(r, HBrutto) - num(r, HPod));
    r[HPrzel] = tekst(Currency());
}

void PoWyjsciuHon(RachunekHon& r, PoleHon p) { wyjscie(r, p, krokPolaHon(p), HPrzel, HNetto, PrzeliczHon); }

std::vector<Pole> WyliczanePo(Pole p)
{
    // Mirrors Przelicz's fall-through. Example: WskUbZdr, step 2, gives UbZdr, Kuz, Pod, Netto and
    // Przel.
    const int krok = krokPola(p);
    if (krok < 0)
        return {Przel};
    std::vector<Pole> out;
    if (krok == 0)
        return out;
    if (krok <= 1)
        for (const auto& [wsk, kwota] : Skladki)
            out.push_back(kwota);
    if (krok <= 2)
        out.insert(out.end(), {UbZdr, Kuz});
    if (krok <= 3)
        out.push_back(Pod);
    out.insert(out.end(), {Netto, Przel});
    return out;
}

std::vector<PoleHon> WyliczanePoHon(PoleHon p)
{
    // Same pattern for fees: HWskPod, step 2, gives HPod, HNetto and HPrzel.
    const int krok = krokPolaHon(p);
    if (krok < 0)
        return {HPrzel};
    std::vector<PoleHon> out;
    if (krok == 0)
        return out;
    if (krok <= 1)
        out.push_back(HKuz);
    if (krok <= 2)
        out.push_back(HPod);
    out.insert(out.end(), {HNetto, HPrzel});
    return out;
}

} // namespace contracts
