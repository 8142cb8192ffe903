#include "db/Storage.h"

#include "common/PolishText.h"

namespace db::detail {

// The data layer compares texts in the program's one Polish order (common/PolishText.h),
// after folding letter case away, so texts that differ only in case compare equal and keep
// their read order in a sort. Names are matched otherwise: as SQLite matches them.

QString fold(const QString& s) { return s.toCaseFolded(); }

bool equalText(QStringView a, QStringView b)
{
    // texts of different lengths never compare equal ignoring case (each unit is folded
    // alone), and the same units always do
    return a.size() == b.size() && (a == b || conv::plEqualsNoCase(a, b));
}

int compareText(const QString& a, const QString& b) { return conv::plCompare(fold(a), fold(b)); }

QByteArray sortKey(const QString& s) { return conv::plSortKey(fold(s)); }

namespace {

// A letter of a name as SQLite compares it: its own table folds only the ASCII letters.
constexpr char16_t nameUnit(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c; }

} // namespace

QString nameKey(QStringView name)
{
    QString key(name.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(key.data());
    for (qsizetype i = 0; i < name.size(); ++i)
        out[i] = nameUnit(name[i].unicode());
    return key;
}

bool sameName(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (nameUnit(a[i].unicode()) != nameUnit(b[i].unicode()))
            return false;
    return true;
}

} // namespace db::detail
