#include "absences/ui/frmRejUrl.h"

#include "core/AppContext.h"

namespace absences {

frmRejUrl::frmRejUrl(core::AppContext& ctx, QWidget* parent) : OknoRejestru(ctx, Rejestr::URL, parent)
{
    ui.setupUi(this);
    for (const QString& r : RodzajeUrlopu)
        ui.cboRodzaj->addItem(r);
    connect(ui.cboRodzaj, &QComboBox::currentIndexChanged, this, [this] { Zmiana(); });
    for (QLineEdit* t : {ui.txtIloscDni, ui.txtPrzysluguje, ui.txtKodZUS, ui.txtKodswp, ui.txtKwota})
        connect(t, &QLineEdit::textChanged, this, [this] { Zmiana(); });
    connect(ui.txtInformacje, &QPlainTextEdit::textChanged, this, [this] { Zmiana(); });
    pola_.pole(ui.cboRodzaj, QStringLiteral("Rodzaj"))
        .pole(ui.txtIloscDni, QStringLiteral("il_dni"))
        .pole(ui.txtKodZUS, QStringLiteral("KodZUS"))
        .pole(ui.txtKodswp, QStringLiteral("kodswprz"))
        .pole(ui.txtKwota, QStringLiteral("Kwota"))
        .pole(ui.txtInformacje, QStringLiteral("inf_opis")); // under its accessible name: no label shows it
    Uruchom({ui.lvwLista, ui.cmdNowa, ui.cmdUsun, ui.cmdHelp, ui.cmdPowrot}, 160,
            QStringLiteral("Czy na pewno usunąć wprowadzony urlop ?"));
}

void frmRejUrl::Wyczysc()
{
    ui.cboRodzaj->setCurrentIndex(-1);
    for (QLineEdit* t : {ui.txtIloscDni, ui.txtPrzysluguje, ui.txtKodZUS, ui.txtKodswp, ui.txtKwota})
        t->clear();
    ui.txtInformacje->clear();
}

void frmRejUrl::Odblokuj(bool wlacz)
{
    ui.cboRodzaj->setEnabled(wlacz);
    for (QLineEdit* t : {ui.txtIloscDni, ui.txtPrzysluguje, ui.txtKodZUS, ui.txtKodswp, ui.txtKwota})
        t->setEnabled(wlacz);
    ui.txtInformacje->setEnabled(wlacz);
}

bool frmRejUrl::Pokaz(const KluczOkresu& k, db::RowBaseline& odczyt)
{
    const auto p = CzytajUrlop(ctx_.db(), k, &odczyt);
    if (!p)
        return false;
    ui.cboRodzaj->setCurrentIndex(p->rodzaj);
    ui.txtIloscDni->setText(p->ilDni);
    ui.txtPrzysluguje->setText(p->przysluguje);
    ui.txtKodZUS->setText(p->kodZUS);
    ui.txtKodswp->setText(p->kodswp);
    ui.txtKwota->setText(p->kwota);
    ui.txtInformacje->setPlainText(p->informacje);
    return true;
}

void frmRejUrl::Zapisz(const KluczOkresu& k, db::RowBaseline& odczyt)
{
    PolaUrlopu p;
    p.rodzaj = ui.cboRodzaj->currentIndex();
    p.ilDni = ui.txtIloscDni->text();
    p.kodZUS = ui.txtKodZUS->text();
    p.kodswp = ui.txtKodswp->text();
    p.kwota = ui.txtKwota->text();
    p.informacje = ui.txtInformacje->toPlainText();
    ZapiszUrlop(ctx_.db(), k, p, &odczyt);
}

Rejestracja frmRejUrl::Rejestruj(int prcId, const QDate& od, const QDate& do_, const std::function<bool()>& wPliku)
{
    return ZarejestrujUrlop(ctx_.db(), ctx_.dlg(), ctx_.stale, prcId, od, do_, wPliku);
}

} // namespace absences
