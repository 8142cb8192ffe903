#include "ui/EtykietaPola.h"

#include "ui/PokazaneWartosci.h"

#include <QAbstractButton>
#include <QGroupBox>

namespace ui {

namespace {

QString bezDwukropka(QString t)
{
    t = t.remove(QLatin1Char('&')).trimmed();
    if (t.endsWith(QLatin1Char(':')))
        t.chop(1);
    return t.trimmed();
}

} // namespace

QString EtykietaPola(const QWidget* pole)
{
    if (!pole)
        return {};
    if (const auto* ramka = qobject_cast<const QGroupBox*>(pole)) // a frame of options
        return bezDwukropka(ramka->title());
    if (QString t = PokazaneWartosci::etykieta(pole); !t.isEmpty())
        return t;
    if (QString t = bezDwukropka(pole->accessibleName()); !t.isEmpty())
        return t;
    if (const auto* b = qobject_cast<const QAbstractButton*>(pole))
        if (QString t = bezDwukropka(b->text()); !t.isEmpty())
            return t;
    if (const auto* ramka = qobject_cast<const QGroupBox*>(pole->parentWidget()))
        return bezDwukropka(ramka->title());
    return {};
}

} // namespace ui
