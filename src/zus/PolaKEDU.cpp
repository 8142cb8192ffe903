#include "zus/PolaKEDU.h"

#include "common/FieldFit.h"
#include "common/PolishText.h"

#include <algorithm>
#include <array>

namespace zus {

namespace {

QString spacje(int n) { return QString(n, QLatin1Char(' ')); }

QString cyfry(int v, int w) { return QStringLiteral("%1").arg(v, w, 10, QLatin1Char('0')); }

} // namespace

QString DataKEDU(const QDate& d)
{
    if (!d.isValid())
        return spacje(8);
    return cyfry(d.day(), 2) + cyfry(d.month(), 2) + cyfry(d.year(), 4);
}

QString DataRRRRMMDD(const QDate& d)
{
    if (!d.isValid())
        return spacje(8);
    return cyfry(d.year(), 4) + cyfry(d.month(), 2) + cyfry(d.day(), 2);
}

QString OkresKEDU(const QDate& od, const QDate& doDnia)
{
    if (!od.isValid() || !doDnia.isValid())
        return spacje(16);
    return DataKEDU(od) + DataKEDU(doDnia);
}

QString TylkoCyfry(const QString& s)
{
    QString out;
    for (const QChar c : s) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            out.append(c);
            if (out.size() == 10)
                break;
        }
    }
    return out;
}

QString PoleKEDU(const QString& s, int w)
{
    if (w <= 0)
        return {};
    return s.left(w).leftJustified(w, QLatin1Char(' '));
}

QString ZnakX(const QString& s)
{
    if (s.isEmpty())
        return spacje(1);
    return conv::plUpper(s.left(1)) == QLatin1String("T") ? QStringLiteral("X") : spacje(1);
}

QString KodWyksztalcenia(int n)
{
    static const std::array<const char*, 9> kody = {"11", "12", "20", "31", "  ", "50", "  ", "32", "40"};
    if (n < 0 || n >= int(kody.size()))
        return spacje(2);
    return QString::fromLatin1(kody[std::size_t(n)]);
}

QString KwotaKEDU(Currency a, int w)
{
    if (std::optional<QString> pole = conv::KwotaWPolu(a, w, true))
        return *pole;
    return QString::number(conv::wholeGrosze(a)).right(std::max(w, 0));
}

} // namespace zus
