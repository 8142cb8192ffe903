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

namespace {

// The digits `c` (n of them) as a field of `w` characters at most 64 wide ("0"s in front),
// written at `pole`; gives its length.
int ZapiszPole(char* pole, const char* c, int n, int w)
{
    const int dl = std::clamp(w, n, 64);
    std::fill(pole, pole + (dl - n), '0');
    std::copy(c, c + n, pole + (dl - n));
    return dl;
}

} // namespace

int ZapiszZZerami(char* pole, std::int64_t v, int w)
{
    char c[24];
    return ZapiszPole(pole, c, int(std::to_chars(c, c + sizeof c, v).ptr - c), w);
}

int ZapiszKwoteWPolu(char* pole, Currency a, int w, bool ujemna)
{
    const std::int64_t g = wholeGrosze(a);
    if (g < 0 && !ujemna)
        return -1;
    char c[24];
    const int n = int(std::to_chars(c, c + sizeof c, g).ptr - c);
    if (n > w)
        return -1;
    return ZapiszPole(pole, c, n, w);
}

void DopiszZZerami(QByteArray& bajty, std::int64_t v, int w)
{
    char pole[64];
    bajty.append(pole, ZapiszZZerami(pole, v, w));
}

bool DopiszKwoteWPolu(QByteArray& bajty, Currency a, int w, bool ujemna)
{
    char pole[64];
    const int n = ZapiszKwoteWPolu(pole, a, w, ujemna);
    if (n < 0)
        return false;
    bajty.append(pole, n);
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

QString NazwaZnaku(QStringView tekst, qsizetype poz)
{
    const bool para = tekst[poz].isHighSurrogate() && poz + 1 < tekst.size() && tekst[poz + 1].isLowSurrogate();
    const char32_t kod = para ? QChar::surrogateToUcs4(tekst[poz], tekst[poz + 1]) : tekst[poz].unicode();
    bool niewidoczny = false;
    switch (QChar::category(kod)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        niewidoczny = true;
        break;
    case QChar::Separator_Space:
        niewidoczny = kod != U' ';
        break;
    default:
        break;
    }
    if (niewidoczny)
        return QStringLiteral("U+%1").arg(uint(kod), 4, 16, QLatin1Char('0')).toUpper();
    return QLatin1Char('"') + tekst.mid(poz, para ? 2 : 1).toString() + QLatin1Char('"');
}

QString ZnakPozaKodem(QStringView tekst, qsizetype poz, CodePage strona, const QString& miejsce)
{
    const QString kodowanie =
        strona == CodePage::Iso88592 ? QStringLiteral("ISO 8859-2") : QStringLiteral("Windows-1250");
    return QStringLiteral("Znaku %1 nie można zapisać w kodzie %2 (%3).")
        .arg(NazwaZnaku(tekst, poz), kodowanie, miejsce);
}

} // namespace conv
