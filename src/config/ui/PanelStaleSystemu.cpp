#include "config/ui/PanelStaleSystemu.h"

#include "config/ui/PowiazaniaPol.h"

#include <QLabel>
#include <utility>

namespace config {

PanelStaleSystemu::PanelStaleSystemu(QWidget* parent) : PanelStalych(parent) { ui.setupUi(this); }

void PanelStaleSystemu::powiaz(PowiazaniaPol& p)
{
    for (auto [pole, numer] : {std::pair{ui.txtPlZas, 1}, {ui.txtPremPr, 2}, {ui.txtNr13, 3}})
        p.numerSkladnika(pole, numer);
    const auto nazwy = grupa<QLineEdit>(QStringLiteral("txtAKNazwaS"), 3);
    const auto numery = grupa<QLineEdit>(QStringLiteral("txtNrAKS"), 3);
    const auto etykiety = grupa<QLabel>(QStringLiteral("labNazAKS"), 3);
    const std::pair<const char*, int> rownania[] = {{"txtRowAKRob", 152}, {"txtRowAKSob", 153}, {"txtRowAKNie", 154}};
    for (int k = 0; k < 3; ++k) {
        // The piece-rate boxes leave the caret where the platform puts it.
        p.numerSkladnika(numery[k], 150, k, false);
        p.tekst(nazwy[k], 151, k, false);
        for (const auto& [nazwa, numer] : rownania)
            p.wzor(findChild<QLineEdit*>(QString::fromLatin1(nazwa) + u'_' + QString::number(k)), ui.picWzorHelp_3,
                   numer, k, false);
    }
    p.dodaj({[etykiety](Stale& s) {
                 for (int k = 0; k < 3; ++k)
                     etykiety[k]->setText(s.NazwaAKS[k]);
             },
             nullptr, nullptr, nullptr});
}

} // namespace config
