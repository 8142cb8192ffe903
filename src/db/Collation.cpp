#include "db/Storage.h"

#include "common/PolishText.h"

namespace db::detail {

// The data layer compares texts in the program's one Polish order (common/PolishText.h),
// after folding letter case away, so texts that differ only in case compare equal and keep
// their read order in a sort.

QString fold(const QString& s) { return s.toCaseFolded(); }

bool equalText(QStringView a, QStringView b)
{
    // texts of different lengths never compare equal ignoring case (each unit is folded
    // alone), and the same units always do
    return a.size() == b.size() && (a == b || conv::plEqualsNoCase(a, b));
}

int compareText(const QString& a, const QString& b) { return conv::plCompare(fold(a), fold(b)); }

QByteArray sortKey(const QString& s) { return conv::plSortKey(fold(s)); }

} // namespace db::detail
