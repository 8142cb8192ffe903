#include "core/AppContext.h"
#include "employees/ui/StronaPol.h"
#include "employees/ui/Strony.h"
#include "ui_StronaUmowyZlecenia.h"

namespace employees {
namespace {

// Page 7 "Umowy zlecenia": whether the person works under contracts of mandate, contracts
// for specific work or receives fees, and the person's own rates in per cent for them,
// which a new contract starts from (PRACPR). The flags do not lock the rates.
class StronaUmowyZlecenia final : private FormularzStrony<Ui::StronaUmowyZlecenia>, public StronaPol {
public:
    explicit StronaUmowyZlecenia(StronaKontekst& k)
        : FormularzStrony(k, 7), StronaPol(k, 7, TabelaPracownika::PRACPR, ui.txt_8_imie1, ui.txt_8_imie2)
    {
        for (const auto& [box, pole] : stawki())
            kwota(box, QString::fromLatin1(pole));
        pola.flaga(ui.chk_8_czyuzl, QStringLiteral("umowa_zlec"));
        pola.flaga(ui.chk_8_czyuod, QStringLiteral("umowa_o_dz"));
        pola.flaga(ui.chk_8_czyhon, QStringLiteral("honorarium"));
    }

private:
    // The frames "UMOWY ZLECENIA:", "UMOWY O DZIEŁO:" and "HONORARIA:".
    std::array<std::pair<QLineEdit*, const char*>, 15> stawki() const
    {
        const Ui::StronaUmowyZlecenia& u = ui;
        return {{{u.txt_8_uzkuz, "k_uz_uzl"},
                 {u.txt_8_uzpod, "st_pod_uzl"},
                 {u.txt_8_feprc, "wuzfeprc"},
                 {u.txt_8_frprc, "wuzfrprc"},
                 {u.txt_8_fc, "wuzfcprc"},
                 {u.txt_8_ubzdr, "wuzubzdr"},
                 {u.txt_8_feprd, "wuzfeprd"},
                 {u.txt_8_frprd, "wuzfrprd"},
                 {u.txt_8_fw, "wuzfwprd"},
                 {u.txt_8_fp, "wuzfp"},
                 {u.txt_8_fgsp, "wuzfgsp"},
                 {u.txt_8_udkuz, "k_uz_uod"},
                 {u.txt_8_udpod, "st_pod_uod"},
                 {u.txt_8_hokuz, "k_uz_hon"},
                 {u.txt_8_hopod, "st_pod_hon"}}};
    }
};

} // namespace

std::unique_ptr<StronaPrac> UtworzStroneUmowyZlecenia(StronaKontekst& k)
{
    return std::make_unique<StronaUmowyZlecenia>(k);
}

} // namespace employees
