// A label's text as a refusal names its field; Qt Core only, for the logic libraries too.
#include "ui/EtykietaPola.h"

namespace ui {

QString EtykietaPola(QString napis)
{
    napis = napis.remove(QLatin1Char('&')).trimmed();
    if (napis.endsWith(QLatin1Char(':')))
        napis.chop(1);
    return napis.trimmed();
}

} // namespace ui
