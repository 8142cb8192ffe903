#include "common/FieldFit.h"

#include <algorithm>
#include <charconv>

namespace conv {

std::int64_t wholeGrosze(Currency a)
{
    const std::int64_t raw = a.raw();
    std::int64_t g = raw / 100;
    if (raw % 100 != 0 && raw < 0)
        --g;
    return g;
}

void DopiszZZerami(QByteArray& bajty, std::int64_t v, int w)
{
    // the digits at the end of a buffer of zeros, the field taken from its end
    char b[64];
    std::fill(b, b + sizeof b, '0');
    char c[24];
    const qsizetype n = std::to_chars(c, c + sizeof c, v).ptr - c;
    const qsizetype dl = std::clamp<qsizetype>(w, n, qsizetype(sizeof b));
    std::copy(c, c + n, b + dl - n);
    DopiszBajty(bajty, b, dl);
}

void DopiszBajty(QByteArray& bajty, const char* p, qsizetype n)
{
    const qsizetype od = bajty.size();
    bajty.resize(od + n);
    std::copy(p, p + n, bajty.data() + od);
}

bool DopiszKwoteWPolu(QByteArray& bajty, Currency a, int w, bool ujemna)
{
    const std::int64_t g = wholeGrosze(a);
    if (g < 0 && !ujemna)
        return false;
    char b[24];
    if (std::to_chars(b, b + sizeof b, g).ptr - b > w)
        return false;
    DopiszZZerami(bajty, g, w);
    return true;
}

std::optional<QString> KwotaWPolu(Currency a, int w, bool ujemna)
{
    QByteArray b;
    if (!DopiszKwoteWPolu(b, a, w, ujemna))
        return std::nullopt;
    return QString::fromLatin1(b);
}

QString NieMiesciSie(const QString& wartosc, const QString& miejsce)
{
    return QStringLiteral("Wartość %1 nie mieści się w polu: %2.").arg(wartosc, miejsce);
}

} // namespace conv
