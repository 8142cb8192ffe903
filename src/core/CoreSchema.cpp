#include "core/CoreSchema.h"

namespace core {

namespace {

db::TableDef kalendarz()
{
    db::TableDef t{QStringLiteral("KALENDARZ"), {}, {}, {}};
    t.columns.push_back({QStringLiteral("Rok"), db::Kind::Short});
    t.columns.push_back({QStringLiteral("Mies"), db::Kind::Short});
    t.columns.push_back({QStringLiteral("PrcId"), db::Kind::Short});
    for (int d = 1; d <= 31; ++d)
        t.columns.push_back({KalendarzKodDnia(d), db::Kind::Short});
    for (int d = 1; d <= 31; ++d)
        t.columns.push_back({KalendarzOpisDnia(d), db::Kind::Text, 50});
    for (int d = 1; d <= 31; ++d)
        t.columns.push_back({KalendarzSymbolDnia(d), db::Kind::Text, 1});
    // one calendar per employee (0: the general one) and month
    t.key = QStringList{QStringLiteral("PrcId"), QStringLiteral("Rok"), QStringLiteral("Mies")};
    return t;
}

} // namespace

QString KalendarzKodDnia(int d) { return QStringLiteral("Dz%1").arg(d); }
QString KalendarzOpisDnia(int d) { return QStringLiteral("Opis%1").arg(d); }
QString KalendarzSymbolDnia(int d) { return QStringLiteral("Sym%1").arg(d); }

std::vector<db::TableDef> schemaTables() { return {kalendarz()}; }

} // namespace core
