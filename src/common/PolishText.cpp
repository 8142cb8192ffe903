#include "common/PolishText.h"

#include <algorithm>

namespace conv {

namespace {

// The Polish alphabet in order; the position gives a letter's weight.
constexpr char16_t Alphabet[] = u"aąbcćdeęfghijklłmnńoópqrstuvwxyzźż";
constexpr int AlphabetSize = static_cast<int>(sizeof Alphabet / sizeof Alphabet[0]) - 1;

// Weights are 24-bit: 1..0x7F for the other ASCII characters (they come before letters),
// 0x100 + 4 * position for the letters of the alphabet, one more for a foreign letter with
// a diacritic on that base letter (é after e, before ę), 0x1000 + code for everything else.
std::uint32_t weightOf(QChar c)
{
    const QChar lower = c.toLower();
    const char16_t u = lower.unicode();
    for (int i = 0; i < AlphabetSize; ++i)
        if (Alphabet[i] == u)
            return 0x100 + 4u * static_cast<std::uint32_t>(i);
    if (u < 0x80)
        return static_cast<std::uint32_t>(u) + 1;
    if (lower.decompositionTag() == QChar::Canonical) {
        const QString dec = lower.decomposition();
        if (!dec.isEmpty() && dec[0].unicode() < 0x80 && dec[0].isLetter())
            return weightOf(dec[0]) + 1;
    }
    return 0x1000u + u;
}

void appendWeight(QByteArray& key, std::uint32_t w)
{
    key.append(static_cast<char>((w >> 16) & 0xFF));
    key.append(static_cast<char>((w >> 8) & 0xFF));
    key.append(static_cast<char>(w & 0xFF));
}

int sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

} // namespace

QString plUpper(QStringView text) { return text.toString().toUpper(); }
QString plLower(QStringView text) { return text.toString().toLower(); }

bool plEqualsNoCase(QStringView a, QStringView b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

bool plEqualsExact(QStringView a, QStringView b) { return a == b; }

QByteArray plSortKey(QStringView text)
{
    // Primary weights, a terminator below every weight, then the original text (UTF-16 big
    // endian, so the byte order is the code-unit order) for the tie.
    QByteArray key;
    key.reserve(text.size() * 5 + 3);
    for (QChar c : text)
        appendWeight(key, weightOf(c));
    appendWeight(key, 0);
    for (QChar c : text) {
        key.append(static_cast<char>(c.unicode() >> 8));
        key.append(static_cast<char>(c.unicode() & 0xFF));
    }
    return key;
}

int plCompareNoCase(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const std::uint32_t wa = weightOf(a[i]), wb = weightOf(b[i]);
        if (wa != wb)
            return wa < wb ? -1 : 1;
    }
    return sign(static_cast<int>(a.size() > b.size()) - static_cast<int>(a.size() < b.size()));
}

int plCompare(QStringView a, QStringView b)
{
    if (const int c = plCompareNoCase(a, b))
        return c;
    return sign(a.compare(b, Qt::CaseSensitive));
}

void plSort(QStringList& list)
{
    std::stable_sort(list.begin(), list.end(), [](const QString& x, const QString& y) { return plCompare(x, y) < 0; });
}

QString plCount(qint64 count, QStringView one, QStringView few, QStringView many)
{
    const qint64 units = count % 10, tens = count / 10 % 10;
    const QStringView noun = count == 1 ? one : units >= 2 && units <= 4 && tens != 1 ? few : many;
    return QString::number(count) + QLatin1Char(' ') + noun.toString();
}

} // namespace conv
