#include "app/UzytkownicySchema.h"

namespace core {

std::vector<db::TableDef> schemaUzytkownikow()
{
    db::TableDef t{QStringLiteral("UZYTKOWNICY"), {}, {}, {}};
    t.columns.push_back({QStringLiteral("Nazwa"), db::Kind::Text, 30});
    t.columns.push_back({QStringLiteral("haslo"), db::Kind::Text, 128});
    t.columns.push_back({QStringLiteral("Typ"), db::Kind::Short});
    // a user's name is his alone, found ignoring case
    t.key = QStringList{QStringLiteral("Nazwa COLLATE NOCASE")};
    return {t};
}

} // namespace core
