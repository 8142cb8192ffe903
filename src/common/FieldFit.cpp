/*
 * Writes whole grosze and integers as right-aligned, zero-padded ASCII fields and builds the
 * messages for values that do not fit or cannot be encoded. Cyfry writes the digits backwards into
 * the end of a 24-byte buffer, and ZapiszPole copies them right-aligned into a 64-byte field. The
 * Zapisz, Dopisz and KwotaWPolu layers add the fit checks and the destination.
 */
#include "common/FieldFit.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace conv {

std::int64_t wholeGrosze(Currency a)
{
    const std::int64_t raw = a.raw();
    // Division truncates toward zero, so a negative amount with a remainder is moved down one: raw
    // -15010 gives -150, remainder -10, so -151.
    std::int64_t g = raw / 100;
    if (raw % 100 != 0 && raw < 0)
        --g;
    return g;
}

namespace {

// The decimal digits of `v` (with a leading "-" when negative) written backwards from
// `koniec`, two at a time; gives where they start.
char* Cyfry(char* koniec, std::int64_t v)
{
    static constexpr char Pary[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                   "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                   "8081828384858687888990919293949596979899";
    // Negated in unsigned arithmetic so the lowest int64 value has a magnitude too.
    std::uint64_t u = v < 0 ? 0 - std::uint64_t(v) : std::uint64_t(v);
    while (u >= 100) {
        const std::uint64_t para = u % 100;
        u /= 100;
        koniec -= 2;
        koniec[0] = Pary[2 * para];
        koniec[1] = Pary[2 * para + 1];
    }
    if (u >= 10) {
        koniec -= 2;
        koniec[0] = Pary[2 * u];
        koniec[1] = Pary[2 * u + 1];
    } else {
        *--koniec = char('0' + u);
    }
    if (v < 0)
        *--koniec = '-';
    return koniec;
}

// The characters `c` (n of them) as a field of `w` characters at most 64 wide ("0"s in
// front, never cut), written at `pole`, which has room for 64; gives its length.
int ZapiszPole(char* pole, const char* c, int n, int w)
{
    // The width is never below the digit count, so nothing is cut, and never above 64, the room
    // `pole` has; n is at most 20 here, so clamp's bounds stay ordered.
    const int dl = std::clamp(w, n, 64);
    std::memset(pole, '0', 64); // one step for every width
    for (int i = 0; i < n; ++i)
        pole[dl - n + i] = c[i];
    return dl;
}

} // namespace

int ZapiszZZerami(char* pole, std::int64_t v, int w)
{
    // 24 bytes hold the at most 19 digits of an int64 and a minus.
    char c[24];
    const char* od = Cyfry(c + sizeof c, v);
    return ZapiszPole(pole, od, int(c + sizeof c - od), w);
}

int ZapiszKwoteWPolu(char* pole, Currency a, int w, bool ujemna)
{
    const std::int64_t g = wholeGrosze(a);
    if (g < 0 && !ujemna)
        return -1;
    char c[24];
    const char* od = Cyfry(c + sizeof c, g);
    const int n = int(c + sizeof c - od);
    // Unlike ZapiszZZerami, a number wider than `w` is refused here rather than widening the
    // field.
    return n > w ? -1 : ZapiszPole(pole, od, n, w);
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
    // The field is only ASCII digits and a minus, so Latin-1 reads it unchanged.
    return QString::fromLatin1(b);
}

QString NieMiesciSie(const QString& wartosc, const QString& miejsce)
{
    return QStringLiteral("Wartość %1 nie mieści się w polu: %2.").arg(wartosc, miejsce);
}

QString NazwaZnaku(QStringView tekst, qsizetype poz)
{
    const bool para = tekst[poz].isHighSurrogate() && poz + 1 < tekst.size() && tekst[poz + 1].isLowSurrogate();
    // A pair is decoded to one code point; a lone surrogate is named by its own unit and falls
    // under Other_Surrogate.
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
        // Only the plain blank is shown in quotes; a no-break space, for one, is named U+00A0.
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
