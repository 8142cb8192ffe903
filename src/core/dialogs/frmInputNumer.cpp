#include "core/dialogs/frmInputNumer.h"

#include "common/Format.h"
#include "common/NumberReading.h"
#include "core/dialogs/OknoDialogu.h"
#include "ui/Dialogs.h"

namespace core {

frmInputNumer::frmInputNumer(ui::Dialogs& dialogs, DaneInputNumer& dane, QWidget* parent)
    : OknoDialogu(parent), dialogs_(dialogs), dane_(dane)
{
    ui.setupUi(this);
    przyciskAnuluj(ui.cmdAnuluj);
    ui.txtNr->setText(QString::number(dane_.InputNumer));
    ui.labTekst->setText(dane_.InputNumerTekst);
    detail::ZaznaczPrzyWejsciu(*ui.txtNr);
    detail::PrzyWyjsciu(*ui.txtNr, [this] { opusc(); });
    detail::PrzyEnter(
        *ui.txtNr, [this] { potwierdz(); }, [this] { zamknij(false); });
    connect(ui.cmdOK, &QPushButton::clicked, this, &frmInputNumer::potwierdz);
    connect(ui.cmdAnuluj, &QPushButton::clicked, this, [this] { zamknij(false); });
    detail::UstawOkno(*this);
    ui.txtNr->setFocus();
}

void frmInputNumer::opusc()
{
    const auto v = conv::parseNumeric(ui.txtNr->text());
    ui.txtNr->setText(v ? conv::generalForm(*v) : QStringLiteral("1"));
}

void frmInputNumer::potwierdz()
{
    opusc(); // the box is the only field: its correction always comes first
    zamknij(true);
}

std::optional<std::int16_t> frmInputNumer::liczba() const
{
    return conv::cInt16(conv::parseNumeric(ui.txtNr->text()).value_or(Currency()));
}

bool frmInputNumer::sprawdz()
{
    if (liczba())
        return true;
    dialogs_.warn(QStringLiteral("Podana liczba musi mieścić się w zakresie od -32768 do 32767."));
    ui.txtNr->setFocus();
    return false;
}

void frmInputNumer::zapisz(bool potwierdzono)
{
    dane_.InputNumer = potwierdzono ? *liczba() : 0;
    dane_.InputNumerAnulowano = !potwierdzono;
}

void PokazInputNumer(ui::Dialogs& dialogs, DaneInputNumer& dane)
{
    frmInputNumer okno(dialogs, dane);
    dialogs.exec(okno);
}

} // namespace core
