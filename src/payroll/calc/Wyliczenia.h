#pragma once
// The calculation of one employee's pay on one payroll list, stage by stage: gross pay and
// the contribution bases from the pay components (WyliczPodstawy), the social-insurance
// contributions (WyliczSkladki), net pay (WyliczNetto), the health insurance due
// (WyliczUbzdr), the tax advance (WyliczPodatek) and the amount to pay (Dowyplaty). Each
// stage works on the employee's row of the month as read into WierszPlacy and changes only
// that value; reading and storing the row by its key is Przeliczenie.h's.
//
// Money is exact throughout. A contribution (base × rate ÷ 100) is formed exactly and
// rounded once, half to even, to two decimals. Three products are first amounts of money of
// their own: the grossed-up health base of a component (x × wsk_ubr), the health insurance
// due (base × wsk_ubzdr) and the tax on income (tax base × rate) are each held to four
// decimals, half to even, and only that amount ÷ 100 is rounded to two decimals, half to
// even (ProcentIloczynu). The tax base (setting 61's decimals) and the tax advance
// (setting 60's) are rounded half up, as the tax law rounds; the amount to pay (setting
// 62) half to even.
//
// With AUTO (a batch run of adding employees) no warning is shown and each question is
// asked at most once per run, its answer kept by the caller.
#include "common/Currency.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace config {
struct Stale;
}
namespace ui {
class Dialogs;
}

namespace payroll {

struct TabeleSkladnikow;

// The fields of the employee's PLA, PLB and PLS rows of the month that the calculation
// reads or writes. An empty (Null) amount reads as 0.
struct WierszPlacy {
    // PLA
    Currency Brutto, Netto, Kup, Ppd, pod_doch, Podatek, skl_fp, skl_fgsp, ST_SKL_FP, ST_SKLFGSP, do_wyplaty, przelewem;
    int st_pd = 0; // the tax rate used, percent
    // PLB
    Currency zus_ppe, PPE, WSK_FEPRD, WSK_FRPRD, WSK_FWPRD, wsk_feprc, wsk_frprc, wsk_fcprc, wsk_ubzdr, Feprd, Frprd,
        fwprd, Feprc, Frprc, FcPrc, Ubzdr, ubzdr_nal, wsk_ubr;
    // PLS: plus components 1-30 and minus components 1-15 (element 0 unused)
    std::array<Currency, 31> SP{};
    std::array<Currency, 16> SM{};

    bool operator==(const WierszPlacy&) const = default;
};

// What the calculation reads of the employee record (PRACPR and PRACSK).
struct DaneDoWyliczen {
    QString czy_kuz, czy_ulga, czy_2progi; // "T" in either case: costs, relief, doubled thresholds
    Currency Kup;                          // monthly costs of obtaining income
    Currency doch_start;                   // income of the year from before the program
    int gr_pod = 0;                        // fixed tax group 1-3; any other value: chosen by income
    std::int64_t dod = 0;                  // the plus components he has (bit i-1 for component i)
    std::int64_t pot = 0;                  // the minus components he has
};

// The sums of the last WyliczPodstawy, which the later stages read.
struct Sumy {
    Currency SumaBrutto;    // components flagged "B", before rounding
    Currency SumaDodPotr;   // components not flagged "B": additions and deductions outside the gross pay
    Currency PodstawaZUS;   // social-insurance base
    Currency PodstawaUbzdr; // health-insurance base
    bool operator==(const Sumy&) const = default;
};

// base × rate% rounded once to `miejsca` decimals (exact product).
Currency Procent(Currency podstawa, Currency stawka, int miejsca,
                 Currency::Rounding tryb = Currency::Rounding::HalfEven);

// base × rate first as an amount of four decimals (half to even), then that amount ÷ 100
// to two decimals (half to even), both steps exact: 1001,2258 × 7,75 = 7759,49995 is held
// as 7759,5000, so 77,60 (a single rounding of 77,5949995 would give 77,59).
Currency ProcentIloczynu(Currency podstawa, Currency stawka);

// Gross pay and bases from the components in use (active on the list and held by the
// employee, the window's TabeleSkladnikow), counted by their B/Z/U flags; a plus component
// adds, a minus one subtracts. A health-base component outside the social base counts at
// ProcentIloczynu(x, wsk_ubr). When PPE exceeds zus_ppe: AUTO raises zus_ppe to PPE, else
// the question "Kwota odpisu w ramach PPE ..." decides. Both bases then move by
// zus_ppe − PPE. Writes Brutto = Round(SumaBrutto, 2) and possibly zus_ppe.
Sumy WyliczPodstawy(const TabeleSkladnikow& skladniki, WierszPlacy& w, ui::Dialogs& dialogs, bool AUTO);

// The employer's rates from settings 4, 5 and 6 and the eight contributions of PodstawaZUS.
void WyliczSkladki(const Sumy& sumy, const config::Stale& stale, WierszPlacy& w);
// Netto = Round(Brutto − employee's contributions − Kup, 2), never below 0.
void WyliczNetto(WierszPlacy& w);
// ubzdr_nal = ProcentIloczynu(PodstawaUbzdr − employee's contributions, wsk_ubzdr), never
// below 0 (a negative health contribution would raise the tax advance).
void WyliczUbzdr(const Sumy& sumy, WierszPlacy& w);

// Kup of a row: the employee's costs when czy_kuz is "T" (either case), else 0.
Currency KosztyUzyskania(const DaneDoWyliczen& p);
// Ppd of a row: one twelfth of setting 63 (to four decimals) when czy_ulga is "T", else 0.
Currency UlgaMiesieczna(const config::Stale& stale, const QString& czy_ulga);

// The income of the year before the list's month (employment, with the start value) and
// the contract income of the year up to the month's last day.
struct DochodRoku {
    Currency dochod;
    Currency BruttoUm;
};

// The tax advance: pod_doch = ProcentIloczynu(tax base, rate). The automatic group reads
// the income of the year through `dochodRoku` (not called for a fixed group) and warns
// unless AUTO.
void WyliczPodatek(WierszPlacy& w, const DaneDoWyliczen& p, const config::Stale& stale,
                   const std::function<DochodRoku()>& dochodRoku, ui::Dialogs& dialogs, bool AUTO);

// The amount to pay. `zasilek` is the sickness benefit of this row; when positive the
// question decides whether it is subtracted (AUTO: asked once, answer kept in `odp`).
void Dowyplaty(WierszPlacy& w, const Sumy& sumy, Currency zasilek, std::optional<bool>& odp, const config::Stale& stale,
               ui::Dialogs& dialogs, bool AUTO);

} // namespace payroll
