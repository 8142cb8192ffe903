#include "config/ui/PanelZus2.h"

#include "config/ui/PowiazaniaPol.h"

#include <utility>

namespace config {

PanelZus2::PanelZus2(QWidget* parent) : PanelStalych(parent) { ui.setupUi(this); }

void PanelZus2::powiaz(PowiazaniaPol& p)
{
    const std::pair<const char*, int> listy[] = {{"txtFC_zas", 422}, {"txtFW_zas", 423}, {"txtBP_zas", 424}};
    for (const auto& [nazwa, numer] : listy) {
        const auto pola = grupa<QLineEdit>(QString::fromLatin1(nazwa), 5);
        for (int k = 0; k < 5; ++k)
            p.skladnikSwiadczenia(pola[k], numer, k);
    }
    int numer = 412;
    for (QLineEdit* pole : {ui.txtSwiad_rech, ui.txtZas_chor, ui.txtZas_op, ui.txtZas_mac, ui.txtZas_por, ui.txtZas_wyr,
                            ui.txtZas_pog, ui.txtZas_rodz, ui.txtZas_piel, ui.txtZas_wych})
        p.skladnikSwiadczenia(pole, numer++);
}

} // namespace config
