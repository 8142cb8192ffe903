#pragma once
// One stored tax form as its fields by name (letter case ignored), and the reading and
// writing of such a record: the field names go into the statements' text and are checked
// to be plain names (only the tables' own names are ever given); every value is bound.
#include "db/Value.h"

#include <QHash>
#include <QString>
#include <optional>
#include <vector>

namespace db {
class Database;
}

namespace tax {

class RekordFormularza {
public:
    // A field not set reads Null.
    db::Value operator[](const QString& pole) const { return pola_.value(pole.toLower()); }
    void ustaw(const QString& pole, db::Value v);
    // The fields set, in the order they were first set.
    const std::vector<QString>& nazwy() const { return nazwy_; }

private:
    QHash<QString, db::Value> pola_;
    std::vector<QString> nazwy_;
};

// The first row of `SELECT * FROM tabela` + `warunek` with every field of the table, in the
// table's order; nullopt when there is none.
std::optional<RekordFormularza> CzytajRekord(db::Database& db, const QString& tabela, const QString& warunek,
                                             const std::vector<db::Value>& parametry);
// INSERT of the fields set, in one statement.
void WstawRekord(db::Database& db, const QString& tabela, const RekordFormularza& rekord);
// UPDATE of the fields set of the rows of `warunek` (" WHERE ..."), in one statement.
void UaktualnijRekord(db::Database& db, const QString& tabela, const RekordFormularza& rekord, const QString& warunek,
                      std::vector<db::Value> parametry);

} // namespace tax
