#include "absences/ui/frmRejZwoln.h"

#include "core/AppContext.h"

namespace absences {

frmRejZwoln::frmRejZwoln(core::AppContext& ctx, QWidget* parent) : OknoRejestru(ctx, Rejestr::ZW, parent)
{
    ui.setupUi(this);
    // the duration is computed from the dates and marks nothing as modified
    for (QLineEdit* t : {ui.txtSeria, ui.txtNumer, ui.txtKodCh, ui.txtStawPr, ui.txtKodswp, ui.txtKwota})
        connect(t, &QLineEdit::textChanged, this, [this] { Zmiana(); });
    connect(ui.txtInformacje, &QPlainTextEdit::textChanged, this, [this] { Zmiana(); });
    pola_.pole(ui.txtSeria, QStringLiteral("l4_seria"))
        .pole(ui.txtNumer, QStringLiteral("l4_nr"))
        .pole(ui.txtKodCh, QStringLiteral("kodchor"))
        .pole(ui.txtStawPr, QStringLiteral("st_proc"))
        .pole(ui.txtKodswp, QStringLiteral("kodswprz"))
        .pole(ui.txtKwota, QStringLiteral("Kwota"))
        .pole(ui.txtInformacje, QStringLiteral("inf_opis")); // under its accessible name: no label shows it
    Uruchom({ui.lvwLista, ui.cmdNowa, ui.cmdUsun, ui.cmdHelp, ui.cmdPowrot}, 170,
            QStringLiteral("Czy na pewno usunąć wprowadzone zwolnienie ?"));
}

void frmRejZwoln::Wyczysc()
{
    for (QLineEdit* t : {ui.txtSeria, ui.txtNumer, ui.txtKodCh, ui.txtCzasTrw, ui.txtStawPr, ui.txtKodswp, ui.txtKwota})
        t->clear();
    ui.txtInformacje->clear();
}

void frmRejZwoln::Odblokuj(bool wlacz)
{
    for (QLineEdit* t : {ui.txtSeria, ui.txtNumer, ui.txtKodCh, ui.txtCzasTrw, ui.txtStawPr, ui.txtKodswp, ui.txtKwota})
        t->setEnabled(wlacz);
    ui.txtInformacje->setEnabled(wlacz);
}

bool frmRejZwoln::Pokaz(const KluczOkresu& k, db::RowBaseline& odczyt)
{
    const auto p = CzytajZwolnienie(ctx_.db(), k, &odczyt);
    if (!p)
        return false;
    ui.txtSeria->setText(p->seria);
    ui.txtNumer->setText(p->numer);
    ui.txtKodCh->setText(p->kodCh);
    ui.txtCzasTrw->setText(p->czasTrw);
    ui.txtStawPr->setText(p->stawka);
    ui.txtKodswp->setText(p->kodswp);
    ui.txtKwota->setText(p->kwota);
    ui.txtInformacje->setPlainText(p->informacje);
    return true;
}

void frmRejZwoln::Zapisz(const KluczOkresu& k, db::RowBaseline& odczyt)
{
    PolaZwolnienia p;
    p.seria = ui.txtSeria->text();
    p.numer = ui.txtNumer->text();
    p.kodCh = ui.txtKodCh->text();
    p.stawka = ui.txtStawPr->text();
    p.kodswp = ui.txtKodswp->text();
    p.kwota = ui.txtKwota->text();
    p.informacje = ui.txtInformacje->toPlainText();
    ZapiszZwolnienie(ctx_.db(), k, p, &odczyt);
}

Rejestracja frmRejZwoln::Rejestruj(int prcId, const QDate& od, const QDate& do_, const std::function<bool()>& wPliku)
{
    return ZarejestrujZwolnienie(ctx_.db(), ctx_.dlg(), ctx_.stale, prcId, od, do_, wPliku);
}

} // namespace absences
