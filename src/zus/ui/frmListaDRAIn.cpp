#include "zus/ui/frmListaDRAIn.h"

#include "common/Format.h"
#include "ui/Dialogs.h"

namespace zus {

frmListaDRAIn::frmListaDRAIn(DaneDRAIn& dane, const QDate& dzis, QWidget* parent)
    : OknoDialogu(parent), dane_(dane), dzis_(dzis)
{
    ui.setupUi(this);
    przyciskAnuluj(ui.cmdAnuluj);
    ui.txtMies->setText(conv::formatInt(dzis_.month(), 2));
    ui.txtRok->setText(conv::formatInt(dzis_.year(), 4));
    ui.txtNr->setText(QStringLiteral("00"));
    for (QLineEdit* p : {ui.txtMies, ui.txtRok, ui.txtNr})
        core::detail::ZaznaczPrzyWejsciu(*p);
    core::detail::PrzyWyjsciu(*ui.txtMies,
                              [this] { ui.txtMies->setText(PoprawMiesiacDRA(ui.txtMies->text(), dzis_)); });
    core::detail::PrzyWyjsciu(*ui.txtRok, [this] { ui.txtRok->setText(PoprawRokDRA(ui.txtRok->text(), dzis_)); });
    core::detail::PrzyWyjsciu(*ui.txtNr, [this] { ui.txtNr->setText(PoprawNumerDRA(ui.txtNr->text())); });
    core::detail::PrzyEnter(*ui.txtMies, [this] { ui.txtRok->setFocus(); });
    core::detail::PrzyEnter(*ui.txtRok, [this] { ui.txtNr->setFocus(); });
    core::detail::PrzyEnter(*ui.txtNr, [this] { zamknij(true); });
    connect(ui.cmdDalej, &QPushButton::clicked, this, [this] { zamknij(true); });
    connect(ui.cmdAnuluj, &QPushButton::clicked, this, [this] { zamknij(false); });
    core::detail::UstawOkno(*this);
    ui.txtMies->setFocus();
}

void frmListaDRAIn::zapisz(bool potwierdzono)
{
    dane_ = potwierdzono ? DaneDRAIn{WartoscPolaDRA(ui.txtMies->text()), WartoscPolaDRA(ui.txtRok->text()),
                                     WartoscPolaDRA(ui.txtNr->text())}
                         : DaneDRAIn{};
}

void PokazListaDRAIn(::ui::Dialogs& dialogs, DaneDRAIn& dane, const QDate& dzis)
{
    dane = DaneDRAIn{}; // a window that does not close counts as cancelled
    frmListaDRAIn okno(dane, dzis);
    dialogs.exec(okno);
}

} // namespace zus
