#include "employees/ui/strony/ListyWyboru.h"

#include "core/AppContext.h"
#include "employees/ui/Strony.h"
#include "employees/ui/frmPrac.h"
#include "ui/ErrorBoundary.h"

#include <QComboBox>

namespace employees {

void WypelnijListe(QComboBox& lista, const std::vector<refdata::PozycjaWyboru>& pozycje)
{
    const QSignalBlocker cisza(&lista);
    lista.clear();
    for (const refdata::PozycjaWyboru& p : pozycje)
        lista.addItem(p.tekst, p.numer);
    lista.setCurrentIndex(-1);
}

void WybierzNumer(QComboBox& lista, const db::Value& zapisany)
{
    std::vector<int> numery;
    for (int i = 0; i < lista.count(); ++i)
        numery.push_back(lista.itemData(i).toInt());
    lista.setCurrentIndex(refdata::IndeksWyboru(numery, zapisany));
}

int WybranyNumer(const QComboBox& lista) { return lista.currentIndex() < 0 ? 0 : lista.currentData().toInt(); }

void NowyWpisSlownika(StronaKontekst& k, void (*pokazSlownik)(core::AppContext&))
{
    pokazSlownik(k.ctx);
    ui::guarded(k.ctx.dlg(), [&] {
        k.okno.Miejsca();
        k.okno.PokazPonownie();
    });
    k.okno.Czyzmiana = false;
}

} // namespace employees
