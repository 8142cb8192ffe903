/*
 * Turns dates, texts, codes and amounts into fixed-width fields for the insurance document and
 * transfer files. Dates and periods are built from zero-padded number parts, and texts are cut or
 * padded with blanks. Every amount goes through one helper that rounds it to whole grosze first.
 * The byte appenders underlie KwotaWPolu, which refuses an amount whose digits and sign exceed the
 * field instead of cutting it.
 */
#include "zus/PolaKEDU.h"

#include "common/PolishText.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace zus {

namespace {

QString spacje(int n) { return QString(n, QLatin1Char(' ')); }

QString cyfry(int v, int w) { return QStringLiteral("%1").arg(v, w, 10, QLatin1Char('0')); }

// Ten-thousandths to whole grosze, rounded towards minus infinity.
std::int64_t grosze(Currency a)
{
    const std::int64_t raw = a.raw();
    // Integer division truncates towards zero, so a negative amount with a remainder is moved one
    // down to floor it: raw -15001 gives -150, then -151, while raw -15000 stays -150.
    std::int64_t g = raw / 100;
    if (raw % 100 != 0 && raw < 0)
        --g;
    return g;
}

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
            // Stops at the tenth digit, so "12345678901" gives "1234567890".
            if (out.size() == 10)
                break;
        }
    }
    return out;
}

QString PoleKEDU(const QString& s, int w)
{
    // A width of zero or less gives an empty text rather than reaching left() and leftJustified()
    // with it.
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
    const QString t = QString::number(grosze(a));
    // Too long for the field keeps the trailing characters, so 123,45 in 4 gives "2345"; the max
    // keeps a negative width from reaching right().
    if (w < t.size())
        return t.right(std::max(w, 0));
    return QString(w - t.size(), QLatin1Char('0')) + t;
}

void DopiszZZerami(QByteArray& bajty, std::int64_t v, int w)
{
    // the digits at the end of a buffer of zeros, the field taken from its end
    char b[64];
    std::fill(b, b + sizeof b, '0');
    char c[24];
    const qsizetype n = std::to_chars(c, c + sizeof c, v).ptr - c;
    // The field is never shorter than the digits and never longer than the 64-zero buffer: -5 in
    // width 4 gives n=2 and dl=4, so "00-5".
    const qsizetype dl = std::clamp<qsizetype>(w, n, qsizetype(sizeof b));
    std::copy(c, c + n, b + dl - n);
    bajty.append(b, dl);
}

bool DopiszKwoteWPolu(QByteArray& bajty, Currency a, int w, bool ujemna)
{
    const std::int64_t g = grosze(a);
    if (g < 0 && !ujemna)
        return false;
    char b[24];
    // The digits and sign are counted before anything is appended, so a refused amount leaves
    // `bajty` unchanged: 123,45 makes "12345", five characters, too many for 4.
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

} // namespace zus
