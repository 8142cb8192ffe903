#include "ui/ZaznaczTekst.h"

#include <QLineEdit>

namespace ui {

void ZaznaczTekst(QLineEdit& box) { box.setSelection(0, int(box.text().size())); }

void ZaznaczDate(QLineEdit& box) { box.setSelection(0, 10); }

void PoprawTekst(QLineEdit& box, const QString& tekst, int kursor)
{
    box.setText(tekst);
    box.setCursorPosition(kursor);
}

} // namespace ui
