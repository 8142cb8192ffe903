#include "core/dialogs/frmZakresMies.h"

#include "common/NumberReading.h"
#include "core/dialogs/OknoDialogu.h"
#include "ui/Dialogs.h"

namespace core {

namespace {

// A box's month: its number, rounded half to even; 0 when the text is not numeric.
int miesiac(const QLineEdit& pole)
{
    const auto v = conv::parseNumeric(pole.text());
    const auto n = v ? conv::cInt16(*v) : std::nullopt;
    return n.value_or(0);
}

bool wZakresie(int m) { return m >= 1 && m <= 12; }

} // namespace

frmZakresMies::frmZakresMies(ui::Dialogs& dialogs, DaneZakresMies& dane, QWidget* parent)
    : OknoDialogu(parent), dialogs_(dialogs), dane_(dane)
{
    ui.setupUi(this);
    przyciskAnuluj(ui.cmdAnuluj);
    if (!wZakresie(dane_.ZakresOd))
        dane_.ZakresOd = 1;
    if (!wZakresie(dane_.ZakresDo))
        dane_.ZakresDo = 12;
    ui.txtOd->setText(QString::number(dane_.ZakresOd));
    ui.txtDo->setText(QString::number(dane_.ZakresDo));

    detail::ZaznaczPrzyWejsciu(*ui.txtOd);
    detail::ZaznaczPrzyWejsciu(*ui.txtDo);
    detail::PrzyWyjsciu(*ui.txtOd, [this] { opuscOd(); });
    detail::PrzyEnter(*ui.txtOd, [this] {
        opuscOd();
        ui.txtDo->setFocus();
    });
    detail::PrzyEnter(*ui.txtDo, [this] { potwierdz(); });
    connect(ui.cmdDalej, &QPushButton::clicked, this, &frmZakresMies::potwierdz);
    connect(ui.cmdAnuluj, &QPushButton::clicked, this, [this] { zamknij(false); });
    detail::UstawOkno(*this);
    ui.txtOd->setFocus();
}

void frmZakresMies::opuscOd()
{
    const int od = miesiac(*ui.txtOd);
    if (!wZakresie(od))
        ui.txtOd->setText(QStringLiteral("1"));
    else if (miesiac(*ui.txtDo) < od)
        ui.txtDo->setText(ui.txtOd->text());
}

void frmZakresMies::potwierdz()
{
    if (focusWidget() == ui.txtOd)
        opuscOd();
    zamknij(true);
}

bool frmZakresMies::sprawdz()
{
    const int od = miesiac(*ui.txtOd), doMies = miesiac(*ui.txtDo);
    if (wZakresie(od) && wZakresie(doMies) && doMies >= od)
        return true;
    dialogs_.warn(QStringLiteral("Podany zakres miesięcy jest nieprawidłowy !"));
    ui.txtOd->setFocus();
    return false;
}

void frmZakresMies::zapisz(bool potwierdzono)
{
    if (potwierdzono) {
        dane_.ZakresOd = miesiac(*ui.txtOd);
        dane_.ZakresDo = miesiac(*ui.txtDo);
    }
    dane_.ZakresAnulowano = !potwierdzono;
}

void PokazZakresMies(ui::Dialogs& dialogs, DaneZakresMies& dane)
{
    frmZakresMies okno(dialogs, dane);
    dialogs.exec(okno);
}

} // namespace core
