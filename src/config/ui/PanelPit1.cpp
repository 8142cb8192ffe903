#include "config/ui/PanelPit1.h"

#include "config/ui/PowiazaniaPol.h"

namespace config {

PanelPit1::PanelPit1(QWidget* parent) : PanelStalych(parent) { ui.setupUi(this); }

void PanelPit1::powiaz(PowiazaniaPol& p)
{
    p.teksty({ui.txtNazwaPelna, ui.txtNazwaSkroc, ui.txtNIPPlatnika}, 500);
    p.tekst(ui.txtREGON_PESEL, 504);
    // Setting 503: option 1 "2 - osoba fizyczna" is yes, option 0 is no.
    p.dodaj({[this](Stale& s) {
                 const bool osoba = s.DanePlatnikaPIT[3].flaga();
                 ui.optOsFizyczna_0->setChecked(!osoba);
                 ui.optOsFizyczna_1->setChecked(osoba);
             },
             nullptr, [this](Stale& s) { s.DanePlatnikaPIT[3] = Wartosc(!ui.optOsFizyczna_0->isChecked()); },
             ui.optOsFizyczna_0, 503});
}

} // namespace config
