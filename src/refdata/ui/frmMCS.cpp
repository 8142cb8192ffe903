#include "refdata/ui/frmMCS.h"

#include "common/NumberReading.h"
#include "core/AppContext.h"
#include "core/dialogs/PokazPath.h"
#include "db/DataError.h"
#include "db/Transaction.h"
#include "ui/DlugoscTekstu.h"
#include "ui/ErrorBoundary.h"
#include "refdata/Konta.h"
#include "refdata/Przelew.h"
#include "refdata/ui/WyborKonta.h"
#include "ui/ZaznaczTekst.h"
#include "ui/KlawiszeOkna.h"

#include <QEvent>

namespace refdata {

namespace {

constexpr int NajwiecejSzczegolow = 140;

} // namespace

frmMCS::frmMCS(core::AppContext& ctx, const QDate& dzis, QWidget* parent) : QDialog(parent), ctx_(ctx)
{
    ui.setupUi(this);
    ui::UstawKlawisze(*this, [this] { ui.cmdAnuluj->click(); }); // Esc presses "&Anuluj"
    ui.txtKatalog->setText(ctx.stale.MCSSciezka);
    ui.dtpWyst->setDate(dzis);
    ui.dtpPlatn->setDate(dzis);
    ui.txtNrP->setText(QStringLiteral("0"));
    for (QLineEdit* box : {ui.txtNrP, ui.txtKatalog})
        ui::ZaznaczPrzyWejsciu(*box);
    ui::ZaznaczPrzyWejsciu(*ui.txtSzczegoly);
    ui.txtNrP->installEventFilter(this);
    ui::OgraniczDlugosc(*ui.txtSzczegoly, NajwiecejSzczegolow);
    connect(ui.cmdBank, &QPushButton::clicked, this, &frmMCS::cmdBank_Click);
    connect(ui.cmdKatalog, &QPushButton::clicked, this, &frmMCS::cmdKatalog_Click);
    connect(ui.cmdUtworz, &QPushButton::clicked, this, &frmMCS::cmdUtworz_Click);
    connect(ui.cmdAnuluj, &QPushButton::clicked, this, [this] {
        anulowano_ = true;
        reject();
    });
}

bool frmMCS::eventFilter(QObject* obj, QEvent* ev)
{
    if (obj == ui.txtNrP && ev->type() == QEvent::FocusOut && !conv::isNumeric(ui.txtNrP->text()))
        ui.txtNrP->setText(QStringLiteral("0"));
    return QDialog::eventFilter(obj, ev);
}

void frmMCS::cmdBank_Click()
{
    const int nr = WybierzKonto(ctx_);
    std::optional<Konto> konto;
    if (nr >= 1) {
        ui::guarded(ctx_.dlg(), [&] { konto = ZnajdzKonto(ctx_.db(), nr); });
    }
    PokazKonto(konto);
}

void frmMCS::PokazKonto(const std::optional<Konto>& konto)
{
    ui.txtSkrot->setText(konto ? konto->skrot : QString());
    ui.txtNazwaBanku->setText(konto ? konto->Nazwa : QString());
    konto_ = konto ? konto->konto : QString();
    nrKonta_ = konto ? konto->Nr : 0;
}

void frmMCS::cmdKatalog_Click()
{
    core::DanePath dane;
    dane.SciezkaStart = ui.txtKatalog->text();
    core::PokazPath(ctx_.dlg(), dane, ctx_.appDir);
    if (dane.SciezkaOK)
        ui.txtKatalog->setText(dane.SciezkaWybrana);
}

void frmMCS::cmdUtworz_Click()
{
    if (konto_.isEmpty()) {
        ctx_.dlg().warn(QStringLiteral("Nie wybrano rachunku zleceniodawcy."));
        return;
    }
    // the account as the file holds it now, as a printed transfer asks it: one another desk
    // removed since it was chosen is told in the transfer's words and no file is written
    QString brak;
    std::optional<Konto> konto;
    if (!ui::guarded(ctx_.dlg(), [&] {
            const db::ReadTransaction odczyt(ctx_.db()); // both reads of one state of the file
            brak = SprawdzKonto(ctx_.db(), nrKonta_);
            if (brak.isEmpty())
                konto = ZnajdzKonto(ctx_.db(), nrKonta_);
        }))
        return;
    if (!konto) {
        ctx_.dlg().warn(brak);
        PokazKonto(std::nullopt);
        return;
    }
    PokazKonto(konto);
    anulowano_ = false;
    accept();
}

void frmMCS::done(int r)
{
    wynik_ = ParametryMCS{};
    if (!anulowano_) {
        wynik_.DataWystMCS = ui.dtpWyst->date();
        wynik_.DataPlatnMCS = ui.dtpPlatn->date();
        const std::optional<Currency> nr = conv::parseNumeric(ui.txtNrP->text());
        const std::optional<std::int16_t> paczka = nr ? conv::cInt16(*nr) : std::nullopt;
        wynik_.NrPaczkiMCS = paczka ? *paczka : 0;
        wynik_.KontoMCS = konto_;
        wynik_.SzczegolyMCS = ui.txtSzczegoly->toPlainText();
        wynik_.KatalogMCS = ui.txtKatalog->text();
    }
    QDialog::done(r);
}

} // namespace refdata
