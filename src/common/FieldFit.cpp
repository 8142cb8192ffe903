#include "common/FieldFit.h"

namespace conv {

std::int64_t wholeGrosze(Currency a)
{
    const std::int64_t raw = a.raw();
    std::int64_t g = raw / 100;
    if (raw % 100 != 0 && raw < 0)
        --g;
    return g;
}

std::optional<QString> KwotaWPolu(Currency a, int w, bool ujemna)
{
    const std::int64_t g = wholeGrosze(a);
    const QString t = QString::number(g);
    if ((g < 0 && !ujemna) || t.size() > w)
        return std::nullopt;
    return QString(w - t.size(), QLatin1Char('0')) + t;
}

QString NieMiesciSie(const QString& wartosc, const QString& miejsce)
{
    return QStringLiteral("Wartość %1 nie mieści się w polu: %2.").arg(wartosc, miejsce);
}

} // namespace conv
