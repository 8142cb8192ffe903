#include "core/AppContext.h"
#include "employees/ui/StronaPol.h"
#include "employees/ui/Strony.h"
#include "ui_StronaZUS2.h"

namespace employees {
namespace {

// Page 9 "ZUS (2)": the insurance documents the person goes into (ZUA, ZZA, ZIUA, the
// monthly report), the six contribution rates in per cent and the PPE amount (PRACZUS).
class StronaZUS2 final : private FormularzStrony<Ui::StronaZUS2>, public StronaPol {
public:
    explicit StronaZUS2(StronaKontekst& k)
        : FormularzStrony(k, 9), StronaPol(k, 9, TabelaPracownika::PRACZUS, ui.txt_10_imie1, ui.txt_10_imie2)
    {
        const Ui::StronaZUS2& u = ui;
        pola.opcje(k.tab.opt_10_zuszua, QStringLiteral("oi_zua"));
        pola.opcje(k.tab.opt_10_zuszza, QStringLiteral("oi_zza"));
        pola.opcje(k.tab.opt_10_zusziua, QStringLiteral("oi_ziua"));
        pola.opcje(k.tab.opt_10_zusrca, QStringLiteral("rza"));
        // The rates frame in the order of its labels, then the PPE amount.
        kwota(u.txt_10_prubzdr, QStringLiteral("wsk_ubzdr"));
        kwota(u.txt_10_prfe, QStringLiteral("wsk_fe"));
        kwota(u.txt_10_prfp, QStringLiteral("Fp"));
        kwota(u.txt_10_prfr, QStringLiteral("wsk_fr"));
        kwota(u.txt_10_prfgsp, QStringLiteral("gsp"));
        kwota(u.txt_10_prfc, QStringLiteral("wsk_fc"));
        kwota(u.txt_10_ppe, QStringLiteral("PPE"));
    }
};

} // namespace

std::unique_ptr<StronaPrac> UtworzStroneZUS2(StronaKontekst& k) { return std::make_unique<StronaZUS2>(k); }

} // namespace employees
