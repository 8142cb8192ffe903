#include "config/ui/PanelUzytkownik1.h"

#include "config/Stale.h"
#include "config/ui/PowiazaniaPol.h"
#include "db/Value.h"
#include "refdata/Slownik.h"
#include "ui/ErrorBoundary.h"

#include <limits>
#include <utility>
#include <vector>

namespace config {

PanelUzytkownik1::PanelUzytkownik1(db::Database& db, const Stale& stale, ui::Dialogs& dialogs,
                                   std::function<void()> pokazUS, QWidget* parent)
    : PanelStalych(parent), db_(db), stale_(stale), dialogs_(dialogs), pokazUS_(std::move(pokazUS))
{
    ui.setupUi(this);
    connect(ui.cmdNowyUs, &QPushButton::clicked, this, &PanelUzytkownik1::cmdNowyUs_Click);
}

void PanelUzytkownik1::AdresyUS()
{
    ui.cboUS->clear();
    for (const refdata::PozycjaWyboru& p : refdata::ListaWyboru(db_, refdata::SlownikUS()))
        ui.cboUS->addItem(p.tekst, qlonglong(p.numer));
}

void PanelUzytkownik1::WyswietlUS()
{
    std::vector<int> numery;
    for (int i = 0; i < ui.cboUS->count(); ++i)
        numery.push_back(int(ui.cboUS->itemData(i).toLongLong()));
    ui.cboUS->setCurrentIndex(refdata::IndeksWyboru(numery, db::Value(int(stale_.UsPlatnika))));
}

void PanelUzytkownik1::cmdNowyUs_Click()
{
    if (pokazUS_)
        pokazUS_();
    ui::guarded(dialogs_, [this] {
        AdresyUS();
        WyswietlUS();
    });
}

void PanelUzytkownik1::powiaz(PowiazaniaPol& p)
{
    p.teksty({ui.txtNazwaUzCz1, ui.txtNazwaUzCz2, ui.txtNazwaSkrocona, ui.txtKodiMiasto, ui.txtUlica, ui.txtTelefon,
              ui.txtNIP, ui.txtRegon, ui.txtEKD, ui.txtBank, ui.txtKonto},
             300);
    const auto numer = [this] { return ui.cboUS->currentData().toLongLong(); };
    const auto miesci = [](qlonglong v) {
        return v >= std::numeric_limits<std::int16_t>::min() && v <= std::numeric_limits<std::int16_t>::max();
    };
    p.dodaj({[this](Stale&) { WyswietlUS(); }, [=] { return miesci(numer()); },
             [=](Stale& s) { s.UsPlatnika = std::int16_t(numer()); }, ui.cboUS});
}

} // namespace config
