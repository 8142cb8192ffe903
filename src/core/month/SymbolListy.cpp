#include "core/month/SymbolListy.h"

#include <algorithm>

namespace core {

const QString KomunikatSymbolu = QStringLiteral("Symbol listy nie może być cudzysłowem ani apostrofem.");

bool PoprawnySymbolListy(QChar znak) { return znak.isPrint() && znak != QLatin1Char('\'') && znak != QLatin1Char('"'); }

bool PoprawneSymboleList(const QString& symbole)
{
    return std::all_of(symbole.begin(), symbole.end(), PoprawnySymbolListy);
}

QString WzorSymboliList() { return QStringLiteral("[^'\"\\x00-\\x1f\\x7f]*"); }

} // namespace core
