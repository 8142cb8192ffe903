#include "config/ui/frmStaleProgramu.h"

#include "config/modKonfig.h"
#include "config/ui/PanelGrupyPodatkowe.h"
#include "config/ui/PanelInne1.h"
#include "config/ui/PanelInne2.h"
#include "config/ui/PanelKartaEwidencji.h"
#include "config/ui/PanelL4.h"
#include "config/ui/PanelMcs.h"
#include "config/ui/PanelNadgodziny.h"
#include "config/ui/PanelPit1.h"
#include "config/ui/PanelPit2.h"
#include "config/ui/PanelPit3.h"
#include "config/ui/PanelPit4.h"
#include "config/ui/PanelStaleSystemu.h"
#include "config/ui/PanelUrlopy.h"
#include "config/ui/PanelUzytkownik1.h"
#include "config/ui/PanelUzytkownik2.h"
#include "config/ui/PanelUzytkownik3.h"
#include "config/ui/PanelZus1.h"
#include "config/ui/PanelZus2.h"
#include "core/AppContext.h"
#include "core/OdmowaZapisu.h"
#include "core/OknoGlowne.h"
#include "core/dialogs/PokazPath.h"
#include "db/Recordset.h"
#include "ui/ErrorBoundary.h"
#include "ui/EtykietaPola.h"
#include "ui/KlawiszeOkna.h"
#include "ui/ZapisPrzyWyjsciu.h"

#include <memory>

