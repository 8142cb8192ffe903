#include "ui/EtykietaPola.h"

#include "ui/PokazaneWartosci.h"

#include <QAbstractButton>
#include <QGroupBox>

namespace ui {

QString EtykietaPola(const QWidget* pole)
{
    if (!pole)
        return {};
    if (const auto* ramka = qobject_cast<const QGroupBox*>(pole)) // a frame of options
        return EtykietaPola(ramka->title());
    if (QString t = PokazaneWartosci::etykieta(pole); !t.isEmpty())
        return t;
    if (QString t = EtykietaPola(pole->accessibleName()); !t.isEmpty())
        return t;
    if (const auto* b = qobject_cast<const QAbstractButton*>(pole))
        if (QString t = EtykietaPola(b->text()); !t.isEmpty())
            return t;
    if (const auto* ramka = qobject_cast<const QGroupBox*>(pole->parentWidget()))
        return EtykietaPola(ramka->title());
    return {};
}

} // namespace ui
