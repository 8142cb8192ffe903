#include "app/DialogZeSprawdzeniem.h"

#include <QCloseEvent>

namespace core {

void DialogZeSprawdzeniem::reject()
{
    anulowano_ = true;
    QDialog::reject();
}

void DialogZeSprawdzeniem::potwierdz()
{
    anulowano_ = false;
    if (sprawdz())
        accept();
}

void DialogZeSprawdzeniem::closeEvent(QCloseEvent* e)
{
    if (anulowano_) {
        QDialog::closeEvent(e); // cancels through reject()
        return;
    }
    if (sprawdz())
        accept();
    else
        e->ignore();
}

} // namespace core