namespace config {

namespace {

const char* const Zakladki[frmStaleProgramu::LiczbaPaneli] = {
    "Grupy podatkowe", "Stałe systemu",  "Inne (1)",       "Inne (2)",       "Urlopy",  "L-4",
    "Nadgodziny",      "Użytkownik (1)", "Użytkownik (2)", "Użytkownik (3)", "ZUS (1)", "ZUS (2)",
    "PIT (1)",         "PIT (2)",        "PIT (3)",        "PIT (4)",        "MCS",     "Karta ewidencji"};

} // namespace

frmStaleProgramu::frmStaleProgramu(core::AppContext& ctx, std::function<void()> pokazUS, QWidget* parent)
    : QDialog(parent), ctx_(ctx), wzory_(ZrodlaWspolne(ctx.rs), ctx.dialogs),
      pola_(ctx.stale, zdarzenia_, wzory_, ctx.dlg())
{
    ui.setupUi(this);
    ui::UstawKlawisze(*this, [this] { ui.Command2->click(); }); // Esc presses "&Anuluj"
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    for (const char* zakladka : Zakladki)
        ui.tabOpcje->addTab(QString::fromUtf8(zakladka));

    const auto folder = [this](QLineEdit& pole) { wybierzFolder(pole); };
    panelUS_ = new PanelUzytkownik1(ctx.db(), ctx.stale, ctx.dlg(), std::move(pokazUS));
    picOpcje_ = {new PanelGrupyPodatkowe,
                 new PanelStaleSystemu,
                 new PanelInne1,
                 new PanelInne2,
                 new PanelUrlopy,
                 new PanelL4,
                 new PanelNadgodziny(ctx.stale),
                 panelUS_,
                 new PanelUzytkownik2,
                 new PanelUzytkownik3,
                 new PanelZus1(folder),
                 new PanelZus2,
                 new PanelPit1,
                 new PanelPit2,
                 new PanelPit3,
                 new PanelPit4,
                 new PanelMcs(folder),
                 new PanelKartaEwidencji};
    QSize najwiekszy;
    for (int i = 0; i < LiczbaPaneli; ++i) {
        PanelStalych* p = picOpcje_[i];
        p->setObjectName(QStringLiteral("picOpcje_%1").arg(i));
        ui.ukladPaneli->addWidget(p, 0, 0);
        p->powiaz(pola_);
        najwiekszy = najwiekszy.expandedTo(p->sizeHint());
    }
    ui.obszarPaneli->setMinimumSize(najwiekszy);

    connect(ui.tabOpcje, &QTabBar::currentChanged, this, &frmStaleProgramu::tabOpcje_Click);
    connect(ui.Command1, &QPushButton::clicked, this, &frmStaleProgramu::Command1_Click);
    connect(ui.Command2, &QPushButton::clicked, this, &frmStaleProgramu::Command2_Click);
    connect(ui.cmdHelp, &QPushButton::clicked, this, &frmStaleProgramu::cmdHelp_Click);

    {
        ui::WaitCursor klepsydra(ctx.dlg());
        panelUS_->AdresyUS();
        pola_.Wyswietl(ctx.stale);
        ui.tabOpcje->setCurrentIndex(0);
        pokazPanel(0);
        zapamietajPokazane(ctx.stale);
    }
    if (ctx.oknoGlowne)
        ctx.oknoGlowne->UstawInformacje(QStringLiteral("Konfiguracja stałych programu"));
}

void frmStaleProgramu::tabOpcje_Click(int indeks) { pokazPanel(indeks); }

void frmStaleProgramu::pokazPanel(int i)
{
    for (int k = 0; k < LiczbaPaneli; ++k) {
        picOpcje_[k]->setVisible(k == i);
        picOpcje_[k]->setEnabled(k == i);
    }
}

int frmStaleProgramu::panelPola(const QWidget* pole) const
{
    for (int k = 0; k < LiczbaPaneli; ++k)
        if (picOpcje_[k]->isAncestorOf(pole))
            return k;
    return -1;
}

void frmStaleProgramu::Command1_Click()
{
    if (QWidget* zle = pola_.pierwszeBledne()) {
        ctx_.dlg().invalidValue(zle->accessibleName());
        if (const int k = panelPola(zle); k >= 0)
            ui.tabOpcje->setCurrentIndex(k);
        zle->setFocus();
        return;
    }
    // A save that fails keeps the settings of the run as they were and the window open.
    const Stale przed = ctx_.stale;
    if (!ui::guarded(ctx_.dlg(), [&] {
            core::ZapiszLubPokazPlik(
                opis(),
                [&] {
                    pola_.Zapisz(ctx_.stale);
                    ctx_.de().command(QStringLiteral("KON")).requireOpen();
                    ZapiszStale(ctx_.de().rsKON, ctx_.stale, saPokazane_ ? &pokazane_ : nullptr);
                },
                [&] {
                    ctx_.stale = przed;
                    pokazPoOdmowie();
                });
        })) {
        ctx_.stale = przed;
        odrzucone_ = true;
        return;
    }
    ctx_.WczytajWzory();
    if (ctx_.oknoGlowne) {
        ctx_.oknoGlowne->UstawUprawnienia();
        ctx_.oknoGlowne->RefreshTitle();
    }
    accept();
}

void frmStaleProgramu::zapamietajPokazane(const Stale& pokazane)
{
    pokazaneBoksy_.zapamietaj(findChildren<QWidget*>());
    saPokazane_ = !pola_.pierwszeBledne();
    if (saPokazane_) {
        pokazane_ = pokazane;
        pola_.Zapisz(pokazane_);
    }
}

void frmStaleProgramu::pokazPoOdmowie()
{
    db::Recordset& kon = ctx_.de().rsKON;
    if (kon.hasPending())
        kon.cancelBatch();
    kon.requery();
    // the settings as the file holds them, shown from a copy: the run's own change only at OK
    Stale plik = ctx_.stale;
    CzytajStaleOkna(kon, plik);
    pokazaneBoksy_.pokazPonownie(findChildren<QWidget*>(), [&] {
        pola_.Wyswietl(plik);
        zapamietajPokazane(plik);
    });
}

core::OpisRekordu frmStaleProgramu::opis() const
{
    return core::OpisStalych([this](int numer) { return ui::EtykietaPola(pola_.poleUstawienia(numer)); });
}

void frmStaleProgramu::Command2_Click() { reject(); }

void frmStaleProgramu::cmdHelp_Click()
{
    if (ctx_.oknoGlowne)
        ctx_.oknoGlowne->PokazTematPomocy(TematPomocy, this);
}

void frmStaleProgramu::done(int wynik)
{
    // "&Anuluj", Esc and the close box change nothing; after a refused "&OK" the typing it kept
    // goes only once the clerk says so ("Nie" keeps the window and the typing)
    if (wynik != QDialog::Accepted && odrzucone_ && !pokazaneBoksy_.zmienione(findChildren<QWidget*>()).isEmpty()
        && !ctx_.dlg().ask(ui::PytanieBezZapisu))
        return;
    if (ctx_.oknoGlowne)
        ctx_.oknoGlowne->UstawInformacje(QString());
    QDialog::done(wynik);
}

void frmStaleProgramu::wybierzFolder(QLineEdit& pole)
{
    core::DanePath dane;
    dane.SciezkaStart = pole.text();
    core::PokazPath(ctx_.dlg(), dane, ctx_.appDir);
    if (dane.SciezkaOK)
        pole.setText(dane.SciezkaWybrana);
}

} // namespace config
