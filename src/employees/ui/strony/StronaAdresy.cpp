#include "core/AppContext.h"
#include "employees/RegulyStron.h"
#include "employees/ui/StronaPol.h"
#include "employees/ui/Strony.h"
#include "employees/ui/frmPrac.h"
#include "ui_StronaAdresy.h"
#include "ui/ErrorBoundary.h"

namespace employees {
namespace {

// Page 1 "Adresy": the residence and correspondence addresses with telephones, faxes and
// the e-mail (PRACDP); "Kopiuj adresy" fills either address from the registration address.
class StronaAdresy final : private FormularzStrony<Ui::StronaAdresy>, public StronaPol {
public:
    explicit StronaAdresy(StronaKontekst& k)
        : FormularzStrony(k, 1), StronaPol(k, 1, TabelaPracownika::PRACDP, ui.txt_2_imie1, ui.txt_2_imie2)
    {
        const Ui::StronaAdresy& u = ui;
        const std::pair<QLineEdit*, const char*> teksty[] = {
            {u.txt_2_miastom, "miasto_m"}, {u.txt_2_kodm, "kod_m"},         {u.txt_2_ulicam, "ulica_m"},
            {u.txt_2_nrm, "nr_domu_m"},    {u.txt_2_nrmm, "nr_miesz_m"},    {u.txt_2_gminam, "gm_dz_m"},
            {u.txt_2_powiatm, "powiat_m"}, {u.txt_2_telefonm, "telefon_m"}, {u.txt_2_faksm, "faks_m"},
            {u.txt_2_miastok, "miasto_k"}, {u.txt_2_kodk, "kod_k"},         {u.txt_2_ulicak, "ulica_k"},
            {u.txt_2_nrk, "nr_domu_k"},    {u.txt_2_nrmk, "nr_miesz_k"},    {u.txt_2_gminak, "gm_dz_k"},
            {u.txt_2_powiatk, "powiat_k"}, {u.txt_2_telefonk, "telefon_k"}, {u.txt_2_faksk, "faks_k"},
            {u.txt_2_email, "e_mail"},
        };
        for (const auto& [box, pole] : teksty)
            pola.tekst(box, QString::fromLatin1(pole));
    }

    void Podlacz() override
    {
        StronaPol::Podlacz();
        QObject::connect(ui.Command1, &QPushButton::clicked, ui.Command1,
                         [this] { ui::guarded(k.ctx.dlg(), [this] { KopiujAdresy(k.okno.Czyzmiana); }); });
    }

private:
    // Asks for each address whether to fill it from the registration address as stored for
    // the shown employee (page "Ogólne" saves it when it is left); sets `Czyzmiana` after
    // each address filled. Only the boxes change: the copy reaches PRACDP with the page's
    // next save. Telephone, fax and e-mail have no registration counterpart and stay.
    void KopiujAdresy(bool& Czyzmiana)
    {
        const Ui::StronaAdresy& u = ui;
        db::Recordset& dp = k.ctx.rs.rsPRACDP;
        const std::optional<int> nr = k.okno.PokazanyPracownik();
        if (!nr || !dp.findFirst(db::eq(QStringLiteral("PRC_ID"), *nr)))
            return;
        const std::array<QString, 7> adres = AdresZameldowania(dp);
        const auto kopiuj = [&](const std::array<QLineEdit*, 7>& cel, const QString& pytanie) {
            if (!k.ctx.dlg().ask(pytanie, QStringLiteral("Pytanie.")))
                return;
            for (std::size_t i = 0; i < cel.size(); ++i)
                cel[i]->setText(adres[i]);
            Czyzmiana = true;
        };
        kopiuj(
            {u.txt_2_miastom, u.txt_2_kodm, u.txt_2_ulicam, u.txt_2_nrm, u.txt_2_nrmm, u.txt_2_gminam, u.txt_2_powiatm},
            QStringLiteral("Czy skopiować dane z <Adresu zameldowania> do <Adresu zamieszkania> ?"));
        kopiuj(
            {u.txt_2_miastok, u.txt_2_kodk, u.txt_2_ulicak, u.txt_2_nrk, u.txt_2_nrmk, u.txt_2_gminak, u.txt_2_powiatk},
            QStringLiteral("Czy skopiować dane z <Adresu zameldowania> do <Adresu do korespondencji> ?"));
    }
};

} // namespace

std::unique_ptr<StronaPrac> UtworzStroneAdresy(StronaKontekst& k) { return std::make_unique<StronaAdresy>(k); }

} // namespace employees
