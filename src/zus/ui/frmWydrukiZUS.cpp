#include "zus/ui/frmWydrukiZUS.h"

#include "common/NumberReading.h"
#include "core/AppContext.h"
#include "core/OknoGlowne.h"
#include "ui/Dialogs.h"
#include "ui/ErrorBoundary.h"
#include "ui/ZapisPrzyWyjsciu.h"
#include "ui/ZdarzeniaPol.h"
#include "ui/KlawiszeOkna.h"

namespace zus {

frmWydrukiZUS::frmWydrukiZUS(core::AppContext& ctx, PisarzeKEDU pisarze, QWidget* parent)
    : QDialog(parent), ctx_(ctx), pisarze_(std::move(pisarze))
{
    ui.setupUi(this);
    ui::UstawKlawisze(*this);
    // The hint panel floats over the window just under the code box that has the focus; it
    // takes no room of its own, so the window keeps its size when it shows.
    layout()->removeWidget(ui.picTips);
    ui.picTips->adjustSize();
    ui.picTips->hide();
    // A document without its writer is not offered.
    for (int i = 1; i <= 15; ++i)
        if (QCheckBox* c = Pole(i))
            c->setEnabled(pisarze_.Jest(i));
    ui.txtZUSZPA->setEnabled(pisarze_.Jest(ZPA));
    ui.txtZUSZFA->setEnabled(pisarze_.Jest(ZFA));

    auto* zdarzenia = new ui::ZdarzeniaPol(this);
    for (QLineEdit* kod : {ui.txtZUSZPA, ui.txtZUSZFA}) {
        zdarzenia->przyWejsciu(kod, [this, kod] {
            kod->setSelection(0, 1);
            const QPoint podPolem = kod->mapTo(this, QPoint(0, kod->height()));
            ui.picTips->move(std::min(podPolem.x(), width() - ui.picTips->width()), podPolem.y());
            ui.picTips->raise();
            ui.picTips->show();
        });
        zdarzenia->przyWyjsciu(kod, [this, kod] {
            const auto v = conv::parseNumeric(kod->text(), 4);
            if (!v || *v < Currency() || *v > Currency::fromUnits(3))
                kod->setText(QStringLiteral("0"));
            ui.picTips->hide();
        });
    }
    connect(ui.Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(ui.Command1, &QPushButton::clicked, this, [this] { close(); });
    connect(ui.cmdHelp, &QPushButton::clicked, this, [this] {
        if (ctx_.oknoGlowne)
            ctx_.oknoGlowne->PokazTematPomocy(220, this);
    });
    ui::guarded(ctx_.dlg(), [&] { UstawWybor(WyborZeSlowa(WczytajSlowoKEDU(ctx_.db()))); });
}

QCheckBox* frmWydrukiZUS::Pole(int pozycja) const
{
    switch (pozycja) {
    case ZUA:
        return ui.chkZUSZUA;
    case ZZA:
        return ui.chkZUSZZA;
    case ZIUA:
        return ui.chkZUSZIUA;
    case ZCNA:
        return ui.chkZUSZCNA;
    case ZCZA:
        return ui.chkZUSZCZA;
    case ZWUA:
        return ui.chkZUSZWUA;
    case ZBA:
        return ui.chkZUSZBA;
    case ZAA:
        return ui.chkZUSZAA;
    case RCA:
        return ui.chkZUSRCA;
    case RNA:
        return ui.chkZUSRNA;
    case RZA:
        return ui.chkZUSRZA;
    case RSA:
        return ui.chkZUSRSA;
    case DRA:
        return ui.chkZUSDRA;
    default:
        return nullptr;
    }
}

WyborKEDU frmWydrukiZUS::JakieDokumenty() const
{
    WyborKEDU w;
    for (int i = 1; i <= 15; ++i)
        if (QCheckBox* c = Pole(i))
            w.zaznaczony[std::size_t(i)] = c->isChecked();
    const auto kod = [](const QLineEdit* p) {
        const QString t = p->text();
        return t.size() == 1 && t[0] >= QLatin1Char('0') && t[0] <= QLatin1Char('3') ? t[0].digitValue() : 0;
    };
    w.KodZPA = kod(ui.txtZUSZPA);
    w.KodZFA = kod(ui.txtZUSZFA);
    return w;
}

void frmWydrukiZUS::UstawWybor(const WyborKEDU& w)
{
    for (int i = 1; i <= 15; ++i)
        if (QCheckBox* c = Pole(i))
            c->setChecked(w.zaznaczony[std::size_t(i)]);
    ui.txtZUSZPA->setText(QString::number(w.KodZPA));
    ui.txtZUSZFA->setText(QString::number(w.KodZFA));
}

void frmWydrukiZUS::Command2_Click()
{
    ui::guarded(ctx_.dlg(), [&] { PrzygotujKEDU(ctx_, JakieDokumenty(), pisarze_); });
}

void frmWydrukiZUS::done(int r)
{
    // the choices are kept for the next opening; what cannot be stored keeps the window open
    // unless the clerk closes without storing
    if (!ui::MoznaZamknac(*this, ctx_.dlg(), [&] {
            ZapiszSlowoKEDU(ctx_.db(), SlowoWyboru(JakieDokumenty()));
            return true;
        }))
        return;
    QDialog::done(r);
}

void PokazWydrukiZUS(core::AppContext& ctx)
{
    ui::guarded(ctx.dlg(), [&] {
        frmWydrukiZUS okno(ctx, PisarzeProgramu(ctx));
        ctx.dlg().exec(okno);
    });
}

} // namespace zus
