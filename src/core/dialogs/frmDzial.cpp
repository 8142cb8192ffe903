#include "core/dialogs/frmDzial.h"

#include "core/dialogs/OknoDialogu.h"
#include "ui/Dialogs.h"

namespace core {

frmDzial::frmDzial(DaneDzial& dane, QWidget* parent) : OknoDialogu(parent), dane_(dane)
{
    ui.setupUi(this);
    przyciskAnuluj(ui.cmdAnuluj);
    detail::UstawOkno(*this);
    detail::ZaznaczPrzyWejsciu(*ui.txtDzial);
    detail::PrzyEnter(
        *ui.txtDzial, [this] { zamknij(true); }, [this] { zamknij(false); });
    connect(ui.cmdDalej, &QPushButton::clicked, this, [this] { zamknij(true); });
    connect(ui.cmdAnuluj, &QPushButton::clicked, this, [this] { zamknij(false); });
    ui.txtDzial->setFocus();
}

void frmDzial::zapisz(bool potwierdzono)
{
    dane_.WszystkieDzialy = !potwierdzono;
    dane_.WybranyDzial = potwierdzono ? ui.txtDzial->text() : QString();
}

void PokazDzial(ui::Dialogs& dialogs, DaneDzial& dane)
{
    frmDzial okno(dane);
    dialogs.exec(okno);
}

} // namespace core
