#include "core/dialogs/frmData.h"

#include "core/dialogs/OknoDialogu.h"
#include "ui/Dialogs.h"

namespace core {

frmData::frmData(ui::Dialogs& dialogs, DaneData& dane, QDate dzis, QWidget* parent)
    : OknoDialogu(parent), dialogs_(dialogs), dane_(dane)
{
    ui.setupUi(this);
    przyciskAnuluj(ui.cmdAnuluj);
    const bool propozycja = dane_.DataOd.isValid() && dane_.DataDo.isValid();
    ui.dtpOd->setDate(propozycja ? dane_.DataOd : dzis);
    ui.dtpDo->setDate(propozycja ? dane_.DataDo : dzis);
    // Every change of the start moves the end along.
    connect(ui.dtpOd, &QDateEdit::dateChanged, this, [this](QDate d) { ui.dtpDo->setDate(d); });
    detail::PrzyWyjsciu(*ui.dtpDo, [this] { opuscDo(); });
    connect(ui.cmdOK, &QPushButton::clicked, this, [this] { zamknij(true); });
    connect(ui.cmdAnuluj, &QPushButton::clicked, this, [this] { zamknij(false); });
    detail::UstawOkno(*this);
    ui.dtpOd->setFocus();
}

void frmData::opuscDo()
{
    if (ui.dtpDo->date() < ui.dtpOd->date()) {
        dialogs_.warn(QStringLiteral("Data końcowa musi być większa lub równa od  daty początkowej."));
        ui.dtpDo->setDate(ui.dtpOd->date());
    }
}

bool frmData::sprawdz()
{
    if (ui.dtpOd->date() <= ui.dtpDo->date())
        return true;
    dialogs_.message(QStringLiteral("Data końcowa musi być większ od początkowej."));
    ui.dtpDo->setDate(ui.dtpOd->date());
    ui.dtpDo->setFocus();
    return false;
}

void frmData::zapisz(bool potwierdzono)
{
    if (potwierdzono) {
        dane_.DataOd = ui.dtpOd->date();
        dane_.DataDo = ui.dtpDo->date();
    }
    dane_.DataOK = potwierdzono;
}

void PokazData(ui::Dialogs& dialogs, DaneData& dane, QDate dzis)
{
    frmData okno(dialogs, dane, dzis);
    dialogs.exec(okno);
}

} // namespace core
