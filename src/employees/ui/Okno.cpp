#include "employees/ui/Okno.h"

#include <QDialog>
#include <QFont>

namespace employees {

void UstawWygladOkna(QDialog& okno)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(8.25);
    okno.setFont(f);
    okno.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                        | Qt::WindowCloseButtonHint);
}

} // namespace employees
