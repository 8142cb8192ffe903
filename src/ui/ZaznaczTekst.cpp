#include "ui/ZaznaczTekst.h"

#include <QLineEdit>
#include <QTimer>

namespace ui {

void ZaznaczTekst(QLineEdit& box) { box.setSelection(0, int(box.text().size())); }

void ZaznaczPoWejsciu(QLineEdit& box)
{
    ZaznaczTekst(box);
    QTimer::singleShot(0, &box, [&box] { ZaznaczTekst(box); });
}

void ZaznaczDate(QLineEdit& box) { box.setSelection(0, 10); }

void PoprawTekst(QLineEdit& box, const QString& tekst, int kursor)
{
    box.setText(tekst);
    box.setCursorPosition(kursor);
}

} // namespace ui
