/*
 * Works out one employee's pay row in stages that share the row and a Sumy value. WyliczPodstawy
 * returns the Sumy that WyliczSkladki, WyliczUbzdr and Dowyplaty read. WyliczNetto and
 * WyliczPodatek read only what earlier stages wrote into the row. The calls must therefore run in
 * order: bases, contributions, net pay, health insurance, tax, amount to pay. Every percentage
 * goes through Procent, an exact 128-bit product rounded once.
 */
#include "payroll/calc/Wyliczenia.h"

#include "common/Failure.h"
#include "config/Stale.h"
#include "payroll/ListaPlac.h"
#include "ui/Dialogs.h"

#include <algorithm>

namespace payroll {
namespace {

// Surrounding blanks are ignored, so " t " counts as "T".
bool czyT(const QString& tekst) { return tekst.trimmed().compare(QLatin1String("T"), Qt::CaseInsensitive) == 0; }

// One counted component into the sums, with the sign of its kind.
void dolicz(Sumy& s, const std::array<bool, 3>& flagi, Currency x, int znak, Currency wsk_ubr)
{
    // The three flags are B (gross pay), Z (social base) and U (health base), in that order.
    const auto [b, z, u] = flagi;
    const Currency sx = znak > 0 ? x : -x;
    if (b)
        s.SumaBrutto += sx;
    else
        s.SumaDodPotr += sx;
    if (z)
        s.PodstawaZUS += sx;
    if (u) {
        // A U component that is also Z enters the health base at face value. Without Z it enters
        // grossed up by wsk_ubr. The sign is applied afterwards, so a minus component subtracts
        // the grossed-up amount.
        const Currency doZdrowotnej = z ? x : ProcentIloczynu(x, wsk_ubr);
        s.PodstawaUbzdr += znak > 0 ? doZdrowotnej : -doZdrowotnej;
    }
}

Currency skladkiPracownika(const WierszPlacy& w) { return w.Feprc + w.Frprc + w.FcPrc; }

// Zero replaces any negative amount. Net pay, health insurance and tax rely on this so they never
// go below 0.
Currency nieUjemna(Currency c) { return c.isNegative() ? Currency() : c; }

// Decimal places of a setting, within what money holds.
int miejsca(int ustawienie) { return std::clamp(ustawienie, 0, 4); }

} // namespace

Currency Procent(Currency podstawa, Currency stawka, int miejsca, Currency::Rounding tryb)
{
    // value = p/1e4 × s/1e4 ÷ 100; in units of 10^-miejsca: p × s × 10^miejsca ÷ 1e10.
    static constexpr std::int64_t Potegi[] = {1, 10, 100, 1000, 10000};
    // Potegi has only five entries, so this check also guards the indexing below.
    if (miejsca < 0 || miejsca > 4)
        throw common::MoneyRangeError(QStringLiteral("liczba miejsc po przecinku %1").arg(miejsca));
    // Raw values carry four decimals, so p × s × 10^m ÷ 10^10 counts units of 10^-m. For example,
    // 1000,00 × 9,76% with m = 2 gives 10^7 × 97600 × 100 ÷ 10^10 = 9760, that is 97,60.
    const __int128 licznik = __int128(podstawa.raw()) * stawka.raw() * Potegi[miejsca];
    const __int128 mianownik = __int128(10000000000LL);
    // Integer division truncates toward zero, and the remainder takes the numerator's sign. Any
    // rounding step is therefore taken away from zero.
    __int128 q = licznik / mianownik;
    const __int128 r = licznik % mianownik;
    const __int128 r2 = (r < 0 ? -r : r) * 2;
    const bool wGore =
        tryb == Currency::Rounding::HalfUp ? r2 >= mianownik : (r2 > mianownik || (r2 == mianownik && (q % 2) != 0));
    if (r != 0 && wGore)
        q += licznik < 0 ? -1 : 1;
    // Multiplying back by 10^(4−m) restores the four-decimal raw scale.
    const __int128 wynik = q * Potegi[4 - miejsca];
    if (wynik > INT64_MAX || wynik < INT64_MIN)
        throw common::MoneyRangeError(QStringLiteral("%1 × %2%").arg(podstawa.toString(4), stawka.toString(4)));
    return Currency::fromRaw(static_cast<std::int64_t>(wynik));
}

Currency ProcentIloczynu(Currency podstawa, Currency stawka)
{
    const Currency iloczyn = podstawa.mulRate(stawka.raw(), Currency::Scale);
    // Taking 1% of the four-decimal product divides it by 100 and rounds it a second time, to two
    // decimals.
    return Procent(iloczyn, Currency::fromUnits(1), 2);
}

Sumy WyliczPodstawy(const TabeleSkladnikow& sk, WierszPlacy& w, ui::Dialogs& dialogs, bool AUTO)
{
    Sumy s;
    // Slot 0 of SP and SM is skipped. Only components reported in use are counted.
    for (int i = 1; i <= 30; ++i)
        if (sk.wUzyciuSP(i))
            dolicz(s, sk.FlagiSP[i], w.SP[i], +1, w.wsk_ubr);
    for (int j = 1; j <= 15; ++j)
        if (sk.wUzyciuSM(j))
            dolicz(s, sk.FlagiSM[j], w.SM[j], -1, w.wsk_ubr);
    if (w.PPE > w.zus_ppe) {
        if (AUTO
            || dialogs.ask(QStringLiteral("Kwota odpisu w ramach PPE jest większa od średniej. Czy zwiększyć podstawę "
                                          "do ZUS o różnicę między kwotą odpisu a średnią ?")))
            w.zus_ppe = w.PPE;
    }
    // When the question is declined, the bases drop by PPE − zus_ppe. When zus_ppe was raised to
    // PPE, they are unchanged.
    s.PodstawaZUS = s.PodstawaZUS + w.zus_ppe - w.PPE;
    s.PodstawaUbzdr = s.PodstawaUbzdr + w.zus_ppe - w.PPE;
    w.Brutto = s.SumaBrutto.roundTo(2);
    return s;
}

void WyliczSkladki(const Sumy& s, const config::Stale& st, WierszPlacy& w)
{
    w.WSK_FRPRD = st.StawkaFRPrd;
    w.WSK_FEPRD = st.StawkaFEPrd;
    w.WSK_FWPRD = st.StawkaFWPrd;
    const Currency p = s.PodstawaZUS;
    // All eight contributions share PodstawaZUS and round half to even to two decimals.
    w.skl_fp = Procent(p, w.ST_SKL_FP, 2);
    w.skl_fgsp = Procent(p, w.ST_SKLFGSP, 2);
    w.Feprc = Procent(p, w.wsk_feprc, 2);
    w.Feprd = Procent(p, st.StawkaFEPrd, 2);
    w.Frprc = Procent(p, w.wsk_frprc, 2);
    w.Frprd = Procent(p, st.StawkaFRPrd, 2);
    w.FcPrc = Procent(p, w.wsk_fcprc, 2);
    w.fwprd = Procent(p, st.StawkaFWPrd, 2);
}

void WyliczNetto(WierszPlacy& w) { w.Netto = nieUjemna((w.Brutto - skladkiPracownika(w) - w.Kup).roundTo(2)); }

void WyliczUbzdr(const Sumy& s, WierszPlacy& w)
{
    w.ubzdr_nal = nieUjemna(ProcentIloczynu(s.PodstawaUbzdr - skladkiPracownika(w), w.wsk_ubzdr));
}

Currency KosztyUzyskania(const DaneDoWyliczen& p) { return czyT(p.czy_kuz) ? p.Kup : Currency(); }

Currency UlgaMiesieczna(const config::Stale& st, const QString& czy_ulga)
{
    return czyT(czy_ulga) ? st.KwotaZmniejszajaca.mulRate(1, 12) : Currency();
}

void WyliczPodatek(WierszPlacy& w, const DaneDoWyliczen& p, const config::Stale& st,
                   const std::function<DochodRoku()>& dochodRoku, ui::Dialogs& dialogs, bool AUTO)
{
    Currency r;
    if (p.gr_pod >= 1 && p.gr_pod <= 3) {
        r = p.gr_pod == 1 ? st.PodatekG1 : p.gr_pod == 2 ? st.PodatekG2 : st.PodatekG3;
    } else {
        const DochodRoku y = dochodRoku();
        const Currency d = y.dochod + w.Brutto;
        // Doubled thresholds compare the same income against twice each limit. The comparisons are
        // inclusive, so income exactly at a limit stays in the lower group.
        const int k = czyT(p.czy_2progi) ? 2 : 1;
        const Currency t1 = st.GranicaG12 * k, t2 = st.GranicaG23 * k;
        if (d <= t1) {
            r = st.PodatekG1;
        } else if (d <= t2) {
            r = st.PodatekG2;
            if (!AUTO)
                dialogs.warn(QStringLiteral("Uwaga! Przekroczona grupa podatkowa. Wyliczenie nastąpi w grupie 2."));
        } else {
            r = st.PodatekG3;
            if (!AUTO)
                dialogs.warn(QStringLiteral("Uwaga! Przekroczona grupa podatkowa. Wyliczenie nastąpi w grupie 3."));
        }
        // Contract income only prompts a warning. It does not change the rate already chosen.
        const Currency e = d + y.BruttoUm;
        if (e > t1 && !AUTO)
            dialogs.warn(QStringLiteral("Uwaga! Po zsumowaniu kwot z umów zleceń, umów o dzieło i honorariów "
                                        "następuje przekroczenie grupy podatkowej do %1.")
                             .arg(e > t2 ? 3 : 2));
    }
    const Currency b = w.Netto.roundTo(miejsca(st.ZaokPod), Currency::Rounding::HalfUp);
    w.pod_doch = ProcentIloczynu(b, r);
    // The rate is rounded to whole units and then divided out of the raw scale.
    w.st_pd = static_cast<int>(r.roundTo(0).raw() / Currency::Scale);
    w.Podatek = w.pod_doch - w.Ppd;
    // The health deduction is capped at the tax left after relief. For example, 100 − 46,33 =
    // 53,67 against Ubzdr 60 sets Ubzdr to 53,67, and Podatek ends at 0.
    if (w.Podatek < w.Ubzdr) {
        w.Podatek = nieUjemna(w.Podatek);
        w.Ubzdr = w.Podatek;
    }
    w.Podatek = nieUjemna(w.pod_doch - w.Ppd - w.Ubzdr).roundTo(miejsca(st.ZaokZal), Currency::Rounding::HalfUp);
}

void Dowyplaty(WierszPlacy& w, const Sumy& s, Currency zasilek, std::optional<bool>& odp, const config::Stale& st,
               ui::Dialogs& dialogs, bool AUTO)
{
    Currency d = w.Brutto - skladkiPracownika(w);
    // Only the tax after relief is subtracted here, and only when it is positive.
    const Currency t = w.pod_doch - w.Ppd;
    if (t > Currency())
        d -= t;
    // SumaDodPotr already holds minus components as negatives.
    d += s.SumaDodPotr;
    if (zasilek > Currency()) {
        bool pomniejsz;
        if (!AUTO) {
            pomniejsz =
                dialogs.ask(QStringLiteral("Czy pomniejszyć kwotę do wypłaty pracownika o zasiłek chorobowy ?"));
        } else {
            // In AUTO the first answer is stored in odp and reused for every later row.
            if (!odp)
                odp = dialogs.ask(QStringLiteral("Czy pomniejszać kwotę do wypłaty pracownikom o zasiłek chorobowy ?"));
            pomniejsz = *odp;
        }
        if (pomniejsz)
            d -= zasilek;
    }
    w.do_wyplaty = d.roundTo(miejsca(st.ZaokWyp));
}

} // namespace payroll
