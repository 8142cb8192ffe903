#include "core/AppContext.h"
#include "employees/ui/StronaPol.h"
#include "employees/ui/Strony.h"
#include "ui_StronaZUS3.h"

namespace employees {
namespace {

// Page 10 "ZUS (3)": the deregistration document ZWUA with, for each insurance (UE
// pension, UR disability pension, UC sickness, UW accident, UZ health), whether, from which
// day and with which code it ends, and the insurance continued under another title
// (PRACZUS). The five "N"/"T" lists mark the page modified as soon as one gets the focus
// (the default wiring), so tabbing through the page saves it in its normalized form.
class StronaZUS3 final : private FormularzStrony<Ui::StronaZUS3>, public StronaPol {
public:
    explicit StronaZUS3(StronaKontekst& k)
        : FormularzStrony(k, 10), StronaPol(k, 10, TabelaPracownika::PRACZUS, ui.txt_11_imie1, ui.txt_11_imie2)
    {
        Ui::StronaZUS3& u = ui;
        pola.opcje(k.tab.opt_11_zuszwua, QStringLiteral("zus_zwua"));
        pola.data(u.dt_11_odue, QStringLiteral("zwua_d_e"));
        pola.data(u.dt_11_odur, QStringLiteral("zwua_d_r"));
        pola.data(u.dt_11_oduc, QStringLiteral("zwua_d_c"));
        pola.data(u.dt_11_oduw, QStringLiteral("zwua_d_w"));
        pola.data(u.dt_11_oduz, QStringLiteral("zwua_d_z"));
        pola.tekst(u.txt_11_kodue, QStringLiteral("zwua_k_e"));
        pola.tekst(u.txt_11_kodur, QStringLiteral("zwua_k_r"));
        pola.tekst(u.txt_11_koduc, QStringLiteral("zwua_k_c"));
        pola.tekst(u.txt_11_koduw, QStringLiteral("zwua_k_w"));
        pola.tekst(u.txt_11_koduz, QStringLiteral("zwua_k_z"));
        pola.data(u.dt_11_odkub, QStringLiteral("dkont_ubsp"));
        pola.tekst(u.txt_11_kodtytub, QStringLiteral("k_k_tyt_ub"));
        pola.tekst(u.txt_11_premre, QStringLiteral("k_em_rent"));
        pola.tekst(u.txt_11_stopniep, QStringLiteral("kst_niespr"));
        pola.flaga(u.cbo_11_ue, QStringLiteral("zwua_e"));
        pola.flaga(u.cbo_11_ur, QStringLiteral("zwua_r"));
        pola.flaga(u.cbo_11_uc, QStringLiteral("zwua_c"));
        pola.flaga(u.cbo_11_uw, QStringLiteral("zwua_w"));
        pola.flaga(u.cbo_11_uz, QStringLiteral("zwua_z"));
    }
};

} // namespace

std::unique_ptr<StronaPrac> UtworzStroneZUS3(StronaKontekst& k) { return std::make_unique<StronaZUS3>(k); }

} // namespace employees
